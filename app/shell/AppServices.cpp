#include "AppServices.h"

#include "MessageBox.h"
#include "ModalDialogs.h"
#include "Sonlink.h"

#include <chrono>

PortOps LinkPortOps()
{
    return PortOps{[] { return CreateTTYInfo(); }, [] { return OpenConnection(); },
                   [] { return CloseConnection(); }, [] { return LastPortErrorText(); }};
}

int AppServices::MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned style) const
{
    return messageBox ? messageBox(owner, text, caption, style)
                      : plat::ShowMessageBox(owner, text, caption, style);
}

int AppServices::RunModal(QDialog& dialog) const
{
    return runModal ? runModal(dialog) : plat::RunModal(dialog);
}

void AppServices::Sleep(int ms) const
{
    clock->Sleep(std::chrono::milliseconds(ms));
}
