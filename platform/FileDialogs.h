// File choosers of the program. Every one goes through these two functions,
// so tests can script the chosen file.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace plat {

struct FileDialogCall {
    bool save = false;
    QString caption;
    QString directory;      // starting folder or suggested file
    QString filter;         // "Name(*.ext)" entries separated by ";;"
    QString defaultSuffix;  // without the dot; appended to a saved name that has none
    QString ownerName;
};

// The hook returns the chosen path, or an empty text for Cancel.
using FileDialogHook = std::function<QString(const FileDialogCall&)>;
void SetFileDialogHook(FileDialogHook hook);

QString GetOpenFileName(QWidget* owner, const QString& caption, const QString& directory,
                        const QString& filter);

// A chosen name without an extension gets "." + defaultSuffix.
QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& directory,
                        const QString& filter, const QString& defaultSuffix);

// "name" -> "name.suffix" when the file name part has no extension.
QString AppendDefaultSuffix(const QString& path, const QString& defaultSuffix);

}  // namespace plat
