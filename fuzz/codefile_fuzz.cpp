// The ".icd" and ".scd" readers: a file is taken when it holds at least its
// kind's tag and block and starts with the tag, decided here apart from the
// reader, and otherwise refused with the block untouched. A file that is
// taken gives the block bytes after the tag, and the block builds back to
// the file's first bytes.
//
// Files longer than their kind's length: the reader may still refuse them
// (it takes only the exact length for now); once it takes them, this check
// holds them to the same rule.
#include "CodeFiles.h"
#include "FuzzCheck.h"

#include <cstdint>
#include <cstring>

using fuzzcheck::Check;

namespace {

struct Kind {
    const CodeFileFormat* format;
    const char* tag;  // 16 bytes
    int blockLen;
};

const Kind kKinds[] = {
    {&kIrdaCodeFile, "TAMLOIRDA CODE  ", 48},
    {&kSerialCodeFile, "TAMLOSER  CODE  ", 64},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const Kind& k : kKinds) {
        const size_t need = 16 + size_t(k.blockLen);
        const bool good = size >= need && std::memcmp(data, k.tag, 16) == 0;
        // A heap block of exactly the block's length.
        uint8_t* block = new uint8_t[size_t(k.blockLen)];
        std::memset(block, 0xA5, size_t(k.blockLen));
        const bool taken = ParseCodeFile(*k.format, file, block);
        Check(taken ? good : !(good && size == need));
        if (!taken) {
            for (int i = 0; i < k.blockLen; ++i)
                Check(block[i] == 0xA5);
        } else {
            Check(std::memcmp(block, data + 16, size_t(k.blockLen)) == 0);
            Check(BuildCodeFile(*k.format, block) == file.left(qsizetype(need)));
        }
        delete[] block;
    }
    return 0;
}
