// The control modules the program hosts: the build's folder holds every one
// of them; a module that is missing, broken or serves the wrong class is named
// by its file, once, in an error box and on stderr, also when the program
// starts.
#include "CVxMICApp.h"
#include "ControlModules.h"
#include "ModelProfile.h"
#include "ShellTestSupport.h"
#include "StringTable.h"
#include "activex/ControlRegistry.h"

#include "CMainFrame.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// Copies the built control modules into temporary folders, leaves out, breaks or swaps some of
// them, and checks which ones the program then reports. ControlModulesTest redirects the registry
// and the module folder, UseFolderWith fills a folder, and the tests read the outcome from the
// returned problems, the recorded message boxes and captured stderr. The redirections are shared
// by the whole process, so each must be in place before a check runs and is taken back afterwards.
// ModuleFile ties a module name to its file: "Hfader" gives "libHfader.so".
QString ModuleFile(const char* name)
{
    return QStringLiteral("lib%1.so").arg(QLatin1String(name));
}

class ControlModulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApp();
        // An empty registry: every class comes from the module folder.
        qputenv("SONVARA_CONTROL_REGISTRY", settings.Path(QStringLiteral("controls.reg")).toLocal8Bit());
        // Read before a test redirects the folder, because UseFolderWith copies the real modules
        // from here.
        realDir = ControlModuleDir();
    }
    void TearDown() override
    {
        // The override and the environment variable would otherwise carry over into the next test
        // of the same process.
        SetControlModuleDirForTesting({});
        qunsetenv("SONVARA_CONTROL_REGISTRY");
    }

    // A module folder holding copies of the built modules but `leaveOut`,
    // and the files of `broken` replaced by text.
    void UseFolderWith(const std::set<std::string>& leaveOut, const std::set<std::string>& broken = {},
                       const std::map<std::string, std::string>& swapped = {})
    {
        for (const HostedModule& m : HostedControlModules()) {
            const QString to = folder.filePath(ModuleFile(m.name));
            // QFile::copy refuses to overwrite, so a second call on the same folder has to clear
            // the old file first.
            QFile::remove(to);
            // The order of the checks sets the precedence: a name in `leaveOut` wins over
            // `broken`, and `broken` wins over `swapped`.
            if (leaveOut.count(m.name))
                continue;
            if (broken.count(m.name)) {
                QFile f(to);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("not a module\n");
                continue;
            }
            // The key is the file to write and the value is the module whose content goes into it:
            // {"Vfader", "Hfader"} stores a copy of Hfader as libVfader.so.
            const auto s = swapped.find(m.name);
            const char* from = s == swapped.end() ? m.name : s->second.c_str();
            ASSERT_TRUE(QFile::copy(realDir + QLatin1Char('/') + ModuleFile(from), to)) << m.name;
        }
        SetControlModuleDirForTesting(folder.path());
    }

    TempSettings settings;
    QTemporaryDir folder;
    QString realDir;
};

TEST_F(ControlModulesTest, TheBuildHoldsEveryHostedModule)
{
    const std::vector<ModuleProblem> problems = CheckControlModules();
    // Each problem becomes its own failure with path and reason, which says more than a failed
    // check for an empty list.
    for (const ModuleProblem& p : problems)
        ADD_FAILURE() << p.path.toStdString() << ": " << p.reason.toStdString();
    std::set<std::string> names;
    for (const HostedModule& m : HostedControlModules())
        names.insert(m.name);
    EXPECT_EQ(names, (std::set<std::string>{"Hfader", "Vfader", "Bandgrid", "Keyshift", "Pagebar2"}));
}

TEST_F(ControlModulesTest, EachModuleThatCannotServeItsClassIsNamed)
{
    struct Case {
        const char* what;
        std::set<std::string> leaveOut, broken;
        std::map<std::string, std::string> swapped;
        std::set<std::string> named;
    };
    const Case cases[] = {
        {"all there", {}, {}, {}, {}},
        {"one missing", {"Hfader"}, {}, {}, {"Hfader"}},
        {"missing and broken",
         {"Pagebar2", "Keyshift"},
         {"Bandgrid"},
         {},
         {"Pagebar2", "Keyshift", "Bandgrid"}},
        // A module file that holds another control serves not the class asked for.
        {"wrong module", {}, {}, {{"Vfader", "Hfader"}}, {"Vfader"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        // Every case gets a new, empty folder with a new path. The previous folder moves into
        // `dir` and is deleted at the end of this pass, when the override already points to the
        // new one.
        folder.swap(dir);
        UseFolderWith(c.leaveOut, c.broken, c.swapped);
        std::set<std::string> named;
        for (const ModuleProblem& p : CheckControlModules()) {
            named.insert(p.module.toStdString());
            EXPECT_EQ(p.path, folder.filePath(ModuleFile(p.module.toLatin1().constData())));
            EXPECT_FALSE(p.reason.isEmpty());
        }
        EXPECT_EQ(named, c.named);
    }
}

TEST_F(ControlModulesTest, RegisteredModuleThatIsGoneFallsBackToTheBuiltOne)
{
    ax::ControlRegistry reg;
    for (const HostedModule& m : HostedControlModules())
        reg.setValue(QStringLiteral("CLSID\\") + ax::guidString(m.clsid) + QStringLiteral("\\InprocServer32"),
                     QString(), QStringLiteral("/nowhere/") + ModuleFile(m.name));
    ASSERT_TRUE(reg.save());
    // Proves that the saved entry can be read back; without this, the empty problem list below
    // could also mean that the entry never took effect. It relies on Hfader being first in the
    // hosted list.
    ASSERT_EQ(reg.serverPath(HostedControlModules()[0].clsid), QStringLiteral("/nowhere/libHfader.so"));
    EXPECT_TRUE(CheckControlModules().empty());
}

TEST_F(ControlModulesTest, ProblemsAreReportedOnceInABoxAndOnStderr)
{
    UseFolderWith({"Hfader", "Bandgrid"});
    UiRecorder ui;
    testing::internal::CaptureStderr();
    const std::vector<ModuleProblem> problems = ReportControlModuleProblems(nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(problems.size(), 2u);

    ASSERT_EQ(ui.boxes.size(), 1u);
    const plat::MessageBoxCall& box = ui.boxes[0];
    EXPECT_EQ(box.style, static_cast<unsigned>(plat::MbOk | plat::MbIconError));
    // The string id moves by 1000 per language: a startVerLang of 1 would give 1150 + 1000 = 2150.
    EXPECT_EQ(box.caption, RcStr(1150 + 1000 * kCurrentProfile.startVerLang));
    EXPECT_EQ(box.text, ControlModuleProblemText(problems));
    for (const char* name : {"Hfader", "Bandgrid"}) {
        const QString file = folder.filePath(ModuleFile(name));
        EXPECT_TRUE(box.text.contains(file)) << box.text.toStdString();
        EXPECT_NE(err.find("cannot load control module " + file.toStdString()), std::string::npos) << err;
    }
    EXPECT_FALSE(box.text.contains(QStringLiteral("libVfader.so")));
    // One line for each of the two modules; any further line written during the call fails the
    // test.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2);

    // Nothing to say, nothing said.
    UseFolderWith({});
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ReportControlModuleProblems(nullptr).empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // `ui` has been recording since the first report, so a count still at 1 means the second call
    // opened no box.
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(ControlModulesTest, StartUpNamesTheMissingModulesOnce)
{
    QTemporaryDir empty;
    SetControlModuleDirForTesting(empty.path());
    // COM1 to COM10 all name a path that this test never creates, so values set on the host
    // machine play no part.
    for (int n = 1; n <= 10; ++n)
        qputenv(QStringLiteral("COM%1").arg(n).toLatin1(),
                settings.Path(QStringLiteral("no-port")).toLocal8Bit());
    UiRecorder ui;
    testing::internal::CaptureStderr();
    // Declared outside the block because the labels are gone with the app, while their texts are
    // needed afterwards.
    QStringList standIns;
    {
        CVxMICApp app;
        ASSERT_TRUE(app.InitInstance({}));
        QApplication::processEvents();
        // No slot of the pages sits empty: each names the file it lacks.
        for (QLabel* l : app.Frame()->findChildren<QLabel*>()) {
            if (l->objectName().startsWith(QStringLiteral("missing:")))
                standIns << l->text();
        }
        app.ExitInstance();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    for (int n = 1; n <= 10; ++n)
        qunsetenv(QStringLiteral("COM%1").arg(n).toLatin1());

    int moduleBoxes = 0;
    for (const plat::MessageBoxCall& b : ui.boxes) {
        // Start-up may open other boxes too. One that names libHfader.so counts as the module box
        // and must then name every hosted module.
        if (!b.text.contains(QStringLiteral("libHfader.so")))
            continue;
        ++moduleBoxes;
        for (const HostedModule& m : HostedControlModules())
            EXPECT_TRUE(b.text.contains(empty.filePath(ModuleFile(m.name)))) << m.name;
    }
    EXPECT_EQ(moduleBoxes, 1);
    EXPECT_FALSE(standIns.isEmpty());
    for (const QString& t : standIns)
        EXPECT_TRUE(t.startsWith(QStringLiteral("lib")) && t.endsWith(QStringLiteral(".so")))
            << t.toStdString();
    for (const HostedModule& m : HostedControlModules()) {
        const std::string line =
            "cannot load control module " + empty.filePath(ModuleFile(m.name)).toStdString();
        const size_t at = err.find(line);
        EXPECT_NE(at, std::string::npos) << err;
        // Searches again one character past the first hit. If there was no hit, `at + 1` wraps to
        // 0 and finds nothing again, so only the check above fails.
        EXPECT_EQ(err.find(line, at + 1), std::string::npos) << "named twice: " << m.name;
    }
}

}  // namespace
