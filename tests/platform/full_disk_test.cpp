// Saves on a full disk: the control registry, the dialog-init records and the
// settings file either write the whole new file or keep the previous one and
// say so. Runs on a small tmpfs of its own; skipped where none can be mounted.
#include "FileBytes.h"
#include "Profile.h"
#include "SmallDisk.h"
#include "activex/ControlRegistry.h"
#include "activex/DlgInit.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

namespace {

// The save tests follow one pattern: write a first file while there is room, keep its bytes as the
// reference, fill the disk and try a save that needs new space. A refused save must leave the
// reference bytes in place, and once the space is given back a save has to succeed and read back.
// The derived fixture points the settings file at the same small disk through an environment
// variable, which must be set before Profile is used. The last two tests use that set-up without
// filling the disk, to check rapid writes and to count file replacements.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip raised in SetUp also keeps the test body from running, so the bodies use the disk
        // without asking again.
        if (!disk.Mounted())
            GTEST_SKIP() << "cannot mount a small tmpfs here";
    }
    QString At(const char* name) const
    {
        return QString::fromStdString(disk.Path()) + QLatin1Char('/') + name;
    }
    SmallDisk disk;
};

TEST_F(FullDisk, ControlRegistryKeepsThePreviousFile)
{
    ax::ControlRegistry r(At("controls.reg"));
    for (int i = 0; i < 20; ++i)
        r.setValue(QStringLiteral("CLSID\\{%1}").arg(i), QString(), QStringLiteral("Control %1").arg(i));
    ASSERT_TRUE(r.save());
    const QByteArray before = FileBytes(r.path());
    // Two empty byte arrays would compare equal, and the comparison after the failed save would
    // then prove nothing.
    ASSERT_FALSE(before.isEmpty());

    disk.Fill();
    // The value stays in r after the failed save: the second save() below writes it without
    // another setValue().
    r.setValue(QStringLiteral("CLSID\\{new}"), QString(), QString(3000, QLatin1Char('x')));
    QString error;
    EXPECT_FALSE(r.save(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FileBytes(r.path()), before);

    disk.FreeAll();
    EXPECT_TRUE(r.save(&error)) << error.toStdString();
    // A second registry object reads the file, so the values come from the disk and not from r's
    // memory.
    ax::ControlRegistry back(r.path());
    ASSERT_TRUE(back.load());
    EXPECT_EQ(back.value(QStringLiteral("CLSID\\{7}")), QStringLiteral("Control 7"));
    EXPECT_EQ(back.value(QStringLiteral("CLSID\\{new}")).size(), 3000);
}

TEST_F(FullDisk, DialogRecordsKeepThePreviousFile)
{
    const QString path = At("295.dlginit");
    const std::vector<ax::DlgInitRecord> first = {{1458, ax::kDlgInitControlStream, QByteArray(300, 'a')}};
    ASSERT_TRUE(ax::writeDlgInitFile(path, first));
    const QByteArray before = FileBytes(path);

    disk.Fill();
    // The record grows from 300 to 6000 bytes, more than one 4096-byte page, so the new file
    // cannot fit where the old one did.
    const std::vector<ax::DlgInitRecord> bigger = {{1458, ax::kDlgInitControlStream, QByteArray(6000, 'b')}};
    QString error;
    EXPECT_FALSE(ax::writeDlgInitFile(path, bigger, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FileBytes(path), before);

    disk.FreeAll();
    EXPECT_TRUE(ax::writeDlgInitFile(path, bigger));
    const auto back = ax::readDlgInitFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, bigger);
}

class ProfileOnSmallDisk : public FullDisk {
protected:
    void SetUp() override
    {
        FullDisk::SetUp();
        // GTEST_SKIP returns only from the base SetUp, so the skip has to be asked for here before
        // the disk's path is used.
        if (IsSkipped())
            return;
        qputenv("SONVARA_CONFIG_HOME", QString::fromStdString(disk.Path()).toLocal8Bit());
        plat::Profile::SetRegistryKey(QStringLiteral("Vx"), QStringLiteral("Veltro"));
    }
    // The variable belongs to the whole process and would otherwise carry over into later tests.
    // TearDown runs after a skip too, where unsetting does no harm.
    void TearDown() override { qunsetenv("SONVARA_CONFIG_HOME"); }
};

TEST_F(ProfileOnSmallDisk, AWriteThatCannotCompleteKeepsEverySetting)
{
    const QString s = QStringLiteral("Settings");
    ASSERT_TRUE(plat::Profile::WriteInt(s, QStringLiteral("RS232Port"), 3));
    ASSERT_TRUE(plat::Profile::WriteString(s, QStringLiteral("Language"), QStringLiteral("English")));
    const QString path = plat::Profile::FilePath();
    const QByteArray before = FileBytes(path);
    ASSERT_FALSE(before.isEmpty());

    // No free page at all: the write fails and the file is as it was.
    disk.Fill();
    EXPECT_FALSE(plat::Profile::WriteString(s, QStringLiteral("Logo"), QStringLiteral("Welcome")));
    EXPECT_EQ(FileBytes(path), before);
    // The default 1 differs from the stored 3, so a lost setting shows up as 1.
    EXPECT_EQ(plat::Profile::GetInt(s, QStringLiteral("RS232Port"), 1), 3);

    // One free page: either the whole new file or the old one, never less.
    disk.Free(1);
    if (plat::Profile::WriteString(s, QStringLiteral("Logo"), QStringLiteral("Welcome"))) {
        EXPECT_EQ(plat::Profile::GetString(s, QStringLiteral("Logo")), QStringLiteral("Welcome"));
    } else {
        EXPECT_EQ(FileBytes(path), before);
    }
    EXPECT_EQ(plat::Profile::GetInt(s, QStringLiteral("RS232Port"), 1), 3);
    EXPECT_EQ(plat::Profile::GetString(s, QStringLiteral("Language")), QStringLiteral("English"));

    disk.FreeAll();
    // "Hello" differs from the "Welcome" that the one-page write may have stored, so only this
    // write can satisfy the read-back.
    EXPECT_TRUE(plat::Profile::WriteString(s, QStringLiteral("Logo"), QStringLiteral("Hello")));
    EXPECT_EQ(plat::Profile::GetString(s, QStringLiteral("Logo")), QStringLiteral("Hello"));
    EXPECT_EQ(plat::Profile::GetInt(s, QStringLiteral("RS232Port"), 1), 3);
}

// Values written one after another, however quickly, read back as written.
TEST_F(ProfileOnSmallDisk, QuickSuccessiveWritesReadBack)
{
    const QString s = QStringLiteral("Settings");
    // The value changes in every round, also from 9 back to 0 at i = 10, yet stays one digit. The
    // file therefore keeps its length, and a stale read could not be noticed by size.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(plat::Profile::WriteInt(s, QStringLiteral("RS232Port"), i % 10));
        ASSERT_EQ(plat::Profile::GetInt(s, QStringLiteral("RS232Port"), -1), i % 10);
    }
}

// The recent-file list goes into the settings file with one write.
TEST_F(ProfileOnSmallDisk, RecentFileListIsWrittenOnce)
{
    plat::RecentFileList mru(4);
    mru.Load();
    mru.Add(At("a.dm"));
    const QString dir = QFileInfo(plat::Profile::FilePath()).absolutePath();
    // Non-blocking, so that the loop below ends when the queue is empty instead of waiting for
    // another event. The watch starts after the first Add, which keeps that one out of the count.
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_GE(inotify_add_watch(fd, QFile::encodeName(dir).constData(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
    mru.Add(At("b.dm"));
    int replaced = 0;
    alignas(inotify_event) char buf[4096];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        for (char* p = buf; p < buf + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            // Only a rename onto the settings file counts; scratch files being closed also raise
            // events here. An event without a name has len 0.
            if ((e->mask & IN_MOVED_TO) && e->len && std::strcmp(e->name, "Veltro.ini") == 0)
                ++replaced;
            // Events vary in size: len covers the name with its padding, so header plus len leads
            // to the next one.
            p += sizeof(inotify_event) + e->len;
        }
    }
    close(fd);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(plat::Profile::GetString(QStringLiteral("Recent File List"), QStringLiteral("File2")),
              At("a.dm"));
}

}  // namespace
