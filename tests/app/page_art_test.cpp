// The channel pages' painted artwork: every picture in its size, the same
// picture every time, the two languages and the two switch states told
// apart, found through the resource loader, and a contact sheet for a look.
#include "ModelProfile.h"
#include "PageArt.h"
#include "ResourceBitmaps.h"
#include "ShellTestSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>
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

TEST(PageArt, ContactSheet)
{
    EnsureQtApp();
    QByteArray dir = qgetenv("TEST_ARTIFACTS");
#ifdef SONVARA_ARTIFACTS_DIR
    if (dir.isEmpty())
        dir = SONVARA_ARTIFACTS_DIR;
#endif
    if (dir.isEmpty())
        GTEST_SKIP() << "no artifacts folder";
    QImage sheet(520 * 2 + 30, 3 * 400, QImage::Format_RGB32);
    sheet.fill(QColor(60, 60, 60));
    QPainter p(&sheet);
    int y = 10;
    for (const ModelProfile* prof : kAllProfiles) {
        int x = 10;
        for (int id : {int(IDB_PAGE_CENTER_CHS), int(IDB_PAGE_CENTER_ENG)}) {
            p.drawPixmap(QRect(x, y, 500, 350), PaintPageBitmap(*prof, id));
            x += 520;
        }
        int sx = 10;
        for (int id : {int(IDB_BYPASS_ON), int(IDB_BYPASS_OFF), int(IDB_SET0DB_UP), int(IDB_SET0DB_DOWN),
                       int(IDB_FEEDBACK_LAMP)}) {
            const QPixmap pm = PaintPageBitmap(*prof, id);
            p.drawPixmap(sx, y + 355, pm);
            sx += pm.width() + 10;
        }
        y += 400;
    }
    p.end();
    QDir().mkpath(QString::fromLocal8Bit(dir));
    EXPECT_TRUE(sheet.save(QString::fromLocal8Bit(dir) + QStringLiteral("/page_art_sheet.png")));
}

}  // namespace
