// Current-state block, memory records and store chunks, directory entries,
// code tables, logo and identity.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CVxDATA.h"
#include "DeviceBlocks.h"
#include "block_bytes.h"

namespace {

// The length is explicit because the packed text fields are blank-padded and carry no terminator.
// A zero byte inside the range stays in the string, so zero padding never compares equal to blank
// padding.
std::string Text(const BYTE* p, int n)
{
    return std::string(reinterpret_cast<const char*>(p), n);
}

// ====================================================================== current state

// A state block with every taken byte distinct and in range.
std::vector<BYTE> SampleState()
{
    // Bytes not listed below stay 0. The subwoofer levels at 3, 58, 59, 63 and 64 are sent with 30
    // added, so 25 at byte 3 stands for -5 and 38 at byte 64 for 8.
    std::vector<BYTE> b(CURRENT_BLOCK_LEN, 0);
    const ByteAt bytes[] = {
        {0, 21},   {1, 22},    {2, 23},    {3, 25},    {4, 24},    {5, 9},   {46, 0x77}, {47, 19}, {48, 17},
        {49, 16},  {50, 0x1F}, {51, 0x8F}, {52, 0xE0}, {53, 0x0D}, {54, 11}, {55, 13},   {56, 36}, {57, 0x42},
        {58, 31},  {59, 32},   {60, 4},    {61, 26},   {62, 27},   {63, 33}, {64, 38},   {65, 6},  {66, 28},
        {67, 29},  {68, 14},   {69, 15},   {70, 41},   {72, 18},   {73, 20}, {74, 12},   {75, 99}, {76, 22},
        {77, 120}, {78, 121},  {80, 51},   {81, 52},   {82, 53},   {83, 54},
    };
    for (const ByteAt& x : bytes)
        b[x.at] = static_cast<BYTE>(x.value);
    // Extended effect block at 86 with its channel bytes left 0 except the
    // delay and balance, so the fields above that it also carries are clear.
    b[86] = 0x43;
    b[87] = 12;
    // Offset 13 of the effect block is read back as sub_val[0]. It differs from 0 so that Fields
    // can tell it from the cleared bytes around it.
    b[86 + 13] = 70;
    // From here to offset 57 the effect block repeats values already placed in the plain bytes
    // above. The repeats must agree with them, because the effect block's copy is the one kept and
    // Fields would otherwise see the wrong number.
    b[86 + 49] = 41;
    b[86 + 50] = 36;
    // The two copies use different orders. Plain bytes 54 and 55 hold p5515_b1 (11) and then
    // p5515_b2 (13), while the effect block has b2 first at offset 51 and b1 at 52.
    b[86 + 51] = 13;
    b[86 + 52] = 11;
    b[86 + 53] = 53;
    b[86 + 54] = 51;
    b[86 + 55] = 52;
    b[86 + 56] = 54;
    b[86 + 57] = 0x42;
    return b;
}

TEST(CurrentBlock, Fields)
{
    const std::vector<BYTE> block = SampleState();
    auto d = NewData();
    UnpackCurrentBlock(*d, block.data());
    struct Field {
        const char* name;
        // A pointer to an int member lets one loop check the whole table, but only members
        // declared int can be listed. The remaining fields are compared one by one after the loop.
        int CVxDATA::*field;
        int want;
    };
    // Most values equal the raw byte. The derived ones come from a limit (byte 0 is 21 but byte 69
    // caps it at 15), from the offset of 30 on subwoofer levels (31 gives 1), or from option bits:
    // 0x0D in byte 53 gives music_line 5 from its low three bits.
    const Field fields[] = {
        {"eff_vol", &CVxDATA::eff_vol, 15},  // limited by eff_maxvol 15
        {"mic_vol", &CVxDATA::mic_vol, 22},
        {"center_directvol", &CVxDATA::center_directvol, 23},
        {"sub_vol", &CVxDATA::sub_vol, -5},
        {"music_vol", &CVxDATA::music_vol, 24},
        {"music_pitch", &CVxDATA::music_pitch, 9},
        {"center_effvol", &CVxDATA::center_effvol, 19},
        {"mic_hpf", &CVxDATA::mic_hpf, 17},
        {"music_lowcut", &CVxDATA::music_lowcut, 16},
        {"exc_on", &CVxDATA::exc_on, 0x80},
        {"music_line", &CVxDATA::music_line, 5},
        {"oper_mode", &CVxDATA::oper_mode, 1},
        {"unlocked", &CVxDATA::unlocked, 1},
        {"p5515_b1", &CVxDATA::p5515_b1, 11},
        {"p5515_b2", &CVxDATA::p5515_b2, 13},
        {"music_balance", &CVxDATA::music_balance, 36},
        {"p55f3", &CVxDATA::p55f3, 0x42},
        {"sub_singvol", &CVxDATA::sub_singvol, 1},
        {"sub_discvol", &CVxDATA::sub_discvol, 2},
        {"music_gate", &CVxDATA::music_gate, 4},
        {"music_initvol", &CVxDATA::music_initvol, 26},
        {"music_maxvol", &CVxDATA::music_maxvol, 27},
        {"sub_initvol", &CVxDATA::sub_initvol, 3},
        {"sub_maxvol", &CVxDATA::sub_maxvol, 8},
        {"mic_gate", &CVxDATA::mic_gate, 6},
        {"mic_initvol", &CVxDATA::mic_initvol, 28},
        {"mic_maxvol", &CVxDATA::mic_maxvol, 29},
        {"eff_initvol", &CVxDATA::eff_initvol, 14},
        {"eff_maxvol", &CVxDATA::eff_maxvol, 15},
        {"music_delay", &CVxDATA::music_delay, 41},
        {"center_initvol", &CVxDATA::center_initvol, 18},
        {"center_maxvol", &CVxDATA::center_maxvol, 20},
        {"exc_threshold", &CVxDATA::exc_threshold, 12},
        {"exc_intensity", &CVxDATA::exc_intensity, 99},
        {"exc_limit", &CVxDATA::exc_limit, 22},
        {"exc_attack", &CVxDATA::exc_attack, 120},
        {"exc_release", &CVxDATA::exc_release, 121},
        {"p5517_b2", &CVxDATA::p5517_b2, 51},
        {"p5517_b1", &CVxDATA::p5517_b1, 52},
        {"p5515_b3", &CVxDATA::p5515_b3, 53},
        {"p5517_b3", &CVxDATA::p5517_b3, 54},
        {"eff_mix", &CVxDATA::eff_mix, 12},
    };
    for (const Field& f : fields)
        EXPECT_EQ((*d).*f.field, f.want) << f.name;
    EXPECT_EQ(d->p5314, 0x77);
    EXPECT_EQ(d->mic_lockmask, 0x1F);
    EXPECT_EQ(d->music_lockmask, 0x8F);
    EXPECT_EQ(d->sysopt1, 0xE0);
    EXPECT_EQ(d->sysopt2, 0x0D);
    EXPECT_EQ(d->eff_type, 0x43);
    EXPECT_EQ(d->sub_val[0], 70);
}

TEST(CurrentBlock, OptionBits)
{
    struct Case {
        BYTE b52;
        BYTE b53;
        int exc_on, line, mode, unlocked;
    };
    const Case cases[] = {
        {0x00, 0x00, 0, 0, 1, 1},    {0x80, 0x10, 0x80, 0, 0, 1}, {0x7F, 0x20, 0, 0, 1, 0},
        {0xFF, 0x37, 0x80, 7, 0, 0}, {0x00, 0xC2, 0, 2, 1, 1},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> block = SampleState();
        block[52] = c.b52;
        block[53] = c.b53;
        auto d = NewData();
        // Set to a known value first, so the check at the end of the loop shows that unpacking
        // left it alone, even for 0xC2, which has bit 6 set.
        d->fbk_level = 2;
        UnpackCurrentBlock(*d, block.data());
        SCOPED_TRACE(int(c.b53));
        EXPECT_EQ(d->exc_on, c.exc_on);
        // Both option bytes are also stored whole, including bits that no decoded field uses.
        EXPECT_EQ(d->sysopt1, c.b52);
        EXPECT_EQ(d->sysopt2, c.b53);
        EXPECT_EQ(d->music_line, c.line);
        EXPECT_EQ(d->oper_mode, c.mode);
        EXPECT_EQ(d->unlocked, c.unlocked);
        // Bit 6 never turns into a feedback level outside 0..5.
        EXPECT_EQ(d->fbk_level, 2);
    }
}

TEST(CurrentBlock, Limits)
{
    struct Case {
        const char* what;
        std::vector<ByteAt> bytes;
        // Lambdas without captures convert to this plain function pointer. Returning int lets
        // members of other types, such as eff_type, share the table.
        int (*get)(const CVxDATA&);
        int want;
    };
    // A level is held both to its fixed range and to the maximum sent in the same block, which is
    // itself limited. With byte 67 at 40 the microphone maximum becomes 32, so a volume of 35 must
    // also end at 32. Subwoofer limits apply after the offset of 30 is removed: 41 is 11 and is
    // cut to 10, and 0 is -30 and is raised to -20.
    const Case cases[] = {
        {"mic max 40", {{67, 40}, {1, 35}}, [](const CVxDATA& d) { return d.mic_maxvol; }, 32},
        {"mic vol 35 under max 40", {{67, 40}, {1, 35}}, [](const CVxDATA& d) { return d.mic_vol; }, 32},
        {"mic init over max", {{67, 10}, {66, 11}}, [](const CVxDATA& d) { return d.mic_initvol; }, 10},
        {"effect max", {{69, 31}}, [](const CVxDATA& d) { return d.eff_maxvol; }, 30},
        {"music vol over max", {{62, 5}, {4, 6}}, [](const CVxDATA& d) { return d.music_vol; }, 5},
        {"sub max 11", {{64, 41}}, [](const CVxDATA& d) { return d.sub_maxvol; }, 10},
        {"sub vol over max", {{64, 35}, {3, 40}}, [](const CVxDATA& d) { return d.sub_vol; }, 5},
        {"sub vol below mute", {{3, 0}}, [](const CVxDATA& d) { return d.sub_vol; }, -20},
        {"sing sub over max", {{64, 30}, {58, 45}}, [](const CVxDATA& d) { return d.sub_singvol; }, 0},
        {"pitch 15", {{5, 15}}, [](const CVxDATA& d) { return d.music_pitch; }, 14},
        {"pitch 14", {{5, 14}}, [](const CVxDATA& d) { return d.music_pitch; }, 14},
        {"centre direct", {{2, 200}}, [](const CVxDATA& d) { return d.center_directvol; }, 30},
        {"centre effect", {{47, 31}}, [](const CVxDATA& d) { return d.center_effvol; }, 30},
        {"centre init over max", {{73, 10}, {72, 12}}, [](const CVxDATA& d) { return d.center_initvol; }, 10},
        {"mic gate", {{65, 9}}, [](const CVxDATA& d) { return d.mic_gate; }, 8},
        {"mic high-pass", {{48, 20}}, [](const CVxDATA& d) { return d.mic_hpf; }, 19},
        {"threshold over limit", {{76, 3}, {74, 4}}, [](const CVxDATA& d) { return d.exc_threshold; }, 3},
        {"limit", {{76, 30}}, [](const CVxDATA& d) { return d.exc_limit; }, 24},
        {"effect mix", {{87, 21}}, [](const CVxDATA& d) { return d.eff_mix; }, 20},
        // Every effect select names an effect: the unit's passes as it is.
        {"effect type", {{86, 0xFF}}, [](const CVxDATA& d) { return int(d.eff_type); }, 0xFF},
    };
    for (const Case& c : cases) {
        // Each case starts from a new sample block, so the bytes changed by one case cannot affect
        // the next.
        std::vector<BYTE> block = SampleState();
        for (const ByteAt& b : c.bytes)
            block[b.at] = static_cast<BYTE>(b.value);
        auto d = NewData();
        UnpackCurrentBlock(*d, block.data());
        EXPECT_EQ(c.get(*d), c.want) << c.what;
    }
}

// Delay, balance and the unit parameters are carried twice; the extended
// effect block, later in the block, gives the values kept.
TEST(CurrentBlock, EffectBlockIsTakenLast)
{
    std::vector<BYTE> block = SampleState();
    block[56] = 10;       // balance
    block[86 + 50] = 30;  // balance in the effect block
    block[70] = 5;        // delay
    block[86 + 49] = 6;
    auto d = NewData();
    UnpackCurrentBlock(*d, block.data());
    EXPECT_EQ(d->music_balance, 30);
    EXPECT_EQ(d->music_delay, 6);
}

// ====================================================================== memories

void SetName(CVxDATA& d, int row, const char* text)
{
    // Clearing the whole row first leaves no characters of an earlier, longer name behind the new
    // terminator. The copy itself has no length check, so the text and its terminator must fit the
    // row.
    std::memset(d.mem_name[row], 0, sizeof d.mem_name[row]);
    std::strcpy(d.mem_name[row], text);
}

TEST(MemoryChunks, LayoutOfTheFourChunks)
{
    auto d = NewData();
    d->mem_cur = 17;
    d->mic_eqgain[0] = 99;
    d->sub_delay = 0x1AB;
    d->main_vol = 3;
    d->eff_type = 0x6A;
    // Row MEM_COUNT lies just past the directory rows and holds the name of the current settings.
    // The chunks take their name from it, not from the row that mem_cur selects.
    SetName(*d, MEM_COUNT, "Evening set");
    BYTE p1[DSP_PART1_LEN], p2[DSP_PART2_LEN], p3[DSP_PART3_LEN], eff[EFFECT_BLOCK_LEN];
    d->SEND_TO_MCU_1701DATA1(p1);
    d->SEND_TO_MCU_1701DATA2(p2);
    d->SEND_TO_MCU_1701DATA3(p3);
    d->SEND_TO_MCU_Effect(eff);

    BYTE c[MEM_CHUNK3_LEN + 8];
    // The 0xCC fill exposes bytes the packer skips where 0 is expected, and the byte just past the
    // chunk shows whether it wrote too far.
    std::memset(c, 0xCC, sizeof c);
    ASSERT_EQ(PackMemoryStoreChunk(*d, 1, c), 65);
    EXPECT_EQ(c[0], 17);
    EXPECT_EQ(0, std::memcmp(c + 1, p1, DSP_PART1_LEN));
    for (int i = 1 + DSP_PART1_LEN; i < 65; ++i)
        EXPECT_EQ(c[i], 0) << i;
    EXPECT_EQ(c[65], 0xCC);

    std::memset(c, 0xCC, sizeof c);
    ASSERT_EQ(PackMemoryStoreChunk(*d, 2, c), 65);
    EXPECT_EQ(c[0], 17);
    EXPECT_EQ(0, std::memcmp(c + 1, p2, DSP_PART2_LEN));

    std::memset(c, 0xCC, sizeof c);
    ASSERT_EQ(PackMemoryStoreChunk(*d, 3, c), 91);
    EXPECT_EQ(c[0], 17);
    EXPECT_EQ(0, std::memcmp(c + 1, eff, EFFECT_BLOCK_LEN));
    // These gaps, after the effect block and between the two halves of the name, must be written
    // as 0 and not left as they were.
    for (int i : {62, 63, 64, 75, 76, 77, 78, 79, 80})
        EXPECT_EQ(c[i], 0) << i;
    // The name travels as two fields of ten characters, padded with blanks. "Evening set" has
    // eleven characters, so the first field takes "Evening se" and the second holds "t" and nine
    // blanks.
    EXPECT_EQ(Text(c + 65, 10), "Evening se");
    EXPECT_EQ(Text(c + 81, 10), "t         ");
    EXPECT_EQ(c[91], 0xCC);

    std::memset(c, 0xCC, sizeof c);
    ASSERT_EQ(PackMemoryStoreChunk(*d, 4, c), 31);
    EXPECT_EQ(c[0], 17);
    EXPECT_EQ(0, std::memcmp(c + 1, p3, DSP_PART3_LEN));
    EXPECT_EQ(c[31], 0xCC);

    // Only chunk numbers 1 to 4 exist; a length of 0 tells the caller that there is nothing to
    // send.
    for (int n : {0, 5, -1})
        EXPECT_EQ(PackMemoryStoreChunk(*d, n, c), 0) << n;
}

TEST(MemoryChunks, EmptyNameGoesOutAsBlanks)
{
    auto d = NewData();
    SetName(*d, MEM_COUNT, "");
    d->mem_name[MEM_COUNT][5] = 'x';  // stale text after the end is not sent
    BYTE c[MEM_CHUNK3_LEN];
    PackMemoryStoreChunk(*d, 3, c);
    EXPECT_EQ(Text(c + 65, 10), std::string(10, ' '));
    EXPECT_EQ(Text(c + 81, 10), std::string(10, ' '));
}

TEST(MemoryRecord, RecordMatchesChunks)
{
    auto d = NewData();
    d->mem_cur = 4;
    d->music_eqfreq[2] = 300;
    SetName(*d, MEM_COUNT, "ABCDEFGHIJKLMNOPQRST");
    BYTE rec[MEM_RECORD_LEN + 4];
    std::memset(rec, 0xCC, sizeof rec);
    // The index argument, 9, differs from mem_cur, 4, to show where each packer gets its index:
    // the record uses the argument and the chunks use mem_cur.
    PackMemoryRecord(*d, 9, rec);
    EXPECT_EQ(rec[0], 9);
    EXPECT_EQ(rec[1], 1);
    BYTE c[MEM_CHUNK3_LEN];
    PackMemoryStoreChunk(*d, 3, c);
    // Chunk 3 is record bytes 1-91 with the index in place of the used flag.
    EXPECT_EQ(c[0], 4);
    // Because the record has a used flag at byte 1, chunk 3 sits one byte later in it: the name
    // halves at 65 and 81 of the chunk are at 66 and 82 of the record.
    EXPECT_EQ(0, std::memcmp(c + 1, rec + 2, 90));
    PackMemoryStoreChunk(*d, 1, c);
    EXPECT_EQ(0, std::memcmp(c + 1, rec + MEMREC_DSP1, 64));
    PackMemoryStoreChunk(*d, 2, c);
    EXPECT_EQ(0, std::memcmp(c + 1, rec + MEMREC_DSP2, 64));
    PackMemoryStoreChunk(*d, 4, c);
    EXPECT_EQ(0, std::memcmp(c + 1, rec + MEMREC_DSP3, 30));
    EXPECT_EQ(Text(rec + 66, 10), "ABCDEFGHIJ");
    EXPECT_EQ(Text(rec + 82, 10), "KLMNOPQRST");
    for (int i = MEM_IMAGE_LEN; i < MEM_RECORD_LEN; ++i)
        EXPECT_EQ(rec[i], 0) << i;
    EXPECT_EQ(rec[MEM_RECORD_LEN], 0xCC);
}

TEST(MemoryRecord, ImageLengthByUsedFlag)
{
    // An empty memory needs only its first two bytes, the index and the flag. A flag other than 0
    // or 1 gives length 0, so callers must tell that result apart from the 2 of an empty memory.
    const struct {
        BYTE flag;
        int len;
    } cases[] = {{0, 2}, {1, 250}, {2, 0}, {0xE0, 0}, {0xFF, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MemoryImageLength(c.flag), c.len) << int(c.flag);
}

TEST(MemoryRecord, DirectoryFromRecord)
{
    BYTE rec[MEM_RECORD_LEN] = {};
    rec[1] = 1;
    std::memcpy(rec + 66, "0123456789", 10);
    std::memcpy(rec + 82, "abcdefghij", 10);
    auto d = NewData();
    ASSERT_TRUE(UnpackMemoryRecordName(*d, 29, rec));
    EXPECT_EQ(d->mem_used[29], 1);
    EXPECT_STREQ(d->mem_name[29], "0123456789abcdefghij");

    // The name bytes are still in the record, but a clear used flag must empty the stored name all
    // the same.
    rec[1] = 0;
    ASSERT_TRUE(UnpackMemoryRecordName(*d, 29, rec));
    EXPECT_EQ(d->mem_used[29], 0);
    EXPECT_STREQ(d->mem_name[29], "");

    auto before = NewData();
    auto e = NewData();
    for (int k : {-1, int(MEM_COUNT), 99})
        EXPECT_FALSE(UnpackMemoryRecordName(*e, k, rec)) << k;
    // A rejected index must change nothing. MEM_COUNT is refused too, which protects the row
    // holding the current name. Comparing the raw bytes of the objects requires NewData to fill
    // two fresh ones identically.
    EXPECT_EQ(0, std::memcmp(e.get(), before.get(), sizeof(CVxDATA)));
}

TEST(DirEntry, UsedAndEmpty)
{
    BYTE entry[DIR_ENTRY_LEN];
    // The row to fill comes from the argument, 0, so this differing first byte must have no
    // effect.
    entry[0] = 0x77;
    entry[1] = 1;
    // Unlike in a memory record, the twenty characters are in one piece here. They have no
    // terminator, so unpacking has to add it.
    std::memcpy(entry + 2, "Memory name twenty!!", 20);
    auto d = NewData();
    ASSERT_TRUE(UnpackDirEntry(*d, 0, entry));
    EXPECT_EQ(d->mem_used[0], 1);
    EXPECT_STREQ(d->mem_name[0], "Memory name twenty!!");

    entry[1] = 0;
    ASSERT_TRUE(UnpackDirEntry(*d, 0, entry));
    EXPECT_EQ(d->mem_used[0], 0);
    EXPECT_EQ(d->mem_name[0][0], '\0');
    // Position 20 is where the terminator of a full name sits, so it must still be 0 after the row
    // is emptied.
    EXPECT_EQ(d->mem_name[0][20], '\0');

    auto before = NewData();
    auto e = NewData();
    entry[1] = 1;
    for (int k : {-1, int(MEM_COUNT)})
        EXPECT_FALSE(UnpackDirEntry(*e, k, entry)) << k;
    EXPECT_EQ(0, std::memcmp(e.get(), before.get(), sizeof(CVxDATA)));
}

// ====================================================================== codes, logo, identity

TEST(CodeBlocks, IrDefaultAndRoundTrip)
{
    auto d = NewData();
    BYTE buf[IR_BLOCK_LEN];
    PackIrBlock(*d, buf);
    for (int i = 0; i < IR_BLOCK_LEN; ++i)
        EXPECT_EQ(buf[i], i);
    // Descending values differ from the default table, in which each entry equals its own index,
    // so an entry that was not unpacked would show up.
    for (int i = 0; i < IR_BLOCK_LEN; ++i)
        buf[i] = static_cast<BYTE>(0xF0 - i);
    auto e = NewData();
    UnpackIrBlock(*e, buf);
    for (int i = 0; i < IR_BLOCK_LEN; ++i)
        EXPECT_EQ(e->ir_code[i], 0xF0 - i);
    EXPECT_EQ(e->ir_code[48], 48) << "entry 48 does not travel";
}

TEST(CodeBlocks, SerialCodesSplitAt16)
{
    BYTE buf[CRS_BLOCK_LEN];
    for (int i = 0; i < CRS_BLOCK_LEN; ++i)
        buf[i] = static_cast<BYTE>(200 - i);
    auto d = NewData();
    UnpackCrsBlock(*d, buf);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(d->crs_set[i], 200 - i);
    // The serial codes start at byte 16 of the block, so crs_code[0] is 200 - 16 = 184 and the
    // last one, from byte 63, is 137.
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(d->crs_code[i], 200 - 16 - i);
    EXPECT_EQ(d->crs_code[48], 48);
    BYTE back[CRS_BLOCK_LEN];
    PackCrsBlock(*d, back);
    EXPECT_EQ(0, std::memcmp(buf, back, CRS_BLOCK_LEN));

    auto fresh = NewData();
    PackCrsBlock(*fresh, back);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(back[i], i);
    // Both tables default to their own index, so the numbering starts again at 0 in byte 16
    // instead of going on from 15.
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(back[16 + i], i);
}

TEST(CodeBlocks, LogoLines)
{
    auto d = NewData();
    std::strcpy(d->logo1, "KARAOKE");
    // Twenty characters fill the line completely, so this one goes out without any blank;
    // "KARAOKE" gets thirteen.
    std::strcpy(d->logo2, "12345678901234567890");
    BYTE buf[LOGO_BLOCK_LEN];
    PackLogoBlock(*d, buf);
    EXPECT_EQ(Text(buf, 20), "KARAOKE             ");
    EXPECT_EQ(Text(buf + 20, 20), "12345678901234567890");

    // The literal is exactly two lines of twenty characters and its terminator is not copied, so
    // unpacking must split at 20 and end both strings itself.
    std::memcpy(buf, "First line here.....Second line.........", 40);
    UnpackLogoBlock(*d, buf);
    EXPECT_STREQ(d->logo1, "First line here.....");
    EXPECT_STREQ(d->logo2, "Second line.........");
}

TEST(CodeBlocks, IdentityLetters)
{
    BYTE buf[IDENTITY_BLOCK_LEN];
    // The letters start at byte 1. The leading blank and the digits after the letters must not
    // appear in the result.
    std::memcpy(buf, " ABCDEF123456789", 16);
    // The extra element is for the terminator that ReadIdentity writes, which the string
    // comparison relies on.
    char letters[IDENTITY_LETTERS + 1];
    ReadIdentity(buf, letters);
    EXPECT_STREQ(letters, "ABCDEF");
}

}  // namespace
