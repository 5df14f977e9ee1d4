// The save-file choice of the manager's files: the kind's extension is
// appended to a name chosen without one, and the overwrite question is asked
// of that final name (the file dialog itself only saw the name as typed).
#pragma once

#include <QString>

class QWidget;

// The path to write, or an empty text when the user cancelled (in the file
// dialog or at the overwrite question). `extension` without the dot.
QString ChooseSaveFile(QWidget* owner, const QString& filter, const QString& extension);

// The question asked before an existing file is replaced.
QString OverwriteQuestion(const QString& path);
