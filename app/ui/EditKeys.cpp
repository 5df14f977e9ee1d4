/*
 * Sorts one event for the calling filter. Apart from accepting a shortcut request it changes
 * nothing: the caller does the committing and the withholding.
 */
#include "EditKeys.h"

#include <QKeyEvent>
#include <QMouseEvent>

bool IsEnterKey(const QKeyEvent* k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

EditKeyAction EditKeyActionOf(QEvent* event, bool takeHomeEnd)
{
    const auto homeEnd = [takeHomeEnd](const QKeyEvent* k) {
        return takeHomeEnd && (k->key() == Qt::Key_Home || k->key() == Qt::Key_End);
    };
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (IsEnterKey(k))
            return EditKeyAction::Commit;
        return homeEnd(k) ? EditKeyAction::Take : EditKeyAction::PassOn;
    }
    // Qt sends this ahead of the key press. Once accepted, the key comes again as a KeyPress, and
    // there Enter gives Commit; answering Commit here as well would commit twice for one stroke.
    case QEvent::ShortcutOverride: {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (!IsEnterKey(k) && !homeEnd(k))
            return EditKeyAction::PassOn;
        event->accept();
        return EditKeyAction::Take;
    }
    case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton ? EditKeyAction::Take
                                                                             : EditKeyAction::PassOn;
    case QEvent::ContextMenu: return EditKeyAction::Take;
    default: return EditKeyAction::PassOn;
    }
}
