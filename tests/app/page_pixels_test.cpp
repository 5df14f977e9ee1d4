// The channel pages' artwork, pixel for pixel, against pictures of it as it
// was painted before the grain was drawn with rectangle fills
// (tests/app/pictures/page_*.png); any channel may differ by 1 at most. And
// the grain itself against hairlines drawn row by row, on grounds of every
// shade.
//
// To redraw the pictures on purpose: SONVARA_WRITE_PICTURES=<folder>.
#include "ModelProfile.h"
#include "PageArt.h"
#include "PageArtParts.h"
#include "ShellTestSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#ifndef SONVARA_PICTURES_DIR
#define SONVARA_PICTURES_DIR "."
#endif

namespace {

int MaxChannelDifference(const QImage& a, const QImage& b, QPoint* at)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])),
                                    std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                    std::abs(qBlue(pa[x]) - qBlue(pb[x])),
                                    std::abs(qAlpha(pa[x]) - qAlpha(pb[x]))});
            if (d > worst) {
                worst = d;
                *at = QPoint(x, y);
            }
        }
    }
    return worst;
}

TEST(PagePixels, EveryPictureAsBefore)
{
    EnsureQtApp();
    const QByteArray writeTo = qgetenv("SONVARA_WRITE_PICTURES");
    for (const ModelProfile* prof : kAllProfiles) {
        for (int id : PageBitmapIds()) {
            SCOPED_TRACE(testing::Message() << prof->buildName << " " << id);
            const QImage got = PaintPageBitmap(*prof, id).toImage().convertToFormat(QImage::Format_ARGB32);
            const QString file = QStringLiteral("page_%1_%2.png").arg(QLatin1String(prof->buildName)).arg(id);
            if (!writeTo.isEmpty()) {
                QDir().mkpath(QString::fromLocal8Bit(writeTo));
                ASSERT_TRUE(got.save(QDir(QString::fromLocal8Bit(writeTo)).filePath(file)));
                continue;
            }
            QImage want(QDir(QStringLiteral(SONVARA_PICTURES_DIR)).filePath(file));
            ASSERT_FALSE(want.isNull()) << "no picture " << file.toStdString();
            want = want.convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(want.size(), got.size());
            QPoint at;
            EXPECT_LE(MaxChannelDifference(want, got, &at), 1) << "at " << at.x() << "," << at.y();
        }
    }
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
        {QRect(13, 7, 301, 97), 5, 255},   // odd place and size, every alpha
        {QRect(2, 2, 3, 40), 77, 60},      // narrower than four pixels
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
