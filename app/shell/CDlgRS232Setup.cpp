#include "CDlgRS232Setup.h"

#include "AppServices.h"
#include "CVxMICDoc.h"
#include "CVxMICView.h"
#include "DialogUnits.h"
#include "Sonlink.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "ModelProfile.h"
#include "PortSetting.h"
#include "SettingsReport.h"
#include "StringTable.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr QSize kDialogDlu(202, 84);

QString ProfileText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace

CDlgRS232Setup::CDlgRS232Setup(const AppServices& services, CVxMICView* view)
    : QDialog(view), m_services(services), m_view(view)
{
    setObjectName(QString::number(IDD_DLG_RS232));
    setModal(true);
    setFixedSize(DluX(kDialogDlu.width()), DluY(kDialogDlu.height()));

    auto* group = new QGroupBox(LangStr(IDS_RS232_PORT), this);
    group->setObjectName(QString::number(IDC_RS232_PORT_GROUP));
    group->setGeometry(DluRect(7, 7, 130, 70));

    auto* radios = new QButtonGroup(this);
    radios->setExclusive(true);
    for (int n = kFirstPort; n <= kLastPort; ++n) {
        const QString text = n < 10 ? QStringLiteral("COM&%1").arg(n) : QStringLiteral("COM1&0");
        auto* r = new QRadioButton(text, this);
        r->setObjectName(QString::number(IDC_RS232_PORT_GROUP + n));
        const int column = (n - 1) / 5;
        const int row = (n - 1) % 5;
        r->setGeometry(DluRect(15 + column * 60, 20 + row * 11, 50, 10));
        radios->addButton(r, n);
    }

    // Never shown: a list the template carries but nothing fills.
    auto* listGroup = new QGroupBox(this);
    listGroup->setObjectName(QString::number(IDC_RS232_LIST_GROUP));
    listGroup->setGeometry(DluRect(7, 82, 188, 60));
    listGroup->hide();
    auto* list = new QListWidget(this);
    list->setObjectName(QString::number(IDC_RS232_LIST));
    list->setGeometry(DluRect(14, 94, 174, 44));
    list->hide();

    auto* ok = new QPushButton(LangStr(IDS_OK_BUTTON), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(DluRect(145, 7, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CDlgRS232Setup::accept);
    auto* cancel = new QPushButton(LangStr(IDS_CANCEL_BUTTON), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(DluRect(145, 25, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &CDlgRS232Setup::reject);
    auto* search = new QPushButton(LangStr(IDS_AUTOSEARCH), this);
    search->setObjectName(QString::number(IDC_RS232_AUTOSEARCH));
    search->setGeometry(DluRect(145, 50, 50, 14));
    connect(search, &QPushButton::clicked, this, &CDlgRS232Setup::OnBnClickedAutoSearch);

    Select(SavedPort());
    setWindowTitle(LangStr(IDS_RS232_CAPTION));
}

QRadioButton* CDlgRS232Setup::Radio(int port) const
{
    if (!IsNamedPort(port))
        return nullptr;
    return findChild<QRadioButton*>(QString::number(IDC_RS232_PORT_GROUP + port));
}

int CDlgRS232Setup::SelectedPort() const
{
    for (int n = kFirstPort; n <= kLastPort; ++n) {
        if (QRadioButton* r = Radio(n); r && r->isChecked())
            return n;
    }
    return 0;
}

void CDlgRS232Setup::Select(int port)
{
    // A number outside COM1..COM10 selects nothing.
    if (QRadioButton* r = Radio(port))
        r->setChecked(true);
}

void CDlgRS232Setup::ForgetSysman()
{
    if (CVxMICDoc* doc = m_view ? m_view->GetDocument() : nullptr)
        doc->m_data.sysman_ok = 0;
}

void CDlgRS232Setup::AfterPortChange(int portBefore, bool portOpen)
{
    // When the dialog leaves no port open, or another one, the program is
    // offline (as after Disconnect) and the button bar says so.
    CVxMICDoc* doc = m_view ? m_view->GetDocument() : nullptr;
    if (!doc || !doc->m_data.connected)
        return;
    if (portOpen && rs232_port == portBefore)
        return;
    doc->m_data.connected = 0;
    doc->m_data.unlocked = 1;
    if (m_view->ButtonBar())
        m_view->ButtonBar()->UpdateConnectState();
}

void CDlgRS232Setup::Box(const char* text, const char* caption, unsigned style)
{
    plat::ShowMessageBox(this, ProfileText(text), caption ? ProfileText(caption) : QString(), style);
}

void CDlgRS232Setup::accept()
{
    const int chosen = SelectedPort();
    // With no port chosen (a stored number outside COM1..COM10) there is
    // nothing to change: the port stays as it is.
    if (chosen == 0) {
        QDialog::accept();
        return;
    }
    const int before = rs232_port;
    m_services.port.closeConnection();
    ForgetSysman();
    rs232_port = chosen;
    ReportSettingsWrite(this, SavePort(chosen));
    const bool open = m_services.port.openConnection() != 0;
    if (!open) {
        Box(CurrentProfile().rs232OpenFailText, CurrentProfile().rs232OpenFailCaption,
            plat::MbOk | plat::MbIconError);
    }
    AfterPortChange(before, open);
    QDialog::accept();
}

void CDlgRS232Setup::OnBnClickedAutoSearch()
{
    const int before = rs232_port;
    ForgetSysman();
    // The connect flow's search closes the port, tries COM1..COM10 and saves
    // the port it found.
    const bool found = CConnectFlow(m_services, m_view).AutoSearchPort() != 0;
    if (found) {
        Select(rs232_port);
        AfterPortChange(before, true);
        Box(CurrentProfile().rs232FoundText, nullptr, plat::MbOk | plat::MbIconNone);
        return;
    }
    // Nothing answered: start again from COM1 next time.
    rs232_port = kFirstPort;
    ReportSettingsWrite(this, SavePort(rs232_port));
    Select(rs232_port);
    AfterPortChange(before, false);
    Box(CurrentProfile().rs232NoUnitText, CurrentProfile().rs232NoUnitCaption,
        plat::MbOk | plat::MbIconError);
}

void RunRs232Setup(CVxMICView& view)
{
    CDlgRS232Setup dlg(view.Services(), &view);
    view.Services().RunModal(dlg);
}
