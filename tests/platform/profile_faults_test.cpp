// Settings files that cannot be kept as asked: each failure says why and
// leaves the file as it was; a file with stray bytes is read for what it
// holds and written anew (the unreadable one kept beside it); a huge file is
// refused without being read or replaced; a killed write's scratch copies
// are removed by the next write.
#include "FileBytes.h"
#include "Profile.h"
#include "SmallDisk.h"
#include "../app/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Problem = plat::ProfileResult::Problem;
// The tests bring the settings file, its folder or its disk into an awkward state, write through
// Profile and check the ProfileResult that comes back. They then read values again and compare the
// file with what it was before, so both a wrong report and a damaged file are caught. The file's
// place follows from the environment and from SetRegistryKey, so the fixtures settle both before a
// test body runs. One fixture works in a temporary settings folder, the other on a small tmpfs
// that can be filled or remounted read-only.
const QString kS = QStringLiteral("Settings");

class ProfileFaults : public ::testing::Test {
protected:
    // The two names form the path: the first is the folder and the second the file, giving
    // config/Vx/Veltro.ini below the temporary settings folder.
    void SetUp() override { plat::Profile::SetRegistryKey(QStringLiteral("Vx"), QStringLiteral("Veltro")); }
    // Makes the file through Profile itself, in one call. The port is 3 so that it differs from
    // the default 1 the tests pass to GetInt.
    void Seed()
    {
        ASSERT_TRUE(
            plat::Profile::WriteValues(kS, {{QStringLiteral("RS232Port"), QStringLiteral("3")},
                                            {QStringLiteral("RS232PortString"), QStringLiteral("COM3")},
                                            {QStringLiteral("Language"), QStringLiteral("chinese")}}));
    }
    TempSettings settings;
};

TEST_F(ProfileFaults, StrayBytesAreReadForWhatTheFileHoldsAndTheFileIsWrittenAnew)
{
    const QString path = plat::Profile::FilePath();
    // The quoted value ends in two spaces, which must survive both the reading and the rewriting
    // of the file.
    QByteArray text = "[Settings]\nRS232Port=3\nRS232PortString=COM3\n[LOGO]\nstr1=\"abc  \"\n";
    // Gives 1, 8, 15 and so on; past 255 the cast wraps, so i = 36 gives 253 and i = 37 gives 4.
    // The result mixes control characters with bytes above 127 that are not valid UTF-8.
    for (int i = 0; i < 64; ++i)
        text.append(static_cast<char>(i * 7 + 1));
    PutFile(path, text);

    // Read as far as the reader can.
    EXPECT_EQ(plat::Profile::GetInt(kS, QStringLiteral("RS232Port"), 1), 3);
    EXPECT_EQ(plat::Profile::GetString(QStringLiteral("LOGO"), QStringLiteral("str1")),
              QStringLiteral("abc  "));

    // The key is new to the file, so the write itself has to carry the old readable values over
    // into the new file, as the reads below check.
    const plat::ProfileResult r = plat::Profile::WriteInt(kS, QStringLiteral("ZelFirmTypeV100"), 6);
    ASSERT_TRUE(r) << int(r.problem);
    ASSERT_FALSE(r.unreadableCopy.isEmpty());
    EXPECT_EQ(QFileInfo(r.unreadableCopy).absolutePath(), QFileInfo(path).absolutePath());
    // The copy holds the original bytes, stray ones included, so what the reader could not make
    // out is not lost.
    EXPECT_EQ(FileBytes(r.unreadableCopy), text);
    EXPECT_EQ(plat::Profile::GetInt(kS, QStringLiteral("ZelFirmTypeV100"), 0), 6);
    EXPECT_EQ(plat::Profile::GetInt(kS, QStringLiteral("RS232Port"), 1), 3);
    EXPECT_EQ(plat::Profile::GetString(kS, QStringLiteral("RS232PortString")), QStringLiteral("COM3"));
    EXPECT_EQ(plat::Profile::GetString(QStringLiteral("LOGO"), QStringLiteral("str1")),
              QStringLiteral("abc  "));

    // The new file is whole: later writes go through without a new copy.
    const plat::ProfileResult next = plat::Profile::WriteInt(kS, QStringLiteral("RS232Port"), 5);
    EXPECT_TRUE(next);
    EXPECT_TRUE(next.unreadableCopy.isEmpty());
    EXPECT_EQ(plat::Profile::GetInt(kS, QStringLiteral("RS232Port"), 1), 5);
}

TEST_F(ProfileFaults, AReadOnlyFileIsToldAndKept)
{
    Seed();
    const QString path = plat::Profile::FilePath();
    const QByteArray before = FileBytes(path);
    // Replacing a file by rename needs rights on its folder only, so this mode would not stop it
    // by itself; the refusal has to come from looking at the file.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    const plat::ProfileResult r =
        plat::Profile::WriteValues(kS, {{QStringLiteral("RS232Port"), QStringLiteral("5")},
                                        {QStringLiteral("RS232PortString"), "COM5"}});
    EXPECT_FALSE(r);
    EXPECT_EQ(r.problem, Problem::ReadOnlyFile);
    EXPECT_EQ(r.path, path);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(plat::Profile::GetInt(kS, QStringLiteral("RS232Port"), 1), 3);
    // A value already kept as given needs no write and is no failure.
    EXPECT_TRUE(plat::Profile::WriteString(kS, QStringLiteral("Language"), QStringLiteral("chinese")));
}

TEST_F(ProfileFaults, AHugeFileIsRefusedNeitherReadNorReplaced)
{
    const QString path = plat::Profile::FilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\nRS232Port=4\n");
        // 100 MB, mostly a hole: cheap to make, as large as any to read.
        ASSERT_TRUE(f.resize(100LL << 20));
    }
    // Inode, size and modification time together show an untouched file: a replacement would
    // change the inode, a write in place the time.
    struct stat before { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);

    // The file begins with RS232Port=4, so the answer 1 is the default and shows that the content
    // was not used.
    EXPECT_EQ(plat::Profile::GetInt(kS, QStringLiteral("RS232Port"), 1), 1);
    // GetInt can only return the default; the reason for it is asked for separately here.
    const plat::ProfileResult problem = plat::Profile::ReadProblem();
    EXPECT_EQ(problem.problem, Problem::TooLarge);
    // 100 shifted left by 20 bits is 104857600 bytes, the length given to the file above.
    EXPECT_EQ(problem.size, 100LL << 20);
    // Tries 5, 6 and 7 in turn: the refusal has to repeat, and the folder count below shows that
    // no attempt leaves a file behind.
    for (int i = 0; i < 3; ++i) {
        const plat::ProfileResult r = plat::Profile::WriteInt(kS, QStringLiteral("RS232Port"), 5 + i);
        EXPECT_EQ(r.problem, Problem::TooLarge);
        EXPECT_EQ(r.size, 100LL << 20);
    }
    struct stat after { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    // Hidden files are listed too, so a leftover scratch or lock file would raise the count above
    // the settings file alone.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(ProfileFaults, NoHomeFolderIsToldAndNothingIsWritten)
{
    // The environment belongs to the whole process, so the values are kept here and put back at
    // the end.
    const QByteArray home = qgetenv("HOME");
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    qunsetenv("SONVARA_CONFIG_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("HOME");
    // These checks are EXPECT and not ASSERT: a fatal failure would leave the test before HOME is
    // restored.
    EXPECT_TRUE(plat::Profile::FilePath().isEmpty());
    EXPECT_EQ(plat::Profile::WriteInt(kS, QStringLiteral("RS232Port"), 5).problem, Problem::NoHome);
    EXPECT_EQ(plat::Profile::GetInt(kS, QStringLiteral("RS232Port"), 1), 1);
    qputenv("HOME", home);
    // qgetenv returns an empty array for an unset variable, so one that was unset is left unset
    // rather than made empty.
    if (!xdg.isEmpty())
        qputenv("XDG_CONFIG_HOME", xdg);
}

TEST_F(ProfileFaults, AFolderThatCannotBeMadeIsTold)
{
    // A file stands where the settings folder would be.
    PutFile(settings.Path(QStringLiteral("config/Vx")), "not a folder");
    const plat::ProfileResult r = plat::Profile::WriteInt(kS, QStringLiteral("RS232Port"), 5);
    EXPECT_EQ(r.problem, Problem::NoFolder);
    EXPECT_FALSE(r.reason.isEmpty());
    // The file in the way is the user's and must not be removed to make room for the folder.
    EXPECT_EQ(FileBytes(settings.Path(QStringLiteral("config/Vx"))), QByteArray("not a folder"));
}

TEST_F(ProfileFaults, ScratchCopiesOfAKilledWriteGoAtTheNextWrite)
{
    Seed();
    const QString dir = QFileInfo(plat::Profile::FilePath()).absolutePath();
    PutFile(dir + QStringLiteral("/.profile-Ab12Cd.ini"), "[Settings]\nRS232Port=9\n");
    // A scratch copy can have a lock file of its own beside it; both have to go.
    PutFile(dir + QStringLiteral("/.profile-Ab12Cd.ini.lock"), "12345\n");
    // One still held by a writer stays.
    PutFile(dir + QStringLiteral("/.profile-Held00.ini"), "");
    // flock locks belong to the open file, not to the process, so this descriptor conflicts with
    // one Profile opens and can play the part of another writer.
    const int held =
        ::open(QFile::encodeName(dir + QStringLiteral("/.profile-Held00.ini")).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // A file of the user's own that only looks alike stays too.
    PutFile(dir + QStringLiteral("/profile-Ab12Cd.ini"), "mine");

    ASSERT_TRUE(plat::Profile::WriteInt(kS, QStringLiteral("RS232Port"), 4));
    QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    // Sorting goes by character code, so the dot comes first, then the capital V, then the small
    // p, as in the expected list.
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral(".profile-Held00.ini"), QStringLiteral("Veltro.ini"),
                                 QStringLiteral("profile-Ab12Cd.ini")}));
    ::close(held);
}

class ProfileOnReadOnlyDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from this SetUp directly, so the environment is not changed when
        // there is no disk.
        if (!disk.Mounted())
            GTEST_SKIP() << "cannot mount a small tmpfs here";
        qputenv("SONVARA_CONFIG_HOME", QByteArray(disk.Path().c_str()));
        plat::Profile::SetRegistryKey(QStringLiteral("Vx"), QStringLiteral("Veltro"));
    }
    void TearDown() override { qunsetenv("SONVARA_CONFIG_HOME"); }
    SmallDisk disk;
};

TEST_F(ProfileOnReadOnlyDisk, AReadOnlyFolderIsToldAndTheFileKept)
{
    // The file has to exist before the remount; afterwards it can be read but no longer made.
    ASSERT_TRUE(plat::Profile::WriteInt(kS, QStringLiteral("RS232Port"), 3));
    const QString path = plat::Profile::FilePath();
    const QByteArray before = FileBytes(path);
    ASSERT_EQ(::mount(nullptr, disk.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    const plat::ProfileResult r = plat::Profile::WriteInt(kS, QStringLiteral("RS232Port"), 5);
    EXPECT_FALSE(r);
    // Either answer fits, depending on whether the file itself or the making of the new one is
    // found to be impossible first.
    EXPECT_TRUE(r.problem == Problem::ReadOnlyFile || r.problem == Problem::WriteFailed) << int(r.problem);
    EXPECT_FALSE(r.reason.isEmpty());
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(plat::Profile::GetInt(kS, QStringLiteral("RS232Port"), 1), 3);
    ASSERT_EQ(::mount(nullptr, disk.Path().c_str(), nullptr, MS_REMOUNT, nullptr), 0);
}

TEST_F(ProfileOnReadOnlyDisk, AFullDiskIsToldWithTheSystemsReason)
{
    ASSERT_TRUE(plat::Profile::WriteInt(kS, QStringLiteral("RS232Port"), 3));
    // Taken before the disk is filled, as the state the failed write must leave behind.
    const QByteArray before = FileBytes(plat::Profile::FilePath());
    disk.Fill();
    // 3000 characters make the new file much larger than the one-setting file, and the full disk
    // has no page for it.
    const plat::ProfileResult r = plat::Profile::WriteString(kS, QStringLiteral("Logo"), QString(3000, 'x'));
    EXPECT_EQ(r.problem, Problem::WriteFailed);
    EXPECT_FALSE(r.reason.isEmpty());
    EXPECT_EQ(FileBytes(plat::Profile::FilePath()), before);
    disk.FreeAll();
}

}  // namespace
