#include "FieldRanges.h"

#include <algorithm>

namespace vxrange {

namespace {

using F = Field;

// Maxima of the effect EQ frequency codes of bands 1..4 (entry 0 unused).
constexpr int kEffEqFreqMax[5] = {0, 30, 100, 56, 40};

// Highest value of a sub-parameter row: a whole byte, but seven bits for the
// tap and output volumes, whose byte carries their phase in bit 7.
int SubValMax(int row)
{
    const bool withPhase = (row >= 21 && row <= 27) || row == 45 || row == 47 || row == 49;
    return withPhase ? 127 : 255;
}

}  // namespace

std::span<const FieldRange> FieldRanges()
{
    return kFieldRanges;
}

Range RangeOf(Field f, int index)
{
    const FieldRange& r = RowOf(f);
    if (index < r.first || index >= r.first + r.count)
        return {0, 0};
    switch (f) {
    case F::SubVal: return {0, SubValMax(index)};
    case F::EffEqFreq: return {0, kEffEqFreqMax[index]};
    default: return {r.min, r.max};
    }
}

int Clamp(Field f, int v, int index)
{
    const Range r = RangeOf(f, index);
    return std::clamp(v, r.min, r.max);
}

int ClampIn(const CVxDATA& d, Field f, int v)
{
    const FieldRange& row = RowOf(f);
    Range r = RangeOf(f);
    if (row.bound)
        r.max = std::max(r.min, std::min(r.max, d.*row.bound));
    return std::clamp(v, r.min, r.max);
}

}  // namespace vxrange
