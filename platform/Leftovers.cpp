/*
 * Tells temporary files still being written from abandoned ones by an flock: the writer locks its
 * open file, and the sweep deletes a matching file only after taking that lock itself. The kernel
 * drops the lock once the writer's descriptors are closed, also by its death, so the sweep needs
 * no record of writers. Folder flushing shares no state with this.
 */
#include "Leftovers.h"

#include "FileCalls.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

void HoldWhileWriting(int fd)
{
    if (fd >= 0)
        ::flock(fd, LOCK_EX | LOCK_NB);
}

namespace {

// True when `path` is a regular file of ours that no writer holds.
bool Abandoned(const QByteArray& path)
{
    // O_NOFOLLOW refuses a link as the last name, and O_NONBLOCK keeps a named pipe from stalling
    // the sweep.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st { };
    const bool ours = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    const bool free = ours && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

}  // namespace

int RemoveLeftovers(const QString& dir, const QRegularExpression& name, const QString& companion)
{
    int removed = 0;
    const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (!name.match(entry).hasMatch())
            continue;
        const QString path = dir + QLatin1Char('/') + entry;
        if (!Abandoned(QFile::encodeName(path)))
            continue;
        if (QFile::remove(path))
            ++removed;
        if (!companion.isEmpty())
            QFile::remove(path + companion);
    }
    return removed;
}

bool SyncFolder(const QString& dir, int* error)
{
    const QByteArray name = QFile::encodeName(dir);
    int failed = 0;
    const int fd = filecalls::OpenFolder(name.constData());
    if (fd < 0) {
        failed = errno;
    } else {
        // errno is saved before close, which may overwrite it.
        if (filecalls::FsyncFolder(fd, name.constData()) != 0)
            failed = errno;
        ::close(fd);
    }
    if (error)
        *error = failed;
    return failed == 0;
}

}  // namespace plat
