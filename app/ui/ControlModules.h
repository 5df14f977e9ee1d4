// The control modules the program's dialogs host, where the program finds
// them, and the start-up check that names every one it cannot load.
#pragma once

#include <QRect>
#include <QString>
#include <QUuid>
#include <vector>

class QWidget;

struct HostedModule {
    const char* name;  // module base name: lib<name>.so
    QUuid clsid;       // the control class the dialogs create
};

// The modules whose controls the program's dialogs create.
const std::vector<HostedModule>& HostedControlModules();

// The folder the modules are loaded from: the installed one beside the
// program when there is one, else the build's (see ProgramFolders.h).
QString ControlModuleDir();
// Lets a test point the program at another folder; empty restores the default.
void SetControlModuleDirForTesting(const QString& dir);

// The built module that serves `clsid`, in ControlModuleDir(); empty when the
// class is none of the hosted ones.
QString BuiltModulePathOfClass(const QUuid& clsid);

// A hosted module the program cannot load: the file it tried and why.
struct ModuleProblem {
    QString module;  // "Hfader"
    QString path;
    QString reason;
};

// Loads each hosted module the way the dialogs reach it (through the control
// registry, else from ControlModuleDir()) and asks it for its class.
std::vector<ModuleProblem> CheckControlModules();

// The box text that names every module file of `problems`, in the build's
// language.
QString ControlModuleProblemText(const std::vector<ModuleProblem>& problems);

// Runs the check; when a module fails, writes one line per module on stderr
// and shows one error box naming the files. Returns the problems found.
std::vector<ModuleProblem> ReportControlModuleProblems(QWidget* owner);

// What stands in a dialog's slot when its control cannot be made: a framed
// label naming the module file, so the slot never sits there empty. Named
// "missing:<dialog id>".
QWidget* PlaceMissingControl(QWidget* dialog, int id, const QUuid& clsid, const QRect& rect);
