// Bitmap resources of a module, by id. The artwork is painted by our own code
// on first use (deterministically), so every build shows the same pixels.
#pragma once

#include <QImage>
#include <QSize>
#include <functional>
#include <map>
#include <mutex>

namespace ax {

class BitmapTable {
public:
    using Painter = std::function<void(QImage& target)>;

    // `painter` gets a 24-bit image of `size` filled black.
    void add(int id, QSize size, Painter painter);
    bool contains(int id) const;
    QSize size(int id) const;  // invalid when absent
    // Null image when the module holds no bitmap `id`.
    QImage bitmap(int id) const;

private:
    struct Entry {
        QSize size;
        Painter painter;
        mutable QImage cached;
    };
    std::map<int, Entry> entries_;
    mutable std::mutex mutex_;
};

}  // namespace ax
