// The summed response of the equaliser bands as the graph computes it.
#include "CrossoverSlopes.h"
#include "ResponseCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Width factor of a bandwidth code, as the graph's band shape uses it.
double WidthOf(int code)
{
    const int v = code <= 41 ? 43 - code : 2;
    return 0.6 + 0.3 * v / 47;
}

std::vector<double> Response(std::vector<CurveBand> bands, bool bypass = false,
                             CrossoverInputs x = kNoCrossover)
{
    std::vector<double> r(RESPONSE_POINTS, 99.0);
    ComputeResponse(bands.data(), int(bands.size()), bypass, x, r.data());
    return r;
}

TEST(CurveResponse, FlatEqualiserIsZeroEverywhere)
{
    const std::vector<std::vector<CurveBand>> sets = {
        {},
        {{238, 20, 128, 0}, {100, 2, 128, 1}, {300, 41, 128, 2}},
        // Flat bands add nothing whatever their gain.
        {{238, 20, 248, 3}, {10, 2, 8, 3}},
    };
    for (size_t s = 0; s < sets.size(); ++s) {
        SCOPED_TRACE(s);
        const auto r = Response(sets[s]);
        for (int n = 0; n < RESPONSE_POINTS; ++n)
            ASSERT_DOUBLE_EQ(r[n], 0.0) << n;
    }
}

TEST(CurveResponse, PeakingBandGivesItsGainAtItsCentre)
{
    struct Case {
        int freq, bw, gain;
        double db;
    };
    const Case cases[] = {
        {238, 20, 248, 12.0}, {238, 2, 8, -12.0},  {238, 41, 178, 5.0},
        {1, 10, 138, 1.0},    {394, 30, 60, -6.8}, {100, 25, 129, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freq);
        const auto r = Response({{c.freq, c.bw, c.gain, 0}});
        EXPECT_NEAR(r[c.freq], c.db, 1e-9);
        // A bell: the centre is the extreme, the level falls off to both sides.
        for (int n = 1; n < RESPONSE_POINTS; ++n)
            ASSERT_LE(std::fabs(r[n]), std::fabs(c.db) + 1e-9) << n;
    }
}

TEST(CurveResponse, BellShapeFollowsTheWidthCode)
{
    const int f = 200;
    const double g = 12.0;
    for (int code : {2, 10, 20, 30, 41, 42, 60}) {
        SCOPED_TRACE(code);
        const double b = WidthOf(code);
        const auto r = Response({{f, code, 248, 0}});
        // Beyond five octaves the term stays at its floor.
        const double floor = g * ((1 - b) / (1 + b)) * ((1 - b) / (1 + b));
        EXPECT_NEAR(r[f + 181], floor, 1e-9);
        EXPECT_NEAR(r[f - 181], floor, 1e-9);
        // A quarter turn (90 indexes, 2.5 octaves) off the centre: cos F = 0.
        const double quarter = g * (1 - b) / (1 + b) * (1 - b * b) / (1 + b * b);
        EXPECT_NEAR(r[f + 90], quarter, 1e-9);
        EXPECT_NEAR(r[f - 90], quarter, 1e-9);
    }
    // The narrowest code gives the sharpest peak.
    const auto narrow = Response({{f, 2, 248, 0}});
    const auto wide = Response({{f, 41, 248, 0}});
    EXPECT_LT(narrow[f + 18], wide[f + 18]);
    EXPECT_NEAR(WidthOf(2), 0.8617, 1e-4);
    EXPECT_NEAR(WidthOf(41), 0.6128, 1e-4);
}

TEST(CurveResponse, ShelvesKeepFullGainOnTheirSide)
{
    struct Case {
        int type, freq, gain;
        double db;
        bool highSide;  // the side that keeps the full gain
    };
    const Case cases[] = {
        {1, 300, 248, 12.0, true},
        {1, 238, 30, -9.8, true},
        {2, 100, 200, 7.2, false},
        {2, 238, 8, -12.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 1000 + c.freq);
        const auto r = Response({{c.freq, 20, c.gain, c.type}});
        for (int n = 1; n < RESPONSE_POINTS; ++n) {
            const bool full = c.highSide ? n >= c.freq : n <= c.freq;
            if (full)
                ASSERT_NEAR(r[n], c.db, 1e-9) << n;
            else
                ASSERT_LT(std::fabs(r[n]), std::fabs(c.db)) << n;
        }
        // The other side falls off the way a peaking band of that width does.
        const int off = c.highSide ? c.freq - 40 : c.freq + 40;
        const auto bell = Response({{c.freq, 20, c.gain, 0}});
        EXPECT_NEAR(r[off], bell[off], 1e-9);
    }
}

TEST(CurveResponse, BandsAddUpAndFirstPointRepeatsTheSecond)
{
    const CurveBand a{150, 12, 178, 0};
    const CurveBand b{260, 30, 90, 0};
    const CurveBand c{0, 5, 240, 2};
    const auto sum = Response({a, b, c});
    for (int n = 1; n < RESPONSE_POINTS; ++n)
        ASSERT_NEAR(sum[n], BandTerm(n, a) + BandTerm(n, b) + BandTerm(n, c), 1e-12) << n;
    EXPECT_DOUBLE_EQ(sum[0], sum[1]);
}

TEST(CurveResponse, BypassFlattensBandsButKeepsTheCrossover)
{
    const std::vector<CurveBand> bands = {{238, 20, 248, 0}, {100, 10, 8, 1}};
    const auto flat = Response(bands, true);
    for (int n = 0; n < RESPONSE_POINTS; ++n)
        ASSERT_DOUBLE_EQ(flat[n], 0.0) << n;

    const CrossoverInputs x{238, 19, 0, 0};
    const auto withX = Response(bands, true, x);
    std::vector<double> slopes(RESPONSE_POINTS, 0.0);
    AddCrossoverSlopes(slopes.data(), x);
    slopes[0] = slopes[1];
    for (int n = 0; n < RESPONSE_POINTS; ++n)
        ASSERT_DOUBLE_EQ(withX[n], slopes[n]) << n;
    EXPECT_NEAR(withX[237], -3.0, 1e-4);
}

TEST(CurveResponse, CrossoverIsAddedBeneathTheBands)
{
    const CurveBand band{238, 20, 178, 0};
    const CrossoverInputs x{300, 22, 100, 20};
    const auto r = Response({band}, false, x);
    std::vector<double> slopes(RESPONSE_POINTS, 0.0);
    AddCrossoverSlopes(slopes.data(), x);
    for (int n = 1; n < RESPONSE_POINTS; ++n)
        ASSERT_NEAR(r[n], slopes[n] + BandTerm(n, band), 1e-12) << n;
}

TEST(CurveResponse, BandSetIsReadFromTheDataModel)
{
    CVxDATA data;
    EqBandSet set = data.BandSet(EQ_CENTER);
    for (int k = 0; k < set.count; ++k) {
        set.eqfreq[k] = 100 + 60 * k;
        set.eqbw[k] = 10 + k;
        set.eqgain[k] = 128 + 20 * (k + 1);
        set.eqtype[k] = 0;
    }
    set.eqtype[2] = 3;
    std::vector<double> r(RESPONSE_POINTS);
    ComputeResponse(set, false, kNoCrossover, r.data());
    for (int n = 1; n < RESPONSE_POINTS; ++n) {
        const double want = BandTerm(n, {100, 10, 148, 0}) + BandTerm(n, {160, 11, 168, 0});
        ASSERT_NEAR(r[n], want, 1e-12) << n;
    }
    // An unknown channel's empty set is a flat graph.
    ComputeResponse(data.BandSet(99), false, kNoCrossover, r.data());
    for (int n = 0; n < RESPONSE_POINTS; ++n)
        ASSERT_DOUBLE_EQ(r[n], 0.0);
}

// The band shape written out whole, a cosine for every index: the graph's
// cosines worked out once must give these very doubles (the kept pictures of
// the graphs depend on every pixel row a level falls in).
double ShapeAsWritten(int n, const CurveBand& b)
{
    if (b.type == 3)
        return 0;
    const int theta = n - std::clamp(b.freq, 0, 394) + 360;
    const double pi = 3.14159265358979323846;
    double F;
    if ((b.type == 2 && theta < 360) || (b.type == 1 && theta > 360))
        F = 2 * pi;
    else if (theta < 180 || theta > 540)
        F = pi;
    else
        F = 2 * pi * theta / 360;
    const double w = WidthOf(std::max(b.bw, 2));
    const double g = vxconv::GainDb(std::clamp(b.gain, 8, 248));
    return g * (1 - w) / (1 + w) * (1 - w * w) / (1 - 2 * w * std::cos(F) + w * w);
}

TEST(CurveResponse, TermsAreTheShapeAsWrittenToTheLastBit)
{
    for (int type : {0, 1, 2, 3, 7}) {
        for (int freq : {-3, 0, 1, 17, 180, 181, 214, 238, 393, 394, 600}) {
            for (int bw : {0, 2, 3, 20, 41, 42, 90}) {
                for (int gain : {0, 8, 60, 127, 129, 200, 248, 400}) {
                    const CurveBand b{freq, bw, gain, type};
                    for (int n = 0; n < RESPONSE_POINTS; ++n) {
                        ASSERT_EQ(BandTerm(n, b), ShapeAsWritten(n, b))
                            << "type " << type << " freq " << freq << " bw " << bw << " gain " << gain
                            << " at " << n;
                    }
                }
            }
        }
    }
    // Summed in band order, and the first point repeats the second.
    const std::vector<CurveBand> bands = {
        {150, 12, 178, 0}, {260, 30, 90, 0}, {0, 5, 240, 2}, {394, 9, 20, 1}};
    const auto r = Response(bands);
    for (int n = 1; n < RESPONSE_POINTS; ++n) {
        double want = 0;
        for (const CurveBand& b : bands)
            want += ShapeAsWritten(n, b);
        ASSERT_EQ(r[n], want) << n;
    }
    EXPECT_EQ(r[0], r[1]);
}

// Values a corrupt document or a confused unit can leave in the model.
TEST(CurveResponse, CorruptBandValuesGiveFiniteCurves)
{
    const CurveBand cases[] = {
        {INT_MAX, 20, 200, 0}, {INT_MIN, 20, 200, 1}, {-5, 20, 200, 2},        {238, INT_MIN, 200, 0},
        {238, -100, 200, 0},   {238, 0, 200, 0},      {238, INT_MAX, 200, 0},  {238, 20, INT_MIN, 0},
        {238, 20, INT_MAX, 0}, {238, 20, 200, -7},    {238, 20, 200, INT_MAX},
    };
    for (const CurveBand& c : cases) {
        SCOPED_TRACE(testing::Message() << c.freq << " " << c.bw << " " << c.gain << " " << c.type);
        const auto r = Response({c});
        for (int n = 0; n < RESPONSE_POINTS; ++n)
            ASSERT_TRUE(std::isfinite(r[n])) << n;
    }
    // A frequency index past the table is drawn at the table's end.
    const auto past = Response({{5000, 20, 200, 0}});
    const auto end = Response({{394, 20, 200, 0}});
    EXPECT_EQ(past, end);
    // Codes below the smallest code draw as the smallest code, the sharpest.
    EXPECT_EQ(Response({{238, -100, 200, 0}}), Response({{238, 2, 200, 0}}));
    // Unknown types draw as peaking bands.
    EXPECT_EQ(Response({{238, 20, 200, 9}}), Response({{238, 20, 200, 0}}));
    // More bands than a page has are not read.
    std::vector<CurveBand> many(12, CurveBand{238, 20, 138, 0});
    EXPECT_NEAR(Response(many)[238], 10.0, 1e-9);
}

TEST(CurveGeometry, ColumnsLevelsAndGridLines)
{
    struct Col {
        int v, index;
    };
    for (const Col& c : {Col{1, 0}, Col{2, 1}, Col{401, 238}, Col{664, 394}, Col{337, 200}}) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(ColumnIndex(c.v), c.index);
    }
    struct Lvl {
        double r;
        int y;
    };
    for (const Lvl& l : {Lvl{0, 105}, Lvl{15, 15}, Lvl{-15, 195}, Lvl{0.1, 104}, Lvl{-0.1, 105}, Lvl{12, 33},
                         Lvl{-3.05, 123}}) {
        SCOPED_TRACE(l.r);
        EXPECT_EQ(LevelToY(l.r), l.y);
    }
    EXPECT_EQ(GridLineX(238), 449);
    EXPECT_EQ(GridLineX(0), 50);
    EXPECT_EQ(GraphOrigin(QRect(90, 55, 840, 230)), QPoint(130, 64));
    EXPECT_EQ(GraphOrigin(QRect(0, 0, 760, 211)), QPoint(0, 0));
    EXPECT_EQ(GraphOrigin(QRect(-10, -10, 761, 212)), QPoint(-9, -9));
}

}  // namespace
