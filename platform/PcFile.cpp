#include "PcFile.h"

#include "FileCalls.h"
#include "Leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

OwnFileReasons g_ownReasons{QStringLiteral("No file name."), QStringLiteral("Not a regular file.")};

FileResult Failure(const QString& path, const QString& reason)
{
    return {false, path + QStringLiteral("\n") + reason, reason};
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Opens `path` for reading without ever blocking: a named pipe opened
// without O_NONBLOCK waits for a writer, so the type is checked on the open
// descriptor (no window for a swap between a check and the open) and only
// then is the descriptor made blocking again. -1 with `reason` set on failure.
int OpenRegularFile(const QString& path, QString& reason)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason = SystemReason(errno);
        return -1;
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        reason = SystemReason(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = S_ISDIR(st.st_mode) ? SystemReason(EISDIR) : g_ownReasons.notRegular;
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        reason = SystemReason(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

// The temporary copy of a file being saved: hidden, beside the file, under a
// name no document of the user's is likely to have.
QString TemporaryPattern(const QString& dir, const QString& name)
{
    return dir + QStringLiteral("/.") + name + QStringLiteral(".sonvara-XXXXXX");
}

QRegularExpression LeftoverName(const QString& name)
{
    return QRegularExpression(
        QRegularExpression::anchoredPattern(QStringLiteral("\\.") + QRegularExpression::escape(name) +
                                            QStringLiteral("\\.sonvara-[A-Za-z0-9]{6}")));
}

}  // namespace

void SetOwnFileReasons(const OwnFileReasons& reasons)
{
    g_ownReasons = reasons;
}

FileResult ReadFileBytes(const QString& path, QByteArray& bytes, qint64 maxBytes)
{
    bytes.clear();
    if (path.isEmpty())
        return Failure(path, g_ownReasons.noName);
    QString reason;
    const int fd = OpenRegularFile(path, reason);
    if (fd < 0)
        return Failure(path, reason);
    QFile f;
    FileResult result{true, {}, {}};
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        result = Failure(path, f.errorString());
    } else {
        bytes = maxBytes < 0 ? f.readAll() : f.read(maxBytes);
        if (f.error() != QFileDevice::NoError)
            result = Failure(path, f.errorString());
        f.close();
    }
    ::close(fd);
    if (!result)
        bytes.clear();
    return result;
}

QString ReadFailureText(const QString& text, const FileResult& failure)
{
    return text + QStringLiteral("\n\n") + failure.error;
}

QString WriteFailureText(const QString& text, const FileResult& failure)
{
    return ReadFailureText(text, failure);
}

FileResult WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return Failure(path, g_ownReasons.noName);
    // A link is followed: the file it names is the one replaced.
    const QFileInfo given(path);
    const QString target = given.isSymLink() ? given.symLinkTarget() : given.absoluteFilePath();
    const QFileInfo info(target);
    if (info.isDir())
        return Failure(path, SystemReason(EISDIR));
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old { };
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    // A file we cannot write into must not be replaced behind its owner's back.
    if (exists && ::access(targetName.constData(), W_OK) != 0)
        return Failure(path, SystemReason(errno));

    const QString dir = info.absolutePath();
    // Copies left by a save that was killed before it could finish.
    RemoveLeftovers(dir, LeftoverName(info.fileName()));

    QByteArray temp = QFile::encodeName(TemporaryPattern(dir, info.fileName()));
    const int fd = filecalls::MakeTemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return Failure(path, SystemReason(errno));
    // The writer's lock sits on a descriptor of its own, so the copy still
    // counts as in use between its close and its rename.
    const int lock = ::open(temp.constData(), O_RDONLY | O_CLOEXEC);
    HoldWhileWriting(lock >= 0 ? lock : fd);
    const auto abandon = [&](int error) {
        ::unlink(temp.constData());
        if (lock >= 0)
            ::close(lock);
        return Failure(path, SystemReason(error));
    };
    mode_t mode = 0666;
    if (exists) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    // Every write, the flush to disk and the close are checked: a full disk
    // the page cache hid until now shows at the fsync, and some file systems
    // report a lost write only at the close.
    if (::fchmod(fd, mode) != 0 ||
        !filecalls::WriteAll(fd, bytes.constData(), size_t(bytes.size()), temp.constData()) ||
        filecalls::Fsync(fd, temp.constData()) != 0) {
        const int error = errno;
        ::close(fd);
        return abandon(error);
    }
    if (filecalls::Close(fd, temp.constData()) != 0)
        return abandon(errno);
    if (filecalls::Rename(temp.constData(), targetName.constData()) != 0)
        return abandon(errno);
    if (lock >= 0)
        ::close(lock);
    // The new name must outlast a power cut as the content does. When the
    // folder cannot be flushed the new file is in place all the same: a
    // save, but one the system did not confirm.
    int syncError = 0;
    if (!SyncFolder(dir, &syncError)) {
        FileResult unconfirmed = Failure(path, SystemReason(syncError));
        unconfirmed.ok = true;
        unconfirmed.unconfirmed = true;
        return unconfirmed;
    }
    return {true, {}, {}};
}

}  // namespace plat
