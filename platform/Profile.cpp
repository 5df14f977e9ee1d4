#include "Profile.h"

#include "PcFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

namespace plat {

namespace {

QString g_companyKey = QStringLiteral("Sonvara");
QString g_appTitle = QStringLiteral("Sonvara");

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

QString Root()
{
    const QByteArray env = qgetenv("SONVARA_CONFIG_HOME");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString Key(const QString& section, const QString& entry)
{
    return section + QLatin1Char('/') + entry;
}

using Values = QMap<QString, QString>;

// A scratch copy of settings text beside the settings file, under a name
// never used before (so no settings object has it cached). Removed with the
// object.
class Scratch {
public:
    explicit Scratch(const QString& dir) : m_file(dir + QStringLiteral("/.profile-XXXXXX.ini")) { }
    bool Write(const QByteArray& bytes)
    {
        return m_file.open() && m_file.write(bytes) == bytes.size() && m_file.flush();
    }
    QString Path() const { return m_file.fileName(); }

private:
    QTemporaryFile m_file;
};

// Every value of settings text, as the settings class reads it.
bool ReadValues(const QString& dir, const QByteArray& bytes, Values& out)
{
    Scratch copy(dir);
    if (!copy.Write(bytes))
        return false;
    QSettings s(copy.Path(), QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return false;
    out.clear();
    for (const QString& k : s.allKeys())
        out.insert(k, s.value(k).toString());
    return true;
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

}  // namespace

void Profile::SetRegistryKey(const QString& companyKey, const QString& appTitle)
{
    g_companyKey = companyKey;
    g_appTitle = appTitle;
}

QString Profile::FilePath()
{
    return Root() + QLatin1Char('/') + SafeComponent(g_companyKey) + QLatin1Char('/') +
           SafeComponent(g_appTitle) + QStringLiteral(".ini");
}

int Profile::GetInt(const QString& section, const QString& entry, int def)
{
    QSettings s(FilePath(), QSettings::IniFormat);
    bool ok = false;
    const int v = s.value(Key(section, entry)).toInt(&ok);
    return ok ? v : def;
}

bool Profile::WriteInt(const QString& section, const QString& entry, int value)
{
    return WriteValues(section, {{entry, QString::number(value)}});
}

QString Profile::GetString(const QString& section, const QString& entry, const QString& def)
{
    QSettings s(FilePath(), QSettings::IniFormat);
    const QVariant v = s.value(Key(section, entry));
    return v.isValid() ? v.toString() : def;
}

bool Profile::WriteString(const QString& section, const QString& entry, const QString& value)
{
    return WriteValues(section, {{entry, value}});
}

bool Profile::WriteValues(const QString& section, const QList<QPair<QString, QString>>& entries)
{
    const QString path = FilePath();
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        return false;
    QByteArray old;
    const qint64 oldModified = ModifiedMs(path);
    if (oldModified >= 0 && !ReadFileBytes(path, old))
        return false;
    Values expected;
    if (!ReadValues(dir, old, expected))
        return false;
    // Every value already stored as given: the file stays as it is. The
    // program writes the same language and device type at every start, and
    // a rewrite costs several flushes to disk.
    const bool unchanged = std::all_of(entries.cbegin(), entries.cend(), [&](const auto& e) {
        const auto it = expected.constFind(Key(section, e.first));
        return it != expected.cend() && *it == e.second;
    });
    if (unchanged)
        return true;
    for (const auto& [entry, value] : entries)
        expected.insert(Key(section, entry), value);

    // The settings class writes the changed text into a copy; the copy is
    // read back and must hold every value before it replaces the file.
    QByteArray updated;
    {
        Scratch copy(dir);
        if (!copy.Write(old))
            return false;
        {
            QSettings s(copy.Path(), QSettings::IniFormat);
            for (const auto& [entry, value] : entries)
                s.setValue(Key(section, entry), value);
            s.sync();
            if (s.status() != QSettings::NoError)
                return false;
        }
        if (!ReadFileBytes(copy.Path(), updated))
            return false;
    }
    Values written;
    if (!ReadValues(dir, updated, written) || written != expected)
        return false;
    if (!WriteFileBytes(path, updated))
        return false;
    DistinctTimestamp(path, oldModified);
    return true;
}

bool Profile::HasValue(const QString& section, const QString& entry)
{
    QSettings s(FilePath(), QSettings::IniFormat);
    return s.contains(Key(section, entry));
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

bool RecentFileList::Save() const
{
    // One write for the whole list.
    QList<QPair<QString, QString>> values;
    for (int i = 1; i <= m_size; ++i)
        values.append(
            {QStringLiteral("File%1").arg(i), i <= m_entries.size() ? m_entries[i - 1] : QString()});
    return Profile::WriteValues(kRecentSection, values);
}

void RecentFileList::Add(const QString& path)
{
    const QString abs = QFileInfo(path).absoluteFilePath();
    m_entries.removeAll(abs);
    m_entries.prepend(abs);
    while (m_entries.size() > m_size)
        m_entries.removeLast();
    Save();
}

void RecentFileList::Remove(const QString& path)
{
    m_entries.removeAll(QFileInfo(path).absoluteFilePath());
    Save();
}

}  // namespace plat
