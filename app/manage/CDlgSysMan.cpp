/*
 * Asks for one password and hands it over as a fixed code field. The caller runs the dialog, and
 * after OK calls TakePassword() once, since that empties the edit.
 */
#include "CDlgSysMan.h"

#include "DialogPlace.h"
#include "PasswordEdit.h"
#include "StringTable.h"

#include <QLabel>
#include <QPushButton>
#include <cstring>

CDlgSysMan::CDlgSysMan(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD));
    setModal(true);
    setWindowTitle(LangStr(IDS_SYSMAN_CAPTION));
    setFixedSize(DluX(160), DluY(62));

    PlaceControl<QLabel>(this, IDC_PASSWORD_LABEL, 12, 12, 60, 8)->setText(LangStr(IDS_SYSMAN_PASSWORD));
    m_password = PlaceControl<PasswordEdit>(this, IDC_PASSWORD, 75, 10, 70, 12);
    auto* ok = PlaceControl<QPushButton>(this, 1, 25, 38, 50, 14);
    ok->setText(LangStr(IDS_OK_BUTTON));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = PlaceControl<QPushButton>(this, 2, 85, 38, 50, 14);
    cancel->setText(LangStr(IDS_CANCEL_BUTTON));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_password->setFocus();
}

void CDlgSysMan::TakePassword(char (&code)[5])
{
    // Clearing first leaves NULs behind a short password: with two characters typed, code[2] to
    // code[4] stay 0. Length() must not exceed the five bytes of the field.
    std::memset(code, 0, sizeof code);
    std::memcpy(code, m_password->Bytes().data(), static_cast<size_t>(m_password->Length()));
    m_password->Wipe();
}
