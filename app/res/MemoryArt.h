// Artwork of the memory managers, painted by our own code: the list icons of
// a memory that holds data (image 0) and of an empty one (image 1), each
// picture two square images side by side on a magenta background that the
// list shows as transparent. The same in every profile.
#pragma once

#include <QList>
#include <QPixmap>
#include <QRgb>

enum : int {
    IDB_MEMORY_ICONS_LARGE = 221,  // 64 x 32: two 32 x 32 images
    IDB_MEMORY_ICONS_SMALL = 222,  // 32 x 16: two 16 x 16 images
};

// The colour the list leaves transparent.
inline constexpr QRgb kMemoryIconMask = qRgb(255, 0, 255);

QList<int> MemoryBitmapIds();
// Paints picture `id`; null for an id not painted here.
QPixmap PaintMemoryBitmap(int id);
// Makes plat::LoadBitmap find these pictures; once per process, however
// often it is called, until the painters are cleared.
void RegisterMemoryArt();
// Image `index` (0 or 1) of picture `id` with the mask colour transparent;
// null when the picture or the image does not exist.
QPixmap MemoryIcon(int id, int index);
