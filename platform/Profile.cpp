#include "Profile.h"

#include "Leftovers.h"
#include "PcFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

using Problem = ProfileResult::Problem;
using Values = QMap<QString, QString>;

QString g_companyKey = QStringLiteral("Sonvara");
QString g_appTitle = QStringLiteral("Sonvara");
std::mutex g_mutex;

// A key or title is a build constant, but it becomes a path component: keep
// separators out so it can never leave the settings root.
QString SafeComponent(QString s)
{
    s.replace(QLatin1Char('/'), QLatin1Char('_'));
    s.replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String(".."))
        s = QStringLiteral("_");
    return s;
}

// Empty when there is no folder to keep settings in: without a home folder
// the user's configuration folder would be the file system's root.
QString Root()
{
    const QByteArray env = qgetenv("SONVARA_CONFIG_HOME");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    if (!qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME") || !qEnvironmentVariableIsEmpty("HOME"))
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return {};
}

QString Key(const QString& section, const QString& entry)
{
    return section + QLatin1Char('/') + entry;
}

QString SystemReason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

ProfileResult Failed(Problem problem, const QString& path, const QString& reason = {})
{
    ProfileResult r;
    r.problem = problem;
    r.path = path;
    r.reason = reason;
    return r;
}

// Which file a path names, and whether it changed: any replacement or write
// changes the inode, the size or one of the nanosecond times.
struct Identity {
    bool exists = false;
    int error = 0;
    struct stat st { };

    bool operator==(const Identity& o) const
    {
        if (exists != o.exists || error != o.error)
            return false;
        if (!exists)
            return true;
        return st.st_dev == o.st.st_dev && st.st_ino == o.st.st_ino && st.st_size == o.st.st_size &&
               st.st_mode == o.st.st_mode && st.st_mtim.tv_sec == o.st.st_mtim.tv_sec &&
               st.st_mtim.tv_nsec == o.st.st_mtim.tv_nsec && st.st_ctim.tv_sec == o.st.st_ctim.tv_sec &&
               st.st_ctim.tv_nsec == o.st.st_ctim.tv_nsec;
    }
};

Identity IdentityOf(const QString& path)
{
    Identity id;
    id.exists = ::stat(QFile::encodeName(path).constData(), &id.st) == 0;
    if (!id.exists && errno != ENOENT && errno != ENOTDIR)
        id.error = errno;
    return id;
}

// What the settings file held when it was last read or written.
struct Snapshot {
    bool valid = false;
    QString path;
    Identity id;
    Problem problem = Problem::None;
    QString reason;
    qint64 size = 0;
    bool strayBytes = false;  // the settings reader met text it could not take
    QByteArray bytes;
    Values values;
};

Snapshot g_snapshot;

// A scratch copy of settings text beside the settings file, under a name
// never used before (so no settings object has it cached), held by this
// writer while it lives and removed with the object. A writer that was
// killed leaves it; the next write removes it.
class Scratch {
public:
    explicit Scratch(const QString& dir) : m_file(dir + QStringLiteral("/.profile-XXXXXX.ini")) { }
    bool Write(const QByteArray& bytes)
    {
        if (!m_file.open())
            return false;
        HoldWhileWriting(static_cast<int>(m_file.handle()));
        return m_file.write(bytes) == bytes.size() && m_file.flush();
    }
    QString Path() const { return m_file.fileName(); }
    QString Error() const { return m_file.errorString(); }

private:
    QTemporaryFile m_file;
};

const QRegularExpression& ScratchName()
{
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("\\.profile-[A-Za-z0-9]{6}\\.ini")));
    return re;
}

Values ValuesOf(QSettings& s)
{
    Values out;
    for (const QString& k : s.allKeys())
        out.insert(k, s.value(k).toString());
    return out;
}

// Reads the settings file when it is not the one already read.
const Snapshot& Load(const QString& path)
{
    Identity id = IdentityOf(path);
    if (g_snapshot.valid && g_snapshot.path == path && g_snapshot.id == id)
        return g_snapshot;

    Snapshot s;
    s.valid = true;
    s.path = path;
    // A file replaced while it was being read is read again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        s = Snapshot{};
        s.valid = true;
        s.path = path;
        s.id = id;
        if (path.isEmpty())
            break;
        if (!id.exists) {
            if (id.error) {
                s.problem = Problem::Unreadable;
                s.reason = SystemReason(id.error);
            }
            break;
        }
        if (!S_ISREG(id.st.st_mode)) {
            s.problem = Problem::Unreadable;
            s.reason = SystemReason(S_ISDIR(id.st.st_mode) ? EISDIR : EINVAL);
            break;
        }
        s.size = id.st.st_size;
        if (s.size > Profile::kMaxFileBytes) {
            s.problem = Problem::TooLarge;
            break;
        }
        const FileResult read = ReadFileBytes(path, s.bytes, Profile::kMaxFileBytes + 1);
        if (!read) {
            s.problem = Problem::Unreadable;
            s.reason = read.reason;
            break;
        }
        if (s.bytes.size() > Profile::kMaxFileBytes) {
            s.size = s.bytes.size();
            s.problem = Problem::TooLarge;
            s.bytes.clear();
            break;
        }
        {
            QSettings settings(path, QSettings::IniFormat);
            s.values = ValuesOf(settings);
            s.strayBytes = settings.status() == QSettings::FormatError;
        }
        const Identity after = IdentityOf(path);
        if (after == id)
            break;
        id = after;
    }
    g_snapshot = std::move(s);
    return g_snapshot;
}

// Every value of settings text, as the settings class reads it.
bool ParseValues(const QString& dir, const QByteArray& bytes, Values& out)
{
    Scratch copy(dir);
    if (!copy.Write(bytes))
        return false;
    QSettings s(copy.Path(), QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return false;
    out = ValuesOf(s);
    return true;
}

// The settings text that holds `set` on top of `base` (empty: only `all`).
bool Compose(const QString& dir, const QByteArray& base, const Values& set, QByteArray& out, QString& reason)
{
    Scratch copy(dir);
    if (!copy.Write(base)) {
        reason = copy.Error();
        return false;
    }
    {
        QSettings s(copy.Path(), QSettings::IniFormat);
        // The scratch copy is private: written in place, under its own lock.
        s.setAtomicSyncRequired(false);
        for (auto it = set.cbegin(); it != set.cend(); ++it)
            s.setValue(it.key(), it.value());
        s.sync();
        if (s.status() != QSettings::NoError) {
            reason = SystemReason(ENOSPC);
            if (QFileInfo(copy.Path()).exists() && !QFileInfo(copy.Path()).isWritable())
                reason = SystemReason(EACCES);
            return false;
        }
    }
    const FileResult read = ReadFileBytes(copy.Path(), out);
    reason = read.reason;
    return bool(read);
}

// The settings class keeps what it read of a file and trusts it while the
// file's size and modification time (to the millisecond) stay the same: a
// replacement must never look like the file it replaced.
qint64 ModifiedMs(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1;
}

void DistinctTimestamp(const QString& path, qint64 beforeMs)
{
    if (beforeMs < 0 || ModifiedMs(path) != beforeMs)
        return;
    const qint64 ms = beforeMs + 1;
    timespec times[2];
    times[0].tv_sec = ms / 1000;
    times[0].tv_nsec = (ms % 1000) * 1000000;
    times[1] = times[0];
    utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

// Makes `dir` and its parents; the system's reason when it cannot.
bool MakeFolder(const QString& dir, QString& reason)
{
    if (QFileInfo(dir).isDir())
        return true;
    const QString parent = QFileInfo(dir).absolutePath();
    if (parent != dir && !MakeFolder(parent, reason))
        return false;
    if (::mkdir(QFile::encodeName(dir).constData(), 0777) == 0 || errno == EEXIST) {
        if (QFileInfo(dir).isDir())
            return true;
        reason = SystemReason(ENOTDIR);
        return false;
    }
    reason = SystemReason(errno);
    return false;
}

// A name beside the settings file for a copy of the unreadable one.
QString CopyName(const QString& path)
{
    QString name = path + QStringLiteral(".unreadable");
    for (int i = 1; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++i)
        name = path + QStringLiteral(".unreadable-%1").arg(i);
    return name;
}

}  // namespace

void Profile::SetRegistryKey(const QString& companyKey, const QString& appTitle)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_companyKey = companyKey;
    g_appTitle = appTitle;
}

QString Profile::FilePath()
{
    const QString root = Root();
    if (root.isEmpty())
        return {};
    return root + QLatin1Char('/') + SafeComponent(g_companyKey) + QLatin1Char('/') +
           SafeComponent(g_appTitle) + QStringLiteral(".ini");
}

int Profile::GetInt(const QString& section, const QString& entry, int def)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const Values& v = Load(FilePath()).values;
    const auto it = v.constFind(Key(section, entry));
    if (it == v.cend())
        return def;
    bool ok = false;
    const int n = it->toInt(&ok);
    return ok ? n : def;
}

ProfileResult Profile::WriteInt(const QString& section, const QString& entry, int value)
{
    return WriteValues(section, {{entry, QString::number(value)}});
}

QString Profile::GetString(const QString& section, const QString& entry, const QString& def)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const Values& v = Load(FilePath()).values;
    const auto it = v.constFind(Key(section, entry));
    return it == v.cend() ? def : *it;
}

ProfileResult Profile::WriteString(const QString& section, const QString& entry, const QString& value)
{
    return WriteValues(section, {{entry, value}});
}

bool Profile::HasValue(const QString& section, const QString& entry)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return Load(FilePath()).values.contains(Key(section, entry));
}

ProfileResult Profile::ReadProblem()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const QString path = FilePath();
    if (path.isEmpty())
        return Failed(Problem::NoHome, {});
    const Snapshot& s = Load(path);
    ProfileResult r = Failed(s.problem, path, s.reason);
    r.size = s.size;
    return r;
}

ProfileResult Profile::WriteValues(const QString& section, const QList<QPair<QString, QString>>& entries)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const QString path = FilePath();
    if (path.isEmpty())
        return Failed(Problem::NoHome, {});
    const QString dir = QFileInfo(path).absolutePath();
    QString reason;
    if (!MakeFolder(dir, reason))
        return Failed(Problem::NoFolder, dir, reason);
    // Scratch copies of a write that was killed.
    RemoveLeftovers(dir, ScratchName(), QStringLiteral(".lock"));

    const Snapshot& old = Load(path);
    if (old.problem != Problem::None) {
        ProfileResult r = Failed(old.problem, path, old.reason);
        r.size = old.size;
        return r;
    }
    // Every value already stored as given: the file stays as it is. The
    // program writes the same language and device type at every start, and
    // a rewrite costs several flushes to disk.
    const bool unchanged = std::all_of(entries.cbegin(), entries.cend(), [&](const auto& e) {
        const auto it = old.values.constFind(Key(section, e.first));
        return it != old.values.cend() && *it == e.second;
    });
    if (unchanged)
        return {};

    if (old.id.exists) {
        const QByteArray name = QFile::encodeName(path);
        // A file the user marked read-only keeps its settings, whoever runs us.
        if ((old.id.st.st_mode & 0222) == 0)
            return Failed(Problem::ReadOnlyFile, path);
        if (::access(name.constData(), W_OK) != 0)
            return Failed(Problem::ReadOnlyFile, path, SystemReason(errno));
    }

    Values set;
    for (const auto& [entry, value] : entries)
        set.insert(Key(section, entry), value);
    Values expected = old.values;
    for (auto it = set.cbegin(); it != set.cend(); ++it)
        expected.insert(it.key(), it.value());

    // A file the settings reader could not take whole is written anew from
    // what it could read; otherwise the changed values go into a copy of the
    // file as it is.
    QByteArray updated;
    if (!Compose(dir, old.strayBytes ? QByteArray() : old.bytes, old.strayBytes ? expected : set, updated,
                 reason))
        return Failed(Problem::WriteFailed, path, reason);
    // The new text is read back and must hold every value before it
    // replaces the file. Of an unreadable file's text, what the reader made of
    // the stray bytes need not come back.
    Values written;
    if (!ParseValues(dir, updated, written))
        return Failed(Problem::WriteFailed, path, SystemReason(ENOSPC));
    bool kept = true;
    if (old.strayBytes) {
        for (auto it = set.cbegin(); it != set.cend() && kept; ++it)
            kept = written.value(it.key()) == it.value() && written.contains(it.key());
        for (auto it = written.cbegin(); it != written.cend() && kept; ++it)
            kept = expected.contains(it.key()) && expected.value(it.key()) == it.value();
    } else {
        kept = written == expected;
    }
    if (!kept)
        return Failed(Problem::NotKept, path);

    ProfileResult result;
    const QByteArray oldBytes = old.bytes;
    const bool strayBytes = old.strayBytes;
    const qint64 oldModified = ModifiedMs(path);
    if (strayBytes) {
        // The unreadable file is kept beside the new one, as it was.
        const QString copy = CopyName(path);
        const FileResult saved = WriteFileBytes(copy, oldBytes);
        if (!saved)
            return Failed(Problem::WriteFailed, path, saved.reason);
        result.unreadableCopy = copy;
    }
    const FileResult replaced = WriteFileBytes(path, updated);
    if (!replaced) {
        if (!result.unreadableCopy.isEmpty())
            QFile::remove(result.unreadableCopy);
        return Failed(Problem::WriteFailed, path, replaced.reason);
    }
    DistinctTimestamp(path, oldModified);

    g_snapshot = Snapshot{};
    g_snapshot.valid = true;
    g_snapshot.path = path;
    g_snapshot.id = IdentityOf(path);
    g_snapshot.size = updated.size();
    g_snapshot.bytes = updated;
    g_snapshot.values = written;
    return result;
}

static const QString kRecentSection = QStringLiteral("Recent File List");

RecentFileList::RecentFileList(int size) : m_size(size > 0 ? size : 1) { }

void RecentFileList::Load()
{
    m_entries.clear();
    for (int i = 1; i <= m_size; ++i) {
        const QString p = Profile::GetString(kRecentSection, QStringLiteral("File%1").arg(i));
        if (!p.isEmpty() && !m_entries.contains(p))
            m_entries << p;
    }
}

ProfileResult RecentFileList::Save() const
{
    // One write for the whole list.
    QList<QPair<QString, QString>> values;
    for (int i = 1; i <= m_size; ++i)
        values.append(
            {QStringLiteral("File%1").arg(i), i <= m_entries.size() ? m_entries[i - 1] : QString()});
    return Profile::WriteValues(kRecentSection, values);
}

ProfileResult RecentFileList::Add(const QString& path)
{
    const QString abs = QFileInfo(path).absoluteFilePath();
    m_entries.removeAll(abs);
    m_entries.prepend(abs);
    while (m_entries.size() > m_size)
        m_entries.removeLast();
    return Save();
}

ProfileResult RecentFileList::Remove(const QString& path)
{
    m_entries.removeAll(QFileInfo(path).absoluteFilePath());
    return Save();
}

}  // namespace plat
