// The infrared and serial code pages of the system sheet: the complement of
// the remote's own code, the duplicate check and its report, Change with its
// results, the checksum and baud byte of the serial settings, and the .icd
// and .scd files (refused when short or foreign, longer ones read for their
// first bytes, saved through a temporary file); against the emulated unit: read when the page opens, change and
// read again.
#include "system_harness.h"
#include "FileSizeLimit.h"
#include "TestClock.h"

#include "CodeDuplicates.h"
#include "TextCodec.h"
#include "FileDialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

namespace {

using namespace systest;

// The Chinese name of function i as the report gives it.
QString ChsName(const CVxDATA& d, int i)
{
    return QString::fromStdString(GbkToUtf8(d.func_name_chs[i]));
}

// The name the code pages show: in the program's language.
QString ShownName(const CVxDATA& d, int i)
{
    return ver_lang == LANG_ENG ? QString::fromLatin1(d.func_name_eng[i]) : ChsName(d, i);
}

QString Report(std::initializer_list<std::pair<QString, QString>> pairs)
{
    QString r = S("\r\n以下编码重复，请重设:\r\n");
    int n = 0;
    for (const auto& p : pairs)
        r += QStringLiteral("%1:(%2)  (%3)\r\n").arg(n++).arg(p.first, p.second);
    return r;
}

void SetCode(CodeTablePage* page, int code, const char* text)
{
    page->CodeEdit(code)->setText(QString::fromLatin1(text));
}

Bytes FileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray a = f.readAll();
    return Bytes(a.begin(), a.end());
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray Tagged(const char* tag, int blockLen, uint8_t first)
{
    QByteArray b(tag, 16);
    for (int i = 0; i < blockLen; ++i)
        b.append(static_cast<char>(first + i));
    return b;
}

// ---------------------------------------------------------------- offline

class CodePagesOffline : public SystemTest {
protected:
    void SetUp() override { Start(false); }
};

TEST_F(CodePagesOffline, IrPageShowsCodesNamesAndComplement)
{
    data().ir_code[0] = 0x10;
    data().ir_code[47] = 0xAB;
    OpenSheet([&](CDlgSystem& s) {
        CDlgIRDA* ir = s.IrdaPage();
        ASSERT_TRUE(ir->IsCreated());
        EXPECT_FALSE(s.CrsPage()->IsCreated()) << "the serial page is built when first shown";
        EXPECT_EQ(ir->CodeEdit(0)->text(), "10");
        EXPECT_EQ(ir->CodeEdit(47)->text(), "AB");
        EXPECT_EQ(ir->Edit(CDlgIRDA::IDC_COMPLEMENT)->text(), "EF");
        EXPECT_TRUE(ir->Edit(CDlgIRDA::IDC_COMPLEMENT)->isReadOnly());
        EXPECT_TRUE(ir->CodeEdit(32)->isHidden());
        EXPECT_FALSE(ir->CodeEdit(0)->isHidden());
        auto label = [&](int code) {
            return qobject_cast<QLabel*>(ir->Control(CodeTablePage::CodeLabelId(code)))->text();
        };
        EXPECT_EQ(label(5), ShownName(data(), 5));
        EXPECT_EQ(label(33), "1");
        EXPECT_EQ(label(42), "14");
        EXPECT_EQ(label(47), "5");

        // Typing the remote's code shows its complement at once.
        ir->CodeEdit(0)->clear();
        ir->CodeEdit(0)->setFocus();
        QTest::keyClicks(ir->CodeEdit(0), "3A");
        EXPECT_EQ(ir->CodeEdit(0)->text(), "3A");
        EXPECT_EQ(ir->Edit(CDlgIRDA::IDC_COMPLEMENT)->text(), "C5");
    });
    EXPECT_TRUE(Boxes().empty()) << "offline the page reads nothing and reports nothing";
}

TEST_F(CodePagesOffline, DuplicateCodesAreReportedAndNothingIsSent)
{
    OpenSheet([&](CDlgSystem& s) {
        CDlgIRDA* ir = s.IrdaPage();
        // Codes 5 and 9 equal: the report names both in Chinese, in any language.
        ver_lang = LANG_ENG;
        SetCode(ir, 5, "3C");
        SetCode(ir, 9, "3C");
        Click(ir, CodeTablePage::IDC_CHANGE);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, Report({{ChsName(data(), 5), ChsName(data(), 9)}}));
        EXPECT_EQ(Boxes()[0].caption, "Error");
        EXPECT_EQ(Boxes()[0].style, plat::MbOk | plat::MbIconNone);

        // Code 32 may equal any code; code 0 takes part in no comparison.
        Log().Clear();
        SetCode(ir, 9, "09");
        SetCode(ir, 32, "07");
        SetCode(ir, 0, "07");
        Click(ir, CodeTablePage::IDC_CHANGE);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, LangStr(1550)) << "checked, then offline: the send fails";
        EXPECT_EQ(Boxes()[0].caption, plat::DefaultCaption());
        EXPECT_EQ(Boxes()[0].style, plat::MbOk | plat::MbIconNone);
    });
}

TEST_F(CodePagesOffline, SerialPageComparesCode32AndShowsItsSettings)
{
    data().crs_set[0] = 0x82;
    data().crs_set[2] = 0x5A;
    OpenSheet([&](CDlgSystem& s) {
        ASSERT_TRUE(s.SetActivePage(1));
        CDlgCRS* crs = s.CrsPage();
        auto* box = qobject_cast<QCheckBox*>(crs->Control(CDlgCRS::IDC_CHECKSUM));
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(qobject_cast<QRadioButton*>(crs->Control(CDlgCRS::IDC_BAUD_FIRST + 2))->isChecked());
        EXPECT_TRUE(crs->Control(CDlgCRS::IDC_BAUD_FIRST + 2)->isHidden());
        EXPECT_TRUE(crs->Control(CDlgCRS::IDC_FRAME_CHECKSUM)->isEnabled());
        EXPECT_EQ(crs->Edit(CDlgCRS::IDC_FRAME_FIXED)->text(), "31");
        EXPECT_EQ(crs->Edit(CDlgCRS::IDC_RESPONSE)->text(), "5A");
        EXPECT_EQ(crs->Edit(CDlgCRS::IDC_RESPONSE_MIRROR)->text(), "5A");
        EXPECT_TRUE(crs->CodeEdit(0)->isHidden());
        EXPECT_TRUE(crs->CodeEdit(0)->text().isEmpty());
        EXPECT_EQ(qobject_cast<QLabel*>(crs->Control(CodeTablePage::IDC_PRESET_LABEL))->text(),
                  "Reservation");

        // The response command is mirrored; the checksum box enables its edit.
        crs->Edit(CDlgCRS::IDC_RESPONSE)->setText("7");
        EXPECT_EQ(crs->Edit(CDlgCRS::IDC_RESPONSE_MIRROR)->text(), "07");
        box->click();
        EXPECT_FALSE(crs->Control(CDlgCRS::IDC_FRAME_CHECKSUM)->isEnabled());
        box->click();

        // The block: byte 0 back as read, settings, codes; code 0 as 0.
        uint8_t block[64];
        crs->CodeEdit(12)->setText("C0");
        ASSERT_TRUE(crs->CheckCrsCodes(block));
        EXPECT_EQ(block[0], 0x82);
        EXPECT_EQ(block[2], 0x07);
        EXPECT_EQ(block[16], 0);
        EXPECT_EQ(block[16 + 12], 0xC0);

        // Codes 12 and 32 equal: reported on this page.
        crs->CodeEdit(32)->setText("C0");
        EXPECT_FALSE(crs->CheckCrsCodes(block));
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, Report({{ChsName(data(), 12), ChsName(data(), 32)}}));
    });
}

TEST_F(CodePagesOffline, LongestReportHasEveryPair)
{
    uint8_t codes[kKeyCodeCount] = {};
    const QString report = DuplicateCodeReport(codes, data().func_name_chs, true);
    EXPECT_EQ(report.count(QStringLiteral("\r\n")), 2 + 47 * 46 / 2);
    EXPECT_TRUE(
        report.endsWith(QStringLiteral("1080:(%1)  (%2)\r\n").arg(ChsName(data(), 46), ChsName(data(), 47))));
    // Without code 32: 46 codes compared.
    EXPECT_EQ(DuplicateCodeReport(codes, data().func_name_chs, false).count(QStringLiteral("\r\n")),
              2 + 46 * 45 / 2);
}

// The two file kinds, each loaded, refused and saved.
struct FileCase {
    const char* what;
    int page;
    const char* tag;
    int blockLen;
    const char* suffix;
};
const FileCase kFileCases[] = {
    {"infrared", 0, "TAMLOIRDA CODE  ", 48, "icd"},
    {"serial", 1, "TAMLOSER  CODE  ", 64, "scd"},
};

TEST_F(CodePagesOffline, CodeFilesLoadOnlyWithTheirTagAndLength)
{
    QTemporaryDir dir;
    for (const FileCase& c : kFileCases) {
        SCOPED_TRACE(c.what);
        const QString good = dir.filePath(QStringLiteral("good.") + c.suffix);
        WriteFile(good, Tagged(c.tag, c.blockLen, 0x40));
        const QString shortFile = dir.filePath(QStringLiteral("short.") + c.suffix);
        WriteFile(shortFile, Tagged(c.tag, 4, 0x40));
        // Whatever follows the block is not looked at.
        const QString longFile = dir.filePath(QStringLiteral("long.") + c.suffix);
        WriteFile(longFile, Tagged(c.tag, c.blockLen, 0x40) + QByteArray(300, '\x11'));
        const QString foreign = dir.filePath(QStringLiteral("foreign.") + c.suffix);
        WriteFile(foreign, Tagged(c.page == 0 ? "TAMLOSER  CODE  " : "TAMLOIRDA CODE  ", c.blockLen, 0x40));

        Log().Clear();
        CVxDATA before = data();
        OpenSheet([&](CDlgSystem& s) {
            ASSERT_TRUE(s.SetActivePage(c.page));
            auto* page = static_cast<CodeTablePage*>(s.Page(c.page));
            for (const QString& bad : {shortFile, foreign}) {
                m_files.paths.push_back(bad);
                Click(page, CodeTablePage::IDC_LOADFILE);
            }
            ASSERT_EQ(Boxes().size(), 2u);
            for (const auto& b : Boxes()) {
                EXPECT_EQ(b.text, "File format error.");
                EXPECT_EQ(b.caption, "Error");
                EXPECT_EQ(b.style, plat::MbOk | plat::MbIconError);
            }
            EXPECT_EQ(std::memcmp(data().ir_code, before.ir_code, sizeof before.ir_code), 0);
            EXPECT_EQ(std::memcmp(data().crs_code, before.crs_code, sizeof before.crs_code), 0);
            EXPECT_EQ(std::memcmp(data().crs_set, before.crs_set, sizeof before.crs_set), 0);

            // A missing file: the page's message, then the path and the system's reason.
            Log().Clear();
            const QString missing = dir.filePath(QStringLiteral("missing.") + c.suffix);
            m_files.paths.push_back(missing);
            Click(page, CodeTablePage::IDC_LOADFILE);
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].text, "Can't open file.\n\n" + missing + "\n" +
                                           QString::fromLocal8Bit(std::strerror(ENOENT)));

            for (const QString& file : {good, longFile}) {
                SCOPED_TRACE(file.toStdString());
                std::memset(data().ir_code, 0, sizeof data().ir_code);
                std::memset(data().crs_set, 0, sizeof data().crs_set);
                std::memset(data().crs_code + 1, 0, sizeof data().crs_code - sizeof data().crs_code[0]);
                Log().Clear();
                m_files.paths.push_back(file);
                Click(page, CodeTablePage::IDC_LOADFILE);
                EXPECT_TRUE(Boxes().empty()) << "a good file loads silently";
                if (c.page == 0) {
                    EXPECT_EQ(data().ir_code[0], 0x40);
                    EXPECT_EQ(data().ir_code[47], 0x40 + 47);
                    EXPECT_EQ(page->CodeEdit(47)->text(), "6F");
                    EXPECT_EQ(page->Edit(CDlgIRDA::IDC_COMPLEMENT)->text(), "BF");
                } else {
                    EXPECT_EQ(data().crs_set[0], 0x40);
                    EXPECT_EQ(data().crs_set[15], 0x4F);
                    EXPECT_EQ(data().crs_code[0], before.crs_code[0]) << "code 0 is not loaded";
                    EXPECT_EQ(data().crs_code[47], 0x50 + 47);
                    EXPECT_EQ(page->CodeEdit(47)->text(), "7F");
                }
            }
        });
        EXPECT_EQ(m_files.calls.back().filter,
                  QStringLiteral("%1 code File(*.%2)").arg(c.page == 0 ? "IRDA" : "Serial", c.suffix));
    }
}

TEST_F(CodePagesOffline, CodeFilesSaveTheirTagAndThePagesCodes)
{
    QTemporaryDir dir;
    for (const FileCase& c : kFileCases) {
        SCOPED_TRACE(c.what);
        Log().Clear();
        const QString chosen = dir.filePath(QStringLiteral("saved"));
        const QString path = chosen + "." + c.suffix;
        OpenSheet([&](CDlgSystem& s) {
            ASSERT_TRUE(s.SetActivePage(c.page));
            auto* page = static_cast<CodeTablePage*>(s.Page(c.page));
            page->CodeEdit(3)->setText("E3");
            m_files.paths.push_back(chosen);
            Click(page, CodeTablePage::IDC_SAVEFILE);
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].text, LangStr(1100));
            EXPECT_EQ(Boxes()[0].caption, LangStr(1109));
            EXPECT_EQ(Boxes()[0].style, plat::MbOk | plat::MbIconInformation);
            const Bytes file = FileBytes(path);
            ASSERT_EQ(file.size(), static_cast<size_t>(16 + c.blockLen));
            EXPECT_EQ(std::string(file.begin(), file.begin() + 16), c.tag);
            const int codes = c.page == 0 ? 16 : 32;
            EXPECT_EQ(file[codes + 3], 0xE3);
            EXPECT_EQ(file[codes + 4], 4);
            EXPECT_EQ(data().ir_code[3], 3) << "saving changes nothing in the data model";
            EXPECT_EQ(data().crs_code[3], 3);
            EXPECT_EQ(m_files.calls.back().defaultSuffix, c.suffix);

            // Duplicates: nothing is written.
            Log().Clear();
            page->CodeEdit(4)->setText("E3");
            m_files.paths.push_back(dir.filePath(QStringLiteral("dup")));
            Click(page, CodeTablePage::IDC_SAVEFILE);
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].caption, "Error");
            EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("dup.")) + c.suffix));
            EXPECT_EQ(m_files.paths.size(), 1u) << "no file dialog opened";
            m_files.paths.clear();
            page->CodeEdit(4)->setText("04");

            // A file that cannot be written: the old one stays and the failure shows.
            Log().Clear();
            page->CodeEdit(3)->setText("77");
            m_files.paths.push_back(path);
            {
                FileSizeLimit full(20);
                Click(page, CodeTablePage::IDC_SAVEFILE);
            }
            // Asked (Yes) before replacing the file, then told of the failure.
            ASSERT_EQ(Boxes().size(), 2u);
            EXPECT_EQ(Boxes()[0].text, plat::OverwriteQuestion(path));
            EXPECT_TRUE(Boxes()[1].text.startsWith(LangStr(1207)));
            EXPECT_EQ(Boxes()[1].caption, LangStr(1150));
            EXPECT_EQ(Boxes()[1].style, plat::MbOk | plat::MbIconError);
            EXPECT_EQ(FileBytes(path), file) << "the previous file is kept";
        });
    }
}

// ---------------------------------------------------------------- on the unit

class CodePagesOnUnit : public SystemTest {
protected:
    void SetUp() override { Start(true); }
};

TEST_F(CodePagesOnUnit, IrCodesAreReadChangedAndReadAgain)
{
    Bytes unitCodes(48);
    for (int i = 0; i < 48; ++i)
        unitCodes[i] = static_cast<uint8_t>(0x80 + i);
    PutUnitBlock("ir", unitCodes);
    OpenSheet([&](CDlgSystem& s) {
        CDlgIRDA* ir = s.IrdaPage();
        EXPECT_EQ(ir->CodeEdit(1)->text(), "81") << "read from the unit when the page opens";
        EXPECT_EQ(ir->Edit(CDlgIRDA::IDC_COMPLEMENT)->text(), "7F");
        EXPECT_TRUE(Boxes().empty());
        ir->CodeEdit(1)->setText("01");
        Click(ir, CodeTablePage::IDC_CHANGE);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, LangStr(1100));
        EXPECT_EQ(Boxes()[0].caption, plat::DefaultCaption());
    });
    Bytes expected = unitCodes;
    expected[1] = 0x01;
    EXPECT_EQ(UnitBlock("ir"), expected);
    EXPECT_EQ(data().ir_code[1], 0x01);

    // Duplicates reach nothing.
    Log().Clear();
    unit().Clear();
    OpenSheet([&](CDlgSystem& s) {
        EXPECT_EQ(s.IrdaPage()->CodeEdit(1)->text(), "01") << "read again";
        SetCode(s.IrdaPage(), 5, "1C");
        SetCode(s.IrdaPage(), 9, "1C");
        Click(s.IrdaPage(), CodeTablePage::IDC_CHANGE);
    });
    EXPECT_TRUE(FramesStarting({0x58, 0x59}).empty());
    EXPECT_EQ(UnitBlock("ir"), expected);
}

TEST_F(CodePagesOnUnit, SerialBlockGoesBackAsRead)
{
    Bytes block(64);
    for (int i = 0; i < 64; ++i)
        block[i] = static_cast<uint8_t>(i + 1);
    block[0] = 0x82;
    PutUnitBlock("crs", block);
    OpenSheet([&](CDlgSystem& s) {
        ASSERT_TRUE(s.SetActivePage(1));
        CDlgCRS* crs = s.CrsPage();
        EXPECT_TRUE(qobject_cast<QCheckBox*>(crs->Control(CDlgCRS::IDC_CHECKSUM))->isChecked());
        EXPECT_EQ(crs->CodeEdit(47)->text(), "40");
        Click(crs, CodeTablePage::IDC_CHANGE);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, LangStr(1100));
    });
    Bytes expected = block;
    expected[16] = 0;  // code 0 travels as 0
    EXPECT_EQ(UnitBlock("crs"), expected);
}

TEST_F(CodePagesOnUnit, SilentUnitGivesTheReceiveErrorAndTheFailure)
{
    unit().SetSilent(true);
    TestClock clock;  // only the clock ends the waits on a silent unit
    OpenSheet([&](CDlgSystem& s) {
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, "Receive Error");
        EXPECT_EQ(Boxes()[0].caption, plat::DefaultCaption());
        EXPECT_EQ(Boxes()[0].style, plat::MbOk | plat::MbIconNone);
        Log().Clear();
        Click(s.IrdaPage(), CodeTablePage::IDC_CHANGE);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, LangStr(1550));
        Log().Clear();
        ASSERT_TRUE(s.SetActivePage(1));
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, "Receive Error");
    });
}

}  // namespace
