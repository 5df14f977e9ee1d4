// File choosers of the program. Every one goes through these two functions,
// so tests can script the chosen file.
#pragma once

#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

namespace plat {

struct FileDialogCall {
    bool save = false;
    QString caption;        // as shown: the platform's own "Open" or "Save As" when none was given
    QString directory;      // starting folder or suggested file
    QString filter;         // "Name(*.ext)" entries separated by ";;"
    QString defaultSuffix;  // without the dot; appended to a saved name that has none
    QString ownerName;
};

// The hook returns the chosen path, or an empty text for Cancel.
using FileDialogHook = std::function<QString(const FileDialogCall&)>;
void SetFileDialogHook(FileDialogHook hook);

// An empty caption shows the platform's own caption in the program's language.
QString GetOpenFileName(QWidget* owner, const QString& caption, const QString& directory,
                        const QString& filter);

// A chosen name without an extension gets "." + defaultSuffix. When the file
// so named exists, the user is asked once (OverwriteQuestion, under the
// dialog's caption) whether to replace it; No gives an empty text as Cancel.
QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& directory,
                        const QString& filter, const QString& defaultSuffix);

// "name" -> "name.suffix" when the file name part has no extension.
QString AppendDefaultSuffix(const QString& path, const QString& defaultSuffix);

// The platform's captions and overwrite question, in the language of the
// platform texts installed (QtTranslations.h).
QString OpenCaption();
QString SaveAsCaption();
QString OverwriteQuestion(const QString& path);

// Width the file dialog needs so the size, type and date columns show whole
// beside a name column and the places list.
int FileDialogMinimumWidth(QFileDialog& dlg);

}  // namespace plat
