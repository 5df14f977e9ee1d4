// The range of every data-model field that has one, written once. The block
// unpackers, the memory operations, the document loader, the file readers and
// the dialogs limit values through these rows, so a value that is safe to
// index a table with on one path is safe on every path.
#pragma once

#include "CVxDATA.h"
#include "FrequencyTables.h"
#include "ValueConversions.h"

#include <iterator>
#include <span>

namespace vxrange {

enum class Field : int {
    // levels
    MicVol,
    MicInitVol,
    MicMaxVol,
    MicGate,
    EffVol,
    EffInitVol,
    EffMaxVol,
    MainVol,
    MainMusicVol,
    MainDirectVol,
    MainEffVol,
    CenterDirectVol,
    CenterEffVol,
    // effect state; the effect-select byte as its two halves
    EffEcho,
    EffReverb,
    EffCurSub,
    EffMix,
    SubVal,     // rows 0..50
    EffEqGain,  // entries 1..4
    EffEqFreq,  // entries 1..4
    // device settings
    FbkLevel,
    ExcIntensity,
    ExcThreshold,
    ExcLimit,
    ExcAttack,
    ExcRelease,
    MusicVol,
    MusicInitVol,
    MusicMaxVol,
    SubVol,
    SubInitVol,
    SubMaxVol,
    SubSingVol,
    SubDiscVol,
    MusicBalance,
    P5515B1,
    P5515B2,
    MusicGate,
    MusicPitch,
    P55F3,
    MusicDelay,
    CenterInitVol,
    CenterMaxVol,
    // DSP data
    MicHpf,
    MusicLowcut,
    BandGain,      // eqgain of the MIC, MUSIC, SUB and CENTER bands
    MainBandGain,  // eqgain of the MAIN bands
    BandType,
    BandWidth,
    BandFreq,
    LimiterTime,  // attack, hold and decay of both limiters
    SubHpFreq,
    SubHpType,
    SubLpFreq,
    SubLpType,
    SubDelay,
    Count
};

struct Range {
    int min;
    int max;
};

struct FieldRange {
    Field field;
    const char* name;  // the data-model field(s) it limits
    int min;
    int max;  // of an array whose entries differ: the widest entry's
    // The maximum that caps the field inside the model (a current or
    // power-on volume under its maximum volume), or null.
    int CVxDATA::*bound;
    // Entries of an array that hold values (first, count); an entry outside
    // them is never used and keeps 0. A plain field: 0, 1.
    int first;
    int count;
};

namespace detail {

constexpr FieldRange R(Field f, const char* name, int min, int max, int CVxDATA::*bound = nullptr)
{
    return FieldRange{f, name, min, max, bound, 0, 1};
}

constexpr FieldRange Array(Field f, const char* name, int min, int max, int first, int count)
{
    return FieldRange{f, name, min, max, nullptr, first, count};
}

}  // namespace detail

// Levels are steps (dB = v - 26 for the mic, v - 30 for the others); the sub
// volumes are dB. Each maximum volume bounds the current and power-on values.
inline constexpr FieldRange kFieldRanges[] = {
    detail::R(Field::MicVol, "mic_vol", 0, 32, &CVxDATA::mic_maxvol),
    detail::R(Field::MicInitVol, "mic_initvol", 0, 32, &CVxDATA::mic_maxvol),
    detail::R(Field::MicMaxVol, "mic_maxvol", 0, 32),
    detail::R(Field::MicGate, "mic_gate", 0, 8),
    detail::R(Field::EffVol, "eff_vol", 0, 30, &CVxDATA::eff_maxvol),
    detail::R(Field::EffInitVol, "eff_initvol", 0, 30, &CVxDATA::eff_maxvol),
    detail::R(Field::EffMaxVol, "eff_maxvol", 0, 30),
    detail::R(Field::MainVol, "main_vol", 0, 30),
    detail::R(Field::MainMusicVol, "main_musicvol", 0, 30),
    detail::R(Field::MainDirectVol, "main_directvol", 0, 30),
    detail::R(Field::MainEffVol, "main_effvol", 0, 30),
    detail::R(Field::CenterDirectVol, "center_directvol", 0, 30),
    detail::R(Field::CenterEffVol, "center_effvol", 0, 30),
    // Every echo and reverb type the select byte can hold: each has its rows
    // (an echo type above 4 shows none), and the factory presets use reverb
    // types 15-21 beyond the named ones.
    detail::R(Field::EffEcho, "eff_type echo (bits 7-5)", 0, 7),
    detail::R(Field::EffReverb, "eff_type reverb (bits 4-0)", 0, 31),
    detail::R(Field::EffCurSub, "eff_cursub", 0, EFF_SUB_COUNT - 1),
    detail::R(Field::EffMix, "eff_mix", 0, 20),
    // Each row as far as its byte in the effect and preset blocks carries it:
    // the factory presets go beyond the rows' slider ranges (Rev Highpass up
    // to 93, the first tap phase up to 6). Typed values keep the slider range.
    detail::Array(Field::SubVal, "sub_val", 0, 255, 0, EFF_SUB_COUNT),
    detail::Array(Field::EffEqGain, "eff_eqgain", 0, 18, 1, 4),
    detail::Array(Field::EffEqFreq, "eff_eqfreq", 0, 100, 1, 4),
    detail::R(Field::FbkLevel, "fbk_level", 0, 5),
    detail::R(Field::ExcIntensity, "exc_intensity", 0, 100),
    detail::R(Field::ExcThreshold, "exc_threshold", 0, 14, &CVxDATA::exc_limit),
    detail::R(Field::ExcLimit, "exc_limit", 0, 24),
    detail::R(Field::ExcAttack, "exc_attack", 0, 127),
    detail::R(Field::ExcRelease, "exc_release", 0, 127),
    detail::R(Field::MusicVol, "music_vol", 0, 30, &CVxDATA::music_maxvol),
    detail::R(Field::MusicInitVol, "music_initvol", 0, 30, &CVxDATA::music_maxvol),
    detail::R(Field::MusicMaxVol, "music_maxvol", 0, 30),
    detail::R(Field::SubVol, "sub_vol", -20, 10, &CVxDATA::sub_maxvol),
    detail::R(Field::SubInitVol, "sub_initvol", -20, 10, &CVxDATA::sub_maxvol),
    detail::R(Field::SubMaxVol, "sub_maxvol", -20, 10),
    detail::R(Field::SubSingVol, "sub_singvol", -20, 10, &CVxDATA::sub_maxvol),
    detail::R(Field::SubDiscVol, "sub_discvol", -20, 10, &CVxDATA::sub_maxvol),
    detail::R(Field::MusicBalance, "music_balance", 0, 40),
    detail::R(Field::P5515B1, "p5515_b1", 0, 24),
    detail::R(Field::P5515B2, "p5515_b2", 0, 24),
    detail::R(Field::MusicGate, "music_gate", 0, 8),
    detail::R(Field::MusicPitch, "music_pitch", 0, 14),
    detail::R(Field::P55F3, "p55f3", 0, 255),  // travels as one byte
    detail::R(Field::MusicDelay, "music_delay", 0, 42),
    detail::R(Field::CenterInitVol, "center_initvol", 0, 30, &CVxDATA::center_maxvol),
    detail::R(Field::CenterMaxVol, "center_maxvol", 0, 30),
    detail::R(Field::MicHpf, "mic_hpf", 0, 19),
    detail::R(Field::MusicLowcut, "music_lowcut", 0, 19),
    // The unit's MAIN bands never go below the lowest gain code.
    detail::R(Field::BandGain, "mic/music/sub/center_eqgain", 0, vxconv::GAIN_CODE_MAX),
    detail::R(Field::MainBandGain, "main_eqgain", vxconv::GAIN_CODE_MIN, vxconv::GAIN_CODE_MAX),
    detail::R(Field::BandType, "eqtype", 0, 3),
    detail::R(Field::BandWidth, "eqbw", BW_CODE_MIN, BW_CODE_MAX),
    detail::R(Field::BandFreq, "eqfreq", 0, FREQ_MAX_INDEX),
    detail::R(Field::LimiterTime, "music/sub_limattack, limhold, limdecay", 1, 100),
    detail::R(Field::SubHpFreq, "sub_hpfreq", 0, FREQ_MAX_INDEX),
    detail::R(Field::SubHpType, "sub_hptype", 0, 24),
    detail::R(Field::SubLpFreq, "sub_lpfreq", 0, FREQ_MAX_INDEX),
    detail::R(Field::SubLpType, "sub_lptype", 1, 27),
    detail::R(Field::SubDelay, "sub_delay", 0, 210),
};

static_assert(std::size(kFieldRanges) == static_cast<size_t>(Field::Count), "one row per field");

namespace detail {
constexpr bool InFieldOrder()
{
    for (size_t i = 0; i < std::size(kFieldRanges); ++i)
        if (kFieldRanges[i].field != static_cast<Field>(i))
            return false;
    return true;
}
}  // namespace detail
static_assert(detail::InFieldOrder(), "rows in Field order");

// Row of a field (no index check beyond the table: Field values are its rows).
constexpr const FieldRange& RowOf(Field f)
{
    return kFieldRanges[static_cast<int>(f)];
}
// Lowest and highest value of a field (of an array: over all its entries).
constexpr int MinOf(Field f)
{
    return RowOf(f).min;
}
constexpr int MaxOf(Field f)
{
    return RowOf(f).max;
}

// Every row, in Field order.
SONLINK_API std::span<const FieldRange> FieldRanges();

// Range of a field, or of entry `index` of an array field (the effect EQ
// frequency of each band has its own maximum, each sub-parameter row its own).
SONLINK_API Range RangeOf(Field f, int index = 0);

// v limited to the field's own range.
SONLINK_API int Clamp(Field f, int v, int index = 0);

// v limited to the field's range and, when the row names one, to the current
// value of its bound in d (the exciter threshold also stays under the limit).
// Clamp the bounding maxima first.
SONLINK_API int ClampIn(const CVxDATA& d, Field f, int v);

}  // namespace vxrange
