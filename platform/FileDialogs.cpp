#include "FileDialogs.h"

#include "ModalDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

namespace plat {

namespace {
FileDialogHook g_hook;

QString Ask(const FileDialogCall& call, QWidget* owner)
{
    if (g_hook)
        return g_hook(call);
    ReleaseInputGrabs();
    QFileDialog dlg(owner, call.caption, call.directory, call.filter);
    dlg.setAcceptMode(call.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(call.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!call.defaultSuffix.isEmpty())
        dlg.setDefaultSuffix(call.defaultSuffix);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}
}  // namespace

void SetFileDialogHook(FileDialogHook hook)
{
    g_hook = std::move(hook);
}

QString AppendDefaultSuffix(const QString& path, const QString& defaultSuffix)
{
    if (path.isEmpty() || defaultSuffix.isEmpty())
        return path;
    const QString name = QFileInfo(path).fileName();
    if (name.contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + defaultSuffix;
}

QString GetOpenFileName(QWidget* owner, const QString& caption, const QString& directory,
                        const QString& filter)
{
    FileDialogCall call;
    call.save = false;
    call.caption = caption;
    call.directory = directory;
    call.filter = filter;
    call.ownerName = owner ? owner->objectName() : QString();
    return Ask(call, owner);
}

QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& directory,
                        const QString& filter, const QString& defaultSuffix)
{
    FileDialogCall call;
    call.save = true;
    call.caption = caption;
    call.directory = directory;
    call.filter = filter;
    call.defaultSuffix = defaultSuffix;
    call.ownerName = owner ? owner->objectName() : QString();
    return AppendDefaultSuffix(Ask(call, owner), defaultSuffix);
}

}  // namespace plat
