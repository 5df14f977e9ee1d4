/*
 * Keeps a painter per id and runs it the first time that id's bitmap is asked for; later calls get
 * the cached RGB888 image until the id is added again.
 */
#include "SkinBitmaps.h"

namespace ax {

void BitmapTable::add(int id, QSize size, Painter painter)
{
    std::lock_guard lock(mutex_);
    entries_[id] = Entry{size, std::move(painter), QImage()};
}

bool BitmapTable::contains(int id) const
{
    std::lock_guard lock(mutex_);
    return entries_.count(id) != 0;
}

QSize BitmapTable::size(int id) const
{
    std::lock_guard lock(mutex_);
    auto it = entries_.find(id);
    return it == entries_.end() ? QSize() : it->second.size;
}

QImage BitmapTable::bitmap(int id) const
{
    std::lock_guard lock(mutex_);
    auto it = entries_.find(id);
    if (it == entries_.end())
        return {};
    const Entry& e = it->second;
    if (e.cached.isNull()) {
        QImage img(e.size, QImage::Format_RGB888);
        img.fill(Qt::black);
        // The painter runs under the non-recursive lock, so it must not call back into this table.
        if (e.painter)
            e.painter(img);
        if (img.format() != QImage::Format_RGB888)
            img = img.convertToFormat(QImage::Format_RGB888);
        e.cached = img;
    }
    return e.cached;
}

}  // namespace ax
