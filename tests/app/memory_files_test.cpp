// The memory file and the effect-preset slot file byte for byte: the layout
// of a written file, the older layout widened on reading, files that are not
// memory files, and the slot file's blocks, filler and trailer.
#include "MemoryFile.h"
#include "PresetSlotFile.h"

#include "DeviceBlocks.h"
#include "LinkGlobals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Fills whole records with a running pattern instead of one constant. The step 7 is odd, so bytes
// repeat only every 256, while a record is 302 bytes long: record 0 starts with 3 and record 1
// with 69 (302 * 7 + 3, modulo 256). A record written at the wrong offset therefore shows up in a
// comparison.
std::vector<BYTE> Records(int count)
{
    std::vector<BYTE> r(static_cast<size_t>(MEMFILE_RECORD) * count);
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = static_cast<BYTE>(i * 7 + 3);
    return r;
}

// Makes a deep copy with an explicit length, so zero bytes in the pattern don't end it and the
// result outlives a temporary vector.
QByteArray Bytes(const std::vector<BYTE>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

TEST(MemoryFile, WrittenLayoutForOneAndAllMemories)
{
    struct Case {
        bool all;
        int size;
        BYTE count;
        int records;
    };
    // The sizes are a 16-byte head (15 letters and the count byte), the records and a 16-byte end
    // tag: 16 + 302 + 16 = 334, and 16 + 30 * 302 + 16 = 9092.
    for (const Case c : {Case{false, 334, 0x01, 1}, Case{true, 9092, 0xFF, 30}}) {
        SCOPED_TRACE(c.all);
        // BuildMemoryFile gets a bare pointer and no length, so the buffer must hold all 30
        // records whenever the flag is true.
        const std::vector<BYTE> rec = Records(c.records);
        const QByteArray f = BuildMemoryFile(rec.data(), c.all);
        ASSERT_EQ(f.size(), c.size);
        EXPECT_EQ(f.left(15), QByteArray("SAMLODEFAULTEFF"));
        // The cast matters where char is signed: 0xFF would otherwise compare as -1.
        EXPECT_EQ(static_cast<BYTE>(f[15]), c.count);
        EXPECT_EQ(f.mid(16, MEMFILE_RECORD * c.records), Bytes(rec));
        EXPECT_EQ(f.right(16), QByteArray(kMemFileEndTag, 16));

        const MemoryFileContent back = ParseMemoryFile(f);
        EXPECT_TRUE(back.ok);
        EXPECT_EQ(back.all, c.all);
        EXPECT_FALSE(back.olderLayout);
        EXPECT_EQ(back.records, Bytes(rec));
    }
}

// An older record with recognisable bytes: byte i = i % 251.
std::vector<BYTE> OldRecord(BYTE index)
{
    std::vector<BYTE> r(MEMFILE_OLD_RECORD);
    for (int i = 0; i < MEMFILE_OLD_RECORD; ++i)
        r[static_cast<size_t>(i)] = static_cast<BYTE>(i % 251);
    r[0] = index;
    return r;
}

// Head, count byte, records and end tag in the older record size. The head must supply at least 15
// characters, as exactly 15 are copied from it. The count byte is passed apart from the number of
// records because 30 records are marked 0xFF, not 30.
QByteArray OldFile(int count, BYTE countByte, const char* head = "OLDHEADERxxxxxx")
{
    QByteArray f(head, 15);
    f.append(static_cast<char>(countByte));
    for (int i = 0; i < count; ++i)
        f.append(Bytes(OldRecord(static_cast<BYTE>(i))));
    f.append(kMemFileEndTag, 16);
    return f;
}

TEST(MemoryFile, OlderLayoutIsWidened)
{
    struct Case {
        int count;
        BYTE countByte;
        int size;
    };
    // An older record is 286 bytes: 16 + 286 + 16 = 318, and 16 + 30 * 286 + 16 = 8612.
    for (const Case c : {Case{1, 0x01, 318}, Case{30, 0xFF, 8612}}) {
        SCOPED_TRACE(c.count);
        const QByteArray f = OldFile(c.count, c.countByte);
        ASSERT_EQ(f.size(), c.size);
        const MemoryFileContent m = ParseMemoryFile(f);
        ASSERT_TRUE(m.ok);
        EXPECT_TRUE(m.olderLayout);
        EXPECT_EQ(m.all, c.count == 30);
        ASSERT_EQ(m.records.size(), MEMFILE_RECORD * c.count);
        // The last record is the one compared, so with 30 records a wrong stride on either side
        // would show: it moves from 29 * 286 = 8294 in the old data to 29 * 302 = 8758 in the
        // widened data.
        const std::vector<BYTE> old = OldRecord(static_cast<BYTE>(c.count - 1));
        const BYTE* r = reinterpret_cast<const BYTE*>(m.records.constData()) + MEMFILE_RECORD * (c.count - 1);
        EXPECT_EQ(0, std::memcmp(r, old.data(), 76));
        for (int i = 76; i < 92; ++i)
            EXPECT_EQ(r[i], ' ') << i;
        // From here the fields sit 16 bytes further on, behind the inserted blanks: old byte 76
        // lands at 92, and old byte 255, the last one kept, at 271.
        EXPECT_EQ(0, std::memcmp(r + 92, old.data() + 76, 180));
        // The old record's last 30 bytes hold 5 to 34 in this pattern, so zeros here prove that
        // they were dropped and not copied across.
        for (int i = 272; i < MEMFILE_RECORD; ++i)
            EXPECT_EQ(r[i], 0) << i;
    }
}

TEST(MemoryFile, NotAMemoryFile)
{
    const std::vector<BYTE> one = Records(1);
    const QByteArray good = BuildMemoryFile(one.data(), false);
    const std::vector<BYTE> all = Records(30);
    const QByteArray goodAll = BuildMemoryFile(all.data(), true);
    QByteArray wrongTail = good;
    wrongTail[good.size() - 1] = 'x';
    // The length fits one record and the count byte claims all, so the two must agree for a file
    // to be accepted. The zeros case below is the reverse: a valid length with nothing valid
    // inside.
    QByteArray allCountOnOne = good;
    allCountOnOne[15] = static_cast<char>(0xFF);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"head only", good.left(16)},
        {"cut before the end tag", good.left(good.size() - 1)},
        {"all memories cut short", goodAll.left(5000)},
        {"end tag changed", wrongTail},
        {"count byte says all, one record", allCountOnOne},
        {"zeros", QByteArray(9092, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ParseMemoryFile(c.bytes).ok);
    }
}

TEST(MemoryFile, WrongHeadWithTheOldEndTagIsTheOlderLayout)
{
    const MemoryFileContent m = ParseMemoryFile(OldFile(1, 0x01, "NOT A MEM FILE!"));
    EXPECT_TRUE(m.ok);
    EXPECT_TRUE(m.olderLayout);
}

TEST(MemoryFile, CountByteAloneDecidesAllMemories)
{
    // Any count byte but 0xFF means one memory.
    for (int countByte : {0x00, 0x01, 0x02, 0x1E, 0xFE}) {
        // Among the values tried, 0x1E is 30, the very number of records in a full file, and it
        // still means one memory.
        const std::vector<BYTE> one = Records(1);
        QByteArray f = BuildMemoryFile(one.data(), false);
        f[15] = static_cast<char>(countByte);
        const MemoryFileContent m = ParseMemoryFile(f);
        EXPECT_TRUE(m.ok) << countByte;
        EXPECT_FALSE(m.all) << countByte;
    }
}

// ---------------------------------------------------------------- slot file

std::unique_ptr<CVxDATA> Model()
{
    auto d = std::make_unique<CVxDATA>();
    return d;
}

// The trailer is the name followed by " DEFAULT EFFECT", cut to 16 bytes. "Veltro" takes 6 and
// leaves 10 for " DEFAULT E"; a name of 16 or more letters leaves nothing. For the empty name the
// suffix has 15 characters, so the 16 bytes read from that literal include its closing NUL.
TEST(PresetSlotFile, TrailerOfEachNameLength)
{
    const struct {
        const char* model;
        const char* trailer;
    } cases[] = {
        {"Veltro", "Veltro DEFAULT E"},
        {"Orvane", "Orvane DEFAULT E"},
        {"", " DEFAULT EFFECT"},
        {"A very long model name", "A very long mode"},
    };
    for (const auto& c : cases) {
        const QByteArray t = PresetFileTrailer(c.model);
        ASSERT_EQ(t.size(), 16) << c.model;
        EXPECT_EQ(t, QByteArray(c.trailer, 16)) << c.model;
    }
    // Fifteen letters leave room for the blank only; the NUL ends an empty name's trailer.
    EXPECT_EQ(PresetFileTrailer("ABCDEFGHIJKLMNO"), QByteArray("ABCDEFGHIJKLMNO "));
    EXPECT_EQ(PresetFileTrailer("").at(15), '\0');
}

TEST(PresetSlotFile, BlocksFillerAndTrailer)
{
    // The language is a global that decides which name goes into the file. It is put back straight
    // after the build, before the first ASSERT, because a failing ASSERT leaves the test at once
    // and later tests would run in English.
    const APPLANG lang = ver_lang;
    ver_lang = LANG_ENG;
    auto d = Model();
    d->preset_type[0] = 0x2A;
    d->preset_mix[0] = 9;
    const QByteArray f = BuildPresetSlotFile(*d, "Veltro");
    ver_lang = lang;
    ASSERT_EQ(f.size(), 15116);
    EXPECT_EQ(f.mid(15100), QByteArray("Veltro DEFAULT E"));
    for (int k = 0; k < PRESET_SLOTS; ++k) {
        // Left uninitialised: the offsets marked unset below are compared with 0xFF and never read
        // from this buffer.
        BYTE block[PRESET_BLOCK_LEN];
        ASSERT_TRUE(PackPresetBlock(*d, k, LANG_ENG, block));
        // Slots follow one another every 302 bytes, and 50 of them end at 15100, where the trailer
        // starts.
        const BYTE* slot = reinterpret_cast<const BYTE*>(f.constData()) + 302 * k;
        for (int i = 0; i < PRESET_BLOCK_LEN; ++i) {
            const bool unset = i == 14 || i == 18 || i == 26 || (i >= 58 && i <= 63);
            EXPECT_EQ(slot[i], unset ? 0xFF : block[i]) << k << ":" << i;
        }
        for (int i = PRESET_BLOCK_LEN; i < 302; ++i)
            ASSERT_EQ(slot[i], 0xFF) << k << ":" << i;
    }
    // Slot 0 starts with its type, mix and EQ; the name is the English one.
    const BYTE* s0 = reinterpret_cast<const BYTE*>(f.constData());
    EXPECT_EQ(s0[0], 0x2A);
    EXPECT_EQ(s0[1], 9);
    EXPECT_EQ(s0[48], 0xAA);
    EXPECT_EQ(QByteArray(f.constData() + 64, 7), QByteArray("Preset1"));
}

TEST(PresetSlotFile, ReadBackAndRefusals)
{
    auto d = Model();
    d->preset_type[3] = 0x4C;
    d->preset_mix[3] = 17;
    d->preset_subval[3][0] = 12;
    // Saving and loading pick the name by ver_lang, so the "Hall" check below needs a language
    // other than LANG_ENG during both calls.
    std::strcpy(d->preset_name_chs[3], "Hall");
    const QByteArray f = BuildPresetSlotFile(*d, "Veltro");
    EXPECT_TRUE(IsPresetSlotFile(f, "Veltro"));
    EXPECT_FALSE(IsPresetSlotFile(f, "Orvane"));
    EXPECT_FALSE(IsPresetSlotFile(f.left(15115), "Veltro"));
    // A record file of the default-preset editor: 4,016 bytes, trailer at 4000.
    QByteArray record(4000, '\0');
    // The last 16 bytes are the right trailer for this model, so matching the end of the data is
    // not enough to be accepted.
    record.append(PresetFileTrailer("Veltro"));
    EXPECT_FALSE(IsPresetSlotFile(record, "Veltro"));

    // A second model, so d's values can reach it only through the bytes of f.
    auto e = Model();
    LoadPresetSlotFile(f, *e);
    EXPECT_EQ(e->preset_type[3], 0x4C);
    EXPECT_EQ(e->preset_mix[3], 17);
    EXPECT_EQ(e->preset_subval[3][0], 12);
    EXPECT_STREQ(e->preset_name_chs[3], "Hall");
}

// Puts out-of-range bytes straight into slot 2, at 604 in the file. Mix, EQ gain and EQ frequency
// are cut to their maximum while loading, the channel bytes only when the slot is recalled. Values
// such as 200 must be read as unsigned: as a signed char it is -56, which an upper limit would let
// through.
TEST(PresetSlotFile, MixAndEqAreLimitedChannelBytesOnRecallAndNamesEnd)
{
    auto d = Model();
    QByteArray f = BuildPresetSlotFile(*d, "Veltro");
    char* s = f.data() + 302 * 2;
    s[1] = static_cast<char>(200);   // mix
    s[2] = static_cast<char>(99);    // EQ gain band 1
    s[5] = static_cast<char>(250);   // EQ frequency band 1
    s[49] = static_cast<char>(255);  // delay
    s[50] = static_cast<char>(255);  // balance
    s[51] = static_cast<char>(255);  // becomes p5515_b2
    s[52] = static_cast<char>(200);  // becomes p5515_b1
    std::memset(s + 64, 'N', 16);    // a name with no end
    auto e = Model();
    LoadPresetSlotFile(f, *e);
    EXPECT_EQ(e->preset_mix[2], 20);
    EXPECT_EQ(e->preset_eqgain[2][1], 18);
    EXPECT_EQ(e->preset_eqfreq[2][1], 30);
    // The channel bytes stay as the file has them (the file saves back as
    // it was); recalled as the effect, the slot gives values in their
    // fields' ranges.
    EXPECT_EQ(e->preset_chan[2][1], 255);
    EXPECT_EQ(e->preset_chan[2][2], 255);
    EXPECT_EQ(e->preset_chan[2][3], 255);
    EXPECT_EQ(e->preset_chan[2][4], 200);
    // InitEffData recalls the slot named by preset_cur, so this has to be set first. Bytes 49 to
    // 52 of the slot, held in preset_chan[2][1] to [4], then come out limited: 255 becomes 42 for
    // the delay and 40 for the balance, and 255 and 200 both become 24.
    e->preset_cur = 2;
    e->InitEffData(0);
    EXPECT_EQ(e->music_delay, 42);
    EXPECT_EQ(e->music_balance, 40);
    EXPECT_EQ(e->p5515_b2, 24);
    EXPECT_EQ(e->p5515_b1, 24);
    const char* name = ver_lang == LANG_ENG ? e->preset_name_eng[2] : e->preset_name_chs[2];
    // All 16 name bytes are letters with no NUL among them, so the loader has to add the end
    // itself, in a 17th byte.
    EXPECT_EQ(std::string(name), std::string(16, 'N'));
}

}  // namespace
