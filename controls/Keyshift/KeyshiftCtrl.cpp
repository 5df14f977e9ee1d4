/*
 * Turns clicks on a strip of 15 cells into a value from 0 to 14 and paints that value's lit cell
 * over the strip. A press only records the cell; the release commits it if it lands on the same
 * cell while the control is enabled, then fires the event. SetPitval, loading and clicks all pass
 * through normalise, which keeps the value, the pressed cell and the highlight position in step.
 */
#include "KeyshiftCtrl.h"

#include "KeyshiftArt.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// Cells answer the mouse inside this rectangle, right and lower edges outside.
constexpr int kHitLeft = 0, kHitTop = 2, kHitRight = 300, kHitBottom = 18;

bool inCells(QPoint p)
{
    // Keeping x below 300 bounds the later division by the 20-pixel pitch: 299 / 20 = 14, the last
    // cell.
    return p.x() >= kHitLeft && p.x() < kHitRight && p.y() >= kHitTop && p.y() < kHitBottom;
}
}  // namespace

CKeyshiftCtrl::CKeyshiftCtrl(QWidget* parent) : ax::ActiveXControl(moduleIdentity(), parent)
{
    m_ctrlenable = 1;
    normalise();
    bindLong(
        kDispPitval, [this] { return m_pitval; }, [this](std::int32_t v) { SetPitval(v); });
    bindLong(
        kDispCtrlenable, [this] { return m_ctrlenable; }, [this](std::int32_t v) { SetCtrlenable(v); });
    resetState();
    setModifiedFlag(false);
}

void CKeyshiftCtrl::doPropExchange(ax::PropExchange& px)
{
    px.exLong("pitval", m_pitval, kDefaultPitval);
}

void CKeyshiftCtrl::onExchangeDone(ax::PropExchange::Mode)
{
    normalise();
    invalidateControl();
}

void CKeyshiftCtrl::normalise()
{
    // Out-of-range values go to cell 0, not to the nearest cell or the default 7: both -1 and 15
    // become 0.
    if (m_pitval < 0 || m_pitval > 14)
        m_pitval = 0;
    m_pressed = m_pitval;
    // Value 7 puts the highlight at x 140; y 2 leaves the strip's bezel line visible.
    m_highlight = QPoint(m_pitval * keyshiftart::kCellPitch, 2);
}

void CKeyshiftCtrl::SetPitval(std::int32_t v)
{
    m_pitval = v;
    normalise();
    setModified();
    invalidateControl();
}

void CKeyshiftCtrl::SetCtrlenable(std::int32_t v)
{
    m_ctrlenable = v;
    setModified();
    invalidateControl();
}

void CKeyshiftCtrl::pressAt(QPoint p)
{
    // The enable switch is only consulted on release.
    if (inCells(p))
        m_pressed = p.x() / keyshiftart::kCellPitch;
}

void CKeyshiftCtrl::releaseAt(QPoint p)
{
    if (!inCells(p) || m_ctrlenable == 0)
        return;
    // Pressing at x 59 (cell 2) and releasing at x 60 (cell 3) selects nothing.
    if (p.x() / keyshiftart::kCellPitch != m_pressed)
        return;
    m_pitval = m_pressed;
    normalise();
    invalidateControl();
    // Fires after the value is stored, and also when the clicked cell was already selected.
    fireEvent(kEventClickPitIn, {m_pitval});
    repaint();
}

QImage CKeyshiftCtrl::render() const
{
    const QImage strip = keyshiftart::picture(keyshiftart::kStripId);
    QImage img(strip.size(), QImage::Format_RGB32);
    QPainter p(&img);
    p.drawImage(0, 0, strip);
    // Drawn at its own size; its two lowest rows fall outside the strip.
    p.drawImage(m_highlight, keyshiftart::picture(keyshiftart::cellPictureId(m_pitval)));
    return img;
}

void CKeyshiftCtrl::paintEvent(QPaintEvent*)
{
    paintFace(render());
}

void CKeyshiftCtrl::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        pressAt(e->position().toPoint());
    ax::ActiveXControl::mousePressEvent(e);
}

void CKeyshiftCtrl::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        releaseAt(e->position().toPoint());
    ax::ActiveXControl::mouseReleaseEvent(e);
}
