// Helpers the fuzz targets share: a failed check stops the run (libFuzzer
// keeps the input), and the preset-slot checks of the two ".epf" kinds.
// Ranges are judged by the rows of ExpectedRanges.h, never by the range
// table the readers limit through; the table is checked against those rows
// before the first range check of a run.
#pragma once

#include "CVxDATA.h"
#include "ExpectedRanges.h"
#include "FieldRanges.h"
#include "LinkGlobals.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace fuzzcheck {

inline void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// A name row ends within its first `len` characters.
inline bool NameEnds(const char* row, size_t len)
{
    return strnlen(row, len + 1) <= len;
}

// A row of preset names: the Chinese or the English ones.
using PresetNames = char (CVxDATA::*)[PRESET_SLOTS][30];

// Runs `run(bytes, lang, names, otherNames)` on the input in the Chinese,
// then the English interface (ver_lang set to it): `names` are the preset
// names of that language, `otherNames` those of the other.
template <class Run>
int RunInBothLanguages(const uint8_t* data, size_t size, Run run)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (APPLANG lang : {LANG_CHS, LANG_ENG}) {
        ver_lang = lang;
        const bool english = lang == LANG_ENG;
        run(bytes, lang, english ? &CVxDATA::preset_name_eng : &CVxDATA::preset_name_chs,
            english ? &CVxDATA::preset_name_chs : &CVxDATA::preset_name_eng);
    }
    return 0;
}

// The effect of preset slot k alike in a and b: type, mix, EQ bands 1-4, the
// first `params` sub-parameters and the name in `names` (as text: bytes after
// its end mean nothing).
inline bool SamePresetEffect(const CVxDATA& a, const CVxDATA& b, int k, int params, PresetNames names)
{
    if (a.preset_type[k] != b.preset_type[k] || a.preset_mix[k] != b.preset_mix[k])
        return false;
    for (int band = 1; band <= 4; ++band)
        if (a.preset_eqfreq[k][band] != b.preset_eqfreq[k][band] ||
            a.preset_eqgain[k][band] != b.preset_eqgain[k][band])
            return false;
    for (int p = 0; p < params; ++p)
        if (a.preset_subval[k][p] != b.preset_subval[k][p])
            return false;
    return std::strcmp((a.*names)[k], (b.*names)[k]) == 0;
}

inline bool In(int v, vxrange::Range r)
{
    return v >= r.min && v <= r.max;
}

// Whether the range table (link/FieldRanges) says what ExpectedRanges.h
// says, row by row and entry by entry; each difference is printed.
inline bool RangeTableAgrees()
{
    bool agrees = true;
    const auto differs = [&](const char* name, const char* what, int index, int got, int want) {
        std::fprintf(stderr, "range table, %s %s [%d]: %d, expected %d\n", name, what, index, got, want);
        agrees = false;
    };
    for (const expected::RangeRow& want : expected::kRanges) {
        const vxrange::FieldRange& row = vxrange::RowOf(want.field);
        if (row.min != want.min)
            differs(row.name, "minimum", 0, row.min, want.min);
        if (row.max != want.max)
            differs(row.name, "maximum", 0, row.max, want.max);
        if (row.first != want.first || row.count != want.count)
            differs(row.name, "entries", row.first, row.count, want.count);
        if (row.bound != want.bound)
            differs(row.name, "bound", 0, row.bound != nullptr, want.bound != nullptr);
        for (int i = want.first - 1; i <= want.first + want.count; ++i) {
            const vxrange::Range got = vxrange::RangeOf(want.field, i);
            const vxrange::Range r = expected::EntryRange(want.field, i);
            if (got.min != r.min)
                differs(row.name, "minimum", i, got.min, r.min);
            if (got.max != r.max)
                differs(row.name, "maximum", i, got.max, r.max);
        }
    }
    return agrees;
}

// Stops the run, once, when the range table is not the expected one.
inline void CheckRangeTable()
{
    static const bool agrees = RangeTableAgrees();
    Check(agrees);
}

// Range of entry `index` of field f (ExpectedRanges.h).
inline vxrange::Range ExpectedRange(vxrange::Field f, int index = 0)
{
    CheckRangeTable();
    return expected::EntryRange(f, index);
}

// Calls fn(index, value) for every value of the model that a range row
// limits: a plain field as entry 0, each entry of an array field with its
// index, the bands of every equaliser the row covers as entry 0 (their rows
// have one range for all bands). Written out here, apart from the readers,
// so a reader that forgets a field is seen.
template <class Fn>
void ForEachValue(const CVxDATA& d, vxrange::Field f, Fn fn)
{
    using F = vxrange::Field;
    const auto one = [&](int v) { fn(0, v); };
    const auto each = [&](const int* a, int n) {
        for (int i = 0; i < n; ++i)
            fn(i, a[i]);
    };
    const auto bands = [&](const int* a, int n) {
        for (int i = 0; i < n; ++i)
            fn(0, a[i]);
    };
    switch (f) {
    case F::MicVol: one(d.mic_vol); break;
    case F::MicInitVol: one(d.mic_initvol); break;
    case F::MicMaxVol: one(d.mic_maxvol); break;
    case F::MicGate: one(d.mic_gate); break;
    case F::EffVol: one(d.eff_vol); break;
    case F::EffInitVol: one(d.eff_initvol); break;
    case F::EffMaxVol: one(d.eff_maxvol); break;
    case F::MainVol: one(d.main_vol); break;
    case F::MainMusicVol: one(d.main_musicvol); break;
    case F::MainDirectVol: one(d.main_directvol); break;
    case F::MainEffVol: one(d.main_effvol); break;
    case F::CenterDirectVol: one(d.center_directvol); break;
    case F::CenterEffVol: one(d.center_effvol); break;
    case F::EffEcho: one(d.eff_type >> 5); break;
    case F::EffReverb: one(d.eff_type & 0x1F); break;
    case F::EffCurSub: one(d.eff_cursub); break;
    case F::EffMix: one(d.eff_mix); break;
    case F::SubVal: each(d.sub_val, EFF_SUB_COUNT); break;
    case F::EffEqGain: each(d.eff_eqgain, 5); break;
    case F::EffEqFreq: each(d.eff_eqfreq, 5); break;
    case F::FbkLevel: one(d.fbk_level); break;
    case F::ExcIntensity: one(d.exc_intensity); break;
    case F::ExcThreshold: one(d.exc_threshold); break;
    case F::ExcLimit: one(d.exc_limit); break;
    case F::ExcAttack: one(d.exc_attack); break;
    case F::ExcRelease: one(d.exc_release); break;
    case F::MusicVol: one(d.music_vol); break;
    case F::MusicInitVol: one(d.music_initvol); break;
    case F::MusicMaxVol: one(d.music_maxvol); break;
    case F::SubVol: one(d.sub_vol); break;
    case F::SubInitVol: one(d.sub_initvol); break;
    case F::SubMaxVol: one(d.sub_maxvol); break;
    case F::SubSingVol: one(d.sub_singvol); break;
    case F::SubDiscVol: one(d.sub_discvol); break;
    case F::MusicBalance: one(d.music_balance); break;
    case F::P5515B1: one(d.p5515_b1); break;
    case F::P5515B2: one(d.p5515_b2); break;
    case F::MusicGate: one(d.music_gate); break;
    case F::MusicPitch: one(d.music_pitch); break;
    case F::P55F3: one(d.p55f3); break;
    case F::MusicDelay: one(d.music_delay); break;
    case F::CenterInitVol: one(d.center_initvol); break;
    case F::CenterMaxVol: one(d.center_maxvol); break;
    case F::MicHpf: one(d.mic_hpf); break;
    case F::MusicLowcut: one(d.music_lowcut); break;
    case F::BandGain:
        bands(d.mic_eqgain, MIC_BANDS);
        bands(d.music_eqgain, MUSIC_BANDS);
        bands(d.sub_eqgain, SUB_BANDS);
        bands(d.center_eqgain, CENTER_BANDS);
        break;
    case F::MainBandGain: bands(d.main_eqgain, MAIN_BANDS); break;
    case F::BandType:
    case F::BandWidth:
    case F::BandFreq: {
        const auto pick = [f](const int* type, const int* bw, const int* freq) {
            return f == F::BandType ? type : f == F::BandWidth ? bw : freq;
        };
        bands(pick(d.mic_eqtype, d.mic_eqbw, d.mic_eqfreq), MIC_BANDS);
        bands(pick(d.music_eqtype, d.music_eqbw, d.music_eqfreq), MUSIC_BANDS);
        bands(pick(d.main_eqtype, d.main_eqbw, d.main_eqfreq), MAIN_BANDS);
        bands(pick(d.sub_eqtype, d.sub_eqbw, d.sub_eqfreq), SUB_BANDS);
        bands(pick(d.center_eqtype, d.center_eqbw, d.center_eqfreq), CENTER_BANDS);
        break;
    }
    case F::LimiterTime:
        for (int v : {d.music_limattack, d.music_limhold, d.music_limdecay, d.sub_limattack, d.sub_limhold,
                      d.sub_limdecay})
            one(v);
        break;
    case F::SubHpFreq: one(d.sub_hpfreq); break;
    case F::SubHpType: one(d.sub_hptype); break;
    case F::SubLpFreq: one(d.sub_lpfreq); break;
    case F::SubLpType: one(d.sub_lptype); break;
    case F::SubDelay: one(d.sub_delay); break;
    case F::Count: break;
    }
}

// Range of entry `index` of field f: an array's entries outside its used
// ones hold 0; a row with a bound is capped by the bounding field's current
// value (never below its minimum).
inline vxrange::Range BoundedRange(const CVxDATA& d, vxrange::Field f, int index)
{
    const expected::RangeRow& row = expected::RowOf(f);
    vxrange::Range r = ExpectedRange(f, index);
    if (row.bound)
        r.max = std::max(r.min, std::min(r.max, d.*row.bound));
    return r;
}

// Whether a check also holds each bounded value under its bound.
enum class Bounds {
    Checked,
    // The levels a memory or preset block carries are the unit's own, taken
    // within their rows but not held under the PC's last known maxima.
    NotChecked,
};

// Every value of the model within its range row, except the fields in
// `carried` (a reader that takes them as they travel, unlimited).
inline void CheckModelRanges(const CVxDATA& d, std::initializer_list<vxrange::Field> carried = {},
                             Bounds bounds = Bounds::Checked)
{
    for (const expected::RangeRow& row : expected::kRanges) {
        if (std::find(carried.begin(), carried.end(), row.field) != carried.end())
            continue;
        ForEachValue(d, row.field, [&](int index, int v) {
            const vxrange::Range r = bounds == Bounds::Checked ? BoundedRange(d, row.field, index)
                                                               : ExpectedRange(row.field, index);
            if (!In(v, r)) {
                std::fprintf(stderr, "%s[%d] = %d outside %d..%d\n", vxrange::RowOf(row.field).name, index, v,
                             r.min, r.max);
                std::abort();
            }
        });
    }
}

// The fields `fields` within their rows and under their bounds.
inline void CheckBounded(const CVxDATA& d, std::initializer_list<vxrange::Field> fields)
{
    for (vxrange::Field f : fields)
        ForEachValue(d, f, [&](int index, int v) { Check(In(v, BoundedRange(d, f, index))); });
}

// The mix and effect EQ bands 1-4 of preset slot k within the ranges of the
// current effect's rows.
inline void CheckPresetMixAndEq(const CVxDATA& d, int k)
{
    Check(In(d.preset_mix[k], ExpectedRange(vxrange::Field::EffMix)));
    for (int band = 1; band <= 4; ++band) {
        Check(In(d.preset_eqgain[k][band], ExpectedRange(vxrange::Field::EffEqGain, band)));
        Check(In(d.preset_eqfreq[k][band], ExpectedRange(vxrange::Field::EffEqFreq, band)));
    }
}

// Every value of preset slot k within the rows of the current effect's
// fields: the type's echo and reverb halves, the mix, the effect EQ and
// the 51 parameters (what a file read from the PC is limited to).
inline void CheckPresetRanges(const CVxDATA& d, int k)
{
    using vxrange::Field;
    Check(In(d.preset_type[k] >> 5, ExpectedRange(Field::EffEcho)));
    Check(In(d.preset_type[k] & 0x1F, ExpectedRange(Field::EffReverb)));
    CheckPresetMixAndEq(d, k);
    for (int p = 0; p < EFF_SUB_COUNT; ++p)
        Check(In(d.preset_subval[k][p], ExpectedRange(Field::SubVal, p)));
}

// The 16-byte trailer both effect-preset file kinds end their layout with:
// the first L characters of the model name (L its length, at most 16), then
// the first 16 - L bytes of " DEFAULT EFFECT" and its NUL. Built here, apart
// from the readers' own trailer.
inline QByteArray ExpectedPresetTrailer(const char* modelName)
{
    static const char kText[17] = " DEFAULT EFFECT";
    const size_t l = strnlen(modelName, 16);
    QByteArray t(modelName, static_cast<qsizetype>(l));
    t.append(kText, static_cast<qsizetype>(16 - l));
    return t;
}

// The whole object alike, byte for byte.
inline bool SameObject(const CVxDATA& a, const CVxDATA& b)
{
    return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof(CVxDATA)) == 0;
}

// A copy of `n` bytes in a heap block of exactly that size, so a read one
// byte past the end is caught.
class ExactCopy {
public:
    ExactCopy(const uint8_t* p, size_t n) : m_bytes(new uint8_t[n ? n : 1]) { std::memcpy(m_bytes, p, n); }
    ~ExactCopy() { delete[] m_bytes; }
    ExactCopy(const ExactCopy&) = delete;
    ExactCopy& operator=(const ExactCopy&) = delete;
    const uint8_t* data() const { return m_bytes; }

private:
    uint8_t* m_bytes;
};

// The fields a slot gives when it is recalled as the effect, with a range.
constexpr struct {
    int CVxDATA::*member;
    vxrange::Field field;
} kRecalledFields[] = {
    {&CVxDATA::eff_mix, vxrange::Field::EffMix},
    {&CVxDATA::music_delay, vxrange::Field::MusicDelay},
    {&CVxDATA::music_balance, vxrange::Field::MusicBalance},
    {&CVxDATA::p5515_b1, vxrange::Field::P5515B1},
    {&CVxDATA::p5515_b2, vxrange::Field::P5515B2},
    {&CVxDATA::p55f3, vxrange::Field::P55F3},
};

// Every slot recalled as the effect gives values in their fields' ranges.
inline void CheckRecalled(const CVxDATA& loaded)
{
    CVxDATA d = loaded;
    for (int k = 0; k < PRESET_SLOTS; ++k) {
        d.preset_cur = k;
        d.InitEffData();
        for (const auto& f : kRecalledFields)
            Check(In(d.*f.member, ExpectedRange(f.field)));
        Check(In(d.eff_type >> 5, ExpectedRange(vxrange::Field::EffEcho)));
        Check(In(d.eff_type & 0x1F, ExpectedRange(vxrange::Field::EffReverb)));
        for (int p = 0; p < EFF_SUB_COUNT; ++p)
            Check(In(d.sub_val[p], ExpectedRange(vxrange::Field::SubVal, p)));
    }
}

}  // namespace fuzzcheck
