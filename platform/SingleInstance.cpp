#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

QString SystemReason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// Makes `dir` and its parents; 0 or the system's error.
int MakeFolder(const QString& dir)
{
    if (QFileInfo(dir).isDir())
        return 0;
    const QString parent = QFileInfo(dir).absolutePath();
    if (parent != dir) {
        if (const int err = MakeFolder(parent))
            return err;
    }
    if (::mkdir(QFile::encodeName(dir).constData(), 0700) == 0)
        return 0;
    if (errno == EEXIST)
        return QFileInfo(dir).isDir() ? 0 : ENOTDIR;
    return errno;
}

// Why a file cannot be made and written in `dir`: a small file is made,
// written to disk and removed. 0 when that works.
int ProbeFolder(const QString& dir)
{
    QByteArray name = QFile::encodeName(dir + QStringLiteral("/.probe-XXXXXX"));
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return errno;
    const char bytes[64] = {};
    int err = 0;
    if (::write(fd, bytes, sizeof bytes) != static_cast<ssize_t>(sizeof bytes) || ::fsync(fd) != 0)
        err = errno ? errno : ENOSPC;
    ::close(fd);
    ::unlink(name.constData());
    return err;
}

}  // namespace

QString SingleInstance::LockPathFor(const QString& name)
{
    QString dir = QString::fromLocal8Bit(qgetenv("SONVARA_RUNTIME_DIR"));
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QString file = name;
    for (QChar& c : file) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            c = QLatin1Char('_');
    }
    return dir + QLatin1Char('/') + file + QStringLiteral(".lock");
}

SingleInstance::SingleInstance(const QString& name) : m_path(LockPathFor(name))
{
    m_lock = std::make_unique<QLockFile>(m_path);
    // A live holder keeps the name however long it runs; only a holder that
    // died gives it up.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::Folder() const
{
    return QFileInfo(m_path).absolutePath();
}

SingleInstance::Claim SingleInstance::TryClaim()
{
    m_problem.clear();
    if (m_lock->isLocked())
        return Claim::Held;
    if (const int err = MakeFolder(Folder())) {
        m_problem = SystemReason(err);
        return Claim::FolderProblem;
    }
    if (m_lock->tryLock(0))
        return Claim::Held;
    // Only an existing lock file of a live holder means another copy runs;
    // any other failure is the folder's.
    if (m_lock->error() == QLockFile::LockFailedError)
        return Claim::HeldElsewhere;
    int err = ProbeFolder(Folder());
    if (!err)
        err = m_lock->error() == QLockFile::PermissionError ? EACCES : EIO;
    m_problem = SystemReason(err);
    return Claim::FolderProblem;
}

bool SingleInstance::Held() const
{
    return m_lock->isLocked();
}

}  // namespace plat
