// The logo and system-manager page of the system sheet (dialog 290): the two
// 20-byte text lines the unit shows on its display (changed and read back)
// and the change of the system-manager password. The page opens only when
// the unit has accepted the system-manager password since the last
// connection; a refused or cancelled prompt closes the whole sheet.
#pragma once

#include "PropertySheet.h"

#include <QString>
#include <cstdint>

class QLineEdit;

inline constexpr int kLogoLineBytes = 20;

// A typed logo line as the unit takes it: GBK, at most 20 bytes cut on a
// character boundary, bit 7 of every byte cleared, padded with blanks to
// exactly 20 bytes.
void LogoLineBytes(const QString& line, char (&out)[kLogoLineBytes + 1]);

class CDlgSysConfig : public plat::PropertyPage {
    Q_OBJECT
public:
    enum : int {
        IDD = 290,
        IDC_LINE1 = 1389,
        IDC_LINE2 = 1390,
        IDC_LOGO_GROUP = 1391,
        IDC_LINE1_LABEL = 1392,
        IDC_LINE2_LABEL = 1393,
        IDC_CHANGE_LOGO = 1395,
        IDC_READ_LOGO = 1404,
        IDC_SYSMAN_GROUP = 1408,
        IDC_MODIFY = 1415,
    };
    explicit CDlgSysConfig(const QString& title, QWidget* parent = nullptr);

    void OnInitDialog() override;
    bool OnSetActive() override;

    QWidget* Control(int id) const;

    void OnChangeLogo();
    void OnReadLogo();
    void OnModify();

private:
    QLineEdit* m_line1 = nullptr;
    QLineEdit* m_line2 = nullptr;
};
