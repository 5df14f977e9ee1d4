#include "MemoryArt.h"

#include "ResourceBitmaps.h"

#include <QBitmap>
#include <QPainter>

namespace {

// One image: a memory chip seen from above, filled and lit when it holds
// data, a grey outline when empty.
void PaintChip(QPainter& p, const QRect& cell, bool used)
{
    const qreal u = cell.width() / 16.0;
    const QRectF body(cell.left() + 3 * u, cell.top() + 2 * u, 10 * u, 12 * u);
    // No antialiasing: a blended edge pixel would show the mask colour.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Pins along both long sides.
    p.setPen(Qt::NoPen);
    p.setBrush(used ? QColor(200, 170, 60) : QColor(150, 150, 150));
    for (int i = 0; i < 4; ++i) {
        const qreal y = body.top() + (1.5 + 3 * i) * u;
        p.drawRect(QRectF(cell.left() + 1 * u, y, 2 * u, u));
        p.drawRect(QRectF(body.right(), y, 2 * u, u));
    }
    if (used) {
        QLinearGradient g(body.topLeft(), body.bottomRight());
        g.setColorAt(0, QColor(70, 160, 90));
        g.setColorAt(1, QColor(20, 90, 40));
        p.setBrush(g);
        p.setPen(QPen(QColor(10, 50, 20), u));
    } else {
        p.setBrush(QColor(235, 235, 235));
        p.setPen(QPen(QColor(120, 120, 120), u));
    }
    p.drawRoundedRect(body, u, u);
    // The notch and, on a used memory, a stored-data mark.
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(body.center().x() - 1.5 * u, body.top() - 1.5 * u, 3 * u, 3 * u), 180 * 16, 180 * 16);
    if (used) {
        p.setPen(QPen(QColor(230, 255, 230), 1.2 * u, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(body.left() + 2.5 * u, body.top() + 5 * u),
                   QPointF(body.right() - 2.5 * u, body.top() + 5 * u));
        p.drawLine(QPointF(body.left() + 2.5 * u, body.top() + 7.5 * u),
                   QPointF(body.right() - 2.5 * u, body.top() + 7.5 * u));
        p.drawLine(QPointF(body.left() + 2.5 * u, body.top() + 10 * u),
                   QPointF(body.right() - 4.5 * u, body.top() + 10 * u));
    }
}

QPixmap PaintIconStrip(int side)
{
    QPixmap pm(2 * side, side);
    pm.fill(QColor::fromRgb(kMemoryIconMask));
    QPainter p(&pm);
    PaintChip(p, QRect(0, 0, side, side), true);
    PaintChip(p, QRect(side, 0, side, side), false);
    return pm;
}

}  // namespace

QList<int> MemoryBitmapIds()
{
    return {IDB_MEMORY_ICONS_LARGE, IDB_MEMORY_ICONS_SMALL};
}

QPixmap PaintMemoryBitmap(int id)
{
    switch (id) {
    case IDB_MEMORY_ICONS_LARGE: return PaintIconStrip(32);
    case IDB_MEMORY_ICONS_SMALL: return PaintIconStrip(16);
    default: return {};
    }
}

void RegisterMemoryArt()
{
    // A cleared painter list forgets us too; ask before adding a second copy.
    if (plat::HasBitmap(IDB_MEMORY_ICONS_SMALL))
        return;
    plat::RegisterBitmapPainter([](int id) { return PaintMemoryBitmap(id); });
}

QPixmap MemoryIcon(int id, int index)
{
    const QPixmap strip = plat::LoadBitmap(id);
    const int side = strip.height();
    if (strip.isNull() || index < 0 || (index + 1) * side > strip.width())
        return {};
    QPixmap icon = strip.copy(index * side, 0, side, side);
    icon.setMask(icon.createMaskFromColor(QColor::fromRgb(kMemoryIconMask), Qt::MaskInColor));
    return icon;
}
