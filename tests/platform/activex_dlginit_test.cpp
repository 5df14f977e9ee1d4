// Dialog initialisation records: the record format, its errors, and the data
// files of the six host dialogs read and written byte for byte.
#include "activex/CodePage.h"
#include "activex/DlgInit.h"
#include "activex/PropertyStream.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Takes the language folder, "zh" or "en", and gives the folder without a trailing slash.
// SONVARA_SOURCE_DIR has to be a string literal, because it is joined to the rest of the path at
// compile time.
QString dlginitDir(const char* set)
{
    return QStringLiteral(SONVARA_SOURCE_DIR "/app/res/dlginit/") + QLatin1String(set);
}

TEST(DlgInit, WritesRecordsWithoutPadding)
{
    // The length 4 takes in the terminating zero of "PEQ", so the combo record holds 50 45 51 00.
    // The second record belongs to another control and has another message, which lets the lookups
    // below tell them apart.
    const std::vector<ax::DlgInitRecord> records = {
        {1467, ax::kDlgInitComboString, QByteArray("PEQ", 4)},
        {1718, ax::kDlgInitControlStream, QByteArray::fromHex("0102")}};
    const QByteArray bytes = ax::writeDlgInit(records);
    // Numbers are stored low byte first: 1467 is 0x05bb and gives bb 05, then come the message, a
    // 32-bit data count and the data. The 2-byte data of the second record is followed directly by
    // the two zero bytes of the end mark, with no filling to a multiple of four.
    EXPECT_EQ(bytes.toHex().toStdString(), "bb05"
                                           "0304"
                                           "04000000"
                                           "50455100"
                                           "b606"
                                           "7603"
                                           "02000000"
                                           "0102"
                                           "0000");
    const auto back = ax::parseDlgInit(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, records);
    // The stored zero is not part of the returned text: four bytes of data give the three bytes
    // "PEQ".
    EXPECT_EQ(ax::comboStrings(*back, 1467), std::vector<QByteArray>{"PEQ"});
    EXPECT_EQ(ax::controlStream(*back, 1718), QByteArray::fromHex("0102"));
    // Control 1467 has a record, but a combo string one. The lookup must match the message as well
    // as the control id, and give no value here rather than the wrong data.
    EXPECT_FALSE(ax::controlStream(*back, 1467));
}

TEST(DlgInit, EmptyListIsJustTheEndMark)
{
    // Even without records the end mark is written, so an empty list is two bytes and not an empty
    // file. Zero bytes are an error, as the next test shows.
    EXPECT_EQ(ax::writeDlgInit({}), QByteArray(2, '\0'));
    const auto r = ax::parseDlgInit(QByteArray(2, '\0'));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->empty());
}

TEST(DlgInit, MalformedInputIsRefusedWithAReason)
{
    struct Case {
        std::string name;
        QByteArray bytes;
    };
    // Each input breaks one step of the parse. The cut header has 7 of its 8 bytes; the count past
    // the end announces 5 bytes where 3 follow; the huge count is ffffffff, which would be -1 in a
    // signed 32-bit number and so must not slip past the length check.
    const std::vector<Case> cases = {
        {"nothing", QByteArray()},
        {"one byte", QByteArray(1, '\0')},
        {"record header cut", QByteArray::fromHex("b6067603020000")},
        {"count past the end", QByteArray::fromHex("b606760305000000010203")},
        {"no end mark", QByteArray::fromHex("b60676030100000001")},
        {"end mark cut", QByteArray::fromHex("b6067603010000000100")},
        {"bytes after the end mark", QByteArray::fromHex("0000ff")},
        {"huge count", QByteArray::fromHex("b6067603ffffffff00")},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so that a reason left by the case before cannot pass for this
        // one's.
        QString error;
        EXPECT_FALSE(ax::parseDlgInit(c.bytes, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
}

TEST(DlgInit, FailedWriteKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("295.dlginit"));
    const std::vector<ax::DlgInitRecord> first = {{1, ax::kDlgInitControlStream, "a"}};
    ASSERT_TRUE(ax::writeDlgInitFile(path, first));
    QString error;
    // The folder "missing" does not exist. The write must fail with a reason and not create the
    // folder, and the file written before is then read back unchanged.
    EXPECT_FALSE(ax::writeDlgInitFile(dir.filePath(QStringLiteral("missing/295.dlginit")), first, &error));
    EXPECT_FALSE(error.isEmpty());
    const auto back = ax::readDlgInitFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, first);
    // An absent file is a failure, not an empty list of records.
    EXPECT_FALSE(ax::readDlgInitFile(dir.filePath(QStringLiteral("none.dlginit")), &error));
}

// What each host dialog carries: its control records in order, with the kind
// of stream (by its size) and the combo box items.
struct DialogCase {
    int dialog;
    // The order is part of the expectation: the pairs are compared as a sequence with those of the
    // file, so two swapped records fail the test.
    std::vector<std::pair<int, char>> streams;  // control id, kind: Fader, Band list, Page bar, Key shift
    int comboId;                                // 0: no combo strings
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of DialogCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << "dialog " << c.dialog;
}

class HostDialogRecords : public ::testing::TestWithParam<DialogCase> { };

// Runs once for each dialog and reads both language files. The raw bytes are parsed and written
// again, then the control streams are reduced to pairs of id and size and compared with the table
// at the end.
TEST_P(HostDialogRecords, FilesParseAndWriteBackByteForByte)
{
    const DialogCase& c = GetParam();
    for (const char* set : {"zh", "en"}) {
        SCOPED_TRACE(set);
        const QString path = ax::dlgInitFileName(dlginitDir(set), c.dialog);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = f.readAll();
        QString error;
        const auto records = ax::parseDlgInit(bytes, &error);
        ASSERT_TRUE(records) << error.toStdString();
        EXPECT_EQ(ax::writeDlgInit(*records), bytes);

        // The band list's size follows its header titles, which differ by language.
        const bool en = std::string(set) == "en";
        // The title is stored in the stream, so its length shifts the size. The Chinese title
        // takes 20 bytes and gives 192; "TYPE#FREQ#GAIN#BW#" takes 18 and gives 190; dialog 296
        // has "PEQ#" in front, one byte less, and gives 189.
        const int bandList = !en ? 192 : c.dialog == 296 ? 189 : 190;
        std::vector<std::pair<int, int>> streams, expected;
        // Any letter other than F, P and K counts as a band list, so a new kind of control needs
        // its own branch here.
        for (const auto& [id, kind] : c.streams)
            expected.emplace_back(id, kind == 'F' ? 35 : kind == 'P' ? 28 : kind == 'K' ? 24 : bandList);
        for (const auto& r : *records) {
            if (r.message != ax::kDlgInitControlStream)
                continue;
            streams.emplace_back(r.controlId, int(r.data.size()));
            ax::PropertyStreamReader reader(r.data);
            ax::StreamHeader h;
            ASSERT_TRUE(reader.readHeader(h));
            EXPECT_EQ(h.reserved, 0);
            EXPECT_EQ(h.version, ax::kPropertySetVersion);
            EXPECT_EQ(h.stockMask, 0u);
            EXPECT_GT(h.extentCx, 0);
            EXPECT_GT(h.extentCy, 0);
        }
        EXPECT_EQ(streams, expected);

        // Dialog 312 has no combo box and gives 0 as its id; its turn ends here and the loop goes
        // on with the next language.
        const auto items = ax::comboStrings(*records, c.comboId);
        if (c.comboId == 0)
            continue;
        ASSERT_EQ(items.size(), 4u);
        QStringList texts;
        for (const auto& i : items)
            texts << ax::fromCodePage(i);
        if (std::string(set) == "zh")
            EXPECT_EQ(texts, (QStringList{"PEQ", "高通", "低通", "平直"}));
        else
            EXPECT_EQ(texts, (QStringList{"PEQ", "HighShelf", "LowShelf", "FLAT"}));
    }
}

// Short forms of the kind letters for the table below.
constexpr char F = 'F', BG = 'B', PB = 'P', KS = 'K';
// Control ids are unique only within a dialog: 1746 is listed for 295, 299 and 301. The lists
// follow the files and not the numbers, as with 1700 before 1699 in dialog 296.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, HostDialogRecords,
    ::testing::Values(
        DialogCase{
            295, {{1641, F}, {1642, F}, {1643, F}, {1687, F}, {1688, F}, {1613, BG}, {1746, PB}}, 1467},
        DialogCase{296,
                   {{1677, F},
                    {1678, F},
                    {1685, F},
                    {1686, F},
                    {1700, F},
                    {1699, F},
                    {1701, F},
                    {1702, F},
                    {1703, F},
                    {1698, F},
                    {1614, BG},
                    {1740, PB}},
                   1468},
        DialogCase{299,
                   {{1680, F},
                    {1681, F},
                    {1706, F},
                    {1707, F},
                    {1708, F},
                    {1709, F},
                    {1689, F},
                    {1710, F},
                    {1690, F},
                    {1615, BG},
                    {1746, PB}},
                   1467},
        DialogCase{
            301, {{1684, F}, {1683, F}, {1682, F}, {1691, F}, {1693, F}, {1612, BG}, {1746, PB}}, 1490},
        DialogCase{312, {{1638, F}, {1694, F}, {1718, KS}}, 0},
        DialogCase{339,
                   {{1641, F},
                    {1642, F},
                    {1643, F},
                    {1687, F},
                    {1688, F},
                    {1613, BG},
                    {1818, PB},
                    {1820, F},
                    {1819, F}},
                   1467}));

TEST(BandListRecords, TitlesByLanguage)
{
    struct Case {
        const char* set;
        int dialog, control;
        QString title;
        int size;
    };
    for (const Case& c :
         {Case{"zh", 295, 1613, "类型#频率#增益#带宽#", 192},
          Case{"zh", 296, 1614, "类型#频率#增益#带宽#", 192},
          Case{"en", 295, 1613, "TYPE#FREQ#GAIN#BW#", 190}, Case{"en", 296, 1614, "PEQ#FREQ#GAIN#BW#", 189},
          Case{"en", 339, 1613, "TYPE#FREQ#GAIN#BW#", 190}}) {
        SCOPED_TRACE(std::string(c.set) + " " + std::to_string(c.dialog));
        const auto records = ax::readDlgInitFile(ax::dlgInitFileName(dlginitDir(c.set), c.dialog));
        ASSERT_TRUE(records);
        const auto s = ax::controlStream(*records, c.control);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->size(), c.size);
        // poscur, countlist, four column strings, selflag, then the title.
        ax::PropertyStreamReader r(*s);
        ax::StreamHeader h;
        std::int16_t poscur, count;
        QByteArray col, title;
        bool self;
        // The fields carry no names, only positions, so they must be read in exactly this order.
        // The && stops at the first failed read, before a later field is taken from the wrong
        // place.
        ASSERT_TRUE(r.readHeader(h) && r.readI16(poscur) && r.readI16(count));
        // The column strings are only stepped over to reach the title; each read replaces the one
        // before.
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(r.readString(col));
        ASSERT_TRUE(r.readFlag(self) && r.readString(title));
        EXPECT_EQ(ax::fromCodePage(title), c.title);
        std::int32_t topwidth;
        ASSERT_TRUE(r.readI32(topwidth));
        // Nothing may be left after topwidth. A field missing from the sequence above would show
        // up here as unread bytes.
        EXPECT_TRUE(r.atEnd());
    }
}

}  // namespace
