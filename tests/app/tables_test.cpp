// Frequency, bandwidth and type-name tables and their conversions.
#include "FreqTables.h"
#include "ModelProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(FreqHzTable, EdgesAndIndexesWithARole)
{
    struct Case {
        int index;
        double hz;
        const char* text;
    };
    // The rows around 118 and 119 hold the change of format: 99.0 Hz is written with a decimal,
    // 101 Hz without.
    const Case cases[] = {
        {0, 10.0, "10.0Hz"},     {1, 10.2, "10.2Hz"},   {2, 10.4, "10.4Hz"},   {3, 10.6, "10.6Hz"},
        {35, 19.7, "19.7Hz"},    {65, 35.1, "35.1Hz"},  {113, 88.4, "88.4Hz"}, {114, 90.1, "90.1Hz"},
        {115, 94.0, "94.0Hz"},   {116, 95.0, "95.0Hz"}, {117, 97.0, "97.0Hz"}, {118, 99.0, "99.0Hz"},
        {119, 101, "101Hz"},     {120, 103, "103Hz"},   {121, 105, "105Hz"},   {238, 1000, "1000Hz"},
        {274, 2000, "2000Hz"},   {327, 5500, "5500Hz"}, {328, 5660, "5660Hz"}, {393, 19800, "19800Hz"},
        {394, 20200, "20200Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_DOUBLE_EQ(FreqHzTable[c.index], c.hz);
        EXPECT_STREQ(FreqTextTable[c.index], c.text);
    }
}

// The strict order is what gives each frequency an index of its own; with two equal entries
// FreqToIndex could not return the second one's index.
TEST(FreqHzTable, StrictlyIncreasingAbout36StepsPerOctave)
{
    for (int i = 1; i < FREQ_COUNT; ++i)
        ASSERT_LT(FreqHzTable[i - 1], FreqHzTable[i]) << i;
    // From 101 Hz on an index 36 higher is one octave up, within rounding.
    for (int i = 119; i + 36 < FREQ_COUNT; ++i) {
        // 5500 Hz at index 327 does not take part as either end of a pair, so i = 291 (291 + 36 =
        // 327) and i = 327 are skipped.
        if (i == 327 || i + 36 == 327)
            continue;
        // Index 238 is 1000 Hz and 274 is 2000 Hz, a ratio of exactly 2; the rounded entries may
        // give 1.98 to 2.02.
        EXPECT_NEAR(FreqHzTable[i + 36] / FreqHzTable[i], 2.0, 0.02) << i;
    }
}

TEST(FreqTextTable, FormatFollowsTheValue)
{
    for (int i = 0; i < FREQ_COUNT; ++i) {
        char buf[32];
        // The cast drops any fraction, so an entry of 100 Hz or more has to be shown as its whole
        // part.
        if (FreqHzTable[i] < 100)
            std::snprintf(buf, sizeof buf, "%.1fHz", FreqHzTable[i]);
        else
            std::snprintf(buf, sizeof buf, "%dHz", static_cast<int>(FreqHzTable[i]));
        EXPECT_STREQ(FreqTextTable[i], buf) << i;
    }
}

TEST(FreqToIndex, FirstIndexNotBelowTheArgument)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double hz;
        int index;
    };
    // A value between two entries goes to the upper one: 10.1 lies between 10.0 and 10.2 and gives
    // 1, and 20000 lies between 19800 (393) and 20200 and gives 394. NaN, which compares false
    // with everything, is expected at the top like infinity.
    const Case cases[] = {
        {-5, 0},
        {0, 0},
        {10.0, 0},
        {10.1, 1},
        {1000, 238},
        {999.9, 238},
        {5500, 327},
        {5501, 328},
        {20000, 394},
        {20200, 394},
        // Beyond the table: never one past the last index.
        {20201, 394},
        {1e9, 394},
        {inf, 394},
        {nan, 394},
        {-inf, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreqToIndex(c.hz), c.index) << c.hz;
    // An entry has to find itself, so the search must compare exactly, without a tolerance or
    // rounding.
    for (int i = 0; i < FREQ_COUNT; ++i)
        EXPECT_EQ(FreqToIndex(FreqHzTable[i]), i);
}

TEST(BwTables, CodesAndEntries)
{
    ASSERT_EQ(BW_CODE_COUNT, 40);
    // The codes run down while the widths below run up: entry 0 is code 41 and entry 39 is code 2.
    // The two tables therefore do not pair up by index; code c has its width at BwOctTable[c - 2].
    for (int i = 0; i < BW_CODE_COUNT; ++i)
        EXPECT_EQ(BwCodeTable[i], 41 - i);
    EXPECT_DOUBLE_EQ(BwOctTable[0], 0.011);
    EXPECT_DOUBLE_EQ(BwOctTable[31], 0.991);
    EXPECT_DOUBLE_EQ(BwOctTable[39], 3.595);
    // One width more than there are codes: code 41 ends at index 39, so 4.000 has no code and
    // wider arguments still give 41.
    EXPECT_DOUBLE_EQ(BwOctTable[40], 4.000);
    for (int i = 1; i < BW_OCT_COUNT; ++i)
        EXPECT_LT(BwOctTable[i - 1], BwOctTable[i]);
}

TEST(OctToBwCode, NearestCodeWiderWinsATie)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double oct;
        int code;
    };
    // 1.0 is nearest to 0.991 at index 31, which is code 31 + 2 = 33. NaN falls to the lowest code
    // here, whereas FreqToIndex sends it to the highest index.
    const Case cases[] = {
        {0.001, 2},  {0.011, 2}, {10, 41},
        {3.595, 41}, {1.0, 33},  {1.5, 36},
        {-1, 2},     {nan, 2},   {std::numeric_limits<double>::infinity(), 41},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OctToBwCode(c.oct), c.code) << c.oct;
    for (int code = BW_CODE_MIN; code <= BW_CODE_MAX; ++code)
        EXPECT_EQ(OctToBwCode(BwOctTable[code - 2]), code);
}

TEST(BwCodeToText, FormatsAndLimitsTheCode)
{
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {2, "0.011 oct"},
        {33, "0.991 oct"},
        {41, "3.595 oct"},
        {18, "0.228 oct"},
        // Outside 2..41: limited to the nearest code.
        {1, "0.011 oct"},
        {-7, "0.011 oct"},
        {42, "3.595 oct"},
        {1000, "3.595 oct"},
    };
    // Converted to std::string so that the characters are compared, not pointers.
    for (const Case& c : cases)
        EXPECT_EQ(BwCodeToText(c.code).toStdString(), c.text) << c.code;
}

TEST(TextParsers, NumbersAndKiloRejectingNonFinite)
{
    struct Case {
        const char* text;
        bool ok;
        double freq;  // ParseFreqText result when ok
    };
    // "0x10" is accepted as 0 because reading stops at the x, while "1e999" is refused because it
    // overflows to infinity.
    const Case cases[] = {
        {"1000", true, 1000},  {"1k", true, 1000},      {"2.5K", true, 2500}, {" 100Hz", true, 100},
        {"12 k", true, 12000}, {"-3", true, -3},        {".5", true, 0.5},    {"1e3", true, 1000},
        {"", false, 0},        {"abc", false, 0},       {"nan", false, 0},    {"NaN", false, 0},
        {"inf", false, 0},     {"-infinity", false, 0}, {"1e999", false, 0},  {"0x10", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A marker no case yields: a refused text must leave the caller's variable as it was.
        double v = -12345;
        EXPECT_EQ(ParseFreqText(QString::fromUtf8(c.text), &v), c.ok);
        if (c.ok)
            EXPECT_DOUBLE_EQ(v, c.freq);
        else
            EXPECT_EQ(v, -12345);
        double n = -12345;
        EXPECT_EQ(ParseNumberText(QString::fromUtf8(c.text), &n), c.ok);
    }
    double v = 0;
    // Unlike ParseFreqText, which turns "2.5K" into 2500, this parser leaves the k unread.
    ASSERT_TRUE(ParseNumberText(QStringLiteral("2.5k"), &v));
    EXPECT_DOUBLE_EQ(v, 2.5);
}

TEST(TypeNames, BothLanguagesAndTheBuildsChoice)
{
    EXPECT_STREQ(EqTypeTextChs[1], "高通");
    EXPECT_STREQ(EqTypeTextEng[2], "LowShelf");
    EXPECT_STREQ(EqTypeTextEng[3], "FLAT");
    EXPECT_STREQ(EqTypeTextChs[4], "");
    // Leading and trailing blanks belong to these texts, and the comparison is exact.
    EXPECT_STREQ(XoverTypeTextChs[0], "直通 ");
    EXPECT_STREQ(XoverTypeTextEng[0], "FLAT THRU ");
    EXPECT_STREQ(XoverTypeTextEng[1], " 6dB Butterworth");
    EXPECT_STREQ(XoverTypeTextEng[24], "24dB Link-Riley");
    EXPECT_STREQ(XoverTypeTextChs[27], "48dB 林奎/瑞利");
    // Q rises by 0.1 per type, from 0.5 at type 2 to 0.5 + 15 * 0.1 = 2.0 at type 17, with the
    // same text in both languages.
    for (int t = 2; t <= 17; ++t) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "12dB/Q=%.1f", 0.5 + (t - 2) * 0.1);
        EXPECT_STREQ(XoverTypeTextChs[t], buf);
        EXPECT_STREQ(XoverTypeTextEng[t], buf);
    }
    const bool eng = kCurrentProfile.builtinLang == 1;
    // These compare addresses: the table in use must be the language's own array, not one with
    // equal texts.
    EXPECT_EQ(EqTypeText, eng ? EqTypeTextEng : EqTypeTextChs);
    EXPECT_EQ(XoverTypeText, eng ? XoverTypeTextEng : XoverTypeTextChs);
}

TEST(DeviceTypes, ListAndCount)
{
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(DeviceTypeList[i], 6);
    for (int i = 11; i < DEVICE_TYPE_ROWS; ++i)
        EXPECT_EQ(DeviceTypeList[i], 0);
    // The count is 1 although eleven rows are filled, so it cannot serve as the number of nonzero
    // rows.
    EXPECT_EQ(DeviceTypeCount, 1);
}

}  // namespace
