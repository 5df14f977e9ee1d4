// Every device-block unpacker on arbitrary bytes, each given a heap copy of
// exactly the bytes it may read (so a read past the block is caught), into a
// fresh data model: every value the range table limits is within its row
// afterwards (the fields a block carries as they travel excepted), a refused
// slot or memory changes nothing, and every block kind with a packer goes
// unpack -> pack -> unpack to the same object.
//
// Input: byte 0 the slot or memory number, byte 1 bit 0 the language, then
// the block bytes (each kind takes as many of them as it reads).
#include "CVxDATA.h"
#include "DeviceBlocks.h"
#include "FieldRanges.h"
#include "FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

using fuzzcheck::Bounds;
using fuzzcheck::Check;
using fuzzcheck::CheckModelRanges;
using fuzzcheck::CheckPresetMixAndEq;
using fuzzcheck::ExactCopy;
using fuzzcheck::SameObject;
using vxrange::Field;

namespace {

// Bytes each unpacker reads.
enum : int {
    PRESET_READER_LEN = 58,                    // the reader form: bytes 0-57
    MEMREC_NAME_END = MEMREC_NAME_HI + 10,     // a record's name ends at byte 91
    IDENTITY_READ_LEN = 1 + IDENTITY_LETTERS,  // bytes 1-6
};

// Fields the extended effect block carries as they travel.
const std::initializer_list<Field> kCarried = {Field::P5515B1, Field::P5515B2};

const CVxDATA& Fresh()
{
    static const CVxDATA fresh;
    return fresh;
}

// Text of a name row as it travels: up to its first NUL (at most n
// characters), trailing blanks dropped (the packers pad with blanks).
std::string_view TravelText(const char* row, size_t n)
{
    std::string_view t(row, strnlen(row, n));
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return t;
}

// b equals a once the name row `row` (n characters) of b is a's again, the
// two rows having the same text.
bool SameButNameBytes(const CVxDATA& a, CVxDATA b, fuzzcheck::PresetNames rows, int row, size_t n)
{
    if (TravelText((a.*rows)[row], n) != TravelText((b.*rows)[row], n))
        return false;
    std::memcpy((b.*rows)[row], (a.*rows)[row], sizeof(a.*rows)[row]);
    return SameObject(a, b);
}

void EffectBlocks(const uint8_t* in)
{
    {
        const ExactCopy block(in, EFFECT_RX_LEN);
        CVxDATA a = Fresh();
        UnpackEffectBlock(a, block.data());
        CheckModelRanges(a);
        BYTE packed[EFFECT_BLOCK_LEN];
        PackEffectBlock(a, packed);
        const ExactCopy again(packed, EFFECT_RX_LEN);
        CVxDATA b = a;
        UnpackEffectBlock(b, again.data());
        Check(SameObject(a, b));
    }
    {
        const ExactCopy block(in, EFFECT_RX_EX_LEN);
        CVxDATA a = Fresh();
        UnpackEffectBlockEx(a, block.data());
        CheckModelRanges(a, kCarried);
        // The PC's block carries the levels in bytes 51-56; the unit's the
        // unit parameters, which go back as they came.
        BYTE packed[EFFECT_BLOCK_LEN];
        PackEffectBlock(a, packed);
        const int carried[] = {a.p5515_b2, a.p5515_b1, a.p5515_b3, a.p5517_b2, a.p5517_b1, a.p5517_b3};
        for (int i = 0; i < 6; ++i)
            packed[51 + i] = static_cast<BYTE>(carried[i]);
        const ExactCopy again(packed, EFFECT_RX_EX_LEN);
        CVxDATA b = a;
        UnpackEffectBlockEx(b, again.data());
        Check(SameObject(a, b));
    }
    {
        const ExactCopy block(in, EFFECT_RX_EX_LEN);
        CVxDATA a = Fresh();
        UnpackMemoryEffectBlock(a, block.data());
        CheckModelRanges(a, kCarried, Bounds::NotChecked);
        BYTE packed[EFFECT_BLOCK_LEN];
        PackEffectBlock(a, packed);
        const ExactCopy again(packed, EFFECT_RX_EX_LEN);
        CVxDATA b = a;
        UnpackMemoryEffectBlock(b, again.data());
        // Bytes 51-56 are levels both ways; the unit parameters that share
        // them are not what this round trip is about.
        b.p5515_b2 = a.p5515_b2;
        b.p5515_b1 = a.p5515_b1;
        b.p5515_b3 = a.p5515_b3;
        b.p5517_b2 = a.p5517_b2;
        b.p5517_b1 = a.p5517_b1;
        b.p5517_b3 = a.p5517_b3;
        Check(SameObject(a, b));
    }
}

// The type and parameters of a preset are the unit's own (its factory
// presets use values the edit ranges do not), so of a preset only the mix
// and the effect EQ are held to the table.
void PresetBlocks(int number, APPLANG lang, const uint8_t* in)
{
    const int slot = number % 64;  // 50..63: refused
    const bool valid = slot < PRESET_SLOTS;
    const auto names = lang == LANG_ENG ? &CVxDATA::preset_name_eng : &CVxDATA::preset_name_chs;
    {
        const ExactCopy block(in, PRESET_BLOCK_LEN);
        CVxDATA a = Fresh();
        Check(UnpackPresetData(a, slot, lang, block.data()) == valid);
        if (!valid) {
            Check(SameObject(a, Fresh()));
        } else {
            CheckModelRanges(a);
            CheckPresetMixAndEq(a, slot);
            Check(fuzzcheck::NameEnds((a.*names)[slot], PRESET_NAME_LEN));
            const ExactCopy packed = [&] {
                BYTE p[PRESET_BLOCK_LEN];
                Check(PackPresetBlock(a, slot, lang, p));
                return ExactCopy(p, PRESET_BLOCK_LEN);
            }();
            CVxDATA b = a;
            Check(UnpackPresetData(b, slot, lang, packed.data()));
            Check(SameButNameBytes(a, b, names, slot, PRESET_NAME_LEN));
        }
    }
    {
        const ExactCopy block(in, PRESET_READER_LEN);
        CVxDATA a = Fresh();
        Check(UnpackPresetBlock(a, slot, block.data()) == valid);
        if (!valid) {
            Check(SameObject(a, Fresh()));
        } else {
            CheckModelRanges(a, {}, Bounds::NotChecked);
            CheckPresetMixAndEq(a, slot);
            BYTE p[PRESET_BLOCK_LEN];
            Check(PackPresetBlock(a, slot, lang, p));
            p[48] = a.preset_chan[slot][0];  // the PC's block has its mark there
            const ExactCopy packed(p, PRESET_READER_LEN);
            CVxDATA b = a;
            Check(UnpackPresetBlock(b, slot, packed.data()));
            Check(SameObject(a, b));
        }
    }
    {
        BYTE chunk[PRESET_CHUNK_LEN];
        std::memcpy(chunk, in, PRESET_CHUNK_LEN);
        chunk[0] = static_cast<BYTE>(slot);
        const ExactCopy block(chunk, PRESET_CHUNK_LEN);
        CVxDATA a = Fresh();
        // The unit's last slot is not a preset.
        const bool taken = slot < PRESET_SLOTS - 1;
        Check(UnpackPresetChunk(a, block.data()) == taken);
        if (!taken) {
            Check(SameObject(a, Fresh()));
        } else {
            CheckModelRanges(a, {}, Bounds::NotChecked);
            CheckPresetMixAndEq(a, slot);
            Check(fuzzcheck::NameEnds(a.preset_name_chs[slot], PRESET_NAME_LEN));
            BYTE p[PRESET_CHUNK_LEN];
            Check(PackPresetChunk(a, slot, LANG_CHS, p));
            p[1 + 48] = a.preset_chan[slot][0];
            const ExactCopy packed(p, PRESET_CHUNK_LEN);
            CVxDATA b = a;
            Check(UnpackPresetChunk(b, packed.data()));
            Check(SameButNameBytes(a, b, &CVxDATA::preset_name_chs, slot, PRESET_NAME_LEN));
        }
    }
}

void DspAndSettingsBlocks(const uint8_t* in)
{
    {
        const ExactCopy block(in, DSP_BLOCK_LEN);
        CVxDATA a = Fresh();
        UnpackDspBlock(a, block.data());
        CheckModelRanges(a);
        BYTE p[DSP_BLOCK_LEN] = {};
        PackDspPart1(a, p);
        PackDspPart2(a, p + DSP_PART2_OFFSET);
        PackDspPart3(a, p + DSP_PART3_OFFSET);
        const ExactCopy packed(p, DSP_BLOCK_LEN);
        CVxDATA b = a;
        UnpackDspBlock(b, packed.data());
        Check(SameObject(a, b));
    }
    {
        const ExactCopy block(in, CONFIG_BLOCK_LEN);
        CVxDATA a = Fresh();
        UnpackConfigBlock(a, block.data());
        // The block carries maxima but no current volume: the current ones
        // are the configuration reader's to bound (it does), the power-on
        // ones and the exciter threshold the block's.
        CheckModelRanges(a, {}, Bounds::NotChecked);
        fuzzcheck::CheckBounded(a, {Field::MicInitVol, Field::EffInitVol, Field::MusicInitVol,
                                    Field::CenterInitVol, Field::SubInitVol, Field::SubSingVol,
                                    Field::SubDiscVol, Field::ExcThreshold});
        BYTE p[CONFIG_BLOCK_LEN];
        PackConfigBlock(a, p);
        const ExactCopy packed(p, CONFIG_BLOCK_LEN);
        CVxDATA b = a;
        UnpackConfigBlock(b, packed.data());
        Check(SameObject(a, b));
    }
    {
        // No packer: the PC never sends the state block.
        const ExactCopy block(in, CURRENT_BLOCK_LEN);
        CVxDATA a = Fresh();
        UnpackCurrentBlock(a, block.data());
        CheckModelRanges(a, kCarried);
    }
}

void MemoryBlocks(int number, const uint8_t* in)
{
    const int k = number % 32;  // 30, 31: refused
    const bool valid = k < MEM_COUNT;
    {
        const ExactCopy block(in, MEMREC_NAME_END);
        CVxDATA a = Fresh();
        Check(UnpackMemoryRecordName(a, k, block.data()) == valid);
        if (!valid) {
            Check(SameObject(a, Fresh()));
        } else {
            Check(a.mem_used[k] == (in[MEMREC_USED] != 0 ? 1 : 0));
            Check(fuzzcheck::NameEnds(a.mem_name[k], MEM_NAME_LEN));
            if (a.mem_used[k] == 0)
                Check(a.mem_name[k][0] == '\0');
            // The record the PC writes for that name reads back to it.
            CVxDATA named = a;
            std::memcpy(named.mem_name[MEM_COUNT], a.mem_name[k], sizeof a.mem_name[k]);
            BYTE p[MEM_RECORD_LEN];
            PackMemoryRecord(named, k, p);
            const ExactCopy packed(p, MEMREC_NAME_END);
            CVxDATA b = a;
            Check(UnpackMemoryRecordName(b, k, packed.data()) && b.mem_used[k] == 1);
            Check(TravelText(b.mem_name[k], MEM_NAME_LEN) == TravelText(a.mem_name[k], MEM_NAME_LEN));
        }
    }
    {
        const ExactCopy block(in, DIR_ENTRY_LEN);
        CVxDATA a = Fresh();
        Check(UnpackDirEntry(a, k, block.data()) == valid);
        if (!valid) {
            Check(SameObject(a, Fresh()));
        } else {
            Check(fuzzcheck::NameEnds(a.mem_name[k], MEM_NAME_LEN));
            if (in[1] == 0)
                Check(a.mem_name[k][0] == '\0');
        }
    }
}

void CodeAndTextBlocks(const uint8_t* in)
{
    {
        const ExactCopy block(in, IR_BLOCK_LEN);
        CVxDATA a = Fresh();
        UnpackIrBlock(a, block.data());
        Check(std::memcmp(a.ir_code, in, IR_BLOCK_LEN) == 0);
        BYTE p[IR_BLOCK_LEN];
        PackIrBlock(a, p);
        Check(std::memcmp(p, in, IR_BLOCK_LEN) == 0);
    }
    {
        const ExactCopy block(in, CRS_BLOCK_LEN);
        CVxDATA a = Fresh();
        UnpackCrsBlock(a, block.data());
        BYTE p[CRS_BLOCK_LEN];
        PackCrsBlock(a, p);
        Check(std::memcmp(p, in, CRS_BLOCK_LEN) == 0);
    }
    {
        const ExactCopy block(in, LOGO_BLOCK_LEN);
        CVxDATA a = Fresh();
        UnpackLogoBlock(a, block.data());
        Check(fuzzcheck::NameEnds(a.logo1, LOGO_LINE_LEN) && fuzzcheck::NameEnds(a.logo2, LOGO_LINE_LEN));
        BYTE p[LOGO_BLOCK_LEN];
        PackLogoBlock(a, p);
        const ExactCopy packed(p, LOGO_BLOCK_LEN);
        CVxDATA b = a;
        UnpackLogoBlock(b, packed.data());
        Check(TravelText(a.logo1, LOGO_LINE_LEN) == TravelText(b.logo1, LOGO_LINE_LEN));
        Check(TravelText(a.logo2, LOGO_LINE_LEN) == TravelText(b.logo2, LOGO_LINE_LEN));
    }
    {
        const ExactCopy block(in, IDENTITY_READ_LEN);
        char letters[IDENTITY_LETTERS + 1];
        ReadIdentity(block.data(), letters);
        Check(letters[IDENTITY_LETTERS] == '\0' && std::memcmp(letters, in + 1, IDENTITY_LETTERS) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Every kind runs on every input: short inputs are zero-filled up to the
    // longest block here, and each kind gets its own exact-length copy.
    constexpr size_t kLongest = std::max(DSP_BLOCK_LEN, CURRENT_BLOCK_LEN);
    if (size < 2)
        return 0;
    uint8_t in[kLongest] = {};
    std::memcpy(in, data + 2, std::min(size - 2, sizeof in));
    const int number = data[0];
    const APPLANG lang = data[1] & 1 ? LANG_ENG : LANG_CHS;

    EffectBlocks(in);
    PresetBlocks(number, lang, in);
    DspAndSettingsBlocks(in);
    MemoryBlocks(number, in);
    CodeAndTextBlocks(in);
    return 0;
}
