/*
 * Turns a left-button drag into an angle around a fixed centre and writes it, in radians, as the
 * label's text.
 */
#include "CVxRound.h"

#include <QMouseEvent>

#include <cmath>

CVxRound::CVxRound(QWidget* parent) : QLabel(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

void CVxRound::mousePressEvent(QMouseEvent* e)
{
    m_tracking = 1;
    if (QWidget::mouseGrabber() != this)
        grabMouse();
    setFocus(Qt::MouseFocusReason);
    QLabel::mousePressEvent(e);
}

void CVxRound::mouseReleaseEvent(QMouseEvent* e)
{
    m_tracking = 0;
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    QLabel::mouseReleaseEvent(e);
}

void CVxRound::mouseMoveEvent(QMouseEvent* e)
{
    if (m_tracking && (e->buttons() & Qt::LeftButton)) {
        const QPoint p = e->position().toPoint();
        // The horizontal offset goes first, so zero points straight down: (12, 22) gives 0.00,
        // (22, 12) gives 1.57 and (2, 12) gives -1.57.
        m_angle = std::atan2(double(p.x() - m_centre), double(p.y() - m_centre));
        setText(QString::asprintf("%.2f", m_angle));
    }
    QLabel::mouseMoveEvent(e);
}
