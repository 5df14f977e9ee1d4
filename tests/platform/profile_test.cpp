// The settings file and the recent-file list.
#include "Profile.h"
#include "../app/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

namespace {

// Checks what the static plat::Profile functions and plat::RecentFileList leave in a settings file
// below a temporary root. The fixture's TempSettings member exists before SetUp names the key and
// title, and together these decide the file that later calls use. Tests write through Profile,
// then read back through Profile, through QSettings or as raw bytes, so that values, names and
// untouched content are covered. The recent-file list keeps its entries in the same store, which
// is why fresh lists are loaded to see what was saved.
class ProfileTest : public ::testing::Test {
protected:
    // The key and title are static state that outlives a test: the first test ends with "../x" and
    // "a/b", so they must be set again here.
    void SetUp() override { plat::Profile::SetRegistryKey(QStringLiteral("Vx"), QStringLiteral("Veltro")); }
    TempSettings settings;
};

TEST_F(ProfileTest, FileLivesUnderTheRootByKeyAndTitle)
{
    EXPECT_EQ(plat::Profile::FilePath(), settings.Path(QStringLiteral("config/Vx/Veltro.ini")));
    plat::Profile::SetRegistryKey(QStringLiteral("V1.2"), QStringLiteral("Veltro"));
    EXPECT_EQ(plat::Profile::FilePath(), settings.Path(QStringLiteral("config/V1.2/Veltro.ini")));
    // Separators in a key never lead out of the root.
    plat::Profile::SetRegistryKey(QStringLiteral("../x"), QStringLiteral("a/b"));
    // Slashes become underscores while dots stay, so "../x" turns into the single folder name
    // ".._x".
    EXPECT_EQ(plat::Profile::FilePath(), settings.Path(QStringLiteral("config/.._x/a_b.ini")));
}

TEST_F(ProfileTest, ValuesByteForByteWithDefaults)
{
    const QString s = QStringLiteral("Settings");
    EXPECT_EQ(plat::Profile::GetInt(s, QStringLiteral("RS232Port"), 1), 1);
    // Reading with a default must not store that default: the GetInt above returned 1, yet the key
    // is still absent.
    EXPECT_FALSE(plat::Profile::HasValue(s, QStringLiteral("RS232Port")));
    EXPECT_EQ(plat::Profile::GetString(s, QStringLiteral("Language"), QStringLiteral("none")),
              QStringLiteral("none"));

    ASSERT_TRUE(plat::Profile::WriteInt(s, QStringLiteral("RS232Port"), 3));
    ASSERT_TRUE(plat::Profile::WriteString(s, QStringLiteral("RS232PortString"), QStringLiteral("COM3")));
    ASSERT_TRUE(plat::Profile::WriteString(QStringLiteral("LOGO"), QStringLiteral("str1"),
                                           QStringLiteral("卡拉OK 欢迎")));
    EXPECT_EQ(plat::Profile::GetInt(s, QStringLiteral("RS232Port"), 1), 3);
    EXPECT_EQ(plat::Profile::GetString(s, QStringLiteral("RS232PortString")), QStringLiteral("COM3"));
    EXPECT_EQ(plat::Profile::GetString(QStringLiteral("LOGO"), QStringLiteral("str1")),
              QStringLiteral("卡拉OK 欢迎"));
    EXPECT_TRUE(QFile::exists(plat::Profile::FilePath()));

    // A value that is not a number reads as the default.
    ASSERT_TRUE(plat::Profile::WriteString(s, QStringLiteral("ZelFirmTypeV100"), QStringLiteral("six")));
    EXPECT_EQ(plat::Profile::GetInt(s, QStringLiteral("ZelFirmTypeV100"), 6), 6);

    // Sections as the program names them.
    QSettings raw(plat::Profile::FilePath(), QSettings::IniFormat);
    // The plain group/key path finds the 3 written above, so section and key names are stored
    // unaltered.
    EXPECT_EQ(raw.value(QStringLiteral("Settings/RS232Port")).toInt(), 3);
}

TEST_F(ProfileTest, AValueWrittenAgainLeavesTheFileAsItIs)
{
    const QString s = QStringLiteral("Settings");
    ASSERT_TRUE(plat::Profile::WriteString(s, QStringLiteral("Language"), QStringLiteral("chinese")));
    ASSERT_TRUE(plat::Profile::WriteInt(s, QStringLiteral("ZelFirmTypeV100"), 6));
    // A comment of the user's own: a rewrite by the settings class drops it.
    QFile file(plat::Profile::FilePath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("; kept\n");
    // Closing flushes the appended line, so the snapshot taken through a separate QFile includes
    // it.
    file.close();
    auto text = [&] {
        QFile f(plat::Profile::FilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = text();

    EXPECT_TRUE(plat::Profile::WriteString(s, QStringLiteral("Language"), QStringLiteral("chinese")));
    EXPECT_TRUE(plat::Profile::WriteInt(s, QStringLiteral("ZelFirmTypeV100"), 6));
    // WriteValues takes text, so "6" has to compare equal to what WriteInt stored for the number
    // 6.
    EXPECT_TRUE(plat::Profile::WriteValues(s, {{QStringLiteral("Language"), QStringLiteral("chinese")},
                                               {QStringLiteral("ZelFirmTypeV100"), "6"}}));
    EXPECT_EQ(text(), before);

    // One new value among unchanged ones is written, with the rest kept.
    ASSERT_TRUE(plat::Profile::WriteValues(s, {{QStringLiteral("Language"), QStringLiteral("chinese")},
                                               {QStringLiteral("ZelFirmTypeV100"), "5"}}));
    EXPECT_EQ(plat::Profile::GetInt(s, QStringLiteral("ZelFirmTypeV100"), 0), 5);
    EXPECT_EQ(plat::Profile::GetString(s, QStringLiteral("Language")), QStringLiteral("chinese"));
    // An empty value where none was stored is still written.
    ASSERT_TRUE(plat::Profile::WriteString(s, QStringLiteral("Logo"), QString()));
    // The check for unchanged values must tell a missing key from an empty one. Comparing the
    // texts alone would find both empty and skip this write.
    EXPECT_TRUE(plat::Profile::HasValue(s, QStringLiteral("Logo")));
}

TEST_F(ProfileTest, RecentFilesNewestFirstFourAtMost)
{
    plat::RecentFileList mru(4);
    mru.Load();
    EXPECT_TRUE(mru.Entries().isEmpty());
    // After five files the limit has dropped a, leaving e, d, c, b. Adding c again moves it to the
    // front instead of duplicating it: c, e, d, b.
    for (const char* n : {"a.dm", "b.dm", "c.dm", "d.dm", "e.dm", "c.dm"})
        mru.Add(settings.Path(QString::fromLatin1(n)));
    const QStringList expected{settings.Path("c.dm"), settings.Path("e.dm"), settings.Path("d.dm"),
                               settings.Path("b.dm")};
    EXPECT_EQ(mru.Entries(), expected);

    plat::RecentFileList again(4);
    // No save is called on the first list, so Add itself must have stored the entries.
    again.Load();
    EXPECT_EQ(again.Entries(), expected);
    // Stored names count from 1, with File1 the newest.
    EXPECT_EQ(plat::Profile::GetString(QStringLiteral("Recent File List"), QStringLiteral("File1")),
              settings.Path("c.dm"));
    again.Remove(settings.Path("e.dm"));
    plat::RecentFileList third(4);
    third.Load();
    // Remove stores its result too: c, d and b remain for a new list.
    EXPECT_EQ(third.Entries().size(), 3);
}

}  // namespace
