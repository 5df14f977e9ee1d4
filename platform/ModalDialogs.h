// Every modal dialog of the program runs through RunModal, so tests can see
// which dialog opened and answer it without a user.
#pragma once

#include <functional>

class QDialog;

namespace plat {

// Result codes of a modal dialog (OK and Cancel buttons).
enum : int {
    DlgOk = 1,
    DlgCancel = 2
};

// The hook gets the prepared dialog (already given its texts and contents);
// it may look at or change it and returns the result. Empty restores exec().
using ModalDialogHook = std::function<int(QDialog&)>;
void SetModalDialogHook(ModalDialogHook hook);

// Runs the dialog modally; returns DlgOk when it was accepted, DlgCancel when
// rejected, or the hook's answer.
int RunModal(QDialog& dialog);

// Takes the mouse and the keyboard back from any widget that holds them and
// closes open popups. Every modal window opens after this: a grab left
// behind (a drag on a page that never saw its release) would otherwise take
// every click meant for the modal window, while its keys still arrive.
void ReleaseInputGrabs();

}  // namespace plat
