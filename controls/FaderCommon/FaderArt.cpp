/*
 * Paints track plates and thumb caps into images the caller has already sized, from a handful of
 * colours. A track painter lays down the brushed plate, sinks the groove into it and then adds the
 * ticks; the groove blends its lip and corners with plate pixels, so the plate must come first. A
 * thumb painter draws the cap body, then the ridges, then the indicator bar on top. The grain
 * generator restarts for each plate, so no state survives between calls.
 */
#include "FaderArt.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>

namespace fader {

// The braces fill PlateStyle by position: top, bottom, tick, groove, grooveRim, bevelLight,
// bevelDark. Reordering the struct's fields would still compile but swap colours in all seven
// palettes.
PlateStyle lightGreyBluePlate()
{
    return {QColor(214, 222, 234), QColor(170, 181, 199), QColor(64, 74, 92),   QColor(28, 32, 42),
            QColor(236, 240, 246), QColor(242, 246, 252), QColor(112, 122, 140)};
}
PlateStyle darkerGreyPlate()
{
    return {QColor(150, 153, 158), QColor(108, 111, 117), QColor(34, 36, 40), QColor(20, 21, 24),
            QColor(178, 181, 186), QColor(184, 187, 192), QColor(66, 68, 72)};
}
PlateStyle darkNavyPlate()
{
    return {QColor(34, 46, 92),  QColor(14, 22, 54),  QColor(236, 240, 250), QColor(4, 6, 14),
            QColor(70, 86, 140), QColor(76, 92, 150), QColor(6, 10, 26)};
}
PlateStyle silverPlate()
{
    return {QColor(232, 233, 235), QColor(188, 190, 194), QColor(72, 74, 80),   QColor(30, 31, 34),
            QColor(248, 248, 250), QColor(252, 252, 252), QColor(128, 130, 136)};
}
PlateStyle greyPlate()
{
    return {QColor(190, 191, 194), QColor(146, 148, 152), QColor(52, 54, 58), QColor(24, 25, 28),
            QColor(214, 215, 218), QColor(222, 223, 226), QColor(92, 94, 98)};
}
PlateStyle bluishGreyPlate()
{
    return {QColor(182, 190, 206), QColor(138, 148, 168), QColor(46, 54, 72), QColor(22, 26, 36),
            QColor(206, 214, 228), QColor(214, 222, 236), QColor(84, 92, 110)};
}
PlateStyle lightGreyPlate()
{
    return {QColor(226, 227, 229), QColor(190, 191, 194), QColor(70, 72, 76),   QColor(28, 29, 32),
            QColor(244, 244, 246), QColor(250, 250, 250), QColor(124, 126, 130)};
}

QColor redIndicator()
{
    return QColor(222, 28, 24);
}
QColor greenIndicator()
{
    return QColor(38, 204, 64);
}

namespace {

// Linear blend from a (t = 0) to b (t = 1). Adding 0.5 before the cut to int rounds to nearest:
// red 214 to 170 at t = 0.3 is 200.8 and gives 201, not 200. Keep t within 0..1, or a channel can
// leave 0..255 and make the QColor invalid.
QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor(int(a.red() + (b.red() - a.red()) * t + 0.5),
                  int(a.green() + (b.green() - a.green()) * t + 0.5),
                  int(a.blue() + (b.blue() - a.blue()) * t + 0.5));
}

// A fixed pseudo-random sequence for the brushed-metal grain: the same plate
// on every run and every machine.
struct Grain {
    std::uint32_t state;
    // One step of a linear congruential generator; the unsigned arithmetic wraps at 2^32. The
    // upper 16 bits are used because the low bits of such a generator repeat after short cycles.
    // The result is centred on zero: span 7 gives -3..3, span 3 gives -1..1. span must be
    // positive.
    int next(int span)
    {
        state = state * 1664525u + 1013904223u;
        return int((state >> 16) % std::uint32_t(span)) - span / 2;
    }
};

// Plate: gradient along `gradientAlongY`, brushed grain along the other axis,
// one-pixel bevel. Drawn on the 24-bit bytes directly: per-pixel colour calls
// made this the largest cost of building a page's faders.
void paintPlate(QImage& img, const PlateStyle& s, bool grainHorizontal)
{
    // The byte access below needs exactly three bytes per pixel in R, G, B order; other formats
    // are converted for the work and back at the end.
    const QImage::Format original = img.format();
    if (original != QImage::Format_RGB888)
        img = img.convertToFormat(QImage::Format_RGB888);
    const int w = img.width(), h = img.height();
    // Rows are found through scanLine because QImage pads them to a multiple of four bytes: 186
    // pixels take 558 bytes, but the next row starts after 560.
    auto at = [&img](int x, int y) { return img.scanLine(y) + 3 * x; };
    auto put = [](uchar* p, const QColor& c) {
        p[0] = uchar(c.red());
        p[1] = uchar(c.green());
        p[2] = uchar(c.blue());
    };
    // The seed depends on the size alone, so plates of equal size and brushing direction share one
    // grain pattern, whatever their colours.
    Grain grain{0x5eed1234u ^ std::uint32_t(w * 131 + h)};
    for (int y = 0; y < h; ++y) {
        // A plate one row high takes the top colour instead of dividing by zero.
        const QColor base = mix(s.top, s.bottom, h > 1 ? double(y) / (h - 1) : 0.0);
        for (int x = 0; x < w; ++x)
            put(at(x, y), base);
    }
    // Brushed grain: faint streaks of one shade along the brushing direction.
    const int lines = grainHorizontal ? h : w;
    const int length = grainHorizontal ? w : h;
    // The outermost pixels are skipped because the bevel covers them. Streak shade and jitter draw
    // from the same sequence, so adding, dropping or reordering a next() call changes every later
    // streak.
    for (int l = 1; l < lines - 1; ++l) {
        const int d = grain.next(7);
        for (int i = 1; i < length - 1; ++i) {
            const int x = grainHorizontal ? i : l, y = grainHorizontal ? l : i;
            const int jitter = (i % 11 == 0) ? grain.next(3) : 0;
            uchar* p = at(x, y);
            // Shade and jitter together shift a channel by up to 4; without the clamp, 253 + 4
            // would wrap to 1 in a uchar.
            for (int k = 0; k < 3; ++k)
                p[k] = uchar(std::max(0, std::min(255, p[k] + d + jitter)));
        }
    }
    for (int x = 0; x < w; ++x) {
        put(at(x, 0), s.bevelLight);
        put(at(x, h - 1), s.bevelDark);
    }
    // Columns come after rows and so win the shared corners: the top right ends dark, the bottom
    // left light.
    for (int y = 0; y < h; ++y) {
        put(at(0, y), s.bevelLight);
        put(at(w - 1, y), s.bevelDark);
    }
    if (original != QImage::Format_RGB888)
        img = img.convertToFormat(original);
}

// Both ends are inclusive and clipped to the image, so a caller may pass a line that runs past the
// edge. Nothing is drawn when x0 > x1.
void hline(QImage& img, int x0, int x1, int y, const QColor& c)
{
    if (y < 0 || y >= img.height())
        return;
    for (int x = std::max(0, x0); x <= std::min(img.width() - 1, x1); ++x)
        img.setPixelColor(x, y, c);
}

void vline(QImage& img, int x, int y0, int y1, const QColor& c)
{
    if (x < 0 || x >= img.width())
        return;
    for (int y = std::max(0, y0); y <= std::min(img.height() - 1, y1); ++y)
        img.setPixelColor(x, y, c);
}

// Dark slot: a shadow line along its upper (left) lip inside, a light line
// along its lower (right) lip outside, rounded ends.
void paintGroove(QImage& img, const PlateStyle& s, QRect r, bool horizontal)
{
    const QColor shadow = mix(s.groove, QColor(0, 0, 0), 0.5);
    const QColor floorLight = mix(s.groove, s.tick, 0.35);
    // The flat fill goes first; the shadow and floor lines then overwrite parts of it.
    for (int y = r.top(); y <= r.bottom(); ++y)
        hline(img, r.left(), r.right(), y, s.groove);
    if (horizontal) {
        hline(img, r.left(), r.right(), r.top(), shadow);
        hline(img, r.left() + 2, r.right() - 2, r.bottom() - 1, floorLight);
        // A single plate pixel above the left end sets the tint for the whole outer lip, which
        // therefore shows no grain. r needs at least one pixel of plate around it, since
        // pixelColor has no valid colour to return outside the image.
        hline(img, r.left() + 1, r.right() - 1, r.top() - 1,
              mix(img.pixelColor(r.left(), r.top() - 1), shadow, 0.35));
        hline(img, r.left() + 1, r.right() - 1, r.bottom() + 1, s.grooveRim);
    } else {
        vline(img, r.left(), r.top(), r.bottom(), shadow);
        vline(img, r.right() - 1, r.top() + 2, r.bottom() - 2, floorLight);
        vline(img, r.left() - 1, r.top() + 1, r.bottom() - 1,
              mix(img.pixelColor(r.left() - 1, r.top()), shadow, 0.35));
        vline(img, r.right() + 1, r.top() + 1, r.bottom() - 1, s.grooveRim);
    }
    // Rounded ends: blend the four corners into the plate around them.
    const QPoint out[4] = {r.topLeft() + QPoint(-1, -1), r.topRight() + QPoint(1, -1),
                           r.bottomLeft() + QPoint(-1, 1), r.bottomRight() + QPoint(1, 1)};
    const QPoint in[4] = {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()};
    // The lip lines stop one pixel short of the ends, so the diagonal neighbours read here are
    // still bare plate. Each corner takes 60% of that colour.
    for (int i = 0; i < 4; ++i) {
        const QPoint o(std::clamp(out[i].x(), 0, img.width() - 1),
                       std::clamp(out[i].y(), 0, img.height() - 1));
        img.setPixelColor(in[i], mix(img.pixelColor(in[i]), img.pixelColor(o), 0.6));
    }
}

}  // namespace

// For a 186 x 22 image, thumbWidth 13 and travel 156, the thumb centre runs from x = 14 to 170 and
// the groove covers x 10..174, y 9..12.
void paintHorizontalTrack(QImage& img, const PlateStyle& s, int thumbWidth, int travel)
{
    paintPlate(img, s, true);
    const int h = img.height();
    const int c0 = 8 + thumbWidth / 2;  // thumb centre at the min end
    const int c1 = c0 + travel;         // and at the max end
    const int gy = h / 2 - 2;
    // A QRect built from two points includes both, hence gy + 3 for a slot four pixels high.
    paintGroove(img, s, QRect(QPoint(c0 - 4, gy), QPoint(c1 + 4, gy + 3)), true);
    // 21 tick positions; every other one a short stroke, the rest a dot; the
    // ends and the centre stand out.
    for (int i = 0; i <= 20; ++i) {
        // Adding half the divisor rounds to the nearest pixel. With travel 156, tick 1 lies 8
        // pixels from c0, tick 10 lies 78 and tick 20 exactly 156, so the last tick meets the
        // thumb centre at the max end.
        const int x = c0 + (travel * i + 10) / 20;
        const bool major = i % 2 == 0;
        const bool mark = i == 0 || i == 10 || i == 20;
        const QColor c = mark ? s.tick : mix(s.tick, s.top, major ? 0.2 : 0.45);
        const int len = mark ? 4 : major ? 3 : 1;
        // One row of plate stays free between the groove's lip lines and the strokes on either
        // side.
        vline(img, x, gy - 2 - len, gy - 3, c);
        vline(img, x, gy + 6, gy + 5 + len, c);
    }
}

void paintVerticalTrack(QImage& img, const PlateStyle& s, int thumbHeight, int travel)
{
    paintPlate(img, s, false);
    const int w = img.width();
    const int c0 = 8 + thumbHeight / 2;  // thumb centre at the max end (top)
    const int c1 = c0 + travel;
    const int gx = w / 2 - 2;
    paintGroove(img, s, QRect(QPoint(gx, c0 - 4), QPoint(gx + 3, c1 + 4)), false);
    for (int i = 0; i <= 20; ++i) {
        // Tick 0 is at the top and so marks the maximum, matching the thumb, which rises as the
        // value grows.
        const int y = c0 + (travel * i + 10) / 20;
        const bool major = i % 2 == 0;
        const bool mark = i == 0 || i == 10 || i == 20;
        const QColor c = mark ? s.tick : mix(s.tick, s.top, major ? 0.2 : 0.45);
        const int len = mark ? 8 : major ? 6 : 3;
        // Both ends count, so these strokes are len + 1 pixels long: 9, 7 or 4.
        hline(img, gx - 3 - len, gx - 3, y, c);
        hline(img, gx + 6, gx + 6 + len, y, c);
        // Edge marks beside the thumb's path, like a printed scale.
        if (mark) {
            hline(img, 2, 4, y, c);
            hline(img, w - 5, w - 3, y, c);
        }
    }
}

namespace {

// Dark cap: rounded-shoulder body with a soft top light, bevel and grips.
void paintCapBody(QImage& img)
{
    const int w = img.width(), h = img.height();
    const QColor top(86, 89, 98), bottom(22, 23, 27);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Both divisions need an image at least two pixels wide and high.
            const double t = double(y) / (h - 1);
            QColor c = mix(top, bottom, t);
            // A faint sheen across the cap's face.
            const double across = double(x) / (w - 1);
            // The sheen peaks 35% of the way across and falls to zero near 80%; at its peak it
            // adds 18% of the light colour.
            const double sheen = 1.0 - std::abs(across - 0.35) * 2.2;
            if (sheen > 0)
                c = mix(c, QColor(140, 144, 156), 0.18 * sheen);
            img.setPixelColor(x, y, c);
        }
    // Outline and bevel.
    const QColor edge(8, 8, 10), light(150, 154, 166), dark(12, 12, 14);
    hline(img, 0, w - 1, 0, edge);
    hline(img, 0, w - 1, h - 1, edge);
    vline(img, 0, 0, h - 1, edge);
    vline(img, w - 1, 0, h - 1, edge);
    // The dark lines follow the light ones, so the inner corners at top right and bottom left end
    // dark.
    hline(img, 1, w - 2, 1, light);
    vline(img, 1, 1, h - 2, mix(light, top, 0.4));
    hline(img, 1, w - 2, h - 2, dark);
    vline(img, w - 2, 1, h - 2, dark);
}

// Fills r, then frames its two long sides with dark lines one pixel outside it. The fill is not
// clipped as the lines are, so r must lie inside the image.
void paintBar(QImage& img, QRect r, const QColor& bar, bool vertical)
{
    const QColor glow = bar.lighter(160), deep = bar.darker(160);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            img.setPixelColor(x, y, bar);
    if (vertical) {
        vline(img, r.left() - 1, r.top(), r.bottom(), mix(deep, QColor(0, 0, 0), 0.3));
        vline(img, r.right() + 1, r.top(), r.bottom(), mix(deep, QColor(0, 0, 0), 0.3));
        vline(img, r.left() + r.width() / 2, r.top() + 1, r.bottom() - 1, glow);
    } else {
        hline(img, r.left(), r.right(), r.top() - 1, mix(deep, QColor(0, 0, 0), 0.3));
        hline(img, r.left(), r.right(), r.bottom() + 1, mix(deep, QColor(0, 0, 0), 0.3));
        hline(img, r.left() + 1, r.right() - 1, r.top(), glow);
    }
}

}  // namespace

void paintHorizontalThumb(QImage& img, const QColor& bar)
{
    paintCapBody(img);
    const int w = img.width(), h = img.height();
    // Grip ridges beside the bar.
    for (int x : {3, w - 4}) {
        vline(img, x, 3, h - 4, QColor(12, 12, 14));
        vline(img, x + (x < w / 2 ? -1 : 1), 3, h - 4, QColor(104, 108, 118));
    }
    // At 13 x 19 the bar covers x 5..7 and y 2..16, leaving the outline and bevel untouched.
    paintBar(img, QRect(w / 2 - 1, 2, 3, h - 4), bar, true);
}

void paintVerticalThumb(QImage& img, const QColor& bar)
{
    paintCapBody(img);
    const int w = img.width(), h = img.height();
    // Here each highlight lies on the side facing the bar: below the ridge in the upper half,
    // above it in the lower half.
    for (int y : {3, 5, h - 6, h - 4}) {
        hline(img, 3, w - 4, y, QColor(12, 12, 14));
        hline(img, 3, w - 4, y + 1 - (y > h / 2 ? 2 : 0), QColor(104, 108, 118));
    }
    paintBar(img, QRect(2, h / 2 - 1, w - 4, 2), bar, false);
}

}  // namespace fader
