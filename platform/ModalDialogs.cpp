#include "ModalDialogs.h"

#include <QDialog>

namespace plat {

namespace {
ModalDialogHook g_hook;
}

void SetModalDialogHook(ModalDialogHook hook)
{
    g_hook = std::move(hook);
}

int RunModal(QDialog& dialog)
{
    if (g_hook)
        return g_hook(dialog);
    return dialog.exec() == QDialog::Accepted ? DlgOk : DlgCancel;
}

}  // namespace plat
