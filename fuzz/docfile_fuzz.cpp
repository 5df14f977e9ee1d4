// The ".dm" reader: a file is taken exactly when it holds the whole layout
// (longer files too: the rest is not read) and has the tag at byte 4, and
// refused as too short or of a wrong tag otherwise; a file that is taken
// leaves every value of the data model within the range table (each bounded
// value under its maximum), and saves and loads again to the same object
// and bytes.
#include "DocFile.h"
#include "FuzzCheck.h"

#include <cstdint>
#include <cstring>

using fuzzcheck::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CVxDATA a;
    const DocLoadResult r = LoadDocData(bytes, a);
    if (size < DOC_FILE_SIZE) {
        Check(r == DocLoadResult::TooShort);
        return 0;
    }
    const bool tagged = std::memcmp(data + DOC_TAG_OFFSET, "TAML", 4) == 0;
    Check(r == (tagged ? DocLoadResult::Ok : DocLoadResult::WrongTag));
    if (r != DocLoadResult::Ok)
        return 0;
    fuzzcheck::CheckModelRanges(a);

    const QByteArray saved = StoreDocData(a);
    Check(saved.size() == DOC_FILE_SIZE);
    CVxDATA b;
    Check(LoadDocData(saved, b) == DocLoadResult::Ok);
    Check(fuzzcheck::SameObject(a, b));
    Check(StoreDocData(b) == saved);
    return 0;
}
