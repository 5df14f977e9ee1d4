#include "ScreenCatalog.h"

#include "CDlgConfig.h"
#include "CDlgDSPConfig.h"
#include "CDlgLock.h"
#include "CDlgMemmanage.h"
#include "CDlgMemory.h"
#include "CDlgMemoryStore.h"
#include "CDlgPreset.h"
#include "CDlgRS232Setup.h"
#include "CDlgRequest.h"
#include "CDlgSubXover.h"
#include "CDlgSysMan.h"
#include "CDlgSysManModify.h"
#include "CDlgSystem.h"
#include "CTabViewCtrl.h"
#include "CVxMICApp.h"
#include "CVxMICDoc.h"
#include "CVxMICView.h"
#include "DlgEffect.h"
#include "StringTable.h"

#include <QApplication>
#include <QWidget>

namespace screens {

namespace {

void Show(QWidget& w)
{
    w.show();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void ShowAndVisit(QWidget& w, const QString& name, const Visit& visit)
{
    Show(w);
    visit(name, w);
    w.hide();
}

}  // namespace

void VisitDialogs(CVxMICView& view, APPLANG lang, const Visit& visit)
{
    const APPLANG was = ver_lang;
    ver_lang = lang;
    const QString tag = lang == LANG_ENG ? QStringLiteral("_eng") : QStringLiteral("_chs");
    CVxDATA& data = view.GetDocument()->m_data;
    {
        CDlgConfig dlg(&data, &view);
        ShowAndVisit(dlg, QStringLiteral("device_settings") + tag, visit);
    }
    {
        CDlgSystem sheet(LangStr(1524), &view);  // the system sheet's caption
        Show(sheet);
        const char* names[] = {"system_ir_codes", "system_serial_codes", "system_config"};
        for (int i = 0; i < sheet.PageCount(); ++i) {
            if (sheet.IsEnded() || !sheet.SetActivePage(i) || sheet.ActiveIndex() != i)
                continue;
            Show(sheet);
            visit(QString::fromLatin1(names[i]) + tag, sheet);
        }
        sheet.hide();
    }
    {
        const AppServices services;
        CDlgRS232Setup dlg(services, &view);
        ShowAndVisit(dlg, QStringLiteral("rs232") + tag, visit);
    }
    for (const BYTE mode : {CDlgLock::ModeLock, CDlgLock::ModeConfirm, CDlgLock::ModeUnlock}) {
        CDlgLock dlg(&data, mode, data.mic_lockedit, data.music_lockedit, &view);
        ShowAndVisit(dlg, QStringLiteral("lock_mode%1").arg(mode) + tag, visit);
    }
    {
        CDlgMemmanage dlg(&view);
        ShowAndVisit(dlg, QStringLiteral("memory_manager_user") + tag, visit);
        dlg.OnPreset();
        ShowAndVisit(dlg, QStringLiteral("memory_manager_preset") + tag, visit);
    }
    {
        CDlgMemoryStore dlg(&view);
        dlg.m_label = QStringLiteral("memory :30");
        ShowAndVisit(dlg, QStringLiteral("memory_store") + tag, visit);
    }
    {
        CDlgPreset dlg(&view);
        ShowAndVisit(dlg, QStringLiteral("memory_preset_name") + tag, visit);
    }
    {
        CDlgRequest dlg(&view);
        ShowAndVisit(dlg, QStringLiteral("memory_request") + tag, visit);
    }
    {
        CDlgMemory dlg(&view);
        ShowAndVisit(dlg, QStringLiteral("memory_older_manager") + tag, visit);
    }
    {
        CDlgSubXover dlg(&view);
        ShowAndVisit(dlg, QStringLiteral("sub_crossover") + tag, visit);
    }
    {
        CDlgSysMan dlg(&view);
        ShowAndVisit(dlg, QStringLiteral("system_password") + tag, visit);
    }
    {
        CDlgSysManModify dlg(&view);
        ShowAndVisit(dlg, QStringLiteral("system_password_change") + tag, visit);
    }
    {
        CAboutDlg dlg(&view);
        ShowAndVisit(dlg, QStringLiteral("about") + tag, visit);
    }
    {
        DlgEffect dlg(&view);
        ShowAndVisit(dlg, QStringLiteral("effect_preset_editor") + tag, visit);
    }
    for (int page = 0; page < 4; ++page) {
        CDlgDSPConfig sheet(QStringLiteral("DSP"), &view, page);
        ShowAndVisit(sheet, QStringLiteral("dsp_sheet_page%1").arg(page) + tag, visit);
    }
    ver_lang = was;
}

void VisitMainWindow(CVxMICView& view, const Visit& visit)
{
    QWidget& window = *view.window();
    Show(window);
    auto* box = view.findChild<CTabViewCtrl*>(QStringLiteral("1545"));
    if (!box) {
        visit(QStringLiteral("main_window"), window);
        return;
    }
    const char* names[] = {"music", "mic", "center", "sub", "main"};  // in tab order
    for (int i = 0; i < box->PageCount(); ++i) {
        box->SelectPage(i);
        Show(window);
        visit(QStringLiteral("main_window_") + QString::fromLatin1(i < 5 ? names[i] : "page"), window);
    }
    box->SelectPage(0);
}

}  // namespace screens
