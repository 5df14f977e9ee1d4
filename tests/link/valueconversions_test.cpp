// The value conversions: gain codes, levels, gates, filters, the exciter,
// sub volumes on the wire, delays as distances, and the frequency and
// bandwidth lookups, each with its edges.
#include "FrequencyTables.h"
#include "ValueConversions.h"

#include <gtest/gtest.h>

using namespace vxconv;

TEST(GainConversion, CodesTenthsDbAndText)
{
    struct Case {
        int code;
        int tenths;
        const char* text;
    };
    // One code is a tenth of a dB, counted from GAIN_CODE_ZERO: 129 is 0.1 dB, and 133, five codes
    // up, is 0.5 dB.
    const Case cases[] = {
        {GAIN_CODE_MIN, -120, "-12.0dB"},
        {93, -35, "-3.5dB"},
        {127, -1, "-0.1dB"},
        {GAIN_CODE_ZERO, 0, "0.0dB"},
        {129, 1, "0.1dB"},
        {133, 5, "0.5dB"},
        {238, 110, "11.0dB"},
        {GAIN_CODE_MAX, 120, "12.0dB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GainTenths(c.code), c.tenths);
        EXPECT_EQ(GainCode(c.tenths), c.code);
        EXPECT_DOUBLE_EQ(GainDb(c.code), c.tenths / 10.0);
        EXPECT_EQ(GainText(c.code), c.text);
        EXPECT_EQ(GainDbText(GainDb(c.code)), c.text);
    }
    // Covers the codes outside GAIN_CODE_MIN to GAIN_CODE_MAX as well: the two conversions must
    // not limit their input, or these codes would not come back unchanged.
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(GainCode(GainTenths(code)), code);
}

TEST(LevelConversion, StepsAndDb)
{
    struct Case {
        int steps;
        int offset;
        int db;
        const char* text;
    };
    // The dB value is steps minus offset. With the microphone offset, step 26 is 0 dB and step 32
    // is 6 dB; with LEVEL_OFFSET, 0 dB is step 30.
    const Case cases[] = {
        {1, MIC_LEVEL_OFFSET, -25, "-25dB"}, {26, MIC_LEVEL_OFFSET, 0, "0dB"},
        {32, MIC_LEVEL_OFFSET, 6, "6dB"},    {1, LEVEL_OFFSET, -29, "-29dB"},
        {30, LEVEL_OFFSET, 0, "0dB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelDb(c.steps, c.offset), c.db) << c.steps;
        EXPECT_EQ(LevelSteps(c.db, c.offset), c.steps) << c.steps;
        EXPECT_EQ(DbText(LevelDb(c.steps, c.offset)), c.text) << c.steps;
    }
    // Sub volumes travel 30 higher: -20..10 dB as 10..40.
    EXPECT_EQ(SubVolToWire(-20), 10);
    EXPECT_EQ(SubVolToWire(10), 40);
    // Wire value 0 lies below the usual 10..40 and is still converted plainly, to -30, without a
    // limit.
    EXPECT_EQ(SubVolFromWire(0), -30);
    EXPECT_EQ(SubVolFromWire(SubVolToWire(-7)), -7);
}

TEST(DeviceSettingConversion, GateFilterAndExciter)
{
    struct Pair {
        int in;
        int out;
    };
    // Step 0 is off, shown as -90. From step 1 at -66 dB each step adds 6 dB, so step 8 is -66 + 7
    // * 6 = -24.
    for (Pair p : {Pair{0, -90}, Pair{1, -66}, Pair{2, -60}, Pair{8, -24}})
        EXPECT_EQ(GateDb(p.in), p.out) << p.in;
    // Typed dB: anything below -66 is off; between steps goes down.
    for (Pair p :
         {Pair{-90, 0}, Pair{-67, 0}, Pair{-66, 1}, Pair{-61, 1}, Pair{-60, 2}, Pair{-24, 8}, Pair{0, 12}})
        EXPECT_EQ(GateFromDb(p.in), p.out) << p.in;
    // The frequency is (step + 1) * 10 Hz. Going back, the remainder is dropped, so 29 Hz gives
    // step 1, and anything under 20 Hz, negative input included, gives 0.
    for (Pair p : {Pair{1, 20}, Pair{10, 110}, Pair{19, 200}})
        EXPECT_EQ(FilterHz(p.in), p.out) << p.in;
    for (Pair p :
         {Pair{-5, 0}, Pair{9, 0}, Pair{10, 0}, Pair{19, 0}, Pair{20, 1}, Pair{29, 1}, Pair{200, 19}})
        EXPECT_EQ(FilterFromHz(p.in), p.out) << p.in;
    // The exciter value is the step minus 24, which puts 0 dB at step 24.
    for (Pair p : {Pair{0, -24}, Pair{14, -10}, Pair{24, 0}}) {
        EXPECT_EQ(ExciterDb(p.in), p.out) << p.in;
        EXPECT_EQ(ExciterFromDb(p.out), p.in) << p.in;
    }
}

TEST(DelayConversion, StepsMillisecondsAndDistances)
{
    EXPECT_DOUBLE_EQ(MusicDelayMs(0), 0.0);
    // A music delay step is half a millisecond, a sub delay step a tenth, so 42 steps of the first
    // are 21 ms and 29 of the second 2.9 ms.
    EXPECT_DOUBLE_EQ(MusicDelayMs(42), 21.0);
    EXPECT_DOUBLE_EQ(SubDelayMs(29), 29 * 0.1);
    // Sound covers about 344 m (1130 ft) a second.
    EXPECT_NEAR(DelayMetres(1000.0), 344.43, 0.01);
    EXPECT_NEAR(DelayFeet(1000.0), 1130.0, 0.01);
    struct Case {
        double ms;
        const char* metres;
        const char* feet;
    };
    // At 2.9 ms the distance is 344.43 * 0.0029 = 0.9988 m, which rounds to 1.00M; in feet 1130 *
    // 0.0029 = 3.277 becomes 3.28Ft.
    const Case cases[] = {
        {0.0, "0.00M", "0.00Ft"},
        {SubDelayMs(29), "1.00M", "3.28Ft"},
        {MusicDelayMs(42), "7.23M", "23.73Ft"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DelayMetresText(c.ms), c.metres) << c.ms;
        EXPECT_EQ(DelayFeetText(c.ms), c.feet) << c.ms;
    }
}

TEST(FrequencyConversion, IndexHzAndLabelAreLimitedToTheTable)
{
    struct Case {
        int index;
        double hz;
        const char* text;
    };
    // An index below or above the table takes the nearest end, so -1 reads as 10 Hz and 100000 as
    // 20200 Hz. Labels have a decimal at 10.0Hz but none at 1000Hz.
    const Case cases[] = {
        {-1, 10.0, "10.0Hz"},      {0, 10.0, "10.0Hz"},       {238, 1000.0, "1000Hz"},
        {394, 20200.0, "20200Hz"}, {395, 20200.0, "20200Hz"}, {100000, 20200.0, "20200Hz"},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(FreqHz(c.index), c.hz) << c.index;
        EXPECT_STREQ(FreqText(c.index), c.text) << c.index;
    }
    // The way back works only while no two entries share a frequency.
    for (int i = 0; i < FREQ_COUNT; ++i)
        EXPECT_EQ(FreqToIndex(FreqHz(i)), i);
}

TEST(BandwidthConversion, CodeOctavesAndText)
{
    struct Case {
        int code;
        double oct;
        const char* text;
    };
    const Case cases[] = {
        {BW_CODE_MIN - 1, 0.011, "0.011 oct"},
        {BW_CODE_MIN, 0.011, "0.011 oct"},
        {17, 0.211, "0.211 oct"},
        {BW_CODE_MAX, 3.595, "3.595 oct"},
        {BW_CODE_MAX + 1, 3.595, "3.595 oct"},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(BwCodeOct(c.code), c.oct) << c.code;
        EXPECT_EQ(BwCodeText(c.code), c.text) << c.code;
    }
    // The loop stays within the limits, because a code outside them takes the value of the nearest
    // end: BW_CODE_MIN - 1 gives 0.011 oct and could not come back as itself.
    for (int code = BW_CODE_MIN; code <= BW_CODE_MAX; ++code)
        EXPECT_EQ(OctToBwCode(BwCodeOct(code)), code);
}
