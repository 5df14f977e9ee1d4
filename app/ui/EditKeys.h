// The keys and clicks a page or dialog of typed edits keeps from its
// widgets, for its event filter: Enter commits the edit with the focus and
// never presses a default button, and the right button and the context menu
// do nothing.
#pragma once

class QEvent;
class QKeyEvent;

enum class EditKeyAction {
    PassOn,  // not one of these: the filter goes on
    Take,    // keep it from the widget
    Commit,  // Enter: commit the edit with the focus, then keep it
};

bool IsEnterKey(const QKeyEvent* k);

// What the filter does with `event`; Home and End are kept too when
// `takeHomeEnd`. A shortcut request for a kept key is accepted here, so no
// shortcut takes it first.
EditKeyAction EditKeyActionOf(QEvent* event, bool takeHomeEnd);
