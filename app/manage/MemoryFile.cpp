/*
 * Builds and parses the image of a memory file, without touching the disk or the unit. The count
 * byte fixes the number of records, and that number fixes where the end tag must lie; its position
 * at one of two places tells the present layout from the older one. Old records are widened on
 * reading, so callers handle a single record size.
 */
#include "MemoryFile.h"

#include <cstring>

const char kMemFileHeadTag[MEMFILE_HEAD_TAG_LEN + 1] = "SAMLODEFAULTEFF";
// Any fixed 16 bytes serve; none is zero, so a zero-filled tail never matches.
const char kMemFileEndTag[MEMFILE_TAG_LEN + 1] = "SONVARA MEM END.";

namespace {

enum : int {
    OLD_KEEP = 76,         // record bytes 0-75 keep their place
    INSERTED_BLANKS = 16,  // new bytes 76-91
    OLD_MOVED_END = 256,   // old bytes 76-255 move to 92-271
};

bool EndTagAt(const QByteArray& bytes, qsizetype at)
{
    // The size test comes first, so the comparison never reads past the end of the bytes.
    return bytes.size() >= at + MEMFILE_TAG_LEN &&
           std::memcmp(bytes.constData() + at, kMemFileEndTag, MEMFILE_TAG_LEN) == 0;
}

}  // namespace

QByteArray BuildMemoryFile(const BYTE* records, bool all)
{
    const int count = all ? MEM_COUNT : 1;
    QByteArray out;
    out.reserve(MEMFILE_TAG_LEN * 2 + MEMFILE_RECORD * count);
    out.append(kMemFileHeadTag, MEMFILE_HEAD_TAG_LEN);
    out.append(static_cast<char>(all ? MEMFILE_COUNT_ALL : MEMFILE_COUNT_ONE));
    out.append(reinterpret_cast<const char*>(records), MEMFILE_RECORD * count);
    out.append(kMemFileEndTag, MEMFILE_TAG_LEN);
    return out;
}

void WidenOldRecord(const BYTE* old, BYTE* out)
{
    // The zeros matter for the last 30 bytes: 76 kept, 16 blank and 180 moved bytes reach 272 of
    // 302.
    std::memset(out, 0, MEMFILE_RECORD);
    std::memcpy(out, old, OLD_KEEP);
    std::memset(out + OLD_KEEP, ' ', INSERTED_BLANKS);
    std::memcpy(out + OLD_KEEP + INSERTED_BLANKS, old + OLD_KEEP, OLD_MOVED_END - OLD_KEEP);
}

MemoryFileContent ParseMemoryFile(const QByteArray& bytes)
{
    MemoryFileContent c;
    if (bytes.size() < MEMFILE_TAG_LEN)
        return c;
    const QByteArray data = bytes.left(MEMFILE_READ_MAX);
    c.all = static_cast<BYTE>(data[MEMFILE_COUNT_AT]) == MEMFILE_COUNT_ALL;
    const int n = c.all ? MEM_COUNT : 1;
    const bool headTag = std::memcmp(data.constData(), kMemFileHeadTag, MEMFILE_HEAD_TAG_LEN) == 0;
    // With one record the end tag is looked for at 16 + 302 = 318, or at 16 + 286 = 302 for the
    // older layout. Bytes after the tag are ignored.
    if (headTag && EndTagAt(data, MEMFILE_TAG_LEN + qsizetype(MEMFILE_RECORD) * n)) {
        c.records = data.mid(MEMFILE_TAG_LEN, MEMFILE_RECORD * n);
        c.ok = true;
        return c;
    }
    // The older layout is known by its end tag alone.
    if (EndTagAt(data, MEMFILE_TAG_LEN + qsizetype(MEMFILE_OLD_RECORD) * n)) {
        c.records = QByteArray(MEMFILE_RECORD * n, '\0');
        for (int i = 0; i < n; ++i) {
            WidenOldRecord(reinterpret_cast<const BYTE*>(data.constData()) + MEMFILE_TAG_LEN +
                               MEMFILE_OLD_RECORD * i,
                           reinterpret_cast<BYTE*>(c.records.data()) + MEMFILE_RECORD * i);
        }
        c.olderLayout = true;
        c.ok = true;
    }
    return c;
}
