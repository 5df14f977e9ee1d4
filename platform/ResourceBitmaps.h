// Pictures by resource id. The program registers painters that draw its
// artwork (per model profile); LoadBitmap asks them in registration order and
// keeps each picture once made.
#pragma once

#include "PackedPicture.h"

#include <QPixmap>
#include <functional>

namespace plat {

// Returns the picture of `id`, or a null pixmap when the painter has none.
using BitmapPainter = std::function<QPixmap(int id)>;

// `owner`, when given, names the painter for HasBitmapPainter.
void RegisterBitmapPainter(BitmapPainter painter, const void* owner = nullptr);
// Whether a painter registered by `owner` is there (not cleared since),
// asked without painting anything.
bool HasBitmapPainter(const void* owner);
// Forgets every painter and every cached picture.
void ClearBitmapPainters();

// Null pixmap for an id no painter knows.
QPixmap LoadBitmap(int id);
// The same picture without keeping it, for a caller that keeps only the part
// it shows: painted afresh unless LoadBitmap already keeps it.
QPixmap PaintBitmap(int id);
// The same picture packed (see PackedPicture), or only its `part`: for a
// large picture of which only that is kept. The whole picture is not kept.
PackedPicture PackBitmap(int id);
QPixmap CutBitmap(int id, const QRect& part);
bool HasBitmap(int id);

}  // namespace plat
