/*
 * Draws the application icon, the button bar's background, the online lamp and the bar's buttons
 * in code, each from its bitmap id. PaintShellBitmap maps an id to one of four painters, which
 * take their colours from SkinOf and draw into a fresh pixmap. The kButtons table also feeds the
 * id list and the size lookup, so a new row there reaches all three. RegisterShellArt hooks this
 * into plat's bitmap lookup by way of PaintedAhead, which may already hold the finished picture.
 * Grain seeds are fixed numbers, so the streaks come out the same on each run.
 */
#include "ShellArt.h"

#include "ModelProfile.h"
#include "PaintedAhead.h"
#include "ResourceBitmaps.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdint>

namespace {

enum class ButtonKind {
    Plain,
    ConnectOff,
    ConnectOn,
    Lock,
    Unlock
};

// One row makes two pictures that differ only in the pressed flag. The ids must be unique across
// the table, since PaintShellBitmap takes the first row that matches.
struct ButtonArt {
    int up;
    int down;
    const char* label;  // UTF-8
    bool chinese;
    ButtonKind kind;
};

// Picture buttons of the button bar: up and pressed image of each state, in
// each language.
constexpr ButtonArt kButtons[] = {
    {326, 333, "连接", true, ButtonKind::ConnectOff},
    {340, 341, "断开", true, ButtonKind::ConnectOn},
    {329, 334, "加锁", true, ButtonKind::Lock},
    {342, 343, "解锁", true, ButtonKind::Unlock},
    {327, 331, "设备", true, ButtonKind::Plain},
    {328, 332, "系统", true, ButtonKind::Plain},
    {339, 344, "程式", true, ButtonKind::Plain},
    {330, 335, "串口", true, ButtonKind::Plain},
    {370, 371, "关于", true, ButtonKind::Plain},
    {354, 355, "CONNECT", false, ButtonKind::ConnectOff},
    {356, 357, "DISCONNECT", false, ButtonKind::ConnectOn},
    {358, 359, "LOCK", false, ButtonKind::Lock},
    {360, 361, "UNLOCK", false, ButtonKind::Unlock},
    {366, 367, "DEVICE", false, ButtonKind::Plain},
    {368, 369, "SYSTEM", false, ButtonKind::Plain},
    {362, 363, "MEMORY", false, ButtonKind::Plain},
    {364, 365, "RS232", false, ButtonKind::Plain},
    {372, 373, "ABOUT", false, ButtonKind::Plain},
};

// The painters place many details at fixed coordinates made for these sizes, such as the lamp's
// centre at (22, 22.5) in a 44 by 45 picture. Changing a size alone doesn't move them.
constexpr QSize kButtonSize(65, 29);
constexpr QSize kBackSize(945, 362);
constexpr QSize kLedSize(44, 45);
constexpr QSize kIconSize(32, 32);

// Colours of a skin.
struct Skin {
    QColor face0, face1;  // button face gradient, top and bottom
    QColor back0, back1;  // bar background gradient
    QColor accent;        // pinstripes, engraved text glow
    QColor text;          // button lettering
    QColor wordmark;
};

Skin SkinOf(const ModelProfile& p)
{
    // Values go to the fields of Skin by position: face0, face1, back0, back1, accent, text,
    // wordmark. A style other than Orvane gets the second set.
    if (p.art == ArtStyle::Orvane) {
        return {QColor(92, 78, 64),   QColor(46, 38, 31),    QColor(44, 36, 30),  QColor(18, 14, 12),
                QColor(232, 150, 52), QColor(250, 226, 190), QColor(214, 160, 96)};
    }
    return {QColor(86, 92, 102),  QColor(36, 40, 47),    QColor(40, 44, 52),   QColor(12, 14, 18),
            QColor(64, 168, 232), QColor(226, 236, 246), QColor(168, 196, 222)};
}

// Small deterministic generator for the brushed-metal grain.
struct Lcg {
    uint32_t s;
    int Next(int range)
    {
        s = s * 1664525u + 1013904223u;
        return static_cast<int>((s >> 16) % static_cast<uint32_t>(range));
    }
};

// One-row rectangle fills: the pixels of a hairline per row, without the
// line drawer's per-pixel spans, which Qt hands to its thread pool in
// batches (most of the bar background's cost).
void Brush(QPainter& p, const QRect& r, int seed, int strength)
{
    Lcg g{static_cast<uint32_t>(seed)};
    for (int y = r.top(); y <= r.bottom(); ++y) {
        // Strength is the exclusive upper limit and must be above zero: 14 gives alphas 0 to 13,
        // and a row that draws 0 stays bare. Each end of a streak moves in by less than a third of
        // the width, up to 314 pixels on the 945 wide bar.
        const int a = g.Next(strength);
        const int x0 = r.left() + g.Next(std::max(1, r.width() / 3));
        const int x1 = r.right() - g.Next(std::max(1, r.width() / 3));
        if (a > 0 && x1 >= x0)
            p.fillRect(QRect(x0, y, x1 - x0 + 1, 1), QColor(255, 255, 255, a));
    }
}

QFont LabelFont(bool chinese, int px)
{
    QFont f(chinese ? QStringLiteral("WenQuanYi Micro Hei") : QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(!chinese);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void DrawLed(QPainter& p, QPointF c, qreal r, QColor on, bool lit)
{
    QRadialGradient g(c, r * 1.8);
    if (lit) {
        g.setColorAt(0.0, QColor(255, 255, 255));
        g.setColorAt(0.25, on.lighter(130));
        g.setColorAt(0.6, on);
        g.setColorAt(1.0, QColor(on.red() / 3, on.green() / 3, on.blue() / 3));
    } else {
        g.setColorAt(0.0, on.darker(180));
        g.setColorAt(1.0, on.darker(400));
    }
    p.setPen(QPen(QColor(0, 0, 0, 200), 1));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

void DrawPadlock(QPainter& p, QRectF r, QColor c, bool open)
{
    p.setPen(QPen(c, 1.4));
    p.setBrush(Qt::NoBrush);
    const QRectF shackle(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, r.height() * 0.7);
    QPainterPath path;
    path.moveTo(shackle.left(), shackle.center().y() + (open ? -1.0 : 0.0));
    // Qt counts angles anticlockwise from three o'clock, so this starts at the left end and sweeps
    // clockwise over the top to the right.
    path.arcTo(shackle, 180, -180);
    if (!open)
        path.lineTo(shackle.right(), shackle.center().y());
    p.drawPath(path);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.45, r.width(), r.height() * 0.55), 1.2, 1.2);
}

QPixmap PaintButton(const ModelProfile& prof, const ButtonArt& b, bool pressed)
{
    const Skin s = SkinOf(prof);
    QPixmap pm(kButtonSize);
    pm.fill(Qt::black);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // With smoothing on, a one pixel pen centred on half coordinates covers whole pixels; on whole
    // ones it would blur over two.
    const QRectF outer(0.5, 0.5, kButtonSize.width() - 1, kButtonSize.height() - 1);
    // Bezel.
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(QColor(8, 8, 10));
    p.drawRoundedRect(outer, 4, 4);
    // Face: raised when up, sunk and darker when pressed.
    const QRectF face = outer.adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    g.setColorAt(0.0, pressed ? s.face1.darker(120) : s.face0);
    // The two middle stops lie close together, so a raised face changes tone sharply at mid
    // height. Pressing turns the order round: the darker face1 is on top and face0, darkened, at
    // the bottom.
    g.setColorAt(0.48, pressed ? s.face1 : s.face0.darker(115));
    g.setColorAt(0.52, pressed ? s.face1.darker(110) : s.face1.lighter(115));
    g.setColorAt(1.0, pressed ? s.face0.darker(140) : s.face1);
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(face, 3, 3);
    // Restoring the state brings back both the clip and the smoothing after the grain; the curved
    // edges and marks drawn next need smoothing.
    p.save();
    p.setClipRect(face);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Doubling the up id and adding one when pressed gives every picture its own seed: 326 yields
    // 652 raised and 653 pressed. The pressed face gets fainter grain.
    Brush(p, face.toRect(), b.up * 2 + (pressed ? 1 : 0), pressed ? 10 : 18);
    p.restore();
    // Edge light: top highlight when raised, inner shadow when pressed.
    p.setBrush(Qt::NoBrush);
    if (!pressed) {
        p.setPen(QPen(QColor(255, 255, 255, 70), 1));
        p.drawLine(QPointF(face.left() + 3, face.top() + 0.5), QPointF(face.right() - 3, face.top() + 0.5));
        p.setPen(QPen(QColor(0, 0, 0, 120), 1));
        p.drawLine(QPointF(face.left() + 3, face.bottom() - 0.5),
                   QPointF(face.right() - 3, face.bottom() - 0.5));
    } else {
        p.setPen(QPen(QColor(0, 0, 0, 150), 2));
        p.drawRoundedRect(face.adjusted(1, 1, -1, -1), 3, 3);
    }

    const qreal shift = pressed ? 1.0 : 0.0;
    // Status mark at the left: LED for connect, padlock for lock.
    qreal textLeft = face.left() + 4;
    switch (b.kind) {
    case ButtonKind::ConnectOff:
        DrawLed(p, QPointF(face.left() + 8 + shift, face.center().y() + shift), 3.2, QColor(230, 60, 40),
                true);
        textLeft += 10;
        break;
    case ButtonKind::ConnectOn:
        DrawLed(p, QPointF(face.left() + 8 + shift, face.center().y() + shift), 3.2, QColor(60, 220, 90),
                true);
        textLeft += 10;
        break;
    case ButtonKind::Lock:
    case ButtonKind::Unlock:
        DrawPadlock(p, QRectF(face.left() + 4 + shift, face.center().y() - 5 + shift, 8, 10), s.accent,
                    b.kind == ButtonKind::Unlock);
        textLeft += 10;
        break;
    default: break;
    }

    // Lettering, engraved: a dark shadow under a light face, shrunk to fit.
    const QString label = QString::fromUtf8(b.label);
    // The face runs from x 2 to 63, so a plain label starts at 6 and has 54 pixels, while one
    // beside a mark starts at 16 and has 44. The width leaves out shift, so both states of a
    // button settle on the same font size.
    const QRectF textRect(textLeft + shift, face.top() + shift, face.right() - 3 - textLeft, face.height());
    int px = b.chinese ? 14 : 11;
    QFont f = LabelFont(b.chinese, px);
    // Shrinks one pixel at a time until the label fits. At 6 pixels it stops even if the text is
    // still too wide, so the loop always ends.
    while (px > 6 && QFontMetrics(f).horizontalAdvance(label) > textRect.width()) {
        f = LabelFont(b.chinese, --px);
    }
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 190));
    p.drawText(textRect.translated(0, 1), Qt::AlignCenter, label);
    p.setPen(pressed ? s.accent : s.text);
    p.drawText(textRect, Qt::AlignCenter, label);
    p.end();
    return pm;
}

QPixmap PaintBack(const ModelProfile& prof)
{
    const Skin s = SkinOf(prof);
    QPixmap pm(kBackSize);
    pm.fill(Qt::black);
    QPainter p(&pm);
    // Brushed panel.
    QLinearGradient g(0, 0, 0, 55);
    g.setColorAt(0.0, s.back0.lighter(130));
    g.setColorAt(0.08, s.back0);
    g.setColorAt(1.0, s.back1);
    // The picture is 362 rows high, but only the top 55 carry the panel's gradient and fittings;
    // the rest is plain back1, the colour in which the gradient ends.
    p.fillRect(QRect(0, 0, kBackSize.width(), kBackSize.height()), s.back1);
    p.fillRect(QRect(0, 0, kBackSize.width(), 55), g);
    // Covers rows 1 to 53, which leaves rows 0 and 54 to the bevel lines. The seed differs by
    // style, so the two skins don't share the same streaks.
    Brush(p, QRect(0, 1, kBackSize.width(), 53), prof.art == ArtStyle::Orvane ? 77 : 41, 14);
    // Bevels and the accent pinstripe.
    p.setPen(QColor(255, 255, 255, 60));
    p.drawLine(0, 0, kBackSize.width() - 1, 0);
    p.setPen(QColor(0, 0, 0));
    p.drawLine(0, 54, kBackSize.width() - 1, 54);
    p.setPen(s.accent);
    p.drawLine(8, 21, 160, 21);
    p.drawLine(8, 52, 842, 52);
    // Recessed well behind the status text.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(QColor(0, 0, 0));
    p.drawRoundedRect(QRectF(714.5, 10.5, 104, 25), 3, 3);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    p.drawLine(QPointF(717, 36), QPointF(816, 36));
    // Screw heads at the ends.
    for (int x : {10, 838}) {
        QRadialGradient sg(QPointF(x - 1, 8), 5);
        sg.setColorAt(0, QColor(200, 200, 205));
        sg.setColorAt(1, QColor(60, 60, 66));
        p.setBrush(sg);
        p.setPen(QPen(QColor(0, 0, 0), 1));
        p.drawEllipse(QPointF(x, 9), 3.5, 3.5);
        p.drawLine(QPointF(x - 2.2, 9), QPointF(x + 2.2, 9));
    }
    // Model wordmark in the free space left of the buttons.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(20);
    f.setBold(true);
    f.setItalic(prof.art == ArtStyle::Veltro);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(f);
    const QString mark = QString::fromUtf8(prof.modelName).toUpper();
    p.setPen(QColor(0, 0, 0, 200));
    p.drawText(QRect(69, 26, 100, 26), Qt::AlignLeft | Qt::AlignVCenter, mark);
    p.setPen(s.wordmark);
    p.drawText(QRect(68, 25, 100, 26), Qt::AlignLeft | Qt::AlignVCenter, mark);
    p.end();
    return pm;
}

QPixmap PaintLed(const ModelProfile& prof)
{
    const Skin s = SkinOf(prof);
    QPixmap pm(kLedSize);
    pm.fill(Qt::black);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(22, 22.5);
    // Chrome bezel ring.
    QLinearGradient ring(0, 0, 0, 45);
    ring.setColorAt(0, QColor(210, 212, 218));
    ring.setColorAt(0.5, QColor(90, 92, 98));
    ring.setColorAt(1, QColor(190, 192, 198));
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(ring);
    p.drawEllipse(c, 19, 19);
    p.setBrush(QColor(10, 10, 12));
    p.drawEllipse(c, 15, 15);
    // Glow, then the lens.
    QRadialGradient glow(c, 15);
    // The glow fades to full transparency at radius 15, the edge of the dark disc, so it doesn't
    // spill onto the ring. DrawLed then covers the middle out to radius 9.
    glow.setColorAt(0, QColor(80, 255, 120, 160));
    glow.setColorAt(1, QColor(0, 80, 20, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, 15, 15);
    DrawLed(p, c, 9, QColor(40, 220, 80), true);
    // Specular highlight.
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPointF(c.x() - 3, c.y() - 4), 3, 2);
    // Accent tick marks on the ring.
    p.setPen(QPen(s.accent, 1.5));
    p.drawLine(QPointF(22, 2), QPointF(22, 5));
    p.drawLine(QPointF(22, 40), QPointF(22, 43));
    p.end();
    return pm;
}

QPixmap PaintIcon(const ModelProfile& prof)
{
    const Skin s = SkinOf(prof);
    QPixmap pm(kIconSize);
    // The icon alone starts out transparent, so its corners outside the rounded plate let the
    // background through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, s.face0);
    g.setColorAt(1, s.back1);
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);
    // Microphone capsule and stand.
    p.setPen(QPen(s.text, 1.6));
    p.setBrush(s.accent);
    p.drawRoundedRect(QRectF(12, 5, 8, 13), 4, 4);
    p.setBrush(Qt::NoBrush);
    QPainterPath cradle;
    cradle.moveTo(9, 13);
    // Control points at 22 pull the curve only three quarters of the way down from 13, so its
    // lowest point is 13 + 9 * 0.75 = 19.75, just above the stand's start at 21.
    cradle.cubicTo(9, 22, 23, 22, 23, 13);
    p.drawPath(cradle);
    p.drawLine(QPointF(16, 21), QPointF(16, 26));
    p.drawLine(QPointF(11, 26.5), QPointF(21, 26.5));
    p.end();
    return pm;
}

}  // namespace

QList<int> ShellBitmapIds()
{
    // Three single pictures and two for each of the 18 buttons make 39 ids. An id added to the
    // switch in PaintShellBitmap belongs here and in ShellBitmapSize as well.
    QList<int> ids{IDB_APP_ICON, IDB_BUTTONBAR_BACK, IDB_ONLINE_LED};
    for (const ButtonArt& b : kButtons)
        ids << b.up << b.down;
    return ids;
}

QSize ShellBitmapSize(int id)
{
    switch (id) {
    case IDB_APP_ICON: return kIconSize;
    case IDB_BUTTONBAR_BACK: return kBackSize;
    case IDB_ONLINE_LED: return kLedSize;
    default: break;
    }
    for (const ButtonArt& b : kButtons) {
        if (id == b.up || id == b.down)
            return kButtonSize;
    }
    return {};
}

namespace {

// Pictures a profile with its own artwork draws in its own look; the others
// (the Chinese buttons and the icon) are the same in every build.
bool OwnArtwork(int id)
{
    // The range 354 to 369 holds the English buttons except ABOUT, whose ids are 372 and 373.
    // Between them lie 370 and 371, the Chinese 关于 button, so the range can't simply run on to
    // 373.
    return id == IDB_BUTTONBAR_BACK || id == IDB_ONLINE_LED || (id >= 354 && id <= 369) || id == 372 ||
           id == 373;
}

}  // namespace

QPixmap PaintShellBitmap(const ModelProfile& requested, int id)
{
    // An id outside OwnArtwork is painted with kProfileVeltro11 whatever profile was asked for. An
    // unknown id passes the switch and the table and ends as a null pixmap.
    const ModelProfile& profile = OwnArtwork(id) ? requested : kProfileVeltro11;
    switch (id) {
    case IDB_APP_ICON: return PaintIcon(profile);
    case IDB_BUTTONBAR_BACK: return PaintBack(profile);
    case IDB_ONLINE_LED: return PaintLed(profile);
    default: break;
    }
    for (const ButtonArt& b : kButtons) {
        if (id == b.up)
            return PaintButton(profile, b, false);
        if (id == b.down)
            return PaintButton(profile, b, true);
    }
    return {};
}

void RegisterShellArt(const ModelProfile& profile)
{
    // Only the address is kept, so the profile must live as long as the painter stays registered.
    // TakeOrPaint compares that address and the function pointer, so a picture painted ahead is
    // found only if its job names this same object and PaintShellBitmap.
    const ModelProfile* p = &profile;
    plat::RegisterBitmapPainter([p](int id) { return PaintedAhead::TakeOrPaint(*p, id, PaintShellBitmap); });
}
