#include "PasswordEdit.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <cstring>

void WipeBytes(void* p, std::size_t n)
{
    volatile char* v = static_cast<volatile char*>(p);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = 0;
}

PasswordEdit::PasswordEdit(QWidget* parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    setMaxLength(kPasswordLen);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

PasswordEdit::~PasswordEdit()
{
    Wipe();
}

int PasswordEdit::Length() const
{
    return static_cast<int>(strnlen(m_bytes.data(), kPasswordLen));
}

void PasswordEdit::Wipe()
{
    WipeBytes(m_bytes.data(), m_bytes.size());
    ShowMask();
}

void PasswordEdit::ShowMask()
{
    // The edit's own text is only as many mask characters as were typed.
    setText(QString(Length(), QLatin1Char('*')));
}

void PasswordEdit::Append(const QString& text)
{
    int n = Length();
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Printable ASCII only: what the unit's password field can carry.
        if (u < 0x20 || u > 0x7E || n >= kPasswordLen)
            continue;
        m_bytes[static_cast<size_t>(n++)] = static_cast<char>(u);
    }
    ShowMask();
}

void PasswordEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (const int n = Length(); n > 0) {
            m_bytes[static_cast<size_t>(n - 1)] = 0;
            ShowMask();
        }
        event->accept();
        return;
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Characters are taken at the end only: no moving inside the mask.
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: QLineEdit::keyPressEvent(event); return;
    default: break;
    }
    // Shortcuts (copy, paste, undo ...) have nothing to work on here.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        event->accept();
        return;
    }
    Append(event->text());
    event->accept();
}

void PasswordEdit::inputMethodEvent(QInputMethodEvent* event)
{
    event->accept();
}

void PasswordEdit::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

void PasswordEdit::dropEvent(QDropEvent* event)
{
    event->ignore();
}
