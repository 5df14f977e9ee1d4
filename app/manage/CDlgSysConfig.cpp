#include "CDlgSysConfig.h"

#include "CDlgSysMan.h"
#include "CDlgSysManModify.h"
#include "CVxDATA.h"
#include "AppHost.h"
#include "DeviceBlocks.h"
#include "DialogPlace.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "ParamIds.h"
#include "PasswordEdit.h"
#include "Profile.h"
#include "SettingsKeys.h"
#include "SettingsReport.h"
#include "StringTable.h"
#include "DeviceOps.h"
#include "UnitText.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>

namespace {

// How long the page waits for the logo to reach the unit, including the
// parameter messages queued before it; a logo not sent by then is withdrawn.
constexpr int kLogoSendWaitMs = 15000;

// Template controls that stay hidden on this page.
constexpr int kHiddenIds[] = {1409, 1410, 1411, 1412, 1413, 1414};

CVxDATA* Data()
{
    return Host().DocumentData();
}

}  // namespace

void LogoLineBytes(const QString& line, char (&out)[kLogoLineBytes + 1])
{
    std::memset(out, ' ', kLogoLineBytes);
    out[kLogoLineBytes] = '\0';
    const std::string gbk = ToGbkLimited(line, kLogoLineBytes);
    for (size_t i = 0; i < gbk.size(); ++i) {
        // The display takes 7-bit characters; a byte that would become NUL
        // would end the line early, so it shows as a blank.
        const char c = static_cast<char>(static_cast<unsigned char>(gbk[i]) & 0x7F);
        out[i] = c ? c : ' ';
    }
}

CDlgSysConfig::CDlgSysConfig(const QString& title, QWidget* parent) : PropertyPage(title, parent)
{
    setObjectName(QString::number(IDD));
    setFixedSize(DluX(319), DluY(200));
}

QWidget* CDlgSysConfig::Control(int id) const
{
    return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CDlgSysConfig::OnInitDialog()
{
    auto* logo = PlaceControl<QGroupBox>(this, IDC_LOGO_GROUP, 7, 7, 300, 80);
    logo->setTitle(LangStr(IDS_LOGO_GROUP));
    PlaceControl<QLabel>(this, IDC_LINE1_LABEL, 17, 24, 90, 8)->setText(LangStr(IDS_LINE1));
    PlaceControl<QLabel>(this, IDC_LINE2_LABEL, 17, 44, 90, 8)->setText(LangStr(IDS_LINE2));
    m_line1 = PlaceControl<QLineEdit>(this, IDC_LINE1, 110, 22, 120, 12);
    m_line2 = PlaceControl<QLineEdit>(this, IDC_LINE2, 110, 42, 120, 12);
    for (QLineEdit* e : {m_line1, m_line2})
        LimitGbkBytes(e, kLogoLineBytes);
    auto* change = PlaceControl<QPushButton>(this, IDC_CHANGE_LOGO, 245, 22, 55, 14);
    change->setText(LangStr(IDS_CHANGE_LOGO));
    connect(change, &QPushButton::clicked, this, &CDlgSysConfig::OnChangeLogo);
    auto* read = PlaceControl<QPushButton>(this, IDC_READ_LOGO, 245, 42, 55, 14);
    read->setText(LangStr(IDS_READ));
    connect(read, &QPushButton::clicked, this, &CDlgSysConfig::OnReadLogo);

    auto* sysman = PlaceControl<QGroupBox>(this, IDC_SYSMAN_GROUP, 7, 95, 300, 40);
    sysman->setTitle(LangStr(IDS_SYSMAN_GROUP));
    auto* modify = PlaceControl<QPushButton>(this, IDC_MODIFY, 17, 112, 55, 14);
    modify->setText(LangStr(IDS_MODIFY));
    connect(modify, &QPushButton::clicked, this, &CDlgSysConfig::OnModify);
    for (int id : kHiddenIds) {
        QWidget* w = id < 1412 ? static_cast<QWidget*>(PlaceControl<QLabel>(this, id, 80, 100, 60, 8))
                               : static_cast<QWidget*>(PlaceControl<QLineEdit>(this, id, 150, 100, 40, 12));
        w->hide();
    }
    for (QAbstractButton* b : findChildren<QPushButton*>())
        qobject_cast<QPushButton*>(b)->setAutoDefault(false);
}

bool CDlgSysConfig::OnSetActive()
{
    CVxDATA* d = Data();
    if (!d)
        return false;
    if (d->sysman_ok)
        return true;
    // No unit to check a password with: say so rather than "wrong password",
    // and stay on the page the user came from with everything typed there.
    if (!d->connected) {
        Host().ShowDeviceError(LINK_OFFLINE);
        return false;
    }
    CDlgSysMan prompt(this);
    if (plat::RunModal(prompt) != plat::DlgOk) {
        Sheet()->EndDialog(plat::DlgCancel);
        return false;
    }
    // The link wipes the code once it has been sent.
    prompt.TakePassword(d->sysmancode);
    if (d->SysManLock() == 0) {
        WipeBytes(d->sysmancode, sizeof d->sysmancode);
        plat::ShowMessageBox(this, LangStr(IDS_PASSWORD_WRONG), LangStr(IDS_ERROR_CAPTION),
                             plat::MbOk | plat::MbIconError);
        Sheet()->EndDialog(plat::DlgCancel);
        return false;
    }
    WipeBytes(d->sysmancode, sizeof d->sysmancode);
    return true;
}

void CDlgSysConfig::OnChangeLogo()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    LogoLineBytes(m_line1->text(), d->logo1);
    LogoLineBytes(m_line2->text(), d->logo2);
    // Both lines in one replacement of the settings file.
    ReportSettingsWrite(this, plat::Profile::WriteValues(
                                  kLogo, {{kLogoStr1, QString::fromLatin1(d->logo1, kLogoLineBytes)},
                                          {kLogoStr2, QString::fromLatin1(d->logo2, kLogoLineBytes)}}));
    // Success only once the unit has taken the lines: the queue drops a
    // message the unit does not answer without a word.
    const int r = d->SendParamAwaited(PARAM_LOGO, 0, kLogoSendWaitMs);
    plat::ShowMessageBox(this, LangStr(r == LINK_OK ? IDS_LOGO_CHANGED : IDS_LOGO_FAILED), QString(),
                         plat::MbOk | plat::MbIconNone);
}

void CDlgSysConfig::OnReadLogo()
{
    CVxDATA* d = Data();
    char buf[LOGO_BLOCK_LEN];
    if (!d || d->ReadLogo(reinterpret_cast<BYTE*>(buf)) != 0) {
        plat::ShowMessageBox(this, LangStr(IDS_READ_LOGO_FAILED), LangStr(IDS_ERROR_CAPTION),
                             plat::MbOk | plat::MbIconError);
        return;
    }
    // Fixed-width lines without terminators.
    m_line1->setText(FieldToDisplay(buf, LOGO_LINE_LEN));
    m_line2->setText(FieldToDisplay(buf + LOGO_LINE_LEN, LOGO_LINE_LEN));
}

void CDlgSysConfig::OnModify()
{
    CDlgSysManModify dlg(this);
    plat::RunModal(dlg);
}
