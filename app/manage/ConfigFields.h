// The 21 value fields of the device settings dialog: which data-model field
// each edits, its range, how it is shown, how typed text becomes a value and
// which parameter carries it to the unit. Kept apart from the dialog so the
// rules can be checked without a window.
#pragma once

#include "CVxDATA.h"
#include "FieldRanges.h"

#include <optional>
#include <QString>
#include <span>

// How a field's value is shown and typed.
enum class ConfigValueKind {
    MicVolume,  // v - 26 dB, 0 is mute
    Volume,     // v - 30 dB, 0 is mute
    SubVolume,  // v dB, -20 is mute
    Gate,       // 0 "-90dB", else v * 6 - 72 dB
    Filter,     // 0 "OFF", else v * 10 + 10 Hz
    ExciterDb,  // v - 24 dB (threshold, limit)
    Percent,    // "%d%%"
    Plain,      // "%d"
};

// Which panel-lock condition enables a control.
enum class ConfigLock {
    Mic,
    Music
};

struct ConfigField {
    int editId;
    int spinId;
    int CVxDATA::*value;
    ConfigValueKind kind;
    int paramId;
    int lo;
    int hi;                 // fixed upper bound; with hiField a cap on it (0: none)
    int CVxDATA::*hiField;  // the field that bounds it (a power-on value's maximum), or null
    ConfigLock editLock;
    ConfigLock spinLock;
    int CVxDATA::*currentVolume;  // for a maximum: the current volume it bounds, else null
};

// Edit ids of the fields the dialog looks up by name.
enum : int {
    IDC_CFG_MIC_MAX = 1055,
    IDC_CFG_MIC_INIT = 1053,
    IDC_CFG_EFF_MAX = 1068,
    IDC_CFG_EFF_INIT = 1070,
    IDC_CFG_MIC_GATE = 1077,
    IDC_CFG_MIC_HPF = 1533,
    IDC_CFG_MUSIC_MAX = 1060,
    IDC_CFG_MUSIC_INIT = 1062,
    IDC_CFG_SUB_MAX = 1073,
    IDC_CFG_SUB_INIT = 1075,
    IDC_CFG_MUSIC_GATE = 1079,
    IDC_CFG_MUSIC_LOWCUT = 1536,
    IDC_CFG_SING_SUB = 1181,
    IDC_CFG_DISC_SUB = 1183,
    IDC_CFG_CENTER_MAX = 1248,
    IDC_CFG_CENTER_INIT = 1237,
    IDC_CFG_EXC_THRESHOLD = 1433,
    IDC_CFG_EXC_INTENSITY = 1435,
    IDC_CFG_EXC_LIMIT = 1437,
    IDC_CFG_EXC_ATTACK = 1439,
    IDC_CFG_EXC_RELEASE = 1441,
};

// Highest value the threshold may take whatever the limit is.
inline constexpr int kExciterThresholdCap = vxrange::MaxOf(vxrange::Field::ExcThreshold);

// The fields in the dialog's order.
std::span<const ConfigField> ConfigFields();
// The field edited in edit `editId`, or null.
const ConfigField* FindConfigField(int editId);
// The fields whose upper bound follows `maximum` (their hiField).
bool BoundBy(const ConfigField& dependant, const ConfigField& maximum);

// Current upper bound of a field (its maximum's value, or for the threshold
// min(limit, 14)); never below its lower bound.
int UpperBound(const ConfigField& f, const CVxDATA& d);

// What the field's edit shows for value v; `muteText` is the model's.
QString ConfigValueText(ConfigValueKind kind, int v, const QString& muteText);

// The value typed text gives (Enter in the edit): a word the edit shows for a
// value of lo..hi ("OFF", the mute text, in either case) is that value; else
// its leading integer, converted by the field's rule and limited to lo..hi;
// volume text holding "m"/"M" is mute. None for text that is neither a word
// of the edit nor a number nor, in a volume, mute: it changes nothing.
std::optional<int> ConfigTypedValue(ConfigValueKind kind, const QString& text, int lo, int hi,
                                    const QString& muteText);

// Limits every device setting a configuration block carries to the range the
// dialog edits it in (maxima first, then what they bound).
void ClampConfigRanges(CVxDATA& d);
