// The crossover slopes the subwoofer page adds to its response graph.
#include "CVxDATA.h"
#include "CrossoverSlopes.h"
#include "FreqTables.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

std::vector<double> Slopes(CrossoverInputs x)
{
    std::vector<double> r(CROSSOVER_POINTS, 0.0);
    AddCrossoverSlopes(r.data(), x);
    return r;
}

bool AllZero(const std::vector<double>& r)
{
    for (double v : r)
        if (v != 0.0)
            return false;
    return true;
}

TEST(CrossoverSlopes, NoCrossoverAddsNothing)
{
    EXPECT_TRUE(AllZero(Slopes(kNoCrossover)));
    EXPECT_TRUE(AllZero(Slopes({238, 0, 100, 0})));
    // Type 28 and types outside the table draw nothing either.
    for (int t : {28, 29, 100, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(AllZero(Slopes({238, t, 0, 0})));
        EXPECT_TRUE(AllZero(Slopes({394, 0, 100, t})));
    }
}

TEST(CrossoverSlopes, ValuesAtKnownPoints)
{
    struct Case {
        CrossoverInputs x;
        int point;
        double db;
    };
    const Case cases[] = {
        // 12 dB Butterworth low-pass at 1000 Hz.
        {{238, 19, 0, 0}, 200, 0.0},
        {{238, 19, 0, 0}, 237, -3.0},
        {{238, 19, 0, 0}, 273, -12.0},
        {{238, 19, 0, 0}, 394, -42.25},
        // 12 dB Butterworth high-pass at 68.8 Hz.
        {{394, 0, 100, 19}, 0, -27.75},
        {{394, 0, 100, 19}, 63, -12.0},
        {{394, 0, 100, 19}, 99, -3.0},
        {{394, 0, 100, 19}, 150, 0.0},
        {{394, 0, 100, 19}, 394, 0.0},
        // 12 dB low-pass with the Q = 1.5 resonance at 1000 Hz.
        {{238, 12, 0, 0}, 237, 3.0},
        {{238, 12, 0, 0}, 273, -6.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.x.lpF << "/" << c.x.lpT << " " << c.x.hpF << "/" << c.x.hpT << " at " << c.point);
        // The table's angles are given to four places: -3 dB is met to 1e-5.
        EXPECT_NEAR(Slopes(c.x)[c.point], c.db, 1e-4);
    }
    // Above the knee the high-pass term is 0 all the way up.
    const auto hp = Slopes({394, 0, 100, 19});
    for (int j = 150; j < CROSSOVER_POINTS; ++j)
        ASSERT_EQ(hp[j], 0.0) << j;
}

// At its reference point (half the filter frequency, one index below it on
// the graph) a slope stands at (k - 1) x R dB, k = sin q / q.
TEST(CrossoverSlopes, EveryRowTypeAtItsReferencePoint)
{
    struct Row {
        int type;
        double r, k;
    };
    const Row rows[] = {
        {1, 6, 0.5},      {2, 12, 0.5},     {3, 12, 0.6},     {4, 12, 0.7},
        {5, 12, 0.8},     {6, 12, 0.9},     {18, 9, 0.75},    {19, 12, 0.75},
        {20, 18, 0.83},   {21, 15, 0.83},   {22, 24, 0.875},  {23, 21, 0.875},
        {24, 18, 0.6667}, {25, 48, 0.9375}, {26, 42, 0.9375}, {27, 36, 0.83},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        // Low-pass at 1000 Hz: reference index 202 lands on point 237.
        const auto lp = Slopes({238, row.type, 0, 0});
        EXPECT_NEAR(lp[237] / row.r + 1, row.k, 1e-3);
        // One octave further up it has fallen by 3 dB plus the slope.
        EXPECT_NEAR(lp[273], (3 - row.r) - 3, 0.02 * row.r);
        // High-pass at 68.8 Hz: reference index 64 lands on point 99; the
        // types the dialog does not offer for it are drawn the same way.
        const auto hp = Slopes({394, 0, 100, row.type});
        EXPECT_NEAR(hp[99] / row.r + 1, row.k, 1e-3);
        // Far below it falls by R - 3 dB per octave.
        EXPECT_NEAR(hp[0] - hp[36], -(row.r - 3), 1e-9);
        // Both slopes are never above 0 dB.
        for (int j = 0; j < CROSSOVER_POINTS; ++j) {
            ASSERT_LE(lp[j], 1e-12) << j;
            ASSERT_LE(hp[j], 1e-12) << j;
        }
    }
}

TEST(CrossoverSlopes, ResonantTypesPeakBeforeTheyFall)
{
    for (int t = 7; t <= 17; ++t) {
        SCOPED_TRACE(t);
        const double P = 0.6 * (t - 7);
        const auto lp = Slopes({238, t, 0, 0});
        EXPECT_NEAR(lp[237], P, 1e-9);
        EXPECT_NEAR(lp[273], 2 * P - 12, 1e-9);
        // Rising from 0 at the midpoint between the two references.
        EXPECT_EQ(lp[0], 0.0);
        // High-pass at 500 Hz: reference 166 on point 201; one octave lower 2P - 12.
        const auto hp = Slopes({394, 0, 202, t});
        EXPECT_NEAR(hp[201], P, 1e-9);
        EXPECT_NEAR(hp[165], 2 * P - 12, 1e-9);
        EXPECT_EQ(hp[394], 0.0);
    }
}

TEST(CrossoverSlopes, HighPassAtTheBottomOfTheTable)
{
    // A resonant high-pass at the lowest indexes moves its reference below
    // the graph; the graph's first point is its peak or the start of its rise.
    for (int hpF = 0; hpF <= 40; ++hpF) {
        SCOPED_TRACE(hpF);
        for (double v : Slopes({394, 0, hpF, 12}))
            ASSERT_TRUE(std::isfinite(v));
    }
    const auto at0 = Slopes({394, 0, 0, 12});
    EXPECT_NEAR(at0[0], 3.0, 1e-9);  // reference -35 is point 0
    const auto at2 = Slopes({394, 0, 2, 12});
    EXPECT_NEAR(at2[15], 3.0, 1e-9);  // reference -20 is point 15
    EXPECT_LT(at2[0], at2[15]);
    const auto at3 = Slopes({394, 0, 3, 12});
    EXPECT_NEAR(at3[35], 3.0, 1e-9);  // reference 0 is point 35

    // Bent high-pass types at those indexes use their own angle offsets.
    const auto row0 = Slopes({394, 0, 0, 19});
    const auto row2 = Slopes({394, 0, 2, 19});
    for (int j = 0; j < CROSSOVER_POINTS; ++j) {
        ASSERT_TRUE(std::isfinite(row0[j]) && std::isfinite(row2[j])) << j;
        ASSERT_LE(row0[j], 1e-12);
    }
    // Their reference lies below the graph's first point, so that point is
    // still above the -3 dB of the reference.
    EXPECT_GT(row0[0], -3.0);
}

TEST(CrossoverSlopes, CorruptInputsStayFinite)
{
    const CrossoverInputs cases[] = {
        {0, 12, 0, 0},  // resonant low-pass at index 0: both references equal
        {0, 19, 0, 19},    {INT_MIN, 19, INT_MAX, 19}, {INT_MAX, 12, INT_MIN, 12},
        {-1, 17, 395, 17}, {5000, 25, -5000, 25},
    };
    for (const CrossoverInputs& x : cases) {
        SCOPED_TRACE(testing::Message() << x.lpF << "/" << x.lpT << " " << x.hpF << "/" << x.hpT);
        const auto r = Slopes(x);
        for (int j = 0; j < CROSSOVER_POINTS; ++j)
            ASSERT_TRUE(std::isfinite(r[j])) << j;
    }
    // Indexes past the table are drawn at its ends.
    EXPECT_EQ(Slopes({5000, 19, 0, 0}), Slopes({394, 19, 0, 0}));
    EXPECT_EQ(Slopes({394, 0, -7, 19}), Slopes({394, 0, 0, 19}));
    // A resonant low-pass at index 0 falls over the usual octave.
    const auto r = Slopes({0, 12, 0, 0});
    EXPECT_NEAR(r[36], 3.0 - 9.0 / (36 * 36), 1e-9);
    EXPECT_NEAR(r[71], -6.0, 1e-9);
}

TEST(CrossoverSlopes, OnlyTheSubwooferGraphTakesTheCrossoverSettings)
{
    CVxDATA data;
    data.sub_lpfreq = 200;
    data.sub_lptype = 22;
    data.sub_hpfreq = 50;
    data.sub_hptype = 12;
    const CrossoverInputs sub = CrossoverInputsOf(data, EQ_SUB);
    EXPECT_EQ(sub.lpF, 200);
    EXPECT_EQ(sub.lpT, 22);
    EXPECT_EQ(sub.hpF, 50);
    EXPECT_EQ(sub.hpT, 12);
    for (int ch : {int(EQ_MIC), int(EQ_MUSIC), int(EQ_MAIN), int(EQ_CENTER), -1, 9}) {
        SCOPED_TRACE(ch);
        const CrossoverInputs x = CrossoverInputsOf(data, ch);
        EXPECT_EQ(x.lpF, 394);
        EXPECT_EQ(x.lpT, 0);
        EXPECT_EQ(x.hpF, 0);
        EXPECT_EQ(x.hpT, 0);
    }
}

TEST(CrossoverSlopes, AddsToWhatIsThere)
{
    std::vector<double> r(CROSSOVER_POINTS, 2.5);
    AddCrossoverSlopes(r.data(), {238, 19, 0, 0});
    EXPECT_NEAR(r[237], -0.5, 1e-4);
    EXPECT_DOUBLE_EQ(r[100], 2.5);
}

}  // namespace
