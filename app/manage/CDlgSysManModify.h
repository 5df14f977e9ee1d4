// The system-manager password change (dialog 292): old, new and confirmed
// new password; OK sends the change to the unit and reports the result.
#pragma once

#include "DeviceOps.h"

#include <QDialog>

class PasswordEdit;

class CDlgSysManModify : public QDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 292,
        IDC_OLD_LABEL = 1409,
        IDC_NEW_LABEL = 1410,
        IDC_CONFIRM_LABEL = 1411,
        IDC_OLD = 1412,
        IDC_NEW = 1413,
        IDC_CONFIRM = 1414,
    };
    explicit CDlgSysManModify(QWidget* parent = nullptr);

    PasswordEdit* Field(int id) const;
    void accept() override;

private:
    PasswordEdit* m_old = nullptr;
    PasswordEdit* m_new = nullptr;
    PasswordEdit* m_confirm = nullptr;
};
