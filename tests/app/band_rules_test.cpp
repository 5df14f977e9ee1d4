// The band editor's rules without a widget: the bandwidth codes and frequency
// indexes each band type takes under each bandwidth rule.
#include "BandRules.h"

#include "FrequencyTables.h"
#include "PanelCodes.h"

#include <gtest/gtest.h>

namespace {

constexpr BandWidthRule kByType = BandWidthRule::ByFilterType;
constexpr BandWidthRule kFixed = BandWidthRule::FixedRange;
constexpr int kPeq = vxeq::TYPE_PEQ;
constexpr int kHigh = vxeq::TYPE_HIGH_SHELF;
constexpr int kLow = vxeq::TYPE_LOW_SHELF;
constexpr int kFlat = vxeq::TYPE_FLAT;

TEST(BandRules, LowestCodeAndWhereTheBandwidthApplies)
{
    struct Case {
        BandWidthRule rule;
        int type;
        int lowest;
        bool applies;
    };
    const Case cases[] = {
        {kByType, kPeq, 2, true},   {kByType, kHigh, 14, true}, {kByType, kLow, 14, true},
        {kByType, kFlat, 2, false}, {kFixed, kPeq, 2, true},    {kFixed, kHigh, 2, false},
        {kFixed, kLow, 2, false},   {kFixed, kFlat, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << static_cast<int>(c.rule) << " type " << c.type);
        EXPECT_EQ(bandrule::BwCodeMin(c.rule, c.type), c.lowest);
        EXPECT_EQ(bandrule::BandwidthApplies(c.rule, c.type), c.applies);
    }
}

// What a code (or the fader's position) becomes: from the fader, after a
// change of type to `type`, and as the band is shown.
TEST(BandRules, BandwidthCodes)
{
    struct Case {
        BandWidthRule rule;
        int type;
        int code;
        int fromFader;
        int afterTypeChange;
        int shown;
    };
    const Case cases[] = {
        // A shelf is never narrower than code 14 under the rule by type; a
        // type change resets a code out of range to the lowest, the fader
        // and the shown code only bring it in.
        {kByType, kHigh, -5, 14, 14, 14},
        {kByType, kHigh, 1, 14, 14, 14},
        {kByType, kHigh, 13, 14, 14, 14},
        {kByType, kHigh, 14, 14, 14, 14},
        {kByType, kHigh, 15, 15, 15, 15},
        {kByType, kHigh, 41, 41, 41, 41},
        {kByType, kHigh, 42, 41, 14, 41},
        {kByType, kLow, 13, 14, 14, 14},
        {kByType, kLow, 42, 41, 14, 41},
        {kByType, kPeq, 1, 2, 2, 2},
        {kByType, kPeq, 2, 2, 2, 2},
        {kByType, kPeq, 13, 13, 13, 13},
        {kByType, kPeq, 42, 41, 2, 41},
        // A flat band's code is kept as it is shown.
        {kByType, kFlat, 0, 2, 2, 0},
        {kByType, kFlat, 42, 41, 2, 42},
        // The fixed range: 2..41 for every type, a type change keeps the code.
        {kFixed, kHigh, 5, 5, 5, 14},
        {kFixed, kLow, 99, 41, 99, 41},
        {kFixed, kPeq, 1, 2, 1, 2},
        {kFixed, kPeq, 42, 41, 42, 41},
        {kFixed, kFlat, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "rule " << static_cast<int>(c.rule) << " type " << c.type << " code " << c.code);
        EXPECT_EQ(bandrule::BwCodeFromFader(c.rule, c.type, c.code), c.fromFader);
        EXPECT_EQ(bandrule::BwCodeAfterTypeChange(c.rule, c.type, c.code), c.afterTypeChange);
        EXPECT_EQ(bandrule::ShownBwCode(c.type, c.code), c.shown);
    }
    EXPECT_EQ(BW_CODE_MIN, 2);
    EXPECT_EQ(BW_CODE_MAX, 41);
}

TEST(BandRules, FrequencyRangeOfEachType)
{
    struct Case {
        int type;
        int min, max;
        const char* minText;
        const char* maxText;
        // An index, and what a change of type to `type` leaves of it.
        int index, afterTypeChange;
    };
    const Case cases[] = {
        {kHigh, 238, 394, "1.0k", "20.0k", 237, 238},    {kHigh, 238, 394, "1.0k", "20.0k", 238, 238},
        {kHigh, 238, 394, "1.0k", "20.0k", 394, 394},    {kHigh, 238, 394, "1.0k", "20.0k", 35, 238},
        {kLow, 35, 238, "20.0Hz", "1.0kHz", 35, 35},     {kLow, 35, 238, "20.0Hz", "1.0kHz", 34, 238},
        {kLow, 35, 238, "20.0Hz", "1.0kHz", 239, 238},   {kLow, 35, 238, "20.0Hz", "1.0kHz", 394, 238},
        {kPeq, 35, 394, "20.0Hz", "20.0kHz", 34, 238},   {kPeq, 35, 394, "20.0Hz", "20.0kHz", 35, 35},
        {kPeq, 35, 394, "20.0Hz", "20.0kHz", 394, 394},  {kPeq, 35, 394, "20.0Hz", "20.0kHz", 395, 238},
        {kFlat, 35, 394, "20.0Hz", "20.0kHz", 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " index " << c.index);
        const bandrule::FreqRange r = bandrule::FreqRangeOf(c.type);
        EXPECT_EQ(r.min, c.min);
        EXPECT_EQ(r.max, c.max);
        EXPECT_STREQ(r.minText, c.minText);
        EXPECT_STREQ(r.maxText, c.maxText);
        EXPECT_EQ(bandrule::FreqAfterTypeChange(c.type, c.index), c.afterTypeChange);
    }
}

}  // namespace
