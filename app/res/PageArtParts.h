// The drawing pieces the channel pages' backgrounds are made of: the panel
// colours of a profile, brushed-metal grain, legends, recessed and raised
// plates, screws and fader scales, and the parts every page shares (the
// ground with its tab bar rail, the channel title, the foot).
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QStringList>

#include <cstdint>

struct ModelProfile;

namespace pageart {

// Panel colours: the page's control ground is RGB(26, 50, 77), the graph's
// well RGB(8, 7, 20); the rest is chosen to sit with them.
struct PagePalette {
    QColor top;
    QColor bottom;
    QColor plate;
    QColor legend;
    QColor accent;
};
PagePalette PaletteOf(const ModelProfile& p);

// Fine horizontal grain, the look of brushed anodised aluminium.
void Grain(QPainter& p, const QRect& r, std::uint32_t seed, int strength);
QFont Legend(bool chinese, int px, bool bold = true);
// A plate pressed into the panel: dark upper-left edge, light lower-right.
void Recess(QPainter& p, const QRect& r, const QColor& fill, int radius = 5);
// A raised plate with a soft top highlight.
void Plate(QPainter& p, const QRect& r, const QColor& base);
void Screw(QPainter& p, QPointF c);
// Scale marks beside a vertical fader: `marks` labels from top to bottom,
// spread over the track from y0 to y1.
void FaderScale(QPainter& p, int x, int y0, int y1, const QStringList& marks, const QColor& ink);

// The ground of a page (gradient, grain seeded by `seed`, the tab bar's rail
// on the left edge), the channel title with its subtitle and rule, and the
// graph's well.
void PageGround(QPainter& p, const QRect& page, const PagePalette& pal, std::uint32_t seed);
void PageTitle(QPainter& p, const PagePalette& pal, bool zh, const QString& title, const QString& subtitle);
void GraphWell(QPainter& p);
// The maker strip along the foot and the four corner screws.
void PageFoot(QPainter& p, const ModelProfile& prof, const PagePalette& pal);
// A legend in the panel's legend colour.
void LegendText(QPainter& p, const PagePalette& pal, const QRect& r, int flags, const QString& text);

}  // namespace pageart
