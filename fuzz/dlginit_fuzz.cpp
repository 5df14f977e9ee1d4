// The dialog-init record reader: bytes are taken exactly when they are whole
// records (16-bit id, 16-bit message, 32-bit count, that many bytes, little
// endian) up to a 16-bit 0 that is the last thing in them, decided here apart
// from the reader; refused bytes give a reason. Records that are taken write
// back to the very bytes they came from (so nothing before, between or after
// them was skipped) and parse to the same records.
#include "FuzzCheck.h"
#include "activex/DlgInit.h"

#include <cstdint>

using fuzzcheck::Check;

namespace {

uint32_t Le(const uint8_t* p, int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v |= uint32_t(p[i]) << (8 * i);
    return v;
}

bool WholeRecords(const uint8_t* data, size_t size, size_t* count)
{
    size_t pos = 0;
    *count = 0;
    for (;;) {
        if (size - pos < 2)
            return false;
        if (Le(data + pos, 2) == 0)
            return pos + 2 == size;
        if (size - pos < 8)
            return false;
        const uint64_t n = Le(data + pos + 4, 4);
        pos += 8;
        if (n > size - pos)
            return false;
        pos += size_t(n);
        ++*count;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    size_t count = 0;
    const bool whole = WholeRecords(data, size, &count);
    QString error;
    const auto records = ax::parseDlgInit(bytes, &error);
    Check(records.has_value() == whole);
    if (!records) {
        Check(!error.isEmpty());
        return 0;
    }
    Check(records->size() == count);
    Check(ax::writeDlgInit(*records) == bytes);
    const auto again = ax::parseDlgInit(bytes);
    Check(again && *again == *records);
    return 0;
}
