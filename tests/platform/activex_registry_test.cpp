// The control registry file: keys and values, the file form, lookups, the
// per-module registration steps and their failures.
#include "activex/ControlRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The identity is written out by hand and not built with namedIdentity, so that the ModuleIdentity
// test can hold the derived names against it. The made-up ids are easy to tell apart in a failure
// message.
ax::ModuleIdentity testIdentity()
{
    ax::ModuleIdentity id;
    id.name = QStringLiteral("Demo");
    id.controlClass = QStringLiteral("CDemoCtrl");
    id.clsid = QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    id.progId = QStringLiteral("DEMO.DemoCtrl.1");
    id.typeLibId = QUuid::fromString(QStringLiteral("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}"));
    id.libraryName = QStringLiteral("DEMOLib");
    id.dispInterface = QStringLiteral("_DDemo");
    id.dispIid = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    id.eventInterface = QStringLiteral("_DDemoEvents");
    id.eventIid = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-000000000002}"));
    id.pageClass = QStringLiteral("CDemoPropPage");
    id.pageClsid = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-000000000003}"));
    id.pageProgId = QStringLiteral("DEMO.DemoPropPage.1");
    return id;
}

// Each test gets a fixture of its own, hence a new temporary folder that is removed with it. No
// test sees the registry file of another.
class Registry : public ::testing::Test {
protected:
    // Only forms the path; nothing is created until a registry saves or a test writes the file.
    QString file(const char* name = "controls.reg") const { return dir_.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir_;
};

TEST_F(Registry, ValuesSurviveSaveAndLoad)
{
    // Neither "sub" nor "dir" exists yet, so the save below must create the folders on the way to
    // the file.
    ax::ControlRegistry r(file("sub/dir/controls.reg"));
    ASSERT_TRUE(r.load());  // a missing file is an empty registry
    EXPECT_TRUE(r.keys().isEmpty());
    struct Value {
        QString key, name, value;
    };
    // These values strain the text form: a default and a named value under one key, a path with
    // spaces, a value with a backslash, an equals sign and a line break, and a key that itself has
    // the brackets of a key line. Each must come back unchanged.
    const std::vector<Value> values = {
        {"CLSID\\{X}", "", "Demo Control"},
        {"CLSID\\{X}\\InprocServer32", "", "/opt/with space/libDemo.so"},
        {"CLSID\\{X}\\InprocServer32", "ThreadingModel", "Apartment"},
        {"odd", "name", "back\\slash = and\nnew line"},
        {"odd", "empty", ""},
        {"[bracketed]", "", "x"},
    };
    for (const auto& v : values)
        r.setValue(v.key, v.name, v.value);
    QString error;
    ASSERT_TRUE(r.save(&error)) << error.toStdString();

    // A second object has only the file to go by, so a value that was kept in memory but never
    // written is found missing.
    ax::ControlRegistry back(r.path());
    ASSERT_TRUE(back.load(&error)) << error.toStdString();
    for (const auto& v : values)
        EXPECT_EQ(back.value(v.key, v.name), v.value) << v.key.toStdString();
    EXPECT_EQ(back.keys(), r.keys());
    EXPECT_TRUE(back.value("nothing").isEmpty());
}

TEST_F(Registry, RemoveTreeTakesSubkeysOnly)
{
    ax::ControlRegistry r(file());
    // "AB" starts with the letter of "A" but is no subkey of it. Removal by bare prefix would take
    // it too; the match has to end at the key or at a backslash.
    for (const char* k : {"A", "A\\B", "A\\B\\C", "AB", "B"})
        r.setValue(QString::fromLatin1(k), {}, "1");
    r.removeTree("A");
    EXPECT_EQ(r.keys(), (QStringList{"AB", "B"}));
}

TEST_F(Registry, UnreadableOrMalformedFilesAreErrors)
{
    struct Case {
        std::string name;
        QByteArray content;
        bool ok;
    };
    // The good file shows the syntax: a semicolon starts a comment, blank lines are skipped and @
    // stands for the default value. The others each break one rule, and a value before any key
    // fails although a proper key follows.
    const std::vector<Case> cases = {
        {"comments and blanks", "; note\n\n[K]\n@=v\n", true},
        {"value before any key", "name=v\n[K]\n", false},
        {"line without =", "[K]\njunk\n", false},
        {"empty name", "[K]\n=v\n", false},
    };
    for (const auto& c : cases) {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        // Closing writes out the buffered bytes; the registry opens the file by its path and would
        // otherwise find it empty.
        f.close();
        ax::ControlRegistry r(file());
        // A value set before loading must be gone afterwards, whether the load succeeds or fails.
        // Loading replaces the content and does not merge into it.
        r.setValue("stale", {}, "x");
        QString error;
        EXPECT_EQ(r.load(&error), c.ok) << c.name;
        EXPECT_EQ(error.isEmpty(), c.ok) << c.name;
        EXPECT_FALSE(r.hasKey("stale")) << c.name;
    }
    // A folder of that name exists but cannot be read as a file. It must be an error and not be
    // taken for a missing file, which loads as an empty registry.
    QDir(dir_.path()).mkdir("adir");
    ax::ControlRegistry d(file("adir"));
    EXPECT_FALSE(d.load());
    EXPECT_FALSE(d.save());
}

TEST_F(Registry, FailedSaveKeepsThePreviousFile)
{
    ax::ControlRegistry r(file());
    r.setValue("K", {}, "first");
    ASSERT_TRUE(r.save());
    // The second argument takes the place of the file writing step. This one reports a full disk
    // and touches nothing, so the "first" on disk must survive and the reason must reach the
    // caller of save.
    ax::ControlRegistry failing(file(), [](const QString& path, const QByteArray&) {
        return plat::FileResult{false, path + QStringLiteral(": disk full"), QStringLiteral("disk full")};
    });
    ASSERT_TRUE(failing.load());
    failing.setValue("K", {}, "second");
    QString error;
    EXPECT_FALSE(failing.save(&error));
    EXPECT_TRUE(error.contains("disk full")) << error.toStdString();
    ax::ControlRegistry back(file());
    ASSERT_TRUE(back.load());
    EXPECT_EQ(back.value("K"), "first");
}

TEST_F(Registry, DefaultPathFollowsTheEnvironment)
{
    // The variable belongs to the whole process. It is removed again before the second check,
    // which needs the path without it, and so that later tests do not inherit it.
    qputenv("SONVARA_CONTROL_REGISTRY", file("env.reg").toLocal8Bit());
    EXPECT_EQ(ax::ControlRegistry::defaultPath(), file("env.reg"));
    qunsetenv("SONVARA_CONTROL_REGISTRY");
    // Only the end is compared, since the folder in front depends on the user and the machine.
    EXPECT_TRUE(ax::ControlRegistry::defaultPath().endsWith("/sonvara/controls.reg"));
}

TEST_F(Registry, ModuleRegistrationEntries)
{
    const ax::ModuleIdentity id = testIdentity();
    ax::ControlRegistry r(file());
    // Both steps write the file themselves: r is never saved here, yet a second object finds the
    // entries on disk.
    ASSERT_TRUE(r.registerTypeLib(id, "/m/libDemo.so"));
    ASSERT_TRUE(r.registerClasses(id, "/m/libDemo.so"));

    ax::ControlRegistry back(file());
    ASSERT_TRUE(back.load());
    struct Entry {
        QString key, name, value;
    };
    const QString c = "CLSID\\{11111111-2222-3333-4444-555555555555}";
    const QString t = "TypeLib\\{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}\\1.0";
    // Keys and texts are derived from the identity: the name "Demo" gives "Demo Control", "Demo
    // Property Page" and "Demo.hlp". The type library id must be stored in capitals, which
    // QUuid::toString does not give by itself.
    const std::vector<Entry> entries = {
        {c, "", "Demo Control"},
        {c + "\\InprocServer32", "", "/m/libDemo.so"},
        {c + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {c + "\\ProgID", "", "DEMO.DemoCtrl.1"},
        {c + "\\TypeLib", "", "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}"},
        {c + "\\Version", "", "1.0"},
        {c + "\\MiscStatus\\1", "", "131473"},
        {c + "\\ToolboxBitmap32", "", "/m/libDemo.so, 1"},
        {"DEMO.DemoCtrl.1\\CLSID", "", "{11111111-2222-3333-4444-555555555555}"},
        {"CLSID\\{00000000-0000-0000-0000-000000000003}", "", "Demo Property Page"},
        {"DEMO.DemoPropPage.1\\CLSID", "", "{00000000-0000-0000-0000-000000000003}"},
        {t, "", "Demo ActiveX Control module"},
        {t, "Name", "DEMOLib"},
        {t + "\\409\\linux", "", "/m/libDemo.so"},
        {t + "\\HelpFile", "", "Demo.hlp"},
        {"Interface\\{00000000-0000-0000-0000-000000000001}", "", "_DDemo"},
        {"Interface\\{00000000-0000-0000-0000-000000000001}", "Doc", "Dispatch interface for Demo Control"},
        {"Interface\\{00000000-0000-0000-0000-000000000002}", "Doc", "Event interface for Demo Control"},
    };
    for (const auto& e : entries)
        EXPECT_EQ(back.value(e.key, e.name), e.value) << e.key.toStdString();
    // The lookups lead from a class id to its library, from a ProgID to its class id, and from a
    // type library id with its version to the file. An unknown ProgID gives a null id.
    EXPECT_EQ(back.serverPath(id.clsid), "/m/libDemo.so");
    EXPECT_EQ(back.classIdFromProgId("DEMO.DemoCtrl.1"), id.clsid);
    EXPECT_TRUE(back.classIdFromProgId("NOPE.NopeCtrl.1").isNull());
    EXPECT_EQ(back.typeLibPath(id.typeLibId, "1.0"), "/m/libDemo.so");

    // Other entries of the file stay when the module leaves.
    back.setValue("Other\\Key", {}, "kept");
    ASSERT_TRUE(back.save());
    // r was built before the other entry was saved to the same file. That entry survives only if r
    // takes up the present content of the file before it writes, instead of writing back what it
    // remembers.
    ASSERT_TRUE(r.unregisterTypeLib(id));
    ASSERT_TRUE(r.unregisterClasses(id));
    // The file has changed behind this object, so it must be loaded again before its keys mean
    // anything.
    ASSERT_TRUE(back.load());
    EXPECT_EQ(back.keys(), QStringList{"Other\\Key"});
    QString error;
    EXPECT_FALSE(r.unregisterTypeLib(id, &error));  // nothing left to unregister
    EXPECT_FALSE(error.isEmpty());
}

// The names a module derives from its control's name and prefix are those
// the registry entries above are checked against; a prefix that is not the
// name in capitals (Vfader's) goes into the ProgIDs and the library as it is.
TEST(ModuleIdentity, NamesFollowTheControlNameAndPrefix)
{
    // Designated initialisers must follow the order in which the members are declared, so this
    // order cannot be changed freely.
    const ax::ModuleIds ids{.clsid = "{11111111-2222-3333-4444-555555555555}",
                            .typeLib = "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}",
                            .dispatch = "{00000000-0000-0000-0000-000000000001}",
                            .events = "{00000000-0000-0000-0000-000000000002}",
                            .page = "{00000000-0000-0000-0000-000000000003}"};
    const ax::ModuleIdentity hand = testIdentity();
    const ax::ModuleIdentity named = ax::namedIdentity(QStringLiteral("Demo"), QStringLiteral("DEMO"), ids);
    EXPECT_EQ(named.name, hand.name);
    EXPECT_EQ(named.controlClass, hand.controlClass);
    EXPECT_EQ(named.clsid, hand.clsid);
    EXPECT_EQ(named.progId, hand.progId);
    EXPECT_EQ(named.typeLibId, hand.typeLibId);
    EXPECT_EQ(named.libraryName, hand.libraryName);
    EXPECT_EQ(named.dispInterface, hand.dispInterface);
    EXPECT_EQ(named.dispIid, hand.dispIid);
    EXPECT_EQ(named.eventInterface, hand.eventInterface);
    EXPECT_EQ(named.eventIid, hand.eventIid);
    EXPECT_EQ(named.pageClass, hand.pageClass);
    EXPECT_EQ(named.pageClsid, hand.pageClsid);
    EXPECT_EQ(named.pageProgId, hand.pageProgId);

    // The prefix and the name are separate parts: "Vfader" as prefix, a dot, then the name with
    // "Ctrl.1" or "PropPage.1". Putting the prefix in capitals would give "VFADER.VfaderCtrl.1"
    // and fail.
    const ax::ModuleIdentity mixed =
        ax::namedIdentity(QStringLiteral("Vfader"), QStringLiteral("Vfader"), ids);
    EXPECT_EQ(mixed.progId, "Vfader.VfaderCtrl.1");
    EXPECT_EQ(mixed.libraryName, "VfaderLib");
    EXPECT_EQ(mixed.pageProgId, "Vfader.VfaderPropPage.1");
}

TEST_F(Registry, ModulesRegisteringAtOnceKeepEachOthersEntries)
{
    // Two installers at the same time, each registering its own modules.
    auto identityNo = [](int n) {
        ax::ModuleIdentity id = testIdentity();
        id.name = QStringLiteral("Demo%1").arg(n);
        // The number fills the last group of the id with leading zeros to 12 digits: 7 becomes
        // 000000000007 and 100 becomes 000000000100. Each module thus has a class id and a library
        // id of its own.
        id.clsid =
            QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-%1}").arg(n, 12, 10, QChar('0')));
        id.typeLibId =
            QUuid::fromString(QStringLiteral("{22222222-2222-3333-4444-%1}").arg(n, 12, 10, QChar('0')));
        id.progId = QStringLiteral("DEMO%1.DemoCtrl.1").arg(n);
        return id;
    };
    const QString path = file();
    // Each thread registers 15 modules, 0 to 14 and 100 to 114, with a new registry object each
    // time. They share nothing but the file. If reading, changing and writing it were not one
    // guarded step, a thread would overwrite entries the other had just added.
    auto work = [&](int first) {
        for (int n = first; n < first + 15; ++n) {
            ax::ControlRegistry r(path);
            const ax::ModuleIdentity id = identityNo(n);
            EXPECT_TRUE(r.registerTypeLib(id, "/m/lib.so"));
            EXPECT_TRUE(r.registerClasses(id, "/m/lib.so"));
        }
    };
    std::thread a(work, 0), b(work, 100);
    // The threads use path and identityNo by reference, so both must end before these go out of
    // scope, and before the file is checked.
    a.join();
    b.join();
    ax::ControlRegistry back(path);
    ASSERT_TRUE(back.load());
    // The first, the middle and the last module of each thread stand for its range; a lost update
    // would leave a null class id.
    for (int n : {0, 7, 14, 100, 107, 114})
        EXPECT_EQ(back.classIdFromProgId(QStringLiteral("DEMO%1.DemoCtrl.1").arg(n)), identityNo(n).clsid)
            << n;
}

}  // namespace
