// A large picture kept as runs of equal pixels, row by row, for artwork that
// is mostly flat colour (page grounds, plates, a graph's grid): a tenth of
// the memory of the picture itself, and drawn with the very same pixels.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

class QPainter;

namespace plat {

class PackedPicture {
public:
    PackedPicture() = default;
    // Any format; kept as opaque 32-bit pixels (alpha is dropped).
    explicit PackedPicture(const QImage& image);

    bool isNull() const { return m_size.isEmpty(); }
    QSize size() const { return m_size; }

    // Writes the picture's pixels of `source` (clipped to the picture) into
    // `target` (Format_RGB32) with the source's top left at `at`.
    void unpack(QImage& target, QRect source, QPoint at) const;
    // The whole picture as Format_RGB32.
    QImage toImage() const;
    // Fills `area` with copies of the picture from its top left, as
    // QPainter::drawTiledPixmap does, drawing only where `exposed` meets it,
    // a band of rows at a time.
    void drawTiled(QPainter& p, const QRect& area, const QRect& exposed) const;

private:
    QSize m_size;
    // Row y is row m_sameAs[y] (itself, or the row above it when the two are
    // alike, as most rows of a grid are); row y's own runs are
    // m_rowStart[y] .. m_rowStart[y + 1] - 1, none for a repeated row.
    std::vector<int> m_sameAs;
    std::vector<std::uint32_t> m_rowStart;
    std::vector<std::uint16_t> m_length;
    std::vector<QRgb> m_colour;
};

}  // namespace plat
