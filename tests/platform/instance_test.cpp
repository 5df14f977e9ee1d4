// One running copy per instance name.
#include "SingleInstance.h"
#include "../app/ShellTestSupport.h"
#include "SmallDisk.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSysInfo>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// SingleInstance objects compete here for a name, within one process and between two, and the
// loser must be refused without disturbing the holder. A name is held for as long as its object
// lives, so the tests steer the holding with blocks and with a forked child. TryAcquire answers
// yes or no, while TryClaim also tells a folder problem from a held name and leaves the system's
// text in Problem(). The later tests move the lock folder through SONVARA_RUNTIME_DIR before they
// make an instance.
TEST(SingleInstance, SecondHolderOfOneNameIsRefused)
{
    TempSettings settings;
    plat::SingleInstance first(QStringLiteral("Vx ZelKalaOKE"));
    ASSERT_TRUE(first.TryAcquire());
    EXPECT_TRUE(first.Held());
    EXPECT_EQ(first.LockPath(), settings.Path(QStringLiteral("run/Vx ZelKalaOKE.lock")));

    // The first holder is in this same process, so a lock that only works between processes, as
    // POSIX record locks do, would let this one through.
    plat::SingleInstance second(QStringLiteral("Vx ZelKalaOKE"));
    EXPECT_FALSE(second.TryAcquire());
    EXPECT_FALSE(second.Held());

    // Another build's key is another name: both run.
    plat::SingleInstance other(QStringLiteral("Brenlo ZelKalaOKE"));
    EXPECT_TRUE(other.TryAcquire());
}

TEST(SingleInstance, NameIsFreeAgainWhenTheHolderEnds)
{
    TempSettings settings;
    {
        // Nothing releases the name explicitly: the end of the block destroys the holder, and that
        // alone must free it.
        plat::SingleInstance first(QStringLiteral("V1.2 ZelKalaOKE"));
        ASSERT_TRUE(first.TryAcquire());
    }
    plat::SingleInstance next(QStringLiteral("V1.2 ZelKalaOKE"));
    EXPECT_TRUE(next.TryAcquire());
}

TEST(SingleInstance, HeldByAnotherProcessIsRefused)
{
    TempSettings settings;
    // One pipe brings the child's answer to the parent, the other tells the child when to end.
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child takes the name with its own lock file holder and keeps
        // it until told to end.
        plat::SingleInstance mine(QStringLiteral("Vx ZelKalaOKE"));
        const char ok = mine.TryAcquire() ? 'y' : 'n';
        (void)!write(toParent[1], &ok, 1);
        // Blocks with the name still held until the parent has made its own attempt and writes a
        // byte.
        char c;
        (void)!read(toChild[0], &c, 1);
        // Ends the child without running destructors or exit handlers, so its copies of the
        // parent's test objects clean nothing up.
        _exit(0);
    }
    char got = 0;
    // Waits for the child's attempt; without this the parent could take the name first.
    ASSERT_EQ(read(toParent[0], &got, 1), 1);
    ASSERT_EQ(got, 'y');
    plat::SingleInstance mine(QStringLiteral("Vx ZelKalaOKE"));
    EXPECT_FALSE(mine.TryAcquire());
    (void)!write(toChild[1], "x", 1);
    int status = 0;
    waitpid(pid, &status, 0);
}

TEST(SingleInstance, LockLeftByADeadProcessIsTakenOver)
{
    TempSettings settings;
    const QString path = plat::SingleInstance::LockPathFor(QStringLiteral("Vx ZelKalaOKE"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A lock file naming a process that ran and ended.
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    int status = 0;
    // Reaping matters: until then the ended child still occupies its process number as a zombie.
    waitpid(pid, &status, 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Process number, a program name and host name, one to a line. The host is this machine's,
    // since a process number means nothing on another one.
    f.write(QByteArray::number(pid) + "\nsonvara\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    f.close();

    plat::SingleInstance next(QStringLiteral("Vx ZelKalaOKE"));
    EXPECT_TRUE(next.TryAcquire());
}

// A folder where no lock file can be made is told apart from another
// holder, with the system's reason.
TEST(SingleInstance, AFolderThatCannotHoldTheLockIsNoHolder)
{
    TempSettings settings;
    {
        QFile f(settings.Path(QStringLiteral("blocked")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The parent of "run" is a regular file, so the folder cannot be made and the system answers
    // "Not a directory".
    qputenv("SONVARA_RUNTIME_DIR", settings.Path(QStringLiteral("blocked/run")).toLocal8Bit());
    plat::SingleInstance mine(QStringLiteral("Vx ZelKalaOKE"));
    EXPECT_EQ(mine.TryClaim(), plat::SingleInstance::Claim::FolderProblem);
    EXPECT_EQ(mine.Problem(), QStringLiteral("Not a directory"));
    EXPECT_FALSE(mine.Held());
}

TEST(SingleInstance, AFullOrReadOnlyFolderIsNoHolder)
{
    TempSettings settings;
    SmallDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    qputenv("SONVARA_RUNTIME_DIR", QByteArray(disk.Path().c_str()));
    disk.Fill();
    {
        plat::SingleInstance mine(QStringLiteral("Vx ZelKalaOKE"));
        EXPECT_EQ(mine.TryClaim(), plat::SingleInstance::Claim::FolderProblem);
        EXPECT_EQ(mine.Problem(), QStringLiteral("No space left on device"));
    }
    // Space is given back first, so that the read-only mount is the only obstacle left for the
    // next claim.
    disk.FreeAll();
    ASSERT_EQ(::mount(nullptr, disk.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    {
        plat::SingleInstance mine(QStringLiteral("Vx ZelKalaOKE"));
        EXPECT_EQ(mine.TryClaim(), plat::SingleInstance::Claim::FolderProblem);
        EXPECT_EQ(mine.Problem(), QStringLiteral("Read-only file system"));
    }
    // With the cause gone the same name can be claimed, so the two failed claims left nothing that
    // blocks it.
    ASSERT_EQ(::mount(nullptr, disk.Path().c_str(), nullptr, MS_REMOUNT, nullptr), 0);
    plat::SingleInstance mine(QStringLiteral("Vx ZelKalaOKE"));
    EXPECT_EQ(mine.TryClaim(), plat::SingleInstance::Claim::Held);
}

}  // namespace
