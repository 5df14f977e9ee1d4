// The channel pages' artwork, pixel for pixel, against pictures of it as it
// was painted before the grain was drawn with rectangle fills
// (tests/app/pictures/page_*.png); any channel may differ by 1 at most. And
// the grain itself against hairlines drawn row by row, on grounds of every
// shade.
#include "ModelProfile.h"
#include "PageArt.h"
#include "PageArtParts.h"
#include "ShellTestSupport.h"

#include "PictureCompare.h"
#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(PagePixels, EveryPictureAsBefore)
{
    EnsureQtApp();
    // Pictures added after these were kept have nothing to compare with.
    int compared = 0;
    for (const ModelProfile* prof : kAllProfiles) {
        for (int id : PageBitmapIds()) {
            compared += ExpectLikeKeptPicture(
                PaintPageBitmap(*prof, id).toImage(),
                QStringLiteral("page_%1_%2.png").arg(QLatin1String(prof->buildName)).arg(id));
        }
    }
    EXPECT_GE(compared, 27);  // every picture kept: three profiles, nine pictures each
}

// The grain as hairlines, one per row: what the rectangle fills must match
// exactly. Same random sequence as the grain's own.
void HairlineGrain(QPainter& p, const QRect& r, std::uint32_t seed, int strength)
{
    std::uint32_t s = seed;
    auto next = [&s](int range) {
        s = s * 1664525u + 1013904223u;
        return static_cast<int>((s >> 16) % static_cast<std::uint32_t>(range));
    };
    for (int y = r.top(); y <= r.bottom(); ++y) {
        p.setPen(QColor(255, 255, 255, next(strength)));
        const int x0 = r.left() + next(std::max(1, r.width() / 4));
        const int x1 = r.right() - next(std::max(1, r.width() / 4));
        p.drawLine(x0, y, x1, y);
    }
}

TEST(PagePixels, GrainSameAsHairlines)
{
    EnsureQtApp();
    struct Case {
        QRect area;
        std::uint32_t seed;
        int strength;
    };
    const Case cases[] = {
        {QRect(0, 0, 1000, 700), 346, 10},
        {QRect(13, 7, 301, 97), 5, 255},  // odd place and size, every alpha
        {QRect(2, 2, 3, 40), 77, 60},     // narrower than four pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        QImage a(1000, 700, QImage::Format_ARGB32_Premultiplied);
        // A ground of every shade, so each blend result is seen.
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                a.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        QImage b = a.copy();
        {
            QPainter pa(&a);
            HairlineGrain(pa, c.area, c.seed, c.strength);
        }
        {
            QPainter pb(&b);
            pageart::Grain(pb, c.area, c.seed, c.strength);
        }
        EXPECT_EQ(a, b);
    }
}

}  // namespace
