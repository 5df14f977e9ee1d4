// The program's per-user settings: an INI file under the user's configuration
// folder, one file per registry key and application title, with the same
// sections and value names the program has always used.
//
// The file is read once and kept; it is read again only when it changed on
// disk. Every write says whether the settings file now holds the values, and
// if not, why (for the user, in the caller's language).
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace plat {

// What became of a settings write.
struct ProfileResult {
    enum class Problem {
        None,
        NoHome,        // neither a configuration folder nor a home folder is set
        NoFolder,      // the settings folder cannot be made (path: the folder)
        Unreadable,    // the settings file cannot be read
        TooLarge,      // the settings file is larger than a settings file can be; left as it is
        ReadOnlyFile,  // the settings file is marked read-only
        WriteFailed,   // the new file could not be written; the old one is as it was
        NotKept,       // the new file did not read back with every value
    };
    Problem problem = Problem::None;
    QString path;     // the file (or folder) concerned
    QString reason;   // the system's reason, when it gave one
    qint64 size = 0;  // TooLarge: the file's size
    // The write succeeded on a file that held bytes the settings reader
    // could not take: what it held was kept, the file was written anew, and
    // the old file was kept under this name.
    QString unreadableCopy;
    // The write succeeded, the new file in the old one's place, but the
    // system then did not confirm that it reached the disk: its reason.
    QString unconfirmed;

    bool Ok() const { return problem == Problem::None; }
    explicit operator bool() const { return Ok(); }
};

class Profile {
public:
    // A settings file larger than this is not read and never replaced.
    static constexpr qint64 kMaxFileBytes = 1 << 20;

    // Selects the settings file: <root>/<companyKey>/<appTitle>.ini. The root
    // is $SONVARA_CONFIG_HOME when set (tests point it at a temporary folder),
    // else the user's configuration folder ($XDG_CONFIG_HOME, else
    // $HOME/.config); empty when none of them is set.
    static void SetRegistryKey(const QString& companyKey, const QString& appTitle);
    static QString FilePath();

    static int GetInt(const QString& section, const QString& entry, int def);
    static ProfileResult WriteInt(const QString& section, const QString& entry, int value);
    static QString GetString(const QString& section, const QString& entry, const QString& def = {});
    static ProfileResult WriteString(const QString& section, const QString& entry, const QString& value);
    // Writes several values of one section at once, in one replacement of the
    // file. Every write either replaces the whole file with one that holds
    // every value, checked before it replaces the old one, or leaves the
    // previous file as it was and says why.
    static ProfileResult WriteValues(const QString& section, const QList<QPair<QString, QString>>& entries);
    static bool HasValue(const QString& section, const QString& entry);
    // Why the settings cannot be read as they stand (None when they can).
    static ProfileResult ReadProblem();
};

// The most-recently-used document list kept in the profile's
// "Recent File List" section as File1..FileN, newest first.
class RecentFileList {
public:
    explicit RecentFileList(int size = 4);
    void Load();
    ProfileResult Save() const;
    // Puts `path` first (removing an older entry for the same file) and saves.
    ProfileResult Add(const QString& path);
    ProfileResult Remove(const QString& path);
    const QStringList& Entries() const { return m_entries; }
    int Size() const { return m_size; }

private:
    int m_size;
    QStringList m_entries;
};

}  // namespace plat
