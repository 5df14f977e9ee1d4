// Band markers on the response graph and the marker drag's mapping between
// graph position and band frequency index and gain.
#include "FreqTables.h"
#include "ResponseCurve.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

const QPoint kOrigin(130, 64);

// Marker edges as the page keeps them: right and bottom exclusive.
struct Edges {
    int left, top, right, bottom;
};
Edges EdgesOf(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

TEST(CurveMarkers, RectanglesForGivenBands)
{
    struct Case {
        CurveBand band;
        QPoint origin;
        Edges want;
    };
    const Case cases[] = {
        {{238, 20, 128, 0}, kOrigin, {573, 162, 587, 176}},
        {{238, 20, 248, 0}, kOrigin, {573, 90, 587, 104}},
        {{238, 20, 8, 0}, kOrigin, {573, 233, 587, 247}},
        {{0, 20, 128, 1}, kOrigin, {173, 162, 187, 176}},
        {{394, 20, 178, 2}, kOrigin, {836, 132, 850, 146}},
        {{100, 20, 129, 0}, {0, 0}, {211, 97, 225, 111}},
        // The stored gain places the marker; the bypass does not enter here.
        {{300, 2, 60, 0}, kOrigin, {678, 202, 692, 216}},
        // A flat band: empty at x -10, nothing hits it.
        {{238, 20, 200, 3}, kOrigin, {-10, 118, -10, 132}},
        // Indexes past the table keep the marker at the table's ends.
        {{5000, 20, 128, 0}, kOrigin, {836, 162, 850, 176}},
        {{INT_MIN, 20, 128, 0}, kOrigin, {173, 162, 187, 176}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.band.freq << " " << c.band.gain << " " << c.band.type);
        const Edges e = EdgesOf(BandMarkerRect(c.band, c.origin));
        EXPECT_EQ(e.left, c.want.left);
        EXPECT_EQ(e.top, c.want.top);
        EXPECT_EQ(e.right, c.want.right);
        EXPECT_EQ(e.bottom, c.want.bottom);
    }
}

TEST(CurveMarkers, CalcBandMarkersCoversThePagesBands)
{
    CVxDATA data;
    for (int ch : {EQ_MIC, EQ_MUSIC, EQ_MAIN, EQ_SUB, EQ_CENTER}) {
        SCOPED_TRACE(ch);
        EqBandSet set = data.BandSet(ch);
        for (int k = 0; k < set.count; ++k) {
            set.eqfreq[k] = 40 * k;
            set.eqgain[k] = 100 + 10 * k;
            set.eqtype[k] = 0;
            set.eqbw[k] = 20;
        }
        QRect rects[MAX_CURVE_BANDS];
        ASSERT_EQ(CalcBandMarkers(set, kOrigin, rects), set.count);
        for (int k = 0; k < set.count; ++k)
            EXPECT_EQ(rects[k], BandMarkerRect({40 * k, 20, 100 + 10 * k, 0}, kOrigin)) << k;
    }
    QRect rects[MAX_CURVE_BANDS];
    EXPECT_EQ(CalcBandMarkers(data.BandSet(-1), kOrigin, rects), 0);
}

TEST(CurveMarkers, HitTestTakesTheLowestNumberedBand)
{
    const QRect rects[4] = {
        BandMarkerRect({238, 20, 128, 0}, kOrigin),  // 573..586 x 162..175
        BandMarkerRect({240, 20, 130, 0}, kOrigin),  // overlaps band 0
        BandMarkerRect({238, 20, 128, 3}, kOrigin),  // flat: never hit
        BandMarkerRect({100, 20, 128, 0}, kOrigin),
    };
    struct Case {
        QPoint p;
        int band;
    };
    const Case cases[] = {
        {{573, 162}, 0},  {{586, 175}, 0},  {{587, 170}, 1},  {{580, 176}, -1},
        {{572, 170}, -1}, {{-10, 170}, -1}, {{-11, 165}, -1}, {{EdgesOf(rects[3]).left + 3, 165}, 3},
        {{0, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x() << "," << c.p.y());
        EXPECT_EQ(HitBandMarker(rects, 4, c.p), c.band);
    }
    EXPECT_EQ(HitBandMarker(rects, 0, {573, 162}), -1);
}

TEST(CurveDrag, TrackingArea)
{
    struct Case {
        int dx, dy;
        bool in;
    };
    const Case cases[] = {
        {38, 3, true},   {912, 227, true},  {37, 100, false}, {913, 100, false},
        {400, 2, false}, {400, 228, false}, {400, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        EXPECT_EQ(InDragArea(kOrigin + QPoint(c.dx, c.dy), kOrigin), c.in);
    }
}

// Pressing a marker at its centre and moving back onto the press point
// gives the band's own values back, to the pixel grid's precision.
TEST(CurveDrag, PositionToBandRoundTrip)
{
    for (int dragOffset : {30, 31}) {
        for (int f = 0; f <= FREQ_MAX_INDEX; f += 7) {
            for (int g : {8, 60, 127, 128, 129, 200, 248}) {
                SCOPED_TRACE(testing::Message() << dragOffset << " f " << f << " g " << g);
                const QRect r = BandMarkerRect({f, 20, g, 0}, kOrigin);
                const QPoint anchor = r.topLeft() + QPoint(7, 7);
                EqDragState s;
                EqDragMoveTo(s, &r, 1, anchor, kOrigin, dragOffset, 0, 394);  // hover
                ASSERT_EQ(EqDragPress(s, &r, 1, anchor), 0);
                const EqDragMove m = EqDragMoveTo(s, &r, 1, anchor, kOrigin, dragOffset, 0, 394);
                ASSERT_EQ(m.kind, EqDragMove::Drag);
                EXPECT_LE(std::abs(m.freq - f), 1);
                EXPECT_LE(std::abs(m.gain - g), 2);
            }
        }
    }
}

TEST(CurveDrag, MovementScale)
{
    const QRect r = BandMarkerRect({200, 20, 128, 0}, kOrigin);
    const QPoint anchor = r.topLeft() + QPoint(7, 7);
    EqDragState s;
    s.anchor = anchor;
    ASSERT_EQ(EqDragPress(s, &r, 1, anchor), 0);
    const int f0 = EqDragMoveTo(s, &r, 1, anchor, kOrigin, 30, 0, 394).freq;
    const int g0 = EqDragMoveTo(s, &r, 1, anchor, kOrigin, 30, 0, 394).gain;
    struct Case {
        int dx, dy;
        int dFreq, dGain;  // expected change, within one step
    };
    const Case cases[] = {
        {61, 0, 36, 0},                     // about 1.68 pixels per index: one octave
        {-61, 0, -36, 0},  {0, -6, 0, 10},  // 6 pixels up: +1 dB
        {0, 30, 0, -50},                    // 30 pixels down: -5 dB
        {17, -12, 10, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        const EqDragMove m = EqDragMoveTo(s, &r, 1, anchor + QPoint(c.dx, c.dy), kOrigin, 30, 0, 394);
        ASSERT_EQ(m.kind, EqDragMove::Drag);
        EXPECT_NEAR(m.freq - f0, c.dFreq, 1);
        EXPECT_NEAR(m.gain - g0, c.dGain, 1);
    }
}

TEST(CurveDrag, LimitsOfFrequencyRangeAndGain)
{
    struct Case {
        int x, y;
        int fmin, fmax;
        int freq, gain;
    };
    // Saved marker at band (300, 128), anchor at its centre, which maps to
    // index 299 at this position.
    const QRect r = BandMarkerRect({300, 20, 128, 0}, kOrigin);
    const QPoint a = r.topLeft() + QPoint(7, 7);
    const Case cases[] = {
        // A high shelf's range starts at 1.0 kHz.
        {a.x() - 200, a.y(), 238, 394, 238, 128}, {a.x() + 150, a.y(), 0, 300, 300, 128},
        {a.x() - 560, a.y(), 0, 394, 0, 128},     {a.x() + 300, a.y(), 0, 394, 394, 128},
        {a.x(), a.y() - 150, 0, 394, 299, 248},   {a.x(), a.y() + 150, 0, 394, 299, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        if (!InDragArea({c.x, c.y}, kOrigin)) {
            // Direct mapping for points outside the area the page tracks.
            EXPECT_EQ(DragFreqIndex(c.x, r.left(), a.x(), kOrigin.x(), 30, c.fmin, c.fmax), c.freq);
            EXPECT_EQ(DragGain(c.y, r.top(), a.y(), kOrigin.y()), c.gain);
            continue;
        }
        EqDragState s;
        s.anchor = a;
        ASSERT_EQ(EqDragPress(s, &r, 1, a), 0);
        const EqDragMove m = EqDragMoveTo(s, &r, 1, {c.x, c.y}, kOrigin, 30, c.fmin, c.fmax);
        EXPECT_EQ(m.freq, c.freq);
        EXPECT_EQ(m.gain, c.gain);
    }
    // Extreme coordinates neither overflow nor leave the ranges.
    EXPECT_EQ(DragFreqIndex(INT_MAX, 0, INT_MIN, 0, 30, 0, 394), 394);
    EXPECT_EQ(DragFreqIndex(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 30, 0, 394), 0);
    EXPECT_EQ(DragGain(INT_MIN, INT_MAX, INT_MIN, INT_MAX), 248);
    EXPECT_EQ(DragGain(INT_MAX, INT_MAX, INT_MIN, INT_MIN), 8);
}

TEST(CurveDrag, StatesHoverPressMoveLeaveRelease)
{
    const QRect rects[2] = {BandMarkerRect({200, 20, 128, 0}, kOrigin),
                            BandMarkerRect({300, 20, 160, 0}, kOrigin)};
    EqDragState s;
    const QPoint onSecond = rects[1].topLeft() + QPoint(3, 4);
    const QPoint empty = kOrigin + QPoint(100, 200);

    // Hovering: arrow off the markers, size-all over one, anchor recorded there.
    EqDragMove m = EqDragMoveTo(s, rects, 2, empty, kOrigin, 31, 0, 394);
    EXPECT_EQ(m.kind, EqDragMove::Hover);
    EXPECT_EQ(m.cursor, Qt::ArrowCursor);
    EXPECT_EQ(s.anchor, QPoint());
    m = EqDragMoveTo(s, rects, 2, onSecond, kOrigin, 31, 0, 394);
    EXPECT_EQ(m.cursor, Qt::SizeAllCursor);
    EXPECT_EQ(s.anchor, onSecond);
    EXPECT_EQ(s.dragging, 0);

    // A press off the markers takes nothing.
    EXPECT_EQ(EqDragPress(s, rects, 2, empty), -1);
    EXPECT_EQ(s.dragging, 0);
    // A press on a marker starts its drag and saves its rectangle.
    EXPECT_EQ(EqDragPress(s, rects, 2, onSecond), 1);
    EXPECT_EQ(s.dragging, 1);
    EXPECT_EQ(s.dragBand, 1);
    EXPECT_EQ(s.savedRect, rects[1]);

    m = EqDragMoveTo(s, rects, 2, onSecond + QPoint(20, 0), kOrigin, 31, 0, 394);
    EXPECT_EQ(m.kind, EqDragMove::Drag);
    EXPECT_EQ(m.cursor, Qt::CrossCursor);
    EXPECT_FALSE(m.releaseCapture);

    // Leaving the tracking area ends the drag with the button still down.
    m = EqDragMoveTo(s, rects, 2, kOrigin + QPoint(10, 100), kOrigin, 31, 0, 394);
    EXPECT_EQ(m.kind, EqDragMove::Left);
    EXPECT_EQ(m.cursor, Qt::ArrowCursor);
    EXPECT_TRUE(m.releaseCapture);
    EXPECT_EQ(s.dragging, 0);
    m = EqDragMoveTo(s, rects, 2, kOrigin + QPoint(10, 100), kOrigin, 31, 0, 394);
    EXPECT_FALSE(m.releaseCapture);
    EXPECT_FALSE(EqDragRelease(s));

    ASSERT_EQ(EqDragPress(s, rects, 2, onSecond), 1);
    EXPECT_TRUE(EqDragRelease(s));
    EXPECT_EQ(s.dragging, 0);
    m = EqDragMoveTo(s, rects, 2, empty, kOrigin, 31, 0, 394);
    EXPECT_EQ(m.kind, EqDragMove::Hover);
}

}  // namespace
