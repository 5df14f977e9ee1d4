/*
 * Fills a dialog with its controls and reads the records that give them their first state.
 * CreateHostedControls() goes from the registry to the built module and then to a placeholder
 * label. The record checks stand apart from it and report files that cannot be read.
 */
#include "HostedControls.h"

#include "ControlModules.h"
#include "activex/ControlModule.h"
#include "activex/DlgInit.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

#include <cstdio>

namespace {

// Nothing is written to the registry for a control made this way.
ax::ActiveXControl* CreateFromBuiltModule(QWidget* dialog, const ax::DialogControlTemplate& t,
                                          const std::vector<ax::DlgInitRecord>& records)
{
    // The path is empty for a class that is not hosted, and the caller then places the label.
    const QString path = BuiltModulePathOfClass(t.clsid);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return nullptr;
    auto get = reinterpret_cast<ax::DllGetClassObjectFn>(ax::moduleSymbol(path, "DllGetClassObject"));
    ax::ClassFactory* factory = nullptr;
    if (!get || ax::failed(get(&t.clsid, &factory)) || !factory)
        return nullptr;
    QWidget* w = factory->createInstance(dialog);
    auto* control = qobject_cast<ax::ActiveXControl*>(w);
    // A widget of another type is of no use here and is deleted, or it would stay behind as a
    // child of the dialog. Deleting a null `w` does nothing.
    if (!control) {
        delete w;
        return nullptr;
    }
    // A control without a record is kept as it was made; one that refuses its record is deleted,
    // which leaves the slot free for the label.
    if (const auto stream = ax::controlStream(records, t.id)) {
        if (ax::failed(control->loadStream(*stream))) {
            delete control;
            return nullptr;
        }
    }
    control->setObjectName(QString::number(t.id));
    control->setGeometry(t.rect);
    control->show();
    return control;
}

}  // namespace

std::vector<ax::DlgInitRecord> ReadDialogRecords(const QString& dir, int dialogId)
{
    // A missing file and an unreadable one both end as an empty list; CheckDialogRecords() is the
    // call that gives the reason.
    if (auto r = ax::readDlgInitFile(ax::dlgInitFileName(dir, dialogId)))
        return std::move(*r);
    return {};
}

std::vector<DialogRecordProblem> CheckDialogRecords(const QString& dir, const std::vector<int>& dialogIds)
{
    std::vector<DialogRecordProblem> problems;
    for (int id : dialogIds) {
        const QString path = ax::dlgInitFileName(dir, id);
        QString why;
        if (!ax::readDlgInitFile(path, &why))
            problems.push_back({id, path, why});
    }
    return problems;
}

std::vector<DialogRecordProblem> ReportDialogRecordProblems(const QString& dir,
                                                            const std::vector<int>& dialogIds)
{
    std::vector<DialogRecordProblem> problems = CheckDialogRecords(dir, dialogIds);
    for (const DialogRecordProblem& p : problems) {
        std::fprintf(stderr, "%s: cannot read the records of dialog %d from %s: %s\n",
                     qPrintable(QCoreApplication::applicationName()), p.dialogId, qPrintable(p.path),
                     qPrintable(p.reason));
    }
    std::fflush(stderr);
    return problems;
}

void CreateHostedControls(QWidget* dialog, const std::vector<ax::DialogControlTemplate>& controls,
                          const std::vector<ax::DlgInitRecord>& records)
{
    ax::ControlHost host;
    // A result with anything in it ends the work here, so the loop below runs when the call for
    // the whole set gave nothing.
    if (!host.createDialogControls(dialog, controls, records).empty())
        return;
    for (const ax::DialogControlTemplate& c : controls) {
        // One control per call keeps a failing class from stopping the rest. The && tries the
        // module when the registry gave nothing, and the label follows when both failed.
        if (host.createDialogControls(dialog, {c}, records).empty() &&
            !CreateFromBuiltModule(dialog, c, records))
            PlaceMissingControl(dialog, c.id, c.clsid, c.rect);
    }
}
