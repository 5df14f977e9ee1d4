/*
 * Asks for a save path, completes its extension and returns it, or returns an empty text after a
 * cancel or any answer but Yes.
 */
#include "SaveFileChooser.h"

#include "FileDialogs.h"
#include "MessageBox.h"

#include <QFileInfo>

QString OverwriteQuestion(const QString& path)
{
    return QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName());
}

QString ChooseSaveFile(QWidget* owner, const QString& filter, const QString& extension)
{
    // No default extension for the dialog: it would check the name as typed.
    const QString chosen =
        plat::GetSaveFileName(owner, QStringLiteral("Save As"), QString(), filter, QString());
    if (chosen.isEmpty())
        return {};
    const QString path = plat::AppendDefaultSuffix(chosen, extension);
    // Only a path changed by the suffix is checked here, since the dialog never saw that name; an
    // unchanged one is returned without a further question.
    if (path != chosen && QFileInfo::exists(path)) {
        const int answer = plat::ShowMessageBox(owner, OverwriteQuestion(path), QStringLiteral("Save As"),
                                                plat::MbYesNo | plat::MbIconWarning);
        if (answer != plat::IdYes)
            return {};
    }
    return path;
}
