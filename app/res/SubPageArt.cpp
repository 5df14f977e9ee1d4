#include "SubPageArt.h"

#include "PageArt.h"
#include "PageArtParts.h"

using namespace pageart;

namespace {

const QColor kWell(12, 20, 32);

QString Pick(bool zh, const char* chs, const char* eng)
{
    return QString::fromUtf8(zh ? chs : eng);
}

}  // namespace

QPixmap SubPageBackground(const ModelProfile& prof, bool english)
{
    const PagePalette pal = PaletteOf(prof);
    const bool zh = !english;
    QPixmap pm(kPageArtSize);
    QPainter p(&pm);
    PageGround(p, pm.rect(), pal, english ? IDB_PAGE_SUB_ENG : IDB_PAGE_SUB_CHS);
    PageTitle(p, pal, zh, Pick(zh, "低音通道", "SUBWOOFER"),
              Pick(zh, "3 段参量均衡 · 分频 · 限幅 · 延时", "3-BAND EQ · CROSSOVER · LIMITER · DELAY"));
    GraphWell(p);
    const int left = Qt::AlignLeft | Qt::AlignVCenter;

    // Band list bay (list 58, 306).
    Plate(p, QRect(50, 288, 321, 94), pal.plate);
    p.setFont(Legend(zh, 11));
    LegendText(p, pal, QRect(60, 289, 300, 16), left, Pick(zh, "频段列表", "BANDS"));

    // Band editor: frequency and bandwidth faders at y 332, type combo.
    Plate(p, QRect(398, 284, 420, 76), pal.plate);
    LegendText(p, pal, QRect(410, 289, 100, 16), left, Pick(zh, "频率", "FREQ"));
    LegendText(p, pal, QRect(620, 289, 90, 16), left, Pick(zh, "带宽", "BW"));
    Recess(p, QRect(408, 330, 204, 26), kWell, 3);
    Recess(p, QRect(608, 330, 204, 26), kWell, 3);
    // The type combo (465, 378) with its legend above it: right of the
    // combo lies the effect panel.
    Plate(p, QRect(455, 362, 100, 46), pal.plate);
    p.setFont(Legend(zh, 10));
    LegendText(p, pal, QRect(455, 363, 100, 14), Qt::AlignCenter, Pick(zh, "类型", "TYPE"));

    // Gain strip (fader 487, 478; SET 0dB below it).
    Plate(p, QRect(455, 430, 100, 262), pal.plate);
    LegendText(p, pal, QRect(455, 436, 100, 16), Qt::AlignCenter, Pick(zh, "增益", "GAIN"));
    Recess(p, QRect(485, 476, 42, 175), kWell, 3);
    FaderScale(p, 529, 488, 643,
               {QStringLiteral("+12"), QStringLiteral("+6"), QStringLiteral("0"), QStringLiteral("-6"),
                QStringLiteral("-12")},
               pal.legend);

    // Volume strip: fader 89, 467 (-20..10 dB), phase switch below.
    Plate(p, QRect(50, 400, 150, 292), pal.plate);
    p.setFont(Legend(zh, 11));
    LegendText(p, pal, QRect(50, 414, 110, 16), Qt::AlignCenter, Pick(zh, "音量", "VOLUME"));
    Recess(p, QRect(87, 465, 43, 172), kWell, 3);
    FaderScale(p, 132, 477, 625,
               {QStringLiteral("+10"), QStringLiteral("0"), QStringLiteral("-10"), QStringLiteral("-20")},
               pal.legend);
    p.setFont(Legend(zh, 10));
    LegendText(p, pal, QRect(70, 658, 70, 16), Qt::AlignCenter, Pick(zh, "相位", "PHASE"));

    // Delay: the three texts at y 395, the fader at 215, 420.
    Plate(p, QRect(205, 386, 240, 62), pal.plate);
    Recess(p, QRect(213, 418, 194, 26), kWell, 3);
    p.setFont(Legend(zh, 10));
    LegendText(p, pal, QRect(393, 395, 50, 16), Qt::AlignCenter, Pick(zh, "延时", "DELAY"));

    // Limiter: the switch at 215, 453, then threshold, attack, hold and decay,
    // each legend above the left end of its fader, its value at the right.
    Plate(p, QRect(205, 450, 240, 158), pal.plate);
    const int faderY[4] = {469, 507, 545, 582};
    const QString names[4] = {Pick(zh, "限幅门限", "LIMIT THRESHOLD"), Pick(zh, "启动时间", "ATTACK"),
                              Pick(zh, "保持时间", "HOLD"), Pick(zh, "释放时间", "DECAY")};
    p.setFont(Legend(zh, zh ? 10 : 9));
    for (int i = 0; i < 4; ++i) {
        Recess(p, QRect(248, faderY[i] - 2, 194, 24), kWell, 3);
        LegendText(p, pal, QRect(i == 0 ? 246 : 250, faderY[i] - 16, 122, 15), left, names[i]);
    }

    // Crossover: high-pass buttons at y 626, low-pass at 658.
    Plate(p, QRect(205, 614, 240, 72), pal.plate);
    p.setFont(Legend(zh, 10));
    LegendText(p, pal, QRect(212, 626, 56, 16), left, Pick(zh, "高通分频", "HPF"));
    LegendText(p, pal, QRect(212, 658, 56, 16), left, Pick(zh, "低通分频", "LPF"));

    // Feedback suppression.
    Plate(p, QRect(820, 290, 150, 70), pal.plate);
    p.setFont(Legend(zh, 10));
    LegendText(p, pal, QRect(828, 316, 140, 16), left, Pick(zh, "反馈抑制", "FEEDBACK"));

    PageFoot(p, prof, pal);
    p.end();
    return pm;
}
