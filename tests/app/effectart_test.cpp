// The effect panel's artwork: both languages' backgrounds of every profile,
// pixel for pixel against pictures of them as they were painted before the
// grain was drawn with rectangle fills (tests/app/pictures/effect_*.png).
#include "EffectArt.h"
#include "ModelProfile.h"
#include "ShellTestSupport.h"

#include "PictureCompare.h"
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(EffectArt, BothLanguagesAsKept)
{
    EnsureQtApp();
    for (const ModelProfile* p : kAllProfiles) {
        QImage sheet(2 * kEffectPanelArtSize.width(), kEffectPanelArtSize.height(), QImage::Format_ARGB32);
        QPainter painter(&sheet);
        painter.drawPixmap(0, 0, PaintEffectBitmap(*p, IDB_EFFECT_PANEL_CHS));
        painter.drawPixmap(kEffectPanelArtSize.width(), 0, PaintEffectBitmap(*p, IDB_EFFECT_PANEL_ENG));
        painter.end();
        EXPECT_TRUE(
            ExpectLikeKeptPicture(sheet, QStringLiteral("effect_%1.png").arg(QLatin1String(p->buildName))))
            << p->buildName;
    }
    EXPECT_TRUE(PaintEffectBitmap(kProfileVeltro11, 999).isNull());
}

}  // namespace
