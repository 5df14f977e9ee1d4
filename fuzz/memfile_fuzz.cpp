// The memory file reader (".mf" one memory, ".amf" all 30, present and older
// layout): a file is refused, or gives exactly 1 or 30 whole records that
// build a file which reads back to the same records; the memory directory
// taken from the records holds used flags of 0 or 1 and names that end
// within their row.
#include "CVxDATA.h"
#include "DeviceBlocks.h"
#include "FuzzCheck.h"
#include "MemoryFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using fuzzcheck::Check;

namespace {

// Bytes 76-91 of a widened record are the inserted blanks; 272-301 were
// never in an older record.
void CheckWidened(const BYTE* rec)
{
    for (int i = 76; i < 92; ++i)
        Check(rec[i] == ' ');
    for (int i = 272; i < MEMFILE_RECORD; ++i)
        Check(rec[i] == 0);
}

void CheckDirectory(const MemoryFileContent& c)
{
    const int n = c.all ? int(MEM_COUNT) : 1;
    CVxDATA d;
    for (int i = 0; i < n; ++i) {
        const auto* rec = reinterpret_cast<const BYTE*>(c.records.constData()) + MEMFILE_RECORD * i;
        Check(UnpackMemoryRecordName(d, i, rec));
        Check(d.mem_used[i] == 0 || d.mem_used[i] == 1);
        Check(fuzzcheck::NameEnds(d.mem_name[i], MEM_NAME_LEN));
        if (d.mem_used[i] == 0)
            Check(d.mem_name[i][0] == '\0');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const MemoryFileContent c = ParseMemoryFile(bytes);
    if (!c.ok) {
        Check(c.records.isEmpty());
        return 0;
    }
    const int n = c.all ? int(MEM_COUNT) : 1;
    Check(c.records.size() == qsizetype(MEMFILE_RECORD) * n);
    const auto* records = reinterpret_cast<const BYTE*>(c.records.constData());

    const QByteArray built = BuildMemoryFile(records, c.all);
    Check(built.size() == (c.all ? MEMFILE_ALL_SIZE : MEMFILE_SINGLE_SIZE));
    if (c.olderLayout) {
        for (int i = 0; i < n; ++i)
            CheckWidened(records + MEMFILE_RECORD * i);
    } else if (c.all || static_cast<BYTE>(bytes[MEMFILE_COUNT_AT]) == MEMFILE_COUNT_ONE) {
        // A file of the present layout is what the writer would write for
        // its records, byte for byte (a single-memory file's count byte may
        // be anything but 0xFF; the writer writes 0x01).
        Check(bytes.left(built.size()) == built);
    }

    const MemoryFileContent again = ParseMemoryFile(built);
    Check(again.ok && !again.olderLayout && again.all == c.all && again.records == c.records);
    CheckDirectory(c);
    return 0;
}
