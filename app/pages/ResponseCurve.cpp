#include "ResponseCurve.h"

#include "FreqTables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

CurveBand CurveBandAt(const EqBandSet& set, int k)
{
    CurveBand b;
    if (k < 0 || k >= set.count)
        return b;
    if (set.eqfreq)
        b.freq = set.eqfreq[k];
    if (set.eqbw)
        b.bw = set.eqbw[k];
    if (set.eqgain)
        b.gain = set.eqgain[k];
    if (set.eqtype)
        b.type = set.eqtype[k];
    return b;
}

namespace {

// cos F of the band shape, worked out once by the same calls, so every term
// is the same double: a redraw (every move of a marker drag) would otherwise
// take 395 cosines per band. F is a half turn, a full turn, or one degree
// per index for theta 180..540.
struct TurnCosines {
    double half;
    double full;
    double degree[361];  // theta 180..540
};

const TurnCosines& Cosines()
{
    static const TurnCosines table = [] {
        constexpr double pi = std::numbers::pi;
        TurnCosines t{};
        t.half = std::cos(pi);
        t.full = std::cos(2 * pi);
        for (int theta = 180; theta <= 540; ++theta)
            t.degree[theta - 180] = std::cos(2 * pi * theta / 360);
        return t;
    }();
    return table;
}

// What a band's term needs beyond the index, worked out once per band.
struct BandShape {
    int freq;
    int type;
    double w;
    double top;  // the numerator, alike at every index
};

BandShape ShapeOf(const CurveBand& b)
{
    BandShape s;
    // A corrupt document may carry any index: keep it on the table.
    s.freq = std::clamp(b.freq, 0, FREQ_MAX_INDEX);
    s.type = b.type;
    // Codes below 2 do not exist; limiting them keeps b below 1 (where the
    // shape would turn over) and 43 - c from overflowing.
    const int c = std::max(b.bw, BW_CODE_MIN);
    const int v = (c <= 41) ? 43 - c : 2;
    const double w = 0.6 + 0.3 * v / 47;
    // A gain outside the codes draws as the nearest code.
    const double g = vxconv::GainDb(std::clamp(b.gain, vxconv::GAIN_CODE_MIN, vxconv::GAIN_CODE_MAX));
    s.w = w;
    s.top = g * (1 - w) / (1 + w) * (1 - w * w);
    return s;
}

double TermAt(int n, const BandShape& s)
{
    const int theta = n - s.freq + 360;  // one index is one degree
    const TurnCosines& cosines = Cosines();
    double cosF;
    if ((s.type == vxeq::TYPE_LOW_SHELF && theta < 360) || (s.type == vxeq::TYPE_HIGH_SHELF && theta > 360))
        cosF = cosines.full;  // a shelf keeps its full gain on its own side
    else if (theta < 180 || theta > 540)
        cosF = cosines.half;
    else
        cosF = cosines.degree[theta - 180];
    const double w = s.w;
    return s.top / (1 - 2 * w * cosF + w * w);
}

}  // namespace

double BandTerm(int n, const CurveBand& b)
{
    if (b.type == vxeq::TYPE_FLAT)
        return 0;
    return TermAt(n, ShapeOf(b));
}

void ComputeResponse(const CurveBand* bands, int count, bool bypass, const CrossoverInputs& x, double* out)
{
    std::fill(out, out + RESPONSE_POINTS, 0.0);
    AddCrossoverSlopes(out, x);
    count = std::clamp(count, 0, int(MAX_CURVE_BANDS));
    for (int k = 0; k < count; ++k) {
        CurveBand b = bands[k];
        if (bypass)
            b.gain = BAND_GAIN_ZERO;
        if (b.type == vxeq::TYPE_FLAT || b.gain == BAND_GAIN_ZERO)
            continue;  // adds 0 everywhere
        const BandShape shape = ShapeOf(b);
        for (int n = 0; n < RESPONSE_POINTS; ++n)
            out[n] += TermAt(n, shape);
    }
    out[0] = out[1];
}

void ComputeResponse(const EqBandSet& set, bool bypass, const CrossoverInputs& x, double* out)
{
    CurveBand bands[MAX_CURVE_BANDS];
    const int count = std::clamp(set.count, 0, int(MAX_CURVE_BANDS));
    for (int k = 0; k < count; ++k)
        bands[k] = CurveBandAt(set, k);
    ComputeResponse(bands, count, bypass, x, out);
}

int ColumnIndex(int v)
{
    return v * RESPONSE_POINTS / PLOT_COLUMNS;
}

int LevelToY(double r)
{
    return int(std::floor(double(PLOT_ZERO_Y) - r * double(PLOT_PX_PER_DB)));
}

int GridLineX(int n)
{
    return int(n * 1.68 + 50);
}

QPoint GraphOrigin(const QRect& graphRect)
{
    // Edges as the platform gives them: right and bottom exclusive.
    const int left = graphRect.left();
    const int right = graphRect.left() + graphRect.width();
    const int top = graphRect.top();
    const int bottom = graphRect.top() + graphRect.height();
    return QPoint((left + right - GRAPH_W) / 2, (top + bottom - GRAPH_H) / 2);
}

QRect BandMarkerRect(const CurveBand& b, QPoint origin)
{
    const int f = std::clamp(b.freq, 0, FREQ_MAX_INDEX);
    const int n = FreqToIndex(FreqHzTable[f]);
    int left = origin.x() + n * PLOT_COLUMNS / RESPONSE_POINTS + 43;
    int right = left + MARKER_SIZE;
    const int top = int(origin.y() + 105 - vxconv::GainTenths(b.gain) / 1.67 - 7);
    const int bottom = top + MARKER_SIZE;
    if (b.type == vxeq::TYPE_FLAT)
        left = right = -10;
    // Right and bottom edges exclusive, as the markers are hit-tested.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

int CalcBandMarkers(const EqBandSet& set, QPoint origin, QRect* rects)
{
    const int count = std::clamp(set.count, 0, int(MAX_CURVE_BANDS));
    for (int k = 0; k < count; ++k)
        rects[k] = BandMarkerRect(CurveBandAt(set, k), origin);
    return count;
}

int HitBandMarker(const QRect* rects, int count, QPoint p)
{
    for (int k = 0; k < count; ++k) {
        const QRect& r = rects[k];
        // Half-open test: an empty (flat) rectangle contains nothing.
        if (p.x() >= r.left() && p.x() < r.left() + r.width() && p.y() >= r.top() &&
            p.y() < r.top() + r.height())
            return k;
    }
    return -1;
}

bool InDragArea(QPoint p, QPoint origin)
{
    const int dx = p.x() - origin.x();
    const int dy = p.y() - origin.y();
    return !(dx < 38 || dx > 912 || dy < 3 || dy > 227);
}

int DragFreqIndex(int x, int savedLeft, int anchorX, int originX, int dragOffset, int fmin, int fmax)
{
    const long long scaled = static_cast<long long>(x) * RESPONSE_POINTS;
    long long n = (scaled >= 0 ? scaled / PLOT_COLUMNS : -((-scaled + PLOT_COLUMNS - 1) / PLOT_COLUMNS)) +
                  (static_cast<long long>(savedLeft) - anchorX) - originX + dragOffset;
    n = std::clamp<long long>(n, 0, FREQ_MAX_INDEX);
    int idx = FreqToIndex(FreqHzTable[n]);
    // Minimum first, then maximum, as the page's range labels read.
    if (idx < fmin)
        idx = fmin;
    if (idx > fmax)
        idx = fmax;
    return idx;
}

int DragGain(int y, int savedTop, int anchorY, int originY)
{
    const double g =
        (double(originY) + 98 - (double(savedTop) + y - anchorY)) * 1.67 + vxconv::GAIN_CODE_ZERO;
    const double t = std::trunc(g);
    return int(std::clamp(t, double(BAND_GAIN_MIN), double(BAND_GAIN_MAX)));
}

int EqDragPress(EqDragState& s, const QRect* rects, int count, QPoint p)
{
    const int k = HitBandMarker(rects, count, p);
    if (k < 0)
        return -1;
    s.dragBand = k;
    s.dragging = 1;
    s.savedRect = rects[k];
    // The anchor is where this press took the marker: a marker that moved
    // under a still pointer (a reload, a typed value) must not jump back
    // toward the last hover point.
    s.anchor = p;
    return k;
}

EqDragMove EqDragMoveTo(EqDragState& s, const QRect* rects, int count, QPoint p, QPoint origin,
                        int dragOffset, int fmin, int fmax)
{
    EqDragMove m;
    if (!InDragArea(p, origin)) {
        m.kind = EqDragMove::Left;
        m.cursor = Qt::ArrowCursor;
        if (s.dragging) {
            s.dragging = 0;
            m.releaseCapture = true;
        }
        return m;
    }
    if (s.dragging) {
        m.kind = EqDragMove::Drag;
        m.cursor = Qt::CrossCursor;
        m.freq = DragFreqIndex(p.x(), s.savedRect.left(), s.anchor.x(), origin.x(), dragOffset, fmin, fmax);
        m.gain = DragGain(p.y(), s.savedRect.top(), s.anchor.y(), origin.y());
        return m;
    }
    m.kind = EqDragMove::Hover;
    m.cursor = Qt::ArrowCursor;
    for (int k = 0; k < count; ++k) {
        if (HitBandMarker(&rects[k], 1, p) == 0) {
            m.cursor = Qt::SizeAllCursor;
            s.anchor = p;
        }
    }
    return m;
}

bool EqDragRelease(EqDragState& s)
{
    const bool was = s.dragging != 0;
    s.dragging = 0;
    return was;
}
