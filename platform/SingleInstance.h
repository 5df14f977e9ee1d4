// One running copy per name: a lock file in the user's runtime folder, held
// for the life of the object (the program keeps it until the process ends).
#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace plat {

class SingleInstance {
public:
    enum class Claim {
        Held,           // this object holds the name
        HeldElsewhere,  // another holder (this or another process) has it
        FolderProblem,  // the lock file cannot be made: nobody is known to hold the name
    };

    // `name` is the program's instance name (registry key + suffix). The lock
    // lives in $SONVARA_RUNTIME_DIR when set, else the user's runtime folder.
    explicit SingleInstance(const QString& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the name when nobody holds it. A lock left by a process that
    // died is taken over. A folder where no lock file can be made (missing
    // and not creatable, not writable, full) is told apart from another
    // holder; Problem() then says what is wrong with it.
    Claim TryClaim();
    // True when this object now holds the name.
    bool TryAcquire() { return TryClaim() == Claim::Held; }
    bool Held() const;
    QString LockPath() const { return m_path; }
    QString Folder() const;
    // The system's reason of the last FolderProblem.
    QString Problem() const { return m_problem; }

    static QString LockPathFor(const QString& name);

private:
    QString m_path;
    QString m_problem;
    std::unique_ptr<QLockFile> m_lock;
};

}  // namespace plat
