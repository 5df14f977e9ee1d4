#include "ModalDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace plat {

namespace {
ModalDialogHook g_hook;
}

void SetModalDialogHook(ModalDialogHook hook)
{
    g_hook = std::move(hook);
}

void ReleaseInputGrabs()
{
    if (QWidget* w = QWidget::mouseGrabber())
        w->releaseMouse();
    if (QWidget* w = QWidget::keyboardGrabber())
        w->releaseKeyboard();
    // Each close takes the popup off the stack; one that refuses ends the loop.
    for (QWidget* popup = QApplication::activePopupWidget(); popup;) {
        popup->close();
        QWidget* next = QApplication::activePopupWidget();
        popup = next == popup ? nullptr : next;
    }
}

int RunModal(QDialog& dialog)
{
    if (g_hook)
        return g_hook(dialog);
    ReleaseInputGrabs();
    return dialog.exec() == QDialog::Accepted ? DlgOk : DlgCancel;
}

}  // namespace plat
