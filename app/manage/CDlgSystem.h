// The system sheet behind the System button: the infrared code page, the
// serial code page and the logo and system-manager page, in this order.
#pragma once

#include "PropertySheet.h"

class CDlgIRDA;
class CDlgCRS;
class CDlgSysConfig;

class CDlgSystem : public plat::PropertySheet {
    Q_OBJECT
public:
    explicit CDlgSystem(const QString& caption, QWidget* parent = nullptr);

    CDlgIRDA* IrdaPage() const { return m_irda; }
    CDlgCRS* CrsPage() const { return m_crs; }
    CDlgSysConfig* ConfigPage() const { return m_config; }

private:
    CDlgIRDA* m_irda;
    CDlgCRS* m_crs;
    CDlgSysConfig* m_config;
};

// The view's System command: the sheet, modally, under string 1524.
void OnSystemConfig();
