/*
 * Supplies the shared name prompt with this dialog's ids, caption and length limit.
 */
#include "CDlgPreset.h"

#include "DeviceBlocks.h"
#include "StringIds.h"

CDlgPreset::CDlgPreset(QWidget* parent)
    : NamePrompt(
          {IDD_DLG_PRESET, IDC_PRESET_LABEL, IDC_PRESET_NAME, IDS_PRESET_CAPTION, PRESET_NAME_LEN, false},
          parent)
{ }
