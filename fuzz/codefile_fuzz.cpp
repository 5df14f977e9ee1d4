// The ".icd" and ".scd" readers: a file is taken or refused with the block
// untouched; one that is taken builds back to the same bytes.
#include "CodeFiles.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const CodeFileFormat* f : {&kIrdaCodeFile, &kSerialCodeFile}) {
        uint8_t block[64];
        std::memset(block, 0xA5, sizeof block);
        if (!ParseCodeFile(*f, file, block)) {
            for (uint8_t b : block)
                if (b != 0xA5)
                    std::abort();
            continue;
        }
        if (BuildCodeFile(*f, block) != file)
            std::abort();
    }
    return 0;
}
