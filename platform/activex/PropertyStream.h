// The persisted state of a control instance: a 20-byte header followed by the
// control's own properties in exchange order, all little-endian. The host
// dialogs carry these bytes per control instance, so the layout is fixed.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace ax {

inline constexpr std::uint32_t kPropertySetVersion = 0x00010000;  // major 1, minor 0
inline constexpr int kStreamHeaderSize = 20;

struct StreamHeader {
    std::int32_t reserved = 0;  // always 0
    std::uint32_t version = kPropertySetVersion;
    std::int32_t extentCx = 0;  // HIMETRIC (0.01 mm)
    std::int32_t extentCy = 0;
    std::uint32_t stockMask = 0;  // no stock property is persisted
};

// Reads fields in order; every read fails (and stays failed) once the bytes
// run out, so a short or corrupt stream is reported, never read past.
class PropertyStreamReader {
public:
    explicit PropertyStreamReader(const QByteArray& bytes);

    bool readHeader(StreamHeader& h);
    bool readI32(std::int32_t& v);
    bool readU32(std::uint32_t& v);
    bool readI16(std::int16_t& v);
    bool readFlag(bool& v);  // one byte, any non-zero is true
    // Count-byte string (n < 255), or the long form 0xFF + 16-bit count
    // (0xFFFF + 32-bit count beyond that). Bytes in the process code page.
    bool readString(QByteArray& v);

    bool ok() const { return ok_; }
    int position() const { return pos_; }
    int remaining() const { return int(bytes_.size()) - pos_; }
    bool atEnd() const { return remaining() == 0; }
    QString error() const { return error_; }

private:
    bool take(int n, const char** out);
    QByteArray bytes_;
    int pos_ = 0;
    bool ok_ = true;
    QString error_;
};

class PropertyStreamWriter {
public:
    void writeHeader(const StreamHeader& h);
    void writeI32(std::int32_t v);
    void writeU32(std::uint32_t v);
    void writeI16(std::int16_t v);
    void writeFlag(bool v);
    void writeString(const QByteArray& v);
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// One pass over a control's persisted properties, in one of three modes, the
// way each control states its exchange order once for loading, saving and
// resetting to defaults.
class PropExchange {
public:
    enum class Mode {
        Load,
        Save,
        Reset
    };

    static PropExchange forLoad(PropertyStreamReader& r);
    static PropExchange forSave(PropertyStreamWriter& w);
    static PropExchange forReset();

    Mode mode() const { return mode_; }
    bool isLoading() const { return mode_ != Mode::Save; }

    // 32-bit signed value.
    void exLong(const char* name, std::int32_t& v, std::int32_t def);
    // 16-bit signed value.
    void exShort(const char* name, std::int16_t& v, std::int16_t def);
    // One-byte flag; loads as 0 or 1.
    void exBool(const char* name, std::int32_t& v, bool def);
    // Count-byte string.
    void exString(const char* name, QByteArray& v, const QByteArray& def);

    bool ok() const;

private:
    PropExchange(Mode m, PropertyStreamReader* r, PropertyStreamWriter* w) : mode_(m), reader_(r), writer_(w)
    { }
    Mode mode_;
    PropertyStreamReader* reader_ = nullptr;
    PropertyStreamWriter* writer_ = nullptr;
};

// HIMETRIC <-> pixels at the 96 dpi the dialogs are laid out for.
int himetricToPixels(int himetric);
int pixelsToHimetric(int pixels);

}  // namespace ax
