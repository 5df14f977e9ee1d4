#include "PcFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace plat {

namespace {

FileResult Failure(const QString& path, const QString& reason)
{
    return {false, path + QStringLiteral("\n") + reason};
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
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Failure(path, f.errorString());
    bytes = maxBytes < 0 ? f.readAll() : f.read(maxBytes);
    if (f.error() != QFileDevice::NoError)
        return Failure(path, f.errorString());
    return {true, {}};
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
