// The table of field ranges: each row against the ranges stated apart from
// it, its clamps at and past every bound, the bounded fields, and that it
// admits the factory presets and every effect-select byte. That each reader
// limits its fields as the rows say is checked reader by reader in the
// program's field_ranges test.
#include "CVxDATA.h"
#include "ExpectedRanges.h"
#include "FieldRanges.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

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

// Each row against the ranges stated apart from the table (fuzz/
// ExpectedRanges.h), so a row made wider or narrower is seen: its bounds,
// its entries and its bounding field, then the clamp of every used entry at
// each bound and one past it, and of the entries on either side of the used
// ones, which hold 0.
TEST(FieldRangeTable, EveryRowIsTheExpectedOneAtAndPastEachBound)
{
    for (const expected::RangeRow& want : expected::kRanges) {
        const vxrange::FieldRange& row = vxrange::RowOf(want.field);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.min, want.min);
        EXPECT_EQ(row.max, want.max);
        EXPECT_EQ(row.first, want.first);
        EXPECT_EQ(row.count, want.count);
        EXPECT_TRUE(row.bound == want.bound) << "bounding field";
        for (int k = want.first - 1; k <= want.first + want.count; ++k) {
            const vxrange::Range r = expected::EntryRange(want.field, k);
            SCOPED_TRACE("entry " + std::to_string(k) + " of " + std::to_string(r.min) + ".." +
                         std::to_string(r.max));
            const vxrange::Range got = vxrange::RangeOf(want.field, k);
            EXPECT_EQ(got.min, r.min);
            EXPECT_EQ(got.max, r.max);
            EXPECT_EQ(Clamp(want.field, r.min - 1, k), r.min);
            EXPECT_EQ(Clamp(want.field, r.min, k), r.min);
            EXPECT_EQ(Clamp(want.field, r.max, k), r.max);
            EXPECT_EQ(Clamp(want.field, r.max + 1, k), r.max);
            EXPECT_EQ(Clamp(want.field, INT_MIN, k), r.min);
            EXPECT_EQ(Clamp(want.field, INT_MAX, k), r.max);
        }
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

// Every value of the factory presets, for both row-0 variants, lies in its
// field's range: the readers that limit through the table keep the factory
// data as it is.
TEST(FieldRangeTable, FactoryPresetsLieInsideTheTable)
{
    for (int devType : {4, 6}) {
        SCOPED_TRACE("device type " + std::to_string(devType));
        auto d = std::make_unique<CVxDATA>();
        d->dev_type = devType;
        d->InitData();
        for (int slot = 0; slot < PRESET_SLOTS; ++slot) {
            SCOPED_TRACE("slot " + std::to_string(slot));
            const BYTE type = d->preset_type[slot];
            EXPECT_EQ(vxrange::Clamp(Field::EffEcho, type >> 5), type >> 5);
            EXPECT_EQ(vxrange::Clamp(Field::EffReverb, type & 0x1F), type & 0x1F);
            EXPECT_EQ(vxrange::Clamp(Field::EffMix, d->preset_mix[slot]), d->preset_mix[slot]);
            for (int b = 1; b <= 4; ++b) {
                EXPECT_EQ(vxrange::Clamp(Field::EffEqGain, d->preset_eqgain[slot][b], b),
                          d->preset_eqgain[slot][b]);
                EXPECT_EQ(vxrange::Clamp(Field::EffEqFreq, d->preset_eqfreq[slot][b], b),
                          d->preset_eqfreq[slot][b]);
            }
            for (int row = 0; row < EFF_SUB_COUNT; ++row) {
                const int v = d->preset_subval[slot][row];
                EXPECT_EQ(vxrange::Clamp(Field::SubVal, v, row), v) << "row " << row;
            }
        }
        // The rows beyond their slider ranges that the table must admit.
        EXPECT_EQ(d->preset_subval[0][36], 93);
        EXPECT_EQ(d->preset_subval[3][38], 6);
        EXPECT_EQ(d->preset_type[27], 0x15);
    }
}

// Each effect-select byte has a template (an echo type above 4 shows no
// rows), so the table admits each; every row a template shows is one the
// table has a range for.
TEST(FieldRangeTable, EveryEffectSelectByteHasATemplateAndIsAdmitted)
{
    auto d = std::make_unique<CVxDATA>();
    for (int type = 0; type < 256; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(vxrange::Clamp(Field::EffEcho, type >> 5), type >> 5);
        EXPECT_EQ(vxrange::Clamp(Field::EffReverb, type & 0x1F), type & 0x1F);
        int order[EFF_SUB_COUNT];
        d->InitEffectType(static_cast<BYTE>(type), order);
        int shown = 0;
        for (int row = 0; row < EFF_SUB_COUNT; ++row) {
            if (order[row] < 0)
                continue;
            ++shown;
            const vxrange::Range r = vxrange::RangeOf(Field::SubVal, row);
            EXPECT_LT(r.min, r.max) << "row " << row;
        }
        if ((type >> 5) > 4 || type == 0)
            EXPECT_EQ(shown, 0);
        else
            EXPECT_GT(shown, 0);
    }
}
