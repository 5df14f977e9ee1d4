// The serial-port dialog against the emulated unit on pseudo-terminals: the
// radio of the saved port, OK reopening the port on the chosen number (also
// the one already open, also one that cannot be opened), the search finding
// the unit on COM4 or nothing anywhere, Cancel, and what a port change does
// to a connection and a granted system-manager access.
#include "lock_harness.h"
#include "PortWatch.h"

#include "UnitSimProcess.h"

#include "CDlgRS232Setup.h"
#include "SerialPort.h"
#include "SettingsReport.h"
#include "SettingsFaults.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using locktest::DialogScript;
using locktest::Log;
using locktest::PortEnv;
using locktest::RunningApp;
using unitsim::UnitSimProcess;

const QString kSettings = QStringLiteral("Settings");

QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The default -1 is a number none of these tests saves, so a missing key fails a comparison
// instead of passing as a port.
int SavedPort()
{
    return plat::Profile::GetInt(kSettings, QStringLiteral("RS232Port"), -1);
}

// The port is kept twice, as a number and as a name such as "COM4"; the tests check both so that
// the two cannot drift apart.
QString SavedPortString()
{
    return plat::Profile::GetString(kSettings, QStringLiteral("RS232PortString"));
}

// A serial line nobody answers on.
class DeadLine {
public:
    // Opens the master side of a pseudo-terminal. The slave can be opened only after grantpt and
    // unlockpt, so its name is stored only when both succeed; otherwise it stays empty and Ok() is
    // false. Nothing here reads or writes the master, so a request sent to the slave gets no
    // reply.
    DeadLine()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0)
            if (const char* s = ptsname(m_master))
                m_slave = s;
    }
    ~DeadLine()
    {
        if (m_master >= 0)
            close(m_master);
    }
    // A copy would close the same descriptor a second time.
    DeadLine(const DeadLine&) = delete;
    DeadLine& operator=(const DeadLine&) = delete;
    bool Ok() const { return !m_slave.empty(); }
    // Points the environment variable of the port at the slave device, so UseAsPort(2) sets COM2.
    // The object must outlive the use of the port, because its destructor closes the master.
    void UseAsPort(int n) const
    {
        qputenv(QStringLiteral("COM%1").arg(n).toLatin1().constData(), m_slave.c_str());
    }

private:
    int m_master = -1;
    std::string m_slave;
};

// Gives null, with a recorded failure, when the dialog is of another type. An ASSERT cannot stand
// in a function that returns a value, so the caller has to handle the null.
CDlgRS232Setup* AsSetup(QDialog& d)
{
    auto* dlg = qobject_cast<CDlgRS232Setup*>(&d);
    EXPECT_NE(dlg, nullptr);
    return dlg;
}

// Buttons are found by their control id as object name: 1 is OK, 2 is Cancel and 1588 starts the
// search. A failed ASSERT leaves only this function, and the caller goes on.
void Click(QDialog& d, int id)
{
    auto* b = d.findChild<QPushButton*>(QString::number(id));
    ASSERT_NE(b, nullptr) << id;
    b->click();
}

// Answer: choose COMn and press OK.
DialogScript::Answer ChooseAndOk(int port)
{
    // `port` is captured by value because the answer runs later, after this function has returned.
    return [port](QDialog& d) {
        CDlgRS232Setup* dlg = AsSetup(d);
        if (!dlg)
            return static_cast<int>(plat::DlgCancel);
        dlg->Radio(port)->click();
        Click(d, 1);
        return static_cast<int>(plat::DlgOk);
    };
}

TEST(Rs232Dialog, OpensOnTheSavedPortWithItsTexts)
{
    PortEnv env;
    struct Case {
        int saved;
        int selected;  // 0: no radio
    };
    // Saved ports 1 to 10 select their own radio. Numbers outside that range, here 0, 11 and -3,
    // leave all radios off and SelectedPort() at 0.
    const Case cases[] = {{1, 1}, {4, 4}, {10, 10}, {0, 0}, {11, 0}, {-3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        env.StartOn(c.saved);
        const AppServices services;
        CDlgRS232Setup dlg(services);
        EXPECT_EQ(dlg.objectName(), "219");
        EXPECT_EQ(dlg.SelectedPort(), c.selected);
        EXPECT_EQ(dlg.windowTitle(), LangStr(1171));
        EXPECT_EQ(dlg.findChild<QGroupBox*>("1083")->title(), LangStr(1172));
        EXPECT_EQ(dlg.findChild<QPushButton*>("1588")->text(), LangStr(1569));
        EXPECT_EQ(dlg.findChild<QPushButton*>("1")->text(), LangStr(1164));
        EXPECT_EQ(dlg.findChild<QPushButton*>("2")->text(), LangStr(1170));
        // The dialog is not shown, so isVisible() would be false for all its children; isHidden()
        // tells which ones were hidden on purpose.
        EXPECT_TRUE(dlg.findChild<QWidget*>("1096")->isHidden());
        EXPECT_TRUE(dlg.findChild<QWidget*>("1097")->isHidden());
        for (int n = 1; n <= 10; ++n) {
            // The radio ids follow the port number: COM1 is 1084 and COM10 is 1093. COM10 has its
            // mnemonic on the 0, since the 1 already belongs to COM1.
            QRadioButton* r = dlg.findChild<QRadioButton*>(QString::number(1083 + n));
            ASSERT_NE(r, nullptr) << n;
            EXPECT_EQ(r->text(), n < 10 ? QStringLiteral("COM&%1").arg(n) : QStringLiteral("COM1&0"));
        }
        if (c.saved == 4 && !ArtifactsDir().isEmpty()) {
            EXPECT_TRUE(dlg.grab().save(ArtifactsDir() + QStringLiteral("/rs232_dialog.png")));
        }
    }
}

TEST(Rs232Dialog, OkWithNoPortChosenChangesNothing)
{
    PortEnv env;
    env.StartOn(12);
    // The running port (5) and the saved one (12) differ on purpose, so that a copy of either into
    // the other would show. As 12 has no radio, OK has nothing to open, yet it still accepts the
    // dialog.
    rs232_port = 5;
    AppServices services;
    PortWatch ports(services);
    CDlgRS232Setup dlg(services);
    ASSERT_EQ(dlg.SelectedPort(), 0);
    Click(dlg, 1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(ports.opened.empty());
    EXPECT_TRUE(ports.closed.empty());
    EXPECT_EQ(rs232_port, 5);
    EXPECT_EQ(SavedPort(), 12);
}

// The program on COM4 with the unit there, connected, and system-manager
// access granted; another unit waits on COM2.
class Rs232OnUnit : public ::testing::Test {
protected:
    // The order matters: both units need their ports before the program starts, because the start
    // opens COM4. The frames and the log are cleared last, so a test sees only what it causes
    // itself.
    void SetUp() override
    {
        m_unit.UseAsPort(4);
        m_other.UseAsPort(2);
        m_env.StartOn(4);
        m_run = std::make_unique<RunningApp>([](ShellParts&) {});
        ASSERT_TRUE(m_run->started);
        ASSERT_TRUE(PortIsOpen());
        ASSERT_EQ(data().ConnectDevice(), 0);
        data().sysman_ok = 1;
        m_unit.Clear();
        m_other.Clear();
        Log().Clear();
    }
    CVxDATA& data() { return m_run->data(); }

    // Members are destroyed in reverse order, so the program goes first, while the dialog script,
    // the units and the port environment still exist.
    PortEnv m_env;
    UnitSimProcess m_unit{UNITSIM_PATH};
    UnitSimProcess m_other{UNITSIM_PATH};
    DialogScript m_dialogs;
    std::unique_ptr<RunningApp> m_run;
};

TEST_F(Rs232OnUnit, OkReopensTheSamePortAndKeepsTheConnection)
{
    // The watch is made after the start, so the opening of COM4 by the start is not in its lists.
    PortWatch ports(m_run->services());
    // The answer must be queued before Run, which opens the dialog and has finished with it when
    // it returns.
    m_dialogs.answers.push_back(ChooseAndOk(4));
    m_run->view()->Run(ShellCommand::Rs232Setup);

    EXPECT_EQ(m_dialogs.opened, (std::vector<QString>{"219"}));
    // Choosing the port already in use still closes and reopens it. The connection survives this,
    // but the system-manager access does not.
    EXPECT_EQ(ports.closed, (std::vector<int>{4}));
    EXPECT_EQ(ports.opened, (std::vector<int>{4}));
    EXPECT_TRUE(PortIsOpen());
    EXPECT_EQ(SavedPort(), 4);
    EXPECT_EQ(SavedPortString(), "COM4");
    EXPECT_TRUE(Log().boxes.empty());
    EXPECT_EQ(data().connected, 1) << "still the line the unit is connected on";
    EXPECT_EQ(data().sysman_ok, 0) << "closing the port ends the system-manager access";
    EXPECT_EQ(Log().Count("bar"), 0);
}

TEST_F(Rs232OnUnit, OkOpensAnotherPortOffline)
{
    PortWatch ports(m_run->services());
    m_dialogs.answers.push_back(ChooseAndOk(2));
    m_run->view()->Run(ShellCommand::Rs232Setup);

    EXPECT_EQ(ports.closed, (std::vector<int>{4}));
    EXPECT_EQ(ports.opened, (std::vector<int>{2}));
    EXPECT_EQ(rs232_port, 2);
    EXPECT_TRUE(PortIsOpen());
    EXPECT_EQ(SavedPort(), 2);
    EXPECT_EQ(SavedPortString(), "COM2");
    EXPECT_TRUE(Log().boxes.empty());
    EXPECT_EQ(data().connected, 0) << "the unit on COM2 is not connected";
    EXPECT_EQ(data().unlocked, 1);
    EXPECT_EQ(data().sysman_ok, 0);
    EXPECT_EQ(Log().barConnected, (std::vector<int>{0})) << "the bar shows offline";

    // The line open now is COM2's.
    EXPECT_EQ(data().FunAutoSearch(), 0);
    // The frames show which unit the request reached, which the port number alone would not prove.
    EXPECT_FALSE(m_other.Frames().empty());
    EXPECT_TRUE(m_unit.Frames().empty());
}

TEST_F(Rs232OnUnit, PortThatCannotBeOpenedIsReported)
{
    PortWatch ports(m_run->services());
    m_dialogs.answers.push_back(ChooseAndOk(7));
    m_run->view()->Run(ShellCommand::Rs232Setup);

    // The fixture puts no unit on COM7. The watch lists the attempt although the open fails, and
    // the number is kept both in rs232_port and in the settings.
    EXPECT_EQ(ports.opened, (std::vector<int>{7}));
    EXPECT_FALSE(PortIsOpen());
    EXPECT_EQ(rs232_port, 7);
    EXPECT_EQ(SavedPort(), 7) << "the next start tries it again";
    EXPECT_EQ(SavedPortString(), "COM7");
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, S(kCurrentProfile.rs232OpenFailText));
    EXPECT_EQ(Log().boxes[0].caption, S(kCurrentProfile.rs232OpenFailCaption));
    EXPECT_EQ(Log().boxes[0].style, plat::MbOk | plat::MbIconError);
    EXPECT_EQ(data().connected, 0);
    EXPECT_EQ(data().sysman_ok, 0);
    EXPECT_EQ(Log().barConnected, (std::vector<int>{0}));
}

TEST_F(Rs232OnUnit, CancelChangesNothing)
{
    PortWatch ports(m_run->services());
    m_dialogs.answers.push_back([](QDialog& d) {
        // The click on COM6 only moves the selection; without OK no port is closed, opened or
        // saved.
        AsSetup(d)->Radio(6)->click();
        Click(d, 2);
        return static_cast<int>(plat::DlgCancel);
    });
    m_run->view()->Run(ShellCommand::Rs232Setup);

    EXPECT_TRUE(ports.opened.empty());
    EXPECT_TRUE(ports.closed.empty());
    EXPECT_EQ(rs232_port, 4);
    EXPECT_EQ(SavedPort(), 4);
    EXPECT_TRUE(PortIsOpen());
    EXPECT_EQ(data().connected, 1);
    EXPECT_EQ(data().sysman_ok, 1);
}

TEST(Rs232Search, FindsTheUnitOnCom4)
{
    PortEnv env;
    // COM2 can be opened but stays silent, so the search has to give up waiting there, which is a
    // different case from a port that does not open.
    DeadLine com2;
    ASSERT_TRUE(com2.Ok());
    com2.UseAsPort(2);
    UnitSimProcess unit(UNITSIM_PATH);
    unit.UseAsPort(4);
    env.StartOn(1);  // COM1 names no device: the program starts without a port

    DialogScript dialogs;
    RunningApp run([](ShellParts&) {});
    ASSERT_TRUE(run.started);
    ASSERT_FALSE(PortIsOpen());

    PortWatch ports(run.services());
    int selected = -1;
    int resultAfterSearch = -1;
    // The results are copied out while the dialog is open, and the locals captured by reference
    // are still alive because Run calls the answer before it returns.
    dialogs.answers.push_back([&](QDialog& d) {
        CDlgRS232Setup* dlg = AsSetup(d);
        Click(d, 1588);
        selected = dlg->SelectedPort();
        resultAfterSearch = dlg->result();
        // Cancel after a successful search does not undo it: the checks below still find COM4 open
        // and saved.
        Click(d, 2);
        return static_cast<int>(plat::DlgCancel);
    });
    run.view()->Run(ShellCommand::Rs232Setup);

    EXPECT_EQ(ports.opened, (std::vector<int>{1, 2, 3, 4}));
    // The first 1 is the close of the port the program started on, made although it was not open.
    // Then 1, 2 and 3 are closed as each gives no unit, while 4 is left open.
    EXPECT_EQ(ports.closed, (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(selected, 4);
    EXPECT_EQ(resultAfterSearch, 0) << "the dialog stays open";
    EXPECT_EQ(rs232_port, 4);
    EXPECT_EQ(SavedPort(), 4);
    EXPECT_EQ(SavedPortString(), "COM4");
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, S(kCurrentProfile.rs232FoundText));
    EXPECT_EQ(Log().boxes[0].caption, plat::DefaultCaption());
    EXPECT_EQ(Log().boxes[0].style, plat::MbOk | plat::MbIconNone);

    // COM4 stays open with its reader running, and the unit is not connected.
    EXPECT_TRUE(PortIsOpen());
    EXPECT_EQ(run.data().connected, 0);
    unit.Clear();
    EXPECT_EQ(run.data().FunAutoSearch(), 0);
    EXPECT_FALSE(unit.Frames().empty());
}

TEST(Rs232Search, NoUnitAnywhereFallsBackToCom1)
{
    PortEnv env;
    DeadLine com3;
    ASSERT_TRUE(com3.Ok());
    com3.UseAsPort(3);
    env.StartOn(3);

    DialogScript dialogs;
    RunningApp run([](ShellParts&) {});
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(PortIsOpen());
    // Access is granted by hand, so that the check for 0 below shows the search has ended it.
    run.data().sysman_ok = 1;

    PortWatch ports(run.services());
    int selected = -1;
    dialogs.answers.push_back([&](QDialog& d) {
        Click(d, 1588);
        selected = AsSetup(d)->SelectedPort();
        return static_cast<int>(plat::DlgCancel);
    });
    run.view()->Run(ShellCommand::Rs232Setup);

    const std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(ports.opened, all) << "each port opened once";
    // Eleven closes stand against ten opens: first COM3 from the start, then 1 to 10 in turn, so
    // COM3 appears twice.
    std::vector<int> closes{3};
    closes.insert(closes.end(), all.begin(), all.end());
    EXPECT_EQ(ports.closed, closes) << "and closed once, after the port of the start";
    EXPECT_FALSE(PortIsOpen());
    // COM1 is selected and saved as the fallback number only; no port is open after the search.
    EXPECT_EQ(rs232_port, 1);
    EXPECT_EQ(SavedPort(), 1);
    EXPECT_EQ(SavedPortString(), "COM1");
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(run.data().sysman_ok, 0);
    ASSERT_EQ(Log().boxes.size(), 1u);
    EXPECT_EQ(Log().boxes[0].text, S(kCurrentProfile.rs232NoUnitText));
    EXPECT_EQ(Log().boxes[0].caption, S(kCurrentProfile.rs232NoUnitCaption));
    EXPECT_EQ(Log().boxes[0].style, plat::MbOk | plat::MbIconError);
}

// A port chosen with the mouse that the settings cannot keep: the user is
// told why, the settings file keeps its bytes, and the port is still opened
// on the chosen number for this run. A settings file with stray bytes after
// its keys is written anew (the old one kept beside it) with the new port.
TEST(Rs232Settings, APortTheSettingsCannotKeepIsTold)
{
    for (const char* name : kSettingsFaults) {
        SCOPED_TRACE(name);
        PortEnv env;
        SettingsFault fault(name);
        // A fault that cannot be set up where the test runs is skipped, not counted as a failure.
        if (!fault.Ready())
            continue;
        UnitSimProcess unit(UNITSIM_PATH);
        UnitSimProcess other(UNITSIM_PATH);
        unit.UseAsPort(4);
        other.UseAsPort(2);
        env.StartOn(4);
        ASSERT_EQ(SavedPort(), 4);

        DialogScript dialogs;
        RunningApp run([](ShellParts&) {});
        ASSERT_TRUE(run.started);
        ASSERT_TRUE(PortIsOpen());

        // The fault comes after the start, so the program has already read port 4 from good
        // settings and only the later save meets it.
        ASSERT_TRUE(fault.Apply(plat::Profile::FilePath()));
        Log().Clear();

        PortWatch ports(run.services());
        dialogs.answers.push_back([](QDialog& d) {
            // The dialog is shown first because the mouse clicks are sent to positions on its
            // widgets, as a user's would be.
            d.show();
            CDlgRS232Setup* dlg = AsSetup(d);
            QRadioButton* com2 = dlg->Radio(2);
            QTest::mouseClick(com2, Qt::LeftButton, {}, com2->rect().center());
            EXPECT_TRUE(com2->isChecked());
            auto* ok = d.findChild<QPushButton*>(QStringLiteral("1"));
            QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
            // Returning the dialog's own result passes on what the OK click really did, instead of
            // a fixed answer.
            return d.result();
        });
        run.view()->Run(ShellCommand::Rs232Setup);

        EXPECT_EQ(ports.opened, (std::vector<int>{2}));
        EXPECT_EQ(rs232_port, 2);
        EXPECT_TRUE(PortIsOpen());
        ASSERT_EQ(Log().boxes.size(), 1u);
        fault.ExpectTold(Log().boxes[0]);
        // With stray bytes the save succeeds and both keys hold COM2. With the other faults the
        // number stays 4, although the running port is already 2.
        if (fault.Stray()) {
            EXPECT_EQ(SavedPort(), 2);
            EXPECT_EQ(SavedPortString(), "COM2");
        } else {
            EXPECT_EQ(SavedPort(), 4) << "the saved port is the one before";
            EXPECT_NE(SavedPortString(), "COM2");
        }
    }
}

}  // namespace
