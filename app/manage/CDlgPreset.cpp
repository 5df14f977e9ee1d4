#include "CDlgPreset.h"

#include "DeviceBlocks.h"

namespace {
enum : int {
    IDS_PRESET_CAPTION = 1523
};
}

CDlgPreset::CDlgPreset(QWidget* parent)
    : NamePrompt(
          {IDD_DLG_PRESET, IDC_PRESET_LABEL, IDC_PRESET_NAME, IDS_PRESET_CAPTION, PRESET_NAME_LEN, false},
          parent)
{ }
