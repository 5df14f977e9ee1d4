// Pictures by resource id. The program registers painters that draw its
// artwork (per model profile); LoadBitmap asks them in registration order and
// keeps each picture once made.
#pragma once

#include <QPixmap>
#include <functional>

namespace plat {

// Returns the picture of `id`, or a null pixmap when the painter has none.
using BitmapPainter = std::function<QPixmap(int id)>;

void RegisterBitmapPainter(BitmapPainter painter);
// Forgets every painter and every cached picture.
void ClearBitmapPainters();

// Null pixmap for an id no painter knows.
QPixmap LoadBitmap(int id);
// The same picture without keeping it, for a caller that keeps only the part
// it shows: painted afresh unless LoadBitmap already keeps it.
QPixmap PaintBitmap(int id);
bool HasBitmap(int id);

}  // namespace plat
