// The document and its ".dm" file: layout byte for byte, round trip, bad
// files that must leave the open document alone, and safe saving.
#include "CVxMICDoc.h"
#include "DocFile.h"
#include "FileSizeLimit.h"
#include "ModelProfile.h"
#include "Profile.h"
#include "SettingsReport.h"
#include "ShellTestSupport.h"
#include "SettingsFaults.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstring>
#include <sys/stat.h>

namespace {

// Rebuilds a 32-bit value stored low byte first. The uint8_t cast stops a byte of 0x80 or more
// from being sign-extended over the others, and the sum is kept unsigned so that shifting by 24
// cannot run into the sign bit. Bytes FB FF FF FF give 0xFFFFFFFB, which is -5. The caller must
// make sure that off + 3 lies inside the array.
int32_t IntAt(const QByteArray& b, int off)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(static_cast<uint8_t>(b[off + i])) << (8 * i);
    return static_cast<int32_t>(u);
}

// Goes through uint8_t because char may be signed: a stored 0x81 would otherwise compare as -127.
uint8_t ByteAt(const QByteArray& b, int off)
{
    return static_cast<uint8_t>(b[off]);
}

// The inverse of IntAt. It overwrites four bytes in place and never grows the array, so the buffer
// must already be full length. Writing to a QByteArray detaches it first, so a copy of a shared
// sample can be patched without changing the sample.
void PutIntAt(QByteArray& b, int off, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[off + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

// A file that cannot be opened gives an empty array, the same result as an empty file, so callers
// that need the file to exist compare its size or its contents.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A short write counts as failure. Writing an empty array succeeds with 0 == 0, which is how the
// empty sample file gets made. The file is closed when f goes out of scope, before the caller
// opens it again.
bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A data model whose file fields all hold distinct, in-range values.
CVxDATA EditedModel()
{
    // Later tests lean on these numbers. Raising a value past its load limit would break the round
    // trip, and mic_maxvol = 30 is the bound that the range test expects for mic_vol. The sub_val
    // rows are not set here and keep their defaults.
    CVxDATA d;
    d.sysopt2 = 0x81;
    d.sysopt1 = 0x20;
    d.mem_spare = 9;
    d.mem_cur = 4;
    d.mem_used[0] = 1;
    d.mem_used[29] = 7;
    // Twenty characters padded with spaces plus the terminating zero make the 21 bytes copied, so
    // the padding must be kept when a name is changed.
    std::memcpy(d.mem_name[0], "Evening set         ", 21);
    std::memcpy(d.mem_name[29], "Last one            ", 21);
    d.mic_maxvol = 30;
    d.mic_vol = 12;
    d.mic_initvol = 20;
    d.mic_gate = 3;
    d.eff_maxvol = 28;
    d.eff_vol = 21;
    d.eff_initvol = 22;
    // Packs to 0x49 (73), one byte in the file.
    d.eff_type = (2 << 5) | 9;
    d.eff_cursub = 17;
    d.eff_mix = 13;
    d.fbk_level = 4;
    d.music_maxvol = 29;
    d.music_vol = 25;
    d.music_initvol = 26;
    d.sub_maxvol = 8;
    // A negative value, so the layout and round trip tests also cover the sign.
    d.sub_vol = -5;
    d.sub_initvol = 2;
    d.music_balance = 33;
    d.p5515_b1 = 5;
    d.p5515_b2 = 6;
    d.music_gate = 7;
    d.music_pitch = 11;
    d.p55f3 = 200;
    d.center_maxvol = 27;
    d.center_initvol = 19;
    d.eff_eqfreq[0] = 0;
    d.eff_eqfreq[1] = 30;
    d.eff_eqfreq[2] = 77;
    d.eff_eqfreq[3] = 56;
    return d;
}

// GoogleTest builds a new fixture for each test, so the recorded boxes and dialogs start empty.
// The members are constructed before SetUp runs, and ui is destroyed before settings.
class DocFileTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApp(); }
    TempSettings settings;
    UiRecorder ui;
};

// Saves through the document, not through StoreDocData alone, so the defaults, the layout and the
// file writing are checked together.
TEST_F(DocFileTest, FreshDocumentIsExactly1712BytesWithTheHeader)
{
    CVxMICDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const QString path = settings.Path(QStringLiteral("fresh.dm"));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const QByteArray b = ReadAll(path);
    // An ASSERT because the checks below index up to byte 937 and must not run on a shorter array.
    ASSERT_EQ(b.size(), 1712);
    EXPECT_EQ(ByteAt(b, 0), 6);   // device type
    EXPECT_EQ(ByteAt(b, 1), 20);  // device address
    EXPECT_EQ(ByteAt(b, 2), 1);
    EXPECT_EQ(ByteAt(b, 3), 1);
    EXPECT_EQ(b.mid(4, 4), QByteArray("TAML"));
    EXPECT_EQ(ByteAt(b, 8) & 0x80, 0x80);  // a new document recalls by remote
    EXPECT_EQ(ByteAt(b, 937) & 0x40, 0);
    EXPECT_EQ(IntAt(b, 644), doc.m_data.mic_vol);
    EXPECT_TRUE(ui.boxes.empty());
    // Written through a temporary file: nothing else is left in the folder.
    EXPECT_EQ(QDir(settings.Path(QString())).entryList(QDir::Files), QStringList{"fresh.dm"});
}

// The offsets follow from the packed layout. Thirty entries of 4 + 17 bytes from offset 9 end at
// 639, and thirty of 4 + 21 bytes from 962 end at 1712, the file size. Nothing is aligned: the
// single byte at 672 puts the next int at 673.
TEST_F(DocFileTest, EveryFieldAtItsOffset)
{
    const CVxDATA d = EditedModel();
    const QByteArray b = StoreDocData(d);
    ASSERT_EQ(b.size(), DOC_FILE_SIZE);

    struct IntField {
        int offset;
        int value;
        const char* name;
    };
    // For the arrays the first and last elements are checked, which pins both the start and the
    // stride: sub_val[50] at 681 + 200 = 881 ends exactly where fbk_level begins, at 885.
    const IntField ints[] = {
        {9, d.mem_used[0], "mem_used[0] first copy"},
        {9 + 29 * 21, d.mem_used[29], "mem_used[29] first copy"},
        {640, d.mem_cur, "mem_cur"},
        {644, d.mic_vol, "mic_vol"},
        {648, d.mic_initvol, "mic_initvol"},
        {652, d.mic_maxvol, "mic_maxvol"},
        {656, d.mic_gate, "mic_gate"},
        {660, d.eff_vol, "eff_vol"},
        {664, d.eff_initvol, "eff_initvol"},
        {668, d.eff_maxvol, "eff_maxvol"},
        {673, d.eff_cursub, "eff_cursub"},
        {677, d.eff_mix, "eff_mix"},
        {681, d.sub_val[0], "sub_val[0]"},
        {681 + 50 * 4, d.sub_val[50], "sub_val[50]"},
        {885, d.fbk_level, "fbk_level"},
        {889, d.music_vol, "music_vol"},
        {893, d.music_initvol, "music_initvol"},
        {897, d.music_maxvol, "music_maxvol"},
        {901, d.sub_vol, "sub_vol"},
        {905, d.sub_initvol, "sub_initvol"},
        {909, d.sub_maxvol, "sub_maxvol"},
        {913, d.music_balance, "music_balance"},
        {917, d.p5515_b1, "p5515_b1"},
        {921, d.p5515_b2, "p5515_b2"},
        {925, d.music_gate, "music_gate"},
        {929, d.music_pitch, "music_pitch"},
        {933, d.p55f3, "p55f3"},
        {938, d.center_initvol, "center_initvol"},
        {942, d.center_maxvol, "center_maxvol"},
        {946, d.eff_eqfreq[0], "eff_eqfreq[0]"},
        {958, d.eff_eqfreq[3], "eff_eqfreq[3]"},
        {962, d.mem_used[0], "mem_used[0] second copy"},
        {962 + 29 * 25, d.mem_used[29], "mem_used[29] second copy"},
    };
    for (const IntField& f : ints)
        EXPECT_EQ(IntAt(b, f.offset), f.value) << f.name;

    EXPECT_EQ(ByteAt(b, 8), d.sysopt2);
    EXPECT_EQ(ByteAt(b, 639), d.mem_spare);
    EXPECT_EQ(ByteAt(b, 672), d.eff_type);
    EXPECT_EQ(ByteAt(b, 937), d.sysopt1);
    // Names: 17 bytes in the first copy, 21 in the second.
    EXPECT_EQ(b.mid(13, 17), QByteArray(d.mem_name[0], 17));
    EXPECT_EQ(b.mid(966, 21), QByteArray(d.mem_name[0], 21));
    EXPECT_EQ(b.mid(962 + 29 * 25 + 4, 21), QByteArray(d.mem_name[29], 21));
}

// Opens the file in a second document, so that the values compared can only have come from disk.
TEST_F(DocFileTest, SaveThenOpenBringsTheFileFieldsBack)
{
    CVxMICDoc doc;
    doc.OnNewDocument();
    const CVxDATA edited = EditedModel();
    // Taken after OnNewDocument and before the edits. The second document starts the same way, so
    // these are the values its unloaded fields must still have.
    const CVxDATA defaults = doc.m_data;
    doc.m_data = edited;
    const QString path = settings.Path(QStringLiteral("round.dm"));
    ASSERT_TRUE(doc.OnSaveDocument(path));

    CVxMICDoc other;
    other.OnNewDocument();
    ASSERT_TRUE(other.OnOpenDocument(path));
    const CVxDATA& d = other.m_data;
    EXPECT_EQ(d.mic_vol, edited.mic_vol);
    EXPECT_EQ(d.mic_maxvol, edited.mic_maxvol);
    EXPECT_EQ(d.eff_type, edited.eff_type);
    EXPECT_EQ(d.eff_mix, edited.eff_mix);
    EXPECT_EQ(d.sub_vol, edited.sub_vol);
    EXPECT_EQ(d.music_pitch, edited.music_pitch);
    EXPECT_EQ(d.p55f3, edited.p55f3);
    EXPECT_EQ(d.center_initvol, edited.center_initvol);
    EXPECT_EQ(d.eff_eqfreq[2], edited.eff_eqfreq[2]);
    EXPECT_EQ(d.sysopt1, edited.sysopt1);
    EXPECT_EQ(d.sysopt2, edited.sysopt2);
    EXPECT_EQ(d.mem_spare, edited.mem_spare);
    // The memory directory and the current memory are not loaded.
    EXPECT_EQ(d.mem_cur, defaults.mem_cur);
    EXPECT_EQ(d.mem_used[0], defaults.mem_used[0]);
    EXPECT_STREQ(d.mem_name[0], defaults.mem_name[0]);
    EXPECT_EQ(other.GetTitle(), QStringLiteral("round.dm"));
    EXPECT_EQ(other.GetPathName(), QFileInfo(path).absoluteFilePath());
    // A second save writes the same bytes.
    const QString again = settings.Path(QStringLiteral("again.dm"));
    ASSERT_TRUE(other.OnSaveDocument(again));
    QByteArray a = ReadAll(path), b = ReadAll(again);
    // ...apart from the memory directory, which the loaded document does not carry.
    EXPECT_EQ(a.mid(0, 9), b.mid(0, 9));
    // Compares bytes 644 to 961, from mic_vol to the last eff_eqfreq. Bytes 9 to 643 hold the
    // first directory, mem_spare and mem_cur, and the second directory starts at 962, so both
    // stretches are left out.
    EXPECT_EQ(a.mid(644, 962 - 644), b.mid(644, 962 - 644));
    plat::RecentFileList mru;
    mru.Load();
    // Three operations but two entries: saving and then opening round.dm lists it once. The newest
    // file comes first.
    ASSERT_EQ(mru.Entries().size(), 2);
    EXPECT_EQ(mru.Entries()[0], QFileInfo(again).absoluteFilePath());
    EXPECT_EQ(mru.Entries()[1], QFileInfo(path).absoluteFilePath());
}

// The recent-file list that the settings cannot keep is told once the
// document is saved; the settings file stays as it was (or, when it held
// text the reader could not take, is written anew with the old one kept).
TEST_F(DocFileTest, ARecentFileListTheSettingsCannotKeepIsTold)
{
    for (const char* name : kSettingsFaults) {
        SCOPED_TRACE(name);
        // Each fault gets its own settings. The fault is declared after them and so is destroyed
        // before them.
        TempSettings own;
        SettingsFault fault(name);
        // A fault that cannot be set up here is skipped and does not fail the test.
        if (!fault.Ready())
            continue;
        plat::Profile::SetRegistryKey(QStringLiteral("Vx"), QStringLiteral("Veltro"));
        // Written while the settings still work, so that there is a file to damage and a known
        // value in it. The fault must be applied after this.
        ASSERT_TRUE(plat::Profile::WriteInt(QStringLiteral("Settings"), QStringLiteral("RS232Port"), 3));
        ASSERT_TRUE(fault.Apply(plat::Profile::FilePath()));
        ui.boxes.clear();

        CVxMICDoc doc;
        const QString saved = own.Path(QStringLiteral("song.dm"));
        // The save itself must succeed: losing the recent-file list costs one message box, not the
        // document.
        ASSERT_TRUE(doc.OnSaveDocument(saved));
        EXPECT_EQ(SettingsFault::Bytes(saved).size(), 1712);
        ASSERT_EQ(ui.boxes.size(), 1u);
        fault.ExpectTold(ui.boxes[0]);
        if (fault.Stray()) {
            // The fallback is 1, so reading 3 proves that the earlier value survived the rewrite
            // and was not just defaulted.
            EXPECT_EQ(plat::Profile::GetInt(QStringLiteral("Settings"), QStringLiteral("RS232Port"), 1), 3);
            EXPECT_EQ(plat::Profile::GetString(QStringLiteral("Recent File List"), QStringLiteral("File1")),
                      QFileInfo(saved).absoluteFilePath());
        }
    }
}

TEST_F(DocFileTest, BadFilesAreFailedOpensThatChangeNothing)
{
    const QByteArray good = StoreDocData(EditedModel());
    QByteArray wrongTag = good;
    wrongTag.replace(4, 4, "TAMX");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Covers no data, one byte short of full length, a header with nothing after it, and a
    // full-length file whose tag differs in one letter or only in case.
    const Case cases[] = {
        {"empty.dm", QByteArray()},
        {"short.dm", good.left(1711)},
        {"header-only.dm", good.left(8)},
        {"wrongtag.dm", wrongTag},
        {"lowercase-tag.dm", QByteArray(good).replace(4, 4, "taml")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.boxes.clear();
        CVxMICDoc doc;
        doc.OnNewDocument();
        const QString kept = settings.Path(QStringLiteral("kept.dm"));
        doc.m_data.mic_vol = 3;
        ASSERT_TRUE(doc.OnSaveDocument(kept));
        // Memory now holds 4 while kept.dm holds 3, so a failed open that reset the model or
        // reloaded the old file would show up in the comparison below.
        doc.m_data.mic_vol = 4;  // an edit after saving
        const CVxDATA before = doc.m_data;

        const QString path = settings.Path(QString::fromLatin1(c.name));
        ASSERT_TRUE(WriteAll(path, c.bytes));
        EXPECT_FALSE(doc.OnOpenDocument(path));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("Unexpected file format.")));
        EXPECT_TRUE(ui.boxes[0].text.contains(QString::fromLatin1(c.name)));
        // Compares the whole model, so fields that the file does not carry are covered as well.
        EXPECT_EQ(std::memcmp(&doc.m_data, &before, sizeof(CVxDATA)), 0);
        EXPECT_EQ(doc.GetTitle(), QStringLiteral("kept.dm"));
        EXPECT_EQ(doc.GetPathName(), QFileInfo(kept).absoluteFilePath());
        // The foreign file is never written by the next save.
        EXPECT_TRUE(doc.FileSave());
        EXPECT_EQ(ReadAll(path), c.bytes);
        EXPECT_EQ(ReadAll(kept).size(), 1712);
    }
}

TEST_F(DocFileTest, MissingFileIsAFailedOpen)
{
    CVxMICDoc doc;
    doc.OnNewDocument();
    // A missing file gets a different message from a file with the wrong format.
    EXPECT_FALSE(doc.OnOpenDocument(settings.Path(QStringLiteral("nowhere.dm"))));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("Failed to open document.")));
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Untitled"));
}

TEST_F(DocFileTest, BytesBeyond1712AreIgnored)
{
    CVxDATA d = EditedModel();
    // Makes 1812 bytes. The length check is therefore a minimum, not an exact match.
    QByteArray b = StoreDocData(d) + QByteArray(100, '\x7f');
    const QString path = settings.Path(QStringLiteral("long.dm"));
    ASSERT_TRUE(WriteAll(path, b));
    CVxMICDoc doc;
    doc.OnNewDocument();
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.m_data.mic_vol, d.mic_vol);
}

// Out-of-range numbers are not a load error: the result is still Ok and the value is moved to the
// nearest bound. Each case patches one int in a fresh copy of a good file, so the other fields
// stay valid.
TEST_F(DocFileTest, LoadedValuesAreLimitedToTheirRanges)
{
    struct Case {
        int offset;
        int32_t stored;
        // A pointer to member lets one loop check different fields, but it fits int members only.
        int CVxDATA::*field;
        int expected;
        const char* name;
    };
    const Case cases[] = {
        {652, 99, &CVxDATA::mic_maxvol, 32, "mic_maxvol above"},
        {644, 1000, &CVxDATA::mic_vol, 30, "mic_vol above its maximum"},
        {644, -4, &CVxDATA::mic_vol, 0, "mic_vol negative"},
        {656, 9, &CVxDATA::mic_gate, 8, "mic_gate"},
        {668, -1, &CVxDATA::eff_maxvol, 0, "eff_maxvol negative"},
        {673, 51, &CVxDATA::eff_cursub, 50, "eff_cursub is a row index"},
        {673, INT32_MIN, &CVxDATA::eff_cursub, 0, "eff_cursub far below"},
        {677, 21, &CVxDATA::eff_mix, 20, "eff_mix"},
        {885, 6, &CVxDATA::fbk_level, 5, "fbk_level"},
        {897, 31, &CVxDATA::music_maxvol, 30, "music_maxvol"},
        {909, 11, &CVxDATA::sub_maxvol, 10, "sub_maxvol"},
        {901, -21, &CVxDATA::sub_vol, -20, "sub_vol"},
        {913, 41, &CVxDATA::music_balance, 40, "music_balance"},
        {917, 25, &CVxDATA::p5515_b1, 24, "p5515_b1"},
        {929, 15, &CVxDATA::music_pitch, 14, "music_pitch"},
        {929, -1, &CVxDATA::music_pitch, 0, "music_pitch negative"},
        {933, 256, &CVxDATA::p55f3, 255, "p55f3 is one byte"},
        {942, 31, &CVxDATA::center_maxvol, 30, "center_maxvol"},
    };
    // The mic_vol case depends on this sample: 1000 comes back as 30, the mic_maxvol stored in the
    // same file, and not as 32, the highest that mic_maxvol itself may be.
    const QByteArray good = StoreDocData(EditedModel());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray b = good;
        PutIntAt(b, c.offset, c.stored);
        CVxDATA d;
        ASSERT_EQ(LoadDocData(b, d), DocLoadResult::Ok);
        EXPECT_EQ(d.*(c.field), c.expected);
    }

    // Effect select: every byte names an effect (the factory presets use
    // reverb types beyond the named ones).
    QByteArray b = good;
    // Set directly because the field is one byte wide; PutIntAt would also overwrite the first
    // three bytes of eff_cursub.
    b[672] = static_cast<char>(0xFF);
    CVxDATA d;
    ASSERT_EQ(LoadDocData(b, d), DocLoadResult::Ok);
    EXPECT_EQ(d.eff_type, 0xFF);
    // Effect EQ frequency codes have their own maxima.
    b = good;
    // Offsets 950, 954 and 958 are elements 1, 2 and 3 of eff_eqfreq, which starts at 946. The
    // same 500 ends as 30 in one and 100 in the next.
    PutIntAt(b, 950, 500);
    PutIntAt(b, 954, 500);
    PutIntAt(b, 958, -3);
    ASSERT_EQ(LoadDocData(b, d), DocLoadResult::Ok);
    EXPECT_EQ(d.eff_eqfreq[1], 30);
    EXPECT_EQ(d.eff_eqfreq[2], 100);
    EXPECT_EQ(d.eff_eqfreq[3], 0);
    // Sub-parameter values stay inside what each row's byte carries: seven
    // bits for the tap and output volumes, a byte for the others.
    b = good;
    for (int i = 0; i < EFF_SUB_COUNT; ++i)
        PutIntAt(b, 681 + 4 * i, 100000);
    ASSERT_EQ(LoadDocData(b, d), DocLoadResult::Ok);
    for (int i = 0; i < EFF_SUB_COUNT; ++i) {
        const bool volume = (i >= 21 && i <= 27) || i == 45 || i == 47 || i == 49;
        EXPECT_EQ(d.sub_val[i], volume ? 127 : 255) << i;
    }
}

// The sing and disc sub volumes are not in the file, but the sub maximum
// that bounds them is: a file with a lower maximum brings them under it.
TEST_F(DocFileTest, SubVolumesOutsideTheFileStayUnderTheLoadedMaximum)
{
    QByteArray b = StoreDocData(EditedModel());
    PutIntAt(b, 909, -5);  // sub_maxvol
    CVxDATA d;
    ASSERT_EQ(LoadDocData(b, d), DocLoadResult::Ok);
    // Checked first because the two expectations below mean nothing unless the negative maximum
    // was itself accepted unchanged.
    ASSERT_EQ(d.sub_maxvol, -5);
    EXPECT_EQ(d.sub_singvol, -5);
    EXPECT_EQ(d.sub_discvol, -5);
}

TEST_F(DocFileTest, DeviceTypeAndAddressOnlyWhenTheLinkCanSendWithThem)
{
    struct Case {
        uint8_t type;
        uint8_t addr;
        int expectType;
        int expectAddr;
    };
    // Type and address are kept or replaced as a pair. Types 7 and 255 are refused and their
    // addresses go with them, giving 6 and 20, the pair a fresh document stores.
    const Case cases[] = {
        {6, 20, 6, 20}, {0, 33, 0, 33}, {5, 1, 5, 1}, {7, 99, 6, 20}, {255, 0, 6, 20},
    };
    const QByteArray good = StoreDocData(EditedModel());
    for (const Case& c : cases) {
        // The cast makes the trace print a number; a uint8_t would be printed as a character.
        SCOPED_TRACE(static_cast<int>(c.type));
        QByteArray b = good;
        b[0] = static_cast<char>(c.type);
        b[1] = static_cast<char>(c.addr);
        CVxDATA d;
        ASSERT_EQ(LoadDocData(b, d), DocLoadResult::Ok);
        EXPECT_EQ(d.dev_type, c.expectType);
        EXPECT_EQ(d.dev_addr, c.expectAddr);
    }
}

TEST_F(DocFileTest, NewDocumentResetsWithTheOptionBits)
{
    CVxMICDoc doc;
    doc.m_data.mic_vol = 1;
    // Both option bytes start with the tested bits opposite to what is expected, so a reset that
    // left them alone would fail.
    doc.m_data.sysopt1 = 0xFF;
    doc.m_data.sysopt2 = 0x00;
    ASSERT_TRUE(doc.OnNewDocument());
    CVxDATA fresh;
    EXPECT_EQ(doc.m_data.mic_vol, fresh.mic_vol);
    EXPECT_EQ(doc.m_data.sysopt1 & 0x40, 0);
    EXPECT_EQ(doc.m_data.sysopt2 & 0x80, 0x80);
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Untitled"));
    EXPECT_TRUE(doc.GetPathName().isEmpty());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(DocFileTest, SaveWithoutAPathAsksForOneAndAddsTheExtension)
{
    CVxMICDoc doc;
    doc.OnNewDocument();
    // Queues one answer, without an extension. The second save below finds the queue empty, which
    // acts as a cancelled dialog.
    ui.fileAnswers.push_back(settings.Path(QStringLiteral("chosen")));
    ASSERT_TRUE(doc.FileSave());
    ASSERT_EQ(ui.files.size(), 1u);
    EXPECT_TRUE(ui.files[0].save);
    EXPECT_EQ(ui.files[0].filter,
              QString::fromUtf8(kCurrentProfile.modelName) + QStringLiteral(" Files(*.dm)"));
    EXPECT_EQ(ui.files[0].defaultSuffix, QStringLiteral("dm"));
    EXPECT_EQ(ReadAll(settings.Path(QStringLiteral("chosen.dm"))).size(), 1712);
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("chosen.dm"));
    // Cancelling the dialog saves nothing.
    CVxMICDoc other;
    other.OnNewDocument();
    EXPECT_FALSE(other.FileSave());
    // The count runs across both documents: 2 shows that the cancelled save did open its dialog.
    EXPECT_EQ(ui.files.size(), 2u);
}

TEST_F(DocFileTest, FailedSaveKeepsThePreviousFile)
{
    CVxMICDoc doc;
    doc.OnNewDocument();
    doc.m_data.mic_vol = 7;
    const QString path = settings.Path(QStringLiteral("keep.dm"));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const QByteArray before = ReadAll(path);

    // Let the process write no more than 1000 bytes into any file: the new
    // document cannot be written completely.
    doc.m_data.mic_vol = 9;
    // Starts as true so that only a false returned by the save can satisfy the check below.
    bool saved = true;
    {
        // The limit of 1000 is below the 1712 bytes needed. The inner block lifts it before the
        // checks, so it affects nothing but this save.
        FileSizeLimit full(1000);
        saved = doc.OnSaveDocument(path);
    }

    EXPECT_FALSE(saved);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("Failed to save document.")));
    EXPECT_EQ(ReadAll(path), before);
    // The partly written temporary file must be gone too, not only the old contents kept.
    EXPECT_EQ(QDir(settings.Path(QString())).entryList(QDir::Files), QStringList{"keep.dm"});

    // A folder that does not exist.
    ui.boxes.clear();
    EXPECT_FALSE(doc.OnSaveDocument(settings.Path(QStringLiteral("no/such/dir/x.dm"))));
    EXPECT_EQ(ui.boxes.size(), 1u);
    // A failed save to another path must not rename the document.
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("keep.dm"));
}

}  // namespace
