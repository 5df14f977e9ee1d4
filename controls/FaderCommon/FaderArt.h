// The faders' artwork, painted pixel by pixel from a few colours so every
// build produces the same bitmaps: metal plates with a groove and tick rows,
// and dark thumb caps with a coloured indicator bar.
#pragma once

#include <QColor>
#include <QImage>

namespace fader {

struct PlateStyle {
    QColor top;         // plate gradient, upper edge
    QColor bottom;      // plate gradient, lower edge
    QColor tick;        // tick marks
    QColor groove;      // the slot the thumb runs in
    QColor grooveRim;   // light lower lip of the slot
    QColor bevelLight;  // upper and left edge
    QColor bevelDark;   // lower and right edge
};

PlateStyle lightGreyBluePlate();  // horizontal standard
PlateStyle darkerGreyPlate();
PlateStyle darkNavyPlate();  // white ticks
PlateStyle silverPlate();
PlateStyle greyPlate();
PlateStyle bluishGreyPlate();
PlateStyle lightGreyPlate();

// Horizontal track: groove along the middle for a thumb `thumbWidth` wide
// whose left edge runs from 8 to 8 + travel; tick rows above and below.
void paintHorizontalTrack(QImage& img, const PlateStyle& style, int thumbWidth, int travel);
// Vertical track: groove down the middle for a thumb `thumbHeight` high whose
// top edge runs from 8 to 8 + travel; ticks on both sides of the groove.
void paintVerticalTrack(QImage& img, const PlateStyle& style, int thumbHeight, int travel);

// Thumb caps: dark body, bevelled, grip ridges and an indicator bar.
void paintHorizontalThumb(QImage& img, const QColor& bar);  // vertical bar
void paintVerticalThumb(QImage& img, const QColor& bar);    // horizontal bar

QColor redIndicator();
QColor greenIndicator();

}  // namespace fader
