// The dialog-init record reader: refused with a reason, or parsed into
// records that write back and parse to the same records.
#include "activex/DlgInit.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const auto records = ax::parseDlgInit(bytes, &error);
    if (!records) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    const auto again = ax::parseDlgInit(ax::writeDlgInit(*records));
    if (!again || *again != *records)
        std::abort();
    return 0;
}
