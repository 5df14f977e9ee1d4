// Pictures of the pitch selector, painted by code at their resource ids.
#pragma once

#include <QImage>

namespace keyshiftart {

inline constexpr int kStripId = 201;
inline constexpr int kCells = 15;
inline constexpr int kCellPitch = 20;

// Picture id of the highlighted cell for pitch value v (0 ... 14).
int cellPictureId(int v);

// The picture with the given resource id; a null image for an unknown id.
QImage picture(int id);

}  // namespace keyshiftart
