/*
 * Translates between the fields of CVxDATA and the fixed byte layouts exchanged with the unit.
 * Pack functions narrow fields to bytes, mostly after clearing the block so that bytes without a
 * field leave as 0; Unpack functions store the bytes back and limit many of them to their field's
 * range. Large blocks are built from shared helpers, so an offset moved in a helper moves in every
 * block that embeds it, and the matching Unpack has to follow. Buffers come without a length: the
 * caller must provide the whole block.
 */
#include "DeviceBlocks.h"

#include <algorithm>
#include <cstring>

#include "FieldRanges.h"
#include "LinkGlobals.h"
#include "ValueConversions.h"

namespace {

// Values the unit sends back are limited to their fields' ranges where
// pages, lists and combos index their tables with them.
using vxrange::Clamp;
using vxrange::ClampIn;
using vxrange::Field;

// Echo type 1 or 2 use the plain echo rows; the tap echoes use rows 28-32
// and 7 in the same bytes.
bool PlainEcho(BYTE type)
{
    // The type's top three bits choose the echo: 0x20-0x5F gives 1 or 2, while 0x60 gives 3 and so
    // takes the tap rows.
    int echo = type >> 5;
    return echo == 1 || echo == 2;
}

BYTE VolPhase(int vol, int phase)
{
    // The level has bits 0-6 and the phase bit 7, so level 5 with a phase set travels as 133. A
    // level above 127 would run into the phase bit.
    return static_cast<BYTE>(vol + (phase != 0 ? 128 : 0));
}

// Bytes 10-47 of an effect or preset block from 51 sub-parameter values.
void PackSubValues(BYTE type, const int* v, BYTE* o)
{
    o[10] = VolPhase(v[45], v[46]);
    o[11] = VolPhase(v[47], v[48]);
    o[12] = VolPhase(v[49], v[50]);
    o[13] = static_cast<BYTE>(v[0]);
    // Bytes 14, 18 and 26 are not written here; they are 0 because both callers clear the block
    // first.
    for (int i = 0; i < 3; ++i)
        o[15 + i] = static_cast<BYTE>(v[33 + i]);
    o[19] = static_cast<BYTE>(v[36]);
    o[20] = static_cast<BYTE>(v[37]);
    // Only the row set that fits the type is sent, as both share bytes 21-25 and 34. The other set
    // is lost: after a round trip through UnpackSubValues both sets hold the values of the one
    // sent.
    const bool plain = PlainEcho(type);
    for (int i = 0; i < 4; ++i)
        o[21 + i] = static_cast<BYTE>(plain ? v[3 + i] : v[29 + i]);
    o[25] = static_cast<BYTE>(plain ? v[2] : v[28]);
    for (int i = 0; i < 7; ++i)
        o[27 + i] = VolPhase(v[21 + i], v[38 + i]);
    o[34] = static_cast<BYTE>(plain ? v[1] : v[7]);
    for (int i = 0; i < 13; ++i)
        o[35 + i] = static_cast<BYTE>(v[8 + i]);
}

// Reverses PackSubValues: the shared bytes go to both echo row sets, the
// phase bits become 0 or 1. Every value a byte carries is one its row holds,
// so the unit's values pass as they come.
void UnpackSubValues(const BYTE* in, int* v)
{
    for (int i = 0; i < 3; ++i) {
        v[45 + 2 * i] = in[10 + i] & 0x7F;
        v[46 + 2 * i] = in[10 + i] >> 7;
    }
    v[0] = in[13];
    for (int i = 0; i < 3; ++i)
        v[33 + i] = in[15 + i];
    v[36] = in[19];
    v[37] = in[20];
    for (int i = 0; i < 4; ++i) {
        v[29 + i] = in[21 + i];
        v[3 + i] = in[21 + i];
    }
    v[28] = in[25];
    v[2] = in[25];
    for (int i = 0; i < 7; ++i) {
        v[21 + i] = in[27 + i] & 0x7F;
        v[38 + i] = in[27 + i] >> 7;
    }
    v[7] = in[34];
    v[1] = in[34];
    for (int i = 0; i < 13; ++i)
        v[8 + i] = in[35 + i];
}

// Effect EQ bytes 2-9: gains of bands 1-3, frequencies of bands 1-3, gain
// and frequency of band 4.
template <typename T>
void PackEffectEq(const T* gain, const T* freq, BYTE* o)
{
    // Both arrays count bands from 1, so element 0 is never sent. Band 4 lies behind the two
    // groups of three, hence outside the loop.
    for (int b = 1; b <= 3; ++b) {
        o[1 + b] = static_cast<BYTE>(gain[b]);
        o[4 + b] = static_cast<BYTE>(freq[b]);
    }
    o[8] = static_cast<BYTE>(gain[4]);
    o[9] = static_cast<BYTE>(freq[4]);
}

template <typename T>
void UnpackEffectEq(const BYTE* in, T* gain, T* freq)
{
    for (int b = 1; b <= 4; ++b) {
        int g = b < 4 ? in[1 + b] : in[8];
        int f = b < 4 ? in[4 + b] : in[9];
        gain[b] = static_cast<T>(Clamp(Field::EffEqGain, g, b));
        freq[b] = static_cast<T>(Clamp(Field::EffEqFreq, f, b));
    }
}

// Levels carried next to an effect: music, mic, effect, sub (+ 30), centre
// direct and centre effect, in this order from `in`.
void UnpackLevels(CVxDATA& d, const BYTE* in)
{
    // Clamp, not ClampIn: these levels are held to their field's own range and not to the maxima
    // stored in d.
    d.music_vol = Clamp(Field::MusicVol, in[0]);
    d.mic_vol = Clamp(Field::MicVol, in[1]);
    d.eff_vol = Clamp(Field::EffVol, in[2]);
    d.sub_vol = Clamp(Field::SubVol, vxconv::SubVolFromWire(in[3]));
    d.center_directvol = Clamp(Field::CenterDirectVol, in[4]);
    d.center_effvol = Clamp(Field::CenterEffVol, in[5]);
}

// One EQ band on the wire: gain, type, width, frequency high, frequency low.
void PackBands(const int* gain, const int* type, const int* bw, const int* freq, int n, BYTE* o)
{
    // Only the low 16 bits of a frequency travel: 1000 goes out as 3 and 232. A band takes five
    // bytes, which fixes where the next group of bands can start.
    for (int i = 0; i < n; ++i, o += 5) {
        o[0] = static_cast<BYTE>(gain[i]);
        o[1] = static_cast<BYTE>(type[i]);
        o[2] = static_cast<BYTE>(bw[i]);
        o[3] = static_cast<BYTE>(freq[i] >> 8);
        o[4] = static_cast<BYTE>(freq[i]);
    }
}

// The gain range is the caller's choice because the main equaliser has one of its own. The
// frequency is joined before it is limited, so 3 and 232 are checked as 1000.
void UnpackBands(const BYTE* in, int n, Field gainField, int* gain, int* type, int* bw, int* freq)
{
    for (int i = 0; i < n; ++i, in += 5) {
        gain[i] = Clamp(gainField, in[0]);
        type[i] = Clamp(Field::BandType, in[1]);
        bw[i] = Clamp(Field::BandWidth, in[2]);
        freq[i] = Clamp(Field::BandFreq, (in[3] << 8) | in[4]);
    }
}

// The prefix p is pasted into four field names, so mic gives mic_eqgain and its three companions.
// They reach PackBands as plain int pointers, so the compiler would not notice two of them
// swapped.
#define VX_PACK_BANDS(d, p, n, o)                                                                            \
    PackBands((d).p##_eqgain, (d).p##_eqtype, (d).p##_eqbw, (d).p##_eqfreq, (n), (o))
#define VX_UNPACK_BANDS(in, n, gfield, d, p)                                                                 \
    UnpackBands((in), (n), (gfield), (d).p##_eqgain, (d).p##_eqtype, (d).p##_eqbw, (d).p##_eqfreq)

void Put16(BYTE* o, int v)
{
    o[0] = static_cast<BYTE>(v >> 8);
    o[1] = static_cast<BYTE>(v);
}

int Get16(const BYTE* in)
{
    return (in[0] << 8) | in[1];
}

// Text of a fixed-width name field as it travels: the characters up to the
// first NUL, blanks after it.
void PutNameBlankPadded(BYTE* o, const char* name, int n)
{
    // A name that fills all n characters needs no terminator. Once a NUL is met the source is no
    // longer read, so stale characters stay behind: AB, NUL, X in four bytes leaves as AB and two
    // blanks.
    bool ended = false;
    for (int i = 0; i < n; ++i) {
        if (!ended && name[i] == '\0')
            ended = true;
        o[i] = ended ? ' ' : static_cast<BYTE>(name[i]);
    }
}

bool ValidSlot(int slot)
{
    return slot >= 0 && slot < PRESET_SLOTS;
}
// Refuses MEM_COUNT itself, although mem_name has a row there: that extra row holds the name for
// the next store, and a read must not overwrite it.
bool ValidMemory(int k)
{
    return k >= 0 && k < MEM_COUNT;
}

APPLANG CurrentLang()
{
    return ver_lang == LANG_ENG ? LANG_ENG : LANG_CHS;
}

// Device settings shared by the configuration and current-state blocks:
// limit each to its range, the maxima first since they bound the others.
void ClampSettings(CVxDATA& d)
{
    // ClampIn works out its bounds from d, so an initial volume must follow its maximum. In the
    // other order it would be held against a maximum that is still as the unit sent it.
    d.mic_maxvol = Clamp(Field::MicMaxVol, d.mic_maxvol);
    d.mic_initvol = ClampIn(d, Field::MicInitVol, d.mic_initvol);
    d.eff_maxvol = Clamp(Field::EffMaxVol, d.eff_maxvol);
    d.eff_initvol = ClampIn(d, Field::EffInitVol, d.eff_initvol);
    d.music_maxvol = Clamp(Field::MusicMaxVol, d.music_maxvol);
    d.music_initvol = ClampIn(d, Field::MusicInitVol, d.music_initvol);
    d.center_maxvol = Clamp(Field::CenterMaxVol, d.center_maxvol);
    d.center_initvol = ClampIn(d, Field::CenterInitVol, d.center_initvol);
    d.sub_maxvol = Clamp(Field::SubMaxVol, d.sub_maxvol);
    d.sub_initvol = ClampIn(d, Field::SubInitVol, d.sub_initvol);
    d.sub_singvol = ClampIn(d, Field::SubSingVol, d.sub_singvol);
    d.sub_discvol = ClampIn(d, Field::SubDiscVol, d.sub_discvol);
    d.mic_gate = Clamp(Field::MicGate, d.mic_gate);
    d.music_gate = Clamp(Field::MusicGate, d.music_gate);
    d.mic_hpf = Clamp(Field::MicHpf, d.mic_hpf);
    d.music_lowcut = Clamp(Field::MusicLowcut, d.music_lowcut);
    d.exc_limit = Clamp(Field::ExcLimit, d.exc_limit);
    d.exc_threshold = ClampIn(d, Field::ExcThreshold, d.exc_threshold);
    d.exc_intensity = Clamp(Field::ExcIntensity, d.exc_intensity);
    d.exc_attack = Clamp(Field::ExcAttack, d.exc_attack);
    d.exc_release = Clamp(Field::ExcRelease, d.exc_release);
}

}  // namespace

// ---------------------------------------------------------------- effect

void PackEffectBlock(const CVxDATA& d, BYTE* o)
{
    std::memset(o, 0, EFFECT_BLOCK_LEN);
    o[0] = d.eff_type;
    o[1] = static_cast<BYTE>(d.eff_mix);
    PackEffectEq(d.eff_eqgain, d.eff_eqfreq, o);
    PackSubValues(d.eff_type, d.sub_val, o);
    o[48] = 0xAA;
    o[49] = static_cast<BYTE>(d.music_delay);
    o[50] = static_cast<BYTE>(d.music_balance);
    // Bytes 51-56 are levels on the way out. UnpackEffectBlockEx stores the same positions as
    // p5515 and p5517 values, while UnpackMemoryEffectBlock also reads them as levels.
    o[51] = static_cast<BYTE>(d.music_vol);
    o[52] = static_cast<BYTE>(d.mic_vol);
    o[53] = static_cast<BYTE>(d.eff_vol);
    o[54] = static_cast<BYTE>(vxconv::SubVolToWire(d.sub_vol));
    o[55] = static_cast<BYTE>(d.center_directvol);
    o[56] = static_cast<BYTE>(d.center_effvol);
    o[57] = static_cast<BYTE>(d.p55f3);
    o[58] = 0xFF;
    o[59] = 0x11;
    o[60] = 0x22;
}

void UnpackEffectBlock(CVxDATA& d, const BYTE* in)
{
    d.eff_type = in[0];
    d.eff_mix = Clamp(Field::EffMix, in[1]);
    UnpackSubValues(in, d.sub_val);
}

void UnpackEffectBlockEx(CVxDATA& d, const BYTE* in)
{
    UnpackEffectBlock(d, in);
    UnpackEffectEq(in, d.eff_eqgain, d.eff_eqfreq);
    d.music_delay = Clamp(Field::MusicDelay, in[49]);
    d.music_balance = Clamp(Field::MusicBalance, in[50]);
    d.p5515_b2 = in[51];
    d.p5515_b1 = in[52];
    d.p5515_b3 = in[53];
    d.p5517_b2 = in[54];
    d.p5517_b1 = in[55];
    d.p5517_b3 = in[56];
    d.p55f3 = in[57];
}

void UnpackMemoryEffectBlock(CVxDATA& d, const BYTE* in)
{
    // Bytes 51-56 are read twice: first into the p5515 and p5517 fields, then as levels. A caller
    // that must keep those fields has to save them first.
    UnpackEffectBlockEx(d, in);
    UnpackLevels(d, in + 51);
}

// ---------------------------------------------------------------- presets

bool PackPresetBlock(const CVxDATA& d, int slot, APPLANG lang, BYTE* o)
{
    if (!ValidSlot(slot))
        return false;
    std::memset(o, 0, PRESET_BLOCK_LEN);
    o[0] = d.preset_type[slot];
    o[1] = d.preset_mix[slot];
    PackEffectEq(d.preset_eqgain[slot], d.preset_eqfreq[slot], o);
    PackSubValues(d.preset_type[slot], d.preset_subval[slot], o);
    o[48] = 0xAA;
    // Channel byte 0 is not sent; its place, byte 48, carries the constant. Channel byte 1 goes to
    // byte 49 and channel byte 9 to byte 57.
    for (int i = 1; i <= 9; ++i)
        o[48 + i] = d.preset_chan[slot][i];
    const char* name = lang == LANG_ENG ? d.preset_name_eng[slot] : d.preset_name_chs[slot];
    for (int i = 0; i < PRESET_NAME_LEN && name[i] != '\0'; ++i)
        o[PRESET_NAME_OFFSET + i] = static_cast<BYTE>(name[i]);
    return true;
}

namespace {

// Bytes 0-47 of a preset block into slot `slot`.
void UnpackPresetEffect(CVxDATA& d, int slot, const BYTE* in)
{
    d.preset_type[slot] = in[0];
    d.preset_mix[slot] = static_cast<BYTE>(Clamp(Field::EffMix, in[1]));
    UnpackEffectEq(in, d.preset_eqgain[slot], d.preset_eqfreq[slot]);
    UnpackSubValues(in, d.preset_subval[slot]);
}

void TakePresetName(char* row, const BYTE* in)
{
    std::memcpy(row, in + PRESET_NAME_OFFSET, PRESET_NAME_LEN);
    row[PRESET_NAME_LEN] = '\0';
}

}  // namespace

// Reverses PackPresetBlock for the same language: only that language's name is replaced, and
// channel byte 0 keeps its value because byte 48 is the constant. A bad slot changes nothing.
bool UnpackPresetData(CVxDATA& d, int slot, APPLANG lang, const BYTE* in)
{
    if (!ValidSlot(slot))
        return false;
    UnpackPresetEffect(d, slot, in);
    for (int i = 1; i <= 9; ++i)
        d.preset_chan[slot][i] = in[48 + i];
    TakePresetName(lang == LANG_ENG ? d.preset_name_eng[slot] : d.preset_name_chs[slot], in);
    return true;
}

// Unlike UnpackPresetData it takes byte 48 into channel byte 0, leaves both names alone and
// changes the current levels of d. Those start at byte 50, one earlier than in a memory's effect
// block, so bytes 50-55 end up both in the slot and in the levels.
bool UnpackPresetBlock(CVxDATA& d, int slot, const BYTE* in)
{
    if (!ValidSlot(slot))
        return false;
    UnpackPresetEffect(d, slot, in);
    for (int i = 0; i <= 9; ++i)
        d.preset_chan[slot][i] = in[48 + i];
    UnpackLevels(d, in + 50);
    return true;
}

bool UnpackPresetChunk(CVxDATA& d, const BYTE* chunk)
{
    const int slot = chunk[0];
    // The unit's last slot is the staging entry of the next store name.
    if (slot >= PRESET_SLOTS - 1)
        return false;
    UnpackPresetBlock(d, slot, chunk + 1);
    TakePresetName(d.preset_name_chs[slot], chunk + 1);
    return true;
}

bool PackPresetChunk(const CVxDATA& d, int slot, APPLANG lang, BYTE* o)
{
    if (!ValidSlot(slot))
        return false;
    o[0] = static_cast<BYTE>(slot);
    return PackPresetBlock(d, slot, lang, o + 1);
}

// Sends the current effect, not the stored row of preset_cur, which only fills the slot byte. The
// name comes from preset_stagename and goes in after PackEffectBlock, which first clears its own
// length.
void PackPresetStoreChunk(const CVxDATA& d, BYTE* o)
{
    std::memset(o, 0, PRESET_CHUNK_LEN);
    o[0] = static_cast<BYTE>(d.preset_cur);
    PackEffectBlock(d, o + 1);
    PutNameBlankPadded(o + 1 + PRESET_NAME_OFFSET, d.preset_stagename, PRESET_NAME_LEN);
}

bool PackPresetDataOld(const CVxDATA& d, int slot, BYTE* o)
{
    // The local block is needed because PackPresetBlock clears and fills PRESET_BLOCK_LEN bytes,
    // while o has to hold only EFFECT_RX_LEN; the rest of the block is dropped.
    BYTE block[PRESET_BLOCK_LEN];
    if (!PackPresetBlock(d, slot, LANG_CHS, block))
        return false;
    std::memcpy(o, block, EFFECT_RX_LEN);
    return true;
}

// ---------------------------------------------------------------- DSP

void PackDspPart1(const CVxDATA& d, BYTE* o)
{
    // The offsets are literals: 35 leaves room for seven mic bands of five bytes, and 50 for three
    // centre bands after them. Larger counts need new offsets here and in UnpackDspBlock.
    std::memset(o, 0, DSP_PART1_LEN);
    VX_PACK_BANDS(d, mic, MIC_BANDS, o);
    VX_PACK_BANDS(d, center, CENTER_BANDS, o + 35);
    o[50] = static_cast<BYTE>(d.music_limiter);
    o[51] = static_cast<BYTE>(d.music_limattack);
    o[52] = static_cast<BYTE>(d.music_limhold);
    o[53] = static_cast<BYTE>(d.music_limdecay);
}

void PackDspPart2(const CVxDATA& d, BYTE* o)
{
    std::memset(o, 0, DSP_PART2_LEN);
    VX_PACK_BANDS(d, music, MUSIC_BANDS, o);
    VX_PACK_BANDS(d, sub, SUB_BANDS, o + 35);
    o[50] = static_cast<BYTE>(d.sub_hptype);
    Put16(o + 51, d.sub_hpfreq);
    o[53] = static_cast<BYTE>(d.sub_lptype);
    Put16(o + 54, d.sub_lpfreq);
    o[56] = static_cast<BYTE>(d.sub_phase);
    Put16(o + 57, d.sub_delay);
    o[59] = static_cast<BYTE>(d.sub_limiter);
    o[60] = static_cast<BYTE>(d.sub_limattack);
    o[61] = static_cast<BYTE>(d.sub_limhold);
    o[62] = static_cast<BYTE>(d.sub_limdecay);
    // Four switches share byte 63 with fbk_level, so music bypass on with level 3 gives 0x23. The
    // mask keeps a level above 15 out of the switch bits.
    o[63] =
        static_cast<BYTE>((d.center_eqbypass ? 0x80 : 0) | (d.sub_eqbypass ? 0x40 : 0) |
                          (d.music_eqbypass ? 0x20 : 0) | (d.mic_eqbypass ? 0x10 : 0) | (d.fbk_level & 0x0F));
}

void PackDspPart3(const CVxDATA& d, BYTE* o)
{
    std::memset(o, 0, DSP_PART3_LEN);
    VX_PACK_BANDS(d, main, MAIN_BANDS, o);
    o[25] = static_cast<BYTE>(d.main_musicvol);
    o[26] = static_cast<BYTE>(d.main_directvol);
    o[27] = static_cast<BYTE>(d.main_effvol);
    o[28] = static_cast<BYTE>(d.main_eqbypass);
    o[29] = static_cast<BYTE>(d.main_vol);
}

void UnpackDspBlock(CVxDATA& d, const BYTE* in)
{
    const BYTE* p1 = in;
    VX_UNPACK_BANDS(p1, MIC_BANDS, Field::BandGain, d, mic);
    VX_UNPACK_BANDS(p1 + 35, CENTER_BANDS, Field::BandGain, d, center);
    d.music_limiter = p1[50];
    d.music_limattack = Clamp(Field::LimiterTime, p1[51]);
    d.music_limhold = Clamp(Field::LimiterTime, p1[52]);
    d.music_limdecay = Clamp(Field::LimiterTime, p1[53]);

    const BYTE* p2 = in + DSP_PART2_OFFSET;
    VX_UNPACK_BANDS(p2, MUSIC_BANDS, Field::BandGain, d, music);
    VX_UNPACK_BANDS(p2 + 35, SUB_BANDS, Field::BandGain, d, sub);
    d.sub_hptype = Clamp(Field::SubHpType, p2[50]);
    d.sub_hpfreq = Clamp(Field::SubHpFreq, Get16(p2 + 51));
    d.sub_lptype = Clamp(Field::SubLpType, p2[53]);
    d.sub_lpfreq = Clamp(Field::SubLpFreq, Get16(p2 + 54));
    d.sub_phase = p2[56];
    d.sub_delay = Clamp(Field::SubDelay, Get16(p2 + 57));
    d.sub_limiter = p2[59];
    d.sub_limattack = Clamp(Field::LimiterTime, p2[60]);
    d.sub_limhold = Clamp(Field::LimiterTime, p2[61]);
    d.sub_limdecay = Clamp(Field::LimiterTime, p2[62]);
    // 0x23 gives music bypass 1 and fbk_level 3. The four low bits can hold up to 15, beyond the
    // field's top of 5, hence the limit after the mask.
    const BYTE sw = p2[63];
    d.center_eqbypass = (sw >> 7) & 1;
    d.sub_eqbypass = (sw >> 6) & 1;
    d.music_eqbypass = (sw >> 5) & 1;
    d.mic_eqbypass = (sw >> 4) & 1;
    d.fbk_level = Clamp(Field::FbkLevel, sw & 0x0F);

    const BYTE* p3 = in + DSP_PART3_OFFSET;
    VX_UNPACK_BANDS(p3, MAIN_BANDS, Field::MainBandGain, d, main);
    d.main_musicvol = Clamp(Field::MainMusicVol, p3[25]);
    d.main_directvol = Clamp(Field::MainDirectVol, p3[26]);
    d.main_effvol = Clamp(Field::MainEffVol, p3[27]);
    d.main_eqbypass = p3[28];
    d.main_vol = Clamp(Field::MainVol, p3[29]);
}

// ---------------------------------------------------------------- configuration

namespace {
// Fixed bytes of the configuration block as the PC packs it; unpacking
// ignores them.
constexpr BYTE kConfigFirstByte = 0x33;
constexpr BYTE kConfigByte30 = 0x30;
}  // namespace

void PackConfigBlock(const CVxDATA& d, BYTE* o)
{
    std::memset(o, 0, CONFIG_BLOCK_LEN);
    o[0] = kConfigFirstByte;
    o[1] = static_cast<BYTE>(d.mic_maxvol);
    o[2] = static_cast<BYTE>(d.mic_initvol);
    o[3] = static_cast<BYTE>(d.eff_maxvol);
    o[4] = static_cast<BYTE>(d.eff_initvol);
    o[5] = static_cast<BYTE>(d.mic_gate);
    o[6] = static_cast<BYTE>(d.mic_hpf);
    o[7] = d.p5314;
    o[8] = static_cast<BYTE>(vxconv::SubVolToWire(d.sub_singvol));
    o[9] = static_cast<BYTE>(vxconv::SubVolToWire(d.sub_discvol));
    // The mode and line bits are replaced, not OR-ed into what the unit last
    // reported, or a line change from 5 to 2 would go out as 7.
    o[10] = static_cast<BYTE>((d.sysopt2 & ~0x17) | (d.oper_mode == 0 ? 0x10 : 0) | (d.music_line & 0x07));
    o[11] = static_cast<BYTE>(d.music_maxvol);
    o[12] = static_cast<BYTE>(d.music_initvol);
    o[13] = static_cast<BYTE>(vxconv::SubVolToWire(d.sub_maxvol));
    o[14] = static_cast<BYTE>(vxconv::SubVolToWire(d.sub_initvol));
    o[15] = static_cast<BYTE>(d.music_gate);
    o[16] = static_cast<BYTE>(d.music_lowcut);
    o[17] = d.sysopt1;
    o[18] = static_cast<BYTE>(d.center_maxvol);
    o[19] = static_cast<BYTE>(d.center_initvol);
    o[20] = static_cast<BYTE>(d.exc_on);
    o[21] = static_cast<BYTE>(d.exc_threshold);
    o[22] = static_cast<BYTE>(d.exc_intensity);
    o[23] = static_cast<BYTE>(d.exc_limit);
    o[24] = static_cast<BYTE>(d.exc_attack);
    o[25] = static_cast<BYTE>(d.exc_release);
    o[26] = (d.music_lockedit & 0x80) ? 1 : 0;
    o[30] = kConfigByte30;
}

// Stores raw values first and limits them together at the end, because an initial volume can only
// be judged once its maximum from the same block is in.
void UnpackConfigBlock(CVxDATA& d, const BYTE* in)
{
    d.mic_maxvol = in[1];
    d.mic_initvol = in[2];
    d.eff_maxvol = in[3];
    d.eff_initvol = in[4];
    d.mic_gate = in[5];
    d.mic_hpf = in[6];
    d.p5314 = in[7];
    d.sub_singvol = vxconv::SubVolFromWire(in[8]);
    d.sub_discvol = vxconv::SubVolFromWire(in[9]);
    // The whole byte is kept besides the two fields split from it, so PackConfigBlock can return
    // the bits that have no field. Bit 4 is inverted: 0x15 gives oper_mode 0 and music_line 5.
    d.sysopt2 = in[10];
    d.oper_mode = (in[10] & 0x10) ? 0 : 1;
    d.music_line = in[10] & 0x07;
    d.music_maxvol = in[11];
    d.music_initvol = in[12];
    d.sub_maxvol = vxconv::SubVolFromWire(in[13]);
    d.sub_initvol = vxconv::SubVolFromWire(in[14]);
    d.music_gate = in[15];
    d.music_lowcut = in[16];
    d.sysopt1 = in[17];
    d.center_maxvol = in[18];
    d.center_initvol = in[19];
    d.exc_on = in[20];
    d.exc_threshold = in[21];
    d.exc_intensity = in[22];
    d.exc_limit = in[23];
    d.exc_attack = in[24];
    d.exc_release = in[25];
    // Any nonzero byte sets bit 7; the lower seven bits of music_lockedit do not travel and stay
    // as they were.
    if (in[26])
        d.music_lockedit |= 0x80;
    else
        d.music_lockedit &= 0x7F;
    ClampSettings(d);
}

// ---------------------------------------------------------------- current state

void UnpackCurrentBlock(CVxDATA& d, const BYTE* in)
{
    // eff_vol, mic_vol, sub_vol and music_vol are stored unlimited for now, since the maxima that
    // bound them arrive only in bytes 62-69.
    d.eff_vol = in[0];
    d.mic_vol = in[1];
    d.center_directvol = Clamp(Field::CenterDirectVol, in[2]);
    d.sub_vol = vxconv::SubVolFromWire(in[3]);
    d.music_vol = in[4];
    d.music_pitch = Clamp(Field::MusicPitch, in[5]);
    d.p5314 = in[46];
    d.center_effvol = Clamp(Field::CenterEffVol, in[47]);
    d.mic_hpf = in[48];
    d.music_lowcut = in[49];
    d.mic_lockmask = in[50];
    d.music_lockmask = in[51];
    d.sysopt1 = in[52];
    d.exc_on = in[52] & 0x80;
    // Bits 4 and 5 are both inverted: 0x12 gives music_line 2, oper_mode 0 and unlocked 1.
    d.sysopt2 = in[53];
    d.music_line = in[53] & 0x07;
    d.oper_mode = (in[53] & 0x10) ? 0 : 1;
    d.unlocked = (in[53] & 0x20) ? 0 : 1;
    // Bit 6 of byte 53 has no known meaning; it is kept in sysopt2 only and
    // does not reach fbk_level (0..5), which the DSP block read supplies.
    d.p5515_b1 = in[54];
    d.p5515_b2 = in[55];
    d.music_balance = Clamp(Field::MusicBalance, in[56]);
    d.p55f3 = in[57];
    d.sub_singvol = vxconv::SubVolFromWire(in[58]);
    d.sub_discvol = vxconv::SubVolFromWire(in[59]);
    d.music_gate = in[60];
    d.music_initvol = in[61];
    d.music_maxvol = in[62];
    d.sub_initvol = vxconv::SubVolFromWire(in[63]);
    d.sub_maxvol = vxconv::SubVolFromWire(in[64]);
    d.mic_gate = in[65];
    d.mic_initvol = in[66];
    d.mic_maxvol = in[67];
    d.eff_initvol = in[68];
    d.eff_maxvol = in[69];
    d.music_delay = Clamp(Field::MusicDelay, in[70]);
    d.center_initvol = in[72];
    d.center_maxvol = in[73];
    d.exc_threshold = in[74];
    d.exc_intensity = in[75];
    d.exc_limit = in[76];
    d.exc_attack = in[77];
    d.exc_release = in[78];
    d.p5517_b2 = in[80];
    d.p5517_b1 = in[81];
    d.p5515_b3 = in[82];
    d.p5517_b3 = in[83];
    ClampSettings(d);
    d.mic_vol = ClampIn(d, Field::MicVol, d.mic_vol);
    d.eff_vol = ClampIn(d, Field::EffVol, d.eff_vol);
    d.music_vol = ClampIn(d, Field::MusicVol, d.music_vol);
    d.sub_vol = ClampIn(d, Field::SubVol, d.sub_vol);
    // Runs last, so its values win: music_delay, music_balance, p55f3 and the p5515 and p5517
    // fields set above are overwritten from the embedded effect block. The volumes just limited
    // stay, as this form reads no levels.
    UnpackEffectBlockEx(d, in + CURRENT_EFFECT_OFFSET);
}

// ---------------------------------------------------------------- memories

namespace {

// Bytes 2-91 of a memory record (= chunk 3 from its byte 1): effect block,
// three zero bytes, name 0-9, six zero bytes, name 10-19.
void PackMemoryEffectAndName(const CVxDATA& d, BYTE* o)
{
    std::memset(o, 0, 90);
    PackEffectBlock(d, o);
    char name[MEM_NAME_LEN];
    // The name is that of the extra row past the last memory, not of the memory being written, so
    // it has to be put there before packing.
    std::memcpy(name, d.mem_name[MEM_COUNT], MEM_NAME_LEN);
    BYTE padded[MEM_NAME_LEN];
    PutNameBlankPadded(padded, name, MEM_NAME_LEN);
    // The offsets count from the start of a record, while o stands at its byte 2.
    std::memcpy(o + (MEMREC_NAME_LO - 2), padded, 10);
    std::memcpy(o + (MEMREC_NAME_HI - 2), padded + 10, 10);
}

}  // namespace

// Returns the chunk's length, or 0 with o untouched for an n outside 1-4. Byte 0 is written after
// the switch because each case clears the whole chunk. DSP part 3 is chunk 4, behind the effect
// and name.
int PackMemoryStoreChunk(const CVxDATA& d, int n, BYTE* o)
{
    int len = 0;
    switch (n) {
    case 1:
        len = MEM_CHUNK1_LEN;
        std::memset(o, 0, len);
        PackDspPart1(d, o + 1);
        break;
    case 2:
        len = MEM_CHUNK2_LEN;
        std::memset(o, 0, len);
        PackDspPart2(d, o + 1);
        break;
    case 3:
        len = MEM_CHUNK3_LEN;
        std::memset(o, 0, len);
        PackMemoryEffectAndName(d, o + 1);
        break;
    case 4:
        len = MEM_CHUNK4_LEN;
        std::memset(o, 0, len);
        PackDspPart3(d, o + 1);
        break;
    default: return 0;
    }
    o[0] = static_cast<BYTE>(d.mem_cur);
    return len;
}

// Marks the record used whatever mem_used says. The index only fills its byte: settings and name
// are the current ones in d, so they must be loaded there before each call.
void PackMemoryRecord(const CVxDATA& d, int index, BYTE* o)
{
    std::memset(o, 0, MEM_RECORD_LEN);
    o[MEMREC_INDEX] = static_cast<BYTE>(index);
    o[MEMREC_USED] = 1;
    PackMemoryEffectAndName(d, o + MEMREC_EFFECT);
    PackDspPart1(d, o + MEMREC_DSP1);
    PackDspPart2(d, o + MEMREC_DSP2);
    PackDspPart3(d, o + MEMREC_DSP3);
}

// A result of 0 means the flag is neither 0 nor 1, so no length is known and it cannot serve as a
// byte count to wait for.
int MemoryImageLength(BYTE usedFlag)
{
    if (usedFlag == 1)
        return MEM_IMAGE_LEN;
    if (usedFlag == 0)
        return MEM_EMPTY_IMAGE_LEN;
    return 0;
}

bool UnpackMemoryRecordName(CVxDATA& d, int k, const BYTE* rec)
{
    if (!ValidMemory(k))
        return false;
    char* row = d.mem_name[k];
    // Any nonzero flag becomes 1, so mem_used holds 0 or 1 after a record; UnpackDirEntry keeps
    // the byte as it came.
    d.mem_used[k] = rec[MEMREC_USED] ? 1 : 0;
    if (rec[MEMREC_USED] != 0) {
        std::memcpy(row, rec + MEMREC_NAME_LO, 10);
        std::memcpy(row + 10, rec + MEMREC_NAME_HI, 10);
    } else {
        row[0] = '\0';
    }
    row[MEM_NAME_LEN] = '\0';
    return true;
}

// Here the name lies in one piece from byte 2, not in two halves as in a record. Byte 0 is not
// read: the caller's k decides the row, and a k out of range changes nothing.
bool UnpackDirEntry(CVxDATA& d, int k, const BYTE* entry)
{
    if (!ValidMemory(k))
        return false;
    char* row = d.mem_name[k];
    d.mem_used[k] = entry[1];
    if (entry[1] != 0)
        std::memcpy(row, entry + 2, MEM_NAME_LEN);
    else
        row[0] = '\0';
    row[MEM_NAME_LEN] = '\0';
    return true;
}

// ---------------------------------------------------------------- code tables, logo, identity

void PackIrBlock(const CVxDATA& d, BYTE* o)
{
    std::memcpy(o, d.ir_code, IR_BLOCK_LEN);
}

void UnpackIrBlock(CVxDATA& d, const BYTE* in)
{
    std::memcpy(d.ir_code, in, IR_BLOCK_LEN);
}

void PackCrsBlock(const CVxDATA& d, BYTE* o)
{
    std::memcpy(o, d.crs_set, CRS_SET_LEN);
    std::memcpy(o + CRS_SET_LEN, d.crs_code, CODE_TRAVEL);
}

void UnpackCrsBlock(CVxDATA& d, const BYTE* in)
{
    std::memcpy(d.crs_set, in, CRS_SET_LEN);
    std::memcpy(d.crs_code, in + CRS_SET_LEN, CODE_TRAVEL);
}

void PackLogoBlock(const CVxDATA& d, BYTE* o)
{
    PutNameBlankPadded(o, d.logo1, LOGO_LINE_LEN);
    PutNameBlankPadded(o + LOGO_LINE_LEN, d.logo2, LOGO_LINE_LEN);
}

// Blanks added by PackLogoBlock are kept, so a short line comes back padded to LOGO_LINE_LEN. Both
// rows need one place more for the NUL.
void UnpackLogoBlock(CVxDATA& d, const BYTE* in)
{
    std::memcpy(d.logo1, in, LOGO_LINE_LEN);
    d.logo1[LOGO_LINE_LEN] = '\0';
    std::memcpy(d.logo2, in + LOGO_LINE_LEN, LOGO_LINE_LEN);
    d.logo2[LOGO_LINE_LEN] = '\0';
}

void ReadIdentity(const BYTE* in, char letters[IDENTITY_LETTERS + 1])
{
    std::memcpy(letters, in + 1, IDENTITY_LETTERS);
    letters[IDENTITY_LETTERS] = '\0';
}

// ---------------------------------------------------------------- CVxDATA members

BYTE* CVxDATA::SEND_TO_MCU_Effect(BYTE* buf) const
{
    PackEffectBlock(*this, buf);
    return buf;
}

// The language is read from ver_lang at the call, so packing and unpacking a slot around a
// language change touches different name tables. Returns 0 for an invalid slot.
int CVxDATA::PresetDataToBuf(BYTE* buf, int slot) const
{
    return PackPresetBlock(*this, slot, CurrentLang(), buf) ? 1 : 0;
}

int CVxDATA::BufToPresetData(int slot, const BYTE* buf)
{
    return UnpackPresetData(*this, slot, CurrentLang(), buf) ? 1 : 0;
}

BYTE* CVxDATA::SEND_TO_MCU_1701DATA1(BYTE* buf) const
{
    PackDspPart1(*this, buf);
    return buf;
}

BYTE* CVxDATA::SEND_TO_MCU_1701DATA2(BYTE* buf) const
{
    PackDspPart2(*this, buf);
    return buf;
}

BYTE* CVxDATA::SEND_TO_MCU_1701DATA3(BYTE* buf) const
{
    PackDspPart3(*this, buf);
    return buf;
}

// Returns 1 in every case: UnpackDspBlock reports no failure, so the result tells nothing about
// the bytes.
int CVxDATA::BUF80H_TO_1701DATA(const BYTE* buf)
{
    UnpackDspBlock(*this, buf);
    return 1;
}

int CVxDATA::Config2Buf(BYTE* buf) const
{
    PackConfigBlock(*this, buf);
    return 1;
}

int CVxDATA::Buf2Config(const BYTE* buf)
{
    UnpackConfigBlock(*this, buf);
    return 1;
}
