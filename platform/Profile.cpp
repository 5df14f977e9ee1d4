#include "Profile.h"

#include "FileCalls.h"
#include "Leftovers.h"
#include "PcFile.h"
#include "ProfileText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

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
// killed leaves it; the next write removes it. Written through the checked
// file calls: a full disk shows here with the system's reason.
class Scratch {
public:
    explicit Scratch(const QString& dir) : m_name(QFile::encodeName(dir + QStringLiteral("/.profile-XXXXXX")))
    { }
    ~Scratch()
    {
        if (m_made)
            ::unlink(m_name.constData());
        if (m_hold >= 0)
            ::close(m_hold);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    bool Write(const QByteArray& bytes)
    {
        const int fd = filecalls::MakeTemp(m_name.data(), O_CLOEXEC);
        if (fd < 0)
            return Fail();
        m_made = true;
        HoldWhileWriting(fd);
        // The lock stays with a second descriptor once the first is closed.
        m_hold = ::dup(fd);
        if (!filecalls::WriteAll(fd, bytes.constData(), size_t(bytes.size()), m_name.constData())) {
            const int err = errno;
            filecalls::Close(fd, m_name.constData());
            errno = err;
            return Fail();
        }
        return filecalls::Close(fd, m_name.constData()) == 0 || Fail();
    }
    QString Path() const { return QFile::decodeName(m_name); }
    QString Reason() const { return m_reason; }

private:
    bool Fail()
    {
        m_reason = SystemReason(errno);
        return false;
    }
    QByteArray m_name;
    bool m_made = false;
    int m_hold = -1;
    QString m_reason;
};

const QRegularExpression& ScratchName()
{
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("\\.profile-[A-Za-z0-9]{6}(\\.ini)?")));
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
            s.strayBytes = settings.status() == QSettings::FormatError || HasUnreadLines(s.bytes);
        }
        const Identity after = IdentityOf(path);
        if (after == id)
            break;
        id = after;
    }
    g_snapshot = std::move(s);
    return g_snapshot;
}

// How a composition of settings text came out.
enum class Composed {
    Read,    // written and read back: `written` holds what the text reads as
    Failed,  // a file call failed; `reason` says why
    Lost,    // the settings class did not take it; nothing says why
};

// Every value of settings text, as the settings class reads it.
Composed ParseValues(const QString& dir, const QByteArray& bytes, Values& out, QString& reason)
{
    Scratch copy(dir);
    if (!copy.Write(bytes)) {
        reason = copy.Reason();
        return Composed::Failed;
    }
    QSettings s(copy.Path(), QSettings::IniFormat);
    out = ValuesOf(s);
    return s.status() == QSettings::NoError ? Composed::Read : Composed::Lost;
}

// The settings text that holds `set` on top of `base` (empty: only `set`),
// and what it reads as.
Composed Compose(const QString& dir, const QByteArray& base, const Values& set, QByteArray& out,
                 Values& written, QString& reason)
{
    Scratch copy(dir);
    if (!copy.Write(base)) {
        reason = copy.Reason();
        return Composed::Failed;
    }
    {
        QSettings s(copy.Path(), QSettings::IniFormat);
        // The scratch copy is private: written in place, under its own lock.
        s.setAtomicSyncRequired(false);
        for (auto it = set.cbegin(); it != set.cend(); ++it)
            s.setValue(it.key(), it.value());
        s.sync();
        // The settings class tells no reason, and on a full disk it may
        // even leave the copy short without a word: what it wrote is read
        // back and judged by its values.
        if (s.status() != QSettings::NoError)
            return Composed::Lost;
    }
    const FileResult read = ReadFileBytes(copy.Path(), out);
    if (!read) {
        reason = read.reason;
        return Composed::Failed;
    }
    return ParseValues(dir, out, written, reason);
}

// Why settings text could not be composed when the settings class did not
// say: a write of more than the composition needed, through the checked
// calls, gives the system's reason when it is the disk (full, over quota,
// failing). Empty when such a write goes through.
QString DiskReason(const QString& dir, qint64 needed)
{
    Scratch probe(dir);
    if (!probe.Write(QByteArray(needed, '\n')))
        return probe.Reason();
    return {};
}

qint64 TextBytes(const Values& values)
{
    qint64 n = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        n += (it.key().size() + it.value().size()) * 4 + 8;
    return n;
}

// A value the program can ask for: a section and a name, both given. The
// settings class reads others (values before any section, empty names) that
// no setting is and that do not come back when written.
bool ProgramKey(const QString& key)
{
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    return slash > 0 && slash + 1 < key.size() && !key.endsWith(QLatin1Char('/')) &&
           !key.contains(QStringLiteral("//"));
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
    const qint64 needed = 2 * (old.bytes.size() + TextBytes(set)) + 16384;

    // The changed values go into a copy of the file as it is, and the new
    // text must read back with every value before it replaces the file.
    QByteArray updated;
    Values written;
    bool anew = old.strayBytes;
    if (!anew) {
        Values expected = old.values;
        for (auto it = set.cbegin(); it != set.cend(); ++it)
            expected.insert(it.key(), it.value());
        const Composed c = Compose(dir, old.bytes, set, updated, written, reason);
        if (c == Composed::Failed)
            return Failed(Problem::WriteFailed, path, reason);
        if (c == Composed::Lost || written != expected) {
            reason = DiskReason(dir, needed);
            if (!reason.isEmpty())
                return Failed(Problem::WriteFailed, path, reason);
            // The file holds what a rewrite cannot keep as it is.
            anew = true;
        }
    }
    if (anew) {
        // Written anew from the values the program can read, and the new
        // ones. A value that does not come back as it was is left out (the
        // old file is kept aside); a new one that does not is no success.
        Values wanted;
        for (auto it = old.values.cbegin(); it != old.values.cend(); ++it)
            if (ProgramKey(it.key()))
                wanted.insert(it.key(), it.value());
        for (auto it = set.cbegin(); it != set.cend(); ++it)
            wanted.insert(it.key(), it.value());
        for (int pass = 0;; ++pass) {
            const Composed c = Compose(dir, {}, wanted, updated, written, reason);
            if (c == Composed::Failed)
                return Failed(Problem::WriteFailed, path, reason);
            if (c == Composed::Read && written == wanted)
                break;
            reason = DiskReason(dir, needed);
            if (!reason.isEmpty())
                return Failed(Problem::WriteFailed, path, reason);
            if (c == Composed::Lost || pass > 0)
                return Failed(Problem::NotKept, path);
            Values back;
            for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
                if (written.contains(it.key()) && written.value(it.key()) == it.value())
                    back.insert(it.key(), it.value());
            for (auto it = set.cbegin(); it != set.cend(); ++it)
                if (!back.contains(it.key()))
                    return Failed(Problem::NotKept, path);
            wanted = back;
        }
    }

    ProfileResult result;
    const QByteArray oldBytes = old.bytes;
    const qint64 oldModified = ModifiedMs(path);
    if (anew && old.id.exists) {
        // The file that could not be kept as it is stays beside the new one.
        const QString copy = CopyName(path);
        const FileResult saved = WriteFileBytes(copy, oldBytes);
        if (!saved) {
            // Not even a copy that reached its name unconfirmed stays: the
            // file it copies is left as it was.
            QFile::remove(copy);
            return Failed(Problem::WriteFailed, path, saved.reason);
        }
        result.unreadableCopy = copy;
        // The folder that holds the copy holds the settings too.
        if (saved.unconfirmed)
            result.unconfirmed = saved.reason;
    }
    const FileResult replaced = WriteFileBytes(path, updated);
    if (!replaced) {
        // A failure once the new file took the old one's place (the folder
        // not flushed) leaves the new file: the values are kept, and the
        // user is told that the disk did not confirm them.
        QByteArray now;
        if (!ReadFileBytes(path, now, Profile::kMaxFileBytes + 1) || now != updated) {
            if (!result.unreadableCopy.isEmpty())
                QFile::remove(result.unreadableCopy);
            g_snapshot = Snapshot{};
            return Failed(Problem::WriteFailed, path, replaced.reason);
        }
        result.unconfirmed = replaced.reason;
    } else if (replaced.unconfirmed) {
        result.unconfirmed = replaced.reason;
    }
    DistinctTimestamp(path, oldModified);

    g_snapshot = Snapshot{};
    g_snapshot.valid = true;
    g_snapshot.path = path;
    g_snapshot.id = IdentityOf(path);
    g_snapshot.size = updated.size();
    g_snapshot.bytes = updated;
    g_snapshot.values = written;
    g_snapshot.strayBytes = HasUnreadLines(updated);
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
