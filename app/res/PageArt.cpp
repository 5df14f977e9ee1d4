#include "PageArt.h"

#include "ModelProfile.h"
#include "PageArtParts.h"
#include "ResourceBitmaps.h"
#include "SubPageArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdint>

namespace {

using namespace pageart;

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
               Qt::AlignLeft | Qt::AlignVCenter,
               zh ? QStringLiteral("类型") : QStringLiteral("TYPE"));

    // Gain strip.
    Plate(p, QRect(455, 430, 100, 262), pal.plate);
    p.setPen(pal.legend);
    p.drawText(QRect(455, 436, 100, 16), Qt::AlignCenter, zh ? QStringLiteral("增益") : QStringLiteral("GAIN"));
    Recess(p, QRect(486, 479, 42, 175), QColor(12, 20, 32), 3);
    FaderScale(p, 530, 489, 644, {QStringLiteral("+12"), QStringLiteral("+6"), QStringLiteral("0"),
                                   QStringLiteral("-6"), QStringLiteral("-12")},
               pal.legend);

    // Level strip: direct and effect volume.
    Plate(p, QRect(118, 430, 250, 262), pal.plate);
    p.setPen(pal.legend);
    p.drawText(QRect(118, 436, 125, 16), Qt::AlignCenter, zh ? QStringLiteral("直达音量") : QStringLiteral("DIRECT"));
    p.drawText(QRect(243, 436, 125, 16), Qt::AlignCenter, zh ? QStringLiteral("效果音量") : QStringLiteral("EFFECT"));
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

// The bypass switch: a square key with a lamp; lit amber while bypassed.
QPixmap BypassButton(bool on)
{
    QPixmap pm(32, 24);
    pm.fill(QColor(8, 7, 20));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF key(1.5, 1.5, 29, 21);
    QLinearGradient g(key.topLeft(), key.bottomLeft());
    g.setColorAt(0.0, on ? QColor(96, 84, 60) : QColor(78, 86, 98));
    g.setColorAt(1.0, on ? QColor(44, 36, 22) : QColor(30, 34, 42));
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(g);
    p.drawRoundedRect(key, 3, 3);
    p.setPen(QColor(255, 255, 255, on ? 30 : 60));
    p.drawLine(QPointF(4, 2.5), QPointF(28, 2.5));
    const QPointF c(16, 12);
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
    const QRectF key = QRectF(1.5, 1.5, 70, 27).translated(pressed ? 0.0 : 0.0, pressed ? 1.0 : 0.0);
    QLinearGradient g(key.topLeft(), key.bottomLeft());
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
    const QRectF text = key.translated(0, pressed ? 0.5 : 0);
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
    const bool zh = prof.builtinLang == 0;
    p.setFont(Legend(zh, zh ? 12 : 10));
    p.setPen(QColor(255, 120, 100));
    p.drawText(QRect(32, 2, 76, 32), Qt::AlignCenter,
               zh ? QStringLiteral("反馈抑制") : QStringLiteral("FBK ON"));
    p.end();
    return pm;
}

}  // namespace

QList<int> PageBitmapIds()
{
    return {IDB_PAGE_CENTER_CHS, IDB_PAGE_CENTER_ENG, IDB_PAGE_SUB_CHS, IDB_PAGE_SUB_ENG, IDB_SET0DB_UP,
            IDB_SET0DB_DOWN,     IDB_BYPASS_ON,       IDB_BYPASS_OFF,   IDB_FEEDBACK_LAMP};
}

QSize PageBitmapSize(int id)
{
    switch (id) {
    case IDB_PAGE_CENTER_CHS:
    case IDB_PAGE_CENTER_ENG:
    case IDB_PAGE_SUB_CHS:
    case IDB_PAGE_SUB_ENG: return kPageArtSize;
    case IDB_SET0DB_UP:
    case IDB_SET0DB_DOWN: return {73, 30};
    case IDB_BYPASS_ON:
    case IDB_BYPASS_OFF: return {32, 24};
    case IDB_FEEDBACK_LAMP: return {112, 36};
    default: return {};
    }
}

QPixmap PaintPageBitmap(const ModelProfile& profile, int id)
{
    switch (id) {
    case IDB_PAGE_CENTER_CHS: return CenterBackground(profile, false);
    case IDB_PAGE_CENTER_ENG: return CenterBackground(profile, true);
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
    if (&profile == &kCurrentProfile)
        return plat::LoadBitmap(id);
    return PaintPageBitmap(profile, id);
}

void RegisterPageArt(const ModelProfile& profile)
{
    // A cleared painter list forgets us too; ask before adding a second copy.
    if (plat::HasBitmap(IDB_BYPASS_ON))
        return;
    const ModelProfile* prof = &profile;
    plat::RegisterBitmapPainter([prof](int id) { return PaintPageBitmap(*prof, id); });
}
