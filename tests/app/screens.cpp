// Writes pictures of the screens that the tests do not compare with a kept
// picture, for a person to look at: the crossover dialog, the effect editor,
// the memory manager and its prompts, and contact sheets of the page and
// shell artwork. tools/screens.sh runs it in each build, together with the
// tests whose pictures are kept, so one folder holds every screen.
//
//   sonvara_screens <folder>
#include "CDlgMemmanage.h"
#include "CDlgMemory.h"
#include "CDlgMemoryStore.h"
#include "CDlgPreset.h"
#include "CDlgRequest.h"
#include "CDlgSubXover.h"
#include "CVxMICDoc.h"
#include "DlgEffect.h"
#include "LinkGlobals.h"
#include "ModelProfile.h"
#include "PageArt.h"
#include "ResourceBitmaps.h"
#include "ShellArt.h"
#include "ShellTestSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstring>

namespace {

QString g_dir;
int g_failed = 0;

void Write(const QImage& img, const QString& name)
{
    const QString path = QDir(g_dir).filePath(name + QStringLiteral(".png"));
    if (img.isNull() || !img.save(path)) {
        std::fprintf(stderr, "sonvara_screens: could not write %s\n", qPrintable(path));
        ++g_failed;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

void Shoot(QWidget& w, const QString& name)
{
    w.show();
    QApplication::processEvents();
    Write(w.grab().toImage(), name);
}

QString Tag(APPLANG lang)
{
    return lang == LANG_ENG ? QStringLiteral("en") : QStringLiteral("zh");
}

void Crossover()
{
    CVxMICDoc doc;
    CVxDATA& d = doc.m_data;
    d.InitData();
    d.sub_hpfreq = 60, d.sub_hptype = 19;
    d.sub_lpfreq = 180, d.sub_lptype = 22;
    for (APPLANG lang : {LANG_CHS, LANG_ENG}) {
        for (int sel : {0, 1}) {
            d.sub_xoversel = sel;
            CDlgSubXover dlg(nullptr, lang == LANG_ENG ? 1 : 0);
            Shoot(dlg, QStringLiteral("sub_xover_%1_%2").arg(Tag(lang), sel ? "lp" : "hp"));
        }
    }
}

void EffectEditor()
{
    CVxMICDoc doc;
    doc.m_data.InitData();
    for (APPLANG lang : {LANG_CHS, LANG_ENG}) {
        ver_lang = lang;
        DlgEffect dlg;
        Shoot(dlg, QStringLiteral("effect_editor_") + Tag(lang));
    }
    ver_lang = LANG_CHS;
}

void MemoryScreens()
{
    CVxMICDoc doc;
    CVxDATA& d = doc.m_data;
    const char* names[] = {"Ballad", "Rock night", "Jazz club", "Duet"};
    for (int i = 0; i < 4; ++i) {
        d.mem_used[i * 3] = 1;
        std::memset(d.mem_name[i * 3], ' ', MEM_NAME_LEN);
        std::memcpy(d.mem_name[i * 3], names[i], std::strlen(names[i]));
    }
    d.mem_cur = 3;
    d.preset_cur = 2;
    for (APPLANG lang : {LANG_CHS, LANG_ENG}) {
        ver_lang = lang;
        const QString tag = Tag(lang);
        CDlgMemmanage dlg;
        Shoot(dlg, QStringLiteral("memory_manager_user_") + tag);
        dlg.OnPreset();
        Shoot(dlg, QStringLiteral("memory_manager_preset_") + tag);
        d.mic_lockmask = 0x04;
        CDlgMemmanage locked;
        Shoot(locked, QStringLiteral("memory_manager_locked_") + tag);
        d.mic_lockmask = 0;
        CDlgMemoryStore store;
        store.m_label = QStringLiteral("memory :4");
        Shoot(store, QStringLiteral("memory_store_prompt_") + tag);
        CDlgPreset preset;
        Shoot(preset, QStringLiteral("memory_preset_prompt_") + tag);
        CDlgRequest request;
        Shoot(request, QStringLiteral("memory_request_") + tag);
        CDlgMemory old;
        Shoot(old, QStringLiteral("memory_old_manager_") + tag);
    }
    ver_lang = LANG_CHS;
}

// The page backgrounds of both languages and the small page pictures, a row
// per profile.
void PageArtSheet()
{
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
            p.drawPixmap(sx, y + 355, pm);
            sx += pm.width() + 10;
        }
        y += 400;
    }
    p.end();
    Write(sheet, QStringLiteral("page_art_sheet"));
}

// Each profile's shell pictures, every button with its id under it.
void ShellArtSheets()
{
    for (const ModelProfile* p : kAllProfiles) {
        QImage sheet(960, 560, QImage::Format_ARGB32);
        sheet.fill(QColor(60, 60, 60));
        QPainter painter(&sheet);
        painter.drawPixmap(5, 5, PaintShellBitmap(*p, 325).copy(0, 0, 850, 55));
        painter.drawPixmap(870, 10, PaintShellBitmap(*p, 386));
        painter.drawPixmap(920, 15, PaintShellBitmap(*p, 128));
        int x = 5, y = 80;
        for (int id : ShellBitmapIds()) {
            if (ShellBitmapSize(id) != QSize(65, 29))
                continue;
            painter.drawPixmap(x, y, PaintShellBitmap(*p, id));
            painter.setPen(Qt::white);
            painter.drawText(x, y + 42, QString::number(id));
            x += 75;
            if (x > 900) {
                x = 5;
                y += 60;
            }
        }
        painter.end();
        Write(sheet, QStringLiteral("shell_art_") + QString::fromLatin1(p->buildName));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sonvara_screens <folder>\n");
        return 2;
    }
    EnsureQtApp();
    g_dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(g_dir)) {
        std::fprintf(stderr, "sonvara_screens: cannot make %s\n", argv[1]);
        return 1;
    }
    // No message box, file dialog or modal dialog waits for a person, and
    // the profile and control registry are a temporary folder's.
    UiRecorder ui;
    TempSettings settings;
    qputenv("SONVARA_CONTROL_REGISTRY", settings.Path(QStringLiteral("controls.reg")).toLocal8Bit());
    Crossover();
    EffectEditor();
    MemoryScreens();
    PageArtSheet();
    ShellArtSheets();
    return g_failed == 0 ? 0 : 1;
}
