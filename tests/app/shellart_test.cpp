// The shell's pictures: every id at its size, painted the same way each
// time, in the look of the profile that owns it, and as kept. A contact
// sheet of each profile's to look at: tools/screens.sh.
#include "ModelProfile.h"
#include "ResourceBitmaps.h"
#include "ShellArt.h"
#include "ShellTestSupport.h"

#include "PictureCompare.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <set>

namespace {

bool Uniform(const QImage& img)
{
    const QRgb first = img.pixel(0, 0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != first)
                return false;
    return true;
}

TEST(ShellArt, EveryPictureAtItsSizeAndRepeatable)
{
    EnsureQtApp();
    struct Case {
        int id;
        QSize size;
    };
    const Case cases[] = {
        {128, {32, 32}}, {325, {945, 362}}, {386, {44, 45}}, {326, {65, 29}}, {333, {65, 29}},
        {340, {65, 29}}, {341, {65, 29}},   {329, {65, 29}}, {334, {65, 29}}, {342, {65, 29}},
        {343, {65, 29}}, {327, {65, 29}},   {331, {65, 29}}, {328, {65, 29}}, {332, {65, 29}},
        {339, {65, 29}}, {344, {65, 29}},   {330, {65, 29}}, {335, {65, 29}}, {370, {65, 29}},
        {371, {65, 29}}, {354, {65, 29}},   {355, {65, 29}}, {356, {65, 29}}, {357, {65, 29}},
        {358, {65, 29}}, {359, {65, 29}},   {360, {65, 29}}, {361, {65, 29}}, {362, {65, 29}},
        {363, {65, 29}}, {364, {65, 29}},   {365, {65, 29}}, {366, {65, 29}}, {367, {65, 29}},
        {368, {65, 29}}, {369, {65, 29}},   {372, {65, 29}}, {373, {65, 29}},
    };
    EXPECT_EQ(ShellBitmapIds().size(), static_cast<int>(std::size(cases)));
    for (const ModelProfile* p : kAllProfiles) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << p->buildName << " " << c.id);
            EXPECT_EQ(ShellBitmapSize(c.id), c.size);
            const QImage a = PaintShellBitmap(*p, c.id).toImage();
            const QImage b = PaintShellBitmap(*p, c.id).toImage();
            ASSERT_EQ(a.size(), c.size);
            EXPECT_EQ(a, b);
            EXPECT_FALSE(Uniform(a));
        }
    }
    EXPECT_TRUE(PaintShellBitmap(kProfileVeltro11, 999).isNull());
    EXPECT_FALSE(ShellBitmapSize(999).isValid());
}

TEST(ShellArt, PicturesDifferWhereTheyShould)
{
    EnsureQtApp();
    auto img = [](const ModelProfile& p, int id) { return PaintShellBitmap(p, id).toImage(); };
    // Up and pressed images, and the two states of Connect and Lock.
    for (auto [a, b] : {std::pair{326, 333}, {326, 340}, {329, 342}, {354, 355}, {358, 360}})
        EXPECT_NE(img(kProfileVeltro11, a), img(kProfileVeltro11, b)) << a << " " << b;
    // Chinese and English pictures of one button.
    EXPECT_NE(img(kProfileVeltro11, 327), img(kProfileVeltro11, 366));
    // The second profile of the same model draws the same pictures.
    for (int id : ShellBitmapIds())
        EXPECT_EQ(img(kProfileVeltro11, id), img(kProfileVeltro12, id)) << id;
    // The other model has its own background, indicator and English buttons,
    // and shares the Chinese buttons and the icon.
    for (int id : {325, 386, 354, 357, 369, 372, 373})
        EXPECT_NE(img(kProfileVeltro11, id), img(kProfileOrvane10, id)) << id;
    for (int id : {128, 326, 333, 344, 370, 371})
        EXPECT_EQ(img(kProfileVeltro11, id), img(kProfileOrvane10, id)) << id;
}

// Every picture of a profile on one sheet: the bar background on top, the
// others in rows below it.
QImage SheetOf(const ModelProfile& p)
{
    QImage sheet(945, 362 + 4 * 45, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    int x = 0, y = 362;
    for (int id : ShellBitmapIds()) {
        const QPixmap pm = PaintShellBitmap(p, id);
        if (id == 325) {
            painter.drawPixmap(0, 0, pm);
            continue;
        }
        if (x + pm.width() > sheet.width()) {
            x = 0;
            y += 45;
        }
        painter.drawPixmap(x, y, pm);
        x += pm.width();
    }
    return sheet;
}

TEST(ShellArt, EveryPictureAsKept)
{
    EnsureQtApp();
    for (const ModelProfile* p : kAllProfiles) {
        EXPECT_TRUE(ExpectLikeKeptPicture(SheetOf(*p),
                                          QStringLiteral("shell_%1.png").arg(QLatin1String(p->buildName))))
            << p->buildName;
    }
}

TEST(ShellArt, RegisteredForLoadingById)
{
    EnsureQtApp();
    plat::ClearBitmapPainters();
    RegisterShellArt(kCurrentProfile);
    EXPECT_EQ(plat::LoadBitmap(325).toImage(), PaintShellBitmap(kCurrentProfile, 325).toImage());
    EXPECT_TRUE(plat::LoadBitmap(1).isNull());
    plat::ClearBitmapPainters();
}

}  // namespace
