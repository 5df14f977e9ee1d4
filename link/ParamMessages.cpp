// Parameter messages: one message per live edit, built from the current
// fields of the data model and handed to the send queue.
#include "CVxDATA.h"
#include "Commands.h"
#include "ParamIds.h"
#include "SendQueue.h"
#include "SendRecorder.h"
#include "Transaction.h"
#include "ValueConversions.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

inline BYTE Lo(int v)
{
    return static_cast<BYTE>(v & 0xFF);
}
inline BYTE Hi(int v)
{
    return static_cast<BYTE>((v >> 8) & 0xFF);
}

// id high, id low, band k, gain, type, width code, frequency index (16 bits).
// A band index outside the set (a corrupt document, say) has no message.
int BandMessage(BYTE* m, const int* gain, const int* type, const int* bw, const int* freq, int k, int bands)
{
    if (k < 0 || k >= bands)
        return 0;
    m[2] = Lo(k);
    m[3] = Lo(gain[k]);
    m[4] = Lo(type[k]);
    m[5] = Lo(bw[k]);
    m[6] = Hi(freq[k]);
    m[7] = Lo(freq[k]);
    return 8;
}

// The unit takes switches of this kind as 00 / FF.
inline BYTE Flag(bool on)
{
    return on ? 0xFF : 0x00;
}

}  // namespace

int CVxDATA::BuildParamMessage(int id, BYTE i)
{
    BYTE* m = msgbuf;
    m[0] = Hi(id);
    m[1] = Lo(id);

    // Single value byte after the id.
    auto one = [m](int v) {
        m[2] = Lo(v);
        return 3;
    };

    switch (id) {
    // EQ bypass switches travel under ids of their own.
    case PARAM_MIC_EQ_BYPASS: PutCommand(m, cmd::kMicEqBypass); return one(mic_eqbypass);
    case PARAM_MUSIC_EQ_BYPASS: PutCommand(m, cmd::kMusicEqBypass); return one(music_eqbypass);
    case PARAM_SUB_EQ_BYPASS: PutCommand(m, cmd::kSubEqBypass); return one(sub_eqbypass);
    case PARAM_CENTER_EQ_BYPASS: PutCommand(m, cmd::kCenterEqBypass); return one(center_eqbypass);

    case PARAM_EFFECT_TYPE: return one(eff_type);
    case PARAM_MIC_NOISE_GATE: return one(mic_gate);
    case PARAM_MIC_HIGHPASS: return one(mic_hpf);
    case PARAM_CONFIG_BYTE7: return one(p5314);
    case PARAM_FEEDBACK_LEVEL: return one(fbk_level);
    case PARAM_CENTER_DIRECT_VOLUME: return one(center_directvol);
    case PARAM_CENTER_EFFECT_VOLUME: return one(center_effvol);
    case PARAM_CENTER_VOL_INIT: return one(center_initvol);
    case PARAM_CENTER_VOL_MAX: return one(center_maxvol);
    case PARAM_REMOTE_INPUT: return one(Flag(sysopt2 & 0x08));
    case PARAM_REMOTE_RECALL: return one(Flag(sysopt2 & 0x80));
    case PARAM_AUDIO_SPEED: return one(Flag(sysopt1 & 0x20));
    case PARAM_EFFECT_INIT_MODE: return one(Flag(sysopt1 & 0x40));
    case PARAM_MIC_VOLUME: return one(mic_vol);
    case PARAM_MIC_VOL_INIT: return one(mic_initvol);
    case PARAM_MIC_VOL_MAX: return one(mic_maxvol);
    case PARAM_EFFECT_VOL_INIT: return one(eff_initvol);
    case PARAM_EFFECT_VOL_MAX: return one(eff_maxvol);
    case PARAM_MUSIC_NOISE_GATE: return one(music_gate);
    case PARAM_MUSIC_LOWCUT: return one(music_lowcut);
    case PARAM_MUSIC_PITCH: return one(music_pitch);
    case PARAM_MUSIC_BALANCE: return one(music_balance);
    case PARAM_MUSIC_INPUT: return one(music_line);
    case PARAM_MUSIC_DELAY: return one(music_delay);
    // The unit's exciter switch is inverted: 00 turns it on.
    case PARAM_EXCITER_SWITCH: return one(Flag(exc_on == 0));
    case PARAM_EXCITER_THRESHOLD: return one(exc_threshold);
    case PARAM_EXCITER_INTENSITY: return one(exc_intensity);
    case PARAM_EXCITER_LIMIT: return one(exc_limit);
    case PARAM_EXCITER_ATTACK: return one(exc_attack);
    case PARAM_EXCITER_RELEASE: return one(exc_release);
    case PARAM_MUSIC_VOLUME: return one(music_vol);
    case PARAM_MUSIC_VOL_INIT: return one(music_initvol);
    case PARAM_MUSIC_VOL_MAX: return one(music_maxvol);
    // Sub volumes are kept in dB (-20..10); the unit counts from -30 dB.
    case PARAM_SUB_VOLUME: return one(vxconv::SubVolToWire(sub_vol));
    case PARAM_SUB_VOL_INIT: return one(vxconv::SubVolToWire(sub_initvol));
    case PARAM_SUB_VOL_MAX: return one(vxconv::SubVolToWire(sub_maxvol));
    case PARAM_SING_SUB_VOLUME: return one(vxconv::SubVolToWire(sub_singvol));
    case PARAM_DISC_SUB_VOLUME: return one(vxconv::SubVolToWire(sub_discvol));
    case PARAM_EFFECT_BYTE57: return one(p55f3);
    // Inverted like the exciter: 00 means automatic.
    case PARAM_OPERATION_MODE: return one(Flag(oper_mode == 0));
    case PARAM_SUB_PHASE: return one(sub_phase != 0 ? 1 : 0);
    case PARAM_SUB_LIMITER: return one(sub_limiter);
    case PARAM_SUB_ATTACK: return one(sub_limattack);
    case PARAM_SUB_HOLD: return one(sub_limhold);
    case PARAM_SUB_DECAY: return one(sub_limdecay);
    case PARAM_MUSIC_LIMITER: return one(music_limiter);
    case PARAM_MUSIC_ATTACK: return one(music_limattack);
    case PARAM_MUSIC_HOLD: return one(music_limhold);
    case PARAM_MUSIC_DECAY: return one(music_limdecay);
    case PARAM_MAIN_MUSIC_VOLUME: return one(main_musicvol);
    case PARAM_MAIN_DIRECT_VOLUME: return one(main_directvol);
    case PARAM_MAIN_EFFECT_VOLUME: return one(main_effvol);
    case PARAM_MAIN_EQ_BYPASS: return one(main_eqbypass);
    case PARAM_MAIN_VOLUME: return one(main_vol);

    // Indexed forms: the index travels ahead of the value. Only entries that
    // exist in the field may be named.
    case PARAM_EFFECT_EQ_GAIN:
    case PARAM_EFFECT_EQ_FREQ: {
        if (i >= 5)
            return 0;
        m[2] = i;
        m[3] = Lo(id == PARAM_EFFECT_EQ_GAIN ? eff_eqgain[i] : eff_eqfreq[i]);
        return 4;
    }
    case PARAM_MUSIC_TABLE_A:
        m[2] = i;
        m[3] = Lo(i == 1 ? p5515_b1 : i == 2 ? p5515_b2 : p5515_b3);
        return 4;
    case PARAM_MUSIC_TABLE_B:
        m[2] = i;
        m[3] = Lo(i == 1 ? p5517_b1 : i == 3 ? p5517_b3 : p5517_b2);
        return 4;

    case PARAM_LOCK_MASKS:
        m[2] = mic_lockedit;
        m[3] = music_lockedit;
        return 4;

    // Both display lines, 20 characters each, without their terminators.
    case PARAM_LOGO:
        std::memcpy(m + 2, logo1, 20);
        std::memcpy(m + 22, logo2, 20);
        return PARAM_MSG_MAX;

    // Effect messages carry the effect select byte in place of the id's
    // low byte, which moves one on.
    case PARAM_EFFECT_MIX: m[0] = cmd::kEffect, m[1] = eff_type, m[2] = Lo(id), m[3] = Lo(eff_mix); return 4;
    case PARAM_EFFECT_VOLUME:
        m[0] = cmd::kEffect, m[1] = eff_type, m[2] = Lo(id), m[3] = Lo(eff_vol);
        return 4;

    case PARAM_EFFECT_SUBPARAM: {
        const int s = eff_cursub;
        if (s < 0 || s >= EFF_SUB_COUNT)
            return 0;
        const auto sid = static_cast<std::uint16_t>(sub_id[s]);
        // A volume and its phase share one unit parameter: the phase rides
        // in bit 7 of the volume byte, so either row sends both.
        int value;
        bool output = false;  // the three output volumes use the output form
        if (s >= 21 && s <= 27)
            value = sub_val[s] + 128 * sub_val[s + 17];
        else if (s >= 38 && s <= 44)
            value = sub_val[s - 17] + 128 * sub_val[s];
        else if (s == 45 || s == 47 || s == 49)
            value = sub_val[s] + 128 * sub_val[s + 1], output = true;
        else if (s == 46 || s == 48 || s == 50)
            value = sub_val[s - 1] + 128 * sub_val[s], output = true;
        else
            value = sub_val[s];
        if (output) {
            m[0] = cmd::kOutput, m[1] = Hi(sid), m[2] = Lo(sid);
        } else {
            m[0] = Hi(sid), m[1] = eff_type, m[2] = Lo(sid);
        }
        m[3] = Lo(value);
        return 4;
    }

    case PARAM_MIC_EQ_BAND:
        return BandMessage(m, mic_eqgain, mic_eqtype, mic_eqbw, mic_eqfreq, mic_eqcur, MIC_BANDS);
    case PARAM_MUSIC_EQ_BAND:
        return BandMessage(m, music_eqgain, music_eqtype, music_eqbw, music_eqfreq, music_eqcur, MUSIC_BANDS);
    case PARAM_SUB_EQ_BAND:
        return BandMessage(m, sub_eqgain, sub_eqtype, sub_eqbw, sub_eqfreq, sub_eqcur, SUB_BANDS);
    case PARAM_CENTER_EQ_BAND:
        return BandMessage(m, center_eqgain, center_eqtype, center_eqbw, center_eqfreq, center_eqcur,
                           CENTER_BANDS);
    case PARAM_MAIN_EQ_BAND:
        return BandMessage(m, main_eqgain, main_eqtype, main_eqbw, main_eqfreq, main_eqcur, MAIN_BANDS);

    // Crossover filters: type, 16-bit frequency index, then a fixed closing
    // byte (0F low-pass, 00 high-pass).
    case PARAM_SUB_LOWPASS:
        m[2] = Lo(sub_lptype), m[3] = Hi(sub_lpfreq), m[4] = Lo(sub_lpfreq), m[5] = 0x0F;
        return 6;
    case PARAM_SUB_HIGHPASS:
        m[2] = Lo(sub_hptype), m[3] = Hi(sub_hpfreq), m[4] = Lo(sub_hpfreq), m[5] = 0x00;
        return 6;

    case PARAM_SUB_DELAY: m[2] = Hi(sub_delay), m[3] = Lo(sub_delay); return 4;

    default:
        // No caller sends an id outside the table; the unit would not know it.
        return 0;
    }
}

int CVxDATA::SendParam(int id, BYTE i)
{
    // Built even offline: callers read msgbuf after the call.
    const int len = BuildParamMessage(id, i);
    RecordParamSend(id, msgbuf, len);
    // Offline edits stay in the model only. Queueing them while no
    // send-queue thread serves would let them pile up without bound; the
    // queue also refuses while the port is closed or was never created.
    // The result tells a caller that reports the edit (the logo page)
    // whether it can reach the unit; the pages ignore it.
    if (len > 0 && connected && EnqueueParamMessage(msgbuf, len, id))
        return LINK_OK;
    return LINK_OFFLINE;
}

int CVxDATA::SendParamAwaited(int id, BYTE i, int timeoutMs)
{
    const int len = BuildParamMessage(id, i);
    RecordParamSend(id, msgbuf, len);
    auto outcome = std::make_shared<SendOutcome>();
    if (len <= 0 || !connected || !EnqueueParamMessage(msgbuf, len, id, outcome))
        return LINK_OFFLINE;
    const int result = outcome->Wait(timeoutMs);
    return result == SendOutcome::kNotSent ? LINK_NO_ANSWER : result;
}
