#include "ResourceBitmaps.h"

#include <QHash>
#include <vector>

namespace plat {

namespace {
std::vector<BitmapPainter>& Painters()
{
    static std::vector<BitmapPainter> painters;
    return painters;
}
QHash<int, QPixmap>& Cache()
{
    static QHash<int, QPixmap> cache;
    return cache;
}
}  // namespace

void RegisterBitmapPainter(BitmapPainter painter)
{
    if (painter)
        Painters().push_back(std::move(painter));
}

void ClearBitmapPainters()
{
    Painters().clear();
    Cache().clear();
}

QPixmap LoadBitmap(int id)
{
    QPixmap pm = PaintBitmap(id);
    if (!pm.isNull())
        Cache().insert(id, pm);
    return pm;
}

QPixmap PaintBitmap(int id)
{
    auto it = Cache().constFind(id);
    if (it != Cache().constEnd())
        return *it;
    for (const BitmapPainter& p : Painters()) {
        QPixmap pm = p(id);
        if (!pm.isNull())
            return pm;
    }
    return {};
}

bool HasBitmap(int id)
{
    return !LoadBitmap(id).isNull();
}

}  // namespace plat
