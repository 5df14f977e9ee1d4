// The ".dm" reader: any bytes load or are refused without harm; a file that
// loads saves and loads again to the same object.
#include "DocFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CVxDATA a;
    if (LoadDocData(bytes, a) != DocLoadResult::Ok)
        return 0;
    const QByteArray saved = StoreDocData(a);
    CVxDATA b;
    if (LoadDocData(saved, b) != DocLoadResult::Ok)
        std::abort();
    if (StoreDocData(b) != saved)
        std::abort();
    return 0;
}
