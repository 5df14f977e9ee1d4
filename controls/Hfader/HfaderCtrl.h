// The horizontal fader control class and its module's identity.
#pragma once

#include "FaderControl.h"
#include "activex/ControlModule.h"

namespace hfader {

const ax::ModuleIdentity& identity();
const fader::FaderVariant& variant();
const ax::BitmapTable& bitmaps();
ax::ControlModule& module();

class CHfaderCtrl : public fader::FaderControl {
    Q_OBJECT
public:
    explicit CHfaderCtrl(QWidget* parent = nullptr);
};

}  // namespace hfader
