/*
 * Fills the shell's table with the program's concrete pieces: factories for the page container,
 * button bar and effect panel, and a handler for each command. Nothing but the memory pictures is
 * set up at once; the dialogs and flows come into being when the view runs an entry.
 */
#include "ShellParts.h"

#include "CDlgConfig.h"
#include "CDlgMemmanage.h"
#include "CDlgMenu.h"
#include "CDlgMicEffect.h"
#include "CDlgRS232Setup.h"
#include "CDlgSystem.h"
#include "CTabViewCtrl.h"
#include "CVxMICApp.h"
#include "CVxMICView.h"
#include "ConnectFlow.h"
#include "LockFlow.h"
#include "MemoryArt.h"

#include <utility>

namespace {

// Works for factories and commands alike, because an empty std::function tests false. A second
// InstallShellParts on the same table therefore changes no entry.
template <typename Entry, typename Piece>
void Fill(Entry& entry, Piece piece)
{
    // Only entries still empty: whoever filled one first (a test) keeps it.
    if (!entry)
        entry = std::move(piece);
}

void OnAppAbout(CVxMICView& view)
{
    CAboutDlg dlg(view.window());
    view.Services().RunModal(dlg);
}

}  // namespace

void InstallShellParts(ShellParts& parts)
{
    // The memory manager's pictures are known before anything draws them.
    RegisterMemoryArt();

    Fill(parts.makePageContainer, [](CVxMICView* view) -> std::unique_ptr<PageContainerPart> {
        return std::make_unique<CTabViewCtrl>(view);
    });
    Fill(parts.makeButtonBar,
         [](CVxMICView* view) -> std::unique_ptr<ButtonBarPart> { return std::make_unique<CDlgMenu>(view); });
    Fill(parts.makeEffectPanel, [](CVxMICView* view) -> std::unique_ptr<EffectPanelPart> {
        return std::make_unique<CDlgMicEffect>(view);
    });

    using C = ShellCommand;
    // The flow object is a temporary that ends with the call, so it carries no state from one
    // command to the next.
    Fill(parts[C::Connect], [](CVxMICView& view) { CConnectFlow(view).OnConnect(); });
    Fill(parts[C::Disconnect], [](CVxMICView& view) { CConnectFlow(view).OnDisconnect(); });
    Fill(parts[C::ToggleLock], [](CVxMICView& view) { CLockFlow(view).OnLock(); });
    Fill(parts[C::Unlock], [](CVxMICView& view) { CLockFlow(view).OnUnlock(); });
    Fill(parts[C::DeviceSettings], [](CVxMICView&) { RunDeviceSettings(); });
    Fill(parts[C::SystemConfig], [](CVxMICView&) { OnSystemConfig(); });
    Fill(parts[C::Rs232Setup], [](CVxMICView& view) { RunRs232Setup(view); });
    Fill(parts[C::MemoryManager], [](CVxMICView&) { RunMemoryManager(); });
    Fill(parts[C::About], OnAppAbout);
}
