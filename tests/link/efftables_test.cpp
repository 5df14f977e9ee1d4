/*
 * Checks the effect data of CVxDATA against tables written out here: names, the 51 sub-parameter
 * rows, the rows each effect type shows, value texts and factory presets. A new object is expected
 * to be filled already, so the tests take one from Make() and compare it with them. InitEffectType
 * turns an effect-select byte into an order array, which mic_GetSubFix and mic_GetPresetSubFix
 * read the other way round, from list position to row. InitEffData copies the slot named by
 * preset_cur into the current values. Chinese names are held as GBK and compared after conversion
 * to UTF-8.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CVxDATA.h"
#include "TextCodec.h"

namespace {

// The constructor is expected to give type 6 and fill the tables itself. For another type InitData
// has to run again after dev_type is set, since the direct volume in the factory presets depends
// on the type.
std::unique_ptr<CVxDATA> Make(int devType = 6)
{
    auto d = std::make_unique<CVxDATA>();
    if (devType != 6) {
        d->dev_type = static_cast<BYTE>(devType);
        d->InitData();
    }
    return d;
}

std::string Chs(const char* gbk)
{
    return GbkToUtf8(gbk);
}

}  // namespace

// ---------------------------------------------------------------- names

TEST(EffectNames, EchoAndReverbInBothLanguages)
{
    const char* echoEng[] = {"Off", "Echo", "Stereo Echo", "Stereo Triplet Echo", "M.Tap Echo"};
    const char* echoChs[] = {"关闭", "回声", "立体声回声", "三抽头回声", "多抽头回声"};
    const char* revEng[] = {"Off",         "Short Room A", "Short Room B", "Short Room C", "Room A",
                            "Room B",      "Small Hall A", "Small Hall B", "Large Hall A", "Large Hall B",
                            "Short Plate", "Vocal Plate",  "Church A",     "Church B",     "Cathedral"};
    const char* revChs[] = {"关闭",  "小房间A", "小房间B", "小房间C", "房间A", "房间B", "小厅A", "小厅B",
                            "大厅A", "大厅B",   "钢板",    "人声",    "教堂A", "教堂B", "大教堂"};
    auto d = Make();
    EXPECT_EQ(d->echo_count, 5);
    EXPECT_EQ(d->rev_count, 15);
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(d->echo_name_eng[i], echoEng[i]);
        EXPECT_EQ(Chs(d->echo_name_chs[i]), echoChs[i]);
    }
    for (int i = 0; i < 15; ++i) {
        EXPECT_STREQ(d->rev_name_eng[i], revEng[i]);
        EXPECT_EQ(Chs(d->rev_name_chs[i]), revChs[i]);
    }
    for (int i = 15; i < EFF_NAME_ROWS; ++i) {
        EXPECT_STREQ(d->rev_name_eng[i], "");
        EXPECT_STREQ(d->rev_name_chs[i], "");
    }
    // Stored as GBK, not as the UTF-8 of the source.
    EXPECT_STREQ(d->echo_name_chs[0], "\xB9\xD8\xB1\xD5");
}

TEST(EffectNames, PresetNames)
{
    auto d = Make();
    // Leftover names in slots that have none by default; InitEff has to clear them as well as fill
    // slots 0 to 24.
    std::strcpy(d->preset_name_chs[49], "staged");
    std::strcpy(d->preset_name_eng[30], "user");
    d->InitEff();

    for (int s = 0; s < 7; ++s) {
        EXPECT_EQ(std::string(d->preset_name_eng[s]), "Preset" + std::to_string(s + 1));
        EXPECT_EQ(Chs(d->preset_name_chs[s]), "预置效果" + std::to_string(s + 1));
    }
    EXPECT_STREQ(d->preset_name_eng[7], "Echo");
    EXPECT_STREQ(d->preset_name_eng[10], "M.Tap Echo");
    EXPECT_EQ(Chs(d->preset_name_chs[9]), "三抽头回声");
    EXPECT_STREQ(d->preset_name_eng[11], "Short Room A");
    EXPECT_STREQ(d->preset_name_eng[24], "Cathedral");
    EXPECT_EQ(Chs(d->preset_name_chs[24]), "大教堂");
    for (int s = 7; s <= 10; ++s) {
        // Slot 7 takes echo name 1, as index 0 is Off; below, slot 11 takes reverb name 1 in the
        // same way and slot 24 the last, 14.
        EXPECT_STREQ(d->preset_name_eng[s], d->echo_name_eng[s - 6]);
        EXPECT_STREQ(d->preset_name_chs[s], d->echo_name_chs[s - 6]);
    }
    for (int s = 11; s <= 24; ++s) {
        EXPECT_STREQ(d->preset_name_eng[s], d->rev_name_eng[s - 10]);
        EXPECT_STREQ(d->preset_name_chs[s], d->rev_name_chs[s - 10]);
    }
    for (int s = 25; s < PRESET_SLOTS; ++s) {
        EXPECT_STREQ(d->preset_name_eng[s], "") << s;
        EXPECT_STREQ(d->preset_name_chs[s], "") << s;
    }
}

// ---------------------------------------------------------------- sub-parameter table

namespace {

struct SubCase {
    int row;
    int id;
    int max;
    const char* eng;
    const char* chs;
};

// The row number is the key, not the id. Rows 28 to 32 repeat the ids of rows 2 to 6, and rows 38
// to 44 the ids of the volumes in rows 21 to 27, with a maximum of 1 for the phase.
const SubCase kSubTable[51] = {
    {0, 0x571F, 100, "Direct Volume", "直达声"},
    {1, 0x5710, 120, "Echo Time", "回声时间"},
    {2, 0x5711, 100, "Echo Depth", "回声深度"},
    {3, 0x5712, 100, "Echo HDAMP", "回声高频激励"},
    {4, 0x5713, 100, "Echo LDAMP", "回声低频激励"},
    {5, 0x5714, 20, "Echo Highpass", "回声高通"},
    {6, 0x5715, 8, "Echo Lowpass", "回声低通"},
    {7, 0x5727, 120, "Main Tap delay", "多抽头回声主延时"},
    {8, 0x5728, 100, "Sub1 Tap delay", "多抽头回声延时1"},
    {9, 0x5729, 100, "Sub2 Tap delay", "多抽头回声延时2"},
    {10, 0x572A, 100, "Sub3 Tap delay", "多抽头回声延时3"},
    {11, 0x572B, 100, "Sub4 Tap delay", "多抽头回声延时4"},
    {12, 0x572C, 100, "Sub5 Tap delay", "多抽头回声延时5"},
    {13, 0x572D, 100, "Sub6 Tap delay", "多抽头回声延时6"},
    {14, 0x5730, 127, "Main Tap Fine", "多抽头回声主细调"},
    {15, 0x5731, 127, "Sub1 Tap Fine", "多抽头回声细调1"},
    {16, 0x5732, 127, "Sub2 Tap Fine", "多抽头回声细调2"},
    {17, 0x5733, 127, "Sub3 Tap Fine", "多抽头回声细调3"},
    {18, 0x5734, 127, "Sub4 Tap Fine", "多抽头回声细调4"},
    {19, 0x5735, 127, "Sub5 Tap Fine", "多抽头回声细调5"},
    {20, 0x5736, 127, "Sub6 Tap Fine", "多抽头回声细调6"},
    {21, 0x5720, 100, "Main Tap Volume", "回声主音量"},
    {22, 0x5721, 100, "Sub1 Tap Volume", "多抽头回声音量1"},
    {23, 0x5722, 100, "Sub2 Tap Volume", "多抽头回声音量2"},
    {24, 0x5723, 100, "Sub3 Tap Volume", "多抽头回声音量3"},
    {25, 0x5724, 100, "Sub4 Tap Volume", "多抽头回声音量4"},
    {26, 0x5725, 100, "Sub5 Tap Volume", "多抽头回声音量5"},
    {27, 0x5726, 100, "Sub6 Tap Volume", "多抽头回声音量6"},
    {28, 0x5711, 100, "Echo Depth", "回声深度"},
    {29, 0x5712, 100, "Echo HDAMP", "回声高频激励"},
    {30, 0x5713, 100, "Echo LDAMP", "回声低频激励"},
    {31, 0x5714, 20, "Echo Highpass", "回声高通"},
    {32, 0x5715, 8, "Echo Lowpass", "回声低通"},
    {33, 0x5718, 60, "Rev Time", "混响时间"},
    {34, 0x5719, 20, "Rev Pre_delay", "混响预延时"},
    {35, 0x571A, 100, "Rev HDAMP", "混响高频激励"},
    {36, 0x571C, 19, "Rev Highpass", "混响高通"},
    {37, 0x571D, 8, "Rev Lowpass", "混响低通"},
    {38, 0x5720, 1, "Main Tap Volume", "回声主音量相位"},
    {39, 0x5721, 1, "Sub1 Tap Volume", "多抽头回声1相位"},
    {40, 0x5722, 1, "Sub2 Tap Volume", "多抽头回声2相位"},
    {41, 0x5723, 1, "Sub3 Tap Volume", "多抽头回声3相位"},
    {42, 0x5724, 1, "Sub4 Tap Volume", "多抽头回声4相位"},
    {43, 0x5725, 1, "Sub5 Tap Volume", "多抽头回声5相位"},
    {44, 0x5726, 1, "Sub6 Tap Volume", "多抽头回声6相位"},
    {45, 0x4502, 30, "Echo Output Volume", "回声输出音量"},
    {46, 0x4502, 1, "Echo Output Phase", "回声输出相位"},
    {47, 0x4503, 30, "Rev  Output Volume", "混响输出音量"},
    {48, 0x4503, 1, "Rev  Output Phase", "混响输出相位"},
    {49, 0x4501, 30, "Dir  Output Volume", "直达声输出音量"},
    {50, 0x4501, 1, "Dir  Output Phase", "直达输出相位"},
};

}  // namespace

TEST(EffectSubTable, EveryRow)
{
    auto d = Make();
    for (const auto& c : kSubTable) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(static_cast<unsigned short>(d->sub_id[c.row]), c.id);
        EXPECT_EQ(d->sub_min[c.row], 0);
        EXPECT_EQ(d->sub_max[c.row], c.max);
        EXPECT_EQ(d->sub_val[c.row], 0);
        EXPECT_STREQ(d->sub_name_eng[c.row], c.eng);
        EXPECT_EQ(Chs(d->sub_name_chs[c.row]), c.chs);
    }
}

TEST(EffectSubTable, InitEffBaseResetsValues)
{
    auto d = Make();
    for (int r = 0; r < EFF_SUB_COUNT; ++r)
        d->sub_val[r] = 5;
    // A limit is spoiled too, because InitEffBase has to restore the whole row and not just its
    // value.
    d->sub_max[3] = 1;
    d->InitEffBase(0);
    for (int r = 0; r < EFF_SUB_COUNT; ++r)
        EXPECT_EQ(d->sub_val[r], 0);
    EXPECT_EQ(d->sub_max[3], 100);
}

// The arguments after the names are id, minimum, maximum and value. A name too long for its field
// is cut to leave room for the terminator, so 200 characters end as the field size minus one.
TEST(EffectSubTable, AddEffSubFillsOneRowAndCutsLongNames)
{
    auto d = Make();
    const std::string longName(200, 'x');
    d->AddEffSub(12, longName.c_str(), "\xB9\xD8", 0x1234, 2, 40, 7);
    EXPECT_EQ(std::strlen(d->sub_name_eng[12]), sizeof d->sub_name_eng[12] - 1);
    EXPECT_STREQ(d->sub_name_chs[12], "\xB9\xD8");
    EXPECT_EQ(d->sub_id[12], 0x1234);
    EXPECT_EQ(d->sub_min[12], 2);
    EXPECT_EQ(d->sub_max[12], 40);
    EXPECT_EQ(d->sub_val[12], 7);
    EXPECT_STREQ(d->sub_name_eng[13], "Sub6 Tap delay");  // neighbour untouched

    // The snapshot is compared byte by byte over the whole object, so a write in any field fails
    // the test, not just one in the sub-parameter arrays.
    auto before = std::make_unique<CVxDATA>(*d);
    d->AddEffSub(51, "x", "y", 1, 0, 1, 1);  // no such row: nothing written
    d->AddEffSub(-1, "x", "y", 1, 0, 1, 1);
    EXPECT_EQ(0, std::memcmp(static_cast<void*>(d.get()), static_cast<void*>(before.get()), sizeof(CVxDATA)));
}

// ---------------------------------------------------------------- templates

namespace {

std::vector<int> Range(int a, int b)
{
    std::vector<int> v;
    for (int i = a; i <= b; ++i)
        v.push_back(i);
    return v;
}

std::vector<int> Cat(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> v;
    for (const auto& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// Each volume row is followed by its phase row, 17 higher: 21 and 38, 22 and 39. kTaps4 has all
// seven pairs for templates 4 and 5, kTaps6 the first four for templates 6 and 7.
const std::vector<int> kTaps4 = {21, 38, 22, 39, 23, 40, 24, 41, 25, 42, 26, 43, 27, 44};
const std::vector<int> kTaps6 = {21, 38, 22, 39, 23, 40, 24, 41};

struct TemplateCase {
    int number;
    std::vector<BYTE> selects;  // effect-select bytes that give this template
    std::vector<int> rows;      // rows in list order
};

// Among the select bytes of templates 2 to 7 the low half decides on reverb: 0x20 gives template
// 2, 0x2A gives template 3, which adds rows 33 to 37, 47 and 48. The pairs 4 and 5, 6 and 7 differ
// in the same way.
std::vector<TemplateCase> Templates()
{
    return {
        {0, {0x00, 0xA0, 0xA5, 0xE0, 0xFF}, {}},
        {1, {0x01, 0x0E, 0x1F}, {0, 33, 34, 35, 36, 37, 47, 48, 49, 50}},
        {2, {0x20, 0x40}, {0, 1, 2, 3, 4, 5, 6, 45, 46, 49, 50}},
        {3, {0x2A, 0x2E, 0x41}, Cat({{0}, Range(1, 6), Range(33, 37), Range(45, 50)})},
        {4, {0x80}, Cat({{0}, Range(7, 20), kTaps4, Range(28, 32), {45, 46, 49, 50}})},
        {5, {0x81, 0x8E}, Cat({{0}, Range(7, 20), kTaps4, Range(28, 37), Range(45, 50)})},
        {6, {0x60}, Cat({{0}, Range(7, 10), Range(14, 17), kTaps6, Range(28, 32), {45, 46, 49, 50}})},
        {7, {0x61, 0x7F}, Cat({{0}, Range(7, 10), Range(14, 17), kTaps6, Range(28, 37), Range(45, 50)})},
    };
}

}  // namespace

TEST(EffectTemplates, PositionsOfEveryTemplate)
{
    auto d = Make();
    for (const auto& t : Templates()) {
        for (BYTE sel : t.selects) {
            SCOPED_TRACE(testing::Message()
                         << "template " << t.number << " select 0x" << std::hex << int(sel));
            int order[EFF_SUB_COUNT];
            // No entry may keep this filler: InitEffectType has to write all rows, with -1 for
            // those it does not show.
            for (int& o : order)
                o = 1234;
            d->InitEffectType(sel, order);
            std::vector<int> expected(EFF_SUB_COUNT, -1);
            // Turns the list round into what InitEffectType yields, row to position. For template
            // 1, rows[1] is 33, so expected[33] is 1 while expected[1] stays -1.
            for (size_t pos = 0; pos < t.rows.size(); ++pos)
                expected[t.rows[pos]] = static_cast<int>(pos);
            EXPECT_EQ(std::vector<int>(order, order + EFF_SUB_COUNT), expected);
            int shown = 0;
            for (int o : order)
                shown += o >= 0;
            EXPECT_EQ(shown, static_cast<int>(t.rows.size()));
        }
    }
}

// Guards the expected lists themselves and does not touch CVxDATA: a row lost or doubled in
// Templates() changes a count. Template 4, for example, has 1 + 14 + 14 + 5 + 4 = 38 rows.
TEST(EffectTemplates, CountsShown)
{
    // 0 none, 1: 10, 2: 11, 3: 18, 4: 38, 5: 45, 6: 26, 7: 33.
    const int counts[8] = {0, 10, 11, 18, 38, 45, 26, 33};
    for (const auto& t : Templates())
        EXPECT_EQ(static_cast<int>(t.rows.size()), counts[t.number]) << t.number;
}

TEST(EffectTemplates, GetSubFixFollowsTheListOrder)
{
    auto d = Make();
    for (const auto& t : Templates()) {
        SCOPED_TRACE(t.number);
        d->InitEffectType(t.selects[0], d->sub_order);
        // Template 0 shows no row, so the preset order is all -1 here. A mic_GetSubFix that read
        // this array, or a mic_GetPresetSubFix that read sub_order, would give the wrong row.
        d->InitEffectType(0x00, d->preset_suborder);
        for (size_t pos = 0; pos < t.rows.size(); ++pos) {
            EXPECT_EQ(d->mic_GetSubFix(t.selects[0], static_cast<int>(pos)), t.rows[pos]);
            EXPECT_EQ(d->mic_GetPresetSubFix(0, static_cast<int>(pos)), 0);
        }
        // A position no row has gives row 0.
        EXPECT_EQ(d->mic_GetSubFix(0, static_cast<int>(t.rows.size())), 0);
        EXPECT_EQ(d->mic_GetSubFix(0, 999), 0);

        d->InitEffectType(t.selects[0], d->preset_suborder);
        for (size_t pos = 0; pos < t.rows.size(); ++pos)
            EXPECT_EQ(d->mic_GetPresetSubFix(0, static_cast<int>(pos)), t.rows[pos]);
    }
}

// ---------------------------------------------------------------- value texts

namespace {

struct ShowCase {
    int row;
    int value;
    const char* text;
};

// Examples of each kind of text: steps of 10 ms (12 is 120ms), tenths of a second (36 is 3.6s), dB
// counted from -30 (20 is -10dB), kHz from 8 up (3 is 11kHz), percent, plain number and sign. The
// highpass rows differ: in rows 5 and 31, 0 is OFF and 3 is 150Hz; in row 36, 0 is 50Hz and 2 is
// 150Hz.
const ShowCase kShow[] = {
    {1, 12, "120ms"},   {7, 0, "0ms"},    {34, 20, "200ms"},  {5, 0, "OFF"},    {5, 3, "150Hz"},
    {31, 20, "1000Hz"}, {31, 0, "OFF"},   {6, 0, "8kHz"},     {32, 8, "16kHz"}, {37, 3, "11kHz"},
    {14, 127, "127"},   {20, 0, "0"},     {33, 36, "3.6s"},   {33, 5, "0.5s"},  {33, 60, "6.0s"},
    {36, 2, "150Hz"},   {36, 0, "50Hz"},  {36, 19, "1000Hz"}, {40, 1, "-"},     {38, 0, "+"},
    {46, 1, "-"},       {50, 0, "+"},     {45, 20, "-10dB"},  {47, 30, "0dB"},  {49, 0, "-30dB"},
    {0, 71, "71%"},     {2, 100, "100%"}, {8, 5, "5%"},       {35, 0, "0%"},
};

}  // namespace

TEST(EffectValueText, ShowCurrentValue)
{
    auto d = Make();
    for (const auto& c : kShow) {
        d->sub_val[c.row] = c.value;
        char text[CVxDATA::SUB_TEXT_SIZE];
        std::memset(text, 'z', sizeof text);
        d->mic_SetSubValShow(d->eff_type, c.row, text, 0);
        EXPECT_STREQ(text, c.text) << "row " << c.row << " value " << c.value;
    }
}

TEST(EffectValueText, ShowPresetValue)
{
    auto d = Make();
    d->preset_cur = 3;
    // Differs from the 36 that factory preset 3 has in row 33, so the two calls show which array
    // the last argument selects: 1 the preset of preset_cur, 0 the current values.
    d->sub_val[33] = 1;
    char text[CVxDATA::SUB_TEXT_SIZE];
    d->mic_SetSubValShow(0, 33, text, 1);
    EXPECT_STREQ(text, "3.6s");  // factory preset 3 row 33
    d->mic_SetSubValShow(0, 33, text, 0);
    EXPECT_STREQ(text, "0.1s");
}

TEST(EffectValueText, BadRowOrPresetGivesEmptyText)
{
    auto d = Make();
    char text[CVxDATA::SUB_TEXT_SIZE] = "old";
    d->mic_SetSubValShow(0, 51, text, 0);
    EXPECT_STREQ(text, "");
    std::strcpy(text, "old");
    d->mic_SetSubValShow(0, -1, text, 0);
    EXPECT_STREQ(text, "");
    std::strcpy(text, "old");
    // Row 0 is valid, so here the empty text comes from the slot, which is out of range.
    d->preset_cur = 50;
    d->mic_SetSubValShow(0, 0, text, 1);
    EXPECT_STREQ(text, "");
}

TEST(EffectValueText, ExtremeValuesFitTheBuffer)
{
    auto d = Make();
    for (int row = 0; row < EFF_SUB_COUNT; ++row) {
        // Far outside the limits in sub_min and sub_max. Rows shown in steps have to be scaled
        // without overflowing an int: INT32_MAX steps of 10 ms do not fit in one.
        for (int v : {INT32_MIN, INT32_MAX}) {
            d->sub_val[row] = v;
            char text[CVxDATA::SUB_TEXT_SIZE + 8];
            std::memset(text, 'z', sizeof text);
            d->mic_SetSubValShow(0, row, text, 0);
            EXPECT_LT(std::strlen(text), static_cast<size_t>(CVxDATA::SUB_TEXT_SIZE)) << row;
        }
    }
}

namespace {

struct KeyCase {
    int row;
    const char* text;
    int value;
};

// Input is cut to the step below and held within the row's limits: 255ms gives 25, 5000 gives 120,
// 149 in row 36 gives 1 (100Hz). In row 5, 20 gives 1 and not 0, because 0 means OFF. In row 33,
// 2.3 is not exact in binary and must still give 23, while 0.07 is less than a step and gives 0.
// In the sign rows empty text or a leading plus gives 0, and both "-" and "x" give 1.
const KeyCase kKeys[] = {
    {1, "250", 25},
    {1, "5000", 120},
    {1, "255ms", 25},
    {7, "9", 0},
    {5, "150", 3},
    {5, "150Hz", 3},
    {5, "0", 0},
    {5, "OFF", 0},
    {5, "20", 1},
    {31, "99999", 20},
    {6, "11kHz", 3},
    {32, "8", 0},
    {37, "4", 0},
    {37, "30", 8},
    {33, "2.5", 25},
    {33, "3.6s", 36},
    {33, "2.3", 23},
    {33, "0.07", 0},
    {33, "100", 60},
    {33, "-1", 0},
    {33, "nan", 0},
    {33, "1e300", 60},
    {36, "150", 2},
    {36, "149", 1},
    {36, "10", 0},
    {46, "+", 0},
    {46, "-", 1},
    {46, "", 0},
    {40, "x", 1},
    {38, "+1", 0},
    {45, "-10", 20},
    {45, "-10dB", 20},
    {49, "-40", 0},
    {47, "5", 30},
    {0, "71", 71},
    {0, "71%", 71},
    {0, "", 0},
    {0, "abc", 0},
    {0, "-5", 0},
    {14, "200", 127},
    {0, "  42", 42},
    {0, "99999999999999999999999", 100},
    {49, "-99999999999999999999", 0},
};

}  // namespace

TEST(EffectValueText, TypedTextToValue)
{
    auto d = Make();
    for (const auto& c : kKeys) {
        // Lies outside the range of each row, so a call that stores nothing is noticed.
        d->sub_val[c.row] = -777;
        d->mic_SetSubValKeyBoard(0, c.row, c.text, 0);
        EXPECT_EQ(d->sub_val[c.row], c.value) << "row " << c.row << " text '" << c.text << "'";
    }
}

TEST(EffectValueText, TypedTextOnBadRowChangesNothing)
{
    auto d = Make();
    auto before = std::make_unique<CVxDATA>(*d);
    d->mic_SetSubValKeyBoard(0, 51, "5", 0);
    d->mic_SetSubValKeyBoard(0, -3, "5", 0);
    d->mic_SetSubValKeyBoard(0, 2, nullptr, 0);  // no text: as if empty
    // Null text still stores a zero in row 2, so the snapshot gets the same value. The bad rows
    // must leave no trace.
    before->sub_val[2] = 0;
    EXPECT_EQ(0, std::memcmp(static_cast<void*>(d.get()), static_cast<void*>(before.get()), sizeof(CVxDATA)));
}

// Whatever a row shows, typed back, is the value it came from.
TEST(EffectValueText, EveryValueOfEveryRowRoundTrips)
{
    // For row 33, 23 is shown as 2.3s and has to come back as 23. Losing a step to truncation
    // would make a value drift each time its text is typed back.
    auto d = Make();
    for (int row = 0; row < EFF_SUB_COUNT; ++row) {
        for (int v = d->sub_min[row]; v <= d->sub_max[row]; ++v) {
            d->sub_val[row] = v;
            char text[CVxDATA::SUB_TEXT_SIZE];
            d->mic_SetSubValShow(0, row, text, 0);
            d->sub_val[row] = -1;
            d->mic_SetSubValKeyBoard(0, row, text, 0);
            EXPECT_EQ(d->sub_val[row], v) << "row " << row << " text " << text;
        }
    }
}

// ---------------------------------------------------------------- factory presets

namespace {

// Row 0 has two expected values, since it is the one that depends on the device type: direct6 for
// type 6, directOther for the rest. Rows not listed are expected to be 0.
struct PresetCase {
    int slot;
    int type;
    int mix;
    int direct6;
    int directOther;
    std::vector<std::pair<int, int>> rows;  // row, value (besides row 0)
};

std::vector<PresetCase> FactoryPresets()
{
    auto rows = [](int first, std::vector<int> vals) {
        std::vector<std::pair<int, int>> r;
        for (size_t i = 0; i < vals.size(); ++i)
            r.push_back({first + static_cast<int>(i), vals[i]});
        return r;
    };
    auto both = [](std::vector<std::pair<int, int>> a, std::vector<std::pair<int, int>> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::vector<PresetCase> v = {
        {0, 0x2A, 10, 71, 96, both(rows(1, {25, 67, 73, 91, 1, 4}), rows(33, {36, 3, 86, 93, 0, 5}))},
        {1, 0x2E, 10, 71, 100, both(rows(1, {20, 67, 81, 59, 0, 6}), rows(33, {30, 3, 90, 90, 1, 5}))},
        {2, 0x2E, 10, 71, 96, both(rows(1, {24, 71, 70, 91, 1, 2}), rows(33, {38, 3, 85, 93, 0, 2}))},
        {3, 0x06, 20, 71, 100, rows(33, {36, 3, 97, 81, 0, 6})},
        {4, 0x20, 0, 71, 100, rows(1, {23, 60, 90, 91, 1, 6})},
        {5, 0x20, 0, 0, 0, {}},
        {6, 0x40, 0, 0, 0, {}},
    };
    // Slots 7 to 27 hold a type and a mix but no rows besides row 0. The type is the slot less 6,
    // so slot 7 has type 1 and slot 27 type 21.
    for (int s = 7; s <= 27; ++s)
        v.push_back({s, s - 6, 20, 71, 100, {}});
    for (int s = 28; s < PRESET_SLOTS; ++s)
        v.push_back({s, 0, 0, 0, 0, {}});
    return v;
}

void ExpectFactoryPresets(const CVxDATA& d, bool type6)
{
    for (const auto& p : FactoryPresets()) {
        SCOPED_TRACE(p.slot);
        EXPECT_EQ(d.preset_type[p.slot], p.type);
        EXPECT_EQ(d.preset_mix[p.slot], p.mix);
        std::vector<int> expected(EFF_SUB_COUNT, 0);
        expected[0] = type6 ? p.direct6 : p.directOther;
        for (auto [row, val] : p.rows)
            expected[row] = val;
        EXPECT_EQ(std::vector<int>(d.preset_subval[p.slot], d.preset_subval[p.slot] + 51), expected);
        // The EQ limit is 30, not the 28 of the effects: slots 28 and 29 have no effect but do
        // have the default EQ. Bands count from 1; index 0 is not checked.
        const bool eq = p.slot < 30;
        EXPECT_EQ(d.preset_eqfreq[p.slot][1], eq ? 10 : 0);
        EXPECT_EQ(d.preset_eqfreq[p.slot][2], eq ? 20 : 0);
        EXPECT_EQ(d.preset_eqfreq[p.slot][3], 0);
        EXPECT_EQ(d.preset_eqfreq[p.slot][4], 0);
        for (int b = 1; b <= 4; ++b)
            EXPECT_EQ(d.preset_eqgain[p.slot][b], eq ? 9 : 0) << "band " << b;
    }
}

}  // namespace

TEST(FactoryPresets, DeviceType6)
{
    auto d = Make(6);
    ExpectFactoryPresets(*d, true);
}

TEST(FactoryPresets, OtherDeviceTypes)
{
    for (int type : {0, 4, 5}) {
        SCOPED_TRACE(type);
        auto d = Make(type);
        EXPECT_EQ(d->dev_type, type);
        EXPECT_EQ(d->preset_subval[0][0], 96);
        EXPECT_EQ(d->preset_subval[1][0], 100);
        ExpectFactoryPresets(*d, false);
    }
}

TEST(FactoryPresets, InitDataRestoresEditedPresets)
{
    auto d = Make();
    // Slots 30 and 40 have zeros in these two fields in the factory data, so InitData has to write
    // the zeros and cannot skip them as empty.
    d->preset_subval[10][5] = 3;
    d->preset_eqgain[40][2] = 7;
    d->preset_type[30] = 0x22;
    d->InitData();
    ExpectFactoryPresets(*d, true);
}

// ---------------------------------------------------------------- preset loading

TEST(EffectPresetLoad, InitEffDataLoadsTheCurrentSlot)
{
    auto d = Make();
    d->preset_cur = 1;
    // Each byte is different, so a field filled from the wrong byte is noticed. All are above the
    // limits checked below, 42, 40 and 24, so the limiting takes effect.
    for (int b = 0; b < 16; ++b)
        d->preset_chan[1][b] = static_cast<BYTE>(100 + b);
    d->eff_type = 0x20;
    d->eff_eqgain[2] = 3;
    d->eff_eqfreq[1] = 29;

    // The slot comes from preset_cur: with the argument -1, slot 1 is loaded.
    d->InitEffData(-1);

    EXPECT_EQ(d->eff_prevtype, 0x20);
    EXPECT_EQ(d->eff_type, 0x2E);
    EXPECT_EQ(d->eff_mix, 10);
    for (int r = 0; r < EFF_SUB_COUNT; ++r)
        EXPECT_EQ(d->sub_val[r], d->preset_subval[1][r]) << r;
    // The channel bytes the pages index tables with are limited to their
    // fields' ranges; the preset keeps them as they are.
    EXPECT_EQ(d->music_delay, 42);
    EXPECT_EQ(d->music_balance, 40);
    EXPECT_EQ(d->p5515_b2, 24);
    EXPECT_EQ(d->p5515_b1, 24);
    EXPECT_EQ(d->preset_chan[1][1], 101);
    EXPECT_EQ(d->preset_chan[1][4], 104);
    EXPECT_EQ(d->p5515_b3, 105);
    EXPECT_EQ(d->p5517_b2, 106);
    EXPECT_EQ(d->p5517_b1, 107);
    EXPECT_EQ(d->p5517_b3, 108);
    EXPECT_EQ(d->p55f3, 109);
    int order[EFF_SUB_COUNT];
    // Loading also has to rebuild sub_order for the new type; with the old order the lookups would
    // follow the list of 0x20.
    d->InitEffectType(0x2E, order);
    EXPECT_EQ(0, std::memcmp(order, d->sub_order, sizeof order));
    // The effect EQ stays as it was.
    EXPECT_EQ(d->eff_eqgain[2], 3);
    EXPECT_EQ(d->eff_eqfreq[1], 29);
}

TEST(EffectPresetLoad, EmptyEffectFallsBackToPreset4)
{
    // What the state transfers do with an empty effect select.
    auto d = Make();
    d->eff_type = 32;
    d->eff_mix = 0;
    d->preset_cur = 4;
    d->InitEffData(-1);
    d->preset_cur = 0;
    EXPECT_EQ(d->eff_type, 0x20);
    EXPECT_EQ(d->sub_val[1], 23);
    EXPECT_EQ(d->sub_val[0], 71);
    // Type 0x20 gives template 2, where position 7 holds row 45 after rows 0 to 6.
    EXPECT_EQ(d->mic_GetSubFix(d->eff_type, 7), 45);
}

TEST(EffectPresetLoad, SlotOutOfRangeChangesNothing)
{
    auto d = Make();
    for (int slot : {-1, int(PRESET_SLOTS)}) {
        d->preset_cur = slot;
        // Taken after preset_cur is set, so the bad slot number itself is not counted as a change.
        auto before = std::make_unique<CVxDATA>(*d);
        d->InitEffData(0);
        EXPECT_EQ(0,
                  std::memcmp(static_cast<void*>(d.get()), static_cast<void*>(before.get()), sizeof(CVxDATA)))
            << slot;
    }
}
