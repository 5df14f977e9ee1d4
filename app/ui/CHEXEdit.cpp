#include "CHEXEdit.h"

#include "SubclassDialogItem.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <cstdint>

namespace {

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return u - 'a' + 10;
}

}  // namespace

CHEXEdit::CHEXEdit(QObject* parent) : QObject(parent) { }

bool CHEXEdit::SubclassDlgItem(int id, QWidget* dialog)
{
    return SubclassDialogItem<QLineEdit>(*this, id, dialog);
}

void CHEXEdit::SubclassWindow(QLineEdit* edit)
{
    if (m_edit)
        m_edit->removeEventFilter(this);
    m_edit = edit;
    if (m_edit)
        m_edit->installEventFilter(this);
}

QString CHEXEdit::formatHex(const QString& text)
{
    const QString head = text.left(9);
    std::uint64_t v = 0;
    for (QChar c : head) {
        if (!isHexDigit(c))
            break;
        v = v * 16 + static_cast<std::uint64_t>(hexValue(c));
    }
    // An unsigned long conversion saturates.
    if (v > 0xFFFFFFFFull)
        v = 0xFFFFFFFFull;
    return QStringLiteral("%1").arg(static_cast<qulonglong>(v), 2, 16, QLatin1Char('0')).toUpper();
}

bool CHEXEdit::eventFilter(QObject* watched, QEvent* event)
{
    // qobject_cast sees what the object is now: an edit in its destructor
    // still sends events (a focus-out among them) and is no longer an edit.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || edit != m_edit)
        return QObject::eventFilter(watched, event);

    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const QString text = ke->text();
        // Ctrl+Alt is AltGr on some keyboards: what it types is a character.
        const Qt::KeyboardModifiers mods = ke->modifiers();
        const bool command =
            (mods & (Qt::ControlModifier | Qt::MetaModifier)) != 0 && (mods & Qt::AltModifier) == 0;
        // Control characters and shortcuts (Backspace, Ctrl+C, Ctrl+V ...) keep
        // the edit's own handling; copying leaves the text as it is.
        if (command || text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
            return false;
        // A typed character replaces the selection, so count what would stay.
        const int kept = static_cast<int>(m_edit->text().size() - m_edit->selectedText().size());
        if (kept >= 2)
            return true;
        if (text.size() != 1 || !isHexDigit(text.at(0)))
            return true;
        return false;
    }
    if (event->type() == QEvent::InputMethod) {
        // Text composed by an input method obeys the same rule as typed keys.
        auto* im = static_cast<QInputMethodEvent*>(event);
        const QString commit = im->commitString();
        if (commit.isEmpty())
            return false;
        const int kept = static_cast<int>(m_edit->text().size() - m_edit->selectedText().size());
        bool ok = kept + commit.size() <= 2;
        for (QChar c : commit)
            ok = ok && isHexDigit(c);
        return !ok;
    }
    if (event->type() == QEvent::FocusOut) {
        // Let the edit finish its own focus handling first.
        m_edit->event(event);
        m_edit->setText(formatHex(m_edit->text()));
        return true;
    }
    return QObject::eventFilter(watched, event);
}
