// Parameter messages as exact bytes, and when SendParam queues them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CVxDATA.h"
#include "ParamIds.h"

namespace {

using Bytes = std::vector<int>;

// One row of the exact-bytes table. The test runs set on a new CVxDATA, calls BuildParamMessage
// with id and index, and compares the returned length and the bytes in msgbuf with expect. The
// index is cast to BYTE on the way, so it must lie in 0 to 255.
struct MessageCase {
    const char* name;
    int id;
    int index;
    std::function<void(CVxDATA&)> set;
    Bytes expect;
};

// Renders bytes as text so that two messages can be compared as strings. A mismatch then prints
// both of them in full, for example "53 D9 0A " against "53 D9 0B ", instead of naming a single
// differing element.
std::string Hex(const BYTE* p, int n)
{
    std::string s;
    // Room for two hex digits, the space and the terminator. A BYTE never needs more than two
    // digits under %02X, so nothing is cut off.
    char b[4];
    for (int k = 0; k < n; ++k) {
        std::snprintf(b, sizeof b, "%02X ", p[k]);
        s += b;
    }
    return s;
}

// Brings an expected list into the same text form as a built message, by narrowing its ints to
// bytes and passing them to the overload above.
std::string Hex(const Bytes& v)
{
    // The conversion keeps the low 8 bits, so an expected value must be written as 0 to 255. A 256
    // in a row would compare as 00, and a negative number would compare as its byte pattern.
    std::vector<BYTE> b(v.begin(), v.end());
    return Hex(b.data(), static_cast<int>(b.size()));
}

// Sets up the effect sub-parameter row `s` with id `sid` and value `v`.
void SubRow(CVxDATA& d, int s, int sid, int v)
{
    // Row ids are held as short. The ids used here, such as 0x5721 and 0x4501, are below 0x8000
    // and therefore keep their value through the cast.
    d.sub_id[s] = static_cast<short>(sid);
    d.sub_val[s] = v;
}

// Builds the table on the first call and returns the same object afterwards. Being local to the
// function, it is ready whenever the test registration below asks for it, without depending on the
// initialisation order of globals.
const std::vector<MessageCase>& Cases()
{
    // The plain rows give two leading bytes and then the value. Other forms put an index, a band
    // number or a second value in between. Where a message could pick up the wrong field, the row
    // also fills that neighbour with a different number: EffectEqGain sets entry 3 to 17 and entry
    // 2 to 1, so reading the wrong entry yields 1 and fails.
    static const std::vector<MessageCase> cases = {
        // ---- plain one-byte values
        {"EffectType", PARAM_EFFECT_TYPE, 0, [](CVxDATA& d) { d.eff_type = 0x2A; }, {0x00, 0x90, 0x2A}},
        {"MicGate", PARAM_MIC_NOISE_GATE, 0, [](CVxDATA& d) { d.mic_gate = 5; }, {0x53, 0x08, 5}},
        {"MicHighpass", PARAM_MIC_HIGHPASS, 0, [](CVxDATA& d) { d.mic_hpf = 19; }, {0x53, 0x12, 19}},
        {"ConfigByte7", PARAM_CONFIG_BYTE7, 0, [](CVxDATA& d) { d.p5314 = 80; }, {0x53, 0x14, 80}},
        {"Feedback", PARAM_FEEDBACK_LEVEL, 0, [](CVxDATA& d) { d.fbk_level = 4; }, {0x53, 0x19, 4}},
        {"CenterDirect", PARAM_CENTER_DIRECT_VOLUME, 0, [](CVxDATA& d) { d.center_directvol = 30; },
         {0x53, 0x32, 30}},
        {"CenterEffect", PARAM_CENTER_EFFECT_VOLUME, 0, [](CVxDATA& d) { d.center_effvol = 0; },
         {0x53, 0x33, 0}},
        {"CenterInit", PARAM_CENTER_VOL_INIT, 0, [](CVxDATA& d) { d.center_initvol = 21; }, {0x53, 0x34, 21}},
        {"CenterMax", PARAM_CENTER_VOL_MAX, 0, [](CVxDATA& d) { d.center_maxvol = 29; }, {0x53, 0x35, 29}},
        {"MicVolume", PARAM_MIC_VOLUME, 0, [](CVxDATA& d) { d.mic_vol = 10; }, {0x53, 0xD9, 0x0A}},
        {"MicInit", PARAM_MIC_VOL_INIT, 0, [](CVxDATA& d) { d.mic_initvol = 32; }, {0x53, 0xDB, 32}},
        {"MicMax", PARAM_MIC_VOL_MAX, 0, [](CVxDATA& d) { d.mic_maxvol = 31; }, {0x53, 0xDE, 31}},
        {"EffectInit", PARAM_EFFECT_VOL_INIT, 0, [](CVxDATA& d) { d.eff_initvol = 12; }, {0x53, 0xEB, 12}},
        {"EffectMax", PARAM_EFFECT_VOL_MAX, 0, [](CVxDATA& d) { d.eff_maxvol = 28; }, {0x53, 0xEE, 28}},
        {"MusicGate", PARAM_MUSIC_NOISE_GATE, 0, [](CVxDATA& d) { d.music_gate = 8; }, {0x55, 0x08, 8}},
        {"MusicLowcut", PARAM_MUSIC_LOWCUT, 0, [](CVxDATA& d) { d.music_lowcut = 3; }, {0x55, 0x12, 3}},
        {"MusicPitch", PARAM_MUSIC_PITCH, 0, [](CVxDATA& d) { d.music_pitch = 14; }, {0x55, 0x19, 14}},
        {"MusicBalance", PARAM_MUSIC_BALANCE, 0, [](CVxDATA& d) { d.music_balance = 20; }, {0x55, 0x20, 20}},
        {"MusicInput", PARAM_MUSIC_INPUT, 0, [](CVxDATA& d) { d.music_line = 7; }, {0x55, 0x31, 7}},
        {"MusicDelay", PARAM_MUSIC_DELAY, 0, [](CVxDATA& d) { d.music_delay = 42; }, {0x55, 0x42, 42}},
        {"ExciterThreshold", PARAM_EXCITER_THRESHOLD, 0, [](CVxDATA& d) { d.exc_threshold = 14; },
         {0x55, 0x59, 14}},
        {"ExciterIntensity", PARAM_EXCITER_INTENSITY, 0, [](CVxDATA& d) { d.exc_intensity = 100; },
         {0x55, 0x5B, 100}},
        {"ExciterLimit", PARAM_EXCITER_LIMIT, 0, [](CVxDATA& d) { d.exc_limit = 24; }, {0x55, 0x5D, 24}},
        {"ExciterAttack", PARAM_EXCITER_ATTACK, 0, [](CVxDATA& d) { d.exc_attack = 127; }, {0x55, 0x5E, 127}},
        {"ExciterRelease", PARAM_EXCITER_RELEASE, 0, [](CVxDATA& d) { d.exc_release = 1; }, {0x55, 0x5F, 1}},
        {"MusicVolume", PARAM_MUSIC_VOLUME, 0, [](CVxDATA& d) { d.music_vol = 30; }, {0x55, 0xD9, 30}},
        {"MusicInit", PARAM_MUSIC_VOL_INIT, 0, [](CVxDATA& d) { d.music_initvol = 15; }, {0x55, 0xDB, 15}},
        {"MusicMax", PARAM_MUSIC_VOL_MAX, 0, [](CVxDATA& d) { d.music_maxvol = 25; }, {0x55, 0xDE, 25}},
        {"EffectByte57", PARAM_EFFECT_BYTE57, 0, [](CVxDATA& d) { d.p55f3 = 0x33; }, {0x55, 0xF3, 0x33}},
        {"SubLimiter", PARAM_SUB_LIMITER, 0, [](CVxDATA& d) { d.sub_limiter = 0x8A; }, {0x59, 0x38, 0x8A}},
        {"SubAttack", PARAM_SUB_ATTACK, 0, [](CVxDATA& d) { d.sub_limattack = 100; }, {0x59, 0x39, 100}},
        {"SubHold", PARAM_SUB_HOLD, 0, [](CVxDATA& d) { d.sub_limhold = 2; }, {0x59, 0x3A, 2}},
        {"SubDecay", PARAM_SUB_DECAY, 0, [](CVxDATA& d) { d.sub_limdecay = 10; }, {0x59, 0x3B, 10}},
        {"MusicLimiter", PARAM_MUSIC_LIMITER, 0, [](CVxDATA& d) { d.music_limiter = 0x85; },
         {0x59, 0x48, 0x85}},
        {"MusicAttack", PARAM_MUSIC_ATTACK, 0, [](CVxDATA& d) { d.music_limattack = 11; }, {0x59, 0x49, 11}},
        {"MusicHold", PARAM_MUSIC_HOLD, 0, [](CVxDATA& d) { d.music_limhold = 12; }, {0x59, 0x4A, 12}},
        {"MusicDecay", PARAM_MUSIC_DECAY, 0, [](CVxDATA& d) { d.music_limdecay = 13; }, {0x59, 0x4B, 13}},
        {"MainMusic", PARAM_MAIN_MUSIC_VOLUME, 0, [](CVxDATA& d) { d.main_musicvol = 1; }, {0x61, 0x20, 1}},
        {"MainDirect", PARAM_MAIN_DIRECT_VOLUME, 0, [](CVxDATA& d) { d.main_directvol = 2; }, {0x61, 0x21, 2}},
        {"MainEffect", PARAM_MAIN_EFFECT_VOLUME, 0, [](CVxDATA& d) { d.main_effvol = 3; }, {0x61, 0x22, 3}},
        {"MainBypass", PARAM_MAIN_EQ_BYPASS, 0, [](CVxDATA& d) { d.main_eqbypass = 1; }, {0x61, 0x23, 1}},
        {"MainVolume", PARAM_MAIN_VOLUME, 0, [](CVxDATA& d) { d.main_vol = 30; }, {0x61, 0x24, 30}},
        // Values are the low 8 bits of the field.
        {"LowByteOnly", PARAM_MIC_VOLUME, 0, [](CVxDATA& d) { d.mic_vol = 0x1234; }, {0x53, 0xD9, 0x34}},

        // ---- EQ bypass switches travel under ids of their own
        {"MicBypass", PARAM_MIC_EQ_BYPASS, 0, [](CVxDATA& d) { d.mic_eqbypass = 1; }, {0x60, 0x10, 1}},
        {"MusicBypass", PARAM_MUSIC_EQ_BYPASS, 0, [](CVxDATA& d) { d.music_eqbypass = 1; }, {0x60, 0x20, 1}},
        {"SubBypass", PARAM_SUB_EQ_BYPASS, 0, [](CVxDATA& d) { d.sub_eqbypass = 0; }, {0x60, 0x30, 0}},
        {"CenterBypass", PARAM_CENTER_EQ_BYPASS, 0, [](CVxDATA& d) { d.center_eqbypass = 1; },
         {0x60, 0x40, 1}},

        // ---- option bits as 00 / FF
        {"RemoteInputOn", PARAM_REMOTE_INPUT, 0, [](CVxDATA& d) { d.sysopt2 = 0x08; }, {0x53, 0x3B, 0xFF}},
        {"RemoteInputOff", PARAM_REMOTE_INPUT, 0, [](CVxDATA& d) { d.sysopt2 = 0xF7; }, {0x53, 0x3B, 0x00}},
        {"RemoteRecallOn", PARAM_REMOTE_RECALL, 0, [](CVxDATA& d) { d.sysopt2 = 0x80; }, {0x53, 0x3C, 0xFF}},
        {"RemoteRecallOff", PARAM_REMOTE_RECALL, 0, [](CVxDATA& d) { d.sysopt2 = 0x7F; }, {0x53, 0x3C, 0x00}},
        {"AudioSpeedOn", PARAM_AUDIO_SPEED, 0, [](CVxDATA& d) { d.sysopt1 = 0x20; }, {0x53, 0x3D, 0xFF}},
        {"AudioSpeedOff", PARAM_AUDIO_SPEED, 0, [](CVxDATA& d) { d.sysopt1 = 0xDF; }, {0x53, 0x3D, 0x00}},
        {"InitModeOn", PARAM_EFFECT_INIT_MODE, 0, [](CVxDATA& d) { d.sysopt1 = 0x40; }, {0x53, 0x3E, 0xFF}},
        {"InitModeOff", PARAM_EFFECT_INIT_MODE, 0, [](CVxDATA& d) { d.sysopt1 = 0xBF; }, {0x53, 0x3E, 0x00}},

        // ---- inverted switches
        {"ExciterOn", PARAM_EXCITER_SWITCH, 0, [](CVxDATA& d) { d.exc_on = 1; }, {0x55, 0x53, 0x00}},
        {"ExciterOnAnyNonZero", PARAM_EXCITER_SWITCH, 0, [](CVxDATA& d) { d.exc_on = 0x100; },
         {0x55, 0x53, 0x00}},
        {"ExciterOff", PARAM_EXCITER_SWITCH, 0, [](CVxDATA& d) { d.exc_on = 0; }, {0x55, 0x53, 0xFF}},
        {"AutoMode", PARAM_OPERATION_MODE, 0, [](CVxDATA& d) { d.oper_mode = 1; }, {0x55, 0xF7, 0x00}},
        {"ManualMode", PARAM_OPERATION_MODE, 0, [](CVxDATA& d) { d.oper_mode = 0; }, {0x55, 0xF7, 0xFF}},
        {"PhaseNormal", PARAM_SUB_PHASE, 0, [](CVxDATA& d) { d.sub_phase = 0; }, {0x59, 0x34, 0}},
        {"PhaseInverted", PARAM_SUB_PHASE, 0, [](CVxDATA& d) { d.sub_phase = 5; }, {0x59, 0x34, 1}},

        // ---- sub volumes in dB travel + 30
        {"SubVolumeMute", PARAM_SUB_VOLUME, 0, [](CVxDATA& d) { d.sub_vol = -20; }, {0x55, 0xE7, 0x0A}},
        {"SubVolumeTop", PARAM_SUB_VOLUME, 0, [](CVxDATA& d) { d.sub_vol = 10; }, {0x55, 0xE7, 40}},
        {"SubInit", PARAM_SUB_VOL_INIT, 0, [](CVxDATA& d) { d.sub_initvol = 0; }, {0x55, 0xEB, 30}},
        {"SubMax", PARAM_SUB_VOL_MAX, 0, [](CVxDATA& d) { d.sub_maxvol = -5; }, {0x55, 0xEE, 25}},
        {"SingSub", PARAM_SING_SUB_VOLUME, 0, [](CVxDATA& d) { d.sub_singvol = 3; }, {0x55, 0xF5, 33}},
        {"DiscSub", PARAM_DISC_SUB_VOLUME, 0, [](CVxDATA& d) { d.sub_discvol = -20; }, {0x55, 0xF6, 10}},

        // ---- indexed forms
        {"EffectEqGain", PARAM_EFFECT_EQ_GAIN, 3,
         [](CVxDATA& d) { d.eff_eqgain[3] = 17, d.eff_eqgain[2] = 1; }, {0x53, 0x15, 3, 17}},
        {"EffectEqFreq", PARAM_EFFECT_EQ_FREQ, 2,
         [](CVxDATA& d) { d.eff_eqfreq[2] = 100, d.eff_eqfreq[3] = 1; }, {0x53, 0x17, 2, 100}},
        {"TableA1", PARAM_MUSIC_TABLE_A, 1,
         [](CVxDATA& d) { d.p5515_b1 = 11, d.p5515_b2 = 22, d.p5515_b3 = 33; }, {0x55, 0x15, 1, 11}},
        {"TableA2", PARAM_MUSIC_TABLE_A, 2,
         [](CVxDATA& d) { d.p5515_b1 = 11, d.p5515_b2 = 22, d.p5515_b3 = 33; }, {0x55, 0x15, 2, 22}},
        {"TableA3", PARAM_MUSIC_TABLE_A, 3,
         [](CVxDATA& d) { d.p5515_b1 = 11, d.p5515_b2 = 22, d.p5515_b3 = 33; }, {0x55, 0x15, 3, 33}},
        {"TableAOther", PARAM_MUSIC_TABLE_A, 0,
         [](CVxDATA& d) { d.p5515_b1 = 11, d.p5515_b2 = 22, d.p5515_b3 = 33; }, {0x55, 0x15, 0, 33}},
        {"TableB1", PARAM_MUSIC_TABLE_B, 1,
         [](CVxDATA& d) { d.p5517_b1 = 1, d.p5517_b2 = 40, d.p5517_b3 = 8; }, {0x55, 0x17, 1, 1}},
        {"TableB3", PARAM_MUSIC_TABLE_B, 3,
         [](CVxDATA& d) { d.p5517_b1 = 1, d.p5517_b2 = 40, d.p5517_b3 = 8; }, {0x55, 0x17, 3, 8}},
        {"TableBOther", PARAM_MUSIC_TABLE_B, 2,
         [](CVxDATA& d) { d.p5517_b1 = 1, d.p5517_b2 = 40, d.p5517_b3 = 8; }, {0x55, 0x17, 2, 40}},
        {"TableBZero", PARAM_MUSIC_TABLE_B, 0,
         [](CVxDATA& d) { d.p5517_b1 = 1, d.p5517_b2 = 40, d.p5517_b3 = 8; }, {0x55, 0x17, 0, 40}},

        // ---- lock masks being edited, MIC then MUSIC
        {"LockMasks", PARAM_LOCK_MASKS, 0,
         [](CVxDATA& d) { d.mic_lockedit = 0x1F, d.music_lockedit = 0x8F, d.mic_lockmask = 1; },
         {0x54, 0x65, 0x1F, 0x8F}},

        // ---- effect messages: the effect select byte replaces the id's low byte
        {"EffectMix", PARAM_EFFECT_MIX, 0, [](CVxDATA& d) { d.eff_type = 0x2A, d.eff_mix = 10; },
         {0x57, 0x2A, 0x0A, 10}},
        {"EffectVolume", PARAM_EFFECT_VOLUME, 0, [](CVxDATA& d) { d.eff_type = 0x2E, d.eff_vol = 30; },
         {0x57, 0x2E, 0x17, 30}},

        // ---- effect sub-parameters
        {"SubparamPlain", PARAM_EFFECT_SUBPARAM, 0,
         [](CVxDATA& d) { d.eff_type = 0x2A, d.eff_cursub = 1, SubRow(d, 1, 0x5710, 60); },
         {0x57, 0x2A, 0x10, 0x3C}},
        {"SubparamTapVolume", PARAM_EFFECT_SUBPARAM, 0,
         [](CVxDATA& d) {
             // The effect type becomes the second byte, between the two halves of the row id:
             // 0x5721 with type 0x2A gives 57 2A 21.
             d.eff_type = 0x2A, d.eff_cursub = 22;
             // Row 39, which is 17 rows after row 22, holds the phase flag for the same id. It
             // travels as the top bit of the volume byte: 50 is 0x32, and with the flag set it
             // becomes 0xB2.
             SubRow(d, 22, 0x5721, 50), SubRow(d, 39, 0x5721, 1);
         },
         {0x57, 0x2A, 0x21, 0xB2}},
        {"SubparamTapVolumeFirst", PARAM_EFFECT_SUBPARAM, 0,
         [](CVxDATA& d) {
             // Rows 21 and 38 are also 17 apart, so the same pairing applies to this row.
             d.eff_type = 0x06, d.eff_cursub = 21;
             // With the phase flag at 0 the top bit stays clear, and the volume 100 goes out
             // unchanged.
             SubRow(d, 21, 0x5720, 100), SubRow(d, 38, 0x5720, 0);
         },
         {0x57, 0x06, 0x20, 100}},
        {"SubparamTapPhaseSendsItsVolume", PARAM_EFFECT_SUBPARAM, 0,
         [](CVxDATA& d) {
             // Here the row being edited is the phase row itself. The message still has to carry
             // the whole byte, so the volume is fetched from 17 rows earlier, 44 - 17 = 27.
             d.eff_type = 0x2A, d.eff_cursub = 44;
             // Volume 7 with the phase flag set gives 0x07 | 0x80 = 0x87. Sending row 44's own
             // value would give 0x01 and lose the volume.
             SubRow(d, 27, 0x5726, 7), SubRow(d, 44, 0x5726, 1);
         },
         {0x57, 0x2A, 0x26, 0x87}},
        {"SubparamOutputVolume", PARAM_EFFECT_SUBPARAM, 0,
         [](CVxDATA& d) {
             // Ids of the form 0x45xx take another shape: the message starts with 0x53 and then
             // carries both id bytes. The effect type is set here to show that it does not appear.
             d.eff_type = 0x2A, d.eff_cursub = 49;
             // For these output rows the phase flag sits in the very next row, not 17 rows on.
             // Volume 20 is 0x14, and the flag in row 50 turns it into 0x94.
             SubRow(d, 49, 0x4501, 20), SubRow(d, 50, 0x4501, 1);
         },
         {0x53, 0x45, 0x01, 0x94}},
        {"SubparamOutputVolumeEcho", PARAM_EFFECT_SUBPARAM, 0,
         [](CVxDATA& d) {
             // No effect type is set because this form does not contain it.
             d.eff_cursub = 45;
             // A zero flag in row 46 leaves the volume 30 as it is.
             SubRow(d, 45, 0x4502, 30), SubRow(d, 46, 0x4502, 0);
         },
         {0x53, 0x45, 0x02, 30}},
        {"SubparamOutputPhaseSendsItsVolume", PARAM_EFFECT_SUBPARAM, 0,
         [](CVxDATA& d) {
             // The selected row is the phase row of the pair 47 and 48, so the volume has to come
             // from the row before it.
             d.eff_cursub = 48;
             // Volume 12 is 0x0C, and the flag in row 48 makes it 0x8C.
             SubRow(d, 47, 0x4503, 12), SubRow(d, 48, 0x4503, 1);
         },
         {0x53, 0x45, 0x03, 0x8C}},
        {"SubparamLastPlainRow", PARAM_EFFECT_SUBPARAM, 0,
         [](CVxDATA& d) { d.eff_type = 0x20, d.eff_cursub = 37, SubRow(d, 37, 0x571D, 8); },
         {0x57, 0x20, 0x1D, 8}},

        // ---- band messages: the band being edited, 16-bit frequency index
        {"MicBand", PARAM_MIC_EQ_BAND, 0,
         [](CVxDATA& d) {
             // A band message has no index argument to go by. The band comes from the current-band
             // field, and that number is also sent as the third byte.
             d.mic_eqcur = 2;
             // The fields are listed in the order in which they travel: gain, type, bandwidth,
             // then the frequency index with its high byte first. Index 300 is 0x012C, so it goes
             // out as 01 2C.
             d.mic_eqgain[2] = 128, d.mic_eqtype[2] = 0, d.mic_eqbw[2] = 18, d.mic_eqfreq[2] = 300;
         },
         {0x59, 0x10, 0x02, 0x80, 0x00, 0x12, 0x01, 0x2C}},
        {"MusicBand", PARAM_MUSIC_EQ_BAND, 0,
         [](CVxDATA& d) {
             // Band 6 lies beyond the bands used for the sub, center and main rows, which shows
             // that each group reads its own arrays.
             d.music_eqcur = 6;
             // A gain of 248 needs the full unsigned byte, and the frequency index 394 is 256 +
             // 138, sent as 01 8A.
             d.music_eqgain[6] = 248, d.music_eqtype[6] = 1, d.music_eqbw[6] = 41, d.music_eqfreq[6] = 394;
         },
         {0x59, 0x20, 0x06, 248, 0x01, 41, 0x01, 0x8A}},
        {"SubBand", PARAM_SUB_EQ_BAND, 0,
         [](CVxDATA& d) {
             // Band 0 is a real band, so zero here must not be treated as "nothing selected".
             d.sub_eqcur = 0;
             // The frequency index 119 fits in one byte, yet its high byte is still sent as 00,
             // which keeps the message at eight bytes.
             d.sub_eqgain[0] = 8, d.sub_eqtype[0] = 2, d.sub_eqbw[0] = 2, d.sub_eqfreq[0] = 119;
         },
         {0x59, 0x30, 0x00, 8, 0x02, 2, 0x00, 119}},
        {"CenterBand", PARAM_CENTER_EQ_BAND, 0,
         [](CVxDATA& d) {
             // Band 2 is the highest center band that builds a message; the refused cases below
             // show that 3 yields none.
             d.center_eqcur = 2;
             // The frequency index 274 is 256 + 18 and goes out as 01 12.
             d.center_eqgain[2] = 100, d.center_eqtype[2] = 3, d.center_eqbw[2] = 20, d.center_eqfreq[2] = 274;
         },
         {0x59, 0x40, 0x02, 100, 0x03, 20, 0x01, 0x12}},
        {"MainBand", PARAM_MAIN_EQ_BAND, 0,
         [](CVxDATA& d) {
             // Band 4 is the highest main band that builds a message, since 5 is refused below.
             // Main bands start with 61 10, whereas the other four groups start with 59.
             d.main_eqcur = 4;
             // The frequency index 238 is 0xEE, so its high byte is 00.
             d.main_eqgain[4] = 140, d.main_eqtype[4] = 0, d.main_eqbw[4] = 18, d.main_eqfreq[4] = 238;
         },
         {0x61, 0x10, 0x04, 140, 0x00, 18, 0x00, 0xEE}},

        // ---- crossover and delay
        {"Lowpass", PARAM_SUB_LOWPASS, 0, [](CVxDATA& d) { d.sub_lptype = 3, d.sub_lpfreq = 238; },
         {0x59, 0x32, 0x03, 0x00, 0xEE, 0x0F}},
        {"Highpass", PARAM_SUB_HIGHPASS, 0, [](CVxDATA& d) { d.sub_hptype = 24, d.sub_hpfreq = 300; },
         {0x59, 0x33, 24, 0x01, 0x2C, 0x00}},
        {"SubDelay", PARAM_SUB_DELAY, 0, [](CVxDATA& d) { d.sub_delay = 210; }, {0x59, 0x36, 0x00, 210}},
        {"SubDelayHighByte", PARAM_SUB_DELAY, 0, [](CVxDATA& d) { d.sub_delay = 0x1234; },
         {0x59, 0x36, 0x12, 0x34}},
    };
    return cases;
}

// Adds nothing to the gtest base class. It exists because a parameterised suite needs a fixture
// type tied to its row type.
class ParamMessage : public ::testing::TestWithParam<MessageCase> { };

// Runs once per table row, on an object of its own, so that no field set by one row can leak into
// the next.
TEST_P(ParamMessage, BuildsExactBytes)
{
    const MessageCase& c = GetParam();
    CVxDATA d;
    // 0xCC marks bytes that have not been written. No row expects that value, so a byte the
    // builder skips shows up in the comparison, and a byte written past the end shows up in the
    // last check.
    std::memset(d.msgbuf, 0xCC, sizeof d.msgbuf);
    c.set(d);
    const int len = d.BuildParamMessage(c.id, static_cast<BYTE>(c.index));
    // The length has to be right before going on, because the checks below use it to read msgbuf
    // and to find the first byte after the message.
    ASSERT_EQ(len, static_cast<int>(c.expect.size()));
    EXPECT_EQ(Hex(d.msgbuf, len), Hex(c.expect));
    // Nothing beyond the message is touched.
    EXPECT_EQ(d.msgbuf[len], 0xCC);
}

// Each row becomes a test of its own, such as AllForms/ParamMessage.BuildsExactBytes/MicGate, so
// one form can be run by filter.
INSTANTIATE_TEST_SUITE_P(AllForms, ParamMessage, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<MessageCase>& info) {
                             // gtest requires these names to be unique within the suite and to
                             // consist of letters, digits and underscores. A new row has to follow
                             // that.
                             return std::string(info.param.name);
                         });

// The logo message is two header bytes followed by two lines of 20 characters, 2 + 20 + 20 = 42
// bytes.
TEST(ParamMessageLogo, CarriesBothLinesWithoutTerminators)
{
    CVxDATA d;
    std::memset(d.msgbuf, 0xCC, sizeof d.msgbuf);
    // Each literal has 20 characters, and copying 21 bytes also stores its terminator. The
    // terminator is therefore present in the source field and must be left out of the message.
    std::memcpy(d.logo1, "WELCOME TO THE ROOM ", 21);
    std::memcpy(d.logo2, "   karaoke night  2 ", 21);
    ASSERT_EQ(d.BuildParamMessage(PARAM_LOGO, 0), 42);
    EXPECT_EQ(d.msgbuf[0], 0x56);
    EXPECT_EQ(d.msgbuf[1], 0x27);
    // The string is built with an explicit length of 40, so a zero byte between the lines would
    // stay in it and break the comparison instead of ending it early.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.msgbuf + 2), 40),
              "WELCOME TO THE ROOM    karaoke night  2 ");
    // A terminator copied along with the second line would land on byte 42 and overwrite the
    // marker.
    EXPECT_EQ(d.msgbuf[42], 0xCC);
}

TEST(ParamMessageLogo, ShortLineTravelsAsStored)
{
    // A line that was never padded goes out with its zero bytes, character
    // for character; the message keeps its length.
    CVxDATA d;
    // Both lines are cleared first, so that every byte after the two letters is known to be zero.
    std::memset(d.logo1, 0, sizeof d.logo1);
    std::memset(d.logo2, 0, sizeof d.logo2);
    std::strcpy(d.logo1, "AB");
    // The length stays 42 although the first line holds only two characters, so it does not depend
    // on where the text ends.
    ASSERT_EQ(d.BuildParamMessage(PARAM_LOGO, 0), 42);
    EXPECT_EQ(d.msgbuf[2], 'A');
    EXPECT_EQ(d.msgbuf[3], 'B');
    // Bytes 4 to 21 are the rest of the first line, and bytes 22 to 41 are the whole second line.
    for (int k = 4; k < 42; ++k)
        EXPECT_EQ(d.msgbuf[k], 0) << "byte " << k;
}

// Ids and fields that name nothing: no message, so nothing could be queued,
// and nothing outside the fields is read.
struct NoMessageCase {
    const char* name;
    int id;
    int index;
    // Puts a current row or band out of range before the build. It is empty where the id or the
    // index alone is enough to be refused.
    std::function<void(CVxDATA&)> set;
};

// A fixture separate from ParamMessage, since these rows carry no expected bytes.
class ParamNoMessage : public ::testing::TestWithParam<NoMessageCase> { };

TEST_P(ParamNoMessage, BuildsNothing)
{
    const NoMessageCase& c = GetParam();
    CVxDATA d;
    c.set(d);
    // A length of 0 is how BuildParamMessage reports that there is no message.
    EXPECT_EQ(d.BuildParamMessage(c.id, static_cast<BYTE>(c.index)), 0);
}

// Several rows sit directly on a limit: gain index 5, sub-parameter row 51, main band 5 and center
// band 3 are refused, and -1 covers the signed fields. The values 255 and 100 lie well past the
// end. Id 0x5935 falls between the messages that begin 59 34 and 59 36, so a neighbouring id must
// not be matched by range.
INSTANTIATE_TEST_SUITE_P(
    Refused, ParamNoMessage,
    ::testing::Values(
        NoMessageCase{"UnknownId", 0x1234, 0, [](CVxDATA&) {}},
        NoMessageCase{"UnknownIdNearTable", 0x5935, 0, [](CVxDATA&) {}},
        NoMessageCase{"EffectEqGainPastEnd", PARAM_EFFECT_EQ_GAIN, 5, [](CVxDATA&) {}},
        NoMessageCase{"EffectEqFreqFarPastEnd", PARAM_EFFECT_EQ_FREQ, 255, [](CVxDATA&) {}},
        NoMessageCase{"SubparamRowNegative", PARAM_EFFECT_SUBPARAM, 0, [](CVxDATA& d) { d.eff_cursub = -1; }},
        NoMessageCase{"SubparamRowPastEnd", PARAM_EFFECT_SUBPARAM, 0, [](CVxDATA& d) { d.eff_cursub = 51; }},
        NoMessageCase{"MicBandPastEnd", PARAM_MIC_EQ_BAND, 0, [](CVxDATA& d) { d.mic_eqcur = 7; }},
        NoMessageCase{"MainBandPastEnd", PARAM_MAIN_EQ_BAND, 0, [](CVxDATA& d) { d.main_eqcur = 5; }},
        NoMessageCase{"SubBandNegative", PARAM_SUB_EQ_BAND, 0, [](CVxDATA& d) { d.sub_eqcur = -1; }},
        NoMessageCase{"CenterBandPastEnd", PARAM_CENTER_EQ_BAND, 0, [](CVxDATA& d) { d.center_eqcur = 3; }},
        NoMessageCase{"MusicBandPastEnd", PARAM_MUSIC_EQ_BAND, 0, [](CVxDATA& d) { d.music_eqcur = 100; }}),
    [](const ::testing::TestParamInfo<NoMessageCase>& info) { return std::string(info.param.name); });

// The effect mix message is also where a preset recall finds the mix byte:
// SendParam builds it into msgbuf whether or not anything is queued.
TEST(ParamSend, BuildsIntoMsgbufEvenOffline)
{
    CVxDATA d;
    // Selects the offline path, in which SendParam returns 1.
    d.connected = 0;
    d.eff_type = 0x2E;
    d.eff_mix = 15;
    EXPECT_EQ(d.SendParam(PARAM_EFFECT_MIX, 0), 1);  // offline: not sent
    // The message is complete in spite of the return value: 57, the effect type 2E, the fixed 0A
    // and then the mix.
    EXPECT_EQ(d.msgbuf[0], 0x57);
    EXPECT_EQ(d.msgbuf[1], 0x2E);
    EXPECT_EQ(d.msgbuf[2], 0x0A);
    // A caller that wants the mix byte has to read it at offset 3.
    EXPECT_EQ(d.msgbuf[3], 15);
}

}  // namespace
