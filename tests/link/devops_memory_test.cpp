// User memories against the emulated unit: store with a name, directory,
// memory-file images out and back in, erase, recall (used and empty).
#include <gtest/gtest.h>

#include "DeviceBlocks.h"
#include "DeviceOps.h"
#include "LinkGlobals.h"
#include "Sonlink.h"
#include "Transaction.h"
#include "UnitSim.h"
#include "UnitSimProcess.h"

#include <cstring>
#include <string>
#include <vector>

using unitsim::UnitOnPort;
using Bytes = std::vector<uint8_t>;

namespace {

CVxDATA Connected()
{
    CVxDATA d;
    d.connected = 1;
    return d;
}

Bytes UnitMemory(unitsim::UnitSimProcess& u, int k)
{
    const auto lines = u.Command("memory " + std::to_string(k));
    return lines.empty() ? Bytes{} : unitsim::FromHex(lines[0].substr(4));
}

std::string Text(const uint8_t* p, size_t n)
{
    return std::string(reinterpret_cast<const char*>(p), n);
}

// An object whose settings differ from the defaults everywhere a memory
// carries them.
CVxDATA Distinct()
{
    CVxDATA d = Connected();
    d.eff_type = 0x2A;
    d.eff_mix = 12;
    // Values the effect block carries as they are: phases 0 or 1, and the
    // rows it carries twice alike (echo type 1 here).
    for (int r = 0; r < EFF_SUB_COUNT; ++r)
        d.sub_val[r] = 1 + r % 5;
    for (int r : {38, 39, 40, 41, 42, 43, 44, 46, 48, 50})
        d.sub_val[r] = r % 2;
    d.sub_val[7] = d.sub_val[1];
    for (int r = 28; r <= 32; ++r)
        d.sub_val[r] = d.sub_val[r - 26];
    d.mic_vol = 17;
    d.music_vol = 21;
    d.eff_vol = 11;
    d.sub_vol = -5;
    d.center_directvol = 9;
    d.center_effvol = 8;
    d.music_delay = 6;
    d.music_balance = 25;
    d.mic_eqgain[2] = 150;
    d.mic_eqfreq[2] = 300;
    d.music_limiter = 0x85;
    d.sub_lpfreq = 200;
    d.main_vol = 14;
    d.main_eqgain[1] = 90;
    d.fbk_level = 3;
    return d;
}

TEST(Memories, StoreDirectorySaveEraseLoadRoundTrip)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    auto& unit = port.unit();

    // Store memory 4 named "Ballad" and memory 9 with an over-long staging
    // name that carries stale characters.
    CVxDATA a = Distinct();
    a.mem_cur = 4;
    std::memset(a.mem_name[MEM_COUNT], 'x', sizeof a.mem_name[MEM_COUNT]);
    std::strcpy(a.mem_name[MEM_COUNT], "Ballad");
    EXPECT_EQ(a.MCUReadFromPC(), 1);
    EXPECT_EQ(a.mem_used[4], 1);
    EXPECT_STREQ(a.mem_name[4], "Ballad");

    a.mem_cur = 9;
    std::memset(a.mem_name[MEM_COUNT], 'L', sizeof a.mem_name[MEM_COUNT] - 1);
    a.mem_name[MEM_COUNT][29] = '\0';
    EXPECT_EQ(a.MCUReadFromPC(), 1);
    EXPECT_EQ(std::string(a.mem_name[9]), std::string(20, 'L'));
    EXPECT_EQ(sendstat.load(), 0);

    // The unit's images: the name up to its NUL, then blanks.
    const Bytes m4 = UnitMemory(unit, 4);
    ASSERT_EQ(m4.size(), static_cast<size_t>(MEM_IMAGE_LEN));
    EXPECT_EQ(m4[0], 4);
    EXPECT_EQ(m4[1], 1);
    EXPECT_EQ(Text(&m4[MEMREC_NAME_LO], 10), "Ballad    ");
    EXPECT_EQ(Text(&m4[MEMREC_NAME_HI], 10), "          ");
    BYTE expected[MEMFILE_RECORD_LEN];
    CVxDATA named = a;
    std::memset(named.mem_name[MEM_COUNT], 0, sizeof named.mem_name[MEM_COUNT]);
    std::memcpy(named.mem_name[MEM_COUNT], "Ballad              ", 20);
    PackMemoryRecord(named, 4, expected);
    EXPECT_EQ(unitsim::Hex(m4), unitsim::Hex(Bytes(expected, expected + MEM_IMAGE_LEN)));

    // A fresh object reads the directory.
    CVxDATA b = Connected();
    EXPECT_EQ(b.SendMemoryRefresh(), 1);
    for (int k = 0; k < MEM_COUNT; ++k)
        EXPECT_EQ(b.mem_used[k], k == 4 || k == 9 ? 1 : 0) << k;
    EXPECT_EQ(std::string(b.mem_name[4]), "Ballad              ");
    EXPECT_EQ(std::string(b.mem_name[9]), std::string(20, 'L'));
    EXPECT_EQ(b.mem_name[0][0], '\0');

    // Every image into a memory-file buffer.
    std::vector<Bytes> images;
    for (int k = 0; k < MEM_COUNT; ++k)
        images.push_back(UnitMemory(unit, k));
    std::vector<BYTE> file(static_cast<size_t>(MEMFILE_RECORD_LEN) * MEM_COUNT, 0xEE);
    EXPECT_EQ(b.MEM_SAVE_FILE_MCU_TO_PC(file.data(), 1), LINK_OK);
    for (int k = 0; k < MEM_COUNT; ++k) {
        SCOPED_TRACE(k);
        const BYTE* rec = file.data() + MEMFILE_RECORD_LEN * k;
        EXPECT_EQ(unitsim::Hex(Bytes(rec, rec + images[k].size())), unitsim::Hex(images[k]));
        // An empty memory after a used one inherits nothing.
        for (size_t i = images[k].size(); i < static_cast<size_t>(MEMFILE_RECORD_LEN); ++i)
            ASSERT_EQ(rec[i], 0) << i;
    }

    // Erase all.
    EXPECT_EQ(b.SendMemoryErase(-1), 1);
    for (int k = 0; k < MEM_COUNT; ++k) {
        EXPECT_EQ(b.mem_used[k], 0);
        EXPECT_EQ(b.mem_name[k][0], '\0');
        EXPECT_EQ(UnitMemory(unit, k), (Bytes{static_cast<uint8_t>(k), 0}));
    }

    // Back in, with every index byte wrong: record i is memory i.
    for (int k = 0; k < MEM_COUNT; ++k)
        file[static_cast<size_t>(MEMFILE_RECORD_LEN * k)] = 0x1D;
    EXPECT_EQ(b.MEM_LOAD_FILE_PC_TO_MCU(file.data(), 1), LINK_OK);
    for (int k = 0; k < MEM_COUNT; ++k)
        EXPECT_EQ(unitsim::Hex(UnitMemory(unit, k)), unitsim::Hex(images[k])) << k;
    EXPECT_EQ(b.mem_used[4], 1);
    EXPECT_EQ(b.mem_used[9], 1);
    EXPECT_EQ(b.mem_used[5], 0);
    EXPECT_EQ(std::string(b.mem_name[4]), "Ballad              ");
    EXPECT_EQ(sendstat.load(), 0);
}

TEST(Memories, SingleMemoryFileOutAndIn)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    auto& unit = port.unit();
    CVxDATA a = Distinct();
    a.mem_cur = 2;
    std::strcpy(a.mem_name[MEM_COUNT], "One");
    ASSERT_EQ(a.MCUReadFromPC(), 1);
    const Bytes image = UnitMemory(unit, 2);

    BYTE rec[MEMFILE_RECORD_LEN];
    std::memset(rec, 0xEE, sizeof rec);
    EXPECT_EQ(a.MEM_SAVE_FILE_MCU_TO_PC(rec, 0), LINK_OK);
    EXPECT_EQ(unitsim::Hex(Bytes(rec, rec + MEM_IMAGE_LEN)), unitsim::Hex(image));

    // Into memory 7 (the record's own index byte says 2).
    a.mem_cur = 7;
    EXPECT_EQ(a.MEM_LOAD_FILE_PC_TO_MCU(rec, 0), LINK_OK);
    Bytes as7 = image;
    as7[0] = 7;
    EXPECT_EQ(unitsim::Hex(UnitMemory(unit, 7)), unitsim::Hex(as7));
    EXPECT_EQ(a.mem_used[7], 1);
    EXPECT_EQ(std::string(a.mem_name[7]), "One                 ");

    // An empty record: only its two bytes go out and the memory is emptied.
    BYTE empty[MEMFILE_RECORD_LEN] = {};
    unit.Clear();
    EXPECT_EQ(a.MEM_LOAD_FILE_PC_TO_MCU(empty, 0), LINK_OK);
    EXPECT_EQ(UnitMemory(unit, 7), (Bytes{7, 0}));
    EXPECT_EQ(a.mem_used[7], 0);
    EXPECT_EQ(a.mem_name[7][0], '\0');
    const Bytes rx = unit.Received();
    ASSERT_GE(rx.size(), 2u);
    EXPECT_EQ(Bytes(rx.end() - 2, rx.end()), (Bytes{7, 0}));
}

TEST(Memories, SaveStopsWhenTheUnitStopsAndKeepsWhatCame)
{
    // Steps: 0 request, 1 frame, 2.. images: the eleventh never comes.
    UnitOnPort port({"--withhold", "12"});
    ASSERT_TRUE(port.opened());
    CVxDATA d = Distinct();
    d.mem_cur = 3;
    ASSERT_EQ(d.MCUReadFromPC(), 1);
    std::vector<BYTE> file(static_cast<size_t>(MEMFILE_RECORD_LEN) * MEM_COUNT, 0xEE);
    EXPECT_EQ(d.MEM_SAVE_FILE_MCU_TO_PC(file.data(), 1), LINK_STREAM_BROKEN);
    EXPECT_EQ(sendstat.load(), 0);
    EXPECT_EQ(file[MEMFILE_RECORD_LEN * 3 + 1], 1);
    EXPECT_EQ(file[MEMFILE_RECORD_LEN * 9], 9);
    EXPECT_EQ(file[MEMFILE_RECORD_LEN * 10], 0xEE);  // record 10 untouched
}

TEST(Memories, RecallTakesTheMemoryAndAnEmptyOneGivesTheDefaultEffect)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    const CVxDATA a = Distinct();
    CVxDATA store = a;
    store.mem_cur = 2;
    ASSERT_EQ(store.MCUReadFromPC(), 1);

    CVxDATA b = Connected();
    b.mem_cur = 2;
    EXPECT_EQ(b.MCUSendToPC(), LINK_OK);
    EXPECT_EQ(sendstat.load(), 0);
    EXPECT_EQ(b.eff_type, a.eff_type);
    EXPECT_EQ(b.eff_mix, a.eff_mix);
    for (int r = 0; r < EFF_SUB_COUNT; ++r)
        EXPECT_EQ(b.sub_val[r], a.sub_val[r]) << r;
    EXPECT_EQ(b.mic_vol, a.mic_vol);
    EXPECT_EQ(b.music_vol, a.music_vol);
    EXPECT_EQ(b.eff_vol, a.eff_vol);
    EXPECT_EQ(b.sub_vol, a.sub_vol);
    EXPECT_EQ(b.center_directvol, a.center_directvol);
    EXPECT_EQ(b.center_effvol, a.center_effvol);
    EXPECT_EQ(b.music_delay, a.music_delay);
    EXPECT_EQ(b.mic_eqgain[2], a.mic_eqgain[2]);
    EXPECT_EQ(b.mic_eqfreq[2], a.mic_eqfreq[2]);
    EXPECT_EQ(b.music_limiter, a.music_limiter);
    EXPECT_EQ(b.sub_lpfreq, a.sub_lpfreq);
    EXPECT_EQ(b.main_vol, a.main_vol);
    EXPECT_EQ(b.main_eqgain[1], a.main_eqgain[1]);
    EXPECT_EQ(b.fbk_level, a.fbk_level);

    // Memory 3 is empty: its effect is the default one, not what the last
    // recall left behind.
    b.mem_cur = 3;
    EXPECT_EQ(b.MCUSendToPC(), LINK_OK);
    const CVxDATA defaults;
    EXPECT_EQ(b.eff_type, 32);
    EXPECT_EQ(b.eff_mix, 0);
    for (int r = 0; r < EFF_SUB_COUNT; ++r)
        EXPECT_EQ(b.sub_val[r], defaults.preset_subval[4][r]) << r;
    EXPECT_EQ(b.preset_cur, 0);
    EXPECT_EQ(b.eff_cursub, b.mic_GetSubFix(b.eff_type, 0));
    // The default effect brings the channel defaults with it: the music
    // balance stays centred, not hard left.
    EXPECT_EQ(b.music_balance, 20);
    EXPECT_EQ(b.music_delay, 0);
    EXPECT_EQ(b.p5515_b1, 12);
    EXPECT_EQ(b.p5515_b2, 12);
    EXPECT_EQ(b.p5515_b3, 12);
    EXPECT_EQ(b.p5517_b2, 40);
    EXPECT_EQ(b.p5517_b1, 0);
    EXPECT_EQ(b.p5517_b3, 8);
    EXPECT_EQ(b.p55f3, 0);
    EXPECT_EQ(sendstat.load(), 0);
}

TEST(Memories, AllMemoriesLoadSendsTheUsedFlagAsZeroOrOne)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    auto& unit = port.unit();
    CVxDATA a = Distinct();
    std::strcpy(a.mem_name[MEM_COUNT], "Damaged");
    std::vector<BYTE> file(static_cast<size_t>(MEMFILE_RECORD_LEN) * MEM_COUNT, 0);
    PackMemoryRecord(a, 4, file.data() + MEMFILE_RECORD_LEN * 4);
    // A damaged file: the used flag holds 5, not 1.
    file[MEMFILE_RECORD_LEN * 4 + MEMREC_USED] = 5;
    EXPECT_EQ(a.MEM_LOAD_FILE_PC_TO_MCU(file.data(), 1), LINK_OK);
    const Bytes image = UnitMemory(unit, 4);
    ASSERT_GE(image.size(), 2u);
    EXPECT_EQ(image[1], 1);
    EXPECT_EQ(a.mem_used[4], 1);
    EXPECT_EQ(std::string(a.mem_name[4]), "Damaged             ");
}

TEST(Memories, EraseOneTouchesOnlyTheCurrentMemory)
{
    UnitOnPort port;
    ASSERT_TRUE(port.opened());
    CVxDATA d = Distinct();
    for (int k : {1, 2}) {
        d.mem_cur = k;
        std::strcpy(d.mem_name[MEM_COUNT], k == 1 ? "First" : "Second");
        ASSERT_EQ(d.MCUReadFromPC(), 1);
    }
    d.mem_cur = 1;
    EXPECT_EQ(d.SendMemoryErase(1), 1);
    EXPECT_EQ(d.mem_used[1], 0);
    EXPECT_EQ(d.mem_name[1][0], '\0');
    EXPECT_EQ(d.mem_used[2], 1);
    EXPECT_STREQ(d.mem_name[2], "Second");
    EXPECT_EQ(UnitMemory(port.unit(), 1), (Bytes{1, 0}));
    EXPECT_EQ(UnitMemory(port.unit(), 2).size(), static_cast<size_t>(MEM_IMAGE_LEN));
}

}  // namespace
