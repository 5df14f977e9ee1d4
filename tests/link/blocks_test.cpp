// Byte layouts of the device blocks: packers against hand-written bytes,
// unpackers field by field (with the range limits), and round trips.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CVxDATA.h"
#include "DeviceBlocks.h"
#include "LinkGlobals.h"
#include "block_bytes.h"

namespace {

// In-range sub-parameter values that differ between rows whose bytes an
// effect type swaps (rows 3-6 / 29-32, 2 / 28, 1 / 7); phase rows 0 or 1.
int SampleSub(int r)
{
    // Most rows hold their index plus one, so a byte packed from a neighbouring row shows up: row
    // 3 gives 4 and row 29 gives 30. The listed rows break that pattern, and SampleSubBytes
    // repeats the resulting numbers by hand, so a value changed here must be changed there as
    // well.
    switch (r) {
    case 31: return 17;
    case 32: return 8;
    case 34: return 15;
    case 36: return 16;
    case 37: return 3;
    case 45: return 25;
    case 46: return 1;
    case 47: return 26;
    case 48: return 0;
    case 49: return 27;
    case 50: return 1;
    default: break;
    }
    // These seven rows are phases, packed into the top bits of bytes 27-33. Alternating 1 and 0
    // exposes a phase attached to the wrong byte: row 38 is 1, so byte 27 is 22 | 0x80, while row
    // 39 is 0 and byte 28 stays 23.
    if (r >= 38 && r <= 44)
        return r % 2 == 0 ? 1 : 0;
    return r + 1;
}

// Writes EFF_SUB_COUNT ints, so the target must be that long. It fills both the current effect's
// sub_val and a slot's preset_subval, which lets SampleSubBytes serve as the expectation for both
// packers.
void FillSampleSubs(int* v)
{
    for (int r = 0; r < EFF_SUB_COUNT; ++r)
        v[r] = SampleSub(r);
}

// Bytes 10-47 of a block holding SampleSub values; `plain` for echo types 1
// and 2.
std::vector<ByteAt> SampleSubBytes(bool plain)
{
    // The part that does not depend on the echo type. Each of bytes 10-12 joins a value with its
    // phase from the next row: rows 45 and 46 are 25 and 1, giving 25 | 0x80, while rows 47 and 48
    // are 26 and 0, giving plain 26.
    std::vector<ByteAt> b = {
        {10, 25 | 0x80}, {11, 26},        {12, 27 | 0x80}, {13, 1},         {15, 34}, {16, 15},
        {17, 36},        {19, 16},        {20, 3},         {27, 22 | 0x80}, {28, 23}, {29, 24 | 0x80},
        {30, 25},        {31, 26 | 0x80}, {32, 27},        {33, 28 | 0x80},
    };
    // Six bytes change source with the echo type. In the plain form bytes 21-24 come from rows
    // 3-6, byte 25 from row 2 and byte 34 from row 1; otherwise they come from rows 29-32, row 28
    // and row 7.
    if (plain) {
        b.insert(b.end(), {{21, 4}, {22, 5}, {23, 6}, {24, 7}, {25, 3}, {34, 2}});
    } else {
        b.insert(b.end(), {{21, 30}, {22, 31}, {23, 17}, {24, 8}, {25, 29}, {34, 8}});
    }
    // Bytes 35-47 carry rows 8-20 in order, so the value is again row plus one: byte 35 holds row
    // 8, which is 9, and byte 47 holds row 20, which is 21.
    for (int i = 0; i < 13; ++i)
        b.push_back({35 + i, 9 + i});
    return b;
}

// Sub-values an unpacker gives from SampleSub bytes: the shared bytes fill
// both echo row sets with the active set's values.
std::vector<int> UnpackedSubs(bool plain)
{
    std::vector<int> v(EFF_SUB_COUNT);
    for (int r = 0; r < EFF_SUB_COUNT; ++r)
        v[r] = SampleSub(r);
    // Starts from the packed values and overwrites both sets, because the inactive set never
    // reaches the block. For a plain type rows 3 and 29 both become 4; for the other types both
    // become 30.
    for (int i = 0; i < 4; ++i) {
        int val = plain ? SampleSub(3 + i) : SampleSub(29 + i);
        v[3 + i] = v[29 + i] = val;
    }
    v[2] = v[28] = plain ? SampleSub(2) : SampleSub(28);
    v[1] = v[7] = plain ? SampleSub(1) : SampleSub(7);
    return v;
}

// Switches the global ver_lang for one scope. The destructor puts the old value back even when an
// ASSERT leaves the test early, so later tests that rely on the starting language are not
// affected.
class LangGuard {
public:
    // The initializer list runs before the body, so saved_ takes the old language before ver_lang
    // is overwritten.
    explicit LangGuard(APPLANG l) : saved_(ver_lang) { ver_lang = l; }
    ~LangGuard() { ver_lang = saved_; }

private:
    APPLANG saved_;
};

// ====================================================================== effect block

TEST(EffectBlock, DefaultObject)
{
    auto d = NewData();
    BYTE buf[EFFECT_BLOCK_LEN];
    // The 0xCC fill makes a byte that the packer fails to write differ from a zero, instead of
    // passing by chance.
    std::memset(buf, 0xCC, sizeof buf);
    EXPECT_EQ(d->SEND_TO_MCU_Effect(buf), buf);
    ExpectBytes(buf, EFFECT_BLOCK_LEN,
                {{0, 0x20},
                 {2, 9},
                 {3, 9},
                 {4, 9},
                 {5, 10},
                 {6, 20},
                 {8, 9},
                 {48, 0xAA},
                 {50, 20},
                 {51, 30},
                 {52, 32},
                 {53, 30},
                 {54, 30},
                 {55, 30},
                 {56, 20},
                 {58, 0xFF},
                 {59, 0x11},
                 {60, 0x22}},
                "default effect block");
}

// The upper three bits of the type byte select the echo type: 0x2A >> 5 is 1, 0x4A gives 2, 0x6A
// gives 3, 0x8A gives 4 and 0x0A gives 0. The lower five bits are 10 in each case, so only the
// choice of rows differs between the cases.
TEST(EffectBlock, ChangedObjectByEchoType)
{
    struct Case {
        BYTE type;
        bool plain;
    };
    // Echo types 1 and 2 carry rows 1-6; off, 3 and 4 carry rows 7, 28-32.
    const Case cases[] = {{0x2A, true}, {0x4A, true}, {0x6A, false}, {0x8A, false}, {0x0A, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto d = NewData();
        d->eff_type = c.type;
        d->eff_mix = 13;
        // Element 0 has no byte in the block; bands 1-4 do. Their bytes are not contiguous: gains
        // go to bytes 2, 3, 4 and 8, frequencies to 5, 6, 7 and 9. Distinct values per band reveal
        // a swap.
        const int gains[5] = {0, 1, 2, 3, 4};
        const int freqs[5] = {0, 30, 99, 56, 40};
        std::memcpy(d->eff_eqgain, gains, sizeof gains);
        std::memcpy(d->eff_eqfreq, freqs, sizeof freqs);
        FillSampleSubs(d->sub_val);
        d->music_delay = 42;
        d->music_balance = 7;
        d->music_vol = 11;
        d->mic_vol = 12;
        d->eff_vol = 13;
        // The subwoofer level is signed and travels with 30 added, so -20 is expected as 10 in
        // byte 54.
        d->sub_vol = -20;
        d->center_directvol = 14;
        d->center_effvol = 15;
        d->p55f3 = 0x5A;
        BYTE buf[EFFECT_BLOCK_LEN];
        d->SEND_TO_MCU_Effect(buf);
        std::vector<ByteAt> want = SampleSubBytes(c.plain);
        want.insert(want.end(), {{0, c.type}, {1, 13},    {2, 1},     {3, 2},     {4, 3},     {5, 30},
                                 {6, 99},     {7, 56},    {8, 4},     {9, 40},    {48, 0xAA}, {49, 42},
                                 {50, 7},     {51, 11},   {52, 12},   {53, 13},   {54, 10},   {55, 14},
                                 {56, 15},    {57, 0x5A}, {58, 0xFF}, {59, 0x11}, {60, 0x22}});
        ExpectBytes(buf, EFFECT_BLOCK_LEN, want, "effect block");
    }
}

// Row 22 shares byte 28 with its phase in row 39: 50 is 0x32, and with the top bit set it becomes
// 0xB2. Unpacking must split the byte again, leaving 50 without the phase bit and the phase as 1.
TEST(EffectBlock, TapPhaseSetsTopBit)
{
    auto d = NewData();
    d->eff_type = 0x80;
    d->sub_val[22] = 50;
    d->sub_val[39] = 1;
    BYTE buf[EFFECT_BLOCK_LEN];
    d->SEND_TO_MCU_Effect(buf);
    EXPECT_EQ(buf[28], 0xB2);

    auto e = NewData();
    UnpackEffectBlock(*e, buf);
    EXPECT_EQ(e->sub_val[22], 50);
    EXPECT_EQ(e->sub_val[39], 1);
}

// Packing then unpacking gives back type, mix, every row of the active echo
// set in both sets, and the phases as 0 or 1.
TEST(EffectBlock, RoundTripBothForms)
{
    for (BYTE type : {BYTE(0x2A), BYTE(0x6E), BYTE(0x8E)}) {
        SCOPED_TRACE(type);
        const bool plain = (type >> 5) == 1 || (type >> 5) == 2;
        auto d = NewData();
        d->eff_type = type;
        d->eff_mix = 20;
        FillSampleSubs(d->sub_val);
        for (int b = 1; b <= 4; ++b) {
            d->eff_eqgain[b] = 10 + b;
            d->eff_eqfreq[b] = 20 + b;
        }
        d->music_delay = 9;
        d->music_balance = 33;
        BYTE buf[EFFECT_BLOCK_LEN];
        d->SEND_TO_MCU_Effect(buf);

        auto small = NewData();
        // Every int becomes 0x7F7F7F7F, a value no byte can produce, so a row the unpacker skips
        // cannot match the expected one by luck.
        std::memset(small->sub_val, 0x7F, sizeof small->sub_val);
        UnpackEffectBlock(*small, buf);
        auto ex = NewData();
        UnpackEffectBlockEx(*ex, buf);
        const std::vector<int> want = UnpackedSubs(plain);
        // Both forms must agree on type, mix and sub-values. The EQ bands, delay and balance are
        // checked on the extended result alone, since the short form does not read them.
        for (CVxDATA* got : {small.get(), ex.get()}) {
            EXPECT_EQ(got->eff_type, type);
            EXPECT_EQ(got->eff_mix, 20);
            for (int r = 0; r < EFF_SUB_COUNT; ++r)
                EXPECT_EQ(got->sub_val[r], want[r]) << r;
        }
        for (int b = 1; b <= 4; ++b) {
            EXPECT_EQ(ex->eff_eqgain[b], 10 + b);
            EXPECT_EQ(ex->eff_eqfreq[b], 20 + b);
        }
        EXPECT_EQ(ex->music_delay, 9);
        EXPECT_EQ(ex->music_balance, 33);
    }
}

// The 48-byte form takes no effect EQ and no channel bytes.
TEST(EffectBlock, SmallFormLeavesOtherFields)
{
    BYTE in[EFFECT_RX_LEN];
    // With 5 in every byte, a gain taken by mistake would differ from the default of 9, and the
    // balance from its default of 20.
    std::memset(in, 0x05, sizeof in);
    auto d = NewData();
    auto before = NewData();
    UnpackEffectBlock(*d, in);
    for (int b = 1; b <= 4; ++b) {
        EXPECT_EQ(d->eff_eqgain[b], before->eff_eqgain[b]);
        EXPECT_EQ(d->eff_eqfreq[b], before->eff_eqfreq[b]);
    }
    EXPECT_EQ(d->music_balance, before->music_balance);
    EXPECT_EQ(d->music_vol, before->music_vol);
    EXPECT_EQ(d->eff_type, 0x05);
    EXPECT_EQ(d->sub_val[0], 5);
}

// Bytes 49-57 of the extended form map to channel fields. Within each p551x group the order is b2,
// b1, b3, not numeric, so the distinct values 21-26 pin it down. Delay 40 and balance 39 stay
// below their limits of 42 and 40 and must come through unchanged.
TEST(EffectBlock, ExtendedFormChannelBytes)
{
    BYTE in[EFFECT_RX_EX_LEN] = {};
    in[0] = 0x20;
    const BYTE chan[9] = {40, 39, 21, 22, 23, 24, 25, 26, 27};
    std::memcpy(in + 49, chan, sizeof chan);
    auto d = NewData();
    UnpackEffectBlockEx(*d, in);
    // Pointers to members let one loop check fields by name; the name is printed on failure.
    struct Field {
        const char* name;
        int CVxDATA::*field;
        int want;
    };
    const Field fields[] = {
        {"music_delay", &CVxDATA::music_delay, 40},
        {"music_balance", &CVxDATA::music_balance, 39},
        {"p5515_b2", &CVxDATA::p5515_b2, 21},
        {"p5515_b1", &CVxDATA::p5515_b1, 22},
        {"p5515_b3", &CVxDATA::p5515_b3, 23},
        {"p5517_b2", &CVxDATA::p5517_b2, 24},
        {"p5517_b1", &CVxDATA::p5517_b1, 25},
        {"p5517_b3", &CVxDATA::p5517_b3, 26},
        {"p55f3", &CVxDATA::p55f3, 27},
    };
    for (const Field& f : fields)
        EXPECT_EQ((*d).*f.field, f.want) << f.name;
    EXPECT_EQ(d->music_vol, 30) << "levels are not part of the extended form";
}

// Values that pick table rows or bound a fader are limited on unpacking; the
// effect select and the parameter rows pass as the unit sends them.
TEST(EffectBlock, UnpackLimits)
{
    struct Case {
        int at;
        BYTE value;
        const char* what;
        int (*get)(const CVxDATA&);
        int want;
    };
    // Most limit cases send one more than the maximum and expect the maximum: mix 21 becomes 20,
    // frequency 3 at 57 becomes 56. Byte 10 sends 0x7F because its top bit is the phase, so 127 is
    // the largest volume it can carry. Byte 24 appears twice since it fills both row 6 and row 32.
    const Case cases[] = {
        {0, 0xFF, "echo 7 reverb 31 kept", [](const CVxDATA& d) { return int(d.eff_type); }, 0xFF},
        {0, 0x15, "reverb 21 of factory slot 27 kept", [](const CVxDATA& d) { return int(d.eff_type); },
         0x15},
        {0, 0x6E, "valid type kept", [](const CVxDATA& d) { return int(d.eff_type); }, 0x6E},
        {1, 21, "mix", [](const CVxDATA& d) { return d.eff_mix; }, 20},
        {2, 19, "eq gain 1", [](const CVxDATA& d) { return d.eff_eqgain[1]; }, 18},
        {8, 200, "eq gain 4", [](const CVxDATA& d) { return d.eff_eqgain[4]; }, 18},
        {5, 31, "eq freq 1", [](const CVxDATA& d) { return d.eff_eqfreq[1]; }, 30},
        {6, 101, "eq freq 2", [](const CVxDATA& d) { return d.eff_eqfreq[2]; }, 100},
        {7, 57, "eq freq 3", [](const CVxDATA& d) { return d.eff_eqfreq[3]; }, 56},
        {9, 41, "eq freq 4", [](const CVxDATA& d) { return d.eff_eqfreq[4]; }, 40},
        {7, 56, "eq freq 3 at max", [](const CVxDATA& d) { return d.eff_eqfreq[3]; }, 56},
        {10, 0x7F, "echo output volume", [](const CVxDATA& d) { return d.sub_val[45]; }, 127},
        {24, 200, "echo lowpass row 6", [](const CVxDATA& d) { return d.sub_val[6]; }, 200},
        {24, 200, "echo lowpass row 32", [](const CVxDATA& d) { return d.sub_val[32]; }, 200},
        {19, 93, "factory Rev Highpass", [](const CVxDATA& d) { return d.sub_val[36]; }, 93},
        {49, 43, "music delay", [](const CVxDATA& d) { return d.music_delay; }, 42},
        {50, 41, "music balance", [](const CVxDATA& d) { return d.music_balance; }, 40},
    };
    for (const Case& c : cases) {
        BYTE in[EFFECT_RX_EX_LEN] = {};
        // Echo type 1 is set first, so a case for byte 0 can replace it while the other cases keep
        // it.
        in[0] = 0x20;
        in[c.at] = c.value;
        auto d = NewData();
        UnpackEffectBlockEx(*d, in);
        EXPECT_EQ(c.get(*d), c.want) << c.what;
    }
}

// A memory recall reads the same block as the extended form and also takes the levels from bytes
// 51-56. Byte 54 has 30 subtracted: -3 is packed as 27 and comes back as -3.
TEST(EffectBlock, MemoryRecallFormTakesLevels)
{
    auto src = NewData();
    src->music_vol = 5;
    src->mic_vol = 6;
    src->eff_vol = 7;
    src->sub_vol = -3;
    src->center_directvol = 8;
    src->center_effvol = 9;
    BYTE buf[EFFECT_BLOCK_LEN];
    src->SEND_TO_MCU_Effect(buf);
    auto d = NewData();
    UnpackMemoryEffectBlock(*d, buf);
    EXPECT_EQ(d->music_vol, 5);
    EXPECT_EQ(d->mic_vol, 6);
    EXPECT_EQ(d->eff_vol, 7);
    EXPECT_EQ(d->sub_vol, -3);
    EXPECT_EQ(d->center_directvol, 8);
    EXPECT_EQ(d->center_effvol, 9);
    // The same bytes also land in the channel fields of the extended form.
    EXPECT_EQ(d->p5515_b2, 5);
    EXPECT_EQ(d->p5517_b1, 8);

    // Levels out of range are limited.
    buf[51] = 99;
    buf[52] = 99;
    // Zero stands for 0 - 30 = -30, which is below the fader's range and is raised to -20. This
    // checks the lower bound, while the two 99s check upper ones.
    buf[54] = 0;
    UnpackMemoryEffectBlock(*d, buf);
    EXPECT_EQ(d->music_vol, 30);
    EXPECT_EQ(d->mic_vol, 32);
    EXPECT_EQ(d->sub_vol, -20);
}

// ====================================================================== preset block

// The bytes of factory slot 0 of a new object, with the name of the table
// of `lang`, from byte `at` on.
std::vector<ByteAt> FactorySlotZeroBytes(const CVxDATA& d, APPLANG lang, int at)
{
    std::vector<ByteAt> want = {
        {0, 0x2A},
        {1, 10},
        {2, 9},
        {3, 9},
        {4, 9},
        {5, 10},
        {6, 20},
        {8, 9},
        {13, 71},
        {15, 36},
        {16, 3},
        {17, 86},
        {19, 93},
        {21, 73},
        {22, 91},
        {23, 1},
        {24, 4},
        {25, 67},
        {27, 0x80},  // factory row 38 is 5: a set phase
        {34, 25},
        {48, 0xAA},
        // the channel defaults every slot starts with
        {50, 20},
        {51, 12},
        {52, 12},
        {53, 12},
        {54, 40},
        {56, 8},
    };
    const char* name = lang == LANG_ENG ? d.preset_name_eng[0] : d.preset_name_chs[0];
    // Stops at the terminator or after PRESET_NAME_LEN characters, so a shorter name adds no
    // entries for the rest of its field.
    for (int i = 0; i < PRESET_NAME_LEN && name[i]; ++i)
        want.push_back({PRESET_NAME_OFFSET + i, static_cast<BYTE>(name[i])});
    // Shifted last, so that the name bytes move too. The chunk test passes 1 because a slot number
    // precedes the block.
    for (ByteAt& b : want)
        b.at += at;
    return want;
}

// PresetDataToBuf has no language argument and follows ver_lang, so each pass sets the global
// through LangGuard and compares with the name from that table.
TEST(PresetBlock, FactorySlotZeroBothLanguages)
{
    auto d = NewData();
    for (APPLANG lang : {LANG_CHS, LANG_ENG}) {
        LangGuard g(lang);
        BYTE buf[PRESET_BLOCK_LEN];
        std::memset(buf, 0xCC, sizeof buf);
        ASSERT_EQ(d->PresetDataToBuf(buf, 0), 1);
        ExpectBytes(buf, PRESET_BLOCK_LEN, FactorySlotZeroBytes(*d, lang, 0),
                    lang == LANG_ENG ? "eng" : "chs");
    }
    EXPECT_STREQ(d->preset_name_eng[0], "Preset1");
}

// Type 0x4C is echo type 2 and 0x85 is echo type 4, so both arrangements of the shared bytes are
// covered. All EQ values are within their limits, with gain 4 exactly at 18, so clamping cannot
// hide a wrong byte.
TEST(PresetBlock, ChangedSlotAndRoundTrip)
{
    for (BYTE type : {BYTE(0x4C), BYTE(0x85)}) {
        SCOPED_TRACE(type);
        const bool plain = (type >> 5) == 2;
        const int slot = 37;
        auto d = NewData();
        d->preset_type[slot] = type;
        d->preset_mix[slot] = 17;
        for (int b = 1; b <= 4; ++b) {
            d->preset_eqgain[slot][b] = static_cast<BYTE>(b + 14);
            d->preset_eqfreq[slot][b] = static_cast<BYTE>(b * 9);
        }
        FillSampleSubs(d->preset_subval[slot]);
        for (int i = 0; i < 16; ++i)
            d->preset_chan[slot][i] = static_cast<BYTE>(100 + i);
        std::strcpy(d->preset_name_eng[slot], "A name of sixteen+");
        LangGuard g(LANG_ENG);
        BYTE buf[PRESET_BLOCK_LEN];
        ASSERT_EQ(d->PresetDataToBuf(buf, slot), 1);
        std::vector<ByteAt> want = SampleSubBytes(plain);
        want.insert(want.end(), {{0, type},
                                 {1, 17},
                                 {2, 15},
                                 {3, 16},
                                 {4, 17},
                                 {5, 9},
                                 {6, 18},
                                 {7, 27},
                                 {8, 18},
                                 {9, 36},
                                 {48, 0xAA}});
        // Channel bytes 1-9 go to block bytes 49-57. Index 0 would fall on byte 48, but this
        // packer puts 0xAA there.
        for (int i = 1; i <= 9; ++i)
            want.push_back({48 + i, 100 + i});
        const char* name = "A name of sixteen+";
        for (int i = 0; i < 16; ++i)
            want.push_back({64 + i, static_cast<BYTE>(name[i])});
        ExpectBytes(buf, PRESET_BLOCK_LEN, want, "preset block");

        auto e = NewData();
        ASSERT_EQ(e->BufToPresetData(slot, buf), 1);
        EXPECT_EQ(e->preset_type[slot], type);
        EXPECT_EQ(e->preset_mix[slot], 17);
        for (int b = 1; b <= 4; ++b) {
            EXPECT_EQ(e->preset_eqgain[slot][b], b + 14);
            EXPECT_EQ(e->preset_eqfreq[slot][b], b * 9);
        }
        const std::vector<int> subs = UnpackedSubs(plain);
        for (int r = 0; r < EFF_SUB_COUNT; ++r)
            EXPECT_EQ(e->preset_subval[slot][r], subs[r]) << r;
        for (int i = 1; i <= 9; ++i)
            EXPECT_EQ(e->preset_chan[slot][i], 100 + i);
        EXPECT_EQ(e->preset_chan[slot][0], 0) << "byte 0 of the channel bytes is not in the block";
        // The name has 18 characters and the field holds 16, so the last two are lost on packing.
        EXPECT_STREQ(e->preset_name_eng[slot], "A name of sixtee");
        EXPECT_STREQ(e->preset_name_chs[slot], d->preset_name_chs[slot]) << "other language kept";
    }
}

// Sixteen letters fill the whole name field with no terminator in the block, yet the stored name
// must read back as a terminated string.
TEST(PresetBlock, NameGoesToCurrentLanguageTable)
{
    BYTE buf[PRESET_BLOCK_LEN] = {};
    std::memcpy(buf + 64, "ABCDEFGHIJKLMNOP", 16);
    for (APPLANG lang : {LANG_CHS, LANG_ENG}) {
        LangGuard g(lang);
        auto d = NewData();
        // Taken as a std::string copy, because a pointer into the table would later be compared
        // with itself.
        const std::string other = lang == LANG_ENG ? d->preset_name_chs[3] : d->preset_name_eng[3];
        d->BufToPresetData(3, buf);
        EXPECT_STREQ(lang == LANG_ENG ? d->preset_name_eng[3] : d->preset_name_chs[3], "ABCDEFGHIJKLMNOP");
        EXPECT_EQ(other, lang == LANG_ENG ? d->preset_name_chs[3] : d->preset_name_eng[3]);
    }
}

// 0x94 is 0x80 | 20, so row 45 must be 20 and row 46 must be 1. Both unpackers have to split the
// byte alike.
TEST(PresetBlock, OutputPhaseInBothUnpackers)
{
    BYTE buf[PRESET_BLOCK_LEN] = {};
    buf[10] = 0x94;
    auto a = NewData();
    a->BufToPresetData(2, buf);
    auto b = NewData();
    ASSERT_TRUE(UnpackPresetBlock(*b, 2, buf));
    for (CVxDATA* d : {a.get(), b.get()}) {
        EXPECT_EQ(d->preset_subval[2][45], 20);
        EXPECT_EQ(d->preset_subval[2][46], 1);
    }
}

// Unlike BufToPresetData, UnpackPresetBlock stores byte 48 as channel byte 0, sets the current
// levels and leaves the name alone. The levels sit one byte earlier than in the effect block: the
// subwoofer is byte 53, holding 13, and 13 - 30 gives -17.
TEST(PresetBlock, ReaderFormTakesChannelBytesAndLevels)
{
    BYTE buf[PRESET_BLOCK_LEN] = {};
    buf[0] = 0x21;
    for (int i = 48; i <= 57; ++i)
        buf[i] = static_cast<BYTE>(i - 40);  // 8..17
    std::memcpy(buf + 64, "NOT TAKEN NAME..", 16);
    auto d = NewData();
    const std::string name = d->preset_name_chs[5];
    ASSERT_TRUE(UnpackPresetBlock(*d, 5, buf));
    for (int i = 0; i <= 9; ++i)
        EXPECT_EQ(d->preset_chan[5][i], 8 + i) << i;
    // Levels from bytes 50-55 of the preset block.
    EXPECT_EQ(d->music_vol, 10);
    EXPECT_EQ(d->mic_vol, 11);
    EXPECT_EQ(d->eff_vol, 12);
    EXPECT_EQ(d->sub_vol, -17);
    EXPECT_EQ(d->center_directvol, 14);
    EXPECT_EQ(d->center_effvol, 15);
    EXPECT_EQ(d->preset_type[5], 0x21);
    EXPECT_EQ(name, d->preset_name_chs[5]);
}

// Tests a slot below the table, the first one past it and one far beyond. Each function must
// refuse before touching anything: the output buffer keeps its 0x5A, and the final whole-object
// comparison covers both unpackers for all three slots.
TEST(PresetBlock, SlotOutsideTableChangesNothing)
{
    BYTE buf[PRESET_BLOCK_LEN];
    std::memset(buf, 0x11, sizeof buf);
    auto d = NewData();
    auto before = NewData();
    for (int slot : {-1, int(PRESET_SLOTS), 1000}) {
        EXPECT_EQ(d->BufToPresetData(slot, buf), 0) << slot;
        EXPECT_FALSE(UnpackPresetBlock(*d, slot, buf)) << slot;
        BYTE out[PRESET_BLOCK_LEN];
        std::memset(out, 0x5A, sizeof out);
        EXPECT_EQ(d->PresetDataToBuf(out, slot), 0) << slot;
        EXPECT_EQ(out[0], 0x5A);
        EXPECT_FALSE(PackPresetDataOld(*d, slot, out));
    }
    EXPECT_EQ(0, std::memcmp(d.get(), before.get(), sizeof(CVxDATA)));
}

// Slots obey the same limits as the current effect: mix 50 becomes 20, gain 40 becomes 18 and
// frequency 255 becomes 100. Type 0xFF and parameter row 0 at 250 are kept as sent.
TEST(PresetBlock, UnpackLimits)
{
    BYTE buf[PRESET_BLOCK_LEN] = {};
    buf[0] = 0xFF;
    buf[1] = 50;
    buf[2] = 40;
    buf[6] = 255;
    buf[13] = 250;
    auto d = NewData();
    d->BufToPresetData(9, buf);
    EXPECT_EQ(d->preset_type[9], 0xFF);
    EXPECT_EQ(d->preset_mix[9], 20);
    EXPECT_EQ(d->preset_eqgain[9][1], 18);
    EXPECT_EQ(d->preset_eqfreq[9][2], 100);
    EXPECT_EQ(d->preset_subval[9][0], 250);
}

TEST(PresetChunk, DefaultPresetChunkFromUnit)
{
    BYTE chunk[PRESET_CHUNK_LEN] = {};
    chunk[0] = 4;
    chunk[1] = 0x40;
    // The name starts at byte 64 of the block, and the leading slot byte moves it to 65.
    std::memcpy(chunk + 65, "0123456789abcdef", 16);
    auto d = NewData();
    ASSERT_TRUE(UnpackPresetChunk(*d, chunk));
    EXPECT_EQ(d->preset_type[4], 0x40);
    EXPECT_STREQ(d->preset_name_chs[4], "0123456789abcdef");

    // Slot 49 and above: ignored.
    for (int slot : {49, 50, 255}) {
        auto e = NewData();
        auto before = NewData();
        chunk[0] = static_cast<BYTE>(slot);
        EXPECT_FALSE(UnpackPresetChunk(*e, chunk)) << slot;
        EXPECT_EQ(0, std::memcmp(e.get(), before.get(), sizeof(CVxDATA))) << slot;
    }
}

// PackPresetChunk and PackPresetBlock take the language as an argument, so no LangGuard is needed
// here.
TEST(PresetChunk, WriteChunkIsSlotThenBlock)
{
    auto d = NewData();
    BYTE chunk[PRESET_CHUNK_LEN];
    BYTE block[PRESET_BLOCK_LEN];
    ASSERT_TRUE(PackPresetChunk(*d, 6, LANG_ENG, chunk));
    ASSERT_TRUE(PackPresetBlock(*d, 6, LANG_ENG, block));
    EXPECT_EQ(chunk[0], 6);
    EXPECT_EQ(0, std::memcmp(chunk + 1, block, PRESET_BLOCK_LEN));
}

// The chunk the unit answers a preset read with: the slot, then the slot's
// block, byte for byte.
TEST(PresetChunk, FactorySlotZeroChunkBytes)
{
    auto d = NewData();
    for (APPLANG lang : {LANG_CHS, LANG_ENG}) {
        BYTE chunk[PRESET_CHUNK_LEN];
        std::memset(chunk, 0xCC, sizeof chunk);
        ASSERT_TRUE(PackPresetChunk(*d, 0, lang, chunk));
        ExpectBytes(chunk, PRESET_CHUNK_LEN, FactorySlotZeroBytes(*d, lang, 1),
                    lang == LANG_ENG ? "eng" : "chs");
    }
}

// A store chunk is built from the current effect, not from a slot: byte 0 is preset_cur, the
// effect block follows, and the name comes from preset_stagename.
TEST(PresetChunk, StoreChunkCarriesCurrentEffectAndStagingName)
{
    auto d = NewData();
    d->preset_cur = 12;
    d->eff_type = 0x6A;
    FillSampleSubs(d->sub_val);
    std::strcpy(d->preset_stagename, "My echo");
    // A different name in the last slot, so a chunk that took its name from there would fail the
    // final check.
    std::strcpy(d->preset_name_chs[PRESET_SLOTS - 1], "Slot 49");
    BYTE chunk[PRESET_CHUNK_LEN];
    std::memset(chunk, 0xCC, sizeof chunk);
    PackPresetStoreChunk(*d, chunk);
    BYTE effect[EFFECT_BLOCK_LEN];
    d->SEND_TO_MCU_Effect(effect);
    EXPECT_EQ(chunk[0], 12);
    EXPECT_EQ(0, std::memcmp(chunk + 1, effect, EFFECT_BLOCK_LEN));
    // Effect byte 60 lands at chunk byte 61, and the name begins at 65. Because of the 0xCC fill,
    // these three checks prove that the gap is written as zeros.
    EXPECT_EQ(chunk[62], 0);
    EXPECT_EQ(chunk[63], 0);
    EXPECT_EQ(chunk[64], 0);
    // The name is padded with spaces to 16 characters, here 7 letters and spaces plus 9 of
    // padding. No terminator is relied on, so the string is built with an explicit length.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(chunk + 65), 16), "My echo         ");
}

TEST(PresetBlock, OlderArrangementIsFirst48Bytes)
{
    auto d = NewData();
    BYTE block[PRESET_BLOCK_LEN];
    // Four spare bytes past the 48 make an overrun visible in the 0xCC fill without leaving the
    // array.
    BYTE old[EFFECT_RX_LEN + 4];
    std::memset(old, 0xCC, sizeof old);
    d->PresetDataToBuf(block, 1);
    ASSERT_TRUE(PackPresetDataOld(*d, 1, old));
    EXPECT_EQ(0, std::memcmp(old, block, EFFECT_RX_LEN));
    EXPECT_EQ(old[EFFECT_RX_LEN], 0xCC) << "writes 48 bytes only";
}

}  // namespace
