/*
 * Stores an image as runs of equal pixels and expands only the part asked for. The constructor
 * builds the row table and the runs once; afterwards they are only read. Unpacking clips a
 * rectangle and turns its runs back into pixels, and both the full copy and the tiled drawing go
 * through it, the latter refilling one small band image.
 */
#include "PackedPicture.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <limits>

namespace plat {

namespace {
// Rows unpacked at a time while drawing: a band of a page's width stays well
// under the size the C library serves from fresh mappings.
constexpr int kBandRows = 24;
}  // namespace

PackedPicture::PackedPicture(const QImage& image)
{
    if (image.isNull())
        return;
    const QImage src =
        image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    m_size = src.size();
    m_rowStart.reserve(static_cast<size_t>(m_size.height()) + 1);
    m_sameAs.reserve(static_cast<size_t>(m_size.height()));
    constexpr int kLongest = std::numeric_limits<std::uint16_t>::max();
    const size_t rowBytes = static_cast<size_t>(m_size.width()) * sizeof(QRgb);
    for (int y = 0; y < m_size.height(); ++y) {
        m_rowStart.push_back(static_cast<std::uint32_t>(m_length.size()));
        const QRgb* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        if (y > 0 && std::memcmp(row, src.constScanLine(y - 1), rowBytes) == 0) {
            // Takes the index the row above refers to, not that row's own number, so a lookup is
            // one step: if rows 5, 6 and 7 are alike, all three hold 5.
            m_sameAs.push_back(m_sameAs.back());
            continue;
        }
        m_sameAs.push_back(y);
        int x = 0;
        while (x < m_size.width()) {
            int end = x + 1;
            // A run must fit 16 bits, so 70000 equal pixels become runs of 65535 and 4465.
            while (end < m_size.width() && row[end] == row[x] && end - x < kLongest)
                ++end;
            m_length.push_back(static_cast<std::uint16_t>(end - x));
            m_colour.push_back(row[x]);
            x = end;
        }
    }
    // Closes the last row, whose end is read from the entry after it.
    m_rowStart.push_back(static_cast<std::uint32_t>(m_length.size()));
    m_length.shrink_to_fit();
    m_colour.shrink_to_fit();
}

void PackedPicture::unpack(QImage& target, QRect source, QPoint at) const
{
    // Keep to the picture and to the target; `at` follows a moved corner.
    const QRect picture = source.intersected(QRect(QPoint(0, 0), m_size));
    at += picture.topLeft() - source.topLeft();
    // The target's rectangle in picture coordinates: with the source's left at 10 and `at.x()` at
    // -3 it starts at 13, so three columns are cut and `at.x()` becomes 0.
    const QRect room = QRect(QPoint(0, 0), target.size()).translated(picture.topLeft() - at);
    source = picture.intersected(room);
    at += source.topLeft() - picture.topLeft();
    const int x0 = source.left(), x1 = source.right() + 1;
    for (int y = source.top(); y <= source.bottom(); ++y) {
        // Shifted by x0 so that out[x] is the pixel for picture column x.
        QRgb* out = reinterpret_cast<QRgb*>(target.scanLine(at.y() + y - source.top())) + at.x() - x0;
        const int runsRow = m_sameAs[y];
        // The first row is left out because the target row above it was not written by this call.
        if (y > source.top() && m_sameAs[y - 1] == runsRow) {
            // Like the row just written: copy it.
            const QRgb* above =
                reinterpret_cast<const QRgb*>(target.constScanLine(at.y() + y - 1 - source.top()));
            std::memcpy(out + x0, above + at.x(), static_cast<size_t>(x1 - x0) * sizeof(QRgb));
            continue;
        }
        int pos = 0;
        // Runs hold lengths, not positions, so the walk starts at column 0 even when x0 lies
        // further right.
        for (std::uint32_t i = m_rowStart[runsRow]; i < m_rowStart[runsRow + 1] && pos < x1; ++i) {
            const int end = pos + m_length[i];
            const int from = std::max(pos, x0), to = std::min(end, x1);
            if (from < to)
                std::fill(out + from, out + to, m_colour[i]);
            pos = end;
        }
    }
}

QImage PackedPicture::toImage() const
{
    if (isNull())
        return {};
    QImage image(m_size, QImage::Format_RGB32);
    unpack(image, QRect(QPoint(0, 0), m_size), QPoint(0, 0));
    return image;
}

void PackedPicture::drawTiled(QPainter& p, const QRect& area, const QRect& exposed) const
{
    const QRect todo = area.intersected(exposed);
    if (isNull() || todo.isEmpty())
        return;
    const int w = m_size.width(), h = m_size.height();
    QImage band(todo.width(), std::min(kBandRows, todo.height()), QImage::Format_RGB32);
    for (int y = todo.top(); y <= todo.bottom();) {
        const int py = (y - area.top()) % h;
        // A band ends at the tile's last row at the latest: with h = 40 and py = 30, only 10 rows
        // are taken and the next band starts at py = 0.
        const int rows = std::min({band.height(), h - py, todo.bottom() - y + 1});
        for (int x = todo.left(); x <= todo.right();) {
            const int px = (x - area.left()) % w;
            const int cols = std::min(w - px, todo.right() - x + 1);
            unpack(band, QRect(px, py, cols, rows), QPoint(x - todo.left(), 0));
            x += cols;
        }
        p.drawImage(QPoint(todo.left(), y), band, QRect(0, 0, todo.width(), rows));
        y += rows;
    }
}

}  // namespace plat
