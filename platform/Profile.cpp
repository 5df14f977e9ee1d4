#include "Profile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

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
    QDir().mkpath(QFileInfo(FilePath()).absolutePath());
    QSettings s(FilePath(), QSettings::IniFormat);
    s.setValue(Key(section, entry), value);
    s.sync();
    return s.status() == QSettings::NoError;
}

QString Profile::GetString(const QString& section, const QString& entry, const QString& def)
{
    QSettings s(FilePath(), QSettings::IniFormat);
    const QVariant v = s.value(Key(section, entry));
    return v.isValid() ? v.toString() : def;
}

bool Profile::WriteString(const QString& section, const QString& entry, const QString& value)
{
    QDir().mkpath(QFileInfo(FilePath()).absolutePath());
    QSettings s(FilePath(), QSettings::IniFormat);
    s.setValue(Key(section, entry), value);
    s.sync();
    return s.status() == QSettings::NoError;
}

bool Profile::HasValue(const QString& section, const QString& entry)
{
    QSettings s(FilePath(), QSettings::IniFormat);
    return s.contains(Key(section, entry));
}

static const QString kRecentSection = QStringLiteral("Recent File List");

RecentFileList::RecentFileList(int size) : m_size(size > 0 ? size : 1) {}

void RecentFileList::Load()
{
    m_entries.clear();
    for (int i = 1; i <= m_size; ++i) {
        const QString p = Profile::GetString(kRecentSection, QStringLiteral("File%1").arg(i));
        if (!p.isEmpty() && !m_entries.contains(p))
            m_entries << p;
    }
}

void RecentFileList::Save() const
{
    for (int i = 1; i <= m_size; ++i) {
        const QString v = i <= m_entries.size() ? m_entries[i - 1] : QString();
        Profile::WriteString(kRecentSection, QStringLiteral("File%1").arg(i), v);
    }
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
