// The horizontal fader control class and its module's identity.
#pragma once

#include "FaderControl.h"
#include "activex/ControlModule.h"

namespace hfader {

ax::ModuleIdentity makeIdentity();
fader::FaderVariant makeVariant();
void fillBitmaps(ax::BitmapTable& t);
// The module's identity, settings and bitmaps.
using Parts = fader::FaderModule<makeIdentity, makeVariant, fillBitmaps>;
ax::ControlModule& module();

class CHfaderCtrl : public fader::FaderControl {
    Q_OBJECT
public:
    explicit CHfaderCtrl(QWidget* parent = nullptr);
};

}  // namespace hfader
