#include "CZelbtn.h"

#include "SubclassDialogItem.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>

CZelbtn::CZelbtn(QObject* parent) : QObject(parent) { }

bool CZelbtn::SubclassDlgItem(int id, QWidget* dialog)
{
    return SubclassDialogItem<QAbstractButton>(*this, id, dialog);
}

void CZelbtn::SubclassWindow(QAbstractButton* button)
{
    if (m_button)
        m_button->removeEventFilter(this);
    m_button = button;
    if (!m_button)
        return;
    m_button->installEventFilter(this);
    m_button->update();
}

QImage CZelbtn::drawFace(QSize size, const QString& caption, const QFont& font, bool pressed)
{
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    const QRect r(QPoint(0, 0), size);
    p.fillRect(r, QColor(116, 124, 149));
    // Corner ellipse 4 x 5, outlined with the default one-pixel black pen.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(QColor(60, 66, 85));
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 2.0, 2.5);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect text = pressed ? r.translated(1, 1) : r;
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, caption);
    return img;
}

bool CZelbtn::eventFilter(QObject* watched, QEvent* event)
{
    // qobject_cast sees what the object is now: a button in its destructor
    // still sends events through here, and is no longer a button.
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (event->type() != QEvent::Paint || !button || button != m_button)
        return QObject::eventFilter(watched, event);
    QPainter p(m_button);
    p.drawImage(0, 0, drawFace(m_button->size(), m_button->text(), m_button->font(), m_button->isDown()));
    return true;
}
