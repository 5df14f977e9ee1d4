// The vertical fader control class and its module's identity.
#pragma once

#include "FaderControl.h"
#include "activex/AxDialogs.h"
#include "activex/ControlModule.h"

namespace vfader {

ax::ModuleIdentity makeIdentity();
fader::FaderVariant makeVariant();
void fillBitmaps(ax::BitmapTable& t);
// The module's identity, settings and bitmaps.
using Parts = fader::FaderModule<makeIdentity, makeVariant, fillBitmaps>;
ax::ControlModule& module();

class CVfaderCtrl : public fader::FaderControl {
    Q_OBJECT
public:
    explicit CVfaderCtrl(QWidget* parent = nullptr);

protected:
    ax::PropertyPage* createPropertyPage(QWidget* parent) override;
};

// The page is larger than the others and holds one edit box (201) that is
// bound to no property.
class CVfaderPropPage : public ax::PropertyPage {
    Q_OBJECT
public:
    explicit CVfaderPropPage(QWidget* parent = nullptr);
};

}  // namespace vfader
