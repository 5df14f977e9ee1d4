// Painting helpers shared by the page bars and the pitch selector: a small
// built-in pixel font (so the skin pictures come out the same on every
// machine, whatever fonts are installed) and a few bevel/gradient shapes.
// A static library each control module links in, so every module stays a
// self-contained file with its own copy.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

namespace skinart {

inline constexpr int kGlyphW = 5;
inline constexpr int kGlyphH = 7;

// Width of a horizontal run of text: 5 pixels per glyph, 1 pixel gap.
int textWidth(const char* text);

// One 5x7 glyph (capitals, digits, '#' and 'b'); unknown characters draw nothing.
void drawGlyph(QImage& img, int x, int y, char c, QRgb ink);

// Text with a one-pixel dark drop shadow, as engraved into the panel.
void drawText(QImage& img, int x, int y, const char* text, QRgb ink, QRgb shadow);

// Letters stacked top to bottom on a 9-pixel pitch, centred on (cx, cy).
void drawStackedCentred(QImage& img, int cx, int cy, const char* text, QRgb ink, QRgb shadow);

// A 12x12 pictogram of a Chinese tab label of the older bar art ("yin",
// "yue", "hua", "tong", "zhong", "zhi", "di"), with its shadow.
void drawHan(QImage& img, int x, int y, const char* name, QRgb ink, QRgb shadow);

// Two Han glyphs stacked, centred on (cx, cy).
void drawHanPairCentred(QImage& img, int cx, int cy, const char* top, const char* bottom, QRgb ink,
                        QRgb shadow);

// A rounded, vertically lit slab: the body of bars, cells and highlight patches.
void fillSlab(QPainter& p, const QRectF& r, qreal radius, QColor top, QColor bottom, QColor edge,
              bool horizontalLight = false);

// A fresh 24-bit picture filled with one colour.
QImage blank(int w, int h, QColor fill);

}  // namespace skinart
