// Every field's range against each reader that limits the field: the
// document loader, the block unpackers and the file readers. Each value just
// outside and at each end of the field's range goes in where that reader
// finds the field, and what comes out must be that value limited to the range
// stated apart from the range table (fuzz/ExpectedRanges.h), so neither a
// reader nor a row of the table can drift from it unseen.
#include "ConfigFields.h"
#include "DeviceBlocks.h"
#include "DocFile.h"
#include "ExpectedRanges.h"
#include "FieldRanges.h"
#include "PresetSlotFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using vxrange::Field;

// Drives boundary values through the readers of device data and checks the limited result.
// Carriers() lists where a reader finds a field, how the value is encoded there and how to get it
// back out of CVxDATA. For a carrier, a test builds an input with Base, overwrites one value with
// Put, runs the reader with ReadThrough and compares the result with the separately stated ranges.
// Further tests cover values held under another field's maximum, table rows that no carrier
// reaches, and the document's effect EQ entries.
enum class Path {
    Doc,       // document file, int32 fields (a byte for the effect select)
    Config,    // configuration block
    Current,   // current-state block
    EffectEx,  // extended effect block
    Preset,    // preset block, slot 0
    Levels,    // effect block of a memory with its levels
    Dsp,       // DSP block
    CfgFile,   // configuration file: its block, then the dialog's ranges
    SlotFile,  // effect-preset slot file, slot 0
    // the same, slot 0 then recalled as the current effect: its channel
    // bytes are limited there, not in the file's preset
    SlotRecall,
};

const char* PathName(Path p)
{
    switch (p) {
    case Path::Doc: return "document file";
    case Path::Config: return "configuration block";
    case Path::Current: return "current-state block";
    case Path::EffectEx: return "effect block";
    case Path::Preset: return "preset block";
    case Path::Levels: return "memory effect block";
    case Path::Dsp: return "DSP block";
    case Path::CfgFile: return "configuration file";
    case Path::SlotFile: return "preset slot file";
    case Path::SlotRecall: return "preset slot file, slot recalled";
    }
    return "?";
}

// How a value sits in the reader's input.
enum class Enc {
    Int32,   // little-endian, the document file
    Byte,    // one byte (plus the field's wire offset)
    Word,    // two bytes, high first
    Echo,    // bits 7-5 of a byte
    Reverb,  // bits 4-0 of a byte
    Low7,    // bits 6-0 of a byte (a volume with its phase in bit 7)
};

// One place where one reader finds one field. A field met by several readers, or at several places
// in one block, has a carrier for each.
struct Carrier {
    Field field;
    int index;  // entry of an array field
    Path path;
    Enc enc;
    int offset;
    int wire;  // added on the wire: the sub volumes travel + 30
    // Identifies a plain int field so that the bounds test can find the carrier of a maximum by
    // comparing it with the row's bound. It is null for carriers made by A.
    int CVxDATA::*member;
    std::function<int(const CVxDATA&)> get;
    bool bounded;  // the reader also applies the row's bound (a maximum volume)
};

// Makes a carrier for a plain int member; the getter is built from the member pointer, so the two
// cannot disagree. Wire is the amount added in the input: with 30, a value of -10 travels as 20.
Carrier M(Field f, Path p, Enc e, int offset, int CVxDATA::*member, bool bounded = false, int wire = 0)
{
    return {f, 0, p, e, offset, wire, member, [member](const CVxDATA& d) { return d.*member; }, bounded};
}

// Makes a carrier for an array entry or a part of a byte, which no int member pointer can name.
// Such a carrier has no wire offset, is not marked as bounded and cannot be found as another
// field's maximum.
Carrier A(Field f, int index, Path p, Enc e, int offset, std::function<int(const CVxDATA&)> get)
{
    return {f, index, p, e, offset, 0, nullptr, std::move(get), false};
}

// The effect select packs two fields into one byte: 0x23 gives echo 1 from the top three bits and
// reverb 3 from the low five.
int EffEcho(const CVxDATA& d)
{
    return d.eff_type >> 5;
}
int EffReverb(const CVxDATA& d)
{
    return d.eff_type & 0x1F;
}

// Byte offsets of the sub-parameter rows inside an effect or preset block
// (the rows that share a byte are both listed).
struct SubByte {
    int row;
    int byte;
};
// Where two rows share a byte, as rows 1 and 7 do at byte 34, each gets its own carriers. In Base
// the later row's maximum overwrites the earlier one's, which does no harm because the test then
// writes the value of the row it is checking.
const SubByte kSubBytes[] = {
    {45, 10}, {47, 11}, {49, 12}, {0, 13},  {33, 15}, {34, 16}, {35, 17}, {36, 19}, {37, 20},
    {3, 21},  {29, 21}, {4, 22},  {30, 22}, {5, 23},  {31, 23}, {6, 24},  {32, 24}, {2, 25},
    {28, 25}, {21, 27}, {22, 28}, {23, 29}, {24, 30}, {25, 31}, {26, 32}, {27, 33}, {1, 34},
    {7, 34},  {8, 35},  {9, 36},  {10, 37}, {11, 38}, {12, 39}, {13, 40}, {14, 41}, {15, 42},
    {16, 43}, {17, 44}, {18, 45}, {19, 46}, {20, 47},
};

// Effect EQ bytes of bands 1..4: gains, frequencies.
constexpr int kEqGainByte[5] = {0, 2, 3, 4, 8};
// Indexed by band number, so entry 0 is only a filler; the loops that use these tables start at 1.
// Band 4's two bytes, 8 and 9, lie after those of the other three bands.
constexpr int kEqFreqByte[5] = {0, 5, 6, 7, 9};

// Builds the table that the tests walk. The plain list comes first, then the carriers derived from
// it or generated by loops. A new row in the range table needs at least one carrier here, or
// EveryRowIsLimitedByAtLeastOneReader fails.
std::vector<Carrier> Carriers()
{
    using F = Field;
    using P = Path;
    using E = Enc;
    using D = CVxDATA;
    // Offsets count from the start of the reader's input. In the document the effect select takes
    // a single byte at 672, so the four-byte fields that follow begin at 673 and are not aligned.
    // The last argument of M, where given, is the wire offset; the flag before it marks readers
    // that also hold the value under its maximum.
    std::vector<Carrier> c = {
        // document file
        M(F::MicVol, P::Doc, E::Int32, 644, &D::mic_vol, true),
        M(F::MicInitVol, P::Doc, E::Int32, 648, &D::mic_initvol, true),
        M(F::MicMaxVol, P::Doc, E::Int32, 652, &D::mic_maxvol),
        M(F::MicGate, P::Doc, E::Int32, 656, &D::mic_gate),
        M(F::EffVol, P::Doc, E::Int32, 660, &D::eff_vol, true),
        M(F::EffInitVol, P::Doc, E::Int32, 664, &D::eff_initvol, true),
        M(F::EffMaxVol, P::Doc, E::Int32, 668, &D::eff_maxvol),
        A(F::EffEcho, 0, P::Doc, E::Echo, 672, EffEcho),
        A(F::EffReverb, 0, P::Doc, E::Reverb, 672, EffReverb),
        M(F::EffCurSub, P::Doc, E::Int32, 673, &D::eff_cursub),
        M(F::EffMix, P::Doc, E::Int32, 677, &D::eff_mix),
        M(F::FbkLevel, P::Doc, E::Int32, 885, &D::fbk_level),
        M(F::MusicVol, P::Doc, E::Int32, 889, &D::music_vol, true),
        M(F::MusicInitVol, P::Doc, E::Int32, 893, &D::music_initvol, true),
        M(F::MusicMaxVol, P::Doc, E::Int32, 897, &D::music_maxvol),
        M(F::SubVol, P::Doc, E::Int32, 901, &D::sub_vol, true),
        M(F::SubInitVol, P::Doc, E::Int32, 905, &D::sub_initvol, true),
        M(F::SubMaxVol, P::Doc, E::Int32, 909, &D::sub_maxvol),
        M(F::MusicBalance, P::Doc, E::Int32, 913, &D::music_balance),
        M(F::P5515B1, P::Doc, E::Int32, 917, &D::p5515_b1),
        M(F::P5515B2, P::Doc, E::Int32, 921, &D::p5515_b2),
        M(F::MusicGate, P::Doc, E::Int32, 925, &D::music_gate),
        M(F::MusicPitch, P::Doc, E::Int32, 929, &D::music_pitch),
        M(F::P55F3, P::Doc, E::Int32, 933, &D::p55f3),
        M(F::CenterInitVol, P::Doc, E::Int32, 938, &D::center_initvol, true),
        M(F::CenterMaxVol, P::Doc, E::Int32, 942, &D::center_maxvol),
        // configuration block
        M(F::MicMaxVol, P::Config, E::Byte, 1, &D::mic_maxvol),
        M(F::MicInitVol, P::Config, E::Byte, 2, &D::mic_initvol, true),
        M(F::EffMaxVol, P::Config, E::Byte, 3, &D::eff_maxvol),
        M(F::EffInitVol, P::Config, E::Byte, 4, &D::eff_initvol, true),
        M(F::MicGate, P::Config, E::Byte, 5, &D::mic_gate),
        M(F::MicHpf, P::Config, E::Byte, 6, &D::mic_hpf),
        M(F::SubSingVol, P::Config, E::Byte, 8, &D::sub_singvol, true, 30),
        M(F::SubDiscVol, P::Config, E::Byte, 9, &D::sub_discvol, true, 30),
        M(F::MusicMaxVol, P::Config, E::Byte, 11, &D::music_maxvol),
        M(F::MusicInitVol, P::Config, E::Byte, 12, &D::music_initvol, true),
        M(F::SubMaxVol, P::Config, E::Byte, 13, &D::sub_maxvol, false, 30),
        M(F::SubInitVol, P::Config, E::Byte, 14, &D::sub_initvol, true, 30),
        M(F::MusicGate, P::Config, E::Byte, 15, &D::music_gate),
        M(F::MusicLowcut, P::Config, E::Byte, 16, &D::music_lowcut),
        M(F::CenterMaxVol, P::Config, E::Byte, 18, &D::center_maxvol),
        M(F::CenterInitVol, P::Config, E::Byte, 19, &D::center_initvol, true),
        M(F::ExcThreshold, P::Config, E::Byte, 21, &D::exc_threshold, true),
        M(F::ExcIntensity, P::Config, E::Byte, 22, &D::exc_intensity),
        M(F::ExcLimit, P::Config, E::Byte, 23, &D::exc_limit),
        M(F::ExcAttack, P::Config, E::Byte, 24, &D::exc_attack),
        M(F::ExcRelease, P::Config, E::Byte, 25, &D::exc_release),
        // current-state block (its music delay and balance are the ones
        // of the effect block inside it)
        M(F::EffVol, P::Current, E::Byte, 0, &D::eff_vol, true),
        M(F::MicVol, P::Current, E::Byte, 1, &D::mic_vol, true),
        M(F::CenterDirectVol, P::Current, E::Byte, 2, &D::center_directvol),
        M(F::SubVol, P::Current, E::Byte, 3, &D::sub_vol, true, 30),
        M(F::MusicVol, P::Current, E::Byte, 4, &D::music_vol, true),
        M(F::MusicPitch, P::Current, E::Byte, 5, &D::music_pitch),
        M(F::CenterEffVol, P::Current, E::Byte, 47, &D::center_effvol),
        M(F::MicHpf, P::Current, E::Byte, 48, &D::mic_hpf),
        M(F::MusicLowcut, P::Current, E::Byte, 49, &D::music_lowcut),
        M(F::SubSingVol, P::Current, E::Byte, 58, &D::sub_singvol, true, 30),
        M(F::SubDiscVol, P::Current, E::Byte, 59, &D::sub_discvol, true, 30),
        M(F::MusicGate, P::Current, E::Byte, 60, &D::music_gate),
        M(F::MusicInitVol, P::Current, E::Byte, 61, &D::music_initvol, true),
        M(F::MusicMaxVol, P::Current, E::Byte, 62, &D::music_maxvol),
        M(F::SubInitVol, P::Current, E::Byte, 63, &D::sub_initvol, true, 30),
        M(F::SubMaxVol, P::Current, E::Byte, 64, &D::sub_maxvol, false, 30),
        M(F::MicGate, P::Current, E::Byte, 65, &D::mic_gate),
        M(F::MicInitVol, P::Current, E::Byte, 66, &D::mic_initvol, true),
        M(F::MicMaxVol, P::Current, E::Byte, 67, &D::mic_maxvol),
        M(F::EffInitVol, P::Current, E::Byte, 68, &D::eff_initvol, true),
        M(F::EffMaxVol, P::Current, E::Byte, 69, &D::eff_maxvol),
        M(F::CenterInitVol, P::Current, E::Byte, 72, &D::center_initvol, true),
        M(F::CenterMaxVol, P::Current, E::Byte, 73, &D::center_maxvol),
        M(F::ExcThreshold, P::Current, E::Byte, 74, &D::exc_threshold, true),
        M(F::ExcIntensity, P::Current, E::Byte, 75, &D::exc_intensity),
        M(F::ExcLimit, P::Current, E::Byte, 76, &D::exc_limit),
        M(F::ExcAttack, P::Current, E::Byte, 77, &D::exc_attack),
        M(F::ExcRelease, P::Current, E::Byte, 78, &D::exc_release),
        M(F::MusicDelay, P::Current, E::Byte, CURRENT_EFFECT_OFFSET + 49, &D::music_delay),
        M(F::MusicBalance, P::Current, E::Byte, CURRENT_EFFECT_OFFSET + 50, &D::music_balance),
        A(F::EffEcho, 0, P::Current, E::Echo, CURRENT_EFFECT_OFFSET, EffEcho),
        A(F::EffReverb, 0, P::Current, E::Reverb, CURRENT_EFFECT_OFFSET, EffReverb),
        // extended effect block
        A(F::EffEcho, 0, P::EffectEx, E::Echo, 0, EffEcho),
        A(F::EffReverb, 0, P::EffectEx, E::Reverb, 0, EffReverb),
        M(F::EffMix, P::EffectEx, E::Byte, 1, &D::eff_mix),
        M(F::MusicDelay, P::EffectEx, E::Byte, 49, &D::music_delay),
        M(F::MusicBalance, P::EffectEx, E::Byte, 50, &D::music_balance),
        // preset block, slot 0, and the levels that come with it
        A(F::EffEcho, 0, P::Preset, E::Echo, 0, [](const D& d) { return d.preset_type[0] >> 5; }),
        A(F::EffReverb, 0, P::Preset, E::Reverb, 0, [](const D& d) { return d.preset_type[0] & 0x1F; }),
        A(F::EffMix, 0, P::Preset, E::Byte, 1, [](const D& d) { return int{d.preset_mix[0]}; }),
        M(F::MusicVol, P::Preset, E::Byte, 50, &D::music_vol),
        M(F::MicVol, P::Preset, E::Byte, 51, &D::mic_vol),
        M(F::EffVol, P::Preset, E::Byte, 52, &D::eff_vol),
        M(F::SubVol, P::Preset, E::Byte, 53, &D::sub_vol, false, 30),
        M(F::CenterDirectVol, P::Preset, E::Byte, 54, &D::center_directvol),
        M(F::CenterEffVol, P::Preset, E::Byte, 55, &D::center_effvol),
        // a memory's effect block with its levels
        M(F::MusicVol, P::Levels, E::Byte, 51, &D::music_vol),
        M(F::MicVol, P::Levels, E::Byte, 52, &D::mic_vol),
        M(F::EffVol, P::Levels, E::Byte, 53, &D::eff_vol),
        M(F::SubVol, P::Levels, E::Byte, 54, &D::sub_vol, false, 30),
        M(F::CenterDirectVol, P::Levels, E::Byte, 55, &D::center_directvol),
        M(F::CenterEffVol, P::Levels, E::Byte, 56, &D::center_effvol),
        // DSP block: the first band of each set, then the rest
        A(F::BandGain, 0, P::Dsp, E::Byte, 0, [](const D& d) { return d.mic_eqgain[0]; }),
        A(F::BandGain, 0, P::Dsp, E::Byte, 35, [](const D& d) { return d.center_eqgain[0]; }),
        A(F::BandGain, 0, P::Dsp, E::Byte, 64, [](const D& d) { return d.music_eqgain[0]; }),
        A(F::BandGain, 0, P::Dsp, E::Byte, 64 + 35, [](const D& d) { return d.sub_eqgain[0]; }),
        A(F::MainBandGain, 0, P::Dsp, E::Byte, 128, [](const D& d) { return d.main_eqgain[0]; }),
        A(F::BandType, 0, P::Dsp, E::Byte, 1, [](const D& d) { return d.mic_eqtype[0]; }),
        A(F::BandType, 0, P::Dsp, E::Byte, 129, [](const D& d) { return d.main_eqtype[0]; }),
        A(F::BandWidth, 0, P::Dsp, E::Byte, 2, [](const D& d) { return d.mic_eqbw[0]; }),
        A(F::BandWidth, 0, P::Dsp, E::Byte, 64 + 2, [](const D& d) { return d.music_eqbw[0]; }),
        A(F::BandFreq, 0, P::Dsp, E::Word, 3, [](const D& d) { return d.mic_eqfreq[0]; }),
        A(F::BandFreq, 0, P::Dsp, E::Word, 128 + 3, [](const D& d) { return d.main_eqfreq[0]; }),
        M(F::LimiterTime, P::Dsp, E::Byte, 51, &D::music_limattack),
        M(F::LimiterTime, P::Dsp, E::Byte, 52, &D::music_limhold),
        M(F::LimiterTime, P::Dsp, E::Byte, 53, &D::music_limdecay),
        M(F::SubHpType, P::Dsp, E::Byte, 64 + 50, &D::sub_hptype),
        M(F::SubHpFreq, P::Dsp, E::Word, 64 + 51, &D::sub_hpfreq),
        M(F::SubLpType, P::Dsp, E::Byte, 64 + 53, &D::sub_lptype),
        M(F::SubLpFreq, P::Dsp, E::Word, 64 + 54, &D::sub_lpfreq),
        M(F::SubDelay, P::Dsp, E::Word, 64 + 57, &D::sub_delay),
        M(F::LimiterTime, P::Dsp, E::Byte, 64 + 60, &D::sub_limattack),
        M(F::LimiterTime, P::Dsp, E::Byte, 64 + 61, &D::sub_limhold),
        M(F::LimiterTime, P::Dsp, E::Byte, 64 + 62, &D::sub_limdecay),
        M(F::FbkLevel, P::Dsp, E::Byte, 64 + 63, &D::fbk_level),
        M(F::MainMusicVol, P::Dsp, E::Byte, 128 + 25, &D::main_musicvol),
        M(F::MainDirectVol, P::Dsp, E::Byte, 128 + 26, &D::main_directvol),
        M(F::MainEffVol, P::Dsp, E::Byte, 128 + 27, &D::main_effvol),
        M(F::MainVol, P::Dsp, E::Byte, 128 + 29, &D::main_vol),
    };
    // The configuration file's reader takes the block, then limits it again.
    const size_t listed = c.size();
    // Walks by index up to the size noted beforehand, because push_back may move the elements and
    // would invalidate an iterator. The copy keeps offset, encoding, wire offset and bound flag,
    // so the file path gets the same checks as the block.
    for (size_t i = 0; i < listed; ++i) {
        if (c[i].path == P::Config) {
            Carrier file = c[i];
            file.path = P::CfgFile;
            c.push_back(file);
        }
    }
    // Slot 0 lies at the start of the slot file, so its offsets equal those inside a preset block.
    c.push_back(A(F::EffMix, 0, P::SlotFile, E::Byte, 1, [](const D& d) { return int{d.preset_mix[0]}; }));
    c.push_back(M(F::MusicDelay, P::SlotRecall, E::Byte, 49, &D::music_delay));
    c.push_back(M(F::MusicBalance, P::SlotRecall, E::Byte, 50, &D::music_balance));
    // The two p5515 bytes come in the order b2, b1 here, the reverse of the document file, where
    // b1 is at 917 and b2 at 921.
    c.push_back(M(F::P5515B2, P::SlotRecall, E::Byte, 51, &D::p5515_b2));
    c.push_back(M(F::P5515B1, P::SlotRecall, E::Byte, 52, &D::p5515_b1));
    // The lambda captures i by value since it is called long after the loop has ended. Entries are
    // four bytes apart: entry 2 sits at 681 + 8 = 689.
    for (int i = 0; i < EFF_SUB_COUNT; ++i)
        c.push_back(A(F::SubVal, i, P::Doc, E::Int32, 681 + 4 * i, [i](const D& d) { return d.sub_val[i]; }));
    for (int i = 0; i < DOC_EFF_EQFREQ_ENTRIES; ++i)
        c.push_back(
            A(F::EffEqFreq, i, P::Doc, E::Int32, 946 + 4 * i, [i](const D& d) { return d.eff_eqfreq[i]; }));
    // Each row gives three carriers with the same byte offset: the extended effect block fills
    // sub_val, while the preset block and the slot file fill slot 0 of preset_subval.
    for (const SubByte& s : kSubBytes) {
        const int row = s.row;
        // Bytes 10 to 12 and 27 to 33 keep a phase in bit 7, so only their low seven bits carry
        // the value. Row 45 at byte 10 is Low7, row 1 at byte 34 a whole byte.
        const E enc = s.byte == 10 || s.byte == 11 || s.byte == 12 || (s.byte >= 27 && s.byte <= 33)
                          ? E::Low7
                          : E::Byte;
        c.push_back(
            A(F::SubVal, row, P::EffectEx, enc, s.byte, [row](const D& d) { return d.sub_val[row]; }));
        c.push_back(
            A(F::SubVal, row, P::Preset, enc, s.byte, [row](const D& d) { return d.preset_subval[0][row]; }));
        c.push_back(A(F::SubVal, row, P::SlotFile, enc, s.byte,
                      [row](const D& d) { return d.preset_subval[0][row]; }));
    }
    // The band number is also the range index, as the bands have different frequency maxima. Band
    // 4 is reached only through these carriers, because the document file stops at entry 3.
    for (int b = 1; b <= 4; ++b) {
        c.push_back(A(F::EffEqGain, b, P::EffectEx, E::Byte, kEqGainByte[b],
                      [b](const D& d) { return d.eff_eqgain[b]; }));
        c.push_back(A(F::EffEqFreq, b, P::EffectEx, E::Byte, kEqFreqByte[b],
                      [b](const D& d) { return d.eff_eqfreq[b]; }));
        c.push_back(A(F::EffEqGain, b, P::Preset, E::Byte, kEqGainByte[b],
                      [b](const D& d) { return int{d.preset_eqgain[0][b]}; }));
        c.push_back(A(F::EffEqFreq, b, P::Preset, E::Byte, kEqFreqByte[b],
                      [b](const D& d) { return int{d.preset_eqfreq[0][b]}; }));
        c.push_back(A(F::EffEqGain, b, P::SlotFile, E::Byte, kEqGainByte[b],
                      [b](const D& d) { return int{d.preset_eqgain[0][b]}; }));
        c.push_back(A(F::EffEqFreq, b, P::SlotFile, E::Byte, kEqFreqByte[b],
                      [b](const D& d) { return int{d.preset_eqfreq[0][b]}; }));
    }
    return c;
}

using Input = std::vector<uint8_t>;

// Writes v where the carrier finds it; false when v cannot be written there
// (a byte holds 0..255 after the wire offset).
bool Put(Input& in, const Carrier& c, int v)
{
    // The carrier's offset must lie inside the input made by Base for the same path; it is not
    // checked here.
    uint8_t* o = in.data() + c.offset;
    // The limits for bytes and words apply after the wire offset: with 30 added, -30 is written as
    // 0, while -31 becomes -1 and is refused.
    const int raw = v + c.wire;
    switch (c.enc) {
    case Enc::Int32:
        // The conversion to unsigned comes before the shift so that a negative value goes out in
        // two's complement: -1 becomes four bytes of 0xFF.
        for (int i = 0; i < 4; ++i)
            o[i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
        return true;
    case Enc::Byte:
        if (raw < 0 || raw > 255)
            return false;
        o[0] = static_cast<uint8_t>(raw);
        return true;
    case Enc::Word:
        if (raw < 0 || raw > 0xFFFF)
            return false;
        // High byte first: 300 is written as 0x01, 0x2C.
        o[0] = static_cast<uint8_t>(raw >> 8);
        o[1] = static_cast<uint8_t>(raw);
        return true;
    case Enc::Echo:
        if (v < 0 || v > 7)
            return false;
        // Leaves the reverb bits alone: echo 1 written into 0x03 gives 0x23. The reverb case below
        // does the reverse, so 5 written into 0x23 gives 0x25.
        o[0] = static_cast<uint8_t>((o[0] & 0x1F) | (v << 5));
        return true;
    case Enc::Reverb:
        if (v < 0 || v > 31)
            return false;
        o[0] = static_cast<uint8_t>((o[0] & 0xE0) | v);
        return true;
    case Enc::Low7:
        if (v < 0 || v > 127)
            return false;
        // Bit 7 is kept, so a phase already in the byte survives: 55 written into 0x80 gives 0xB7.
        o[0] = static_cast<uint8_t>((o[0] & 0x80) | v);
        return true;
    }
    return false;
}

const std::vector<Carrier>& AllCarriers()
{
    // Built once and not changed afterwards, so references and pointers to its elements stay valid
    // for as long as the tests run.
    static const std::vector<Carrier> c = Carriers();
    return c;
}

// The reader's input with every field that bounds no other at its maximum,
// so each bounded value meets the widest bound.
Input Base(Path p)
{
    Input in;
    switch (p) {
    case Path::Doc: {
        // The document starts from a saved default CVxDATA instead of zeros, because the loader
        // has to accept it as a whole document; the other inputs are plain zero-filled buffers of
        // the reader's length.
        const QByteArray doc = StoreDocData(CVxDATA());
        in.assign(doc.begin(), doc.end());
        break;
    }
    case Path::Config:
    case Path::CfgFile: in.assign(CONFIG_BLOCK_LEN, 0); break;
    case Path::SlotFile:
    case Path::SlotRecall: in.assign(SLOTFILE_SIZE, 0); break;
    case Path::Current: in.assign(CURRENT_BLOCK_LEN, 0); break;
    case Path::EffectEx:
    case Path::Levels: in.assign(EFFECT_RX_FIELD_LEN, 0); break;
    case Path::Preset: in.assign(PRESET_BLOCK_LEN, 0); break;
    case Path::Dsp: in.assign(DSP_BLOCK_LEN, 0); break;
    }
    // Raises fields that have no bound of their own, which includes the maximum volumes. A field
    // with a bound keeps its zero or default value; were the maxima left at 0, a bounded reader
    // would press its values down to 0 and the range's upper end could not be seen.
    for (const Carrier& c : AllCarriers()) {
        if (c.path == p && expected::RowOf(c.field).bound == nullptr)
            Put(in, c, expected::EntryRange(c.field, c.index).max);
    }
    return in;
}

// Reads into a fresh CVxDATA, so nothing carries over from an earlier value and fields absent from
// the input keep their defaults.
CVxDATA ReadThrough(Path p, const Input& in)
{
    CVxDATA d;
    switch (p) {
    case Path::Doc: {
        const QByteArray bytes(reinterpret_cast<const char*>(in.data()), static_cast<int>(in.size()));
        // EXPECT is used because the fatal ASSERT form returns without a value and does not
        // compile in a function that returns one.
        EXPECT_EQ(LoadDocData(bytes, d), DocLoadResult::Ok);
        break;
    }
    case Path::Config: UnpackConfigBlock(d, in.data()); break;
    case Path::Current: UnpackCurrentBlock(d, in.data()); break;
    case Path::EffectEx: UnpackEffectBlockEx(d, in.data()); break;
    case Path::Levels: UnpackMemoryEffectBlock(d, in.data()); break;
    case Path::Preset: UnpackPresetBlock(d, 0, in.data()); break;
    case Path::Dsp: UnpackDspBlock(d, in.data()); break;
    case Path::CfgFile:
        // Two steps in this order: the block is taken into the data first, then the ranges are
        // applied to what was taken.
        d.Buf2Config(in.data());
        ClampConfigRanges(d);
        break;
    case Path::SlotFile:
    case Path::SlotRecall:
        LoadPresetSlotFile(QByteArray(reinterpret_cast<const char*>(in.data()), static_cast<int>(in.size())),
                           d);
        // Only the recall path goes on to make slot 0 the current effect. The slot number is set
        // before InitEffData so that the recall works on the slot the test has written.
        if (p == Path::SlotRecall) {
            d.preset_cur = 0;
            d.InitEffData();
        }
        break;
    }
    return d;
}

// Names the failing case for the trace. The value shown is the field's own, before any wire
// offset; the offset is the position in the input.
std::string Where(const Carrier& c, int v)
{
    return std::string(vxrange::RowOf(c.field).name) + "[" + std::to_string(c.index) + "] in the " +
           PathName(c.path) + " at " + std::to_string(c.offset) + ", value " + std::to_string(v);
}

}  // namespace

// Tries the two ends of the range and the values one step beyond them, and expects each to come
// out clamped to the range.
TEST(FieldRangesTest, EveryReaderLimitsEachFieldToItsRange)
{
    for (const Carrier& c : AllCarriers()) {
        // Comes from the stated ranges and not from the program's table, so an error in that table
        // shows up as a difference. The index matters for array fields whose entries have
        // different ranges.
        const vxrange::Range r = expected::EntryRange(c.field, c.index);
        for (int v : {r.min - 1, r.min, r.max, r.max + 1}) {
            // Each value gets a new base, so the field under test is the only departure from it.
            Input in = Base(c.path);
            // A value the encoding cannot hold is no possible input for this reader and is
            // skipped, such as -1 in a byte with no wire offset or 8 in the three echo bits.
            if (!Put(in, c, v))
                continue;
            SCOPED_TRACE(Where(c, v));
            const CVxDATA d = ReadThrough(c.path, in);
            EXPECT_EQ(c.get(d), std::clamp(v, r.min, r.max));
        }
    }
}

// Sets the maximum to the middle of its own range and the value above its own top, so that a
// reader which limits only to the fixed range is caught.
TEST(FieldRangesTest, BoundedValuesStayUnderTheirMaximumOnEveryReaderThatBoundsThem)
{
    for (const Carrier& c : AllCarriers()) {
        if (!c.bounded)
            continue;
        const expected::RangeRow& row = expected::RowOf(c.field);
        const Carrier* bound = nullptr;
        // The maximum must come from the same input, since ReadThrough starts from defaults and
        // has no other source for it. The match is by member pointer.
        for (const Carrier& m : AllCarriers())
            if (m.path == c.path && m.member != nullptr && m.member == row.bound)
                bound = &m;
        // Stops the whole test if none was found, because the pointer is dereferenced right after.
        ASSERT_NE(bound, nullptr) << Where(c, 0) << ": its maximum travels in the same input";
        const expected::RangeRow& maxRow = expected::RowOf(bound->field);
        // Halfway lies well inside the range: for a maximum that may run from 0 to 100 it is 50,
        // and a value of 101 must then come out as 50, not 100.
        const int mid = (maxRow.min + maxRow.max) / 2;
        Input in = Base(c.path);
        ASSERT_TRUE(Put(in, *bound, mid));
        // One above the row's top may not fit the encoding, in which case there is nothing to feed
        // in.
        if (!Put(in, c, row.max + 1))
            continue;
        SCOPED_TRACE(Where(c, row.max + 1));
        const CVxDATA d = ReadThrough(c.path, in);
        // Two independent checks: the reader must agree with the program's own ClampIn on the
        // loaded data, and with the number worked out from the stated ranges. The second still
        // fails if reader and ClampIn are wrong in the same way.
        EXPECT_EQ(c.get(d), vxrange::ClampIn(d, c.field, row.max + 1));
        EXPECT_EQ(c.get(d), std::min(row.max, mid));
    }
}

// Walks the program's own table, so a row added there without a carrier fails here by name instead
// of going untested.
TEST(FieldRangesTest, EveryRowIsLimitedByAtLeastOneReader)
{
    for (const vxrange::FieldRange& row : vxrange::FieldRanges()) {
        bool carried = false;
        for (const Carrier& c : AllCarriers())
            carried = carried || c.field == row.field;
        EXPECT_TRUE(carried) << row.name;
    }
}

// The document file carries effect EQ entries 0..3: entries 1..3 are bands
// 1..3 with their own maxima, entry 0 belongs to no band and loads as 0.
TEST(FieldRangesTest, DocumentEffectEqEntriesFollowTheBands)
{
    Input in = Base(Path::Doc);
    // Entries 1 to 3 are each one above their band's maximum, so 31, 101 and 57 must load as 30,
    // 100 and 56. Entry 0 gets a plainly nonzero 200 to show that it is dropped and not merely
    // limited.
    const int stored[DOC_EFF_EQFREQ_ENTRIES] = {200, 31, 101, 57};
    for (int i = 0; i < DOC_EFF_EQFREQ_ENTRIES; ++i)
        for (int k = 0; k < 4; ++k)
            in[946 + 4 * i + k] = static_cast<uint8_t>(static_cast<uint32_t>(stored[i]) >> (8 * k));
    // All four entries go in together, so a limit applied to the wrong band would show as a wrong
    // number in one of the checks below.
    const CVxDATA d = ReadThrough(Path::Doc, in);
    EXPECT_EQ(d.eff_eqfreq[0], 0);
    EXPECT_EQ(d.eff_eqfreq[1], 30);
    EXPECT_EQ(d.eff_eqfreq[2], 100);
    EXPECT_EQ(d.eff_eqfreq[3], 56);
    EXPECT_EQ(d.eff_eqfreq[4], CVxDATA().eff_eqfreq[4]);  // band 4 is not in the file
}
