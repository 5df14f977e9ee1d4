#include "PcFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

FileResult Failure(const QString& path, const QString& reason)
{
    return {false, path + QStringLiteral("\n") + reason};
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
        reason = S_ISDIR(st.st_mode) ? SystemReason(EISDIR) : QStringLiteral("Not a regular file.");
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

// QSaveFile reports a failed flush only through commit(); an fsync of the
// written file catches a full disk that the page cache hid until then.
bool SyncToDisk(QSaveFile& f)
{
    if (!f.flush())
        return false;
    return ::fsync(f.handle()) == 0;
}

}  // namespace

FileResult ReadFileBytes(const QString& path, QByteArray& bytes, qint64 maxBytes)
{
    bytes.clear();
    if (path.isEmpty())
        return Failure(path, QStringLiteral("No file name."));
    QString reason;
    const int fd = OpenRegularFile(path, reason);
    if (fd < 0)
        return Failure(path, reason);
    QFile f;
    FileResult result{true, {}};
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

FileResult WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return Failure(path, QStringLiteral("No file name."));
    if (QFileInfo(path).isDir())
        return Failure(path, QStringLiteral("Is a directory."));
    QSaveFile f(path);
    // A file we cannot write into must not be replaced behind its owner's back.
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly))
        return Failure(path, f.errorString());
    if (f.write(bytes) != bytes.size() || !SyncToDisk(f)) {
        const QString reason = f.error() != QFileDevice::NoError
                                   ? f.errorString()
                                   : QString::fromLocal8Bit(std::strerror(errno));
        f.cancelWriting();
        f.commit();  // with writing cancelled this only discards the temporary file
        return Failure(path, reason);
    }
    if (!f.commit())
        return Failure(path, f.errorString());
    return {true, {}};
}

}  // namespace plat
