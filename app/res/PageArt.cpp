/*
 * Paints the page backgrounds and the small keys and lamps that go with them, and hands them to
 * the bitmap loader. A request arrives as a picture id in PaintPageBitmap, which picks the
 * painter. The microphone, music and main pages go through a PageArtLayout: a layout function
 * fills lists of rectangles and texts, and PageBackground draws them over the shared ground. The
 * centre page is drawn directly, and the subwoofer page by SubPageBackground. RegisterPageArt has
 * to run before PageBitmapOf can get the current profile's pictures from the loader.
 */
#include "PageArt.h"

#include "ModelProfile.h"
#include "PageArtParts.h"
#include "PaintedAhead.h"
#include "ResourceBitmaps.h"
#include "SubPageArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdint>
#include <vector>

namespace {

using namespace pageart;

// Drawing order is stacking order: the ground first, then each plate, then the legends, wells and
// scale that stand on it. A plate drawn after its legend would cover it.
QPixmap CenterBackground(const ModelProfile& prof, bool english)
{
    const PagePalette pal = PaletteOf(prof);
    const bool zh = !english;
    QPixmap pm(kPageArtSize);
    QPainter p(&pm);
    PageGround(p, pm.rect(), pal, english ? 346 : 319);
    PageTitle(p, pal, zh, zh ? QStringLiteral("中置通道") : QStringLiteral("CENTER"),
              zh ? QStringLiteral("3 段参量均衡") : QStringLiteral("3-BAND PARAMETRIC EQ"));
    GraphWell(p);

    // Band list bay.
    Plate(p, QRect(52, 300, 320, 100), pal.plate);
    p.setFont(Legend(zh, 11));
    p.setPen(pal.legend);
    p.drawText(QRect(62, 302, 300, 16), Qt::AlignLeft | Qt::AlignVCenter,
               zh ? QStringLiteral("频段列表") : QStringLiteral("BANDS"));

    // Band editor: frequency, bandwidth, type.
    Plate(p, QRect(390, 284, 424, 86), pal.plate);
    p.setFont(Legend(zh, 11));
    p.setPen(pal.legend);
    p.drawText(QRect(400, 289, 130, 16), Qt::AlignLeft | Qt::AlignVCenter,
               zh ? QStringLiteral("频率") : QStringLiteral("FREQ"));
    p.drawText(QRect(624, 289, 100, 16), Qt::AlignLeft | Qt::AlignVCenter,
               zh ? QStringLiteral("带宽") : QStringLiteral("BW"));
    Recess(p, QRect(398, 330, 194, 26), QColor(12, 20, 32), 3);
    Recess(p, QRect(608, 330, 194, 26), QColor(12, 20, 32), 3);
    Plate(p, QRect(390, 378, 172, 34), pal.plate);
    p.setPen(pal.legend);
    // The Orvane layout puts the type combo where the legend would stand.
    p.drawText(prof.art == ArtStyle::Orvane ? QRect(486, 385, 70, 20) : QRect(398, 385, 60, 20),
               Qt::AlignLeft | Qt::AlignVCenter, zh ? QStringLiteral("类型") : QStringLiteral("TYPE"));

    // Gain strip.
    Plate(p, QRect(455, 430, 100, 262), pal.plate);
    p.setPen(pal.legend);
    p.drawText(QRect(455, 436, 100, 16), Qt::AlignCenter,
               zh ? QStringLiteral("增益") : QStringLiteral("GAIN"));
    Recess(p, QRect(486, 479, 42, 175), QColor(12, 20, 32), 3);
    // The scale stands 2 pixels right of the well (486 + 42 + 2 = 530) and stops 10 pixels short
    // of its ends: the well covers 479 to 654, the marks 489 to 644. Move the well and these
    // numbers have to move too.
    FaderScale(p, 530, 489, 644,
               {QStringLiteral("+12"), QStringLiteral("+6"), QStringLiteral("0"), QStringLiteral("-6"),
                QStringLiteral("-12")},
               pal.legend);

    // Level strip: direct and effect volume.
    Plate(p, QRect(118, 430, 250, 262), pal.plate);
    p.setPen(pal.legend);
    p.drawText(QRect(118, 436, 125, 16), Qt::AlignCenter,
               zh ? QStringLiteral("直达音量") : QStringLiteral("DIRECT"));
    p.drawText(QRect(243, 436, 125, 16), Qt::AlignCenter,
               zh ? QStringLiteral("效果音量") : QStringLiteral("EFFECT"));
    Recess(p, QRect(153, 481, 43, 173), QColor(12, 20, 32), 3);
    Recess(p, QRect(299, 477, 48, 199), QColor(12, 20, 32), 3);
    const QStringList levelMarks{QStringLiteral("0"), QStringLiteral("-10"), QStringLiteral("-20"),
                                 QStringLiteral("-30")};
    FaderScale(p, 198, 491, 644, levelMarks, pal.legend);
    FaderScale(p, 349, 489, 664, levelMarks, pal.legend);

    // Feedback suppression.
    Plate(p, QRect(820, 290, 150, 70), pal.plate);
    p.setFont(Legend(zh, 10));
    p.setPen(pal.legend);
    p.drawText(QRect(828, 316, 140, 16), Qt::AlignLeft | Qt::AlignVCenter,
               zh ? QStringLiteral("反馈抑制") : QStringLiteral("FEEDBACK"));

    PageFoot(p, prof, pal);
    p.end();
    return pm;
}

// What one page's background carries beyond the ground every page shares:
// raised plates, fader wells with their scales and the legends, each placed
// by the rectangles of the page's controls so a legend sits by its control.
struct ArtLegend {
    // The rectangle does more than place the text: PageBackground also picks the font size from
    // its height. The texts are UTF-8 literals, held as bare pointers, so a text built at run time
    // would have to outlive the layout.
    QRect rect;
    const char* zh;
    const char* en;
    int align = Qt::AlignLeft | Qt::AlignVCenter;
};

struct ArtScale {
    int x, y0, y1;
    QStringList marks;
};

// The layout functions fill this by position, so the order of the members matters. They give the
// size and titles and leave the four lists empty for the helpers to append to. Within a list,
// later entries are painted over earlier ones.
struct PageArtLayout {
    QSize size;
    const char* titleZh;
    const char* titleEn;
    const char* subtitleZh;
    const char* subtitleEn;
    std::vector<QRect> plates;
    std::vector<QRect> wells;
    std::vector<ArtScale> scales;
    std::vector<ArtLegend> legends;
};

// These lists are built during static initialisation, so no page may be laid out from another
// file's static initialiser, which could run before them.
const QStringList kVolumeMarks{QStringLiteral("0"), QStringLiteral("-10"), QStringLiteral("-20"),
                               QStringLiteral("-30")};
const QStringList kGainMarks{QStringLiteral("+12"), QStringLiteral("+6"), QStringLiteral("0"),
                             QStringLiteral("-6"), QStringLiteral("-12")};

// The well, scale and legend of a vertical fader under its value box.
void AddFader(PageArtLayout& l, QRect fader, QRect box, const char* zh, const char* en,
              const QStringList& marks = kVolumeMarks)
{
    // Example, the MIC VOL fader at (148, 483), 45 x 195: the well grows by 2 pixels on each side
    // to (146, 481), 49 x 199. QRect's right() and bottom() are the last pixel inside, 192 and
    // 677, so the scale stands at x 195 and runs from 493 to 667.
    l.wells.push_back(fader.adjusted(-2, -2, 2, 2));
    l.scales.push_back({fader.right() + 3, fader.top() + 10, fader.bottom() - 10, marks});
    // The legend is centred on the value box, not on the fader, and starts 20 pixels above the
    // box. A box at (135, 455), 57 wide, has its centre at x 163, which puts the legend at (113,
    // 435).
    l.legends.push_back({QRect(box.center().x() - 50, box.top() - 20, 100, 16), zh, en, Qt::AlignCenter});
}

// The band editor: frequency and bandwidth with their tracks, the type, the gain.
void AddBandEditor(PageArtLayout& l, QRect editorPlate, QRect freqFader, QRect bwFader, QRect typePlate,
                   QRect typeLegend, QRect gainPlate, QRect gainFader, QRect gainBox)
{
    l.plates.push_back(editorPlate);
    // This has to stay the first legend added here: AddMicBands reaches it again as legends[0].
    l.legends.push_back({QRect(editorPlate.left() + 10, editorPlate.top() + 5, 80, 16), "频率", "FREQ"});
    l.legends.push_back({QRect(bwFader.left() + 5, editorPlate.top() + 5, 60, 16), "带宽", "BW"});
    l.wells.push_back(freqFader.adjusted(-2, -2, 2, 2));
    l.wells.push_back(bwFader.adjusted(-2, -2, 2, 2));
    l.plates.push_back(typePlate);
    l.legends.push_back({typeLegend, "类型", "TYPE"});
    l.plates.push_back(gainPlate);
    l.wells.push_back(gainFader.adjusted(-2, -2, 2, 2));
    l.scales.push_back({gainFader.right() + 3, gainFader.top() + 10, gainFader.bottom() - 10, kGainMarks});
    // The legend takes its width from the gain plate, so it is centred on the plate, but its
    // height on the page from the value box. A box at y 457 gives a legend at y 437.
    l.legends.push_back({QRect(gainPlate.left(), gainBox.top() - 20, gainPlate.width(), 16), "增益", "GAIN",
                         Qt::AlignCenter});
}

// The band list bay and the band editor of the MIC page, which the MAIN page
// shares but for the place of its gain value box.
void AddMicBands(PageArtLayout& l, const ModelProfile& prof, QRect gainBox)
{
    l.plates.push_back(QRect(52, 286, 322, 135));
    AddBandEditor(l, QRect(396, 287, 410, 74), QRect(405, 333, 186, 22), QRect(610, 333, 186, 22),
                  QRect(394, 384, 196, 34), QRect(526, 391, 60, 20), QRect(455, 432, 100, 260),
                  QRect(488, 479, 38, 171), gainBox);
    // Narrows the FREQ legend from 80 to 75 pixels. The index 0 holds only while the band editor
    // adds the page's first legends, so callers must run AddMicBands before any AddFader or other
    // legend.
    if (prof.art == ArtStyle::Orvane)
        l.legends[0].rect.setWidth(75);
}

PageArtLayout MicLayout(const ModelProfile& prof)
{
    PageArtLayout l{{1014, 700}, "话筒通道", "MICROPHONE", "7 段参量均衡", "7-BAND PARAMETRIC EQ", {}, {},
                    {},          {}};
    // Comes before the faders because AddMicBands expects an empty legend list.
    AddMicBands(l, prof, QRect(478, 457, 57, 18));
    l.plates.push_back(QRect(112, 430, 262, 262));
    AddFader(l, QRect(148, 483, 45, 195), QRect(135, 455, 57, 18), "话筒音量", "MIC VOL",
             {QStringLiteral("+6"), QStringLiteral("-2"), QStringLiteral("-10"), QStringLiteral("-18"),
              QStringLiteral("-26")});
    AddFader(l, QRect(299, 482, 44, 195), QRect(285, 457, 57, 18), "效果音量", "EFFECT");
    return l;
}

PageArtLayout MusicLayout(const ModelProfile& prof)
{
    // The Orvane gain plate starts 12 pixels higher but ends at the same y: 418 + 274 and 430 +
    // 262 are both 692. Its fader moves up 6 pixels and its value box 16, and the GAIN legend
    // follows the box.
    const bool orvane = prof.art == ArtStyle::Orvane;
    PageArtLayout l{{1014, 700}, "音乐通道", "MUSIC", "7 段参量均衡", "7-BAND PARAMETRIC EQ", {}, {}, {}, {}};
    // Pushed before the band editor on purpose of stacking: this bay reaches x 426 and the editor
    // plate starts at 415, so the editor plate covers the bay's last 11 columns where they meet.
    l.plates.push_back(QRect(49, 284, 377, 122));
    AddBandEditor(l, QRect(415, 285, 392, 74), QRect(423, 333, 186, 20), QRect(613, 333, 186, 20),
                  // The effect panel covers the plate's right end: the legend
                  // stands above the combo, where it stays in sight.
                  QRect(435, 362, 172, 48), QRect(444, 363, 60, 16),
                  orvane ? QRect(464, 418, 92, 274) : QRect(464, 430, 92, 262),
                  orvane ? QRect(483, 475, 38, 175) : QRect(486, 481, 38, 175),
                  orvane ? QRect(473, 444, 60, 18) : QRect(473, 460, 60, 18));
    l.plates.push_back(QRect(60, 420, 136, 272));
    AddFader(l, QRect(103, 477, 39, 168), QRect(80, 447, 60, 18), "音乐音量", "VOLUME");
    // Balance, delay and limiter.
    l.plates.push_back(QRect(208, 410, 254, 282));
    l.legends.push_back({QRect(222, 419, 110, 16), "平衡", "BALANCE"});
    // The balance and delay faders draw their 186-pixel tracks at the left of
    // their wider rectangles: the wells hold the tracks, not the rectangles.
    l.wells.push_back(QRect(218, 438, 190, 26));
    // The height of 15 instead of 16 is what gives this legend the smaller font in PageBackground.
    // ATTACK, HOLD and DECAY below use it too, while BALANCE and THRESHOLD get the larger one.
    l.legends.push_back({QRect(222, 464, 110, 15), "延时", "DELAY"});
    l.wells.push_back(QRect(218, 501, 190, 26));
    // The box on this row shows the threshold ("Off" at the top), not
    // whether the limiter works: the key beside it says that.
    l.legends.push_back({QRect(254, 537, 110, 16), "限幅门限", "THRESHOLD"});
    l.legends.push_back({QRect(254, 574, 110, 15), "启动时间", "ATTACK"});
    l.legends.push_back({QRect(254, 611, 110, 15), "保持时间", "HOLD"});
    l.legends.push_back({QRect(254, 649, 110, 15), "释放时间", "DECAY"});
    // Each well starts 2 pixels above the listed y, so the four tops are 551, 588, 626 and 663.
    for (int y : {553, 590, 628, 665})
        l.wells.push_back(QRect(250, y - 2, 190, 24));
    return l;
}

PageArtLayout MainLayout(const ModelProfile& prof)
{
    PageArtLayout l{{1014, 700}, "主输出", "MAIN OUTPUT", "5 段参量均衡", "5-BAND PARAMETRIC EQ", {}, {},
                    {},          {}};
    // Only the gain value box differs from the microphone page: (472, 460) here, (478, 457) there.
    // Other changes to the shared bands show on both pages.
    AddMicBands(l, prof, QRect(472, 460, 57, 18));
    l.plates.push_back(QRect(48, 432, 396, 260));
    // The value boxes stand about 100 pixels apart, so the 100-pixel legends that AddFader centres
    // on them sit side by side: 41 to 140, 141 to 240, 240 to 339 and 340 to 439. A closer box
    // would make the texts run into each other.
    AddFader(l, QRect(75, 483, 45, 195), QRect(63, 460, 57, 18), "主音量", "MAIN");
    AddFader(l, QRect(175, 483, 45, 195), QRect(163, 460, 57, 18), "音乐", "MUSIC");
    AddFader(l, QRect(280, 483, 45, 195), QRect(262, 460, 57, 18), "直达", "DIRECT");
    AddFader(l, QRect(378, 482, 44, 195), QRect(362, 460, 57, 18), "效果", "EFFECT");
    return l;
}

// Paints the lists kind by kind, not in the order the layout functions added them: plates, then
// wells, scales and legends. So a helper may add a legend before its plate and the text still ends
// up on top.
QPixmap PageBackground(const ModelProfile& prof, bool english, int seed, const PageArtLayout& l)
{
    const PagePalette pal = PaletteOf(prof);
    const bool zh = !english;
    QPixmap pm(l.size);
    QPainter p(&pm);
    // The seed is the picture id, so a page's ground depends on its id and comes out from the same
    // seed on each repaint.
    PageGround(p, pm.rect(), pal, static_cast<std::uint32_t>(seed));
    PageTitle(p, pal, zh, QString::fromUtf8(zh ? l.titleZh : l.titleEn),
              QString::fromUtf8(zh ? l.subtitleZh : l.subtitleEn));
    GraphWell(p);
    for (const QRect& r : l.plates)
        Plate(p, r, pal.plate);
    for (const QRect& r : l.wells)
        Recess(p, r, QColor(12, 20, 32), 3);
    for (const ArtScale& s : l.scales)
        FaderScale(p, s.x, s.y0, s.y1, s.marks, pal.legend);
    for (const ArtLegend& g : l.legends) {
        // Legends up to 15 pixels high get font size 10, higher ones 11. Changing a legend's
        // height across that limit changes its lettering as well as its place.
        p.setFont(Legend(zh, g.rect.height() <= 15 ? 10 : 11));
        LegendText(p, pal, g.rect, g.align, QString::fromUtf8(zh ? g.zh : g.en));
    }

    // Feedback suppression.
    Plate(p, QRect(820, 290, 150, 70), pal.plate);
    p.setFont(Legend(zh, 10));
    LegendText(p, pal, QRect(828, 316, 140, 16), Qt::AlignLeft | Qt::AlignVCenter,
               zh ? QStringLiteral("反馈抑制") : QStringLiteral("FEEDBACK"));
    PageFoot(p, prof, pal);
    p.end();
    return pm;
}

// A key with a black rim, shaded from `top` down to `bottom`.
void KeyFace(QPainter& p, const QRectF& key, const QColor& top, const QColor& bottom)
{
    // The gradient runs between the key's own top and bottom edges, so the shading fits a key of
    // any height.
    QLinearGradient g(key.topLeft(), key.bottomLeft());
    g.setColorAt(0.0, top);
    g.setColorAt(1.0, bottom);
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(g);
    p.drawRoundedRect(key, 3, 3);
}

// The limiter's on key: lit green while the limiter works.
QPixmap LimiterButton(bool on)
{
    QPixmap pm(25, 18);
    // A new QPixmap has undefined content, and the key's rounded corners leave some of it
    // uncovered, so the whole picture is filled first.
    pm.fill(QColor(26, 50, 77));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel offsets put the one-pixel rim on whole pixels, where antialiasing does not
    // blur it: an outline from 0.5 to 24.5 covers exactly the 25 columns.
    const QRectF key(0.5, 0.5, 24, 17);
    KeyFace(p, key, on ? QColor(70, 190, 90) : QColor(78, 86, 98),
            on ? QColor(20, 90, 36) : QColor(30, 34, 42));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(on ? QColor(236, 255, 236) : QColor(160, 166, 176));
    // The key reads what it is: lit "ON", dark "OFF".
    p.drawText(key, Qt::AlignCenter, on ? QStringLiteral("ON") : QStringLiteral("OFF"));
    p.end();
    return pm;
}

// The bypass switch: a square key with a lamp; lit amber while bypassed.
QPixmap BypassButton(bool on)
{
    QPixmap pm(32, 24);
    pm.fill(QColor(8, 7, 20));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF key(1.5, 1.5, 29, 21);
    KeyFace(p, key, on ? QColor(96, 84, 60) : QColor(78, 86, 98),
            on ? QColor(44, 36, 22) : QColor(30, 34, 42));
    p.setPen(QColor(255, 255, 255, on ? 30 : 60));
    p.drawLine(QPointF(4, 2.5), QPointF(28, 2.5));
    const QPointF c(16, 12);
    // The gradient's radius is 7 but the lamp drawn with it only 5, so the rim is reached at about
    // 0.71 of the gradient. The lit lamp therefore ends about halfway between amber and the dark
    // last colour, never at the dark colour itself.
    QRadialGradient lamp(c, 7);
    if (on) {
        lamp.setColorAt(0.0, QColor(255, 244, 200));
        lamp.setColorAt(0.4, QColor(255, 176, 40));
        lamp.setColorAt(1.0, QColor(120, 60, 0));
    } else {
        lamp.setColorAt(0.0, QColor(90, 70, 40));
        lamp.setColorAt(1.0, QColor(40, 30, 16));
    }
    p.setPen(QPen(QColor(0, 0, 0, 200), 1));
    p.setBrush(lamp);
    p.drawEllipse(c, 5, 5);
    p.end();
    return pm;
}

QPixmap Set0dBButton(bool pressed)
{
    QPixmap pm(73, 30);
    pm.fill(QColor(26, 50, 77));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A pressed key is drawn one pixel lower. Its outline is also cut by a pixel at the bottom
    // below, so it runs from 2.5 to 28.5 and the lower rim stays on the row it has when released.
    const QRectF key = QRectF(1.5, 1.5, 70, 27).translated(0.0, pressed ? 1.0 : 0.0);
    QLinearGradient g(key.topLeft(), key.bottomLeft());
    // Released, the key is light at the top and dark at the bottom; pressed, the shading is
    // reversed, which makes it look sunk in.
    g.setColorAt(0.0, pressed ? QColor(40, 46, 56) : QColor(112, 122, 136));
    g.setColorAt(0.5, pressed ? QColor(52, 58, 68) : QColor(76, 84, 96));
    g.setColorAt(1.0, pressed ? QColor(70, 78, 90) : QColor(40, 44, 52));
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(g);
    p.drawRoundedRect(key.adjusted(0, 0, 0, pressed ? -1 : 0), 4, 4);
    if (!pressed) {
        p.setPen(QColor(255, 255, 255, 70));
        p.drawLine(QPointF(5, 2.5), QPointF(68, 2.5));
    }
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 140));
    // Half a pixel on top of the key's own shift: the pressed lettering sits 1.5 pixels lower than
    // the released one.
    const QRectF text = key.translated(0, pressed ? 0.5 : 0);
    // The dark copy, one pixel right and down, is the shadow and has to be drawn before the
    // lettering.
    p.drawText(text.translated(1, 1), Qt::AlignCenter, QStringLiteral("SET 0dB"));
    p.setPen(pressed ? QColor(255, 200, 90) : QColor(236, 240, 246));
    p.drawText(text, Qt::AlignCenter, QStringLiteral("SET 0dB"));
    p.end();
    return pm;
}

// Shown while feedback suppression is on: a lit red lamp with its legend.
QPixmap FeedbackLamp(const ModelProfile& prof)
{
    QPixmap pm(112, 36);
    pm.fill(QColor(26, 50, 77));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    Recess(p, QRect(2, 2, 108, 32), QColor(10, 14, 22), 5);
    const QPointF c(18, 18);
    QRadialGradient lamp(c, 10);
    lamp.setColorAt(0.0, QColor(255, 230, 220));
    lamp.setColorAt(0.35, QColor(255, 70, 50));
    lamp.setColorAt(1.0, QColor(110, 10, 6));
    p.setPen(QPen(QColor(0, 0, 0, 200), 1));
    p.setBrush(lamp);
    p.drawEllipse(c, 8, 8);
    // There is one lamp id for both languages, so the text follows the profile's built-in
    // language, not the language of the page picture it is shown with.
    const bool zh = prof.builtinLang == 0;
    p.setFont(Legend(zh, zh ? 12 : 10));
    p.setPen(QColor(255, 120, 100));
    p.drawText(QRect(32, 2, 76, 32), Qt::AlignCenter,
               zh ? QStringLiteral("反馈抑制") : QStringLiteral("FBK ON"));
    p.end();
    return pm;
}

}  // namespace

// The ids here, in PageBitmapSize and in PaintPageBitmap are the same sixteen. A new picture has
// to be added in all three places.
QList<int> PageBitmapIds()
{
    return {IDB_PAGE_MIC_CHS,    IDB_PAGE_MIC_ENG,    IDB_PAGE_MUSIC_CHS, IDB_PAGE_MUSIC_ENG,
            IDB_PAGE_CENTER_CHS, IDB_PAGE_CENTER_ENG, IDB_PAGE_SUB_CHS,   IDB_PAGE_SUB_ENG,
            IDB_PAGE_MAIN,       IDB_SET0DB_UP,       IDB_SET0DB_DOWN,    IDB_BYPASS_ON,
            IDB_BYPASS_OFF,      IDB_FEEDBACK_LAMP,   IDB_LIMITER_ON,     IDB_LIMITER_OFF};
}

// Gives a picture's size without painting it. The numbers repeat those in the painters, so a
// resized key or page has to be changed here as well. An unknown id gives an invalid QSize.
QSize PageBitmapSize(int id)
{
    switch (id) {
    case IDB_PAGE_CENTER_CHS:
    case IDB_PAGE_CENTER_ENG:
    case IDB_PAGE_SUB_CHS:
    case IDB_PAGE_SUB_ENG: return kPageArtSize;
    case IDB_PAGE_MIC_CHS:
    case IDB_PAGE_MIC_ENG:
    case IDB_PAGE_MUSIC_CHS:
    case IDB_PAGE_MUSIC_ENG:
    case IDB_PAGE_MAIN: return {1014, 700};
    case IDB_LIMITER_ON:
    case IDB_LIMITER_OFF: return {25, 18};
    case IDB_SET0DB_UP:
    case IDB_SET0DB_DOWN: return {73, 30};
    case IDB_BYPASS_ON:
    case IDB_BYPASS_OFF: return {32, 24};
    case IDB_FEEDBACK_LAMP: return {112, 36};
    default: return {};
    }
}

// Paints afresh on each call and keeps nothing. An unknown id gives a null pixmap.
QPixmap PaintPageBitmap(const ModelProfile& profile, int id)
{
    switch (id) {
    case IDB_PAGE_CENTER_CHS: return CenterBackground(profile, false);
    case IDB_PAGE_CENTER_ENG: return CenterBackground(profile, true);
    case IDB_PAGE_MIC_CHS: return PageBackground(profile, false, id, MicLayout(profile));
    case IDB_PAGE_MIC_ENG: return PageBackground(profile, true, id, MicLayout(profile));
    case IDB_PAGE_MUSIC_CHS: return PageBackground(profile, false, id, MusicLayout(profile));
    case IDB_PAGE_MUSIC_ENG: return PageBackground(profile, true, id, MusicLayout(profile));
    // One picture for both languages: its legends are English.
    case IDB_PAGE_MAIN: return PageBackground(profile, true, id, MainLayout(profile));
    case IDB_LIMITER_ON: return LimiterButton(true);
    case IDB_LIMITER_OFF: return LimiterButton(false);
    case IDB_PAGE_SUB_CHS: return SubPageBackground(profile, false);
    case IDB_PAGE_SUB_ENG: return SubPageBackground(profile, true);
    case IDB_SET0DB_UP: return Set0dBButton(false);
    case IDB_SET0DB_DOWN: return Set0dBButton(true);
    case IDB_BYPASS_ON: return BypassButton(true);
    case IDB_BYPASS_OFF: return BypassButton(false);
    case IDB_FEEDBACK_LAMP: return FeedbackLamp(profile);
    default: return {};
    }
}

QPixmap PageBitmapOf(const ModelProfile& profile, int id)
{
    // The test is on the address, so an equal copy of the current profile is painted directly
    // instead. LoadBitmap takes no profile: it can only answer for the one given to
    // RegisterPageArt.
    if (&profile == &kCurrentProfile)
        return plat::LoadBitmap(id);
    return PaintPageBitmap(profile, id);
}

// The first registration wins: while its painter is in place, a call with another profile returns
// early and changes nothing.
void RegisterPageArt(const ModelProfile& profile)
{
    // A cleared painter list forgets us too; ask before adding a second copy.
    if (plat::HasBitmap(IDB_BYPASS_ON))
        return;
    // The painter keeps this pointer, not a copy, so the profile has to live as long as the
    // registration does.
    const ModelProfile* prof = &profile;
    plat::RegisterBitmapPainter(
        [prof](int id) { return PaintedAhead::TakeOrPaint(*prof, id, PaintPageBitmap); });
}
