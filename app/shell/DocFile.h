// The document file ".dm": 1,712 bytes of little-endian values (byte and
// 32-bit signed integer) taken from the data model, with the tag "TAML" at
// offset 4. Memory names, bands, crossover, presets and code tables are not
// part of it.
#pragma once

#include "CVxDATA.h"

#include <QByteArray>
#include <cstdint>

enum : int {
    DOC_FILE_SIZE = 1712,
    DOC_TAG_OFFSET = 4,
    DOC_MEMDIR1_OFFSET = 9,  // 30 x (int32 used + 17 name bytes)
    DOC_MEMDIR1_NAME = 17,
    DOC_MEMDIR2_OFFSET = 962,  // 30 x (int32 used + 21 name bytes)
    DOC_MEMDIR2_NAME = 21,
    DOC_EFF_EQFREQ_ENTRIES = 4,  // eff_eqfreq entries 0..3
};

inline constexpr char kDocTag[4] = {'T', 'A', 'M', 'L'};

// Flat little-endian writer and reader of the document file.
class DocArchive {
public:
    // Storing.
    DocArchive() = default;
    // Loading from `bytes`.
    explicit DocArchive(const QByteArray& bytes) : m_bytes(bytes) { }

    void PutByte(uint8_t v);
    void PutInt(int32_t v);
    void PutBytes(const void* p, int n);

    // Reading past the end sets Truncated() and yields zeros.
    uint8_t GetByte();
    int32_t GetInt();
    void GetBytes(void* p, int n);

    bool Truncated() const { return m_truncated; }
    int Position() const { return m_pos; }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    int m_pos = 0;
    bool m_truncated = false;
};

// Writes the file's fields from `data`, as they stand.
void StoreDocData(DocArchive& ar, const CVxDATA& data);
QByteArray StoreDocData(const CVxDATA& data);

enum class DocLoadResult {
    Ok,
    TooShort,
    WrongTag
};

// Reads a document file into `data`: first the defaults (InitData, then the
// option bits the file format starts from), then the file's fields. Every
// value read is limited to its range, and the device type and address are
// taken only when the link can head a frame with them. On anything but Ok
// `data` holds partial values: callers load into a copy and keep it only
// on Ok.
DocLoadResult LoadDocData(DocArchive& ar, CVxDATA& data);
DocLoadResult LoadDocData(const QByteArray& bytes, CVxDATA& data);

// Limits every value the file carries to the range the program and the
// unit work with (indexes, levels, codes); used after loading.
void ClampDocValues(CVxDATA& data);
