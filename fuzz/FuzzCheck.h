// Helpers the fuzz targets share: a failed check stops the run (libFuzzer
// keeps the input), and the preset-slot comparison of the two ".epf" kinds.
#pragma once

#include "CVxDATA.h"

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

// The effect of preset slot k alike in a and b: type, mix, EQ bands 1-4, the
// first `params` sub-parameters and the name in `names` (as text: bytes after
// its end mean nothing).
inline bool SamePresetEffect(const CVxDATA& a, const CVxDATA& b, int k, int params,
                             char (CVxDATA::*names)[PRESET_SLOTS][30])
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

}  // namespace fuzzcheck
