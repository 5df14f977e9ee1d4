/*
 * Connects the shell to the link library's port functions, a replaceable modal runner and a
 * replaceable clock.
 */
#include "AppServices.h"

#include "ModalDialogs.h"
#include "Sonlink.h"

#include <chrono>

PortOps LinkPortOps()
{
    return PortOps{[] { return CreateTTYInfo(); }, [] { return OpenConnection(); },
                   [] { return CloseConnection(); }, [] { return LastPortErrorText(); }};
}

int AppServices::RunModal(QDialog& dialog) const
{
    // Calling an empty std::function would throw, hence the test first.
    return runModal ? runModal(dialog) : plat::RunModal(dialog);
}

void AppServices::Sleep(int ms) const
{
    clock->Sleep(std::chrono::milliseconds(ms));
}
