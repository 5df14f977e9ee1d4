// The PC's data files: readers leave the file alone, writers replace the
// whole file or nothing.
#include "FileCalls.h"
#include "PcFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Content(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(PcFile, WriteReplacesAndReadGivesItBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.cgf"));
    ASSERT_TRUE(plat::WriteFileBytes(path, QByteArray(128, '\x11')));
    ASSERT_TRUE(plat::WriteFileBytes(path, QByteArray("new")));
    QByteArray got;
    ASSERT_TRUE(plat::ReadFileBytes(path, got));
    EXPECT_EQ(got, QByteArray("new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.cgf")})
        << "no temporary file is left behind";
}

TEST(PcFile, ReadOnlyFilesAreReadAndLengthIsCapped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.icd"));
    ASSERT_TRUE(plat::WriteFileBytes(path, QByteArray(100, 'x')));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    QByteArray got;
    ASSERT_TRUE(plat::ReadFileBytes(path, got, 64));
    EXPECT_EQ(got.size(), 64);
}

TEST(PcFile, FailuresKeepThePreviousFileAndSayWhy)
{
    QTemporaryDir dir;
    QByteArray got;
    const plat::FileResult missing = plat::ReadFileBytes(dir.filePath(QStringLiteral("none.mf")), got);
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.error.contains(QStringLiteral("none.mf")));

    // A folder that cannot take a new file: the save fails, the old file stays.
    const QString sub = dir.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkdir(sub));
    const QString path = sub + QStringLiteral("/keep.amf");
    ASSERT_TRUE(plat::WriteFileBytes(path, QByteArray("old")));
    ASSERT_EQ(::chmod(QFile::encodeName(sub).constData(), 0555), 0);
    if (::geteuid() != 0) {  // root writes anywhere
        const plat::FileResult r = plat::WriteFileBytes(path, QByteArray("new"));
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(Content(path), QByteArray("old"));
    }
    ::chmod(QFile::encodeName(sub).constData(), 0755);

    EXPECT_FALSE(plat::WriteFileBytes(QString(), QByteArray("x")));
    EXPECT_FALSE(plat::WriteFileBytes(dir.path(), QByteArray("x")));
}

TEST(PcFile, OnlyRegularFilesAreRead)
{
    // A named pipe nobody writes into would block an ordinary open until a
    // writer comes; a folder or a device holds no file to read either.
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.dm"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {pipe, QStringLiteral("Not a regular file.")},
        {dir.path(), QString::fromLocal8Bit(std::strerror(EISDIR))},
        {QStringLiteral("/dev/null"), QStringLiteral("Not a regular file.")},
        {QString(), QStringLiteral("No file name.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QByteArray got("stale");
        const plat::FileResult r = plat::ReadFileBytes(c.path, got, 64);
        EXPECT_FALSE(r);
        EXPECT_TRUE(got.isEmpty());
        EXPECT_EQ(r.error, c.path + QStringLiteral("\n") + c.reason);
        EXPECT_EQ(plat::ReadFailureText(QStringLiteral("Can't open file."), r),
                  QStringLiteral("Can't open file.\n\n") + c.path + QStringLiteral("\n") + c.reason);
    }
}

// A save killed before its rename leaves a hidden temporary copy; the next
// save of that file removes it, but not one a live save still holds, nor a
// file of the user's that only looks alike. The new file keeps the old one's
// permissions.
TEST(PcFile, TheNextSaveRemovesTheCopiesOfAKilledSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("song.amf"));
    ASSERT_TRUE(plat::WriteFileBytes(path, QByteArray("old")));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    auto put = [&](const char* name) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("partial");
    };
    put(".song.amf.sonvara-a1B2c3");
    put(".song.amf.sonvara-HELD00");
    put("song.amf.backup");
    put(".other.amf.sonvara-a1B2c3");
    const int held = ::open(
        QFile::encodeName(dir.filePath(QStringLiteral(".song.amf.sonvara-HELD00"))).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(plat::WriteFileBytes(path, QByteArray("new")));
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral(".other.amf.sonvara-a1B2c3"),
                                 QStringLiteral(".song.amf.sonvara-HELD00"), QStringLiteral("song.amf"),
                                 QStringLiteral("song.amf.backup")}));
    EXPECT_EQ(Content(path), QByteArray("new"));
    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ::close(held);
}

// The copy is closed (and its close checked) before the rename, yet a save
// of the same file beside this one must not take it for a killed save's
// leftover until it has its new name.
TEST(PcFile, TheCopyIsHeldUntilItsRename)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("held.cgf"));
    int tried = 0;
    plat::filecalls::SetFault([&](plat::filecalls::Call call, const char*) {
        if (call != plat::filecalls::Call::Rename)
            return 0;
        const QStringList copies =
            QDir(dir.path()).entryList({QStringLiteral(".held.cgf.sonvara-*")}, QDir::Files | QDir::Hidden);
        EXPECT_EQ(copies.size(), 1);
        for (const QString& copy : copies) {
            const int fd = ::open(QFile::encodeName(dir.filePath(copy)).constData(), O_RDONLY);
            EXPECT_GE(fd, 0);
            EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0) << "the copy is still held";
            ::close(fd);
            ++tried;
        }
        return 0;
    });
    const plat::FileResult r = plat::WriteFileBytes(path, QByteArray("new"));
    plat::filecalls::SetFault({});
    EXPECT_TRUE(r);
    EXPECT_FALSE(r.unconfirmed);
    EXPECT_EQ(tried, 1);
    EXPECT_EQ(Content(path), QByteArray("new"));
}

// A folder that cannot be flushed after the rename: the new file is in
// place, and the result says so with the system's reason, not as a failure.
TEST(PcFile, AFolderThatCannotBeSyncedGivesAnUnconfirmedSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("song.dm"));
    ASSERT_TRUE(plat::WriteFileBytes(path, QByteArray("old")));
    plat::filecalls::SetFault([](plat::filecalls::Call call, const char*) {
        return call == plat::filecalls::Call::SyncFolder ? EIO : 0;
    });
    const plat::FileResult r = plat::WriteFileBytes(path, QByteArray("new"));
    plat::filecalls::SetFault({});
    EXPECT_TRUE(r);
    EXPECT_TRUE(r.unconfirmed);
    EXPECT_EQ(r.reason, QString::fromLocal8Bit(std::strerror(EIO)));
    EXPECT_EQ(r.error, path + QStringLiteral("\n") + r.reason);
    EXPECT_EQ(Content(path), QByteArray("new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("song.dm")});
}

// The reasons the file calls give of their own are the ones the program
// hands in (in its language); the system's reasons stay the system's.
TEST(PcFile, OwnReasonsAreTheOnesHandedIn)
{
    QTemporaryDir dir;
    plat::SetOwnFileReasons({QStringLiteral("<no name>"), QStringLiteral("<not regular>")});
    QByteArray got;
    const plat::FileResult noName = plat::ReadFileBytes(QString(), got);
    const plat::FileResult noNameWrite = plat::WriteFileBytes(QString(), QByteArray("x"));
    const plat::FileResult device = plat::ReadFileBytes(QStringLiteral("/dev/null"), got);
    const plat::FileResult folder = plat::WriteFileBytes(dir.path(), QByteArray("x"));
    plat::SetOwnFileReasons({QStringLiteral("No file name."), QStringLiteral("Not a regular file.")});
    EXPECT_EQ(noName.reason, QStringLiteral("<no name>"));
    EXPECT_EQ(noNameWrite.reason, QStringLiteral("<no name>"));
    EXPECT_EQ(device.reason, QStringLiteral("<not regular>"));
    EXPECT_EQ(folder.reason, QString::fromLocal8Bit(std::strerror(EISDIR)));
}

}  // namespace
