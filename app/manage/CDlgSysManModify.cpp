/*
 * Collects the old password and the new one twice, and turns them into one command for the unit.
 * Pressing OK runs accept(), which compares the two new entries, builds and sends the command,
 * wipes the passwords and then shows the result. A mismatch leaves the dialog open; once a send
 * was tried it closes, whatever the result.
 */
#include "CDlgSysManModify.h"

#include "AppHost.h"
#include "DialogPlace.h"
#include "MessageBox.h"
#include "PasswordEdit.h"
#include "StringTable.h"
#include "DeviceOps.h"

#include <QLabel>
#include <QPushButton>
#include <cstring>

CDlgSysManModify::CDlgSysManModify(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD));
    setModal(true);
    setWindowTitle(LangStr(IDS_SYSMAN_CAPTION));
    setFixedSize(DluX(170), DluY(92));

    struct Row {
        int labelId, textId, editId;
        // Points at the member that receives the edit, so the loop below can fill all three.
        PasswordEdit** edit;
    };
    const Row rows[] = {
        {IDC_OLD_LABEL, IDS_OLD, IDC_OLD, &m_old},
        {IDC_NEW_LABEL, IDS_NEW, IDC_NEW, &m_new},
        {IDC_CONFIRM_LABEL, IDS_CONFIRM_PASSWORD, IDC_CONFIRM, &m_confirm},
    };
    // The edits land at 10, 28 and 46 units; the last ends at 58, clear of the buttons at 68.
    int y = 10;
    for (const Row& r : rows) {
        PlaceControl<QLabel>(this, r.labelId, 8, y + 2, 75, 8)->setText(LangStr(r.textId));
        *r.edit = PlaceControl<PasswordEdit>(this, r.editId, 85, y, 70, 12);
        y += 18;
    }
    auto* ok = PlaceControl<QPushButton>(this, 1, 30, 68, 50, 14);
    ok->setText(LangStr(IDS_OK_BUTTON));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CDlgSysManModify::accept);
    auto* cancel = PlaceControl<QPushButton>(this, 2, 90, 68, 50, 14);
    cancel->setText(LangStr(IDS_CANCEL_BUTTON));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_old->setFocus();
}

PasswordEdit* CDlgSysManModify::Field(int id) const
{
    return id == IDC_OLD ? m_old : id == IDC_NEW ? m_new : id == IDC_CONFIRM ? m_confirm : nullptr;
}

void CDlgSysManModify::accept()
{
    // Compares the full fixed length, so the bytes behind a shorter entry have to match too.
    if (std::memcmp(m_new->Bytes().data(), m_confirm->Bytes().data(), kPasswordLen) != 0) {
        plat::ShowMessageBox(this, LangStr(IDS_PASSWORD_MISMATCH), LangStr(IDS_ERROR_CAPTION),
                             plat::MbOk | plat::MbIconError);
        return;
    }
    BYTE command[kSysManModifyLen];
    BuildSysManModify(m_old->Bytes().data(), m_new->Bytes().data(), command);
    CVxDATA* d = Host().DocumentData();
    // Without a document the change counts as offline and ends in the failure message.
    const int r = d ? d->SendSysManModify(command, kSysManModifyLen) : LINK_OFFLINE;
    // The command holds both passwords, so it is wiped along with the edits before a message box
    // can keep them waiting in memory.
    WipeBytes(command, sizeof command);
    m_old->Wipe();
    m_new->Wipe();
    m_confirm->Wipe();
    if (r == LINK_OK)
        plat::ShowMessageBox(this, LangStr(IDS_OK_RESULT), QString(), plat::MbOk | plat::MbIconNone);
    else
        plat::ShowMessageBox(this, LangStr(IDS_OPERATION_FAILED), LangStr(IDS_ERROR_CAPTION),
                             plat::MbOk | plat::MbIconError);
    // The base class must be named here, as a plain accept() would call this method again.
    QDialog::accept();
}
