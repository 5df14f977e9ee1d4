// The configuration file offline, through the dialog's OPEN and SAVE
// buttons: the bytes an offline save writes, the tag check and the length
// rule on opening, the names a save writes to, out-of-range values in a file,
// current volumes above a loaded maximum, and what a failed save leaves.
#include "config_harness.h"

#include "CDlgConfig.h"
#include "ConfigFile.h"
#include "CSpinEdit.h"
#include "LinkGlobals.h"
#include "ModelProfile.h"
#include "PcFile.h"
#include "Profile.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

using Bytes = std::vector<uint8_t>;

// Each test drives one dialog bound to the shared configuration d, so what an open loads can be
// read straight from d. TearDown destroys the dialog first, while d and the recorder it works with
// still exist.
class ConfigFileTest : public ::testing::Test, protected configtest::ConfigEnv {
protected:
    void SetUp() override { dlg = std::make_unique<CDlgConfig>(&d, nullptr); }
    void TearDown() override { dlg.reset(); }

    QString Path(const QString& name) const { return settings.Path(name); }
    // The id must belong to a QPushButton, because the cast result is used unchecked. click() runs
    // the handler before it returns, so callers can check results on the next line.
    void Click(int id) { qobject_cast<QPushButton*>(dlg->Control(id))->click(); }
    void Save(const QString& chosen)
    {
        // The answer has to be queued before the click, since the handler asks for the file name
        // while the click is still running.
        ui.fileAnswers.push_back(chosen);
        Click(IDC_CFG_SAVE_FILE);
    }
    void Open(const QString& chosen)
    {
        ui.fileAnswers.push_back(chosen);
        Click(IDC_CFG_OPEN_FILE);
    }
    QByteArray Read(const QString& path)
    {
        QByteArray b;
        // ASSERT_TRUE needs a function returning void, so this helper uses EXPECT_TRUE and still
        // returns the buffer after a failed read.
        EXPECT_TRUE(plat::ReadFileBytes(path, b));
        return b;
    }
    void Write(const QString& path, const QByteArray& bytes)
    {
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(plat::WriteFileBytes(path, bytes));
    }
    // A file holding the block of `from`.
    QByteArray FileOf(const CVxDATA& from)
    {
        // Zeroed first, so any byte that Config2Buf does not set has a fixed value in the file.
        ConfigBlock block{};
        from.Config2Buf(block.data());
        return BuildConfigImage(block);
    }

    UiRecorder ui;
    std::unique_ptr<CDlgConfig> dlg;
};

TEST_F(ConfigFileTest, SaveNamesTheFileCgfWhenItHasNoExtension)
{
    Save(Path(QStringLiteral("plain")));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("plain.cgf"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("plain"))));
    // An extension the user typed is kept, even a foreign one; the suffix is added only when there
    // is none.
    Save(Path(QStringLiteral("other.txt")));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("other.txt"))));
    ASSERT_EQ(ui.files.size(), 2u);
    EXPECT_TRUE(ui.files[0].save);
    EXPECT_EQ(ui.files[0].filter, QStringLiteral("Config File(*.cgf)"));
    // The file dialog knows the extension, so its overwrite question is
    // about the file that is really written.
    EXPECT_EQ(ui.files[0].defaultSuffix, QStringLiteral("cgf"));

    // Cancel writes nothing and says nothing.
    const size_t boxes = ui.boxes.size();
    // A null string is the recorded answer for Cancel. The box count is compared with the one
    // taken just before, so boxes from the two earlier saves do not matter.
    Save(QString());
    EXPECT_EQ(ui.boxes.size(), boxes);
}

TEST_F(ConfigFileTest, FailedWriteKeepsNothingHalfWritten)
{
    // The name already ends in .cgf, so the path in the message equals the chosen one. The save
    // does not create the folder, which gives ENOENT.
    const QString missingFolder = Path(QStringLiteral("no-such-folder/x.cgf"));
    Save(missingFolder);
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The saver's own text first, then the path and the system's reason.
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Can't open file!\n\n") + missingFolder +
                                    QStringLiteral("\n") + QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(ui.boxes[0].style & plat::MbIconMask, plat::MbIconError);
    EXPECT_FALSE(QFile::exists(missingFolder));
}

struct OpenCase {
    const char* name;
    // Takes its argument by value, so a case can damage its copy and the good image stays intact
    // for the next one.
    std::function<QByteArray(QByteArray)> shape;  // from a good file
    bool accepted;
};

// An image is 128 bytes: 16 for the head tag, the block, then the tail tag from 112. Longer files
// pass, as 128 + 172 = 300 shows, but one byte short fails. Only the first eight characters of
// each tag count, and a rejected file must leave d untouched.
TEST_F(ConfigFileTest, OpenChecksLengthAndBothTags)
{
    const std::vector<OpenCase> cases = {
        {"exact", [](QByteArray b) { return b; }, true},
        {"300 bytes", [](QByteArray b) { return b + QByteArray(172, '\x7F'); }, true},
        {"tags differ after eight characters",
         [](QByteArray b) {
             // Offset 10 is past the eight compared characters of the head tag, and 127 is the
             // last byte of the tail tag, so neither change matters.
             b[10] = 'x';
             b[127] = 'y';
             return b;
         },
         true},
        {"127 bytes", [](QByteArray b) { return b.left(127); }, false},
        {"empty", [](QByteArray) { return QByteArray(); }, false},
        {"head tag",
         [](QByteArray b) {
             // Offset 7 is the last head character that is compared.
             b[7] = 'x';
             return b;
         },
         false},
        {"tail tag",
         [](QByteArray b) {
             // Offset 112 is the first tail character; the change is one of case only, so the
             // comparison is case-sensitive.
             b[112] = 't';
             return b;
         },
         false},
    };
    CVxDATA src = d;
    src.mic_maxvol = 21;
    src.music_gate = 3;
    const QByteArray good = FileOf(src);
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset to values that differ from the file's 21 and 3. Otherwise an earlier accepted case
        // could make a load that did nothing look successful.
        d.mic_maxvol = 32;
        d.music_gate = 0;
        ui.boxes.clear();
        const QString path = Path(QStringLiteral("case.cgf"));
        Write(path, c.shape(good));
        Open(path);
        ASSERT_EQ(ui.boxes.size(), 1u);
        if (c.accepted) {
            EXPECT_EQ(d.mic_maxvol, 21);
            EXPECT_EQ(d.music_gate, 3);
            EXPECT_EQ(ui.boxes[0].text, QStringLiteral("OK"));
            EXPECT_EQ(qobject_cast<QLineEdit*>(dlg->Control(IDC_CFG_MUSIC_GATE))->text(),
                      QStringLiteral("-54dB"))
                << "the dialog shows the loaded values";
        } else {
            EXPECT_EQ(d.mic_maxvol, 32);
            EXPECT_EQ(d.music_gate, 0);
            EXPECT_EQ(ui.boxes[0].text, QStringLiteral("File format error."));
            EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("Error"));
            EXPECT_EQ(ui.boxes[0].style & plat::MbIconMask, plat::MbIconError);
        }
    }
    // the file is only read
    Write(Path(QStringLiteral("kept.cgf")), good);
    Open(Path(QStringLiteral("kept.cgf")));
    EXPECT_EQ(Read(Path(QStringLiteral("kept.cgf"))), good);
}

TEST_F(ConfigFileTest, MissingFileCannotBeOpened)
{
    plat::SetDefaultCaption(QStringLiteral("Veltro"));
    Open(Path(QStringLiteral("missing.cgf")));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Can't open file.\n\n") + Path(QStringLiteral("missing.cgf")) +
                                    QStringLiteral("\n") + QString::fromLocal8Bit(std::strerror(ENOENT)))
        << "the system's reason follows";
    // Unlike a format error, this box has no caption of its own and no icon, so the default
    // caption set above appears.
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("Veltro")) << "the application's name";
    EXPECT_EQ(ui.boxes[0].style & plat::MbIconMask, plat::MbIconNone);
    // a path is taken as it is, backslashes and all
    Write(Path(QStringLiteral("a\\b.cgf")), FileOf(d));
    ui.boxes.clear();
    // If the loader turned the backslash into a slash, it would look for b.cgf in a folder named a
    // and fail.
    Open(Path(QStringLiteral("a\\b.cgf")));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("OK"));
}

TEST_F(ConfigFileTest, OutOfRangeValuesAreLimitedOnLoading)
{
    QByteArray file = FileOf(d);
    // The block starts at offset 16, so the second number is the index within it. The byte must be
    // read as unsigned: 0xFF taken as -1 could not end at the upper limit of 32.
    file[16 + 1] = char(0xFF);   // mic maximum 255
    file[16 + 2] = char(0xC8);   // mic power-on 200
    // Sub levels are stored with 30 added: 255 - 30 = 225, limited to 10, and 0 - 30 = -30,
    // limited to -20.
    file[16 + 13] = char(0xFF);  // sub maximum 225 dB
    file[16 + 14] = char(0x00);  // sub power-on -30 dB
    file[16 + 5] = char(0x40);   // gate 64
    file[16 + 23] = char(0x80);  // exciter limit 128
    file[16 + 21] = char(0x30);  // threshold 48
    Write(Path(QStringLiteral("wild.cgf")), file);
    Open(Path(QStringLiteral("wild.cgf")));
    EXPECT_EQ(d.mic_maxvol, 32);
    EXPECT_EQ(d.mic_initvol, 32);
    EXPECT_EQ(d.sub_maxvol, 10);
    EXPECT_EQ(d.sub_initvol, -20);
    EXPECT_EQ(d.mic_gate, 8);
    EXPECT_EQ(d.exc_limit, 24);
    EXPECT_EQ(d.exc_threshold, 14);
    // The spin range must follow the limited maximum, not the 255 in the file.
    EXPECT_EQ(qobject_cast<CUpDown*>(dlg->Control(1054))->Upper(), 32);
    // The lowest sub level, -20, is shown as a word instead of a number.
    EXPECT_EQ(qobject_cast<QLineEdit*>(dlg->Control(IDC_CFG_SUB_INIT))->text(), QStringLiteral("MUTE"));
}

TEST_F(ConfigFileTest, LoadedMaximaLowerTheCurrentVolumes)
{
    CVxDATA src = d;
    src.mic_maxvol = 10;
    src.mic_initvol = 5;
    src.music_maxvol = 12;
    src.sub_maxvol = -5;
    src.center_maxvol = 8;
    src.eff_maxvol = 30;
    Write(Path(QStringLiteral("low.cgf")), FileOf(src));
    // Set after the file is built, so these levels can only change through the load. Mic, sub and
    // center lie above their new maxima, music lies below, and the effect level equals its maximum
    // of 30 to test the boundary.
    d.mic_vol = 20;
    d.music_vol = 11;
    d.sub_vol = 3;
    d.center_directvol = 30;
    d.eff_vol = 30;
    Open(Path(QStringLiteral("low.cgf")));
    EXPECT_EQ(d.mic_vol, 10);
    EXPECT_EQ(d.music_vol, 11) << "under its new maximum already";
    EXPECT_EQ(d.sub_vol, -5);
    EXPECT_EQ(d.center_directvol, 8);
    EXPECT_EQ(d.eff_vol, 30);
    EXPECT_EQ(dlg->m_bChanged, 1) << "the page is reloaded after the dialog";
}

}  // namespace
