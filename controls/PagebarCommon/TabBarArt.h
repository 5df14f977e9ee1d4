// Pictures of the page tab bars (five-tab bar and the older four-tab bar),
// painted by code at their resource ids.
#pragma once

#include <QImage>

namespace tabbarart {

// Pictures of the five-tab bar module: 209 ... 217.
QImage pagebar2Picture(int id);
// Pictures of the older four-tab bar module: 205 ... 212.
QImage pagebarPicture(int id);

}  // namespace tabbarart
