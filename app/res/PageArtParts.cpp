/*
 * Draws the parts the channel pages have in common with QPainter: ground, title, graph well, foot,
 * plates, screws and fader scales. PaletteOf picks the colours, and the page-level parts take that
 * palette as an argument. Nothing is kept between calls, but pens, brushes, fonts and hints set on
 * the painter stay set, so a caller must choose its own before drawing on. PageGround has to come
 * first, since it fills the whole page.
 */
#include "PageArtParts.h"

#include "ModelProfile.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>

namespace pageart {

namespace {

struct Lcg {
    std::uint32_t s;
    int Next(int range)
    {
        // Unsigned arithmetic wraps at 32 bits, so a seed yields the same series on every
        // platform. The low bits of such a generator repeat quickly, hence the shift. The range is
        // the divisor and must be above zero.
        s = s * 1664525u + 1013904223u;
        return static_cast<int>((s >> 16) % static_cast<std::uint32_t>(range));
    }
};

}  // namespace

PagePalette PaletteOf(const ModelProfile& p)
{
    // The colours fill PagePalette by position: top, bottom, plate, legend, accent. Every field is
    // a QColor, so a changed field order would still compile, with the colours swapped.
    if (p.art == ArtStyle::Orvane)
        return {QColor(40, 62, 88), QColor(16, 26, 40), QColor(26, 50, 77), QColor(236, 222, 200),
                QColor(232, 150, 52)};
    return {QColor(38, 66, 98), QColor(14, 26, 42), QColor(26, 50, 77), QColor(214, 228, 242),
            QColor(64, 168, 232)};
}

void Grain(QPainter& p, const QRect& r, std::uint32_t seed, int strength)
{
    // One-row rectangle fills: the same pixels as a hairline per row, at a
    // small part of the cost (a page has 700 rows and start-up paints pages).
    Lcg g{seed};
    for (int y = r.top(); y <= r.bottom(); ++y) {
        // Three numbers are drawn for each row, even one that stays blank, so the series doesn't
        // depend on what is painted. On a page 1000 wide each end moves in by up to 249 pixels; a
        // strength of 10 gives alphas 0 to 9.
        const int alpha = g.Next(strength);
        const int x0 = r.left() + g.Next(std::max(1, r.width() / 4));
        const int x1 = r.right() - g.Next(std::max(1, r.width() / 4));
        if (alpha > 0 && x1 >= x0)
            p.fillRect(QRect(x0, y, x1 - x0 + 1, 1), QColor(255, 255, 255, alpha));
    }
}

QFont Legend(bool chinese, int px, bool bold)
{
    QFont f(chinese ? QStringLiteral("WenQuanYi Micro Hei") : QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    if (!chinese)
        f.setLetterSpacing(QFont::AbsoluteSpacing, px / 8.0);
    return f;
}

void Recess(QPainter& p, const QRect& r, const QColor& fill, int radius)
{
    // The light shape reaches one pixel further right and down, the dark one a pixel further up
    // and left. The fill comes last and covers the middle, leaving just these thin rims.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawRoundedRect(r.adjusted(0, 0, 1, 1), radius, radius);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawRoundedRect(r.adjusted(-1, -1, 0, 0), radius, radius);
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

void Plate(QPainter& p, const QRect& r, const QColor& base)
{
    p.setPen(QPen(QColor(0, 0, 0, 170), 1));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, base.lighter(125));
    g.setColorAt(0.08, base);
    g.setColorAt(1.0, base.darker(130));
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);
    p.setPen(QColor(255, 255, 255, 45));
    p.drawLine(r.left() + 6, r.top() + 1, r.right() - 6, r.top() + 1);
}

void Screw(QPainter& p, QPointF c)
{
    QRadialGradient g(c + QPointF(-1.5, -1.5), 7);
    g.setColorAt(0.0, QColor(220, 224, 230));
    g.setColorAt(0.6, QColor(130, 136, 146));
    g.setColorAt(1.0, QColor(60, 64, 72));
    p.setPen(QPen(QColor(0, 0, 0, 180), 1));
    p.setBrush(g);
    p.drawEllipse(c, 5.5, 5.5);
    p.setPen(QPen(QColor(40, 42, 48), 1.4));
    p.drawLine(c + QPointF(-3.2, 1.6), c + QPointF(3.2, -1.6));
}

void FaderScale(QPainter& p, int x, int y0, int y1, const QStringList& marks, const QColor& ink)
{
    const int n = static_cast<int>(marks.size());
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(9);
    p.setFont(f);
    for (int i = 0; i < n; ++i) {
        // The first mark lands on y0 and the last on y1: five marks from 100 to 200 sit at 100,
        // 125, 150, 175 and 200. A single mark takes y0, which avoids dividing by zero.
        const int y = n > 1 ? y0 + (y1 - y0) * i / (n - 1) : y0;
        p.setPen(QPen(ink, 1));
        p.drawLine(x, y, x + 6, y);
        p.drawText(QRect(x + 8, y - 6, 30, 12), Qt::AlignLeft | Qt::AlignVCenter, marks[i]);
    }
    for (int i = 0; i + 1 < n; ++i) {
        const int y = n > 1 ? y0 + (y1 - y0) * (2 * i + 1) / (2 * (n - 1)) : y0;
        p.setPen(QPen(QColor(ink.red(), ink.green(), ink.blue(), 120), 1));
        p.drawLine(x, y, x + 3, y);
    }
}

void PageGround(QPainter& p, const QRect& page, const PagePalette& pal, std::uint32_t seed)
{
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, page.height());
    ground.setColorAt(0.0, pal.top);
    ground.setColorAt(1.0, pal.bottom);
    p.fillRect(page, ground);
    p.setRenderHint(QPainter::Antialiasing, false);
    Grain(p, page, seed, 10);
    p.setRenderHint(QPainter::Antialiasing);

    // Tab bar channel on the left edge.
    QLinearGradient rail(0, 0, 40, 0);
    rail.setColorAt(0.0, QColor(6, 10, 16));
    rail.setColorAt(1.0, QColor(20, 32, 48));
    p.fillRect(QRect(0, 0, 40, page.height()), rail);
    p.setPen(QColor(255, 255, 255, 30));
    p.drawLine(40, 0, 40, page.height());
}

void PageTitle(QPainter& p, const PagePalette& pal, bool zh, const QString& title, const QString& subtitle)
{
    // This font has to stay set until subtitleX is worked out, because the title is measured with
    // p.font(). A title 250 pixels wide puts the subtitle at 60 + 250 + 24 = 334; a short one
    // leaves it at 260.
    p.setFont(Legend(zh, 26));
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(QRect(61, 13, 400, 34), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setPen(pal.legend);
    p.drawText(QRect(60, 12, 400, 34), Qt::AlignLeft | Qt::AlignVCenter, title);
    // The subtitle starts after a long title.
    const int subtitleX = std::max(260, 60 + QFontMetrics(p.font()).horizontalAdvance(title) + 24);
    p.setFont(Legend(zh, 12, false));
    p.setPen(pal.accent);
    p.drawText(QRect(subtitleX, 18, 940 - subtitleX, 26), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    p.setPen(QPen(pal.accent, 2));
    p.drawLine(60, 48, 940, 48);
}

void GraphWell(QPainter& p)
{
    // The graph frame with the bypass corner.
    Recess(p, QRect(84, 53, 852, 234), QColor(8, 7, 20), 4);
}

void PageFoot(QPainter& p, const ModelProfile& prof, const PagePalette& pal)
{
    p.setFont(Legend(false, 11));
    p.setPen(QColor(pal.legend.red(), pal.legend.green(), pal.legend.blue(), 150));
    p.drawText(QRect(600, 660, 360, 24), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromUtf8(prof.modelName).toUpper() + QStringLiteral("  DIGITAL PROCESSOR"));
    for (QPointF c : {QPointF(52, 12), QPointF(986, 12), QPointF(52, 688), QPointF(986, 688)})
        Screw(p, c);
}

void LegendText(QPainter& p, const PagePalette& pal, const QRect& r, int flags, const QString& text)
{
    p.setPen(pal.legend);
    p.drawText(r, flags, text);
}

}  // namespace pageart
