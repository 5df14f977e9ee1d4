// Temporary files a killed writer leaves behind, and making a new name last.
// Each writer holds an exclusive lock on its temporary file for as long as it
// writes, so a file of the writer's name pattern that nobody holds is a
// leftover of a writer that died.
#pragma once

#include <QRegularExpression>
#include <QString>

namespace plat {

// Takes the writer's lock on the open temporary file `fd`.
void HoldWhileWriting(int fd);

// Removes the regular files of this user in `dir` whose whole name matches
// `name` and that no writer holds; for each, also `<file><companion>` when
// `companion` is given. Returns how many were removed.
int RemoveLeftovers(const QString& dir, const QRegularExpression& name, const QString& companion = {});

// Writes the folder's entries to disk, so a rename in it survives a power cut.
// On failure `error` (when given) takes the errno of the open or the flush.
bool SyncFolder(const QString& dir, int* error = nullptr);

}  // namespace plat
