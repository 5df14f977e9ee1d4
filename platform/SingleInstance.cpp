#include "SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace plat {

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

bool SingleInstance::TryAcquire()
{
    if (m_lock->isLocked())
        return true;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return m_lock->tryLock(0);
}

bool SingleInstance::Held() const
{
    return m_lock->isLocked();
}

}  // namespace plat
