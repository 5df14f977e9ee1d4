/*
 * Keeps the pointer to the installed host and the plain behaviour used without one. Host() chooses
 * on each call, so a reference kept from earlier does not follow a later InstallHost.
 */
#include "AppHost.h"

#include "Clock.h"
#include "MessageBox.h"
#include "StringTable.h"

#include <chrono>

namespace {

AppHost g_plainHost;
AppHost* g_host = nullptr;

}  // namespace

CVxDATA* AppHost::DocumentData()
{
    return nullptr;
}

QWidget* AppHost::MainWindow()
{
    return nullptr;
}

void AppHost::ShowDeviceError(int code)
{
    plat::ShowMessageBox(nullptr, DeviceErrorText(code), DeviceErrorCaption(),
                         plat::MbOk | plat::MbIconError);
}

void AppHost::Pause(int ms)
{
    linkclock::Real().Sleep(std::chrono::milliseconds(ms));
}

void AppHost::SelectPage(int) { }

void AppHost::RefreshCurrentPage() { }

void AppHost::RefreshEffectPanel() { }

void AppHost::UpdateView() { }

AppHost& Host()
{
    return g_host ? *g_host : g_plainHost;
}

void InstallHost(AppHost* host)
{
    g_host = host;
}

QString DeviceErrorText(int code)
{
    // Texts are numbered upward from the base string: with base 1100, code 3 reads string 1103.
    return LangStr(IDS_OK_RESULT + code);
}

QString DeviceErrorCaption()
{
    return LangStr(IDS_ERROR_CAPTION);
}
