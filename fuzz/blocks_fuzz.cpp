// Every device-block unpacker on arbitrary bytes; where a packer exists,
// unpack -> pack -> unpack must give the same object bytes both times.
#include "CVxDATA.h"
#include "DeviceBlocks.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

template <typename Unpack, typename Pack>
void RoundTrip(const uint8_t* in, size_t need, Unpack unpack, Pack pack)
{
    CVxDATA a;
    unpack(a, in);
    std::vector<BYTE> packed(need + 256, 0);
    pack(a, packed.data());
    CVxDATA b = a;
    unpack(b, packed.data());
    if (std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof(CVxDATA)) != 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> in(data, data + size);
    in.resize(512, 0);  // every block is shorter; the rest reads as zeros
    const uint8_t* p = in.data();
    CVxDATA d;
    UnpackEffectBlock(d, p);
    UnpackEffectBlockEx(d, p);
    UnpackMemoryEffectBlock(d, p);
    UnpackPresetBlock(d, p[0] % 60, p + 1);
    UnpackPresetData(d, p[0] % 60, p[1] & 1 ? LANG_ENG : LANG_CHS, p + 2);
    UnpackPresetChunk(d, p);
    UnpackDspBlock(d, p);
    UnpackCurrentBlock(d, p);
    UnpackMemoryRecordName(d, p[0] % 40, p);
    UnpackDirEntry(d, p[0] % 40, p);
    UnpackIrBlock(d, p);
    UnpackCrsBlock(d, p);
    UnpackLogoBlock(d, p);
    UnpackConfigBlock(d, p);

    RoundTrip(p, IR_BLOCK_LEN, UnpackIrBlock, PackIrBlock);
    RoundTrip(p, CRS_BLOCK_LEN, UnpackCrsBlock, PackCrsBlock);
    RoundTrip(p, CONFIG_BLOCK_LEN, UnpackConfigBlock, PackConfigBlock);
    return 0;
}
