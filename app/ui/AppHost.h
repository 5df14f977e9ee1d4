// What the channel pages and the dialogs reach of the program around them:
// the data model of the program's document, the owner window of their
// dialogs, the presenter of device errors, the flows' pauses, and the page
// switch and refresh of the main view's page container and effect panel.
// The shell installs its implementation when it makes the document or the
// main view; until then the host here answers as a program with neither:
// no document, no window, device errors in a box of their own, pauses on
// the real clock, nothing to switch or refresh. The pages and dialogs
// include nothing of the shell for any of this.
#pragma once

#include "CVxDATA.h"

#include <QString>

class QWidget;

class AppHost {
public:
    virtual ~AppHost() = default;

    // The data model of the program's document; null before there is one.
    virtual CVxDATA* DocumentData();
    // The main view, owner of the dialogs; null when there is none.
    virtual QWidget* MainWindow();
    // Message box of a link return code: string 1100 + code under "Error".
    virtual void ShowDeviceError(int code);
    // A flow's own pause of `ms`, on the clock a test can let pass at once.
    virtual void Pause(int ms);
    // Shows channel page `index` (0..4) in the main view's page container.
    virtual void SelectPage(int index);
    // The visible channel page shows the data model again.
    virtual void RefreshCurrentPage();
    // The effect panel shows the data model again.
    virtual void RefreshEffectPanel();
    // The main view's update after its data model was replaced: language
    // and device type from the profile, then the panels and the page.
    virtual void UpdateView();
};

// The program's host: the one installed, else the plain one above.
AppHost& Host();
// Installs `host` (it outlives its use); null puts back the plain one.
void InstallHost(AppHost* host);

// Texts of the device-error box of link return code `code`.
QString DeviceErrorText(int code);
QString DeviceErrorCaption();
