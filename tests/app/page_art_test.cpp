// The channel pages' painted artwork: every picture in its size, the same
// picture every time, the two languages and the two switch states told
// apart, found through the resource loader. A contact sheet to look at:
// tools/screens.sh.
#include "ModelProfile.h"
#include "PageArt.h"
#include "ResourceBitmaps.h"
#include "ShellTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(PageArt, EveryPictureInItsSizeAndRepeatable)
{
    EnsureQtApp();
    for (const ModelProfile* prof : kAllProfiles) {
        SCOPED_TRACE(prof->buildName);
        for (int id : PageBitmapIds()) {
            SCOPED_TRACE(id);
            const QPixmap a = PaintPageBitmap(*prof, id);
            ASSERT_FALSE(a.isNull());
            EXPECT_EQ(a.size(), PageBitmapSize(id));
            EXPECT_EQ(a.toImage(), PaintPageBitmap(*prof, id).toImage());
        }
        EXPECT_TRUE(PaintPageBitmap(*prof, 4242).isNull());
        EXPECT_TRUE(PageBitmapSize(4242).isEmpty());
    }
}

TEST(PageArt, PairsDiffer)
{
    EnsureQtApp();
    const std::pair<int, int> pairs[] = {
        {IDB_PAGE_CENTER_CHS, IDB_PAGE_CENTER_ENG},
        {IDB_BYPASS_ON, IDB_BYPASS_OFF},
        {IDB_SET0DB_UP, IDB_SET0DB_DOWN},
    };
    for (auto [a, b] : pairs) {
        SCOPED_TRACE(a);
        EXPECT_NE(PaintPageBitmap(kCurrentProfile, a).toImage(),
                  PaintPageBitmap(kCurrentProfile, b).toImage());
    }
    // The graph's well behind the bypass switch keeps the graph's dark ground.
    const QImage back = PaintPageBitmap(kCurrentProfile, IDB_PAGE_CENTER_CHS).toImage();
    EXPECT_EQ(back.pixelColor(110, 200), QColor(8, 7, 20));
}

TEST(PageArt, FoundByResourceIdOnceRegistered)
{
    EnsureQtApp();
    plat::ClearBitmapPainters();
    EXPECT_TRUE(plat::LoadBitmap(IDB_BYPASS_ON).isNull());
    RegisterPageArt(kCurrentProfile);
    RegisterPageArt(kCurrentProfile);  // a second call adds nothing
    for (int id : PageBitmapIds())
        EXPECT_EQ(plat::LoadBitmap(id).size(), PageBitmapSize(id)) << id;
    plat::ClearBitmapPainters();
}

}  // namespace
