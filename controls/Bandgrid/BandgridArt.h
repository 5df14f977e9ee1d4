// Pictures of the band list, painted by code at their resource ids.
#pragma once

#include <QImage>

namespace bandgridart {

inline constexpr int kCornerId = 201;

// The picture with the given resource id; a null image for an unknown id.
QImage picture(int id);

}  // namespace bandgridart
