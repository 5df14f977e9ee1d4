#include "CurvePainter.h"

#include "ChannelPageTable.h"

#include "FreqTables.h"

#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const QColor kGraphGround(8, 7, 20);
const QColor kTextColour(220, 220, 220);

QFont GraphFont()
{
    QFont f(QStringLiteral("Microsoft Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.2);
    return f;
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
        p.drawText(QRect(0, y - 7, 45, textH), Qt::AlignRight | Qt::AlignTop,
                   QString::fromLatin1(text));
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
        p.drawText(QRect(x, 200, 60, textH), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromLatin1(kLabels[i]));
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

void DrawCurve(QPainter& p, const CurveStyle& style, const double* R)
{
    // The line breaks where the curve leaves the grid: out-of-range columns
    // only move the pen.
    p.setPen(QPen(style.curve, 2));
    QPoint run[PLOT_COLUMNS];
    int runLen = 0;
    run[runLen++] = QPoint(PLOT_LEFT, LevelToY(R[1]));
    QPainterPath fill;
    fill.setFillRule(Qt::OddEvenFill);
    fill.moveTo(PLOT_LEFT, ClampedY(R[1]));
    int lastY = ClampedY(R[1]);
    for (int v = 1; v < PLOT_COLUMNS; ++v) {
        const double r = R[ColumnIndex(v)];
        const int x = PLOT_LEFT + v;
        if (r >= -15 && r <= 15) {
            const int y = LevelToY(r);
            run[runLen++] = QPoint(x, y);
            lastY = std::clamp(y, int(PLOT_TOP), int(PLOT_BOTTOM));
        } else {
            if (runLen > 1)
                p.drawPolyline(run, runLen);
            runLen = 0;
            lastY = r > 15 ? int(PLOT_TOP) : int(PLOT_BOTTOM);
            run[runLen++] = QPoint(x, lastY);
        }
        fill.lineTo(x, r >= -15 && r <= 15 ? LevelToY(r) : lastY);
    }
    if (runLen > 1)
        p.drawPolyline(run, runLen);
    fill.lineTo(PLOT_RIGHT, lastY);
    fill.lineTo(PLOT_RIGHT, PLOT_BOTTOM);
    fill.lineTo(PLOT_LEFT, PLOT_BOTTOM);
    fill.closeSubpath();
    p.fillPath(fill, style.fill);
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
    if (image.width() != GRAPH_W || image.height() != GRAPH_H ||
        image.format() != QImage::Format_RGB32) {
        image = QImage(GRAPH_W, GRAPH_H, QImage::Format_RGB32);
        // 96 dpi, so the point size of the labels gives the pixel size the
        // graph was laid out for.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
    }
    image.fill(kGraphGround);

    double R[RESPONSE_POINTS];
    ComputeResponse(scene.bands, scene.bypass, scene.crossover, R);

    QRect local[MAX_CURVE_BANDS];
    QRect* rects = markers ? markers : local;
    const int count = CalcBandMarkers(scene.bands, scene.origin, rects);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(GraphFont());
    DrawGrid(p, scene.style);
    DrawCurve(p, scene.style, R);
    DrawMarkers(p, rects, count, scene.origin);
    p.end();
    return count;
}

void BlitEqCurve(QPainter& page, const QImage& image, QPoint origin)
{
    page.drawImage(origin, image);
}
