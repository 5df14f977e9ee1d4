/*
 * Describes the dialog's value fields in one constant table and applies that table's rules. A row
 * is found by its edit id, UpperBound reads its present limit from the data, ConfigTypedValue
 * turns typed text into a stored value, and ConfigValueText turns a stored value back into what
 * the edit shows. ClampConfigRanges puts the same ranges on a whole CVxDATA and is the one
 * function here that changes the data. Nothing is sent from here; storing and sending a typed
 * value is left to the caller.
 */
#include "ConfigFields.h"

#include "FieldRanges.h"
#include "ParamIds.h"
#include "TypedNumbers.h"
#include "ValueConversions.h"

#include <algorithm>

namespace {

using C = ConfigValueKind;
using L = ConfigLock;

using vxrange::Field;
using vxrange::MaxOf;
using vxrange::MinOf;

// For the sub volume 0 is a real level, so the bottom of its range stands for mute instead.
constexpr int kSubMute = MinOf(Field::SubVol);

// Typed numbers are limited to this window before any arithmetic, so an
// absurdly long number cannot overflow the conversions below.
constexpr int kTypedLimit = 1000000;

// Rows with a hiField have 0 as hi, except the exciter threshold, which also carries a cap. No
// field used as a hiField is itself bounded by another; ClampConfigRanges needs this to finish in
// two passes.
const ConfigField kFields[] = {
    // Mic
    {IDC_CFG_MIC_MAX, 1056, &CVxDATA::mic_maxvol, C::MicVolume, PARAM_MIC_VOL_MAX, MinOf(Field::MicMaxVol),
     MaxOf(Field::MicMaxVol), nullptr, L::Mic, L::Mic, &CVxDATA::mic_vol},
    {IDC_CFG_MIC_INIT, 1054, &CVxDATA::mic_initvol, C::MicVolume, PARAM_MIC_VOL_INIT,
     MinOf(Field::MicInitVol), 0, &CVxDATA::mic_maxvol, L::Mic, L::Mic, nullptr},
    {IDC_CFG_EFF_MAX, 1069, &CVxDATA::eff_maxvol, C::Volume, PARAM_EFFECT_VOL_MAX, MinOf(Field::EffMaxVol),
     MaxOf(Field::EffMaxVol), nullptr, L::Mic, L::Mic, &CVxDATA::eff_vol},
    {IDC_CFG_EFF_INIT, 1071, &CVxDATA::eff_initvol, C::Volume, PARAM_EFFECT_VOL_INIT,
     MinOf(Field::EffInitVol), 0, &CVxDATA::eff_maxvol, L::Mic, L::Mic, nullptr},
    {IDC_CFG_MIC_GATE, 1078, &CVxDATA::mic_gate, C::Gate, PARAM_MIC_NOISE_GATE, MinOf(Field::MicGate),
     MaxOf(Field::MicGate), nullptr, L::Mic, L::Mic, nullptr},
    {IDC_CFG_MIC_HPF, 1534, &CVxDATA::mic_hpf, C::Filter, PARAM_MIC_HIGHPASS, MinOf(Field::MicHpf),
     MaxOf(Field::MicHpf), nullptr, L::Mic, L::Mic, nullptr},
    // Music
    {IDC_CFG_MUSIC_MAX, 1061, &CVxDATA::music_maxvol, C::Volume, PARAM_MUSIC_VOL_MAX,
     MinOf(Field::MusicMaxVol), MaxOf(Field::MusicMaxVol), nullptr, L::Music, L::Music, &CVxDATA::music_vol},
    {IDC_CFG_MUSIC_INIT, 1063, &CVxDATA::music_initvol, C::Volume, PARAM_MUSIC_VOL_INIT,
     MinOf(Field::MusicInitVol), 0, &CVxDATA::music_maxvol, L::Music, L::Music, nullptr},
    {IDC_CFG_SUB_MAX, 1074, &CVxDATA::sub_maxvol, C::SubVolume, PARAM_SUB_VOL_MAX, MinOf(Field::SubMaxVol),
     MaxOf(Field::SubMaxVol), nullptr, L::Music, L::Music, &CVxDATA::sub_vol},
    {IDC_CFG_SUB_INIT, 1076, &CVxDATA::sub_initvol, C::SubVolume, PARAM_SUB_VOL_INIT,
     MinOf(Field::SubInitVol), 0, &CVxDATA::sub_maxvol, L::Music, L::Music, nullptr},
    {IDC_CFG_MUSIC_GATE, 1080, &CVxDATA::music_gate, C::Gate, PARAM_MUSIC_NOISE_GATE, MinOf(Field::MusicGate),
     MaxOf(Field::MusicGate), nullptr, L::Music, L::Music, nullptr},
    {IDC_CFG_MUSIC_LOWCUT, 1537, &CVxDATA::music_lowcut, C::Filter, PARAM_MUSIC_LOWCUT,
     MinOf(Field::MusicLowcut), MaxOf(Field::MusicLowcut), nullptr, L::Music, L::Music, nullptr},
    // Sub: the edits follow the MUSIC lock, their arrows the MIC lock.
    {IDC_CFG_SING_SUB, 1182, &CVxDATA::sub_singvol, C::SubVolume, PARAM_SING_SUB_VOLUME,
     MinOf(Field::SubSingVol), 0, &CVxDATA::sub_maxvol, L::Music, L::Mic, nullptr},
    {IDC_CFG_DISC_SUB, 1184, &CVxDATA::sub_discvol, C::SubVolume, PARAM_DISC_SUB_VOLUME,
     MinOf(Field::SubDiscVol), 0, &CVxDATA::sub_maxvol, L::Music, L::Mic, nullptr},
    // Centre
    {IDC_CFG_CENTER_MAX, 1249, &CVxDATA::center_maxvol, C::Volume, PARAM_CENTER_VOL_MAX,
     MinOf(Field::CenterMaxVol), MaxOf(Field::CenterMaxVol), nullptr, L::Mic, L::Mic,
     &CVxDATA::center_directvol},
    {IDC_CFG_CENTER_INIT, 1238, &CVxDATA::center_initvol, C::Volume, PARAM_CENTER_VOL_INIT,
     MinOf(Field::CenterInitVol), 0, &CVxDATA::center_maxvol, L::Mic, L::Mic, nullptr},
    // Exciter
    {IDC_CFG_EXC_THRESHOLD, 1434, &CVxDATA::exc_threshold, C::ExciterDb, PARAM_EXCITER_THRESHOLD,
     MinOf(Field::ExcThreshold), kExciterThresholdCap, &CVxDATA::exc_limit, L::Mic, L::Mic, nullptr},
    {IDC_CFG_EXC_INTENSITY, 1436, &CVxDATA::exc_intensity, C::Percent, PARAM_EXCITER_INTENSITY,
     MinOf(Field::ExcIntensity), MaxOf(Field::ExcIntensity), nullptr, L::Mic, L::Mic, nullptr},
    {IDC_CFG_EXC_LIMIT, 1438, &CVxDATA::exc_limit, C::ExciterDb, PARAM_EXCITER_LIMIT, MinOf(Field::ExcLimit),
     MaxOf(Field::ExcLimit), nullptr, L::Mic, L::Mic, nullptr},
    {IDC_CFG_EXC_ATTACK, 1440, &CVxDATA::exc_attack, C::Plain, PARAM_EXCITER_ATTACK, MinOf(Field::ExcAttack),
     MaxOf(Field::ExcAttack), nullptr, L::Mic, L::Mic, nullptr},
    {IDC_CFG_EXC_RELEASE, 1442, &CVxDATA::exc_release, C::Plain, PARAM_EXCITER_RELEASE,
     MinOf(Field::ExcRelease), MaxOf(Field::ExcRelease), nullptr, L::Mic, L::Mic, nullptr},
};

bool IsVolume(ConfigValueKind kind)
{
    return kind == C::MicVolume || kind == C::Volume || kind == C::SubVolume;
}

int MuteValue(ConfigValueKind kind)
{
    return kind == C::SubVolume ? kSubMute : 0;
}

QString Db(int db)
{
    return QString::fromStdString(vxconv::DbText(db));
}

// std::clamp is undefined when hi is below lo, so hi is raised to lo first: Limit(5, 3, 1) clamps
// to 3..3 and gives 3.
int Limit(int v, int lo, int hi)
{
    return std::clamp(v, lo, std::max(lo, hi));
}

}  // namespace

std::span<const ConfigField> ConfigFields()
{
    return kFields;
}

// The result points into the static table, so it stays valid for the whole run and must not be
// freed.
const ConfigField* FindConfigField(int editId)
{
    for (const ConfigField& f : kFields)
        if (f.editId == editId)
            return &f;
    return nullptr;
}

// The null test keeps fields with a fixed range from matching. One maximum may bind several
// fields: sub_maxvol bounds the power-on, sing and disc sub volumes.
bool BoundBy(const ConfigField& dependant, const ConfigField& maximum)
{
    return dependant.hiField != nullptr && dependant.hiField == maximum.value;
}

// Beside a hiField, a hi of 0 means no cap rather than a top of 0. With the threshold's cap of 14,
// a limit of 20 gives 14 and a limit of 9 gives 9. A maximum below lo gives lo, so the range is
// never empty.
int UpperBound(const ConfigField& f, const CVxDATA& d)
{
    if (!f.hiField)
        return f.hi;
    int hi = d.*f.hiField;
    // The threshold is bounded by the limit and never above its own cap.
    if (f.hi > 0)
        hi = std::min(hi, f.hi);
    return std::max(hi, f.lo);
}

QString ConfigValueText(ConfigValueKind kind, int v, const QString& muteText)
{
    switch (kind) {
    case C::MicVolume: return v == 0 ? muteText : Db(vxconv::LevelDb(v, vxconv::MIC_LEVEL_OFFSET));
    case C::Volume: return v == 0 ? muteText : Db(vxconv::LevelDb(v, vxconv::LEVEL_OFFSET));
    case C::SubVolume: return v == kSubMute ? muteText : Db(v);
    case C::Gate: return Db(vxconv::GateDb(v));
    case C::Filter: return v == 0 ? QStringLiteral("OFF") : QString::asprintf("%dHz", vxconv::FilterHz(v));
    case C::ExciterDb: return Db(vxconv::ExciterDb(v));
    case C::Percent: return QString::asprintf("%d%%", v);
    case C::Plain: return QString::asprintf("%d", v);
    }
    // Reached only by a value outside the enum. Leaving out a default case lets the compiler warn
    // when a new kind has no text rule.
    return {};
}

std::optional<int> ConfigTypedValue(ConfigValueKind kind, const QString& text, int lo, int hi,
                                    const QString& muteText)
{
    // A word the edit shows ("OFF", the mute text) is its value.
    if (const std::optional<int> word =
            ShownWordValue(text, lo, hi, [&](int v) { return ConfigValueText(kind, v, muteText); }))
        return word;
    // In a volume an "m" anywhere means mute, even beside a number, so "5m" mutes. Other kinds
    // ignore the letter, so "250 ms" in a plain field still counts as a number.
    const bool mute =
        IsVolume(kind) && (text.contains(QLatin1Char('m'), Qt::CaseInsensitive) || text == muteText);
    if (!mute && !HasNumber(text))
        return std::nullopt;
    const int t = std::clamp(TextInteger(text), -kTypedLimit, kTypedLimit);
    int v = 0;
    switch (kind) {
    case C::MicVolume: v = vxconv::LevelSteps(t, vxconv::MIC_LEVEL_OFFSET); break;
    case C::Volume: v = vxconv::LevelSteps(t, vxconv::LEVEL_OFFSET); break;
    case C::SubVolume: v = t; break;
    case C::Gate: v = vxconv::GateFromDb(t); break;
    case C::Filter: v = vxconv::FilterFromHz(t); break;
    case C::ExciterDb: v = vxconv::ExciterFromDb(t); break;
    case C::Percent:
    case C::Plain: v = t; break;
    }
    // Mute bypasses Limit, and any number parsed beside it is dropped. Other values are limited:
    // 250 typed in a percent field with the range 0..100 gives 100.
    return mute ? MuteValue(kind) : Limit(v, lo, hi);
}

// If a maximum may reach 50 and the data holds 200 with a power-on value of 150, the first pass
// lowers the maximum to 50 and the second brings the power-on value down to 50. A single pass in
// table order would bound exc_threshold by an exc_limit not yet limited, since the threshold's row
// comes first.
void ClampConfigRanges(CVxDATA& d)
{
    // Fixed ranges first, so each bounded field sees its final bound.
    for (const ConfigField& f : kFields) {
        if (!f.hiField)
            d.*f.value = Limit(d.*f.value, f.lo, f.hi);
    }
    for (const ConfigField& f : kFields) {
        if (f.hiField)
            d.*f.value = Limit(d.*f.value, f.lo, UpperBound(f, d));
    }
    // The exciter switch has no row in the table; any nonzero value becomes 1.
    d.exc_on = d.exc_on ? 1 : 0;
}
