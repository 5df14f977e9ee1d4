#include "CurvePainter.h"

#include "ChannelPageTable.h"

#include "FreqTables.h"
#include "PackedPicture.h"

#include <QFont>
#include <QPen>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>

namespace {

const QColor kGraphGround(8, 7, 20);
const QColor kTextColour(220, 220, 220);

const QFont& GraphFont()
{
    static const QFont font = [] {
        QFont f(QStringLiteral("Microsoft Sans Serif"));
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(8.2);
        return f;
    }();
    return font;
}

// y of a level, limited to the grid.
int ClampedY(double r)
{
    if (r > 15)
        return PLOT_TOP;
    if (r < -15)
        return PLOT_BOTTOM;
    return std::clamp(LevelToY(r), int(PLOT_TOP), int(PLOT_BOTTOM));
}

void DrawGrid(QPainter& p, const CurveStyle& style)
{
    p.setPen(QPen(style.grid, 1));
    char text[16];
    const int textH = 16;
    for (int y = PLOT_TOP; y <= PLOT_BOTTOM; y += 30) {
        p.drawLine(PLOT_LEFT, y, PLOT_RIGHT, y);
        const int value = 15 - (y - 15) / 6;
        if (value > 0)
            std::snprintf(text, sizeof text, "+%d", value);
        else if (value == 0)
            std::snprintf(text, sizeof text, "0dB");
        else
            std::snprintf(text, sizeof text, "%d", value);
        p.setPen(kTextColour);
        p.drawText(QRect(0, y - 7, 45, textH), Qt::AlignRight | Qt::AlignTop, QString::fromLatin1(text));
        p.setPen(QPen(style.grid, 1));
    }
    for (int d = 10; d <= 1000; d *= 10) {
        for (int j = 0; j <= 8; ++j) {
            const int x = GridLineX(FreqToIndex(double(d) * (j + 2)));
            p.drawLine(x, PLOT_TOP, x, PLOT_BOTTOM);
        }
    }
    static const char* const kLabels[11] = {"20", "50", "100", "200", "500", "1k",
                                            "2k", "5k", "10k", "20k", "50k"};
    static const int kBase[11] = {1, 80, 140, 202, 281, 343, 404, 483, 545, 606, 685};
    p.setPen(kTextColour);
    for (int i = 0; i <= 9; ++i) {
        if (i == 1 || i == 4 || i == 7)
            continue;
        const int len = int(std::strlen(kLabels[i]));
        const int x = kBase[i] - 3 * len + 108;
        p.drawText(QRect(x, 200, 60, textH), Qt::AlignLeft | Qt::AlignTop, QString::fromLatin1(kLabels[i]));
    }
    p.setPen(QPen(style.grid, 1));
    p.drawLine(PLOT_LEFT, PLOT_ZERO_Y, PLOT_RIGHT, PLOT_ZERO_Y);
    const QPoint frame[5] = {{PLOT_LEFT, PLOT_TOP},
                             {PLOT_LEFT, PLOT_BOTTOM},
                             {PLOT_RIGHT, PLOT_BOTTOM},
                             {PLOT_RIGHT, PLOT_TOP},
                             {PLOT_LEFT, PLOT_TOP}};
    p.drawPolyline(frame, 5);
}

// Top row of the translucent area in `column`, whose top edge runs from
// (column, y0) to (column + 1, y1): the pixels Qt's aliased odd-even fill of
// that outline covers, worked out the way its scan converter does (16.16
// fixed point, centre sampling, the slope truncated) so the picture stays
// the same.
int FillTop(int column, int y0, int y1)
{
    if (y0 == y1)
        return y0;
    const bool down = y1 > y0;  // the edge falls to the right
    const int top = down ? y0 : y1;
    const int bottom = down ? y1 : y0;
    const std::int64_t slope = std::int64_t((down ? 1.0 : -1.0) / double(bottom - top) * 65536.0);
    std::int64_t x = 32768 + std::int64_t(down ? column : column + 1) * 65536 + ((slope * 32768) >> 16);
    for (int y = top; y < bottom; ++y, x += slope) {
        // Falling: rows whose crossing lies in this column are above the
        // curve. Rising: rows from the first such crossing are below it.
        if (((x >> 16) == column) != down)
            return y;
    }
    return bottom;
}

// Source-over of a premultiplied colour on an opaque pixel, rounded as Qt's
// solid fills round.
inline QRgb BlendOver(QRgb dst, QRgb colour, uint inverseAlpha)
{
    uint t = (dst & 0xff00ff) * inverseAlpha;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint u = ((dst >> 8) & 0xff00ff) * inverseAlpha;
    u = (u + ((u >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return colour + (u | t);
}

// The translucent area under the curve, blended straight into the image:
// `tops` holds the outline's y for every column PLOT_LEFT..PLOT_RIGHT. A
// pixel like the one blended before it (most are the ground) takes that
// result again: the graph is redrawn on every move of a marker drag.
void FillUnderCurve(QImage& image, const int* tops, const QColor& fill)
{
    const QRgb colour = qPremultiply(fill.rgba());
    const uint inverseAlpha = 255 - qAlpha(colour);
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* bits = reinterpret_cast<QRgb*>(image.bits());
    QRgb before = bits[PLOT_BOTTOM * stride];
    QRgb after = BlendOver(before, colour, inverseAlpha);
    for (int x = PLOT_LEFT; x < PLOT_RIGHT; ++x) {
        const int from = FillTop(x, tops[x - PLOT_LEFT], tops[x - PLOT_LEFT + 1]);
        for (int y = std::max(from, 0); y < PLOT_BOTTOM; ++y) {
            QRgb& px = bits[y * stride + x];
            if (px != before) {
                before = px;
                after = BlendOver(px, colour, inverseAlpha);
            }
            px = after;
        }
    }
}

// Draws the curve and returns, in `tops`, the outline of the area under it
// (PLOT_COLUMNS + 1 values): the curve limited to the grid.
void DrawCurve(QPainter& p, const CurveStyle& style, const double* R, int* tops)
{
    // The line breaks where the curve leaves the grid: out-of-range columns
    // only move the pen.
    p.setPen(QPen(style.curve, 2));
    QPoint run[PLOT_COLUMNS];
    int runLen = 0;
    run[runLen++] = QPoint(PLOT_LEFT, LevelToY(R[1]));
    tops[0] = ClampedY(R[1]);
    int lastY = ClampedY(R[1]);
    for (int v = 1; v < PLOT_COLUMNS; ++v) {
        const double r = R[ColumnIndex(v)];
        const int x = PLOT_LEFT + v;
        if (r >= -15 && r <= 15) {
            const int y = LevelToY(r);
            run[runLen++] = QPoint(x, y);
            lastY = std::clamp(y, int(PLOT_TOP), int(PLOT_BOTTOM));
            tops[v] = y;
        } else {
            if (runLen > 1)
                p.drawPolyline(run, runLen);
            runLen = 0;
            lastY = r > 15 ? int(PLOT_TOP) : int(PLOT_BOTTOM);
            run[runLen++] = QPoint(x, lastY);
            tops[v] = lastY;
        }
    }
    if (runLen > 1)
        p.drawPolyline(run, runLen);
    tops[PLOT_COLUMNS] = lastY;
}

void DrawMarkers(QPainter& p, const QRect* markers, int count, QPoint origin)
{
    p.setBrush(kGraphGround);
    char text[16];
    for (int k = count - 1; k >= 0; --k) {
        if (markers[k].width() <= 0)
            continue;  // a flat band has no marker
        const QRect r = markers[k].translated(-origin);
        p.setPen(QPen(Qt::white, 1));
        p.drawEllipse(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
        std::snprintf(text, sizeof text, "%d", k + 1);
        p.setPen(kTextColour);
        p.drawText(QRect(r.left() + 4, r.top() + 1, 30, 16), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromLatin1(text));
    }
    p.setBrush(Qt::NoBrush);
}

// 96 dpi, so the point size of the labels gives the pixel size the graph
// was laid out for.
constexpr int kDotsPerMeter = 3780;

// The ground, grid and labels of a style, drawn once: they only change with
// the style, and every mouse move of a marker drag redraws the graph. Kept
// packed (mostly runs of the ground colour), unpacked at each redraw. The
// pages draw on the GUI thread only.
const plat::PackedPicture& GridPicture(const CurveStyle& style)
{
    struct Entry {
        QRgb grid;
        plat::PackedPicture picture;
    };
    static std::deque<Entry> cache;  // references stay valid as it grows
    for (const Entry& e : cache) {
        if (e.grid == style.grid.rgba())
            return e.picture;
    }
    QImage image(GRAPH_W, GRAPH_H, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(kGraphGround);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(GraphFont());
    DrawGrid(p, style);
    p.end();
    cache.push_back({style.grid.rgba(), plat::PackedPicture(image)});
    return cache.back().picture;
}

void BeginGraphPainter(QPainter& p, QImage& image)
{
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(GraphFont());
}

}  // namespace

CurveStyle CurveStyleFor(int eqChannel)
{
    const ChannelPageSpec* spec = PageSpecOfChannel(eqChannel);
    if (!spec)
        spec = PageSpecOfChannel(EQ_MIC);
    return {spec->gridColour, spec->curveColour, spec->fillColour, spec->dragOffset};
}

int DrawEqCurve(QImage& image, const CurveScene& scene, QRect* markers)
{
    const plat::PackedPicture& grid = GridPicture(scene.style);
    if (image.size() != grid.size() || image.format() != QImage::Format_RGB32 ||
        image.dotsPerMeterX() != kDotsPerMeter || image.dotsPerMeterY() != kDotsPerMeter) {
        image = QImage(grid.size(), QImage::Format_RGB32);
        image.setDotsPerMeterX(kDotsPerMeter);
        image.setDotsPerMeterY(kDotsPerMeter);
    }
    grid.unpack(image, QRect(QPoint(0, 0), grid.size()), QPoint(0, 0));

    double R[RESPONSE_POINTS];
    ComputeResponse(scene.bands, scene.bypass, scene.crossover, R);

    QRect local[MAX_CURVE_BANDS];
    QRect* rects = markers ? markers : local;
    const int count = CalcBandMarkers(scene.bands, scene.origin, rects);

    int tops[PLOT_COLUMNS + 1];
    QPainter p;
    BeginGraphPainter(p, image);
    DrawCurve(p, scene.style, R, tops);
    p.end();
    FillUnderCurve(image, tops, scene.style.fill);
    BeginGraphPainter(p, image);
    DrawMarkers(p, rects, count, scene.origin);
    p.end();
    return count;
}

void BlitEqCurve(QPainter& page, const QImage& image, QPoint origin)
{
    page.drawImage(origin, image);
}
