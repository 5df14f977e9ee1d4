// The range of every data-model field the range table limits, stated here a
// second time and on its own: the numbers are the unit's and its files',
// written out, not taken from link/FieldRanges. The fuzz oracles judge the
// readers by these rows and check the range table against them, and the
// table's own test compares it row by row with them, so a wrong row in the
// table is seen instead of moving the oracle along with it.
#pragma once

#include "CVxDATA.h"
#include "FieldRanges.h"

#include <iterator>

namespace expected {

using vxrange::Field;
using vxrange::Range;

struct RangeRow {
    Field field;
    int min;
    int max;  // of the sub-parameter rows and the effect EQ bands: see EntryRange
    // The maximum that caps the field in the model, or null.
    int CVxDATA::*bound;
    // Entries of an array that hold values; the others keep 0.
    int first;
    int count;
};

namespace detail {

constexpr RangeRow R(Field f, int min, int max, int CVxDATA::*bound = nullptr)
{
    return {f, min, max, bound, 0, 1};
}

constexpr RangeRow A(Field f, int min, int max, int first, int count)
{
    return {f, min, max, nullptr, first, count};
}

}  // namespace detail

using detail::A;
using detail::R;
using D = CVxDATA;

inline constexpr RangeRow kRanges[] = {
    // Levels in steps; a power-on or current level lies under its maximum.
    R(Field::MicVol, 0, 32, &D::mic_maxvol),
    R(Field::MicInitVol, 0, 32, &D::mic_maxvol),
    R(Field::MicMaxVol, 0, 32),
    R(Field::MicGate, 0, 8),
    R(Field::EffVol, 0, 30, &D::eff_maxvol),
    R(Field::EffInitVol, 0, 30, &D::eff_maxvol),
    R(Field::EffMaxVol, 0, 30),
    R(Field::MainVol, 0, 30),
    R(Field::MainMusicVol, 0, 30),
    R(Field::MainDirectVol, 0, 30),
    R(Field::MainEffVol, 0, 30),
    R(Field::CenterDirectVol, 0, 30),
    R(Field::CenterEffVol, 0, 30),
    // The effect-select byte travels whole: its three echo bits and five
    // reverb bits are kept as they come (an echo type above 4 shows no rows;
    // the factory presets use reverb types up to 21).
    R(Field::EffEcho, 0, 7),
    R(Field::EffReverb, 0, 31),
    R(Field::EffCurSub, 0, 50),
    R(Field::EffMix, 0, 20),
    // Each sub-parameter as far as its byte carries it (the factory presets
    // go past the slider maxima): see EntryRange.
    A(Field::SubVal, 0, 255, 0, 51),
    A(Field::EffEqGain, 0, 18, 1, 4),
    A(Field::EffEqFreq, 0, 100, 1, 4),
    // Device settings.
    R(Field::FbkLevel, 0, 5),
    R(Field::ExcIntensity, 0, 100),
    R(Field::ExcThreshold, 0, 14, &D::exc_limit),
    R(Field::ExcLimit, 0, 24),
    R(Field::ExcAttack, 0, 127),
    R(Field::ExcRelease, 0, 127),
    R(Field::MusicVol, 0, 30, &D::music_maxvol),
    R(Field::MusicInitVol, 0, 30, &D::music_maxvol),
    R(Field::MusicMaxVol, 0, 30),
    // The sub volumes in dB.
    R(Field::SubVol, -20, 10, &D::sub_maxvol),
    R(Field::SubInitVol, -20, 10, &D::sub_maxvol),
    R(Field::SubMaxVol, -20, 10),
    R(Field::SubSingVol, -20, 10, &D::sub_maxvol),
    R(Field::SubDiscVol, -20, 10, &D::sub_maxvol),
    R(Field::MusicBalance, 0, 40),
    R(Field::P5515B1, 0, 24),
    R(Field::P5515B2, 0, 24),
    R(Field::MusicGate, 0, 8),
    R(Field::MusicPitch, 0, 14),
    R(Field::P55F3, 0, 255),  // one byte, carried and never shown
    R(Field::MusicDelay, 0, 42),
    R(Field::CenterInitVol, 0, 30, &D::center_maxvol),
    R(Field::CenterMaxVol, 0, 30),
    // DSP data: gain codes (the MAIN bands never below 8), filter types,
    // width codes and frequency indexes.
    R(Field::MicHpf, 0, 19),
    R(Field::MusicLowcut, 0, 19),
    R(Field::BandGain, 0, 248),
    R(Field::MainBandGain, 8, 248),
    R(Field::BandType, 0, 3),
    R(Field::BandWidth, 2, 41),
    R(Field::BandFreq, 0, 394),
    R(Field::LimiterTime, 1, 100),
    R(Field::SubHpFreq, 0, 394),
    R(Field::SubHpType, 0, 24),
    R(Field::SubLpFreq, 0, 394),
    R(Field::SubLpType, 1, 27),
    R(Field::SubDelay, 0, 210),
};

static_assert(std::size(kRanges) == static_cast<size_t>(Field::Count), "a row for every field");

constexpr bool InFieldOrder()
{
    for (size_t i = 0; i < std::size(kRanges); ++i)
        if (kRanges[i].field != static_cast<Field>(i))
            return false;
    return true;
}
static_assert(InFieldOrder(), "rows in field order");

constexpr const RangeRow& RowOf(Field f)
{
    return kRanges[static_cast<int>(f)];
}

// The effect EQ frequency code of bands 1..4 goes up to these.
inline constexpr int kEffEqFreqTop[5] = {0, 30, 100, 56, 40};

// Whether sub-parameter row `row` shares its byte with a phase in bit 7:
// the tap volumes 21-27 and the output volumes 45, 47, 49 keep seven bits.
constexpr bool SharesByteWithPhase(int row)
{
    return (row >= 21 && row <= 27) || row == 45 || row == 47 || row == 49;
}

// Range of entry `index` of field f; {0, 0} for an entry that holds no value.
constexpr Range EntryRange(Field f, int index = 0)
{
    const RangeRow& r = expected::RowOf(f);
    if (index < r.first || index >= r.first + r.count)
        return {0, 0};
    if (f == Field::SubVal)
        return {0, SharesByteWithPhase(index) ? 127 : 255};
    if (f == Field::EffEqFreq)
        return {0, kEffEqFreqTop[index]};
    return {r.min, r.max};
}

}  // namespace expected
