/*
 * Keeps one table of module names and class ids, and works out from it where each module lies and
 * whether it serves its class. The check tries the registered server first and the built module
 * second, and the report turns what is left into stderr lines and one box. The same table names
 * the module on the label that fills the slot of a missing control. A folder set for tests changes
 * each built path worked out after it.
 */
#include "ControlModules.h"

#include "CHfader.h"
#include "CKeyshift.h"
#include "CVfader.h"
#include "CZelList.h"
#include "MessageBox.h"
#include "ModelProfile.h"
#include "ProgramFolders.h"
#include "StringTable.h"
#include "activex/ControlHost.h"
#include "activex/ControlModule.h"
#include "activex/ControlRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include <cstdio>

namespace {

QString g_moduleDirForTesting;

// Loads the module at `path` and asks it for the class; the reason when that fails.
bool ServesClass(const QString& path, const QUuid& clsid, QString* reason)
{
    // The lookup gets `reason` to explain its own failure; a refusal by the entry point is worded
    // below. `reason` must not be null, because that branch writes through it.
    auto get = reinterpret_cast<ax::DllGetClassObjectFn>(ax::moduleSymbol(path, "DllGetClassObject", reason));
    if (!get)
        return false;
    ax::ClassFactory* factory = nullptr;
    // A success code without a factory counts as a failure too.
    if (ax::failed(get(&clsid, &factory)) || !factory) {
        *reason = QStringLiteral("%1 does not serve class %2").arg(path, ax::guidString(clsid));
        return false;
    }
    return true;
}

}  // namespace

const std::vector<HostedModule>& HostedControlModules()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Four ids come from the wrapper classes and so cannot drift from them; the one for Pagebar2
    // exists here as text.
    static const std::vector<HostedModule> modules = {
        {"Hfader", CHfader().ClassId()},
        {"Vfader", CVfader().ClassId()},
        {"Bandgrid", CZelList().ClassId()},
        {"Keyshift", CKeyshift().ClassId()},
        {"Pagebar2", QUuid(QStringLiteral("{343CD8F1-4040-4A96-A948-12EB4C78A38E}"))},
    };
    return modules;
}

QString ControlModuleDir()
{
    if (!g_moduleDirForTesting.isEmpty())
        return g_moduleDirForTesting;
    return ProgramModuleDir();
}

void SetControlModuleDirForTesting(const QString& dir)
{
    g_moduleDirForTesting = dir;
}

QString BuiltModulePathOfClass(const QUuid& clsid)
{
    // Hfader, for example, gives libHfader.so in the module folder. The path is put together
    // without a look at the disk, so callers must expect that the file is not there.
    for (const HostedModule& m : HostedControlModules()) {
        if (m.clsid == clsid)
            return QDir(ControlModuleDir())
                .absoluteFilePath(QStringLiteral("lib%1.so").arg(QLatin1String(m.name)));
    }
    return {};
}

std::vector<ModuleProblem> CheckControlModules()
{
    ax::ControlRegistry registry;
    // When the registry cannot be loaded, each registered path stays empty and the module is
    // judged by its built file alone.
    const bool haveRegistry = registry.load();
    std::vector<ModuleProblem> problems;
    for (const HostedModule& m : HostedControlModules()) {
        QString why;
        const QString registered = haveRegistry ? registry.serverPath(m.clsid) : QString();
        if (!registered.isEmpty() && ServesClass(registered, m.clsid, &why))
            continue;
        const QString built = BuiltModulePathOfClass(m.clsid);
        QString builtWhy;
        if (ServesClass(built, m.clsid, &builtWhy))
            continue;
        // Reached when both ways fail. The entry carries the built path and its reason; what went
        // wrong with a registered server, held in `why`, is not passed on.
        problems.push_back({QLatin1String(m.name), built, builtWhy});
    }
    return problems;
}

QString ControlModuleProblemText(const std::vector<ModuleProblem>& problems)
{
    const bool english = kCurrentProfile.startVerLang == 1;
    QString text = english ? QStringLiteral("These control modules cannot be loaded:\n")
                           : QStringLiteral("无法加载以下控件模块:\n");
    for (const ModuleProblem& p : problems)
        text += p.path + QLatin1Char('\n');
    text += english ? QStringLiteral("Their controls are missing from the pages.\nPlease reinstall.")
                    : QStringLiteral("页面上缺少这些控件。\n请重新安装。");
    return text;
}

std::vector<ModuleProblem> ReportControlModuleProblems(QWidget* owner)
{
    std::vector<ModuleProblem> problems = CheckControlModules();
    if (problems.empty())
        return problems;
    for (const ModuleProblem& p : problems) {
        std::fprintf(stderr, "%s: cannot load control module %s: %s\n",
                     qPrintable(QCoreApplication::applicationName()), qPrintable(p.path),
                     qPrintable(p.reason));
    }
    std::fflush(stderr);
    // The caption id is the plain one when startVerLang is 0 and lies one IDS_ENGLISH_OFFSET
    // higher when it is 1.
    plat::ShowMessageBox(owner, ControlModuleProblemText(problems),
                         RcStr(IDS_ERROR_CAPTION + IDS_ENGLISH_OFFSET * kCurrentProfile.startVerLang),
                         plat::MbOk | plat::MbIconError);
    return problems;
}

QWidget* PlaceMissingControl(QWidget* dialog, int id, const QUuid& clsid, const QRect& rect)
{
    // An unknown class has an empty path and so an empty file name; the label then shows the class
    // id.
    QString file = QFileInfo(BuiltModulePathOfClass(clsid)).fileName();
    if (file.isEmpty())
        file = ax::guidString(clsid);
    auto* label = new QLabel(file, dialog);
    // For id 1005 the name is "missing:1005", which a search for the control's own name, "1005",
    // does not find.
    label->setObjectName(QStringLiteral("missing:%1").arg(id));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Module and reason can stay empty because the text uses the path alone.
    label->setToolTip(ControlModuleProblemText({{QString(), BuiltModulePathOfClass(clsid), QString()}}));
    label->setStyleSheet(
        QStringLiteral("QLabel { color: #ff8080; border: 1px dashed #ff8080; font-size: 8pt; }"));
    label->setGeometry(rect);
    // A child added to a dialog that is already visible stays hidden until it is shown.
    label->show();
    return label;
}
