// A picture kept as runs of equal pixels gives back every pixel, unpacks any
// part anywhere (clipped on both sides), and draws tiled exactly as
// QPainter::drawTiledPixmap does with the picture itself.
#include "PackedPicture.h"
#include "../app/ShellTestSupport.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

QImage Noise(int w, int h, std::uint32_t seed)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // Few values, so runs of every length turn up.
            img.setPixel(x, y, qRgb((seed >> 24) & 0xC0, (seed >> 16) & 0x80, 40));
        }
    return img;
}

QImage Flat(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// Flat ground, a gradient plate, antialiased text and lines: like the artwork.
QImage Artwork(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(26, 50, 77));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 10, 0, h - 10);
    g.setColorAt(0, QColor(80, 90, 100));
    g.setColorAt(1, QColor(20, 24, 30));
    p.setBrush(g);
    p.setPen(QPen(Qt::black, 1));
    p.drawRoundedRect(QRectF(5.5, 10.5, w - 11, h - 21), 4, 4);
    p.setPen(Qt::white);
    p.drawText(QRect(8, 12, w - 16, 20), Qt::AlignCenter, QStringLiteral("LEVEL 0dB"));
    p.drawLine(QPointF(3, h - 4), QPointF(w - 3, h - 9));
    return img;
}

TEST(PackedPicture, GivesBackEveryPixel)
{
    EnsureQtApp();
    const struct {
        const char* what;
        QImage image;
    } cases[] = {
        {"one pixel", Noise(1, 1, 3)},
        {"noise", Noise(37, 11, 7)},
        {"artwork", Artwork(120, 64)},
        {"one colour", Flat(100, 3, QColor(1, 2, 3))},
        // Longer than a run can be.
        {"very wide row", Flat(70000, 1, QColor(9, 8, 7))},
        {"other format", Artwork(40, 30).convertToFormat(QImage::Format_RGB888)},
    };
    for (const auto& c : cases) {
        const plat::PackedPicture packed(c.image);
        EXPECT_EQ(packed.size(), c.image.size()) << c.what;
        EXPECT_EQ(packed.toImage(), c.image.convertToFormat(QImage::Format_RGB32)) << c.what;
    }
    EXPECT_TRUE(plat::PackedPicture().isNull());
    EXPECT_TRUE(plat::PackedPicture(QImage()).toImage().isNull());
}

// Noise in bands of rows alike (runs of rows a grid has), which a part may
// start inside.
QImage Banded(int w, int h)
{
    const QImage noise = Noise(w, h, 5);
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        std::memcpy(img.scanLine(y), noise.constScanLine(y / 4 * 4), size_t(w) * 4);
    return img;
}

TEST(PackedPicture, UnpacksAnyPartClippedOnBothSides)
{
    EnsureQtApp();
    const struct {
        QRect source;
        QPoint at;
    } cases[] = {
        {{0, 0, 30, 20}, {0, 0}},   {{5, 3, 10, 7}, {2, 1}},    {{-4, -2, 12, 9}, {3, 3}},
        {{25, 15, 10, 10}, {0, 0}}, {{0, 0, 30, 20}, {-6, -5}}, {{0, 0, 30, 20}, {10, 8}},
        {{29, 19, 1, 1}, {15, 11}}, {{40, 0, 5, 5}, {0, 0}},
    };
    for (const QImage& image : {Noise(30, 20, 11), Banded(30, 20)})
        for (const auto& c : cases) {
            const plat::PackedPicture packed(image);
            QImage got(16, 12, QImage::Format_RGB32);
            got.fill(Qt::magenta);
            QImage want = got;
            for (int y = 0; y < c.source.height(); ++y)
                for (int x = 0; x < c.source.width(); ++x) {
                    const QPoint from = c.source.topLeft() + QPoint(x, y), to = c.at + QPoint(x, y);
                    if (image.rect().contains(from) && want.rect().contains(to))
                        want.setPixel(to, image.pixel(from));
                }
            packed.unpack(got, c.source, c.at);
            EXPECT_EQ(got, want) << "source " << c.source.x() << "," << c.source.y() << " "
                                 << c.source.width() << "x" << c.source.height() << " at " << c.at.x() << ","
                                 << c.at.y();
        }
}

TEST(PackedPicture, DrawsTiledLikeTheTiledPicture)
{
    EnsureQtApp();
    const QImage image = Artwork(50, 30);
    const plat::PackedPicture packed(image);
    const QPixmap pixmap = QPixmap::fromImage(image);
    const struct {
        QRect area;
        QRect exposed;
    } cases[] = {
        {{0, 0, 50, 30}, {0, 0, 50, 30}},         // the picture once
        {{0, 0, 120, 100}, {0, 0, 120, 100}},     // tiled both ways
        {{7, 5, 120, 100}, {0, 0, 160, 120}},     // tiles start at the area's corner
        {{7, 5, 120, 100}, {40, 20, 30, 50}},     // part of the area, across tile edges
        {{0, 0, 120, 100}, {55, 31, 3, 2}},       // a few pixels in the second tile
        {{-9, -4, 100, 80}, {-20, -20, 60, 60}},  // the area partly off the device
        {{0, 0, 60, 40}, {70, 50, 10, 10}},       // exposed outside the area: nothing
    };
    for (const auto& c : cases) {
        QImage want(140, 120, QImage::Format_RGB32);
        want.fill(Qt::magenta);
        QImage got = want;
        {
            QPainter p(&want);
            p.setClipRect(c.exposed);
            p.drawTiledPixmap(c.area, pixmap);
        }
        {
            QPainter p(&got);
            packed.drawTiled(p, c.area, c.exposed);
        }
        EXPECT_EQ(got, want) << "area " << c.area.x() << "," << c.area.y() << " exposed " << c.exposed.x()
                             << "," << c.exposed.y() << " " << c.exposed.width() << "x" << c.exposed.height();
    }
}

}  // namespace
