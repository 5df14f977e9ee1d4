// Reading and writing the PC's own data files (memories, presets, settings,
// code tables): a reader never changes the file it reads, and a writer
// either replaces the whole file or leaves the previous one as it was.
#pragma once

#include <QByteArray>
#include <QString>

namespace plat {

struct FileResult {
    bool ok = false;
    QString error;   // why it failed, for the user: the path and the system's reason
    QString reason;  // the system's reason alone
    // Saved (`ok`), the new file in place of the old, but the system could
    // not flush the folder that names it, so the save may not outlast a
    // power cut; `error` and `reason` say why.
    bool unconfirmed = false;
    explicit operator bool() const { return ok; }
};

// The reasons the file calls give of their own, not the system's. The
// program hands them in in its language at start-up; until then English.
struct OwnFileReasons {
    QString noName;      // "No file name."
    QString notRegular;  // "Not a regular file."
};
void SetOwnFileReasons(const OwnFileReasons& reasons);

// Reads the file at `path` exactly as given (read-only; no second try under
// another name). Only a regular file is read: a named pipe, device or folder
// fails at once instead of blocking until something writes into it. At most
// `maxBytes` are read when it is not negative, so a huge file chosen by
// mistake cannot fill memory; `bytes` then holds what was read and the caller
// judges the length. Every reader of the PC's data files opens through here.
FileResult ReadFileBytes(const QString& path, QByteArray& bytes, qint64 maxBytes = -1);

// What a reader tells the user when a file cannot be read: its own text,
// then the path and the system's reason.
QString ReadFailureText(const QString& text, const FileResult& failure);
// The same for a writer whose file could not be saved (or, for a result that
// is `unconfirmed`, not confirmed).
QString WriteFailureText(const QString& text, const FileResult& failure);

// Writes `bytes` as the whole new content of `path`: into a hidden temporary
// file beside it (".<name>.sonvara-XXXXXX", with the old file's permissions),
// every write, the flush to disk and the close checked, then renamed over the
// old file and the folder synced. On any failure before the rename the
// temporary file is removed and the previous file (if any) is untouched; a
// folder that cannot be synced after the rename gives a result that is `ok`
// and `unconfirmed`. Temporary files of `path` left by a save that was killed
// are removed first.
FileResult WriteFileBytes(const QString& path, const QByteArray& bytes);

}  // namespace plat
