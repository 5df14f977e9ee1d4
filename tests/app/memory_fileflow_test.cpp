// The manager's file buttons against the emulated unit: what a save writes
// and what it leaves alone when it fails, the overwrite question on the
// final name, which loads erase every memory first, files refused before
// anything reaches the unit, the older layout, read-only files, and the
// effect-preset slot file.
#include "memory_harness.h"
#include "TestClock.h"

#include "CDlgMemmanage.h"
#include "CDlgRequest.h"
#include "DeviceBlocks.h"
#include "FileDialogs.h"
#include "MemoryFile.h"
#include "MemoryFileFlows.h"
#include "ModelProfile.h"
#include "PresetSlotFile.h"
#include "StringTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace {

using memtest::Bytes;
using memtest::Log;
using memtest::OnUnit;
using memtest::Script;

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The system's reason for a file that is not there.
QString NoSuchFile()
{
    return QString::fromLocal8Bit(std::strerror(ENOENT));
}

class Files : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(u.connected); }
    CVxDATA& data() { return u.data(); }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Stores the current settings as memory k named `name` straight away.
    void StoreNow(int k, const char* name)
    {
        data().mem_cur = k;
        std::memset(data().mem_name[MEM_COUNT], 0, sizeof data().mem_name[MEM_COUNT]);
        std::strcpy(data().mem_name[MEM_COUNT], name);
        ASSERT_EQ(data().MCUReadFromPC(), 1);
    }
    std::vector<QString> BoxTexts() const
    {
        std::vector<QString> t;
        for (const auto& b : Log().boxes)
            t.push_back(b.text);
        return t;
    }

    OnUnit u;
    Script script;
    QTemporaryDir dir;
};

TEST_F(Files, SingleMemoryFileOfTheSelectedMemory)
{
    data().mic_vol = 9;
    StoreNow(3, "Solo");
    data().mem_cur = 3;
    u.unit.Clear();
    script.dialogs.push_back([](QDialog&) { return static_cast<int>(plat::DlgOk); });
    script.files.push_back(Path("one"));
    WriteMemoryFile(nullptr, data());
    EXPECT_EQ(script.opened, (std::vector<QString>{QStringLiteral("308")}));
    ASSERT_EQ(script.fileCalls.size(), 1u);
    EXPECT_EQ(script.fileCalls[0].filter, QStringLiteral("Memory File(*.mf)"));
    const QByteArray f = ReadAll(Path("one.mf"));
    ASSERT_EQ(f.size(), 334);
    EXPECT_EQ(f.left(15), QByteArray("SAMLODEFAULTEFF"));
    EXPECT_EQ(static_cast<BYTE>(f[15]), 0x01);
    const Bytes image = u.Memory(3);
    EXPECT_EQ(f.mid(16, MEM_IMAGE_LEN),
              QByteArray(reinterpret_cast<const char*>(image.data()), MEM_IMAGE_LEN));
    EXPECT_EQ(f.right(16), QByteArray(kMemFileEndTag, 16));
    EXPECT_EQ(BoxTexts(), (std::vector<QString>{LangStr(1100)}));
    EXPECT_EQ(Log().boxes[0].style, plat::MbOk | plat::MbIconInformation);

    // Loaded into whichever memory is selected.
    data().mem_cur = 12;
    script.files.push_back(Path("one.mf"));
    ReadMemoryFile(nullptr, data(), {});
    EXPECT_EQ(u.Memory(12).size(), static_cast<size_t>(MEM_IMAGE_LEN));
    Bytes expect = image;
    expect[0] = 12;
    EXPECT_EQ(u.Memory(12), expect);
    EXPECT_EQ(u.Memory(3), image);
    // One memory: no erase of all.
    EXPECT_TRUE(u.FramesStarting({0x52, 0xB0}).empty());
}

TEST_F(Files, FailedSaveLeavesThePreviousFile)
{
    const QByteArray previous("previous contents");
    // The unit is silent or gone: only the clock ends the link's waits.
    TestClock clock;
    for (bool offline : {false, true}) {
        SCOPED_TRACE(offline);
        Log().Clear();
        WriteAll(Path("keep.amf"), previous);
        if (offline)
            data().DisConnectDevice();
        else
            u.unit.SetSilent(true);
        script.files.push_back(Path("keep.amf"));
        WriteMemoryFile(nullptr, data());
        EXPECT_EQ(ReadAll(Path("keep.amf")), previous);
        // Asked (and answered Yes) before replacing, then told of the failure.
        ASSERT_EQ(Log().boxes.size(), 2u);
        EXPECT_EQ(Log().boxes[0].text, plat::OverwriteQuestion(Path("keep.amf")));
        EXPECT_EQ(Log().boxes[1].text, LangStr(offline ? 1101 : 1102));
        EXPECT_EQ(Log().boxes[1].caption, LangStr(1150));
        // And no new file when there was none.
        script.files.push_back(Path("new"));
        WriteMemoryFile(nullptr, data());
        EXPECT_FALSE(QFile::exists(Path("new.amf")));
        EXPECT_FALSE(QFile::exists(Path("new")));
    }
}

TEST_F(Files, UnwritableTargetIsReportedAndNothingChanges)
{
    script.files.push_back(Path("no-such-folder/x.amf"));
    WriteMemoryFile(nullptr, data());
    // The saver's own text first, then the path and the system's reason.
    EXPECT_EQ(BoxTexts(), (std::vector<QString>{LangStr(1207) + "\n\n" + Path("no-such-folder/x.amf") + "\n" +
                                                NoSuchFile()}));
    EXPECT_EQ(Log().boxes[0].caption, LangStr(1150));
}

TEST_F(Files, OverwriteQuestionIsAskedOfTheFinalName)
{
    WriteAll(Path("x.amf"), QByteArray("old"));
    // No: nothing read, nothing written.
    script.files.push_back(Path("x"));
    script.boxAnswers.push_back(plat::IdNo);
    WriteMemoryFile(nullptr, data());
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, plat::OverwriteQuestion(Path("x.amf")));
    EXPECT_EQ(Log().boxes[0].caption, plat::SaveAsCaption());
    EXPECT_EQ(ReadAll(Path("x.amf")), QByteArray("old"));
    EXPECT_TRUE(u.FramesStarting({0x58, 0x3C}).empty());
    // Yes: replaced.
    Log().Clear();
    script.files.push_back(Path("x"));
    script.boxAnswers.push_back(plat::IdYes);
    WriteMemoryFile(nullptr, data());
    EXPECT_EQ(ReadAll(Path("x.amf")).size(), 9092);
    // A name chosen with its extension gets the same one question.
    Log().Clear();
    script.files.push_back(Path("x.amf"));
    script.boxAnswers.push_back(plat::IdNo);
    WriteMemoryFile(nullptr, data());
    EXPECT_EQ(BoxTexts(), (std::vector<QString>{plat::OverwriteQuestion(Path("x.amf"))}));
    EXPECT_EQ(ReadAll(Path("x.amf")).size(), 9092);
}

TEST_F(Files, EraseAllFollowsTheCountByteNotTheName)
{
    StoreNow(0, "Zero");
    StoreNow(5, "Five");
    data().mem_cur = 0;
    std::vector<BYTE> buf(static_cast<size_t>(MEMFILE_RECORD_LEN) * MEM_COUNT, 0);
    ASSERT_EQ(data().MEM_SAVE_FILE_MCU_TO_PC(buf.data(), 1), 0);
    const QByteArray all = BuildMemoryFile(buf.data(), true);
    const QByteArray one = BuildMemoryFile(buf.data(), false);
    const struct {
        const char* name;
        bool allFile;
    } cases[] = {
        {"a.amf", true},  {"b.AMF", true},  {"c.mf", true},  {"d.dat", true},
        {"e.amf", false}, {"f.AMF", false}, {"g.mf", false}, {"h", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(Path(c.name), c.allFile ? all : one);
        StoreNow(20, "Other");
        data().mem_cur = 20;
        u.unit.Clear();
        Log().Clear();
        script.files.push_back(Path(c.name));
        ReadMemoryFile(nullptr, data(), {});
        EXPECT_EQ(u.FramesStarting({0x52, 0xB0}).size(), c.allFile ? 1u : 0u);
        // A one-memory file goes into memory 20 and leaves memory 5 alone.
        EXPECT_EQ(u.Memory(5).size(), static_cast<size_t>(MEM_IMAGE_LEN));
        EXPECT_EQ(u.Memory(20).size(), c.allFile ? 2u : static_cast<size_t>(MEM_IMAGE_LEN));
        EXPECT_EQ(BoxTexts().back(), LangStr(1100));
    }
}

TEST_F(Files, RefusedFilesReachNothing)
{
    std::vector<BYTE> rec(static_cast<size_t>(MEMFILE_RECORD_LEN) * MEM_COUNT, 0x11);
    const QByteArray whole = BuildMemoryFile(rec.data(), true);
    WriteAll(Path("cut.amf"), whole.left(whole.size() - 1));
    WriteAll(Path("garbage.mf"), QByteArray(334, 'g'));
    const struct {
        QString path;
        QString message;
        QString caption;
    } cases[] = {
        {Path("cut.amf"), FileFormatErrorText(), QStringLiteral("Error")},
        {Path("garbage.mf"), FileFormatErrorText(), QStringLiteral("Error")},
        {Path("missing.mf"), CantOpenFileText() + "\n\n" + Path("missing.mf") + "\n" + NoSuchFile(),
         plat::DefaultCaption()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        u.unit.Clear();
        Log().Clear();
        script.files.push_back(c.path);
        ReadMemoryFile(nullptr, data(), {});
        EXPECT_TRUE(u.unit.Frames().empty());
        ASSERT_EQ(Log().boxes.size(), 2u);
        EXPECT_EQ(Log().boxes[1].text, c.message);
        EXPECT_EQ(Log().boxes[1].caption, c.caption);
    }
    // Cancelled at the question or in the file dialog: nothing either.
    u.unit.Clear();
    script.boxAnswers.push_back(plat::IdCancel);
    ReadMemoryFile(nullptr, data(), {});
    ReadMemoryFile(nullptr, data(), {});
    EXPECT_TRUE(u.unit.Frames().empty());
}

TEST_F(Files, OlderLayoutAndReadOnlyFilesLoad)
{
    // An older single record: index, used flag, effect ... name split as before.
    data().mic_vol = 13;
    BYTE rec[MEMFILE_RECORD_LEN];
    std::strcpy(data().mem_name[MEM_COUNT], "OldNameAB");
    PackMemoryRecord(data(), 0, rec);
    BYTE old[MEMFILE_OLD_RECORD] = {};
    std::memcpy(old, rec, 76);
    std::memcpy(old + 76, rec + 92, 180);
    QByteArray f("anything at all", 15);
    f.append('\x01');
    f.append(reinterpret_cast<const char*>(old), MEMFILE_OLD_RECORD);
    f.append(kMemFileEndTag, 16);
    ASSERT_EQ(f.size(), 318);
    WriteAll(Path("old.mf"), f);
    QFile::setPermissions(Path("old.mf"), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    data().mem_cur = 9;
    script.files.push_back(Path("old.mf"));
    ReadMemoryFile(nullptr, data(), {});
    EXPECT_EQ(BoxTexts().back(), LangStr(1100));
    const Bytes image = u.Memory(9);
    ASSERT_EQ(image.size(), static_cast<size_t>(MEM_IMAGE_LEN));
    EXPECT_EQ(std::string(image.begin() + MEMREC_NAME_LO, image.begin() + MEMREC_NAME_LO + 10), "OldNameAB ");
    EXPECT_EQ(std::string(image.begin() + MEMREC_NAME_HI, image.begin() + MEMREC_NAME_HI + 10), "          ");
    EXPECT_EQ(
        0, std::memcmp(image.data() + MEMREC_DSP1, rec + MEMREC_DSP1, int(MEM_IMAGE_LEN) - int(MEMREC_DSP1)));
    EXPECT_EQ(ReadAll(Path("old.mf")), f);
}

TEST_F(Files, PresetSlotFileOutAndIn)
{
    data().preset_type[1] = 0x4A;
    data().preset_mix[1] = 6;
    ASSERT_EQ(data().UpdateDefaultEffectPreset(), 0);
    script.files.push_back(Path("presets"));
    WritePresetSlotFile(nullptr, data());
    const QByteArray f = ReadAll(Path("presets.epf"));
    ASSERT_EQ(f.size(), 15116);
    EXPECT_EQ(f.mid(15100), PresetFileTrailer(ModelName));
    EXPECT_EQ(static_cast<BYTE>(f[302 + 0]), 0x4A);
    EXPECT_EQ(static_cast<BYTE>(f[302 + 1]), 6);
    EXPECT_EQ(BoxTexts(), (std::vector<QString>{LangStr(1100)}));

    // Change the unit, then load the file: the unit gets slot 1 back.
    data().preset_type[1] = 0x21;
    ASSERT_EQ(data().UpdateDefaultEffectPreset(), 0);
    Log().Clear();
    bool refilled = false;
    script.files.push_back(Path("presets.epf"));
    ReadPresetSlotFile(nullptr, data(), [&] { refilled = true; });
    EXPECT_TRUE(refilled);
    EXPECT_EQ(data().preset_type[1], 0x4A);
    EXPECT_EQ(BoxTexts(), (std::vector<QString>{LangStr(1100)}));
    const auto lines = u.unit.Command("ops get preset 1");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(unitsim::FromHex(lines[0].substr(4))[0], 0x4A);
}

// The unit holds its factory presets, whose values go beyond the rows'
// slider ranges (Rev Highpass 93, 90, 93, 81 in presets 0-3). Saved to a slot
// file, each preset block is the unit's byte for byte; loaded back into a
// unit that meanwhile holds other presets, the unit has its own blocks again.
TEST_F(Files, FactoryPresetsFromTheUnitReachTheFileAndComeBackUnchanged)
{
    const auto unitBlock = [&](int k) {
        const auto lines = u.unit.Command("ops get preset " + std::to_string(k));
        EXPECT_FALSE(lines.empty());
        return lines.empty() ? Bytes{} : unitsim::FromHex(lines[0].substr(4));
    };
    std::vector<Bytes> before;
    for (int k = 0; k < 7; ++k)
        before.push_back(unitBlock(k));
    ASSERT_EQ(before[0][19], 93) << "the unit holds the factory presets";
    ASSERT_EQ(before[3][19], 81);

    script.files.push_back(Path("factory"));
    WritePresetSlotFile(nullptr, data());
    const QByteArray f = ReadAll(Path("factory.epf"));
    ASSERT_EQ(f.size(), 15116);
    // The bytes the block leaves unset are the file's filler.
    const std::vector<int> unset = {14, 18, 26, 58, 59, 60, 61, 62, 63};
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE("preset " + std::to_string(k));
        for (int i = 0; i < PRESET_BLOCK_LEN; ++i) {
            const bool filler = std::find(unset.begin(), unset.end(), i) != unset.end();
            EXPECT_EQ(static_cast<BYTE>(f[302 * k + i]), filler ? 0xFF : before[k][i]) << "byte " << i;
        }
    }
    EXPECT_EQ(data().preset_subval[0][36], 93);

    // Other presets on the unit, then the file loaded back.
    auto other = std::make_unique<CVxDATA>(data());
    for (int k = 0; k < 7; ++k) {
        other->preset_type[k] = 0x21;
        for (int row = 0; row < EFF_SUB_COUNT; ++row)
            other->preset_subval[k][row] = 1;
    }
    ASSERT_EQ(other->UpdateDefaultEffectPreset(), 0);
    ASSERT_NE(unitBlock(0), before[0]);
    Log().Clear();
    script.files.push_back(Path("factory.epf"));
    ReadPresetSlotFile(nullptr, data(), {});
    EXPECT_EQ(BoxTexts(), (std::vector<QString>{LangStr(1100)}));
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(unitBlock(k), before[k]) << "preset " << k;
}

TEST_F(Files, PresetSlotFileRefusalsAndFailures)
{
    WriteAll(Path("other.epf"), [] {
        CVxDATA d;
        return BuildPresetSlotFile(d, "Another");
    }());
    QByteArray record(4000, '\0');
    record.append(PresetFileTrailer(ModelName));
    WriteAll(Path("record.epf"), record);
    const struct {
        const char* name;
        QString message;
    } cases[] = {
        {"other.epf", LangStr(1511)},
        {"record.epf", LangStr(1511)},
        {"missing.epf", CantOpenFileText() + "\n\n" + Path("missing.epf") + "\n" + NoSuchFile()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        u.unit.Clear();
        Log().Clear();
        script.files.push_back(Path(c.name));
        ReadPresetSlotFile(nullptr, data(), {});
        EXPECT_TRUE(u.unit.Frames().empty());
        EXPECT_EQ(BoxTexts(), (std::vector<QString>{c.message}));
    }
    // Offline: no file is made; a load fills the data model and says why
    // the unit did not get it.
    data().DisConnectDevice();
    Log().Clear();
    script.files.push_back(Path("off"));
    WritePresetSlotFile(nullptr, data());
    EXPECT_FALSE(QFile::exists(Path("off.epf")));
    EXPECT_EQ(BoxTexts(), (std::vector<QString>{LangStr(1101)}));
    CVxDATA d;
    d.preset_type[4] = 0x4C;
    WriteAll(Path("mine.epf"), BuildPresetSlotFile(d, ModelName));
    Log().Clear();
    script.files.push_back(Path("mine.epf"));
    ReadPresetSlotFile(nullptr, data(), {});
    EXPECT_EQ(data().preset_type[4], 0x4C);
    EXPECT_EQ(BoxTexts(), (std::vector<QString>{LangStr(1101)}));
}

}  // namespace
