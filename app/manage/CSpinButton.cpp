/*
 * Stacks two arrow buttons and turns their clicks into signed steps, keeping no value of its own.
 */
#include "CSpinButton.h"

#include <QToolButton>

CSpinButton::CSpinButton(QWidget* parent) : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        // Clicking an arrow leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { emit deltaPos(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit deltaPos(-1); });
}

void CSpinButton::resizeEvent(QResizeEvent*)
{
    const int h = height() / 2;
    m_up->setGeometry(0, 0, width(), h);
    // Takes the odd pixel: a height of 15 gives 7 above and 8 below.
    m_down->setGeometry(0, h, width(), height() - h);
}
