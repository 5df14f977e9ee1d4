#include "CVxMICView.h"

#include "CVxMICDoc.h"
#include "FreqTables.h"
#include "Sonlink.h"
#include "MessageBox.h"
#include "ModelProfile.h"
#include "AppHost.h"
#include "ProcessExit.h"
#include "Profile.h"
#include "SettingsKeys.h"
#include "SettingsReport.h"
#include "ShellHost.h"
#include "ResourceBitmaps.h"
#include "StringTable.h"

#include <QPainter>
#include <QWheelEvent>

namespace {

CVxMICView* g_mainView = nullptr;

enum : BYTE {
    SYSOPT1_EFFECT_INIT = 0x40,    // bit 6 of sysopt1
    SYSOPT2_REMOTE_RECALL = 0x80,  // bit 7 of sysopt2
};

// Highest device type the link has a frame header for.
constexpr int kMaxDeviceType = 6;

// Stand-ins used while the real pieces are not registered: plain skinned
// areas of the right size, so the window keeps its shape.
class PlainArea : public QWidget {
public:
    PlainArea(QWidget* parent, int bitmapId, QColor fill)
        : QWidget(parent), m_bitmapId(bitmapId), m_fill(fill)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_fill);
        const QPixmap pm = m_bitmapId ? plat::LoadBitmap(m_bitmapId) : QPixmap();
        if (!pm.isNull())
            p.drawPixmap(0, 0, pm);
    }

private:
    int m_bitmapId;
    QColor m_fill;
};

class StandInPages : public PageContainerPart {
public:
    explicit StandInPages(QWidget* parent) : m_w(new PlainArea(parent, 0, QColor(24, 26, 30))) { }
    QWidget* Widget() override { return m_w; }
    bool CreatePages() override { return true; }
    void SelectPage(int) override { }
    void RefreshCurrentPage() override { }

private:
    QWidget* m_w;
};

class StandInButtonBar : public ButtonBarPart {
public:
    explicit StandInButtonBar(QWidget* parent) : m_w(new PlainArea(parent, 325, Qt::black)) { }
    QWidget* Widget() override { return m_w; }
    void UpdateConnectState() override { }

private:
    QWidget* m_w;
};

class StandInEffectPanel : public EffectPanelPart {
public:
    explicit StandInEffectPanel(QWidget* parent) : m_w(new PlainArea(parent, 0, QColor(34, 37, 43))) { }
    QWidget* Widget() override { return m_w; }
    void SetupParamColumns() override { }
    void RefreshPanel() override { }

private:
    QWidget* m_w;
};

}  // namespace

QString ReinstallText()
{
    return QStringLiteral("There is some problem in running ") + QString::fromUtf8(ModelName) +
           QStringLiteral(".\r\nPlease reinstall.");
}

CVxMICView::CVxMICView(CVxMICDoc* doc, AppServices& services, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_services(services)
{
    setObjectName(QString::number(IDD_VXMIC_FORM));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(24, 26, 30));
    setPalette(pal);
    g_mainView = this;
    InstallShellHost();
}

CVxMICView::~CVxMICView()
{
    // Panels before the pages they sit on.
    m_buttonBar.reset();
    m_effectPanel.reset();
    m_pages.reset();
    if (g_mainView == this)
        g_mainView = nullptr;
}

void CVxMICView::OnInitialUpdate()
{
    // The language of the run: what the frame wrote at start-up. A settings
    // file that could not take it (the user has been told) holds no value or
    // an older one, and the run keeps the build's language.
    const QString build = QString::fromLatin1(kCurrentProfile.startLanguage);
    const QString lang = m_startLanguageKept ? plat::Profile::GetString(kSettings, kLanguage, build) : build;
    ver_lang = lang == QLatin1String("english") ? LANG_ENG : LANG_CHS;

    // The device type kept in the profile; one the link cannot head a frame
    // with falls back to the default.
    int firm = plat::Profile::GetInt(kSettings, kFirmType, DeviceTypeList[0]);
    if ((firm & 0xFF) > kMaxDeviceType)
        firm = DeviceTypeList[0];
    m_doc->m_data.dev_type = static_cast<BYTE>(firm & 0xFF);
    CurFirmType = m_doc->m_data.dev_type;
    ReportAutomaticSettingsWrite(this, plat::Profile::WriteInt(kSettings, kFirmType, firm));

    if (!m_firstTimeDone) {
        // A document given on the command line has just been loaded: keep it.
        if (!m_doc->LoadedFromFile()) {
            m_doc->m_data.InitData();
            m_doc->m_data.sysopt1 &= static_cast<BYTE>(~SYSOPT1_EFFECT_INIT);
            m_doc->m_data.sysopt2 |= SYSOPT2_REMOTE_RECALL;
        }
        m_firstTimeDone = true;

        ShellParts& parts = m_services.parts;
        m_pages = parts.makePageContainer ? parts.makePageContainer(this) : nullptr;
        if (!m_pages)
            m_pages = std::make_unique<StandInPages>(this);
        QWidget* tab = m_pages->Widget();
        tab->setObjectName(QString::number(IDC_TAB_PAGES));
        // The tab row lies above the visible area; the pages switch through
        // their own tab bars.
        tab->setGeometry(-1, -99, 1024, 910);
        m_pages->InsertTabItems({QStringLiteral("MIC"), QStringLiteral("MUSIC"), QStringLiteral("CENTER"),
                                 QStringLiteral("SUB")});
        tab->show();
        if (!m_pages->CreatePages()) {
            plat::ShowMessageBox(this, ReinstallText(), QStringLiteral("Error"),
                                 plat::MbOk | plat::MbIconError);
            plat::ExitProcess(1);
            return;
        }

        m_effectPanel = parts.makeEffectPanel ? parts.makeEffectPanel(this) : nullptr;
        if (!m_effectPanel)
            m_effectPanel = std::make_unique<StandInEffectPanel>(this);
        QWidget* panel = m_effectPanel->Widget();
        if (panel->objectName().isEmpty())
            panel->setObjectName(QString::number(IDD_EFFECT_PANEL));
        panel->setGeometry(562, 379, 434, 312);
        panel->raise();
        panel->show();
        m_effectPanel->SetupParamColumns();
        m_effectPanel->RefreshPanel();

        m_buttonBar = parts.makeButtonBar ? parts.makeButtonBar(this) : nullptr;
        if (!m_buttonBar)
            m_buttonBar = std::make_unique<StandInButtonBar>(this);
        QWidget* bar = m_buttonBar->Widget();
        if (bar->objectName().isEmpty())
            bar->setObjectName(QString::number(IDD_BUTTON_BAR));
        bar->setGeometry(65, 1, 850, 55);
        bar->raise();
        bar->show();
        m_buttonBar->UpdateConnectState();
    } else {
        if (m_effectPanel)
            m_effectPanel->RefreshPanel();
        if (m_buttonBar)
            m_buttonBar->UpdateConnectState();
        // The visible page shows the new data too, not what it showed before.
        if (m_pages)
            m_pages->RefreshCurrentPage();
    }
}

void CVxMICView::wheelEvent(QWheelEvent* e)
{
    // The view does not scroll.
    e->accept();
}

void CVxMICView::Run(ShellCommand command)
{
    if (const ViewCommand& handler = m_services.parts[command])
        handler(*this);
}

void CVxMICView::ToggleConnect()
{
    Run(m_doc->m_data.connected ? ShellCommand::Disconnect : ShellCommand::Connect);
}

void CVxMICView::ShowDeviceError(int code)
{
    plat::ShowMessageBox(this, DeviceErrorText(code), DeviceErrorCaption(), plat::MbOk | plat::MbIconError);
}

CVxMICDoc* GetDoc()
{
    return CVxMICDoc::Active();
}

CVxMICView* GetMainView()
{
    return g_mainView;
}

void ShowDeviceError(int code)
{
    Host().ShowDeviceError(code);
}
