// What the reads copy into the object (state, effect change, start-up effect,
// presets, code tables, logo, configuration), and that bad input writes
// nothing to the port.
#include <gtest/gtest.h>

#include "DeviceBlocks.h"
#include "DeviceOps.h"
#include "LineSync.h"
#include "LinkGlobals.h"
#include "Sonlink.h"
#include "TestClock.h"
#include "Transaction.h"
#include "UnitSim.h"
#include "UnitSimProcess.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using unitsim::UnitOnPort;
using Bytes = std::vector<uint8_t>;

namespace {

// Drives CVxDATA operations against an emulated unit and compares what lands in the object with
// what the unit holds. A typical test opens a UnitOnPort, places a known block in the unit with
// Put, runs one operation on an object from Connected(), and then checks the object's fields, or
// the unit's block through Get. The global sendstat is shared by the operations and is expected to
// be 0 once they return. Several tests let real time pass and check a minimum duration, while the
// external-control test replaces the clock.
CVxDATA Connected()
{
    CVxDATA d;
    d.connected = 1;
    return d;
}

// The unit answers with a line such as "HEX 2A0C"; the four-character prefix is cut off and the
// rest decoded. No answer, or any other answer, gives an empty vector, so a caller must check the
// size before indexing into the result.
Bytes Get(unitsim::UnitSimProcess& u, const std::string& what)
{
    const auto lines = u.Command("ops get " + what);
    return lines.empty() || lines[0].rfind("HEX ", 0) != 0 ? Bytes{} : unitsim::FromHex(lines[0].substr(4));
}

// ASSERT_EQ needs a function returning void, and a failure leaves only this helper: the calling
// test is marked failed but carries on with the block the unit had before.
void Put(unitsim::UnitSimProcess& u, const std::string& what, const Bytes& b)
{
    ASSERT_EQ(u.Command("ops put " + what + " " + unitsim::Hex(b)), std::vector<std::string>{"OK"});
}

// ---------------------------------------------------------------- state

struct ClampCase {
    const char* name;
    // Pairs of block index and new value, written over the block the unit already holds, so bytes
    // not listed keep the unit's own values.
    std::vector<std::pair<int, uint8_t>> bytes;  // current-state block bytes
    std::function<void(const CVxDATA&)> check;
};

// The effect block sits inside the current-state block from this index on. EFF + 0 is the type,
// EFF + 1 the mix and EFF + 13 the first sub-parameter, the same positions the effect and start-up
// blocks use in the tests below.
constexpr int EFF = CURRENT_EFFECT_OFFSET;

TEST(CurrentState, ClampsAndTheEmptyEffectRuleInOrder)
{
    const ClampCase cases[] = {
        {"levels above their maxima, maxima above theirs",
         {{67, 40}, {1, 35}, {66, 50}, {69, 45}, {0, 40}, {68, 31}, {65, 12}, {2, 50}, {72, 31}, {73, 99}},
         [](const CVxDATA& d) {
             // The received maximum of 40 is itself cut to 32 before it limits anything. Held only
             // against the raw 40, a microphone level of 35 would pass unchanged.
             EXPECT_EQ(d.mic_maxvol, 32);
             EXPECT_EQ(d.mic_vol, 32);
             EXPECT_EQ(d.mic_initvol, 32);
             EXPECT_EQ(d.eff_maxvol, 30);
             EXPECT_EQ(d.eff_vol, 30);
             EXPECT_EQ(d.eff_initvol, 30);
             EXPECT_EQ(d.mic_gate, 8);
             EXPECT_EQ(d.center_directvol, 30);
             EXPECT_EQ(d.center_initvol, 30);
             EXPECT_EQ(d.center_maxvol, 30);
         }},
        {"levels limited by the received maximum",
         {{67, 20}, {1, 25}, {66, 21}, {69, 10}, {0, 12}, {68, 11}},
         [](const CVxDATA& d) {
             // A received maximum below the fixed ceiling stands and becomes the limit: 20 is
             // under 32, so the levels 25 and 21 both come down to 20. For the effect the maximum
             // is 10, and 12 and 11 come down to it.
             EXPECT_EQ(d.mic_maxvol, 20);
             EXPECT_EQ(d.mic_vol, 20);
             EXPECT_EQ(d.mic_initvol, 20);
             EXPECT_EQ(d.eff_maxvol, 10);
             EXPECT_EQ(d.eff_vol, 10);
             EXPECT_EQ(d.eff_initvol, 10);
         }},
        {"effect mix and effect EQ",
         {{EFF + 0, 0x2A},
          {EFF + 1, 25},
          {EFF + 2, 30},
          {EFF + 3, 19},
          {EFF + 4, 18},
          {EFF + 8, 255},
          {EFF + 5, 31},
          {EFF + 6, 101},
          {EFF + 7, 57},
          {EFF + 9, 41}},
         [](const CVxDATA& d) {
             EXPECT_EQ(d.eff_type, 0x2A);
             EXPECT_EQ(d.eff_mix, 20);
             // Gains for bands 1 to 3 are at EFF + 2 to EFF + 4, but band 4 has its gain at EFF +
             // 8, after the first three frequencies. The inputs 30, 19, 18 and 255 cover far
             // above, just above and exactly at the limit, and a byte that would be negative if
             // read as signed.
             EXPECT_EQ(d.eff_eqgain[1], 18);
             EXPECT_EQ(d.eff_eqgain[2], 18);
             EXPECT_EQ(d.eff_eqgain[3], 18);
             EXPECT_EQ(d.eff_eqgain[4], 18);
             // Each band has its own frequency limit, and each input is one above it: 31 gives 30,
             // 101 gives 100, 57 gives 56 and 41 gives 40.
             EXPECT_EQ(d.eff_eqfreq[1], 30);
             EXPECT_EQ(d.eff_eqfreq[2], 100);
             EXPECT_EQ(d.eff_eqfreq[3], 56);
             EXPECT_EQ(d.eff_eqfreq[4], 40);
         }},
        {"no effect: echo only with factory preset 4, the EQ still clamped",
         {{EFF + 0, 0x00}, {EFF + 1, 15}, {EFF + 13, 99}, {EFF + 2, 50}},
         [](const CVxDATA& d) {
             const CVxDATA defaults;
             // A type byte of 0 is replaced by 32, and the rest of the received effect is dropped
             // with it: the mix of 15 becomes 0 and the 99 sent for the first sub-parameter gives
             // way to the value from preset 4.
             EXPECT_EQ(d.eff_type, 32);
             EXPECT_EQ(d.eff_mix, 0);
             EXPECT_EQ(d.preset_cur, 0);
             for (int r = 0; r < EFF_SUB_COUNT; ++r)
                 EXPECT_EQ(d.sub_val[r], defaults.preset_subval[4][r]) << r;
             // Entries of sub_order below 0 are not shown, so counting those at 0 or above gives
             // the length of the visible list.
             int shown = 0;
             for (int r = 0; r < EFF_SUB_COUNT; ++r)
                 shown += d.sub_order[r] >= 0;
             EXPECT_EQ(shown, 11);  // the echo-only list
             // Replacing the effect does not skip the EQ: the gain of 50 still arrives and is cut
             // to 18.
             EXPECT_EQ(d.eff_eqgain[1], 18);
         }},
        {"locked panel keeps its masks",
         {{50, 0x1F}, {51, 0x8F}, {53, 0x20}},
         [](const CVxDATA& d) {
             // Byte 53 decides the lock state: 0x20 here means locked, 0x00 in the next case
             // unlocked. Bytes 50 and 51 fill both the masks in force and the edit masks.
             EXPECT_EQ(d.unlocked, 0);
             EXPECT_EQ(d.mic_lockmask, 0x1F);
             EXPECT_EQ(d.music_lockmask, 0x8F);
             EXPECT_EQ(d.mic_lockedit, 0x1F);
             EXPECT_EQ(d.music_lockedit, 0x8F);
         }},
        {"unlocked panel clears the masks in force, not the edit masks",
         {{50, 0x1F}, {51, 0x8F}, {53, 0x00}},
         [](const CVxDATA& d) {
             EXPECT_EQ(d.unlocked, 1);
             EXPECT_EQ(d.mic_lockmask, 0);
             EXPECT_EQ(d.music_lockmask, 0);
             EXPECT_EQ(d.mic_lockedit, 0x1F);
             EXPECT_EQ(d.music_lockedit, 0x8F);
         }},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new unit for each case, so bytes patched for one case cannot carry over into the next.
        UnitOnPort port;
        ASSERT_TRUE(port.opened());
        Bytes block = Get(port.unit(), "current");
        ASSERT_EQ(block.size(), static_cast<size_t>(CURRENT_BLOCK_LEN));
        for (auto [i, v] : c.bytes)
            block[static_cast<size_t>(i)] = v;
        Put(port.unit(), "current", block);
        CVxDATA d = Connected();
        // Starts away from 0 so that the empty-effect case can show preset_cur being reset.
        d.preset_cur = 9;
        EXPECT_EQ(d.SendCurrentFromMCU(), 1);
        EXPECT_EQ(sendstat.load(), 0);
        c.check(d);
    }
}

TEST(CurrentState, DspBlockComesWithItsClamps)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    Bytes dsp = Get(port.unit(), "dsp");
    ASSERT_EQ(dsp.size(), static_cast<size_t>(DSP_BLOCK_LEN));
    CVxDATA d = Connected();
    // Taken before the read, since the unit's untouched block is expected to give the same value
    // that a new object starts with.
    const int before = d.mic_eqfreq[0];
    EXPECT_EQ(d.SendCurrent1701FromMCU(), 1);
    EXPECT_EQ(d.mic_eqfreq[0], before);
    EXPECT_EQ(sendstat.load(), 0);
}

// ---------------------------------------------------------------- effect

TEST(EffectChange, CopiesOnlyTheSubParametersThatCame)
{
    struct Case {
        const char* name;
        std::vector<std::string> options;
        // Whether the effect block reaches the object. Withholding step 2 suppresses it, yet the
        // call still returns LINK_OK, so the result does not tell a caller that the sub-parameters
        // were refreshed.
        bool arrives;
    };
    const Case cases[] = {
        {"block comes", {}, true},
        {"block missing", {"--withhold", "2"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitOnPort port(c.options);
        ASSERT_TRUE(port.opened());
        // The unit's effect: direct volume 55, reverb time 40.
        Bytes eff(EFFECT_RX_FIELD_LEN, 0);
        eff[0] = 0x21;
        // Block order is not sub_val order: byte 13 goes to sub_val[0], while byte 15 goes to
        // sub_val[33].
        eff[13] = 55;
        eff[15] = 40;
        Put(port.unit(), "effect", eff);

        CVxDATA d = Connected();
        d.eff_prevtype = 0x20;
        d.eff_type = 0x21;
        d.eff_vol = 7;
        // The unit's block holds 0 for these gains and frequencies, so 3 and 4 surviving the call
        // proves that the EQ is not copied.
        for (int b = 1; b <= 4; ++b) {
            d.eff_eqgain[b] = 3;
            d.eff_eqfreq[b] = 4;
        }
        for (int r = 0; r < EFF_SUB_COUNT; ++r)
            d.sub_val[r] = 1;
        const auto t0 = std::chrono::steady_clock::now();
        EXPECT_EQ(d.SendMICEffsel(), LINK_OK);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
                .count();
        // The waits inside the call run in real time whether or not the block comes, so both cases
        // take at least this long.
        EXPECT_GE(ms, 1400);
        EXPECT_EQ(sendstat.load(), 0);
        // Without the block the sub-parameters keep the 1 set above; they are neither zeroed nor
        // filled from older data.
        EXPECT_EQ(d.sub_val[0], c.arrives ? 55 : 1);
        EXPECT_EQ(d.sub_val[33], c.arrives ? 40 : 1);
        EXPECT_EQ(d.eff_vol, 7);
        for (int b = 1; b <= 4; ++b) {
            EXPECT_EQ(d.eff_eqgain[b], 3);
            EXPECT_EQ(d.eff_eqfreq[b], 4);
        }
        EXPECT_EQ(d.eff_type, 0x21);
    }
}

TEST(StartupEffect, LoadTakesOnlyWhatTheBlockCarries)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    Bytes start(EFFECT_RX_FIELD_LEN, 0);
    start[0] = 0x2A;
    start[1] = 25;  // mix above 20
    start[2] = 40;  // EQ gain 1 above 18
    start[5] = 12;
    start[13] = 44;
    start[48] = 0xAA;
    start[49] = 9;   // music_delay
    start[50] = 22;  // music_balance
    Put(port.unit(), "startup", start);

    CVxDATA d = Connected();
    d.main_vol = 12;
    d.main_musicvol = 3;
    d.main_eqgain[0] = 100;
    d.main_eqfreq[4] = 50;
    d.main_eqbypass = 1;
    // Copied after the MAIN values are set and before the load, so the comparisons below use these
    // non-default values.
    const CVxDATA before = d;
    EXPECT_EQ(d.START_LOAD(), 1);
    EXPECT_EQ(sendstat.load(), 0);
    EXPECT_EQ(d.eff_type, 0x2A);
    EXPECT_EQ(d.eff_mix, 20);
    EXPECT_EQ(d.eff_eqgain[1], 18);
    EXPECT_EQ(d.eff_eqfreq[1], 12);
    EXPECT_EQ(d.sub_val[0], 44);
    EXPECT_EQ(d.music_delay, 9);
    EXPECT_EQ(d.music_balance, 22);
    // Loading an effect also moves the current sub-parameter to the first one valid for the new
    // type.
    EXPECT_EQ(d.eff_cursub, d.mic_GetSubFix(d.eff_type, 0));
    // The MAIN channel does not travel with the start-up effect.
    EXPECT_EQ(d.main_vol, before.main_vol);
    EXPECT_EQ(d.main_musicvol, before.main_musicvol);
    EXPECT_EQ(d.main_eqgain[0], before.main_eqgain[0]);
    EXPECT_EQ(d.main_eqfreq[4], before.main_eqfreq[4]);
    EXPECT_EQ(d.main_eqbypass, before.main_eqbypass);

    // Saving makes the unit's current effect the start-up one.
    Bytes current(EFFECT_RX_FIELD_LEN, 0);
    current[0] = 0x06;
    current[13] = 61;
    Put(port.unit(), "effect", current);
    // The object still holds type 0x2A with 44 in sub_val[0]. Getting 0x06 and 61 back after the
    // load shows that saving works on the unit's own effect and not on the object's fields.
    EXPECT_EQ(d.START_SAVE(), 1);
    EXPECT_EQ(d.START_LOAD(), 1);
    EXPECT_EQ(d.eff_type, 0x06);
    EXPECT_EQ(d.sub_val[0], 61);
}

// ---------------------------------------------------------------- presets

TEST(Presets, StoreOneAndReadTheDefaultsBack)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    CVxDATA a = Connected();
    a.preset_cur = 2;
    a.eff_type = 0x2E;
    a.eff_mix = 14;
    a.sub_val[0] = 66;
    a.sub_val[33] = 30;
    a.eff_eqgain[2] = 5;
    a.music_delay = 4;
    // Fills the staging name with stale characters, then lays "Warm hall" and its NUL over the
    // first ten bytes. The z's behind the NUL must reach neither the slot's name nor the unit.
    std::memset(a.preset_stagename, 'z', 29);
    std::memcpy(a.preset_stagename, "Warm hall\0", 10);
    const std::string slot49 = a.preset_name_chs[PRESET_SLOTS - 1];
    EXPECT_EQ(a.PRESET_PC_TO_MCU_EFFECT(), 1);
    EXPECT_EQ(sendstat.load(), 0);
    EXPECT_STREQ(a.preset_name_chs[2], "Warm hall");
    // The staged name is no slot's name: slot 49 keeps its own.
    EXPECT_EQ(a.preset_name_chs[PRESET_SLOTS - 1], slot49);
    EXPECT_EQ(a.preset_type[2], 0x2E);
    EXPECT_EQ(a.preset_mix[2], 14);
    EXPECT_EQ(a.preset_subval[2][0], 66);
    EXPECT_EQ(a.preset_eqgain[2][2], 5);
    // preset_chan[2][1] holds the music delay, so storing a preset captures channel settings along
    // with the effect.
    EXPECT_EQ(a.preset_chan[2][1], 4);
    // The name travels up to its NUL, then blanks.
    const Bytes preset = Get(port.unit(), "preset 2");
    ASSERT_EQ(preset.size(), static_cast<size_t>(PRESET_BLOCK_LEN));
    EXPECT_EQ(std::string(preset.begin() + PRESET_NAME_OFFSET, preset.end()), "Warm hall       ");

    // Read the seven defaults into a fresh object.
    CVxDATA b = Connected();
    EXPECT_EQ(b.MCUToPCSaveEffectPreset(), LINK_OK);
    EXPECT_EQ(sendstat.load(), 0);
    EXPECT_EQ(b.preset_type[2], 0x2E);
    EXPECT_EQ(b.preset_mix[2], 14);
    EXPECT_EQ(b.preset_subval[2][0], 66);
    EXPECT_EQ(b.preset_subval[2][33], 30);
    // Only the first nine characters are compared, because the name comes back from the unit
    // padded with blanks.
    EXPECT_EQ(std::string(b.preset_name_chs[2]).substr(0, 9), "Warm hall");
    // The unit carries one name per preset, and reading it fills both language tables.
    EXPECT_STREQ(b.preset_name_eng[2], b.preset_name_chs[2]);
}

TEST(Presets, WriteTheDefaultsAndAnEmptySlotKeepsItsValues)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    CVxDATA a = Connected();
    a.preset_type[3] = 0;  // slot 3 holds no effect
    std::strcpy(a.preset_name_chs[3], "Empty3");
    a.preset_mix[5] = 17;
    a.preset_subval[5][1] = 33;
    EXPECT_EQ(a.UpdateDefaultEffectPreset(), LINK_OK);

    // These values differ from anything slot 3 was sent with, so they show what the read leaves
    // alone. With type 0 in the block only the name is taken: type 0x40, mix 9 and the 77 stay.
    // Slot 5 holds an effect, and its 17 and 33 come through.
    CVxDATA b = Connected();
    b.preset_subval[3][0] = 77;
    b.preset_mix[3] = 9;
    b.preset_type[3] = 0x40;
    EXPECT_EQ(b.MCUToPCSaveEffectPreset(), LINK_OK);
    EXPECT_EQ(std::string(b.preset_name_chs[3]).substr(0, 6), "Empty3");
    EXPECT_EQ(std::string(b.preset_name_eng[3]).substr(0, 6), "Empty3");
    EXPECT_EQ(b.preset_type[3], 0x40);
    EXPECT_EQ(b.preset_mix[3], 9);
    EXPECT_EQ(b.preset_subval[3][0], 77);
    EXPECT_EQ(b.preset_mix[5], 17);
    EXPECT_EQ(b.preset_subval[5][1], 33);
}

TEST(Presets, RecallTakesTheUnitsLevels)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    // The unit's levels come from its current state.
    CVxDATA d = Connected();
    d.preset_cur = 1;
    d.mic_vol = 1;
    d.music_vol = 2;
    // The emulated unit starts with the same levels as a new object, so a default object supplies
    // the expected values. The 1 and 2 set above must be overwritten by them.
    const CVxDATA unitDefaults;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(d.RecallPreset(), 1);
    EXPECT_GE(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count(),
        2800);
    EXPECT_EQ(d.mic_vol, unitDefaults.mic_vol);
    EXPECT_EQ(d.music_vol, unitDefaults.music_vol);
    EXPECT_EQ(d.sub_vol, unitDefaults.sub_vol);
    EXPECT_EQ(sendstat.load(), 0);
}

// ---------------------------------------------------------------- codes, logo, configuration

TEST(CodeTables, WrittenTablesComeBack)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    CVxDATA a = Connected();
    Bytes ir(IR_BLOCK_LEN), crs(CRS_BLOCK_LEN);
    for (size_t i = 0; i < ir.size(); ++i)
        ir[i] = static_cast<uint8_t>(0xA0 + i);
    for (size_t i = 0; i < crs.size(); ++i)
        crs[i] = static_cast<uint8_t>(0x30 + i);
    EXPECT_EQ(a.SendIRDA(ir.data()), 1);
    // Sending also updates the sender's own tables, so object and unit agree without a read
    // afterwards.
    EXPECT_EQ(a.ir_code[47], 0xA0 + 47);
    EXPECT_EQ(a.SendCRS(crs.data()), 1);
    EXPECT_EQ(a.crs_set[15], 0x30 + 15);
    // The block is split after 16 bytes: the first 16 are crs_set and the rest crs_code, which
    // makes crs_code[0] byte 16, or 0x40.
    EXPECT_EQ(a.crs_code[0], 0x30 + 16);
    EXPECT_EQ(Get(port.unit(), "ir"), ir);
    EXPECT_EQ(Get(port.unit(), "crs"), crs);

    CVxDATA b = Connected();
    EXPECT_EQ(b.ReceiveIRDA(), 1);
    EXPECT_EQ(Bytes(b.ir_code, b.ir_code + IR_BLOCK_LEN), ir);
    // A new object's ir_code holds each entry's own index, so 48 at index 48 means the entry was
    // not touched.
    EXPECT_EQ(b.ir_code[48], 48);  // entries beyond 47 do not travel
    EXPECT_EQ(b.ReceiveCRS(), 1);
    EXPECT_EQ(Bytes(b.crs_set, b.crs_set + CRS_SET_LEN), Bytes(crs.begin(), crs.begin() + 16));
    EXPECT_EQ(Bytes(b.crs_code, b.crs_code + CODE_TRAVEL), Bytes(crs.begin() + 16, crs.end()));
    EXPECT_EQ(sendstat.load(), 0);
}

TEST(CodeTables, UnacknowledgedReadReportsNoStaleData)
{
    UnitOnPort port({"--withhold", "1"});
    ASSERT_TRUE(port.opened());
    // linkdata holds a table from before; the read must not hand it on.
    std::memset(linkdata.ir_code, 0x5A, CODE_TRAVEL);
    CVxDATA d = Connected();
    EXPECT_EQ(d.ReceiveIRDA(), 0);
    // Still the starting value 3 and not 0x5A: after a failed read the shared linkdata table must
    // not be copied into the object.
    EXPECT_EQ(d.ir_code[3], 3);
    BYTE logo[LOGO_BLOCK_LEN] = {};
    // The result conventions differ: ReceiveIRDA returns 1 for success and 0 for failure, whereas
    // ReadLogo returns LINK_OK for success and 1 for failure.
    EXPECT_EQ(d.ReadLogo(logo), 1);
    EXPECT_EQ(logo[0], 0);
}

TEST(Logo, ReadsTheLinesTheUnitShows)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    // Two lines of 20 characters padded with blanks. The block has no terminating NUL, so the
    // comparison below passes the length explicitly.
    const std::string lines = "Karaoke night       Welcome!            ";
    Put(port.unit(), "logo", Bytes(lines.begin(), lines.end()));
    CVxDATA d = Connected();
    BYTE logo[LOGO_BLOCK_LEN] = {};
    EXPECT_EQ(d.ReadLogo(logo), LINK_OK);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(logo), LOGO_BLOCK_LEN), lines);
}

TEST(Configuration, WrittenBlockComesBackAndOfflinePacksTheObject)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    CVxDATA a = Connected();
    a.mic_maxvol = 25;
    a.mic_initvol = 20;
    a.music_line = 5;
    a.oper_mode = 0;
    a.sub_singvol = -7;
    BYTE block[CONFIG_BLOCK_LEN];
    PackConfigBlock(a, block);
    // Opening a configuration file sends its block to the unit, and saving one fills the buffer
    // from the unit. The first returns LINK_OK on success, the second 1.
    EXPECT_EQ(a.FunOpenConfigFile(block), LINK_OK);
    EXPECT_EQ(sendstat.load(), 0);

    BYTE back[CONFIG_BLOCK_LEN] = {};
    CVxDATA b = Connected();
    EXPECT_EQ(b.FunSaveConfigFile(back), 1);
    EXPECT_EQ(unitsim::Hex(Bytes(back, back + CONFIG_BLOCK_LEN)),
              unitsim::Hex(Bytes(block, block + CONFIG_BLOCK_LEN)));

    // connected keeps its default here, so saving packs this object's own fields, such as the 19,
    // instead of asking the unit.
    CVxDATA off;
    off.mic_maxvol = 19;
    BYTE packed[CONFIG_BLOCK_LEN] = {};
    // Discards the traffic of the connected calls above, so the final check sees only what the
    // offline save sends.
    port.unit().Clear();
    EXPECT_EQ(off.FunSaveConfigFile(packed), 1);
    EXPECT_EQ(packed[0], 0x33);
    EXPECT_EQ(packed[1], 19);
    EXPECT_EQ(packed[30], 0x30);
    EXPECT_TRUE(testsupport::ReceivedSoFar(port.unit()).empty());
}

// ---------------------------------------------------------------- bad input

TEST(BadInput, NothingGoesToThePort)
{
    struct Case {
        const char* name;
        std::function<void(CVxDATA&)> set;
        std::function<int(CVxDATA&)> run;
        // Refusal has no common value: depending on the method it is 0, 1, LINK_NOT_ACKED or
        // LINK_NO_ANSWER, so each case names its own.
        int result;
    };
    // Static storage lets the lambdas below use the buffers without capturing them. The 200 bytes
    // of sysman also keep the refused length of 191 inside the array.
    static BYTE buf[size_t(MEMFILE_RECORD_LEN) * size_t(MEM_COUNT)];
    static const BYTE sysman[200] = {0x56, 0x3E};
    const Case cases[] = {
        {"recall memory 30", [](CVxDATA& d) { d.mem_cur = 30; }, [](CVxDATA& d) { return d.MCUSendToPC(); },
         LINK_NOT_ACKED},
        {"recall memory -1", [](CVxDATA& d) { d.mem_cur = -1; }, [](CVxDATA& d) { return d.MCUSendToPC(); },
         LINK_NOT_ACKED},
        {"store memory 30", [](CVxDATA& d) { d.mem_cur = 30; }, [](CVxDATA& d) { return d.MCUReadFromPC(); },
         0},
        {"erase memory 30", [](CVxDATA& d) { d.mem_cur = 30; },
         [](CVxDATA& d) { return d.SendMemoryErase(1); }, 0},
        {"erase with -2", [](CVxDATA&) {}, [](CVxDATA& d) { return d.SendMemoryErase(-2); }, 0},
        {"save memory 31", [](CVxDATA& d) { d.mem_cur = 31; },
         [](CVxDATA& d) { return d.MEM_SAVE_FILE_MCU_TO_PC(buf, 0); }, LINK_NOT_ACKED},
        {"load memory -3", [](CVxDATA& d) { d.mem_cur = -3; },
         [](CVxDATA& d) { return d.MEM_LOAD_FILE_PC_TO_MCU(buf, 0); }, LINK_NO_ANSWER},
        {"recall preset 50", [](CVxDATA& d) { d.preset_cur = 50; },
         [](CVxDATA& d) { return d.RecallPreset(); }, 0},
        {"store preset -1", [](CVxDATA& d) { d.preset_cur = -1; },
         [](CVxDATA& d) { return d.PRESET_PC_TO_MCU_EFFECT(); }, 0},
        {"system-manager frame of 0 bytes", [](CVxDATA&) {},
         [](CVxDATA& d) { return d.SendSysManModify(sysman, 0); }, LINK_NOT_ACKED},
        {"system-manager frame of 191 bytes", [](CVxDATA&) {},
         [](CVxDATA& d) { return d.SendSysManModify(sysman, 191); }, LINK_NOT_ACKED},
        {"device type 7: lock", [](CVxDATA& d) { d.dev_type = 7; }, [](CVxDATA& d) { return d.LockUnit(); },
         LINK_NOT_ACKED},
        {"device type 7: state", [](CVxDATA& d) { d.dev_type = 7; },
         [](CVxDATA& d) { return d.SendCurrentFromMCU(); }, 0},
        {"device type 7: logo", [](CVxDATA& d) { d.dev_type = 7; },
         [](CVxDATA& d) {
             BYTE l[LOGO_BLOCK_LEN];
             return d.ReadLogo(l);
         },
         1},
        {"device type 7: configuration", [](CVxDATA& d) { d.dev_type = 7; },
         [](CVxDATA& d) {
             BYTE c[CONFIG_BLOCK_LEN] = {};
             return d.FunOpenConfigFile(c);
         },
         LINK_NOT_ACKED},
        {"device type 255: effect change", [](CVxDATA& d) { d.dev_type = 255; },
         [](CVxDATA& d) { return d.SendMICEffsel(); }, LINK_NOT_ACKED},
    };
    // One unit serves the whole table, so the check after the loop fails if any case sent even one
    // byte, though it does not say which case did.
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVxDATA d = Connected();
        c.set(d);
        EXPECT_EQ(c.run(d), c.result);
        EXPECT_EQ(sendstat.load(), 0);
    }
    EXPECT_TRUE(testsupport::ReceivedSoFar(port.unit()).empty());
}

TEST(OlderPresetPacker, PacksTheFirst48BytesOfTheSlot)
{
    // No unit and no connection are needed, as this only copies from the object's slot into out.
    // Slot 50 is out of range and returns 0.
    CVxDATA d;
    BYTE out[48] = {};
    EXPECT_EQ(d.PRESET_DATA_PC_TO_MCU_Effect(0, out), 1);
    EXPECT_EQ(out[0], d.preset_type[0]);
    EXPECT_EQ(out[1], d.preset_mix[0]);
    EXPECT_EQ(d.PRESET_DATA_PC_TO_MCU_Effect(50, out), 0);
}

}  // namespace

namespace {

// The external serial-control protocol is not the unit's: the emulated unit
// stays silent, so the command ends after its wait with nothing more sent.
TEST(ExternalControl, ApplyWritesTheRequestCommandAndWaits)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    CVxDATA d = Connected();
    // The byte expected at the unit is this code from the table, not the 0x05 passed to SendApply.
    d.crs_set[1] = 0x41;
    {
        // Only the clock ends the wait: a step time-out of a second, ended
        // at a 30 ms look.
        TestClock clock;
        EXPECT_EQ(d.SendApply(0x05), 0);
        // The time-out is noticed only at a look: after 33 looks 990 ms have passed, still under
        // 1000, so the 34th ends the wait at 34 x 30 = 1020 ms.
        EXPECT_EQ(clock.Now(), std::chrono::milliseconds(1020));
    }
    EXPECT_EQ(sendstat.load(), 0);
    EXPECT_EQ(testsupport::ReceivedSoFar(port.unit()), (Bytes{0x41}));

    port.unit().Clear();
    // Offline, SendApply returns 0 just as it does after a time-out, so only the empty receive log
    // shows that nothing was sent.
    d.connected = 0;
    EXPECT_EQ(d.SendApply(0x05), 0);
    EXPECT_TRUE(testsupport::ReceivedSoFar(port.unit()).empty());
}

}  // namespace
