#include "CTlStatic.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

CTlStatic::CTlStatic(QObject* parent) : QObject(parent) { }

bool CTlStatic::SubclassDlgItem(int id, QWidget* dialog)
{
    if (!dialog)
        return false;
    auto* l = dialog->findChild<QLabel*>(QString::number(id));
    if (!l)
        return false;
    SubclassWindow(l);
    return true;
}

void CTlStatic::SubclassWindow(QLabel* label)
{
    if (m_label)
        m_label->removeEventFilter(this);
    m_label = label;
    if (!m_label)
        return;
    // The label paints its own patch; the parent's background is not filled in
    // behind it first.
    m_label->setAutoFillBackground(false);
    m_label->installEventFilter(this);
    m_label->update();
}

QColor CTlStatic::backgroundUnderLabel() const
{
    if (!m_label)
        return {};
    QWidget* parent = m_label->parentWidget();
    if (!parent)
        return m_label->palette().color(QPalette::Window);
    // Only the parent's own picture: its children (this label among them) are
    // left out.
    const QPoint at = m_label->mapTo(parent, QPoint(1, 1));
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.fill(parent->palette().color(QPalette::Window));
    parent->render(&probe, QPoint(), QRegion(QRect(at, QSize(1, 1))), QWidget::DrawWindowBackground);
    return QColor(probe.pixel(0, 0));
}

bool CTlStatic::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_label || !m_label || event->type() != QEvent::Paint)
        return QObject::eventFilter(watched, event);
    const QColor under = backgroundUnderLabel();
    QPainter p(m_label);
    p.fillRect(m_label->rect(), under);
    p.setPen(m_label->palette().color(QPalette::WindowText));
    const QRect r = m_label->contentsRect().adjusted(m_label->margin(), m_label->margin(), -m_label->margin(),
                                                     -m_label->margin());
    int flags = static_cast<int>(m_label->alignment());
    if (m_label->wordWrap())
        flags |= Qt::TextWordWrap;
    p.drawText(r, flags, m_label->text());
    return true;
}
