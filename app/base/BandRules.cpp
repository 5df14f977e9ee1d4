/*
 * Answers each question from the band type, a code or index and, for bandwidth, the model's rule,
 * and keeps no state between calls. FreqRangeOf and BwCodeMin supply the limits; the other
 * functions clamp to them, reset to a fixed value or pass the input on.
 */
#include "BandRules.h"

#include "FrequencyTables.h"
#include "PanelCodes.h"

#include <algorithm>

namespace bandrule {

FreqRange FreqRangeOf(int type)
{
    if (type == vxeq::TYPE_HIGH_SHELF)
        return {FREQ_INDEX_KHZ, FREQ_INDEX_TOP, "1.0k", "20.0k"};
    if (type == vxeq::TYPE_LOW_SHELF)
        return {FREQ_INDEX_LOW, FREQ_INDEX_KHZ, "20.0Hz", "1.0kHz"};
    return {FREQ_INDEX_LOW, FREQ_INDEX_TOP, "20.0Hz", "20.0kHz"};
}

int FreqAfterTypeChange(int type, int index)
{
    const FreqRange r = FreqRangeOf(type);
    // Both ends belong to the range, and FREQ_INDEX_KHZ lies in all three ranges, so the result is
    // always valid: for a low shelf 238 stays and 300 becomes 238.
    return index < r.min || index > r.max ? FREQ_INDEX_KHZ : index;
}

int BwCodeMin(BandWidthRule rule, int type)
{
    return rule == BandWidthRule::ByFilterType && vxeq::IsShelf(type) ? kShelfBwCodeMin : BW_CODE_MIN;
}

bool BandwidthApplies(BandWidthRule rule, int type)
{
    return rule == BandWidthRule::ByFilterType ? type != vxeq::TYPE_FLAT : type == vxeq::TYPE_PEQ;
}

int ShownBwCode(int type, int code)
{
    if (!vxeq::IsShelf(type) && type != vxeq::TYPE_PEQ)
        return code;
    return std::clamp(code, BwCodeMin(BandWidthRule::ByFilterType, type), BW_CODE_MAX);
}

int BwCodeAfterTypeChange(BandWidthRule rule, int type, int code)
{
    if (rule != BandWidthRule::ByFilterType)
        return code;
    const int lo = BwCodeMin(rule, type);
    // A code above the range also drops to the low end, where ShownBwCode and BwCodeFromFader
    // would stop at BW_CODE_MAX.
    return code < lo || code > BW_CODE_MAX ? lo : code;
}

int BwCodeFromFader(BandWidthRule rule, int type, int pos)
{
    return std::clamp(pos, BwCodeMin(rule, type), BW_CODE_MAX);
}

}  // namespace bandrule
