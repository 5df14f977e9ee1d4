/*
 * Provides the drawing helpers behind the painted controls: two built-in bitmap fonts, shaded
 * slabs and filled blank images. Text goes from drawStackedCentred or drawText down to drawGlyph,
 * which looks up a bitmap and sets pixels directly; the Chinese labels take a similar path through
 * drawHan. Slabs go through a QPainter owned by the caller instead. The helpers keep no state
 * between calls, and the text functions clip to the image.
 */
#include "SkinArt.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>

#include <cstring>

namespace skinart {

namespace {

// Each row needs at least five characters, since drawGlyph indexes columns without checking the
// length.
struct Glyph {
    char ch;
    const char* rows[7];  // 5 columns each, '#' = ink
};

// 5x7 capitals, digits and the two pitch marks.
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'#', {".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."}},
    {'b', {"#....", "#....", "#....", "####.", "#...#", "#...#", "####."}},
};

// The match is case-sensitive, and 'b' is the only small letter in the table. Characters without a
// bitmap, such as 'J' or a space, give null.
const Glyph* findGlyph(char c)
{
    for (const Glyph& g : kGlyphs)
        if (g.ch == c)
            return &g;
    return nullptr;
}

// 12x12 pictograms of the Chinese tab labels of the older bar art.
struct HanGlyph {
    // The key drawHan searches for. One entry may serve several labels: "yin" is the upper glyph
    // of MUSIC and the lower one of SUB.
    const char* name;
    const char* rows[12];
};

constexpr HanGlyph kHan[] = {
    {"yin",
     {".....##.....", ".....##.....", ".##########.", "...#....#...", "....#..#....", "############",
      "............", "..########..", "..#......#..", "..########..", "..#......#..", "..########.."}},
    {"yue",
     {".........##.", "...######...", "...#........", "...#........", "..##########", ".......#....",
      ".......#....", "..#....#..#.", ".#.....#...#", ".......#....", ".....###....", "............"}},
    {"hua",
     {".#.....####.", "..#.####....", ".......#....", "##.#########", ".#.....#....", ".#.....#....",
      ".#..#######.", ".#..#.....#.", ".#.##.....#.", ".##.#.....#.", ".#..#######.", "............"}},
    {"tong",
     {".#....#.....", ".#####.#####", "#.#..#..#...", "............", ".##########.", ".#........#.",
      ".#.######.#.", ".#........#.", ".#..####..#.", ".#..#..#..#.", ".#..####..#.", ".#.......##."}},
    {"zhong",
     {"......#.....", "......#.....", ".##########.", ".#....#...#.", ".#....#...#.", ".#....#...#.",
      ".##########.", "......#.....", "......#.....", "......#.....", "......#.....", "............"}},
    {"zhi",
     {".##########.", ".#..#..#..#.", ".##########.", ".....#......", ".##########.", "..#######...",
      "..#.....#...", "..#######...", "..#.....#...", "..#######...", ".#.......#..", "############"}},
    {"di",
     {"..#.....###.", "..#..###....", ".#...#......", ".#...#......", "##...######.", ".#...#..#...",
      ".#...#..#...", ".#...#...#..", ".#...#.#.#.#", ".#...##...##", ".#.........#", ".#...#####.."}},
};

}  // namespace

int textWidth(const char* text)
{
    const int n = static_cast<int>(std::strlen(text));
    // Each glyph takes its width plus one blank column, except after the last: "b7" is 2 * 6 - 1 =
    // 11 pixels wide. Empty text is handled apart, as the formula would give -1.
    return n == 0 ? 0 : n * (kGlyphW + 1) - 1;
}

void drawGlyph(QImage& img, int x, int y, char c, QRgb ink)
{
    // An unknown character draws nothing, though drawText still moves on by a full cell and so
    // leaves a gap.
    const Glyph* g = findGlyph(c);
    if (!g)
        return;
    for (int r = 0; r < kGlyphH; ++r)
        for (int col = 0; col < kGlyphW; ++col)
            if (g->rows[r][col] == '#') {
                const int px = x + col, py = y + r;
                // Tests every pixel, so text that runs over an edge is cut off; setPixel must not
                // be given coordinates outside the image.
                if (px >= 0 && py >= 0 && px < img.width() && py < img.height())
                    img.setPixel(px, py, ink);
            }
}

void drawText(QImage& img, int x, int y, const char* text, QRgb ink, QRgb shadow)
{
    // The shadow goes down first, one pixel right and down, so that the ink wins wherever the two
    // overlap.
    for (int pass = 0; pass < 2; ++pass) {
        int cx = x;
        for (const char* p = text; *p; ++p) {
            if (pass == 0)
                drawGlyph(img, cx + 1, y + 1, *p, shadow);
            else
                drawGlyph(img, cx, y, *p, ink);
            cx += kGlyphW + 1;
        }
    }
}

void drawStackedCentred(QImage& img, int cx, int cy, const char* text, QRgb ink, QRgb shadow)
{
    const int n = static_cast<int>(std::strlen(text));
    const int pitch = 9;
    // The gap below the last letter is not counted. "MUSIC" is 5 * 9 - 2 = 43 high, so with cy 65
    // it starts at 65 - 21 = 44 and its last row is 86.
    const int total = n * pitch - (pitch - kGlyphH);
    int y = cy - total / 2;
    for (int i = 0; i < n; ++i, y += pitch) {
        // drawText stops at a zero byte, so each letter is wrapped in a string of its own.
        const char s[2] = {text[i], 0};
        drawText(img, cx - kGlyphW / 2, y, s, ink, shadow);
    }
}

// Finds the pictogram by name and draws it with its top left corner at x, y. An unknown name
// leaves the image as it is; a null name is not allowed, because strcmp reads it.
void drawHan(QImage& img, int x, int y, const char* name, QRgb ink, QRgb shadow)
{
    for (const HanGlyph& g : kHan) {
        if (std::strcmp(g.name, name) != 0)
            continue;
        for (int pass = 0; pass < 2; ++pass)
            for (int r = 0; r < 12; ++r)
                for (int c = 0; c < 12; ++c)
                    if (g.rows[r][c] == '#') {
                        // Only the first pass, the shadow, is shifted by one pixel; the second
                        // puts ink at the exact position.
                        const int px = x + c + (pass == 0 ? 1 : 0);
                        const int py = y + r + (pass == 0 ? 1 : 0);
                        if (px >= 0 && py >= 0 && px < img.width() && py < img.height())
                            img.setPixel(px, py, pass == 0 ? shadow : ink);
                    }
        return;
    }
}

void drawHanPairCentred(QImage& img, int cx, int cy, const char* top, const char* bottom, QRgb ink,
                        QRgb shadow)
{
    // The glyphs are 12 rows high. With cy 65 the upper one fills rows 52 to 63 and the lower one
    // 66 to 77, leaving two rows between them for the upper shadow and a gap.
    drawHan(img, cx - 6, cy - 13, top, ink, shadow);
    drawHan(img, cx - 6, cy + 1, bottom, ink, shadow);
}

void fillSlab(QPainter& p, const QRectF& r, qreal radius, QColor top, QColor bottom, QColor edge,
              bool horizontalLight)
{
    // The light runs from left to right when horizontalLight is set, otherwise from top to bottom.
    QLinearGradient g(r.topLeft(), horizontalLight ? r.topRight() : r.bottomLeft());
    g.setColorAt(0.0, top);
    g.setColorAt(1.0, bottom);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, g);
    // A 1-pixel pen is centred on the path, so callers pass half-pixel edges: a left edge at 9.5
    // fills column 9 exactly instead of smearing over two. The pen and the empty brush stay set on
    // the painter, so a caller that fills a shape next has to set its own brush.
    p.setPen(QPen(edge, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

QImage blank(int w, int h, QColor fill)
{
    // A new QImage holds undefined pixels, so the fill is required. It also shows through at the
    // corners that rounded slabs leave uncovered.
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(fill);
    return img;
}

}  // namespace skinart
