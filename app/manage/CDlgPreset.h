// The name prompt of a preset store (dialog 283): at most 16 bytes in the
// unit's form, any text the unit can hold.
#pragma once

#include "NamePrompt.h"

enum : int {
    IDD_DLG_PRESET = 283,
    IDC_PRESET_LABEL = 1252,
    IDC_PRESET_NAME = 1251,
};

class CDlgPreset : public NamePrompt {
    Q_OBJECT
public:
    explicit CDlgPreset(QWidget* parent = nullptr);
};
