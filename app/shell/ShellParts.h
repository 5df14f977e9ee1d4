// The pieces of the main view that other modules of the program provide:
// the page container with the channel pages, the button bar, the microphone
// effect panel, and the handlers of the shell's commands (connect, lock,
// device settings, system sheet, serial port, memory manager). The view
// creates and calls them through the table its services carry;
// InstallShellParts fills it with the program's real pieces, and whatever is
// left empty gets a plain stand-in.
#pragma once

#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class CVxMICView;

// The tab control 1545 that holds the five channel pages.
class PageContainerPart {
public:
    virtual ~PageContainerPart() = default;
    virtual QWidget* Widget() = 0;
    // The texts of the (never visible) tab row.
    virtual void InsertTabItems(const QStringList& items) { (void)items; }
    // Creates the five page windows; false when one is missing.
    virtual bool CreatePages() = 0;
    virtual void SelectPage(int index) = 0;
    virtual void RefreshCurrentPage() = 0;
};

// The button bar (dialog 324).
class ButtonBarPart {
public:
    virtual ~ButtonBarPart() = default;
    virtual QWidget* Widget() = 0;
    virtual void UpdateConnectState() = 0;
};

// The microphone effect panel (dialog 312).
class EffectPanelPart {
public:
    virtual ~EffectPanelPart() = default;
    virtual QWidget* Widget() = 0;
    virtual void SetupParamColumns() = 0;
    virtual void RefreshPanel() = 0;
};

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
