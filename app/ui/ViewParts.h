// The pieces of the main view that the folders below the shell provide or
// stand in for: the page container with the channel pages, the button bar
// and the microphone effect panel. The view makes them through the shell's
// table of parts (ShellParts.h) and calls them through these interfaces.
#pragma once

#include <QStringList>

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
