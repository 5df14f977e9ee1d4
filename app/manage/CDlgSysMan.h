// The system-manager password prompt (dialog 291), asked before the logo
// and system-manager page of the system sheet opens.
#pragma once

#include <QDialog>

class PasswordEdit;

class CDlgSysMan : public QDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 291,
        IDC_PASSWORD = 1406,
        IDC_PASSWORD_LABEL = 1515
    };
    explicit CDlgSysMan(QWidget* parent = nullptr);

    PasswordEdit* Password() const { return m_password; }
    // Puts the typed password into a five-byte code field (NUL padded) and
    // wipes the dialog's copy.
    void TakePassword(char (&code)[5]);

private:
    PasswordEdit* m_password = nullptr;
};
