#include "ResourceBitmaps.h"

#include <QHash>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <vector>

namespace plat {

namespace {
struct Painter {
    BitmapPainter paint;
    const void* owner;
};
std::vector<Painter>& Painters()
{
    static std::vector<Painter> painters;
    return painters;
}
QHash<int, QPixmap>& Cache()
{
    static QHash<int, QPixmap> cache;
    return cache;
}
// A large picture was just let go: its pages go back to the system at once
// rather than stay in the heap until something else happens to reuse them.
void ReturnFreedPages()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

void RegisterBitmapPainter(BitmapPainter painter, const void* owner)
{
    if (painter)
        Painters().push_back({std::move(painter), owner});
}

bool HasBitmapPainter(const void* owner)
{
    for (const Painter& p : Painters()) {
        if (owner && p.owner == owner)
            return true;
    }
    return false;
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
    for (const Painter& p : Painters()) {
        QPixmap pm = p.paint(id);
        if (!pm.isNull())
            return pm;
    }
    return {};
}

PackedPicture PackBitmap(int id)
{
    PackedPicture packed;
    {
        const QPixmap whole = PaintBitmap(id);
        packed = PackedPicture(whole.toImage());
    }
    ReturnFreedPages();
    return packed;
}

QPixmap CutBitmap(int id, const QRect& part)
{
    QPixmap cut;
    {
        const QPixmap whole = PaintBitmap(id);
        // (An empty rectangle would copy the whole picture.)
        if (!part.intersected(whole.rect()).isEmpty())
            cut = whole.copy(part.intersected(whole.rect()));
    }
    ReturnFreedPages();
    return cut;
}

bool HasBitmap(int id)
{
    return !LoadBitmap(id).isNull();
}

}  // namespace plat
