// The About box and property page every control module carries.
#pragma once

#include "ModuleInfo.h"

#include <QDialog>
#include <QIcon>
#include <QWidget>
#include <vector>

namespace ax {

class ActiveXControl;

// Dialog units of the dialogs' 8-point font, in pixels.
int dluToPixelsX(int dlu);
int dluToPixelsY(int dlu);

// "About <name> Control": the module icon, "<name> Control, Version 1.0", a
// second line and OK (id 1).
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(const ModuleIdentity& identity, QWidget* parent = nullptr);
};

// The module's single property page (dialog 200, caption "General"). The
// plain page holds one line of text and no field; a module with fields binds
// them by overriding the transfer functions.
class PropertyPage : public QWidget {
    Q_OBJECT
public:
    // `placeholder`: show the page's one line of text (pages with fields of
    // their own pass false).
    explicit PropertyPage(const ModuleIdentity& identity, QWidget* parent = nullptr,
                          QSize sizeDlu = QSize(250, 62), bool placeholder = true);
    const ModuleIdentity& identity() const { return identity_; }
    QString caption() const { return ModuleIdentity::pageCaption(); }

    // Property -> page fields for the controls being edited.
    virtual void loadFrom(const std::vector<ActiveXControl*>& controls);
    // Page fields -> properties (on OK / Apply).
    virtual void applyTo(const std::vector<ActiveXControl*>& controls);

private:
    const ModuleIdentity& identity_;
};

// Modal property sheet around one page, with OK, Cancel and Apply.
class PropertySheet : public QDialog {
    Q_OBJECT
public:
    PropertySheet(PropertyPage* page, std::vector<ActiveXControl*> controls, QWidget* parent = nullptr);
    PropertyPage* page() const { return page_; }

private:
    PropertyPage* page_;
    std::vector<ActiveXControl*> controls_;
};

// The module icon (32x32 and 16x16) and its 16x15 toolbox bitmap, painted
// from the module name.
QIcon moduleIcon(const ModuleIdentity& identity);
QImage toolboxBitmap(const ModuleIdentity& identity);

}  // namespace ax
