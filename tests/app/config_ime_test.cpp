// The input-method list of the device settings dialog: with no framework
// running it holds the keyboard alone; with a framework answering on a
// private D-Bus bus (a stand-in for fcitx5 or IBus) it lists the framework's
// methods, shows plain layouts as "English" and switches on a choice.
#include "ShellTestSupport.h"

#include "CDlgConfig.h"
#include "InputMethods.h"
#include "LinkGlobals.h"
#include "ModelProfile.h"
#include "Profile.h"

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sets an environment variable for the life of the object, restoring the
// previous value after.
class EnvVar {
public:
    // A null value means the variable is to be absent, while an empty but non-null string is set
    // as an empty value. The name is kept as a bare pointer, so it must outlive the object; the
    // tests pass string literals.
    EnvVar(const char* name, const QString& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        // Read before the change below, or the destructor would put back the test's own value.
        m_old = qgetenv(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }
    ~EnvVar()
    {
        // qgetenv gives an empty array both for an unset variable and for an empty one, so m_had
        // decides whether to restore or to remove.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// No session bus, no IBus: nothing in this environment can answer.
class NoFramework {
public:
    // A null QString unsets both bus addresses and the display. The two XDG folders point at an
    // empty temporary folder, so no socket or address file of the user's session is found through
    // them.
    NoFramework()
        : m_session("DBUS_SESSION_BUS_ADDRESS", QString()), m_ibus("IBUS_ADDRESS", QString()),
          m_runtime("XDG_RUNTIME_DIR", m_dir.path()), m_config("XDG_CONFIG_HOME", m_dir.path()),
          m_display("DISPLAY", QString())
    { }

private:
    // Must stay declared ahead of the EnvVar members: members are initialised in declaration
    // order, and m_runtime and m_config take this folder's path.
    QTemporaryDir m_dir;
    EnvVar m_session, m_ibus, m_runtime, m_config, m_display;
};

// A private bus (dbus-daemon) with the stand-in framework on it.
class FakeFramework {
public:
    explicit FakeFramework(const char* kind)
    {
        m_bus.setProgram(QStringLiteral("dbus-daemon"));
        // Without forking, the daemon stays the child process that the destructor terminates. It
        // prints its address on standard output, which is read back below.
        m_bus.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1"),
                            QStringLiteral("--address=unix:path=") + m_dir.filePath(QStringLiteral("bus"))});
        m_bus.start();
        if (!m_bus.waitForStarted(5000) || !m_bus.waitForReadyRead(5000))
            return;
        address = QString::fromLocal8Bit(m_bus.readLine()).trimmed();
        m_fake.setProgram(QStringLiteral(FAKE_IMFRAMEWORK_PATH));
        m_fake.setArguments({QString::fromLatin1(kind), address});
        m_fake.start();
        if (!m_fake.waitForStarted(5000))
            return;
        // Ends at the READY line, or with ready still false once 5 seconds pass without output or
        // the process exits.
        while (m_fake.waitForReadyRead(5000)) {
            if (m_fake.readLine().trimmed() == "READY") {
                ready = true;
                break;
            }
        }
    }
    ~FakeFramework()
    {
        m_fake.closeWriteChannel();
        if (!m_fake.waitForFinished(3000))
            m_fake.kill();
        m_bus.terminate();
        if (!m_bus.waitForFinished(3000))
            m_bus.kill();
    }
    // Switches the stand-in reported ("SET <name>" lines).
    QStringList Switches()
    {
        // Waits at most 200 ms for new output; with none, the lines gathered so far are returned.
        m_fake.waitForReadyRead(200);
        const QString out = QString::fromLocal8Bit(m_fake.readAll());
        for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            m_switches.push_back(line.trimmed());
        // The list accumulates over calls: after a second switch it holds both lines, so a later
        // check looks at last().
        return m_switches;
    }

    QString address;
    bool ready = false;

private:
    // Declared before the processes, so the folder with the bus socket is removed only after both
    // are gone.
    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_fake;
    QStringList m_switches;
};

QStringList Texts(const InputMethodList& list)
{
    QStringList t;
    for (const InputMethodRow& r : list.Rows())
        t.push_back(r.text);
    return t;
}

class InputMethodListTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApp(); }
};

TEST_F(InputMethodListTest, NoFrameworkGivesTheKeyboardAlone)
{
    NoFramework none;
    const InputMethodList list = InputMethodList::Query(QStringLiteral("English"));
    EXPECT_EQ(list.Source(), InputMethodList::Framework::None);
    EXPECT_EQ(Texts(list), QStringList{QStringLiteral("English")});
    EXPECT_EQ(list.CurrentRow(), 0);
    EXPECT_FALSE(list.Activate(0)) << "a choice does nothing";

    // In the dialog: one row, selected, in the dialog's language.
    TempSettings settings;
    plat::Profile::SetRegistryKey(QString::fromUtf8(CompanyKey), QString::fromUtf8(kCurrentProfile.appTitle));
    const APPLANG lang = ver_lang;
    // The language is changed only while the model and dialog are built, then put back; the row is
    // still expected in Chinese afterwards.
    ver_lang = LANG_CHS;
    CVxDATA d;
    d.InitData();
    CDlgConfig dlg(&d);
    ver_lang = lang;
    auto* combo = qobject_cast<QComboBox*>(dlg.Control(IDC_CFG_IME));
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("英语"));
    EXPECT_EQ(combo->currentIndex(), 0);
    QFile profile(plat::Profile::FilePath());
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    const QByteArray settingsBefore = profile.readAll();
    profile.close();
    const BYTE sysopt1 = d.sysopt1, sysopt2 = d.sysopt2;
    // QComboBox emits activated only for a user's choice, so the test emits it by hand.
    emit combo->activated(0);
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    EXPECT_EQ(profile.readAll(), settingsBefore) << "nothing of it reaches the profile";
    EXPECT_EQ(d.sysopt1, sysopt1);
    EXPECT_EQ(d.sysopt2, sysopt2);
}

TEST_F(InputMethodListTest, Fcitx5MethodsAreListedAndSwitched)
{
    NoFramework none;
    FakeFramework fake("fcitx5");
    ASSERT_TRUE(fake.ready) << "dbus-daemon and the stand-in must run";
    // Declared after NoFramework, so it is destroyed first: the variable goes back to unset, then
    // to the value from before the test.
    EnvVar session("DBUS_SESSION_BUS_ADDRESS", fake.address);

    InputMethodList list = InputMethodList::Query(QStringLiteral("English"));
    EXPECT_EQ(list.Source(), InputMethodList::Framework::Fcitx5);
    EXPECT_EQ(Texts(list),
              (QStringList{QStringLiteral("English"), QStringLiteral("Pinyin"), QStringLiteral("Mozc")}));
    EXPECT_EQ(list.CurrentRow(), 1);

    // Row 2 is shown as "Mozc", but the framework is told the method's own name, "mozc".
    EXPECT_TRUE(list.Activate(2));
    EXPECT_EQ(fake.Switches(), QStringList{QStringLiteral("SET mozc")});
    // A new query asks the framework again, which shows that the switch took effect there.
    EXPECT_EQ(InputMethodList::Query(QStringLiteral("English")).CurrentRow(), 2);

    // The dialog's list does the same on a choice.
    TempSettings settings;
    plat::Profile::SetRegistryKey(QString::fromUtf8(CompanyKey), QString::fromUtf8(kCurrentProfile.appTitle));
    CVxDATA d;
    d.InitData();
    CDlgConfig dlg(&d);
    auto* combo = qobject_cast<QComboBox*>(dlg.Control(IDC_CFG_IME));
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentIndex(), 2);
    // Setting the index does not emit activated, so the choice needs both calls. Row 0, shown as
    // "English", must switch to the layout keyboard-us.
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(fake.Switches().last(), QStringLiteral("SET keyboard-us"));
}

TEST_F(InputMethodListTest, IBusEnginesAreListedAndSwitched)
{
    NoFramework none;
    FakeFramework fake("ibus");
    ASSERT_TRUE(fake.ready) << "dbus-daemon and the stand-in must run";
    EnvVar ibus("IBUS_ADDRESS", fake.address);

    const InputMethodList list = InputMethodList::Query(QStringLiteral("English"));
    EXPECT_EQ(list.Source(), InputMethodList::Framework::IBus);
    EXPECT_EQ(Texts(list), (QStringList{QStringLiteral("English"), QStringLiteral("Intelligent Pinyin"),
                                        QStringLiteral("Anthy")}));
    EXPECT_EQ(list.CurrentRow(), 0);
    EXPECT_TRUE(list.Activate(1));
    EXPECT_EQ(fake.Switches(), QStringList{QStringLiteral("SET libpinyin")});
    EXPECT_EQ(InputMethodList::Query(QStringLiteral("English")).CurrentRow(), 1);
    // The three rows are 0 to 2, so 3 is the first index past the end and must be refused.
    EXPECT_FALSE(list.Activate(3));
}

TEST_F(InputMethodListTest, FrameworkThatWentAwayIsNotAsked)
{
    NoFramework none;
    QString address;
    {
        FakeFramework fake("fcitx5");
        ASSERT_TRUE(fake.ready);
        address = fake.address;
    }
    EnvVar session("DBUS_SESSION_BUS_ADDRESS", address);
    const InputMethodList list = InputMethodList::Query(QStringLiteral("English"));
    // A set but dead address must give the same result as none at all: the single keyboard row.
    EXPECT_EQ(list.Source(), InputMethodList::Framework::None);
    EXPECT_EQ(list.Rows().size(), 1);
}

}  // namespace
