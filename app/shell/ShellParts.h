// The pieces of the main view that other modules of the program provide:
// the page container with the channel pages, the button bar, the microphone
// effect panel, and the handlers of the shell's commands (connect, lock,
// device settings, system sheet, serial port). The view creates and calls
// them through this table; InstallShellParts fills it with the program's
// real pieces, and whatever is left empty gets a plain stand-in.
#pragma once

#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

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

struct ShellParts {
    // Each gets the view as parent.
    std::function<std::unique_ptr<PageContainerPart>(QWidget* view)> makePageContainer;
    std::function<std::unique_ptr<ButtonBarPart>(QWidget* view)> makeButtonBar;
    std::function<std::unique_ptr<EffectPanelPart>(QWidget* view)> makeEffectPanel;
    // Command handlers of the view; an empty one does nothing.
    std::function<void()> onConnect;
    std::function<void()> onDisconnect;
    std::function<void()> onLock;
    std::function<void()> onUnlock;
    std::function<void()> onDeviceSettings;
    std::function<void()> onSystemConfig;
    std::function<void()> onRs232Setup;
};

ShellParts& GetShellParts();

// Puts the program's own pieces into the entries of the table that are still
// empty (called at start-up before the main window is made, so a test can
// put its own piece in first).
void InstallShellParts();
