// The unit's device settings follow the parameter messages it takes, so that
// the configuration block it sends back holds what the PC set.
#include "OpsBlocks.h"

#include "ParamIds.h"

namespace unitsim::ops {

namespace {

// One row ties a parameter id to the int field it sets. The field is a pointer to member, so one
// loop can serve every setting that differs from its message byte by a constant.
struct SettingParam {
    int id;
    int CVxDATA::*field;
    int offset;  // the message carries field + offset
};

// Sub volumes travel counted from -30 dB.
constexpr SettingParam kSettings[] = {
    {PARAM_MIC_VOL_MAX, &CVxDATA::mic_maxvol, 0},
    {PARAM_MIC_VOL_INIT, &CVxDATA::mic_initvol, 0},
    {PARAM_EFFECT_VOL_MAX, &CVxDATA::eff_maxvol, 0},
    {PARAM_EFFECT_VOL_INIT, &CVxDATA::eff_initvol, 0},
    {PARAM_MIC_NOISE_GATE, &CVxDATA::mic_gate, 0},
    {PARAM_MIC_HIGHPASS, &CVxDATA::mic_hpf, 0},
    {PARAM_MUSIC_VOL_MAX, &CVxDATA::music_maxvol, 0},
    {PARAM_MUSIC_VOL_INIT, &CVxDATA::music_initvol, 0},
    {PARAM_SUB_VOL_MAX, &CVxDATA::sub_maxvol, 30},
    {PARAM_SUB_VOL_INIT, &CVxDATA::sub_initvol, 30},
    {PARAM_MUSIC_NOISE_GATE, &CVxDATA::music_gate, 0},
    {PARAM_MUSIC_LOWCUT, &CVxDATA::music_lowcut, 0},
    {PARAM_SING_SUB_VOLUME, &CVxDATA::sub_singvol, 30},
    {PARAM_DISC_SUB_VOLUME, &CVxDATA::sub_discvol, 30},
    {PARAM_CENTER_VOL_MAX, &CVxDATA::center_maxvol, 0},
    {PARAM_CENTER_VOL_INIT, &CVxDATA::center_initvol, 0},
    {PARAM_EXCITER_THRESHOLD, &CVxDATA::exc_threshold, 0},
    {PARAM_EXCITER_INTENSITY, &CVxDATA::exc_intensity, 0},
    {PARAM_EXCITER_LIMIT, &CVxDATA::exc_limit, 0},
    {PARAM_EXCITER_ATTACK, &CVxDATA::exc_attack, 0},
    {PARAM_EXCITER_RELEASE, &CVxDATA::exc_release, 0},
    {PARAM_MUSIC_INPUT, &CVxDATA::music_line, 0},
};

}  // namespace

// Takes a committed parameter message into the settings. The table is searched first and the
// switch handles ids that set bits, inverted flags or two fields at once; an id found in neither
// changes nothing here. Values are stored as they arrive, without a range check.
void ApplySettingParam(CVxDATA& d, int id, const Bytes& value)
{
    if (value.empty())
        return;
    const int v = value[0];
    for (const SettingParam& s : kSettings) {
        if (s.id == id) {
            // Undoes the transport offset: a sub volume byte of 25 is stored as 25 - 30 = -5.
            d.*s.field = v - s.offset;
            return;
        }
    }
    switch (id) {
    // Switches travel as 00 / FF; the exciter and the mode inverted.
    case PARAM_EXCITER_SWITCH: d.exc_on = v == 0 ? 1 : 0; break;
    case PARAM_OPERATION_MODE: d.oper_mode = v == 0 ? 1 : 0; break;
    // Several settings share one option byte, so each case sets or clears its own bit and keeps
    // the others.
    case PARAM_REMOTE_INPUT: d.sysopt2 = static_cast<BYTE>(v ? d.sysopt2 | 0x08 : d.sysopt2 & ~0x08); break;
    case PARAM_REMOTE_RECALL: d.sysopt2 = static_cast<BYTE>(v ? d.sysopt2 | 0x80 : d.sysopt2 & ~0x80); break;
    case PARAM_AUDIO_SPEED: d.sysopt1 = static_cast<BYTE>(v ? d.sysopt1 | 0x20 : d.sysopt1 & ~0x20); break;
    case PARAM_EFFECT_INIT_MODE:
        d.sysopt1 = static_cast<BYTE>(v ? d.sysopt1 | 0x40 : d.sysopt1 & ~0x40);
        break;
    case PARAM_LOCK_MASKS:
        // Both masks change together; a one-byte value leaves both as they were.
        if (value.size() >= 2) {
            d.mic_lockedit = value[0];
            d.music_lockedit = value[1];
        }
        break;
    default: break;
    }
}

}  // namespace unitsim::ops
