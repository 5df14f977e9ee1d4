// The control base class and module object: dispatch by id with type
// conversion, synchronous events, persistence, class factories.
#include "activex/ActiveXControl.h"
#include "activex/AxDialogs.h"
#include "activex/ControlModule.h"
#include "activex/ControlRegistry.h"

#include "QtTestApp.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Qt needs a QApplication before the first widget is made, so each test here calls this before it
// creates a control, dialog or module.
QApplication& app()
{
    return testsupport::qtTestApp("activex_control_test");
}

// Built once on first use and kept until the program ends, so the reference stays valid for the
// controls, pages and modules made from it.
const ax::ModuleIdentity& demoIdentity()
{
    static const ax::ModuleIdentity id = [] {
        ax::ModuleIdentity i;
        i.name = QStringLiteral("Demo");
        i.controlClass = QStringLiteral("CDemoCtrl");
        i.clsid = QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
        i.progId = QStringLiteral("DEMO.DemoCtrl.1");
        i.typeLibId = QUuid::fromString(QStringLiteral("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}"));
        i.libraryName = QStringLiteral("DEMOLib");
        i.pageClsid = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-000000000003}"));
        i.pageProgId = QStringLiteral("DEMO.DemoPropPage.1");
        // The ids and types must agree with the bindings in DemoCtrl's constructor: the id picks
        // the getter and setter, and the declared type decides how a value put from outside is
        // converted.
        i.properties = {{1, "count", ax::VarType::I4},
                        {2, "kind", ax::VarType::I2},
                        {3, "flag", ax::VarType::Bool},
                        {4, "title", ax::VarType::BStr}};
        i.events = {{1, "ClickIn", {{"x", ax::VarType::XPosPixels}, {"y", ax::VarType::YPosPixels}}}};
        return i;
    }();
    return id;
}

// A control with one property of every kind; `recomputed` counts the
// after-exchange hook.
class DemoCtrl : public ax::ActiveXControl {
public:
    // Ties ids 1 to 4 to the fields. Each setter marks the control as modified itself; the
    // Dispatch test relies on that after a successful put.
    explicit DemoCtrl(QWidget* parent = nullptr) : ax::ActiveXControl(demoIdentity(), parent)
    {
        bindLong(
            1, [this] { return count; },
            [this](std::int32_t v) {
                count = v;
                setModified();
            });
        bindShort(
            2, [this] { return kind; },
            [this](std::int16_t v) {
                kind = v;
                setModified();
            });
        // The field is a 32-bit integer because exBool exchanges it in that form, so the getter
        // reduces it to true or false.
        bindBool(
            3, [this] { return flag != 0; },
            [this](bool v) {
                flag = v;
                setModified();
            });
        bindString(
            4, [this] { return title; },
            [this](const QString& v) {
                title = v;
                setModified();
            });
    }
    void fire(int a, int b) { fireEvent(1, {a, b}); }

    std::int32_t count = 0;
    std::int16_t kind = 0;
    std::int32_t flag = 0;
    QString title;
    // Holds the title as bytes during an exchange; outside one, title is the value that counts.
    QByteArray titleBytes;
    int recomputed = 0;

protected:
    // One routine serves saving, loading and resetting. The order of the calls is the order of the
    // values in the stream, and the last argument is the default a reset gives. The title needs a
    // step on each side: its bytes are filled before exString when saving and turned back into
    // text after it when loading. A reset counts as loading too, which is how title becomes
    // "TYPE#". Characters outside Latin-1 do not survive a save.
    void doPropExchange(ax::PropExchange& px) override
    {
        if (px.mode() == ax::PropExchange::Mode::Save)
            titleBytes = title.toLatin1();
        px.exLong("count", count, 6);
        px.exShort("kind", kind, -2);
        px.exBool("flag", flag, true);
        px.exString("title", titleBytes, "TYPE#");
        if (px.isLoading())
            title = QString::fromLatin1(titleBytes);
    }
    void onExchangeDone(ax::PropExchange::Mode) override { ++recomputed; }
    // At 96 pixels to the inch this is 1 by 0.5 inch, or 2540 by 1270 in hundredths of a
    // millimetre, the extent expected after a reset.
    QSize defaultExtentPixels() const override { return {96, 48}; }
};

struct PutCase {
    std::string name;
    int dispid;
    QVariant value;
    ax::HResult result;
    QVariant after;  // getter result on success
};

// gtest finds this through the argument's type, so it must stay in the namespace of PutCase.
void PrintTo(const PutCase& c, std::ostream* os)
{
    *os << c.name;
}

class Dispatch : public ::testing::TestWithParam<PutCase> { };

TEST_P(Dispatch, PutConvertsToTheDeclaredType)
{
    app();
    const PutCase& c = GetParam();
    DemoCtrl d;
    d.resetState();
    // Cleared after the reset, so that the flag checked below can come only from the put.
    d.setModifiedFlag(false);
    EXPECT_EQ(d.putProperty(c.dispid, c.value), c.result);
    if (c.result == ax::S_OK) {
        EXPECT_EQ(d.getProperty(c.dispid), c.after);
        EXPECT_TRUE(d.isModified());
    } else {
        // A refused value must not reach the setter, which would have set the flag.
        EXPECT_FALSE(d.isModified());
    }
}

// Text is accepted for a number if it reads as one: "12" passes, "abc" is a type mismatch. Numbers
// too large for the target are an overflow and are not cut: 2^40 for 32 bits, 40000 for 16 bits,
// whose highest value is 32767. For a Bool, any value but zero, such as 7, reads back as true.
INSTANTIATE_TEST_SUITE_P(
    Tables, Dispatch,
    ::testing::Values(PutCase{"LongFromLong", 1, QVariant(-400), ax::S_OK, QVariant(qint32(-400))},
                      PutCase{"LongFromShort", 1, QVariant::fromValue<short>(3), ax::S_OK,
                              QVariant(qint32(3))},
                      PutCase{"LongFromBool", 1, QVariant(true), ax::S_OK, QVariant(qint32(1))},
                      PutCase{"LongFromNumericText", 1, QVariant("12"), ax::S_OK, QVariant(qint32(12))},
                      PutCase{"LongFromText", 1, QVariant("abc"), ax::DISP_E_TYPEMISMATCH, {}},
                      PutCase{"LongFromNothing", 1, QVariant(), ax::DISP_E_TYPEMISMATCH, {}},
                      PutCase{"LongOverflow", 1, QVariant(qint64(1) << 40), ax::DISP_E_OVERFLOW, {}},
                      PutCase{"ShortFromLong", 2, QVariant(-5), ax::S_OK, QVariant::fromValue<short>(-5)},
                      PutCase{"ShortOverflow", 2, QVariant(40000), ax::DISP_E_OVERFLOW, {}},
                      PutCase{"BoolFromLong", 3, QVariant(7), ax::S_OK, QVariant(true)},
                      PutCase{"BoolFromZero", 3, QVariant::fromValue<short>(0), ax::S_OK, QVariant(false)},
                      PutCase{"StringFromText", 4, QVariant("PEQ#PEQ#"), ax::S_OK, QVariant("PEQ#PEQ#")},
                      PutCase{"UnknownId", 9, QVariant(1), ax::DISP_E_MEMBERNOTFOUND, {}}));

TEST(ActiveXControl, ByNameAndUnknownMembers)
{
    app();
    DemoCtrl d;
    // Names are matched without regard to case: COUNT and count are the same property.
    EXPECT_EQ(d.putPropertyByName("COUNT", 5), ax::S_OK);
    EXPECT_EQ(d.getPropertyByName("count").toInt(), 5);
    EXPECT_EQ(d.putPropertyByName("nothing", 5), ax::DISP_E_MEMBERNOTFOUND);
    // This form has no result code, so an invalid QVariant reports the unknown id; the form with
    // an output argument returns the code.
    EXPECT_FALSE(d.getProperty(42).isValid());
    QVariant v;
    EXPECT_EQ(d.getProperty(42, v), ax::DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(d.invoke(7), ax::DISP_E_MEMBERNOTFOUND);
}

TEST(ActiveXControl, EventsReachEverySinkBeforeTheFiringCallReturns)
{
    app();
    DemoCtrl d;
    std::vector<std::string> order;
    const int first = d.advise([&](int id, const QList<qint32>& a) {
        order.push_back("sink1 " + std::to_string(id) + " " + std::to_string(a[0]) + "," +
                        std::to_string(a[1]));
    });
    // Declared ahead of the lambda, which holds it by reference: the number arrives only when
    // advise returns, yet is in place by the time the sink runs.
    int second = 0;
    second = d.advise([&](int, const QList<qint32>&) {
        order.push_back("sink2");
        d.unadvise(second);  // a sink may leave while it runs
    });
    QObject::connect(&d, &ax::ActiveXControl::eventFired, [&](int id, const QList<qint32>& a) {
        order.push_back("signal " + std::to_string(id) + " " + std::to_string(a.size()));
    });
    d.fire(96, -5);
    // Compared straight after fire, with no event loop in between, so delivery must be
    // synchronous: sinks in the order they were added, the Qt signal last.
    EXPECT_EQ(order, (std::vector<std::string>{"sink1 1 96,-5", "sink2", "signal 1 2"}));
    order.clear();
    d.unadvise(first);
    d.fire(1, 2);
    // The second sink removed itself during the first event and the first has now been removed, so
    // only the signal is left.
    EXPECT_EQ(order, (std::vector<std::string>{"signal 1 2"}));
}

TEST(ActiveXControl, ResetLoadSave)
{
    app();
    DemoCtrl d;
    d.resetState();
    EXPECT_EQ(d.count, 6);
    EXPECT_EQ(d.kind, -2);
    EXPECT_EQ(d.flag, 1);
    EXPECT_EQ(d.title, "TYPE#");
    EXPECT_EQ(d.extentHimetric(), QSize(2540, 1270));
    EXPECT_EQ(d.recomputed, 1);

    // Numbers are stored low byte first. The third and fourth groups are the extent, 16 and 32;
    // after the fifth come count -1, kind 7 in two bytes, flag 0 in one, and the title as a length
    // byte 3 followed by "ABC".
    const QByteArray stream = QByteArray::fromHex("00000000"
                                                  "00000100"
                                                  "10000000"
                                                  "20000000"
                                                  "00000000"
                                                  "ffffffff"
                                                  "0700"
                                                  "00"
                                                  "03"
                                                  "414243");
    QString error;
    // Makes the control modified first, so that the check after the load shows the load clearing
    // the flag.
    d.putProperty(1, 99);
    EXPECT_TRUE(d.isModified());
    ASSERT_EQ(d.loadStream(stream, &error), ax::S_OK) << error.toStdString();
    EXPECT_FALSE(d.isModified());
    // One call of the hook came from the reset and one from the load.
    EXPECT_EQ(d.recomputed, 2);
    EXPECT_EQ(d.count, -1);
    EXPECT_EQ(d.kind, 7);
    EXPECT_EQ(d.flag, 0);
    EXPECT_EQ(d.title, "ABC");
    EXPECT_EQ(d.extentHimetric(), QSize(16, 32));
    // Saving must give back the same bytes, which ties the writing order to the reading order.
    EXPECT_EQ(d.saveStream(), stream);

    // A stream cut inside the properties changes nothing.
    EXPECT_EQ(d.loadStream(QByteArray::fromHex("00000000"
                                               "00000100"
                                               "01000000"
                                               "01000000"
                                               "00000000"
                                               "05000000"
                                               "09"),
                           &error),
              ax::E_FAIL);
    EXPECT_FALSE(error.isEmpty());
    // The cut stream still held a complete count of 5 and an extent of 1 by 1, and ended halfway
    // through kind. The old values show that nothing is applied until the whole stream has been
    // read.
    EXPECT_EQ(d.count, -1);
    EXPECT_EQ(d.kind, 7);
    EXPECT_EQ(d.extentHimetric(), QSize(16, 32));
}

TEST(ActiveXControl, AboutBoxAndPropertyPageTexts)
{
    app();
    ax::AboutBox box(demoIdentity());
    EXPECT_EQ(box.windowTitle(), "About Demo Control");
    QStringList texts;
    for (auto* l : box.findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains("Demo Control, Version 1.0"));
    auto* ok = box.findChild<QPushButton*>("1");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    // A horizontal unit is 1.5 pixels and a vertical one 1.625, with the fraction dropped: 260 *
    // 1.5 = 390 and 55 * 1.625 = 89.375, giving 89. For the page, 62 * 1.625 = 100.75 gives 100.
    EXPECT_EQ(box.size(), QSize(390, 89));  // 260 x 55 dialog units

    ax::PropertyPage page(demoIdentity());
    EXPECT_EQ(page.caption(), "General");
    EXPECT_EQ(page.objectName(), "200");
    EXPECT_EQ(page.size(), QSize(375, 100));  // 250 x 62 dialog units
}

TEST(ControlModule, FactoriesCountLiveObjects)
{
    app();
    ax::ControlModule module(demoIdentity(), [](QWidget* p) { return new DemoCtrl(p); }, {});
    ax::ClassFactory* factory = nullptr;
    EXPECT_EQ(module.getClassObject(
                  QUuid::fromString(QStringLiteral("{99999999-2222-3333-4444-555555555555}")), &factory),
              ax::CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(factory, nullptr);
    ASSERT_EQ(module.getClassObject(demoIdentity().clsid, &factory), ax::S_OK);
    // Holding a factory does not keep the module loaded; only the objects made by one count.
    EXPECT_EQ(module.canUnloadNow(), ax::S_OK);
    // Created without a parent, so the test owns the object and its deletion lowers the count.
    std::unique_ptr<QWidget> c(factory->createInstance(nullptr));
    // DemoCtrl has no Q_OBJECT macro, so qobject_cast cannot be used for it as it is for the page
    // below.
    auto* demo = dynamic_cast<DemoCtrl*>(c.get());
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->count, 6);  // created reset to its defaults
    ax::ClassFactory* pages = nullptr;
    ASSERT_EQ(module.getClassObject(demoIdentity().pageClsid, &pages), ax::S_OK);
    std::unique_ptr<QWidget> page(pages->createInstance(nullptr));
    EXPECT_NE(qobject_cast<ax::PropertyPage*>(page.get()), nullptr);
    // The control and the property page come from different factories but share the module's one
    // count.
    EXPECT_EQ(module.liveObjects(), 2);
    EXPECT_EQ(module.canUnloadNow(), ax::S_FALSE);
    c.reset();
    page.reset();
    EXPECT_EQ(module.canUnloadNow(), ax::S_OK);
}

TEST(ControlModule, RegisterServerCodes)
{
    app();
    QTemporaryDir dir;
    ax::ControlModule module(demoIdentity(), [](QWidget* p) { return new DemoCtrl(p); }, {});
    // The variable is read at each registration and not when the module is built, so the test can
    // set it afterwards and change it between calls.
    qputenv("SONVARA_CONTROL_REGISTRY", dir.filePath("r.reg").toLocal8Bit());
    EXPECT_EQ(module.registerServer("/m/libDemo.so"), ax::S_OK);
    EXPECT_EQ(module.unregisterServer(), ax::S_OK);
    // The first call removed the entries, so a second one finds no type library to remove and
    // reports that.
    EXPECT_EQ(module.unregisterServer(), ax::SELFREG_E_TYPELIB);
    // A registry file that cannot be read stops at the type library.
    qputenv("SONVARA_CONTROL_REGISTRY", dir.path().toLocal8Bit());
    EXPECT_EQ(module.registerServer("/m/libDemo.so"), ax::SELFREG_E_TYPELIB);
    // Removed so that later tests in this process do not use a path inside the temporary
    // directory, which is deleted when dir goes out of scope.
    qunsetenv("SONVARA_CONTROL_REGISTRY");
}

}  // namespace
