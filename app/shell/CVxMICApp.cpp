#include "CVxMICApp.h"

#include "CMainFrame.h"
#include "ChannelPageBase.h"
#include "CVxMICDoc.h"
#include "CVxMICView.h"
#include "ControlModules.h"
#include "HostedControls.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "ModelProfile.h"
#include "ProcessExit.h"
#include "ProgramFolders.h"
#include "QtTranslations.h"
#include "PortSetting.h"
#include "Profile.h"
#include "ResourceBitmaps.h"
#include "SaveReport.h"
#include "ShellArt.h"
#include "SingleInstance.h"
#include "Sonlink.h"
#include "StringTable.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("100"));
    setWindowTitle(LangStr(IDS_ABOUT_CAPTION));
    setFixedSize(360, 140);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(plat::LoadBitmap(128));
    icon->setGeometry(16, 16, 48, 48);

    auto* version = new QLabel(QString::fromUtf8(VersionText), this);
    version->setObjectName(QStringLiteral("1109"));
    version->setGeometry(80, 14, 260, 20);
    auto* key = new QLabel(QString::fromUtf8(CompanyKey), this);
    key->setObjectName(QStringLiteral("1197"));
    key->setGeometry(80, 36, 260, 20);
    auto* fixed1 = new QLabel(QStringLiteral("Copyright (C) 2026"), this);
    fixed1->setGeometry(80, 58, 260, 20);
    auto* fixed2 = new QLabel(QStringLiteral("Built " __DATE__), this);
    fixed2->setGeometry(80, 80, 260, 20);

    auto* ok = new QPushButton(LangStr(IDS_OK_BUTTON), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(270, 104, 76, 26);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

CVxMICApp::CVxMICApp(AppServices services) : m_services(std::move(services)) { }

CVxMICApp::~CVxMICApp()
{
    m_frame.reset();
    m_doc.reset();
}

QString CVxMICApp::InstanceName()
{
    return QString::fromUtf8(CompanyKey) + QStringLiteral(" ZelKalaOKE");
}

QString CVxMICApp::SecondInstanceText()
{
    return QString::fromUtf8(kCurrentProfile.secondInstanceText);
}

QString CVxMICApp::SecondInstanceCaption()
{
    return QString::fromUtf8(kCurrentProfile.secondInstanceCaption);
}

QString CVxMICApp::PortFailText()
{
    return QString::fromUtf8(kCurrentProfile.portFailText);
}

QString CVxMICApp::LockFolderText(const QString& lockPath, const QString& reason, int lang)
{
    const QString folder = QFileInfo(lockPath).absolutePath();
    if (lang == 1) {
        return QStringLiteral(
                   "The lock file %1 that keeps this program from running twice cannot be made:\n%2\n\n"
                   "Check the folder %3 (its owner, its permissions and the free space). "
                   "The program runs on, but a second copy would not be stopped.")
            .arg(lockPath, reason, folder);
    }
    return QStringLiteral("无法创建防止程序重复运行的锁文件 %1:\n%2\n\n"
                          "请检查文件夹 %3 (所有者, 权限和剩余空间). 程序继续运行, 但无法阻止第二个副本运行.")
        .arg(lockPath, reason, folder);
}

bool CVxMICApp::InitInstance(const QStringList& args)
{
    m_startDir = QDir::currentPath();

    // The platform's own buttons and dialogs speak the build's language.
    if (kCurrentProfile.startVerLang == 0)
        plat::InstallQtTranslations(QStringLiteral("zh_CN"));

    // Profile and the texts and pictures of the build.
    plat::Profile::SetRegistryKey(QString::fromUtf8(CompanyKey), RcStr(IDS_APP_TITLE));
    plat::SetDefaultCaption(RcStr(IDS_APP_TITLE));
    plat::SetOwnFileReasons(OwnFileReasonTexts(kCurrentProfile.builtinLang));
    RegisterShellArt(kCurrentProfile);

    // Port number: only COM1..COM10 exist; anything else means COM1.
    const int port = SavedPort();
    rs232_port = IsNamedPort(port) ? port : kFirstPort;

    m_portRecord = m_services.port.createTTYInfo && m_services.port.createTTYInfo() == 1;

    // One copy per registry key; a second one leaves the first and its port alone.
    m_instance = std::make_unique<plat::SingleInstance>(InstanceName());
    const plat::SingleInstance::Claim claim = m_instance->TryClaim();
    if (claim == plat::SingleInstance::Claim::FolderProblem) {
        // Nobody is known to hold the name: say what is wrong with the
        // folder and run.
        plat::ShowMessageBox(
            nullptr,
            LockFolderText(m_instance->LockPath(), m_instance->Problem(), kCurrentProfile.builtinLang),
            SecondInstanceCaption(), plat::MbOk | plat::MbIconWarning);
    } else if (claim != plat::SingleInstance::Claim::Held) {
        plat::ShowMessageBox(nullptr, SecondInstanceText(), SecondInstanceCaption(),
                             plat::MbOk | plat::MbIconNone);
        m_instance.reset();
        plat::ExitProcess(1);
        return false;
    }

    // Without a port record there is nothing to open: run offline.
    const bool open = m_portRecord && m_services.port.openConnection && m_services.port.openConnection() != 0;
    if (!open) {
        // The system's reason goes below the text: a user without access to
        // the port must read "Permission denied", not only a cable hint.
        QString text = PortFailText();
        const bool tried = m_portRecord && m_services.port.openConnection;
        const std::string reason =
            tried && m_services.port.lastError ? m_services.port.lastError() : std::string();
        if (!reason.empty())
            text += QStringLiteral("\n\n") + QString::fromLocal8Bit(reason.c_str());
        plat::ShowMessageBox(nullptr, text, QString::fromLatin1(kPortFailCaption),
                             plat::MbOk | plat::MbIconError);
    }

    // A dialog whose records cannot be read and a control module that cannot
    // be loaded are named once, here.
    ReportDialogRecordProblems(
        DialogRecordDir(kCurrentProfile),
        {IDD_PAGE_MUSIC, IDD_PAGE_MIC, IDD_PAGE_CENTER, IDD_PAGE_SUB, IDD_PAGE_MAIN, IDD_EFFECT_PANEL});
    ReportControlModuleProblems(nullptr);

    InstallShellParts(m_services.parts);
    m_doc = std::make_unique<CVxMICDoc>();
    m_frame = std::make_unique<CMainFrame>(m_doc.get(), m_services);
    CVxMICView* view = m_frame->View();
    m_doc->SetInitialUpdate([view] { view->OnInitialUpdate(); });

    if (!args.isEmpty() && !args.first().isEmpty()) {
        if (!m_doc->OnOpenDocument(args.first()))
            return false;
    } else {
        m_doc->OnNewDocument();
    }
    view->OnInitialUpdate();

    m_doc->SetTitle(QString::fromUtf8(CompanyKey));
    m_frame->move(0, 0);
    m_frame->show();
    return true;
}

int CVxMICApp::ExitInstance()
{
    // The window, the view and the document go first; then the port. The
    // unit gets no disconnect.
    m_frame.reset();
    m_doc.reset();
    if (m_portRecord && m_services.port.closeConnection)
        m_services.port.closeConnection();
    return 0;
}
