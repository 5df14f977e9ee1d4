#include "CTlStatic.h"

#include "SubclassDialogItem.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {
// Set while a label takes the colour under it. Labels share parents, so one
// label's probe must not look like a new picture to another.
bool g_probing = false;
}  // namespace

CTlStatic::CTlStatic(QObject* parent) : QObject(parent) { }

bool CTlStatic::SubclassDlgItem(int id, QWidget* dialog)
{
    return SubclassDialogItem<QLabel>(*this, id, dialog);
}

void CTlStatic::SubclassWindow(QLabel* label)
{
    if (m_label) {
        m_label->removeEventFilter(this);
        m_label->setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    m_label = label;
    m_groundKnown = false;
    WatchParent();
    if (!m_label)
        return;
    // The label paints its own patch; the parent's background is not filled in
    // behind it first. The patch covers the whole label, so a paint of the
    // label alone does not repaint the parent under it either.
    m_label->setAutoFillBackground(false);
    m_label->setAttribute(Qt::WA_OpaquePaintEvent);
    m_label->installEventFilter(this);
    m_label->update();
}

void CTlStatic::WatchParent()
{
    QWidget* parent = m_label ? m_label->parentWidget() : nullptr;
    if (parent == m_parent)
        return;
    if (m_parent)
        m_parent->removeEventFilter(this);
    m_parent = parent;
    if (m_parent)
        m_parent->installEventFilter(this);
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

void CTlStatic::TakeGround()
{
    const bool outer = !g_probing;
    g_probing = true;
    m_ground = backgroundUnderLabel();
    if (outer)
        g_probing = false;
    m_groundKnown = true;
}

void CTlStatic::GroundChanged()
{
    if (g_probing || !m_label)
        return;
    m_groundKnown = false;
    if (m_checkPending)
        return;
    // Not from here: the parent may be in its paint event.
    m_checkPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_checkPending = false;
            // A paint of the label since has taken the colour already.
            if (!m_label || m_groundKnown || !m_label->isVisible())
                return;
            const QColor before = m_ground;
            TakeGround();
            if (m_ground != before)
                m_label->update();
        },
        Qt::QueuedConnection);
}

void CTlStatic::PaintLabel()
{
    if (!m_groundKnown)
        TakeGround();
    QPainter p(m_label);
    p.fillRect(m_label->rect(), m_ground);
    p.setPen(m_label->palette().color(QPalette::WindowText));
    const QRect r = m_label->contentsRect().adjusted(m_label->margin(), m_label->margin(), -m_label->margin(),
                                                     -m_label->margin());
    int flags = static_cast<int>(m_label->alignment());
    if (m_label->wordWrap())
        flags |= Qt::TextWordWrap;
    p.drawText(r, flags, m_label->text());
}

bool CTlStatic::eventFilter(QObject* watched, QEvent* event)
{
    if (m_label.isNull())
        return QObject::eventFilter(watched, event);
    // qobject_cast sees what the object is now: a label in its destructor
    // still sends events and is no longer a label.
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && label == m_label) {
        switch (event->type()) {
        case QEvent::Paint: PaintLabel(); return true;
        case QEvent::ParentChange:
            WatchParent();
            m_groundKnown = false;
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::PaletteChange: m_groundKnown = false; break;
        default: break;
        }
    } else if (watched == m_parent && event->type() == QEvent::Paint && !g_probing) {
        // The parent paints anew: what lies under the label may have changed.
        // When the repainted part covers the label, the label paints next.
        m_groundKnown = false;
    }
    return QObject::eventFilter(watched, event);
}
