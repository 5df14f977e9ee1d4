#include "FileDialogs.h"

#include "MessageBox.h"
#include "ModalDialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLayout>
#include <QLocale>
#include <QScrollBar>
#include <QTreeView>
#include <QWidget>

namespace plat {

namespace {
FileDialogHook g_hook;

// The file dialog's own texts: installed translations give them in the
// program's language, as in the rest of the dialog.
QString DialogText(const char* text)
{
    return QCoreApplication::translate("QFileDialog", text);
}

QTreeView* DetailView(QFileDialog& dlg)
{
    return dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
}

// Widest text a column other than the name shows, for sizing before the
// folder is read (the sizes follow the texts once it is).
QStringList ColumnSamples(int column)
{
    const QLocale locale = QLocale::system();
    switch (column) {
    case 1:
        return {locale.formattedDataSize(1023), locale.formattedDataSize(Q_INT64_C(999) * 1024 * 1024 * 1024),
                locale.formattedDataSize(Q_INT64_C(999) * 1024)};
    case 2:
        return {
            QCoreApplication::translate("QFileSystemModel", "Folder"),
            QCoreApplication::translate("QAbstractFileIconProvider", "%1 File").arg(QStringLiteral("amf"))};
    case 3:
        return {locale.toString(QDateTime(QDate(2028, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat),
                locale.toString(QDateTime(QDate(2028, 9, 30), QTime(12, 58, 58)), QLocale::ShortFormat)};
    default: return {};
    }
}

int ColumnWidth(QTreeView& view, int column)
{
    const QFontMetrics fm(view.font());
    // A cell's text has the focus frame's margin, plus one pixel, on each side.
    const int margin = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    int width = view.header()->sectionSizeHint(column);
    for (const QString& s : ColumnSamples(column))
        width = std::max(width, fm.horizontalAdvance(s) + margin);
    return width;
}

// Size, type and date take the width of their texts; the name column takes
// what is left, so no column is cut while the dialog is wide enough.
void FitColumns(QFileDialog& dlg)
{
    QTreeView* view = DetailView(dlg);
    if (!view)
        return;
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < header->count(); ++c)
        header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    dlg.resize(std::max(dlg.width(), FileDialogMinimumWidth(dlg)), dlg.height());
}

QString Ask(const FileDialogCall& call, QWidget* owner)
{
    if (g_hook)
        return g_hook(call);
    ReleaseInputGrabs();
    QFileDialog dlg(owner, call.caption, call.directory, call.filter);
    // The program's own dialog, so it speaks the program's language; it never
    // asks about replacing a file (GetSaveFileName does, of the final name).
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    dlg.setAcceptMode(call.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(call.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setViewMode(QFileDialog::Detail);
    if (!call.defaultSuffix.isEmpty())
        dlg.setDefaultSuffix(call.defaultSuffix);
    FitColumns(dlg);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}

FileDialogCall MakeCall(bool save, QWidget* owner, const QString& caption, const QString& directory,
                        const QString& filter)
{
    FileDialogCall call;
    call.save = save;
    call.caption = !caption.isEmpty() ? caption : save ? SaveAsCaption() : OpenCaption();
    call.directory = directory;
    call.filter = filter;
    call.ownerName = owner ? owner->objectName() : QString();
    return call;
}
}  // namespace

void SetFileDialogHook(FileDialogHook hook)
{
    g_hook = std::move(hook);
}

QString OpenCaption()
{
    return DialogText("Open");
}

QString SaveAsCaption()
{
    return DialogText("Save As");
}

QString OverwriteQuestion(const QString& path)
{
    return DialogText("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName());
}

int FileDialogMinimumWidth(QFileDialog& dlg)
{
    QTreeView* view = DetailView(dlg);
    if (!view)
        return dlg.width();
    dlg.ensurePolished();
    if (dlg.layout())
        dlg.layout()->activate();
    // Everything beside the view's columns: places list, frames, margins and
    // the view's scroll bar.
    const int around =
        dlg.width() - view->viewport()->width() + view->verticalScrollBar()->sizeHint().width();
    int columns = QFontMetrics(view->font()).horizontalAdvance(QLatin1Char('w')) * 20;  // the name
    for (int c = 1; c < view->header()->count(); ++c)
        columns += ColumnWidth(*view, c);
    return around + columns;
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
    return Ask(MakeCall(false, owner, caption, directory, filter), owner);
}

QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& directory,
                        const QString& filter, const QString& defaultSuffix)
{
    FileDialogCall call = MakeCall(true, owner, caption, directory, filter);
    call.defaultSuffix = defaultSuffix;
    const QString path = AppendDefaultSuffix(Ask(call, owner), defaultSuffix);
    if (path.isEmpty())
        return {};
    if (QFileInfo::exists(path) &&
        ShowMessageBox(owner, OverwriteQuestion(path), call.caption, MbYesNo | MbIconWarning) != IdYes)
        return {};
    return path;
}

}  // namespace plat
