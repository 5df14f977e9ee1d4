/*
 * Reads and writes the properties of a control as a little-endian byte stream, and lets one list
 * of ex calls serve to load, save or reset them. The stream carries neither names nor types, so
 * loading must make the same calls in the same order as saving did. The first failed read makes
 * the later ones fail too and leaves their targets unchanged, so a caller can run the whole list
 * and test ok() once at the end.
 */
#include "PropertyStream.h"

#include <cmath>
#include <cstring>

namespace ax {

namespace {

// Collects the bytes in the unsigned type, where shifting into the top bit is harmless, and
// converts at the end: FE FF read as 16 bits is 0xFFFE, which becomes -2.
template <typename T>
T fromLe(const char* p)
{
    using U = std::make_unsigned_t<T>;
    U v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v |= U(static_cast<unsigned char>(p[i])) << (8 * i);
    return static_cast<T>(v);
}

template <typename T>
void appendLe(QByteArray& out, T value)
{
    using U = std::make_unsigned_t<T>;
    U v = static_cast<U>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

PropertyStreamReader::PropertyStreamReader(const QByteArray& bytes) : bytes_(bytes) { }

// The read methods all get their bytes here, so this is where the position moves and the end is
// checked. On failure *out is not set. With 2 bytes left and 4 wanted, the message asks for 2
// more.
bool PropertyStreamReader::take(int n, const char** out)
{
    if (!ok_)
        return false;
    if (n < 0 || remaining() < n) {
        ok_ = false;
        error_ = QStringLiteral("property stream ends at byte %1, %2 more bytes expected")
                     .arg(bytes_.size())
                     .arg(n - remaining());
        return false;
    }
    *out = bytes_.constData() + pos_;
    pos_ += n;
    return true;
}

// Reads the five fields, 20 bytes, into a local copy, so h is either filled completely or left as
// it was.
bool PropertyStreamReader::readHeader(StreamHeader& h)
{
    StreamHeader t;
    if (!readI32(t.reserved) || !readU32(t.version) || !readI32(t.extentCx) || !readI32(t.extentCy) ||
        !readU32(t.stockMask))
        return false;
    h = t;
    return true;
}

bool PropertyStreamReader::readI32(std::int32_t& v)
{
    const char* p;
    if (!take(4, &p))
        return false;
    v = fromLe<std::int32_t>(p);
    return true;
}

bool PropertyStreamReader::readU32(std::uint32_t& v)
{
    const char* p;
    if (!take(4, &p))
        return false;
    v = fromLe<std::uint32_t>(p);
    return true;
}

bool PropertyStreamReader::readI16(std::int16_t& v)
{
    const char* p;
    if (!take(2, &p))
        return false;
    v = fromLe<std::int16_t>(p);
    return true;
}

bool PropertyStreamReader::readFlag(bool& v)
{
    const char* p;
    if (!take(1, &p))
        return false;
    v = *p != 0;
    return true;
}

// The length takes one of three forms: one byte below 0xFF, 0xFF and 16 bits, or 0xFF, 0xFFFF and
// 32 bits. A string of 300 bytes starts with FF 2C 01.
bool PropertyStreamReader::readString(QByteArray& v)
{
    const char* p;
    if (!take(1, &p))
        return false;
    std::uint32_t n = static_cast<unsigned char>(*p);
    if (n == 0xFF) {
        if (!take(2, &p))
            return false;
        n = fromLe<std::uint16_t>(p);
        if (n == 0xFFFF) {
            if (!take(4, &p))
                return false;
            n = fromLe<std::uint32_t>(p);
        } else if (n == 0xFFFE) {
            ok_ = false;
            error_ = QStringLiteral("wide-character strings are not used in property streams");
            return false;
        }
    }
    // Must come before the conversion to int below, where a huge count could turn negative. Once
    // it has passed, take cannot fail, so its result is not tested.
    if (n > static_cast<std::uint32_t>(remaining())) {
        ok_ = false;
        error_ = QStringLiteral("string of %1 bytes runs past the end of the property stream").arg(n);
        return false;
    }
    take(int(n), &p);
    v = QByteArray(p, int(n));
    return true;
}

void PropertyStreamWriter::writeHeader(const StreamHeader& h)
{
    writeI32(h.reserved);
    writeU32(h.version);
    writeI32(h.extentCx);
    writeI32(h.extentCy);
    writeU32(h.stockMask);
}

void PropertyStreamWriter::writeI32(std::int32_t v)
{
    appendLe(bytes_, v);
}
void PropertyStreamWriter::writeU32(std::uint32_t v)
{
    appendLe(bytes_, v);
}
void PropertyStreamWriter::writeI16(std::int16_t v)
{
    appendLe(bytes_, v);
}
void PropertyStreamWriter::writeFlag(bool v)
{
    bytes_.append(v ? '\1' : '\0');
}

// Chooses the shortest form that readString understands. 254 bytes still fit the one-byte length
// and 65533 the 16-bit one; 0xFFFE and 0xFFFF are marks there, so 65534 already needs the long
// form.
void PropertyStreamWriter::writeString(const QByteArray& v)
{
    const auto n = static_cast<std::uint32_t>(v.size());
    if (n < 0xFF) {
        bytes_.append(static_cast<char>(n));
    } else if (n < 0xFFFE) {
        bytes_.append('\xFF');
        appendLe(bytes_, static_cast<std::uint16_t>(n));
    } else {
        bytes_.append('\xFF');
        appendLe(bytes_, static_cast<std::uint16_t>(0xFFFF));
        appendLe(bytes_, n);
    }
    bytes_.append(v);
}

PropExchange PropExchange::forLoad(PropertyStreamReader& r)
{
    return PropExchange(Mode::Load, &r, nullptr);
}
PropExchange PropExchange::forSave(PropertyStreamWriter& w)
{
    return PropExchange(Mode::Save, nullptr, &w);
}
PropExchange PropExchange::forReset()
{
    return PropExchange(Mode::Reset, nullptr, nullptr);
}

// Only loading can fail here. The mode is tested first because the other modes have no reader.
bool PropExchange::ok() const
{
    return mode_ != Mode::Load || reader_->ok();
}

// The name is ignored, as the stream goes by order alone. The default is used only in reset mode:
// a failed load leaves v as it was.
void PropExchange::exLong(const char*, std::int32_t& v, std::int32_t def)
{
    switch (mode_) {
    case Mode::Load: {
        std::int32_t t;
        if (reader_->readI32(t))
            v = t;
        break;
    }
    case Mode::Save: writer_->writeI32(v); break;
    case Mode::Reset: v = def; break;
    }
}

void PropExchange::exShort(const char*, std::int16_t& v, std::int16_t def)
{
    switch (mode_) {
    case Mode::Load: {
        std::int16_t t;
        if (reader_->readI16(t))
            v = t;
        break;
    }
    case Mode::Save: writer_->writeI16(v); break;
    case Mode::Reset: v = def; break;
    }
}

// The value is held in 32 bits but stored in one byte as 0 or 1, so a 5 is saved as 1 and comes
// back as 1.
void PropExchange::exBool(const char*, std::int32_t& v, bool def)
{
    switch (mode_) {
    case Mode::Load: {
        bool t;
        if (reader_->readFlag(t))
            v = t ? 1 : 0;
        break;
    }
    case Mode::Save: writer_->writeFlag(v != 0); break;
    case Mode::Reset: v = def ? 1 : 0; break;
    }
}

void PropExchange::exString(const char*, QByteArray& v, const QByteArray& def)
{
    switch (mode_) {
    case Mode::Load: {
        QByteArray t;
        if (reader_->readString(t))
            v = t;
        break;
    }
    case Mode::Save: writer_->writeString(v); break;
    case Mode::Reset: v = def; break;
    }
}

// A himetric unit is 0.01 mm, so 2540 make an inch, taken as 96 pixels whatever the screen. 1000
// gives 37.8, rounded to 38, and 38 pixels give 1005, so only a start from pixels survives the
// round trip.
int himetricToPixels(int himetric)
{
    return int(std::lround(himetric * 96.0 / 2540.0));
}
int pixelsToHimetric(int pixels)
{
    return int(std::lround(pixels * 2540.0 / 96.0));
}

}  // namespace ax
