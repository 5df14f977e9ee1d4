/*
 * Sets the override cursor on request and takes it back once, in Restore or at the latest on
 * destruction.
 */
#include "WaitCursor.h"

#include <QApplication>
#include <QCursor>

WaitCursor::WaitCursor(bool show) : m_shown(show)
{
    if (m_shown)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    Restore();
}

void WaitCursor::Restore()
{
    if (m_shown)
        QApplication::restoreOverrideCursor();
    // Keeps a second call from popping another override cursor.
    m_shown = false;
}
