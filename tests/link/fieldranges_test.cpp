// The table of field ranges: its clamps at the edges, the bounded fields and
// the effect-select byte. That each reader limits its fields through the
// table is checked reader by reader in the program's field_ranges test.
#include "CVxDATA.h"
#include "FieldRanges.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

using vxrange::Clamp;
using vxrange::ClampIn;
using vxrange::Field;

TEST(FieldRangeTable, RowsAreWellFormed)
{
    int i = 0;
    for (const vxrange::FieldRange& row : vxrange::FieldRanges()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<int>(row.field), i++);
        EXPECT_LE(row.min, row.max);
        EXPECT_GE(row.count, 1);
        // Every used entry lies inside the row's widest range.
        for (int k = row.first; k < row.first + row.count; ++k) {
            const vxrange::Range r = vxrange::RangeOf(row.field, k);
            EXPECT_GE(r.min, row.min) << k;
            EXPECT_LE(r.max, row.max) << k;
            EXPECT_LE(r.min, r.max) << k;
        }
    }
    EXPECT_EQ(i, static_cast<int>(Field::Count));
}

TEST(FieldRangeTable, ClampAtTheEdges)
{
    struct Case {
        Field field;
        int index;
        int in;
        int out;
    };
    const Case cases[] = {
        {Field::MicMaxVol, 0, -1, 0},
        {Field::MicMaxVol, 0, 33, 32},
        {Field::MicMaxVol, 0, 32, 32},
        {Field::SubMaxVol, 0, -21, -20},
        {Field::SubMaxVol, 0, 11, 10},
        {Field::MainBandGain, 0, 7, 8},
        {Field::BandGain, 0, 7, 7},
        {Field::BandGain, 0, 249, 248},
        {Field::BandWidth, 0, 1, 2},
        {Field::BandWidth, 0, 42, 41},
        {Field::BandFreq, 0, 511, 394},
        {Field::SubLpType, 0, 0, 1},
        {Field::SubHpType, 0, 25, 24},
        {Field::LimiterTime, 0, 0, 1},
        {Field::SubDelay, 0, 211, 210},
        {Field::EffCurSub, 0, INT_MIN, 0},
        {Field::P55F3, 0, INT_MAX, 255},
        {Field::EffEqFreq, 1, 31, 30},
        {Field::EffEqFreq, 2, 101, 100},
        {Field::EffEqFreq, 3, 57, 56},
        {Field::EffEqFreq, 4, 41, 40},
        {Field::EffEqFreq, 4, 40, 40},
        {Field::EffEqGain, 4, 19, 18},
        {Field::SubVal, 1, 121, 120},
        {Field::SubVal, 14, 128, 127},
        {Field::SubVal, 46, 2, 1},
        {Field::SubVal, 50, 2, 1},
        {Field::SubVal, 45, 31, 30},
        // Entries no value uses hold 0: effect EQ entry 0, a row past the table.
        {Field::EffEqFreq, 0, 200, 0},
        {Field::EffEqGain, 0, 5, 0},
        {Field::EffEqFreq, 5, 7, 0},
        {Field::SubVal, EFF_SUB_COUNT, 3, 0},
        {Field::SubVal, -1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(vxrange::RowOf(c.field).name) + "[" + std::to_string(c.index) + "] " +
                     std::to_string(c.in));
        EXPECT_EQ(Clamp(c.field, c.in, c.index), c.out);
    }
}

TEST(FieldRangeTable, BoundedFieldsFollowTheirMaximumInTheModel)
{
    auto d = std::make_unique<CVxDATA>();
    d->mic_maxvol = 20;
    d->sub_maxvol = -5;
    d->exc_limit = 10;
    struct Case {
        Field field;
        int in;
        int out;
    };
    const Case cases[] = {
        {Field::MicVol, 25, 20},       {Field::MicInitVol, 20, 20}, {Field::MicVol, -1, 0},
        {Field::SubVol, 0, -5},        {Field::SubSingVol, 9, -5},  {Field::SubDiscVol, -30, -20},
        {Field::ExcThreshold, 12, 10}, {Field::MicMaxVol, 40, 32},  // no bound: its own range
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampIn(*d, c.field, c.in), c.out) << vxrange::RowOf(c.field).name << " " << c.in;
    // The threshold never passes its own maximum, whatever the limit.
    d->exc_limit = 24;
    EXPECT_EQ(ClampIn(*d, Field::ExcThreshold, 20), 14);
    // A bound below the field's minimum (a maximum not limited yet) gives the minimum.
    d->sub_maxvol = -50;
    EXPECT_EQ(ClampIn(*d, Field::SubVol, 0), -20);
}

TEST(FieldRangeTable, EffectSelectKeepsKnownEchoAndReverbTypes)
{
    struct Case {
        BYTE in;
        BYTE out;
    };
    const Case cases[] = {
        {0x00, 0x00},
        {0x2A, 0x2A},
        {(4 << 5) | 14, (4 << 5) | 14},
        {0xFF, (4 << 5) | 14},
        {(5 << 5) | 3, (4 << 5) | 3},
        {(1 << 5) | 15, (1 << 5) | 14},
        {0x1F, 14},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vxrange::ClampEffectType(c.in), c.out) << int{c.in};
}
