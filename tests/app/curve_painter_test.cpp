// The drawn response graph: a few pixels of known places, and pictures of
// each page's graph for a look by eye.
#include "CurvePainter.h"
#include "FreqTables.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <set>

namespace {

const QRgb kGround = qRgb(8, 7, 20);

class CurvePainterTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "curve_painter_test";
            static char* argv[] = {arg0, nullptr};
            static QGuiApplication* app = new QGuiApplication(argc, argv);
            (void)app;
        }
    }

    void SetBand(int k, int freq, int bw, int gain, int type)
    {
        EqBandSet set = data.BandSet(channel);
        set.eqfreq[k] = freq;
        set.eqbw[k] = bw;
        set.eqgain[k] = gain;
        set.eqtype[k] = type;
    }
    void Flatten()
    {
        EqBandSet set = data.BandSet(channel);
        for (int k = 0; k < set.count; ++k)
            SetBand(k, 100 + 40 * k, 20, 128, 3);
    }
    CurveScene Scene(bool bypass = false, CrossoverInputs x = kNoCrossover)
    {
        CurveScene s;
        s.bands = data.BandSet(channel);
        s.bypass = bypass;
        s.crossover = x;
        s.style = CurveStyleFor(channel);
        s.origin = QPoint(130, 64);
        return s;
    }
    void Save(const QImage& img, const char* name)
    {
        const QString dir = QString::fromLocal8Bit(qgetenv("TEST_ARTIFACTS"));
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        EXPECT_TRUE(img.save(QDir(dir).filePath(QString::fromLatin1(name))));
    }

    // Columns that carry a vertical grid line.
    static std::set<int> GridColumns()
    {
        std::set<int> xs;
        for (int d = 10; d <= 1000; d *= 10)
            for (int j = 0; j <= 8; ++j)
                xs.insert(GridLineX(FreqToIndex(double(d) * (j + 2))));
        return xs;
    }
    // Pixel column of the curve that samples frequency index n.
    static int ColumnOf(int n)
    {
        for (int v = 1; v < PLOT_COLUMNS; ++v)
            if (ColumnIndex(v) == n)
                return PLOT_LEFT + v;
        return -1;
    }
    static QRgb Blend(QColor fill, QRgb under)
    {
        const double a = fill.alpha() / 255.0;
        return qRgb(int(fill.red() * a + qRed(under) * (1 - a) + 0.5),
                    int(fill.green() * a + qGreen(under) * (1 - a) + 0.5),
                    int(fill.blue() * a + qBlue(under) * (1 - a) + 0.5));
    }
    static bool Near(QRgb a, QRgb b, int tol = 2)
    {
        return std::abs(qRed(a) - qRed(b)) <= tol && std::abs(qGreen(a) - qGreen(b)) <= tol &&
               std::abs(qBlue(a) - qBlue(b)) <= tol;
    }
    static bool AnyPixel(const QImage& img, QRect area, QRgb colour, int tol = 2)
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (Near(img.pixel(x, y), colour, tol))
                    return true;
        return false;
    }
    static bool AnyNotGround(const QImage& img, QRect area)
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (img.pixel(x, y) != kGround)
                    return true;
        return false;
    }

    CVxDATA data;
    int channel = EQ_MIC;
};

TEST_F(CurvePainterTest, GridLabelsAndFlatCurve)
{
    Flatten();
    QImage img;
    QRect markers[MAX_CURVE_BANDS];
    ASSERT_EQ(DrawEqCurve(img, Scene(), markers), 7);
    Save(img, "curve_flat_mic.png");
    ASSERT_EQ(img.size(), QSize(GRAPH_W, GRAPH_H));
    const CurveStyle st = CurveStyleFor(EQ_MIC);

    EXPECT_EQ(img.pixel(5, 5), kGround);
    EXPECT_EQ(img.pixel(755, 205), kGround);
    // Horizontal grid lines and the frame in the grid colour; under the
    // curve they shine through the fill.
    for (int y : {15, 45, 75}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(Near(img.pixel(60, y), st.grid.rgb())) << std::hex << img.pixel(60, y);
    }
    for (int y : {135, 165}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(Near(img.pixel(60, y), Blend(st.fill, st.grid.rgb()))) << std::hex << img.pixel(60, y);
    }
    EXPECT_TRUE(Near(img.pixel(50, 60), st.grid.rgb()));
    EXPECT_TRUE(Near(img.pixel(715, 60), st.grid.rgb()));
    // Vertical lines at 100 Hz and 1 kHz.
    EXPECT_TRUE(Near(img.pixel(GridLineX(FreqToIndex(100)), 40), st.grid.rgb()));
    EXPECT_TRUE(Near(img.pixel(GridLineX(238), 40), st.grid.rgb()));
    // Above the 0 dB curve is ground, below it the translucent fill.
    EXPECT_EQ(img.pixel(60, 60), kGround);
    EXPECT_TRUE(Near(img.pixel(60, 150), Blend(st.fill, kGround))) << std::hex << img.pixel(60, 150);
    EXPECT_TRUE(AnyPixel(img, QRect(60, 103, 1, 5), Blend(st.fill, st.curve.rgb()), 3) ||
                AnyPixel(img, QRect(60, 103, 1, 5), st.curve.rgb(), 3));
    // dB labels left of the grid, frequency labels under it.
    EXPECT_TRUE(AnyNotGround(img, QRect(20, 98, 26, 12)));    // "0dB"
    EXPECT_TRUE(AnyNotGround(img, QRect(20, 8, 26, 12)));     // "+15"
    EXPECT_TRUE(AnyNotGround(img, QRect(445, 200, 12, 11)));  // "1k"
    EXPECT_FALSE(AnyNotGround(img, QRect(0, 0, 45, 5)));
    // Flat bands draw no markers.
    EXPECT_FALSE(AnyPixel(img, QRect(51, 16, 663, 88), qRgb(255, 255, 255), 0));
}

TEST_F(CurvePainterTest, LabelPositions)
{
    Flatten();
    QImage img;
    DrawEqCurve(img, Scene(), nullptr);
    // Frequency labels start at their x, under the grid, with nothing just
    // before them.
    for (int x : {103, 239, 301, 445, 506, 644, 705}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(AnyNotGround(img, QRect(x, 200, 7, 11)));
        EXPECT_FALSE(AnyNotGround(img, QRect(x - 6, 196, 5, 15)));
    }
    // The 50 Hz, 500 Hz and 5 kHz labels are left out.
    for (int x : {80 - 6 + 108, 281 - 9 + 108, 483 - 6 + 108}) {
        SCOPED_TRACE(x);
        EXPECT_FALSE(AnyNotGround(img, QRect(x + 2, 200, 8, 11)));
    }
    // dB labels end at x 45, their upper edge at the line's y - 7.
    for (int y = 15; y <= 195; y += 30) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(AnyNotGround(img, QRect(36, y - 7, 10, 14)));
        EXPECT_FALSE(AnyNotGround(img, QRect(46, y - 7, 3, 14)));  // x 49 takes the curve pen's cap
        EXPECT_FALSE(AnyNotGround(img, QRect(0, y - 7, 12, 14)));
    }
}

TEST_F(CurvePainterTest, PeakMarkerAndBypass)
{
    Flatten();
    SetBand(0, 238, 20, 248, 0);  // +12 dB at 1 kHz
    const CurveStyle st = CurveStyleFor(EQ_MIC);
    const std::set<int> grid = GridColumns();
    int x = ColumnOf(238);
    while (grid.count(x))
        ++x;

    QImage img;
    QRect markers[MAX_CURVE_BANDS];
    DrawEqCurve(img, Scene(), markers);
    Save(img, "curve_peak_mic.png");
    // The curve top at +12 dB is y 33: filled under it, ground above it.
    EXPECT_EQ(img.pixel(x, 25), kGround);
    EXPECT_TRUE(Near(img.pixel(x, 60), Blend(st.fill, kGround))) << std::hex << img.pixel(x, 60);
    // The marker: a white ring in its rectangle, drawn over the curve.
    const QRect m = markers[0].translated(-QPoint(130, 64));
    EXPECT_EQ(m.size(), QSize(MARKER_SIZE, MARKER_SIZE));
    EXPECT_TRUE(AnyPixel(img, QRect(m.left(), m.top() + 4, 2, 6), qRgb(255, 255, 255), 0));
    EXPECT_TRUE(AnyPixel(img, QRect(m.right() - 1, m.top() + 4, 2, 6), qRgb(255, 255, 255), 0));
    EXPECT_TRUE(AnyPixel(img, QRect(m.left() + 4, m.top(), 6, 2), qRgb(255, 255, 255), 0));
    // Its inside is the ground, covering the curve fill, apart from the number.
    EXPECT_EQ(img.pixel(m.left() + 2, m.top() + 11), kGround);

    // Bypass: the flat curve again, the marker stays at its stored gain.
    QImage by;
    QRect byMarkers[MAX_CURVE_BANDS];
    DrawEqCurve(by, Scene(true), byMarkers);
    Save(by, "curve_peak_mic_bypass.png");
    EXPECT_EQ(by.pixel(x, 60), kGround);
    EXPECT_TRUE(Near(by.pixel(x, 150), Blend(st.fill, kGround)));
    EXPECT_EQ(byMarkers[0], markers[0]);
    EXPECT_TRUE(AnyPixel(by, QRect(m.left(), m.top() + 4, 2, 6), qRgb(255, 255, 255), 0));
}

TEST_F(CurvePainterTest, CurveLeavingTheGridIsCutAndFilledToTheEdge)
{
    Flatten();
    SetBand(0, 238, 41, 248, 0);
    SetBand(1, 238, 41, 248, 0);  // +24 dB at the centre
    SetBand(2, 60, 41, 8, 0);
    SetBand(3, 60, 41, 8, 0);  // -24 dB at 31 Hz
    const CurveStyle st = CurveStyleFor(EQ_MIC);
    const std::set<int> grid = GridColumns();
    int up = ColumnOf(238);
    while (grid.count(up))
        ++up;
    int down = ColumnOf(60);
    while (grid.count(down))
        ++down;

    QImage img;
    QRect markers[MAX_CURVE_BANDS];
    DrawEqCurve(img, Scene(), markers);
    Save(img, "curve_clipped_mic.png");
    // Above +15 dB the fill reaches the top grid edge and nothing is drawn
    // above the frame.
    EXPECT_TRUE(Near(img.pixel(up, 17), Blend(st.fill, kGround))) << std::hex << img.pixel(up, 17);
    EXPECT_EQ(img.pixel(up, 10), kGround);
    // Below -15 dB there is no fill and no curve (the markers of the cut
    // bands sit lower, at -12 dB).
    for (int y = 16; y < 150; ++y) {
        if (y % 30 == 15 || y == 105)
            continue;  // grid lines
        ASSERT_EQ(img.pixel(down, y), kGround) << y;
    }
}

TEST_F(CurvePainterTest, EveryPageStyleAndTheSubwooferCrossover)
{
    struct Case {
        int channel;
        const char* file;
    };
    for (const Case& c : {Case{EQ_MIC, "curve_page_mic.png"}, Case{EQ_MUSIC, "curve_page_music.png"},
                          Case{EQ_CENTER, "curve_page_center.png"}, Case{EQ_SUB, "curve_page_sub.png"},
                          Case{EQ_MAIN, "curve_page_main.png"}}) {
        SCOPED_TRACE(c.file);
        channel = c.channel;
        EqBandSet set = data.BandSet(channel);
        for (int k = 0; k < set.count; ++k)
            SetBand(k, 60 + 45 * k, 10 + 4 * k, k % 2 ? 80 : 190, k == 0 ? 2 : 0);
        const CrossoverInputs x = channel == EQ_SUB ? CrossoverInputs{300, 22, 80, 20} : kNoCrossover;
        QImage img;
        QRect markers[MAX_CURVE_BANDS];
        EXPECT_EQ(DrawEqCurve(img, Scene(false, x), markers), set.count);
        Save(img, c.file);
        const CurveStyle st = CurveStyleFor(channel);
        EXPECT_TRUE(Near(img.pixel(60, 45), st.grid.rgb()));
        // Every marker is drawn, numbered 1 at the lowest band.
        for (int k = 0; k < set.count; ++k) {
            const QRect m = markers[k].translated(-QPoint(130, 64));
            EXPECT_TRUE(AnyPixel(img, QRect(m.left(), m.top() + 4, 2, 6), qRgb(255, 255, 255), 0)) << k;
        }
    }
    // With the crossover the subwoofer graph falls far below -15 dB at both
    // ends: no fill at the top of the lowest and highest columns' grid.
    channel = EQ_SUB;
    Flatten();
    QImage img;
    DrawEqCurve(img, Scene(true, {238, 19, 100, 19}), nullptr);
    Save(img, "curve_sub_crossover_bypass.png");
    const CurveStyle st = CurveStyleFor(EQ_SUB);
    EXPECT_EQ(img.pixel(PLOT_LEFT + 3, 190), kGround);
    EXPECT_EQ(img.pixel(PLOT_RIGHT - 3, 190), kGround);
    int mid = ColumnOf(170);
    while (GridColumns().count(mid))
        ++mid;
    EXPECT_TRUE(Near(img.pixel(mid, 150), Blend(st.fill, kGround)));
}

TEST_F(CurvePainterTest, ReusesTheImageAndStylesFallBack)
{
    Flatten();
    QImage img(10, 10, QImage::Format_ARGB32);
    DrawEqCurve(img, Scene(), nullptr);
    EXPECT_EQ(img.size(), QSize(GRAPH_W, GRAPH_H));
    const QImage first = img.copy();
    const uchar* bits = img.constBits();
    DrawEqCurve(img, Scene(), nullptr);
    EXPECT_EQ(img.constBits(), bits);
    EXPECT_EQ(img, first);
    EXPECT_EQ(CurveStyleFor(99).curve, CurveStyleFor(EQ_MIC).curve);
    EXPECT_EQ(CurveStyleFor(EQ_MUSIC).fill, QColor(43, 68, 235, 170));
    EXPECT_EQ(CurveStyleFor(EQ_CENTER).dragOffset, 30);
    EXPECT_EQ(CurveStyleFor(EQ_SUB).dragOffset, 30);
    EXPECT_EQ(CurveStyleFor(EQ_MAIN).dragOffset, 31);
    // A page with no band set draws the empty graph without markers.
    CurveScene empty = Scene();
    empty.bands = data.BandSet(-1);
    QRect markers[MAX_CURVE_BANDS];
    EXPECT_EQ(DrawEqCurve(img, empty, markers), 0);
}

}  // namespace
