// Helpers the fuzz targets share: a failed check stops the run (libFuzzer
// keeps the input), and the preset-slot checks of the two ".epf" kinds.
#pragma once

#include "CVxDATA.h"
#include "FieldRanges.h"
#include "LinkGlobals.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <cstring>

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
            Check(In(d.*f.member, vxrange::RangeOf(f.field)));
        Check(In(d.eff_type >> 5, vxrange::RangeOf(vxrange::Field::EffEcho)));
        Check(In(d.eff_type & 0x1F, vxrange::RangeOf(vxrange::Field::EffReverb)));
        for (int p = 0; p < EFF_SUB_COUNT; ++p)
            Check(In(d.sub_val[p], vxrange::RangeOf(vxrange::Field::SubVal, p)));
    }
}

}  // namespace fuzzcheck
