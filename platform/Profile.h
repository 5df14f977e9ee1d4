// The program's per-user settings: an INI file under the user's configuration
// folder, one file per registry key and application title, with the same
// sections and value names the program has always used.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace plat {

class Profile {
public:
    // Selects the settings file: <root>/<companyKey>/<appTitle>.ini. The root
    // is $SONVARA_CONFIG_HOME when set (tests point it at a temporary folder),
    // else the user's configuration folder.
    static void SetRegistryKey(const QString& companyKey, const QString& appTitle);
    static QString FilePath();

    static int GetInt(const QString& section, const QString& entry, int def);
    static bool WriteInt(const QString& section, const QString& entry, int value);
    static QString GetString(const QString& section, const QString& entry, const QString& def = {});
    static bool WriteString(const QString& section, const QString& entry, const QString& value);
    // Writes several values of one section at once. Every write either
    // replaces the whole file with one that holds every value, checked after
    // writing, or leaves the previous file as it was and returns false.
    static bool WriteValues(const QString& section, const QList<QPair<QString, QString>>& entries);
    static bool HasValue(const QString& section, const QString& entry);
};

// The most-recently-used document list kept in the profile's
// "Recent File List" section as File1..FileN, newest first.
class RecentFileList {
public:
    explicit RecentFileList(int size = 4);
    void Load();
    bool Save() const;
    // Puts `path` first (removing an older entry for the same file) and saves.
    void Add(const QString& path);
    void Remove(const QString& path);
    const QStringList& Entries() const { return m_entries; }
    int Size() const { return m_size; }

private:
    int m_size;
    QStringList m_entries;
};

}  // namespace plat
