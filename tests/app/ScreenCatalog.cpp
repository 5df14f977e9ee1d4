/*
 * Makes the program's dialogs one at a time, shows each without a modal loop, hands it to the
 * caller's visitor and hides it before it is destroyed. The dialogs read a global language and the
 * document's live data, so both are changed before a dialog is made and put back afterwards. The
 * main window is walked by switching its tab box, while the artwork is painted straight into
 * images with no window. The visitor runs inside these calls and must be done with a dialog when
 * it returns.
 */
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
#include "ModelProfile.h"
#include "PageArt.h"
#include "ResourceBitmaps.h"
#include "ShellArt.h"
#include "StringTable.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <cstring>

namespace screens {

namespace {

void Show(QWidget& w)
{
    w.show();
    // Handling an event can post further ones, such as layout and paint requests, so the queue is
    // worked off three times before anybody looks at the screen.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void ShowAndVisit(QWidget& w, const QString& name, const Visit& visit)
{
    Show(w);
    visit(name, w);
    // The widget is only hidden, so a caller can change it and visit it again, as is done with the
    // memory manager.
    w.hide();
}

// A dialog that needs nothing but its parent, made, shown and visited.
template <class Dialog>
void MakeAndVisit(CVxMICView& view, const QString& name, const Visit& visit)
{
    Dialog dlg(&view);
    ShowAndVisit(dlg, name, visit);
}

}  // namespace

void VisitDialogs(CVxMICView& view, APPLANG lang, const Visit& visit)
{
    const APPLANG was = ver_lang;
    // The language is a global, so it has to be switched before the first constructor below runs;
    // it is put back as the last step.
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
        // Indexed by page, so it needs one name for each page of the sheet, in page order.
        const char* names[] = {"system_ir_codes", "system_serial_codes", "system_config"};
        for (int i = 0; i < sheet.PageCount(); ++i) {
            // A page that did not come to the front is left out, so no picture carries another
            // page's name.
            if (sheet.IsEnded() || !sheet.SetActivePage(i) || sheet.ActiveIndex() != i)
                continue;
            Show(sheet);
            visit(QString::fromLatin1(names[i]) + tag, sheet);
        }
        sheet.hide();
    }
    {
        // Declared before the dialog that is given it, so it is destroyed after that dialog.
        const AppServices services;
        CDlgRS232Setup dlg(services, &view);
        ShowAndVisit(dlg, QStringLiteral("rs232") + tag, visit);
    }
    for (const BYTE mode : {CDlgLock::ModeLock, CDlgLock::ModeConfirm, CDlgLock::ModeUnlock}) {
        CDlgLock dlg(&data, mode, data.mic_lockedit, data.music_lockedit, &view);
        ShowAndVisit(dlg, QStringLiteral("lock_mode%1").arg(mode) + tag, visit);
    }
    {
        // A few named memories, so the lists show names; the data is put back.
        const CVxDATA kept = data;
        const char* names[] = {"Ballad", "Rock night", "Jazz club", "Duet"};
        for (int i = 0; i < 4; ++i) {
            // The names go into slots 0, 3, 6 and 9; the slots between stay as they were.
            data.mem_used[i * 3] = 1;
            // A name is a field of fixed length padded with blanks and gets no terminating zero
            // here: "Duet" fills 4 bytes and the rest stay spaces. A name must not be longer than
            // MEM_NAME_LEN.
            std::memset(data.mem_name[i * 3], ' ', MEM_NAME_LEN);
            std::memcpy(data.mem_name[i * 3], names[i], std::strlen(names[i]));
        }
        data.mem_cur = 3;
        {
            CDlgMemmanage dlg(&view);
            ShowAndVisit(dlg, QStringLiteral("memory_manager_user") + tag, visit);
            dlg.OnPreset();
            ShowAndVisit(dlg, QStringLiteral("memory_manager_preset") + tag, visit);
        }
        // Only this bit is added to the mask, and a new dialog is made afterwards so that it
        // starts from the locked state.
        data.mic_lockmask |= 0x04;  // the programs locked
        MakeAndVisit<CDlgMemmanage>(view, QStringLiteral("memory_manager_locked") + tag, visit);
        // Takes back the names, the current memory and the lock bit in one step, when no dialog
        // made here is left.
        data = kept;
    }
    {
        CDlgMemoryStore dlg(&view);
        dlg.m_label = QStringLiteral("memory :30");
        ShowAndVisit(dlg, QStringLiteral("memory_store") + tag, visit);
    }
    MakeAndVisit<CDlgPreset>(view, QStringLiteral("memory_preset_name") + tag, visit);
    MakeAndVisit<CDlgRequest>(view, QStringLiteral("memory_request") + tag, visit);
    MakeAndVisit<CDlgMemory>(view, QStringLiteral("memory_older_manager") + tag, visit);
    {
        // The program shows it in the build's own language; each build has
        // it in both here, as its texts come from a table of each.
        const int sel = data.sub_xoversel;
        for (const int lowPass : {0, 1}) {
            // Set before the dialog is made: 0 gives the plain picture, 1 the one named lowpass.
            data.sub_xoversel = lowPass;
            CDlgSubXover dlg(&view, lang == LANG_ENG ? 1 : 0);
            ShowAndVisit(dlg, QLatin1String(lowPass ? "sub_crossover_lowpass" : "sub_crossover") + tag,
                         visit);
        }
        data.sub_xoversel = sel;
    }
    MakeAndVisit<CDlgSysMan>(view, QStringLiteral("system_password") + tag, visit);
    MakeAndVisit<CDlgSysManModify>(view, QStringLiteral("system_password_change") + tag, visit);
    MakeAndVisit<CAboutDlg>(view, QStringLiteral("about") + tag, visit);
    MakeAndVisit<DlgEffect>(view, QStringLiteral("effect_preset_editor") + tag, visit);
    for (int page = 0; page < 4; ++page) {
        // The page is a constructor argument, so each page gets a sheet of its own instead of one
        // sheet being switched.
        CDlgDSPConfig sheet(QStringLiteral("DSP"), &view, page);
        ShowAndVisit(sheet, QStringLiteral("dsp_sheet_page%1").arg(page) + tag, visit);
    }
    ver_lang = was;
}

void VisitMainWindow(CVxMICView& view, const Visit& visit)
{
    QWidget& window = *view.window();
    Show(window);
    // The tab box is looked up by its object name; without it the window is visited once, under
    // its plain name.
    auto* box = view.findChild<CTabViewCtrl*>(QStringLiteral("1545"));
    if (!box) {
        visit(QStringLiteral("main_window"), window);
        return;
    }
    const char* names[] = {"music", "mic", "center", "sub", "main"};  // in tab order
    for (int i = 0; i < box->PageCount(); ++i) {
        box->SelectPage(i);
        Show(window);
        // A page after the fifth has no name in the list and is called "main_window_page".
        visit(QStringLiteral("main_window_") + QString::fromLatin1(i < 5 ? names[i] : "page"), window);
    }
    // Leaves the first page in front, whichever was there before the call.
    box->SelectPage(0);
}

void DrawArtSheets(const Draw& draw)
{
    // The page backgrounds of both languages and the small page pictures, a
    // row per profile.
    {
        // Two columns of 520 and a margin of 30 make 1070 pixels; the second picture ends at 530 +
        // 500 = 1030. The height holds three rows of 400, so a fourth profile needs a taller
        // sheet.
        QImage sheet(520 * 2 + 30, 3 * 400, QImage::Format_RGB32);
        sheet.fill(QColor(60, 60, 60));
        QPainter p(&sheet);
        int y = 10;
        for (const ModelProfile* prof : kAllProfiles) {
            int x = 10;
            for (int id : {int(IDB_PAGE_CENTER_CHS), int(IDB_PAGE_CENTER_ENG)}) {
                p.drawPixmap(QRect(x, y, 500, 350), PaintPageBitmap(*prof, id));
                x += 520;
            }
            int sx = 10;
            for (int id : {int(IDB_BYPASS_ON), int(IDB_BYPASS_OFF), int(IDB_SET0DB_UP), int(IDB_SET0DB_DOWN),
                           int(IDB_FEEDBACK_LAMP)}) {
                const QPixmap pm = PaintPageBitmap(*prof, id);
                // Drawn unscaled, 5 pixels below the page picture: in the first row the page
                // covers 10 to 360, these start at 365 and the next row at 410, which leaves them
                // 45 pixels of height.
                p.drawPixmap(sx, y + 355, pm);
                sx += pm.width() + 10;
            }
            y += 400;
        }
        p.end();
        draw(QStringLiteral("page_art_sheet"), sheet);
    }
    // Each profile's shell pictures, every button with its id under it.
    for (const ModelProfile* prof : kAllProfiles) {
        QImage sheet(960, 560, QImage::Format_ARGB32);
        sheet.fill(QColor(60, 60, 60));
        QPainter p(&sheet);
        p.drawPixmap(5, 5, PaintShellBitmap(*prof, 325).copy(0, 0, 850, 55));
        p.drawPixmap(870, 10, PaintShellBitmap(*prof, 386));
        p.drawPixmap(920, 15, PaintShellBitmap(*prof, 128));
        int x = 5, y = 80;
        for (int id : ShellBitmapIds()) {
            // The grid has cells for the 65 by 29 buttons only; pictures of another size are
            // passed over.
            if (ShellBitmapSize(id) != QSize(65, 29))
                continue;
            p.drawPixmap(x, y, PaintShellBitmap(*prof, id));
            p.setPen(Qt::white);
            p.drawText(x, y + 42, QString::number(id));
            x += 75;
            // Cells are 75 apart, so a row holds twelve, at x 5 to 830; the next x, 905, starts a
            // new row.
            if (x > 900) {
                x = 5;
                y += 60;
            }
        }
        p.end();
        draw(QStringLiteral("shell_art_") + QString::fromLatin1(prof->buildName), sheet);
    }
}

}  // namespace screens
