// One running copy per name: a lock file in the user's runtime folder, held
// for the life of the object (the program keeps it until the process ends).
#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace plat {

class SingleInstance {
public:
    // `name` is the program's instance name (registry key + suffix). The lock
    // lives in $SONVARA_RUNTIME_DIR when set, else the user's runtime folder.
    explicit SingleInstance(const QString& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this object now holds the name; false when another holder
    // (this or another process) has it. A lock left by a process that died is
    // taken over.
    bool TryAcquire();
    bool Held() const;
    QString LockPath() const { return m_path; }

    static QString LockPathFor(const QString& name);

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

}  // namespace plat
