/*
 * Puts a CVxDATA back to its factory state, field by field, in memory; InitData itself builds and
 * queues no message. The seven detailed presets come from kFactory, each EQ band set goes through
 * InitBandSet, and the effect and key-function names are left to InitEff and FillKeyFunctionNames.
 * The preset tables are cleared first and then filled in part, so what the loops skip stays 0.
 * dev_type is read but not set, so it must already hold the device's type.
 */
#include "CVxDATA.h"
#include "EffectTables.h"

#include <cstring>

namespace {

// Factory preset: effect select, mix and the listed sub-parameter rows.
struct FactoryPreset {
    BYTE type;
    BYTE mix;
    // When false, row 0 keeps the 0 of the earlier clearing on every device type, as in slots 5
    // and 6.
    bool hasDirect;    // row 0 gets the direct volume
    BYTE otherDirect;  // row 0 on devices other than type 6
    int echo[6];       // rows 1-6, all 0 = none
    int reverb[6];     // rows 33-38, all 0 = none
};

// Row 0 of every preset that sets it is 71 on device type 6.
constexpr int kDirectType6 = 71;

// The position here is the preset slot. In slot 0 the echo values 25 to 4 land in rows 1 to 6 and
// the reverb values 36 to 5 in rows 33 to 38; an empty {} gives six zeros.
const FactoryPreset kFactory[7] = {
    {0x2A, 10, true, 96, {25, 67, 73, 91, 1, 4}, {36, 3, 86, 93, 0, 5}},
    {0x2E, 10, true, 100, {20, 67, 81, 59, 0, 6}, {30, 3, 90, 90, 1, 5}},
    {0x2E, 10, true, 96, {24, 71, 70, 91, 1, 2}, {38, 3, 85, 93, 0, 2}},
    {0x06, 20, true, 100, {}, {36, 3, 97, 81, 0, 6}},
    {0x20, 0, true, 100, {23, 60, 90, 91, 1, 6}, {}},
    {0x20, 0, false, 0, {}, {}},
    {0x40, 0, false, 0, {}, {}},
};

// N is deduced from all the arrays at once, so a default table whose length differs from the band
// set does not compile.
template <int N>
void InitBandSet(int (&gain)[N], int (&type)[N], int (&bw)[N], int (&freq)[N], int (&res)[N], int& cur,
                 const int (&types)[N], const int (&freqs)[N])
{
    for (int b = 0; b < N; ++b) {
        gain[b] = 128;
        type[b] = types[b];
        bw[b] = 18;
        freq[b] = freqs[b];
        res[b] = 0;
    }
    // BuildParamMessage sends the band this index names and refuses one outside the set; 0 is
    // valid for every set.
    cur = 0;
}

}  // namespace

// Fields are assigned singly because clearing the whole object would wipe those listed below. A
// new field keeps its old value unless it is given a line here.
void CVxDATA::InitData()
{
    // Left alone: dev_type, dev_addr, link_mode, connected, msgbuf,
    // unlockcode, sysmancode, eff_prevtype, the edit masks, sysopt1/2, the
    // logo lines and preset_chan. They belong to the link, the user's
    // settings or the unit's preset blocks, not to a reset.

    // EQ bypass switches
    main_eqbypass = mic_eqbypass = music_eqbypass = sub_eqbypass = center_eqbypass = 0;

    // lock state
    std::memset(lockcode, 0, sizeof lockcode);
    unlocked = 1;
    sysman_ok = 0;

    // memory directory: names are 20 blanks with a NUL at 20, then emptied
    std::memset(mem_used, 0, sizeof mem_used);
    mem_spare = 0;
    std::memset(mem_name, 0, sizeof mem_name);
    for (int m = 0; m < MEM_COUNT; ++m) {
        std::memset(mem_name[m], ' ', MEM_NAME_LEN);
        mem_name[m][MEM_NAME_LEN] = '\0';
        // Read as a string the name is now empty, though the blanks after the first byte remain in
        // the field.
        mem_name[m][0] = '\0';
    }
    mem_cur = 0;

    // levels
    mic_initvol = 32;
    mic_maxvol = 32;
    mic_vol = mic_initvol;
    mic_gate = 0;
    eff_vol = eff_initvol = eff_maxvol = 30;
    main_vol = main_musicvol = main_directvol = main_effvol = 30;
    center_directvol = 30;
    center_effvol = 20;

    // effect state
    eff_type = 32;
    mic_lockmask = 0;
    music_lockmask = 0;
    eff_cursub = 0;
    eff_mix = 0;
    preset_cur = 0;

    // effect names, preset names, sub-parameter table
    InitEff();

    // effect presets
    std::memset(preset_stagename, 0, sizeof preset_stagename);
    std::memset(preset_subval, 0, sizeof preset_subval);
    std::memset(preset_eqfreq, 0, sizeof preset_eqfreq);
    std::memset(preset_eqgain, 0, sizeof preset_eqgain);
    std::memset(preset_type, 0, sizeof preset_type);
    std::memset(preset_mix, 0, sizeof preset_mix);
    const bool type6 = dev_type == 6;
    for (int s = 0; s < 7; ++s) {
        const FactoryPreset& f = kFactory[s];
        preset_type[s] = f.type;
        preset_mix[s] = f.mix;
        if (f.hasDirect)
            preset_subval[s][0] = type6 ? kDirectType6 : f.otherDirect;
        for (int k = 0; k < 6; ++k) {
            preset_subval[s][1 + k] = f.echo[k];
            preset_subval[s][33 + k] = f.reverb[k];
        }
    }
    // Slots 7 to 27 take types 1 to 21 (7 - 6 = 1, 27 - 6 = 21) with echo and reverb rows left at
    // 0. Slots 28 and 29 get only the EQ defaults below.
    for (int s = 7; s <= 27; ++s) {
        preset_type[s] = static_cast<BYTE>(s - 6);
        preset_mix[s] = 20;
        preset_subval[s][0] = type6 ? kDirectType6 : 100;
    }
    for (int s = 0; s < 30; ++s) {
        static const BYTE freqs[5] = {0, 10, 20, 0, 0};
        for (int b = 1; b <= 4; ++b) {
            preset_eqfreq[s][b] = freqs[b];
            preset_eqgain[s][b] = 9;
        }
    }
    eff_eqgain[0] = 0;
    eff_eqfreq[0] = 0;
    // Same values as each preset's EQ above, with entry 0 unused, so bands count from 1.
    for (int b = 1; b <= 4; ++b)
        eff_eqgain[b] = 9;
    eff_eqfreq[1] = 10;
    eff_eqfreq[2] = 20;
    eff_eqfreq[3] = 0;
    eff_eqfreq[4] = 0;

    // device settings
    fbk_level = 0;
    exc_intensity = exc_threshold = exc_limit = exc_attack = exc_release = exc_on = 0;
    music_vol = music_initvol = music_maxvol = 30;
    // These are in dB, so 0 is not silence: the unit counts from -30 dB.
    sub_vol = sub_initvol = sub_maxvol = 0;
    music_balance = 20;
    p5515_b1 = 12;
    p5515_b2 = 12;
    music_gate = 0;
    music_pitch = 7;
    p5515_b3 = 12;
    p5517_b3 = 8;
    p5517_b1 = 0;
    p5517_b2 = 40;
    p55f3 = 0;
    music_line = 0;
    music_delay = 0;
    sub_singvol = 0;
    sub_discvol = 0;
    // Sent inverted by BuildParamMessage: 1 goes out as 00, which means automatic.
    oper_mode = 1;
    center_initvol = 30;
    center_maxvol = 30;

    // code tables
    for (int i = 0; i <= 48; ++i) {
        // Each entry starts as its own index, 0 to 48.
        ir_code[i] = static_cast<BYTE>(i);
        crs_code[i] = static_cast<BYTE>(i);
    }
    vxtables::FillKeyFunctionNames(*this);
    code_spare = 0;
    for (int i = 0; i < 16; ++i)
        crs_set[i] = static_cast<BYTE>(i);

    // DSP data
    mic_hpf = 0;
    music_lowcut = 0;
    static const int kMicTypes[7] = {2, 1, 0, 0, 0, 0, 0};
    // Frequency indexes, not bytes: 310 is 0x0136 and BandMessage sends it as 01 36.
    static const int kMicFreqs[7] = {84, 238, 119, 155, 190, 274, 310};
    InitBandSet(mic_eqgain, mic_eqtype, mic_eqbw, mic_eqfreq, mic_eqres, mic_eqcur, kMicTypes, kMicFreqs);
    eq_spare = 0;
    static const int kMainTypes[5] = {0, 0, 0, 0, 0};
    static const int kMainFreqs[5] = {238, 238, 238, 238, 238};
    InitBandSet(main_eqgain, main_eqtype, main_eqbw, main_eqfreq, main_eqres, main_eqcur, kMainTypes,
                kMainFreqs);
    // Shares the mic tables, so changing those defaults changes the music EQ too.
    InitBandSet(music_eqgain, music_eqtype, music_eqbw, music_eqfreq, music_eqres, music_eqcur, kMicTypes,
                kMicFreqs);
    music_limiter = 0;
    music_limdecay = music_limhold = music_limattack = 10;
    static const int kThreeTypes[3] = {0, 0, 0};
    static const int kSubFreqs[3] = {119, 155, 238};
    InitBandSet(sub_eqgain, sub_eqtype, sub_eqbw, sub_eqfreq, sub_eqres, sub_eqcur, kThreeTypes, kSubFreqs);
    sub_hpfreq = 65;
    sub_hptype = 0;
    sub_lpfreq = 238;
    sub_lptype = 1;
    sub_xoversel = 0;
    sub_limiter = 0;
    sub_limdecay = sub_limhold = sub_limattack = 10;
    sub_phase = 0;
    sub_delay = 0;
    static const int kCenterFreqs[3] = {155, 238, 274};
    InitBandSet(center_eqgain, center_eqtype, center_eqbw, center_eqfreq, center_eqres, center_eqcur,
                kThreeTypes, kCenterFreqs);
    p5314 = 80;
    std::memset(config_in, 0, sizeof config_in);
}
