#include "BandgridArt.h"

#include <QColor>

#include <algorithm>
#include <cstdint>

namespace bandgridart {

namespace {

// Light grey stone: layered value noise from a fixed seed, so the texture is
// the same on every run and every machine.
QImage paintStone()
{
    constexpr int N = 40;
    std::uint32_t seed = 0x5eed2011u;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
    };
    // Three octaves of lattice noise, wrapped so the tile repeats cleanly.
    double field[N][N] = {};
    for (int cell : {10, 5, 2}) {
        const int g = N / cell;
        double lattice[20][20];
        for (int j = 0; j < g; ++j)
            for (int i = 0; i < g; ++i)
                lattice[j][i] = next();
        const double weight = cell / 10.0;
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const int x0 = x / cell, y0 = y / cell;
                const double fx = (x % cell) / double(cell), fy = (y % cell) / double(cell);
                const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
                const double a = lattice[y0][x0], b = lattice[y0][(x0 + 1) % g];
                const double c = lattice[(y0 + 1) % g][x0], d = lattice[(y0 + 1) % g][(x0 + 1) % g];
                field[y][x] += weight * ((a * (1 - sx) + b * sx) * (1 - sy) + (c * (1 - sx) + d * sx) * sy);
            }
    }
    QImage img(N, N, QImage::Format_RGB888);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double grain = next() * 10.0 - 5.0;  // fine speckle
            const double v = 168.0 + (field[y][x] / 1.7 - 0.5) * 40.0 + grain;
            const int g = std::clamp(static_cast<int>(v), 130, 215);
            // A faint blue cast keeps the stone in the panel's cool palette.
            img.setPixel(x, y, qRgb(g, std::min(g + 2, 255), std::min(g + 6, 255)));
        }
    return img;
}

}  // namespace

QImage picture(int id)
{
    if (id != kCornerId)
        return QImage();
    static const QImage stone = paintStone();
    return stone;
}

}  // namespace bandgridart
