// The pieces of the main view that other modules of the program provide:
// the page container with the channel pages, the button bar, the microphone
// effect panel, and the handlers of the shell's commands (connect, lock,
// device settings, system sheet, serial port, memory manager). The view
// creates and calls them through the table its services carry;
// InstallShellParts fills it with the program's real pieces, and whatever is
// left empty gets a plain stand-in.
#pragma once

#include "ViewParts.h"

#include <functional>
#include <memory>

class CVxMICView;

// A command of the view, run for the view that received it.
using ViewCommand = std::function<void(CVxMICView& view)>;

struct ShellParts {
    // Each gets the view as parent.
    std::function<std::unique_ptr<PageContainerPart>(CVxMICView* view)> makePageContainer;
    std::function<std::unique_ptr<ButtonBarPart>(CVxMICView* view)> makeButtonBar;
    std::function<std::unique_ptr<EffectPanelPart>(CVxMICView* view)> makeEffectPanel;
    // Command handlers of the view; an empty one does nothing.
    ViewCommand onConnect;
    ViewCommand onDisconnect;
    ViewCommand onLock;
    ViewCommand onUnlock;
    ViewCommand onDeviceSettings;
    ViewCommand onSystemConfig;
    ViewCommand onRs232Setup;
    ViewCommand onMemoryManager;
};

// Puts the program's own pieces into the entries of `parts` that are still
// empty (called at start-up before the main window is made, so a test can
// put its own piece in first).
void InstallShellParts(ShellParts& parts);

// The dialogs' pieces, each into its entry when that is still empty: the
// Device button runs the device settings dialog, the System button the
// system sheet, the Memory button the memory manager (whose pictures it makes
// known), and the effect panel is the microphone effect dialog.
void InstallConfigParts(ShellParts& parts);
void InstallSystemParts(ShellParts& parts);
void InstallEffectParts(ShellParts& parts);
void InstallMemoryParts(ShellParts& parts);
