/*
 * Pins down what a newly built CVxDATA holds and what resetting, loading and copying do to it. Two
 * tables pair a pointer to a member with its expected default, and one loop per table reads the
 * fields through those pointers; arrays, names and equaliser bands have tests of their own. A test
 * that needs an object builds its own through Make, so no state passes between tests and their
 * order does not matter. Where a reset, a load or a copy is checked, fields are mostly given
 * values other than their defaults first, so that a pass cannot come from an untouched field.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CVxDATA.h"

namespace {

// One row of the int table. The name is there only for the failure message, because a pointer to a
// member cannot print which field it stands for.
struct IntField {
    const char* name;
    // Names a field without naming an object; the loop supplies the object. Only plain int members
    // fit here, so a field that changes to another type stops the build instead of being converted
    // silently.
    int CVxDATA::*field;
    int expected;
};

// Scalar defaults after construction, in field-list order.
const IntField kIntDefaults[] = {
    {"main_eqbypass", &CVxDATA::main_eqbypass, 0},
    {"mic_eqbypass", &CVxDATA::mic_eqbypass, 0},
    {"music_eqbypass", &CVxDATA::music_eqbypass, 0},
    {"sub_eqbypass", &CVxDATA::sub_eqbypass, 0},
    {"center_eqbypass", &CVxDATA::center_eqbypass, 0},
    {"link_mode", &CVxDATA::link_mode, 3},
    {"connected", &CVxDATA::connected, 0},
    {"unlocked", &CVxDATA::unlocked, 1},
    {"sysman_ok", &CVxDATA::sysman_ok, 0},
    {"mem_cur", &CVxDATA::mem_cur, 0},
    {"mic_vol", &CVxDATA::mic_vol, 32},
    {"mic_initvol", &CVxDATA::mic_initvol, 32},
    {"mic_maxvol", &CVxDATA::mic_maxvol, 32},
    {"mic_gate", &CVxDATA::mic_gate, 0},
    {"eff_vol", &CVxDATA::eff_vol, 30},
    {"eff_initvol", &CVxDATA::eff_initvol, 30},
    {"eff_maxvol", &CVxDATA::eff_maxvol, 30},
    {"main_vol", &CVxDATA::main_vol, 30},
    {"main_musicvol", &CVxDATA::main_musicvol, 30},
    {"main_directvol", &CVxDATA::main_directvol, 30},
    {"main_effvol", &CVxDATA::main_effvol, 30},
    {"center_directvol", &CVxDATA::center_directvol, 30},
    {"center_effvol", &CVxDATA::center_effvol, 20},
    {"eff_cursub", &CVxDATA::eff_cursub, 0},
    {"eff_mix", &CVxDATA::eff_mix, 0},
    {"preset_cur", &CVxDATA::preset_cur, 0},
    {"echo_count", &CVxDATA::echo_count, 5},
    {"rev_count", &CVxDATA::rev_count, 15},
    {"fbk_level", &CVxDATA::fbk_level, 0},
    {"exc_intensity", &CVxDATA::exc_intensity, 0},
    {"exc_threshold", &CVxDATA::exc_threshold, 0},
    {"exc_limit", &CVxDATA::exc_limit, 0},
    {"exc_attack", &CVxDATA::exc_attack, 0},
    {"exc_release", &CVxDATA::exc_release, 0},
    {"exc_on", &CVxDATA::exc_on, 0},
    {"music_vol", &CVxDATA::music_vol, 30},
    {"music_initvol", &CVxDATA::music_initvol, 30},
    {"music_maxvol", &CVxDATA::music_maxvol, 30},
    {"sub_vol", &CVxDATA::sub_vol, 0},
    {"sub_initvol", &CVxDATA::sub_initvol, 0},
    {"sub_maxvol", &CVxDATA::sub_maxvol, 0},
    {"music_balance", &CVxDATA::music_balance, 20},
    {"p5515_b1", &CVxDATA::p5515_b1, 12},
    {"p5515_b2", &CVxDATA::p5515_b2, 12},
    {"music_gate", &CVxDATA::music_gate, 0},
    {"music_pitch", &CVxDATA::music_pitch, 7},
    {"p5515_b3", &CVxDATA::p5515_b3, 12},
    {"p5517_b3", &CVxDATA::p5517_b3, 8},
    {"p5517_b1", &CVxDATA::p5517_b1, 0},
    {"p5517_b2", &CVxDATA::p5517_b2, 40},
    {"p55f3", &CVxDATA::p55f3, 0},
    {"music_line", &CVxDATA::music_line, 0},
    {"music_delay", &CVxDATA::music_delay, 0},
    {"sub_singvol", &CVxDATA::sub_singvol, 0},
    {"sub_discvol", &CVxDATA::sub_discvol, 0},
    {"oper_mode", &CVxDATA::oper_mode, 1},
    {"center_initvol", &CVxDATA::center_initvol, 30},
    {"center_maxvol", &CVxDATA::center_maxvol, 30},
    {"code_spare", &CVxDATA::code_spare, 0},
    {"mic_hpf", &CVxDATA::mic_hpf, 0},
    {"music_lowcut", &CVxDATA::music_lowcut, 0},
    {"mic_eqcur", &CVxDATA::mic_eqcur, 0},
    {"eq_spare", &CVxDATA::eq_spare, 0},
    {"main_eqcur", &CVxDATA::main_eqcur, 0},
    {"music_eqcur", &CVxDATA::music_eqcur, 0},
    {"music_limiter", &CVxDATA::music_limiter, 0},
    {"music_limdecay", &CVxDATA::music_limdecay, 10},
    {"music_limhold", &CVxDATA::music_limhold, 10},
    {"music_limattack", &CVxDATA::music_limattack, 10},
    {"sub_eqcur", &CVxDATA::sub_eqcur, 0},
    {"sub_hpfreq", &CVxDATA::sub_hpfreq, 65},
    {"sub_hptype", &CVxDATA::sub_hptype, 0},
    {"sub_lpfreq", &CVxDATA::sub_lpfreq, 238},
    {"sub_lptype", &CVxDATA::sub_lptype, 1},
    {"sub_xoversel", &CVxDATA::sub_xoversel, 0},
    {"sub_limiter", &CVxDATA::sub_limiter, 0},
    {"sub_limdecay", &CVxDATA::sub_limdecay, 10},
    {"sub_limhold", &CVxDATA::sub_limhold, 10},
    {"sub_limattack", &CVxDATA::sub_limattack, 10},
    {"sub_phase", &CVxDATA::sub_phase, 0},
    {"sub_delay", &CVxDATA::sub_delay, 0},
    {"center_eqcur", &CVxDATA::center_eqcur, 0},
};

// Same pairing for BYTE members. It needs a separate struct and table because a pointer to a BYTE
// member does not convert to a pointer to an int member.
struct ByteField {
    const char* name;
    BYTE CVxDATA::*field;
    int expected;
};

const ByteField kByteDefaults[] = {
    {"dev_type", &CVxDATA::dev_type, 6},
    {"dev_addr", &CVxDATA::dev_addr, 20},
    {"mem_spare", &CVxDATA::mem_spare, 0},
    {"eff_type", &CVxDATA::eff_type, 32},
    {"eff_prevtype", &CVxDATA::eff_prevtype, 0},
    {"mic_lockmask", &CVxDATA::mic_lockmask, 0},
    {"music_lockmask", &CVxDATA::music_lockmask, 0},
    {"mic_lockedit", &CVxDATA::mic_lockedit, 0},
    {"music_lockedit", &CVxDATA::music_lockedit, 0},
    {"sysopt1", &CVxDATA::sysopt1, 0},
    {"sysopt2", &CVxDATA::sysopt2, 0},
    {"p5314", &CVxDATA::p5314, 80},
};

// Heap objects: the model is 35 KB or so, too much to scatter on test stacks.
std::unique_ptr<CVxDATA> Make()
{
    // Each call gives a separate object owned by the caller, which is freed when the test's
    // pointer goes out of scope.
    return std::make_unique<CVxDATA>();
}

// Looks at all n bytes rather than stopping at the first zero, so characters left behind a string
// terminator are found too. Callers pass sizeof of an array member; a pointer there would shrink
// the check to the pointer's own size. With n of 0 the answer is true.
bool AllZero(const void* p, size_t n)
{
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i] != 0)
            return false;
    return true;
}

}  // namespace

// These four values also stand in the two tables, so a change to one of these defaults has to be
// made in both places.
TEST(DataModel, ConstructionSetsLinkState)
{
    auto d = Make();
    EXPECT_EQ(d->dev_type, 6);
    EXPECT_EQ(d->dev_addr, 20);
    EXPECT_EQ(d->connected, 0);
    EXPECT_EQ(d->link_mode, 3);
}

TEST(DataModel, ScalarDefaults)
{
    auto d = Make();
    // The object is dereferenced first because unique_ptr has no ->* operator. EXPECT rather than
    // ASSERT lets the loop go on, so one run lists every field that is wrong.
    for (const auto& f : kIntDefaults)
        EXPECT_EQ((*d).*(f.field), f.expected) << f.name;
    for (const auto& f : kByteDefaults)
        EXPECT_EQ((*d).*(f.field), f.expected) << f.name;
}

TEST(DataModel, BuffersAndPasswordsStartEmpty)
{
    auto d = Make();
    // The whole array is checked, not only its first character: an empty string with old bytes
    // behind it would fail.
    EXPECT_TRUE(AllZero(d->msgbuf, sizeof d->msgbuf));
    EXPECT_TRUE(AllZero(d->lockcode, sizeof d->lockcode));
    EXPECT_TRUE(AllZero(d->unlockcode, sizeof d->unlockcode));
    EXPECT_TRUE(AllZero(d->sysmancode, sizeof d->sysmancode));
    EXPECT_TRUE(AllZero(d->mem_used, sizeof d->mem_used));
    EXPECT_TRUE(AllZero(d->logo1, sizeof d->logo1));
    EXPECT_TRUE(AllZero(d->logo2, sizeof d->logo2));
    EXPECT_TRUE(AllZero(d->config_in, sizeof d->config_in));
}

// Every preset slot starts with the channel defaults (delay, balance and the
// music table values), so loading a slot the unit never filled keeps them.
TEST(DataModel, PresetChannelBytesStartAtTheChannelDefaults)
{
    auto d = Make();
    // Ten values are written out and the language fills the other six with zero, so all 16 bytes
    // are compared. The 20, 40 and 8 equal the table defaults of music_balance, p5517_b2 and
    // p5517_b3.
    const BYTE expected[16] = {0, 0, 20, 12, 12, 12, 40, 0, 8, 0};
    for (int s = 0; s < PRESET_SLOTS; ++s)
        EXPECT_EQ(0, std::memcmp(d->preset_chan[s], expected, sizeof expected)) << "slot " << s;
    // Loading slot 4 as the default effect gives the object's own defaults.
    auto loaded = Make();
    // Moved away from its default of 20, so the check below passes only if the load really writes
    // 20 back.
    loaded->music_balance = 3;
    // The slot must be chosen before the call, since the -1 passed to InitEffData does not name
    // one.
    loaded->preset_cur = 4;
    loaded->InitEffData(-1);
    EXPECT_EQ(loaded->music_balance, d->music_balance);
    EXPECT_EQ(loaded->p5517_b2, d->p5517_b2);
    EXPECT_EQ(loaded->p5517_b3, d->p5517_b3);
}

// An empty name is not an all-zero row. Byte 0 is the terminator, bytes 1 to MEM_NAME_LEN - 1 are
// blanks, and byte MEM_NAME_LEN is a second terminator, so a row needs MEM_NAME_LEN + 1 bytes.
TEST(DataModel, MemoryNamesAreEmptiedBlankRows)
{
    auto d = Make();
    for (int m = 0; m < MEM_COUNT; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(d->mem_name[m][0], '\0');
        for (int c = 1; c < MEM_NAME_LEN; ++c)
            EXPECT_EQ(d->mem_name[m][c], ' ');
        EXPECT_EQ(d->mem_name[m][MEM_NAME_LEN], '\0');
        EXPECT_STREQ(d->mem_name[m], "");
    }
    // There is one more row after the MEM_COUNT named ones. It is zero throughout and does not get
    // the blanks, so a loop that blanks the names must stop before it.
    EXPECT_TRUE(AllZero(d->mem_name[MEM_COUNT], sizeof d->mem_name[MEM_COUNT]));
}

TEST(DataModel, CodeTablesCountUp)
{
    auto d = Make();
    EXPECT_EQ(d->ir_code[5], 5);
    // The bound is inclusive: entries 0 to 48 make 49 codes in each table, and each entry holds
    // its own index.
    for (int i = 0; i <= 48; ++i) {
        EXPECT_EQ(d->ir_code[i], i);
        EXPECT_EQ(d->crs_code[i], i);
    }
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(d->crs_set[i], i);
}

TEST(DataModel, EffectEqDefaults)
{
    auto d = Make();
    // Band 0 starts at gain 0 while the other four start at 9, so the five bands cannot be filled
    // with one value.
    const int gains[5] = {0, 9, 9, 9, 9};
    const int freqs[5] = {0, 10, 20, 0, 0};
    for (int b = 0; b < 5; ++b) {
        EXPECT_EQ(d->eff_eqgain[b], gains[b]) << b;
        EXPECT_EQ(d->eff_eqfreq[b], freqs[b]) << b;
    }
}

namespace {

// Holds copies of one channel's five band arrays. Vectors let a single EXPECT_EQ compare the
// length and every band, and print both sides on a mismatch.
struct BandSetCase {
    const char* name;
    // Comes from the library's band constant, while the vectors' lengths are written as literals.
    // If the two drift apart, the comparison with a vector of count elements fails on size.
    int count;
    // The order matters: BandSets fills these by position, and as all five have the same type, two
    // swapped arguments would still compile.
    std::vector<int> gain, type, bw, freq, res;
};

// Gathers the five channels in the order mic, music, main, sub, center. EqualiserDefaults matches
// its expected rows by index, so a new or moved channel has to change in both places.
std::vector<BandSetCase> BandSets(const CVxDATA& d)
{
    // Copies n ints starting at p, so the result stays valid and unchanged whatever later happens
    // to the object.
    auto v = [](const int* p, int n) { return std::vector<int>(p, p + n); };
    return {
        {"mic", MIC_BANDS, v(d.mic_eqgain, 7), v(d.mic_eqtype, 7), v(d.mic_eqbw, 7), v(d.mic_eqfreq, 7),
         v(d.mic_eqres, 7)},
        {"music", MUSIC_BANDS, v(d.music_eqgain, 7), v(d.music_eqtype, 7), v(d.music_eqbw, 7),
         v(d.music_eqfreq, 7), v(d.music_eqres, 7)},
        {"main", MAIN_BANDS, v(d.main_eqgain, 5), v(d.main_eqtype, 5), v(d.main_eqbw, 5), v(d.main_eqfreq, 5),
         v(d.main_eqres, 5)},
        {"sub", SUB_BANDS, v(d.sub_eqgain, 3), v(d.sub_eqtype, 3), v(d.sub_eqbw, 3), v(d.sub_eqfreq, 3),
         v(d.sub_eqres, 3)},
        {"center", CENTER_BANDS, v(d.center_eqgain, 3), v(d.center_eqtype, 3), v(d.center_eqbw, 3),
         v(d.center_eqfreq, 3), v(d.center_eqres, 3)},
    };
}

}  // namespace

TEST(DataModel, EqualiserDefaults)
{
    struct Expected {
        std::vector<int> type, freq;
    };
    // Rows follow the order of BandSets. Mic and music share the same defaults, and theirs are the
    // only sets with band types other than 0: 2 in band 0 and 1 in band 1.
    const Expected exp[] = {
        {{2, 1, 0, 0, 0, 0, 0}, {84, 238, 119, 155, 190, 274, 310}},
        {{2, 1, 0, 0, 0, 0, 0}, {84, 238, 119, 155, 190, 274, 310}},
        {{0, 0, 0, 0, 0}, {238, 238, 238, 238, 238}},
        {{0, 0, 0}, {119, 155, 238}},
        {{0, 0, 0}, {155, 238, 274}},
    };
    auto d = Make();
    auto sets = BandSets(*d);
    // Must stop the test on failure, because the loop indexes exp by the same i and a sixth set
    // would read past its end.
    ASSERT_EQ(sets.size(), 5u);
    for (size_t i = 0; i < sets.size(); ++i) {
        const auto& s = sets[i];
        SCOPED_TRACE(s.name);
        // Round brackets ask for count copies of 128, so main gives five of them; braces would
        // build a two-element list instead.
        EXPECT_EQ(s.gain, std::vector<int>(s.count, 128));
        EXPECT_EQ(s.type, exp[i].type);
        EXPECT_EQ(s.bw, std::vector<int>(s.count, 18));
        EXPECT_EQ(s.freq, exp[i].freq);
        EXPECT_EQ(s.res, std::vector<int>(s.count, 0));
    }
}

// sizeof does not evaluate its operand, so the members can be measured without an object. Each
// line takes a different kind of array, which covers all five kinds once but not every pairing of
// channel and kind.
TEST(DataModel, BandSetsHaveTheirBandCounts)
{
    EXPECT_EQ(sizeof(CVxDATA::mic_eqgain) / sizeof(int), 7u);
    EXPECT_EQ(sizeof(CVxDATA::music_eqfreq) / sizeof(int), 7u);
    EXPECT_EQ(sizeof(CVxDATA::main_eqtype) / sizeof(int), 5u);
    EXPECT_EQ(sizeof(CVxDATA::sub_eqbw) / sizeof(int), 3u);
    EXPECT_EQ(sizeof(CVxDATA::center_eqres) / sizeof(int), 3u);
}

// A band set is a view: its pointers must lead into the object itself, so that a write through the
// view changes the channel's own field.
TEST(DataModel, BandSetViewsPointAtTheChannelFields)
{
    auto d = Make();
    struct Case {
        int channel;
        int* gain;
        int* cur;
        int count;
    };
    const Case cases[] = {
        {EQ_MIC, d->mic_eqgain, &d->mic_eqcur, 7},          {EQ_MUSIC, d->music_eqgain, &d->music_eqcur, 7},
        {EQ_MAIN, d->main_eqgain, &d->main_eqcur, 5},       {EQ_SUB, d->sub_eqgain, &d->sub_eqcur, 3},
        {EQ_CENTER, d->center_eqgain, &d->center_eqcur, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        // The struct is held by value, but its pointers still refer to the arrays inside d, so the
        // writes below outlive this loop pass.
        EqBandSet s = d->BandSet(c.channel);
        EXPECT_EQ(s.eqgain, c.gain);
        EXPECT_EQ(s.eqcur, c.cur);
        EXPECT_EQ(s.count, c.count);
        // Writes the last band: index 6 for mic, 4 for main and 2 for center. 394 is none of the
        // default frequencies, so finding it in the named field later proves that the view reached
        // it.
        s.eqfreq[s.count - 1] = 394;
        s.eqres[0] = 1;
    }
    EXPECT_EQ(d->mic_eqfreq[6], 394);
    EXPECT_EQ(d->main_eqfreq[4], 394);
    EXPECT_EQ(d->center_eqfreq[2], 394);
    EXPECT_EQ(d->sub_eqres[0], 1);
    // Both sides are addresses here, so this compares where the arrays lie and not what they
    // contain.
    EXPECT_EQ(d->music_eqtype, d->BandSet(EQ_MUSIC).eqtype);
    EXPECT_EQ(d->sub_eqbw, d->BandSet(EQ_SUB).eqbw);

    // A channel number without a band set gives count 0 and a null gain pointer. Callers have to
    // look at the count before they use the pointers.
    EqBandSet none = d->BandSet(5);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.eqgain, nullptr);
}

TEST(DataModel, KeyFunctionNames)
{
    auto d = Make();
    struct Row {
        int row;
        const char* eng;
    };
    // A sample of rows, not the full table. The numbered names run in step with the row: user n is
    // at row 32 + n, so 42 is "User 10", and preset n is at row 42 + n, so 47 is "Preset 5".
    const Row rows[] = {
        {0, "User Code"},   {7, "FBE"},       {14, "rising tone"}, {16, "Preset/User"}, {20, "0/30"},
        {23, "reset tone"}, {30, "13"},       {31, "Music mute"},  {32, "Effect_init"}, {33, "User 1"},
        {42, "User 10"},    {43, "Preset 1"}, {47, "Preset 5"},
    };
    for (const auto& r : rows)
        EXPECT_STREQ(d->func_name_eng[r.row], r.eng) << r.row;
    // GBK bytes: 用户码, #7, 用户程式10, 效果预设5.
    EXPECT_STREQ(d->func_name_chs[0], "\xD3\xC3\xBB\xA7\xC2\xEB");
    EXPECT_STREQ(d->func_name_chs[30], "#7");
    // The digits sit in a literal of their own because a hex escape takes in every hex digit that
    // follows; joined up, \xBD and 10 would be read as one oversized escape.
    EXPECT_STREQ(d->func_name_chs[42], "\xD3\xC3\xBB\xA7\xB3\xCC\xCA\xBD"
                                       "10");
    EXPECT_STREQ(d->func_name_chs[47], "\xD0\xA7\xB9\xFB\xD4\xA4\xC9\xE8"
                                       "5");
}

// Fields InitData must not reset: they belong to the link, the user's
// settings, or the unit's preset blocks.
TEST(DataModel, InitDataLeavesLinkAndUserFieldsAlone)
{
    auto d = Make();
    // Each kept field gets a value other than its default, for instance 4 where construction gives
    // 6, so a reset by InitData would show.
    d->dev_type = 4;
    d->dev_addr = 33;
    d->link_mode = 2;
    d->connected = 1;
    d->msgbuf[0] = 0x57;
    d->msgbuf[511] = 0x11;
    // Five bytes: four characters and the terminator, which EXPECT_STREQ relies on afterwards.
    std::memcpy(d->unlockcode, "abcd", 5);
    std::memcpy(d->sysmancode, "wxyz", 5);
    d->eff_prevtype = 0x44;
    d->mic_lockedit = 0x1F;
    d->music_lockedit = 0x8F;
    d->sysopt1 = 0x60;
    d->sysopt2 = 0x88;
    // A logo line is 20 characters padded with blanks, and the 21st byte copied is the terminator.
    std::memcpy(d->logo1, "LINE ONE            ", 21);
    std::memcpy(d->logo2, "LINE TWO            ", 21);
    for (int s = 0; s < PRESET_SLOTS; ++s)
        for (int b = 0; b < 16; ++b)
            d->preset_chan[s][b] = static_cast<BYTE>(s + b);
    // A full copy, taken after the fields to be kept are set and before InitData runs. It serves
    // as the reference for the two large arrays, msgbuf and preset_chan.
    const auto before = *d;

    // And fields it does reset.
    d->mic_vol = 1;
    d->music_pitch = 0;
    std::memcpy(d->lockcode, "1234", 5);
    d->unlocked = 0;
    d->mic_lockmask = 3;
    d->mem_used[4] = 1;
    std::strcpy(d->mem_name[30], "next store");
    d->ir_code[5] = 99;
    d->preset_type[3] = 0;
    d->main_eqgain[2] = 200;

    // Everything above prepares this one call; the first group of checks covers what it must keep,
    // the second what it must restore.
    d->InitData();

    EXPECT_EQ(d->dev_type, 4);
    EXPECT_EQ(d->dev_addr, 33);
    EXPECT_EQ(d->link_mode, 2);
    EXPECT_EQ(d->connected, 1);
    EXPECT_EQ(0, std::memcmp(d->msgbuf, before.msgbuf, sizeof d->msgbuf));
    EXPECT_STREQ(d->unlockcode, "abcd");
    EXPECT_STREQ(d->sysmancode, "wxyz");
    EXPECT_EQ(d->eff_prevtype, 0x44);
    EXPECT_EQ(d->mic_lockedit, 0x1F);
    EXPECT_EQ(d->music_lockedit, 0x8F);
    EXPECT_EQ(d->sysopt1, 0x60);
    EXPECT_EQ(d->sysopt2, 0x88);
    EXPECT_STREQ(d->logo1, "LINE ONE            ");
    EXPECT_STREQ(d->logo2, "LINE TWO            ");
    EXPECT_EQ(0, std::memcmp(d->preset_chan, before.preset_chan, sizeof d->preset_chan));

    EXPECT_EQ(d->mic_vol, 32);
    EXPECT_EQ(d->music_pitch, 7);
    EXPECT_TRUE(AllZero(d->lockcode, sizeof d->lockcode));
    EXPECT_EQ(d->unlocked, 1);
    EXPECT_EQ(d->mic_lockmask, 0);
    EXPECT_EQ(d->mem_used[4], 0);
    // This row must return to zero in every byte, so clearing only the first character of "next
    // store" would not be enough.
    EXPECT_TRUE(AllZero(d->mem_name[30], sizeof d->mem_name[30]));
    EXPECT_EQ(d->ir_code[5], 5);
    EXPECT_EQ(d->preset_type[3], 0x06);
    EXPECT_EQ(d->main_eqgain[2], 128);
}

// One object is only constructed, the other also gets InitData, and they must match byte for byte.
// InitData may therefore not add to, or depend on, what an earlier run left.
TEST(DataModel, InitDataTwiceGivesTheSameObject)
{
    auto a = Make();
    auto b = Make();
    b->InitData();
    EXPECT_EQ(0, std::memcmp(static_cast<void*>(a.get()), static_cast<void*>(b.get()), sizeof(CVxDATA)));
}

TEST(DataModel, CopyTakesTheWholeObject)
{
    // Whole-object copies and the byte comparison below depend on this. A member with copy code of
    // its own, such as a std::string, would stop the build here.
    static_assert(std::is_trivially_copyable_v<CVxDATA>);
    auto src = Make();
    src->dev_type = 3;
    src->connected = 1;
    src->msgbuf[100] = 0xAB;
    std::strcpy(src->mem_name[7], "Song");
    src->preset_subval[49][50] = 77;
    src->center_eqfreq[2] = 300;
    src->config_in[47] = 0x5A;

    auto dst = Make();
    // The result is kept as a reference to check that assignment returns the target itself and not
    // a copy.
    CVxDATA& ret = (*dst = *src);
    EXPECT_EQ(&ret, dst.get());
    EXPECT_EQ(0, std::memcmp(static_cast<void*>(dst.get()), static_cast<void*>(src.get()), sizeof(CVxDATA)));

    // Copy construction is a separate operation from the assignment above, so it gets its own
    // check.
    auto copy = std::make_unique<CVxDATA>(*src);
    EXPECT_EQ(copy->dev_type, 3);
    EXPECT_STREQ(copy->mem_name[7], "Song");
    EXPECT_EQ(copy->preset_subval[49][50], 77);
    EXPECT_EQ(copy->config_in[47], 0x5A);
}
