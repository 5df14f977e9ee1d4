// The fader modules as a host meets them: registration into a registry file,
// creation by class id and ProgID through the loaded module, events, the
// property page, unregistration and the failure codes.
#include "activex/ActiveXControl.h"
#include "activex/AxDialogs.h"
#include "activex/ControlHost.h"
#include "activex/ControlModule.h"
#include "activex/ControlRegistry.h"
#include "activex/DlgInit.h"

#include "QtTestApp.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

QApplication& app()
{
    return testsupport::qtTestApp("fader_registration_test");
}

// Class ids are kept as text because the tests both paste them into registry key names and turn
// them into QUuid values for comparison.
struct ModuleCase {
    std::string name;
    QString path;
    QString clsid, progId, libid, pageClsid, pageProgId, libraryName;
    // The two modules number their properties differently: dispid 3 is the maximum on the Hfader
    // but the minimum on the Vfader, whose maximum is dispid 4. Code that reads the maximum of
    // either fader has to go through maxDispid.
    int maxDispid, defaultMax;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ModuleCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ModuleCase& c, std::ostream* os)
{
    *os << c.name;
}

// The order matters: the dialog test takes entry 0 as the horizontal class and entry 1 as the
// vertical one. The names matter too, since some expectations branch on them and they become the
// suffix of each test's name.
const std::vector<ModuleCase>& modules()
{
    static const std::vector<ModuleCase> m = {
        {"Hfader", QStringLiteral(HFADER_MODULE_PATH), "{51FED8A0-F764-4AF2-97CE-C821735212CF}",
         "HFADER.HfaderCtrl.1", "{06E18616-096A-4BCA-AA3C-51F17EB25BC8}",
         "{58424917-D72E-4653-887E-10B355BE64FB}", "HFADER.HfaderPropPage.1", "HFADERLib", 3, 10},
        {"Vfader", QStringLiteral(VFADER_MODULE_PATH), "{810499A7-6C6A-485C-8FDB-CF7B61700095}",
         "Vfader.VfaderCtrl.1", "{BB05FD86-ED1C-4EB4-B997-78DE6AD5837A}",
         "{FC5646AC-E7A5-48D8-886D-1C91BFF5E44F}", "Vfader.VfaderPropPage.1", "VfaderLib", 4, 120},
    };
    return m;
}

// Runs each test once per module, with a temporary registry file of its own. The file's path
// reaches the host through an environment variable, so a test can redirect the host midway by
// changing the variable. Checks then read the file back through reload() instead of asking the
// object that wrote it.
class FaderModule : public ::testing::TestWithParam<ModuleCase> {
protected:
    void SetUp() override
    {
        app();
        ASSERT_TRUE(dir_.isValid());
        registry_ = dir_.filePath(QStringLiteral("controls.reg"));
        // This has to come before the first host call of a test, or registration would not go to
        // the temporary file. The variable belongs to the whole process, hence its removal in
        // TearDown, which gtest runs even after a failed ASSERT in the test body.
        qputenv("SONVARA_CONTROL_REGISTRY", registry_.toLocal8Bit());
    }
    void TearDown() override { qunsetenv("SONVARA_CONTROL_REGISTRY"); }
    // The module object of the loaded module, reached through its export.
    ax::ControlModule* loadedModule()
    {
        QString error;
        auto get = reinterpret_cast<ax::AxControlModuleFn>(
            ax::moduleSymbol(GetParam().path, "AxControlModule", &error));
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
        // Callers therefore have to check the result for null themselves.
        EXPECT_NE(get, nullptr) << error.toStdString();
        return get ? get() : nullptr;
    }
    // Registration through the host is expected to store absolute paths, so tests that call
    // registerServer directly pass one as well.
    QString modulePath() const { return QFileInfo(GetParam().path).absoluteFilePath(); }
    // The test's registry file, whose writes fail when `fails` says so of the
    // content about to be written; others go to the file as usual.
    ax::ControlRegistry failingWhen(std::function<bool(const QByteArray& content)> fails)
    {
        // The predicate is captured by copy because the returned registry outlives this function's
        // parameter. It is given the whole content of the file, so a test can pick the save that
        // fails by which sections are present or absent.
        return ax::ControlRegistry(registry_, [fails](const QString& path, const QByteArray& content) {
            if (fails(content))
                return plat::FileResult{false, path + QStringLiteral(": refused by the test"),
                                        QStringLiteral("refused by the test")};
            return plat::WriteFileBytes(path, content);
        });
    }
    ax::ControlRegistry reload()
    {
        // A fresh object loaded from disk shows what was really saved, including after a refused
        // write, when the writing registry's own memory may differ from the file.
        ax::ControlRegistry r(registry_);
        EXPECT_TRUE(r.load());
        return r;
    }
    QTemporaryDir dir_;
    QString registry_;
    // Declared last and so destroyed first, while the temporary directory still exists.
    ax::ControlHost host_;
};

TEST_P(FaderModule, RegisterCreateAndUnregister)
{
    const ModuleCase& m = GetParam();
    const QUuid clsid = QUuid::fromString(m.clsid);
    QString error;
    ASSERT_EQ(host_.registerModule(m.path, &error), ax::S_OK) << error.toStdString();

    // This is a snapshot of the file. It does not follow later changes, which is why it is loaded
    // again after unregistration.
    ax::ControlRegistry reg = reload();
    EXPECT_EQ(reg.serverPath(clsid), QFileInfo(m.path).absoluteFilePath());
    EXPECT_EQ(reg.classIdFromProgId(m.progId), clsid);
    EXPECT_EQ(reg.progIdFromClassId(clsid), m.progId);
    EXPECT_EQ(reg.typeLibPath(QUuid::fromString(m.libid), QStringLiteral("1.0")),
              QFileInfo(m.path).absoluteFilePath());
    EXPECT_EQ(
        reg.value(QStringLiteral("TypeLib\\") + m.libid + QStringLiteral("\\1.0"), QStringLiteral("Name")),
        m.libraryName);
    EXPECT_EQ(reg.value(QStringLiteral("CLSID\\") + m.clsid), QString::fromStdString(m.name) + " Control");
    EXPECT_EQ(reg.value(QStringLiteral("CLSID\\") + m.clsid + QStringLiteral("\\MiscStatus\\1")), "131473");
    EXPECT_EQ(reg.value(QStringLiteral("CLSID\\") + m.pageClsid),
              QString::fromStdString(m.name) + " Property Page");
    EXPECT_EQ(reg.classIdFromProgId(m.pageProgId), QUuid::fromString(m.pageClsid));

    // By class id, and by ProgID: a new instance shows its defaults.
    ax::HResult hr = ax::E_FAIL;
    // Starting hr at E_FAIL makes the S_OK below proof that the call wrote it.
    std::unique_ptr<ax::ActiveXControl> byId(host_.createControl(clsid, nullptr, nullptr, &hr, &error));
    ASSERT_TRUE(byId) << error.toStdString();
    EXPECT_EQ(hr, ax::S_OK);
    EXPECT_EQ(byId->identity().name.toStdString(), m.name);
    EXPECT_EQ(byId->getProperty(m.maxDispid).toInt(), m.defaultMax);
    std::unique_ptr<ax::ActiveXControl> byProgId(
        host_.createControl(m.progId, nullptr, nullptr, &hr, &error));
    ASSERT_TRUE(byProgId) << error.toStdString();
    EXPECT_EQ(byProgId->identity().clsid, clsid);

    // The property page, by its own class id.
    std::unique_ptr<QWidget> page(host_.createInstance(QUuid::fromString(m.pageClsid), nullptr, &hr, &error));
    ASSERT_TRUE(page) << error.toStdString();
    EXPECT_EQ(page->objectName(), "200");
    EXPECT_EQ(page->windowTitle(), "General");
    // One comparison covers both modules: the Vfader page must have the edit field 201 and the
    // Hfader page must not.
    EXPECT_EQ(page->findChild<QLineEdit*>(QStringLiteral("201")) != nullptr, m.name == "Vfader");

    // While objects live the module stays; afterwards it may unload.
    EXPECT_EQ(host_.canUnloadModule(m.path), ax::S_FALSE);
    // The two controls and the page all count as live objects of the module, so each one has to go
    // before S_OK can be expected. The explicit resets do that here rather than at the end of the
    // scope.
    byId.reset();
    byProgId.reset();
    page.reset();
    EXPECT_EQ(host_.canUnloadModule(m.path), ax::S_OK);

    ASSERT_EQ(host_.unregisterModule(m.path, &error), ax::S_OK) << error.toStdString();
    reg = reload();
    EXPECT_TRUE(reg.serverPath(clsid).isEmpty());
    EXPECT_TRUE(reg.classIdFromProgId(m.progId).isNull());
    EXPECT_FALSE(reg.hasKey(QStringLiteral("TypeLib\\") + m.libid));
    EXPECT_FALSE(reg.hasKey(QStringLiteral("CLSID\\") + m.pageClsid));
    // Creation by class id and by ProgID must fail with the same code, although the ProgID lookup
    // already fails one step earlier, at finding the class id.
    EXPECT_EQ(host_.createControl(clsid, nullptr, nullptr, &hr), nullptr);
    EXPECT_EQ(hr, ax::REGDB_E_CLASSNOTREG);
    EXPECT_EQ(host_.createControl(m.progId, nullptr, nullptr, &hr), nullptr);
    EXPECT_EQ(hr, ax::REGDB_E_CLASSNOTREG);
    // A second unregistration finds no type library.
    EXPECT_EQ(host_.unregisterModule(m.path), ax::SELFREG_E_TYPELIB);
}

TEST_P(FaderModule, TypeLibraryFailureStopsBeforeAnyClass)
{
    const ModuleCase& m = GetParam();
    // The registry path names a directory: nothing can be written there.
    QDir(dir_.path()).mkdir(QStringLiteral("blocked"));
    qputenv("SONVARA_CONTROL_REGISTRY", dir_.filePath(QStringLiteral("blocked")).toLocal8Bit());
    // The number is written out rather than the named constant, so the test pins the value a
    // caller of the module receives.
    EXPECT_EQ(host_.registerModule(m.path), static_cast<ax::HResult>(0x80040200u));
    EXPECT_EQ(host_.unregisterModule(m.path), static_cast<ax::HResult>(0x80040200u));

    // A type library that cannot be saved: no class entry is written either.
    qputenv("SONVARA_CONTROL_REGISTRY", registry_.toLocal8Bit());
    ax::ControlModule* module = loadedModule();
    ASSERT_NE(module, nullptr);
    // The leading newline ties the match to a section header at the start of a line, so the same
    // text inside a value would not trigger the refusal.
    ax::ControlRegistry noTypeLib =
        failingWhen([](const QByteArray& content) { return content.contains("\n[TypeLib\\"); });
    EXPECT_EQ(module->registerServer(modulePath(), noTypeLib), ax::SELFREG_E_TYPELIB);
    ax::ControlRegistry reg = reload();
    // No keys at all shows that the type library is saved before any class entry and that its
    // failure ends the registration.
    EXPECT_TRUE(reg.keys().isEmpty());
}

TEST_P(FaderModule, ClassFailureAfterTheTypeLibrary)
{
    const ModuleCase& m = GetParam();
    ax::ControlModule* module = loadedModule();
    ASSERT_NE(module, nullptr);
    const QString classKey = QStringLiteral("CLSID\\") + m.clsid;
    // The closing bracket limits the match to the class key itself. A subkey header such as the
    // one ending in \MiscStatus\1 has a backslash at that place and does not match.
    const QByteArray classSection = '[' + classKey.toUtf8() + ']';
    // The save that holds only the type library passes, and the first save that includes the class
    // section is refused. Registration thus fails at its second stage.
    ax::ControlRegistry noClass =
        failingWhen([classSection](const QByteArray& content) { return content.contains(classSection); });
    EXPECT_EQ(module->registerServer(modulePath(), noClass), static_cast<ax::HResult>(0x80040201u));
    ax::ControlRegistry reg = reload();
    // The type library entry stays behind: a failed class registration does not roll back the
    // earlier step.
    EXPECT_TRUE(reg.hasKey(QStringLiteral("TypeLib\\") + m.libid + QStringLiteral("\\1.0")));
    EXPECT_FALSE(reg.hasKey(classKey));

    // Unregistering: the type library goes, then saving without the class fails.
    ASSERT_EQ(host_.registerModule(m.path), ax::S_OK);
    // The reverse predicate refuses any content that lacks the class. Saving the removal of the
    // type library still passes, as the class section is there at that point; saving the removal
    // of the class does not.
    ax::ControlRegistry keepClass =
        failingWhen([classSection](const QByteArray& content) { return !content.contains(classSection); });
    EXPECT_EQ(module->unregisterServer(keepClass), ax::SELFREG_E_CLASS);
    reg = reload();
    EXPECT_FALSE(reg.hasKey(QStringLiteral("TypeLib\\") + m.libid + QStringLiteral("\\1.0")));
    EXPECT_TRUE(reg.hasKey(classKey));
}

TEST_P(FaderModule, EntryPointsByName)
{
    const ModuleCase& m = GetParam();
    // The test registers nothing first: the exports and the class factory have to work without any
    // registry entry.
    for (const char* name : {"DllGetClassObject", "DllRegisterServer", "DllUnregisterServer",
                             "DllCanUnloadNow", "AxControlModule"})
        EXPECT_NE(ax::moduleSymbol(m.path, name), nullptr) << name;
    auto get = reinterpret_cast<ax::DllGetClassObjectFn>(ax::moduleSymbol(m.path, "DllGetClassObject"));
    ASSERT_NE(get, nullptr);
    ax::ClassFactory* factory = nullptr;
    const QUuid other = QUuid::fromString(QStringLiteral("{EEB73E69-E0E1-46F0-8839-B2635326D463}"));
    EXPECT_EQ(get(&other, &factory), ax::CLASS_E_CLASSNOTAVAILABLE);
    // A refused request must leave the pointer null, so a caller cannot mistake it for a usable
    // factory.
    EXPECT_EQ(factory, nullptr);
    const QUuid clsid = QUuid::fromString(m.clsid);
    ASSERT_EQ(get(&clsid, &factory), ax::S_OK);
    EXPECT_EQ(factory->classId(), clsid);
}

TEST_P(FaderModule, HostedControlDeliversEventsBeforeTheCallReturns)
{
    const ModuleCase& m = GetParam();
    ASSERT_EQ(host_.registerModule(m.path), ax::S_OK);
    std::unique_ptr<ax::ActiveXControl> c(host_.createControl(m.progId, nullptr));
    ASSERT_TRUE(c);
    // The position is set before advise, so an event from this call could not end up in the
    // recorded list.
    c->putProperty(1, 3);
    std::vector<std::pair<int, QList<qint32>>> seen;
    c->advise([&](int dispid, const QList<qint32>& args) { seen.emplace_back(dispid, args); });
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // sendEvent runs the handler before it returns, unlike postEvent, so the list can be checked
    // at once without an event loop.
    QApplication::sendEvent(c.get(), &up);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, 1);
    // The second argument is the new position: 3 plus one step for the Up key gives 4. The first
    // argument differs between the modules. The extra parentheses keep the commas in the braces
    // from splitting the macro's arguments.
    EXPECT_EQ(seen[0].second, (QList<qint32>{m.name == "Hfader" ? 96 : 10, 4}));
    EXPECT_EQ(c->getProperty(1).toInt(), 4);
}

TEST_P(FaderModule, HostHandsTheInstanceItsStream)
{
    const ModuleCase& m = GetParam();
    ASSERT_EQ(host_.registerModule(m.path), ax::S_OK);
    QByteArray stream = QByteArray::fromHex("00000000"
                                            "00000100"
                                            "08040000"
                                            "8c0d0000"
                                            "00000000"
                                            "70feffff"
                                            "78000000"
                                            "00000000"
                                            "0300"
                                            "00");
    QString error;
    std::unique_ptr<ax::ActiveXControl> c(
        host_.createControl(QUuid::fromString(m.clsid), nullptr, &stream, nullptr, &error));
    ASSERT_TRUE(c) << error.toStdString();
    // Saving gives back the same bytes, so the host must have handed over the stream and the
    // control must have kept all of its values.
    EXPECT_EQ(c->saveStream(), stream);
    // A stream cut short creates nothing.
    const QByteArray cut = stream.left(30);
    // Preset to success, so that E_FAIL can only come from the call.
    ax::HResult hr = ax::S_OK;
    EXPECT_EQ(host_.createControl(QUuid::fromString(m.clsid), nullptr, &cut, &hr, &error), nullptr);
    EXPECT_EQ(hr, ax::E_FAIL);
}

// Not part of the fixture, because it needs both modules registered in one file. It therefore sets
// and removes the registry variable itself.
TEST(FaderDialog, EffectPanelFadersComeFromTheDialogRecords)
{
    app();
    QTemporaryDir dir;
    qputenv("SONVARA_CONTROL_REGISTRY", dir.filePath(QStringLiteral("controls.reg")).toLocal8Bit());
    ax::ControlHost host;
    for (const auto& m : modules())
        ASSERT_EQ(host.registerModule(m.path), ax::S_OK);
    QString error;
    const auto records =
        ax::readDlgInitFile(ax::dlgInitFileName(QStringLiteral(DLGINIT_DIR "/zh"), 312), &error);
    ASSERT_TRUE(records) << error.toStdString();

    const QUuid h = QUuid::fromString(modules()[0].clsid), v = QUuid::fromString(modules()[1].clsid);
    QWidget panel;
    ax::HResult hr = ax::E_FAIL;
    // 1638 value fader, 1694 mix fader, and a fader the records do not mention.
    const auto controls = host.createDialogControls(
        &panel, {{1694, h, {115, 14, 190, 20}}, {1638, v, {340, 52, 42, 171}}, {1999, h, {0, 0, 186, 22}}},
        *records, &hr, &error);
    ASSERT_EQ(controls.size(), 3u) << error.toStdString();
    EXPECT_EQ(hr, ax::S_OK);
    auto* mix = panel.findChild<ax::ActiveXControl*>(QStringLiteral("1694"));
    auto* value = panel.findChild<ax::ActiveXControl*>(QStringLiteral("1638"));
    auto* plain = panel.findChild<ax::ActiveXControl*>(QStringLiteral("1999"));
    ASSERT_TRUE(mix && value && plain);
    EXPECT_EQ(mix->geometry(), QRect(115, 14, 190, 20));
    EXPECT_EQ(mix->getProperty(3).toInt(), 20);      // max
    EXPECT_EQ(mix->getProperty(4).toInt(), 3);       // ctrltype
    EXPECT_EQ(value->getProperty(3).toInt(), -400);  // min
    EXPECT_EQ(value->getProperty(5), QVariant(false));
    // Without a record the fader keeps its default maximum of 10, whereas the mix fader of the
    // same class takes 20 from its record.
    EXPECT_EQ(plain->getProperty(3).toInt(), 10);  // defaults
    // The stream's extent survives the placement: the window is 42 by 171 pixels, yet the saved
    // bytes still equal the record.
    EXPECT_EQ(value->saveStream(), *ax::controlStream(*records, 1638));

    // A class that is not registered: nothing of the dialog stays.
    QWidget other;
    // The registered class comes first on purpose: its control can be created before the second
    // entry fails, and it must then be gone from both the result and the parent widget.
    const auto none = host.createDialogControls(
        &other,
        {{1694, h, {}},
         {1718, QUuid::fromString(QStringLiteral("{13690F30-9DD6-49C4-8CF1-D4DC0FB2F71E}")), {}}},
        *records, &hr, &error);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(hr, ax::REGDB_E_CLASSNOTREG);
    EXPECT_TRUE(other.findChildren<ax::ActiveXControl*>().isEmpty());
    qunsetenv("SONVARA_CONTROL_REGISTRY");
}

// The generator names the cases after the module, giving for example
// Modules/FaderModule.EntryPointsByName/Hfader.
INSTANTIATE_TEST_SUITE_P(Modules, FaderModule, ::testing::ValuesIn(modules()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
