// The form view (dialog 101): fills the main frame and holds the page
// container, the button bar and the microphone effect panel. It runs the
// shell's commands through the table of parts its services carry and is
// what GetMainView returns.
#pragma once

#include "AppServices.h"

#include <QWidget>
#include <memory>

class CVxMICDoc;

enum : int {
    IDD_VXMIC_FORM = 101,
    IDC_TAB_PAGES = 1545,
    IDD_BUTTON_BAR = 324,
    IDD_EFFECT_PANEL = 312,
};

class CVxMICView : public QWidget {
    Q_OBJECT
public:
    // `services` outlive the view.
    CVxMICView(CVxMICDoc* doc, AppServices& services, QWidget* parent = nullptr);
    ~CVxMICView() override;

    // Run after a new document is set up and after a document file is
    // opened: sets the language and device type from the profile, builds the
    // pages and panels the first time, refreshes them afterwards.
    void OnInitialUpdate();
    bool InitialUpdateDone() const { return m_firstTimeDone; }
    // The frame's start-up write of the language did not reach the settings
    // file: what the file holds is not this run's language.
    void StartLanguageNotKept() { m_startLanguageKept = false; }

    CVxMICDoc* GetDocument() const { return m_doc; }
    AppServices& Services() const { return m_services; }
    PageContainerPart* PageContainer() const { return m_pages.get(); }
    ButtonBarPart* ButtonBar() const { return m_buttonBar.get(); }
    EffectPanelPart* EffectPanel() const { return m_effectPanel.get(); }

    // Runs the handler of `command` from the table of parts, with no
    // enabling rule (the button bar's way in; the keys check theirs first).
    void Run(ShellCommand command);
    // The Connect button: Disconnect when online, else Connect.
    void ToggleConnect();

    // Message box of a link return code: string 1100 + code under "Error".
    void ShowDeviceError(int code);

protected:
    void wheelEvent(QWheelEvent* e) override;

private:
    CVxMICDoc* m_doc;
    AppServices& m_services;
    bool m_firstTimeDone = false;
    bool m_startLanguageKept = true;
    std::unique_ptr<PageContainerPart> m_pages;
    std::unique_ptr<EffectPanelPart> m_effectPanel;
    std::unique_ptr<ButtonBarPart> m_buttonBar;
};

// The active document (the program's one document); null before it exists.
CVxMICDoc* GetDoc();
// The main form view, or null when there is none.
CVxMICView* GetMainView();
// Message box of a link return code: string 1100 + code under "Error", over
// the main view; the host's presenter (AppHost.h).
void ShowDeviceError(int code);

// Texts of the view.
QString ReinstallText();
