#include "EffectArt.h"

#include "ModelProfile.h"
#include "PaintedAhead.h"
#include "ResourceBitmaps.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace {

struct Palette {
    QColor top, bottom;  // ground gradient
    QColor accent;       // rules and lettering glow
    QColor text;
};

Palette PaletteOf(const ModelProfile& p)
{
    if (p.art == ArtStyle::Orvane)
        return {QColor(44, 52, 66), QColor(22, 30, 44), QColor(232, 150, 52), QColor(250, 226, 190)};
    return {QColor(36, 64, 96), QColor(20, 40, 62), QColor(64, 168, 232), QColor(226, 236, 246)};
}

// Panel coordinates: the picture is shown 9 pixels higher than it is drawn.
constexpr int kShift = 9;

QRect At(int x, int y, int w, int h)
{
    return QRect(x, y + kShift, w, h);
}

void Label(QPainter& p, const QRect& r, const QString& text, const Palette& pal, int px,
           Qt::Alignment align = Qt::AlignVCenter | Qt::AlignRight)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(r.translated(1, 1), align, text);
    p.setPen(pal.text);
    p.drawText(r, align, text);
}

// A recessed well around a control.
void Well(QPainter& p, const QRect& r)
{
    p.setPen(QColor(8, 16, 26));
    p.setBrush(QColor(14, 28, 44));
    p.drawRoundedRect(r, 4, 4);
    p.setPen(QColor(255, 255, 255, 36));
    p.drawLine(r.left() + 4, r.bottom() + 1, r.right() - 4, r.bottom() + 1);
}

QPixmap Background(const ModelProfile& profile, bool english)
{
    const Palette pal = PaletteOf(profile);
    QPixmap pm(kEffectPanelArtSize);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0.0, pal.top);
    g.setColorAt(1.0, pal.bottom);
    p.fillRect(pm.rect(), g);
    // Fine horizontal grain: a smoothed hairline on every third row lies
    // half on the row above it, so each is two rows filled at half its
    // strength (the same pixels without the line drawer's per-pixel spans,
    // which Qt hands to its thread pool in batches).
    for (int y = 0; y < pm.height(); y += 3)
        p.fillRect(QRect(0, y - 1, pm.width(), 2), QColor(255, 255, 255, 5));
    // Outer frame.
    p.setPen(QPen(pal.accent, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3.5, 3.5 + kShift, 426, 300), 8, 8);

    // Wells behind the controls.
    Well(p, At(110, 10, 200, 28));  // mix fader
    Well(p, At(316, 11, 68, 23));   // mix text
    Well(p, At(36, 64, 303, 183));  // parameter list
    Well(p, At(336, 48, 50, 179));  // value fader
    Well(p, At(336, 221, 53, 26));  // value box
    Well(p, At(83, 271, 306, 28));  // pitch selector
    // A rule between the effect and the pitch.
    p.setPen(QPen(QColor(pal.accent.red(), pal.accent.green(), pal.accent.blue(), 110), 1));
    p.drawLine(18, 259 + kShift, 414, 259 + kShift);

    const QString mix = english ? QStringLiteral("MIX") : QStringLiteral("比例");
    const QString echo = english ? QStringLiteral("ECHO") : QStringLiteral("回声");
    const QString rev = english ? QStringLiteral("REV") : QStringLiteral("混响");
    const QString value = english ? QStringLiteral("VALUE") : QStringLiteral("参数值");
    const QString pitch = english ? QStringLiteral("PITCH") : QStringLiteral("变调");
    Label(p, At(40, 14, 64, 20), mix, pal, 12);
    Label(p, At(30, 39, 56, 20), echo, pal, 12);
    Label(p, At(194, 39, 34, 20), rev, pal, 12);
    Label(p, At(330, 250, 64, 14), value, pal, 10, Qt::AlignCenter);
    Label(p, At(14, 275, 66, 20), pitch, pal, 12);
    // The panel's name down the left edge.
    p.save();
    p.translate(22, 160 + kShift);
    p.rotate(-90);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(f);
    p.setPen(pal.accent);
    p.drawText(QRect(-90, -10, 180, 20), Qt::AlignCenter,
               english ? QStringLiteral("EFFECT") : QStringLiteral("话筒效果"));
    p.restore();
    return pm;
}

}  // namespace

QPixmap PaintEffectBitmap(const ModelProfile& profile, int id)
{
    switch (id) {
    case IDB_EFFECT_PANEL_CHS: return Background(profile, false);
    case IDB_EFFECT_PANEL_ENG: return Background(profile, true);
    default: return {};
    }
}

void RegisterEffectArt()
{
    // A cleared painter list forgets us too; ask before adding a second copy
    // (by asking for the painter, not a picture: that would keep a panel
    // the other language never shows).
    static const char owner = 0;
    if (plat::HasBitmapPainter(&owner))
        return;
    plat::RegisterBitmapPainter(
        [](int id) { return PaintedAhead::TakeOrPaint(kCurrentProfile, id, PaintEffectBitmap); }, &owner);
}
