/*
 * Passes the host calls of pages and dialogs on to the active document and the main view. The
 * single static object keeps no pointer to either: each override fetches what it needs and tests
 * it for null. Error boxes and pauses fall back to AppHost, while the page, panel and view calls
 * do nothing.
 */
#include "ShellHost.h"

#include "AppHost.h"
#include "CVxMICDoc.h"
#include "CVxMICView.h"

namespace {

class ShellHost : public AppHost {
public:
    CVxDATA* DocumentData() override
    {
        CVxMICDoc* doc = CVxMICDoc::Active();
        // Points into the document, so it is valid only while that document lives.
        return doc ? &doc->m_data : nullptr;
    }

    QWidget* MainWindow() override { return GetMainView(); }

    void ShowDeviceError(int code) override
    {
        if (CVxMICView* view = GetMainView())
            view->ShowDeviceError(code);
        else
            AppHost::ShowDeviceError(code);
    }

    void Pause(int ms) override
    {
        if (CVxMICView* view = GetMainView())
            view->Services().Sleep(ms);
        else
            AppHost::Pause(ms);
    }

    void SelectPage(int index) override
    {
        if (PageContainerPart* pages = Pages())
            pages->SelectPage(index);
    }

    void RefreshCurrentPage() override
    {
        if (PageContainerPart* pages = Pages())
            pages->RefreshCurrentPage();
    }

    void RefreshEffectPanel() override
    {
        CVxMICView* view = GetMainView();
        if (EffectPanelPart* panel = view ? view->EffectPanel() : nullptr)
            panel->RefreshPanel();
    }

    void UpdateView() override
    {
        if (CVxMICView* view = GetMainView())
            view->OnInitialUpdate();
    }

private:
    static PageContainerPart* Pages()
    {
        CVxMICView* view = GetMainView();
        return view ? view->PageContainer() : nullptr;
    }
};

ShellHost g_shellHost;

}  // namespace

void InstallShellHost()
{
    // A repeated call just stores the same address again.
    InstallHost(&g_shellHost);
}
