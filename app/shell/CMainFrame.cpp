#include "CMainFrame.h"

#include "CVxMICDoc.h"
#include "CVxMICView.h"
#include "Sonlink.h"
#include "ModelProfile.h"
#include "Profile.h"
#include "ResourceBitmaps.h"
#include "SettingsKeys.h"
#include "SettingsReport.h"
#include "StringTable.h"

#include <QCloseEvent>
#include <QShortcut>

CMainFrame::CMainFrame(CVxMICDoc* doc, AppServices& services) : m_doc(doc)
{
    setObjectName(QStringLiteral("MainFrame"));
    // The language of the run is the build's; the view reads it back.
    ver_lang = kCurrentProfile.startVerLang ? LANG_ENG : LANG_CHS;
    // The first settings write of a run: a settings file that cannot be
    // kept is told here, before the window shows.
    const plat::ProfileResult language =
        plat::Profile::WriteString(kSettings, kLanguage, QString::fromLatin1(kCurrentProfile.startLanguage));
    ReportAutomaticSettingsWrite(nullptr, language);

    // Caption, system menu and minimise box; no maximise box, no sizing.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(FixedClientSize());
    const QPixmap icon = plat::LoadBitmap(128);
    if (!icon.isNull())
        setWindowIcon(QIcon(icon));

    m_view = new CVxMICView(doc, services, this);
    if (!language.Ok())
        m_view->StartLanguageNotKept();
    setCentralWidget(m_view);

    struct Key {
        QKeySequence seq;
        int id;
    };
    for (const Key& k : {Key{QKeySequence(Qt::CTRL | Qt::Key_N), ID_FILE_NEW},
                         Key{QKeySequence(Qt::CTRL | Qt::Key_O), ID_FILE_OPEN},
                         Key{QKeySequence(Qt::CTRL | Qt::Key_S), ID_FILE_SAVE}}) {
        auto* sc = new QShortcut(k.seq, this);
        sc->setContext(Qt::WindowShortcut);
        const int id = k.id;
        connect(sc, &QShortcut::activated, this, [this, id] { ExecuteCommand(id); });
    }

    connect(doc, &CVxMICDoc::TitleChanged, this, [this] { UpdateCaption(); });
    doc->SetOwnerWindow(this);
    UpdateCaption();
}

CMainFrame::~CMainFrame() = default;

QSize CMainFrame::FixedClientSize()
{
    return QSize(1024, 701);
}

bool CMainFrame::IsCommandEnabled(int id) const
{
    const CVxDATA& d = m_doc->m_data;
    switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
        // The document commands wait while the panel is locked.
        return d.unlocked != 0;
    case ID_CONNECT: return d.connected == 0;
    case ID_DISCONNECT: return d.connected != 0;
    default: return true;
    }
}

bool CMainFrame::ExecuteCommand(int id)
{
    if (!IsCommandEnabled(id))
        return false;
    switch (id) {
    case ID_FILE_NEW: m_doc->FileNew(); return true;
    case ID_FILE_OPEN: m_doc->FileOpen(); return true;
    case ID_FILE_SAVE: m_doc->FileSave(); return true;
    case ID_FILE_SAVE_AS: m_doc->FileSaveAs(); return true;
    case ID_DEVICE_SETTINGS: m_view->Run(ShellCommand::DeviceSettings); return true;
    case ID_CONNECT: m_view->Run(ShellCommand::Connect); return true;
    case ID_DISCONNECT: m_view->Run(ShellCommand::Disconnect); return true;
    case ID_TOGGLE_LOCK: m_view->Run(ShellCommand::ToggleLock); return true;
    case ID_UNLOCK: m_view->Run(ShellCommand::Unlock); return true;
    case ID_RS232_SETUP: m_view->Run(ShellCommand::Rs232Setup); return true;
    case ID_SYSTEM_CONFIG: m_view->Run(ShellCommand::SystemConfig); return true;
    case ID_APP_ABOUT: m_view->Run(ShellCommand::About); return true;
    default: return false;
    }
}

void CMainFrame::UpdateCaption()
{
    const QString title = RcStr(IDS_APP_TITLE);
    const QString docTitle = m_doc->GetTitle();
    setWindowTitle(docTitle.isEmpty() ? title : title + QStringLiteral(" - ") + docTitle);
}

void CMainFrame::closeEvent(QCloseEvent* e)
{
    // Edits never mark the document modified: closing never asks to save.
    e->accept();
}
