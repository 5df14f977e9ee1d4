#include "KeyshiftArt.h"

#include "SkinArt.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace keyshiftart {

namespace {

constexpr const char* kLabels[kCells] = {"b7", "b6", "b5", "b4", "b3", "b2", "b1", "#",
                                         "#1", "#2", "#3", "#4", "#5", "#6", "#7"};
constexpr int kCellIds[kCells] = {247, 246, 245, 244, 243, 242, 241, 233, 234, 235, 236, 237, 238, 239, 240};

// Label baseline shared by strip and highlight so the two line up when the
// highlight is laid over the strip 2 pixels down.
constexpr int kLabelTopInStrip = 6;

QImage paintStrip()
{
    QImage img = skinart::blank(298, 18, QColor(18, 20, 26));
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Bezel line along the top, where the highlight never reaches.
        p.fillRect(QRect(0, 0, 298, 2), QColor(52, 56, 66));
        for (int i = 0; i < kCells; ++i) {
            const int x = i * kCellPitch;
            const int w = (i == kCells - 1) ? 298 - x : kCellPitch;
            const QRectF cell(x + 0.5, 2.5, w - 1.0, 15.0);
            skinart::fillSlab(p, cell, 2.0, QColor(58, 62, 74), QColor(28, 30, 38), QColor(8, 9, 12));
            // Thin light catch along the cell's upper edge.
            p.setPen(QPen(QColor(96, 102, 118), 1.0));
            p.drawLine(QPointF(x + 2.5, 3.5), QPointF(x + w - 2.5, 3.5));
        }
        // The unshifted key gets a small marker under its label.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 126, 140));
        p.drawRect(QRectF(7 * kCellPitch + 8, 15, 4, 1));
    }
    for (int i = 0; i < kCells; ++i) {
        const int w = (i == kCells - 1) ? 298 - i * kCellPitch : kCellPitch;
        const int tw = skinart::textWidth(kLabels[i]);
        skinart::drawText(img, i * kCellPitch + (w - tw) / 2, kLabelTopInStrip, kLabels[i],
                          qRgb(255, 255, 255), qRgb(0, 0, 0));
    }
    return img;
}

QImage paintCell(int v)
{
    const int w = (v == 0 || v == kCells - 1) ? 19 : 20;
    QImage img = skinart::blank(w, 18, QColor(18, 20, 26));
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Lit red key; its lowest rows fall outside the strip when laid over it.
        skinart::fillSlab(p, QRectF(0.5, 0.5, w - 1.0, 15.0), 2.0, QColor(236, 64, 52), QColor(150, 18, 16),
                          QColor(70, 6, 6));
        p.setPen(QPen(QColor(255, 160, 148), 1.0));
        p.drawLine(QPointF(2.5, 1.5), QPointF(w - 2.5, 1.5));
    }
    const int tw = skinart::textWidth(kLabels[v]);
    // The 20-pixel cells are drawn at their strip position, so centre on the
    // same column as the strip's label.
    const int stripW = (v == kCells - 1) ? 298 - v * kCellPitch : kCellPitch;
    skinart::drawText(img, (stripW - tw) / 2, kLabelTopInStrip - 2, kLabels[v], qRgb(255, 255, 255),
                      qRgb(90, 0, 0));
    return img;
}

}  // namespace

int cellPictureId(int v)
{
    return (v >= 0 && v < kCells) ? kCellIds[v] : kCellIds[0];
}

QImage picture(int id)
{
    static QMutex mutex;
    static QHash<int, QImage> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.find(id);
    if (it != cache.end())
        return *it;
    QImage img;
    if (id == kStripId) {
        img = paintStrip();
    } else {
        for (int v = 0; v < kCells; ++v)
            if (kCellIds[v] == id)
                img = paintCell(v);
    }
    if (!img.isNull())
        cache.insert(id, img);
    return img;
}

}  // namespace keyshiftart
