// The connect flow against the emulated unit on pseudo-terminals: the port
// search finding the unit on COM3, no unit anywhere (offline edits kept),
// read failures and their messages in order, disconnecting, the port number
// kept within COM1..COM10, and a picture of the connected main window.
#include "flow_harness.h"
#include "PortWatch.h"
#include "ProcessThreads.h"
#include "TestArtifacts.h"
#include "TestClock.h"

#include "UnitSimProcess.h"

#include "CDlgMenu.h"
#include "ConnectFlow.h"
#include "CTabViewCtrl.h"
#include "CMainFrame.h"
#include "ModelProfile.h"
#include "StringTable.h"
#include "Profile.h"
#include "SerialPort.h"
#include "SettingsReport.h"
#include "SettingsFaults.h"
#include "Transaction.h"

#include <QFile>
#include <QLabel>
#include <atomic>
#include <chrono>
#include <cstring>
#include <sys/stat.h>
#include <thread>
#include <gtest/gtest.h>

namespace {

using flowtest::BoxRecorder;
using flowtest::DeadLine;
using flowtest::RunningApp;
using flowtest::TestEnv;
using unitsim::UnitSimProcess;
using Bytes = std::vector<uint8_t>;

const QString kSettings = QStringLiteral("Settings");

QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The connect flow's own pauses, taken at once and kept: the link keeps the
// real clock, so the unit's answers are waited for as in the program.
AppServices WithFlowClock(TestClock& clock)
{
    AppServices services;
    services.clock = &clock;
    return services;
}

using ms = std::chrono::milliseconds;

// The link's clock while the flow works through dead lines and a unit: on a
// port in `silent` only the clock can end a wait, so there time passes at
// once; on any other port the unit answers and time is real.
class SilentPortsClock final : public linkclock::Clock {
public:
    explicit SilentPortsClock(std::vector<int> silent)
        : m_silent(std::move(silent)), m_previous(linkclock::Use(this))
    { }
    ~SilentPortsClock() override
    {
        linkclock::Use(m_previous);
        // No transaction in flight: no thread still holds this clock.
        std::lock_guard<std::recursive_mutex> transaction(TransactionMutex());
    }
    SilentPortsClock(const SilentPortsClock&) = delete;
    SilentPortsClock& operator=(const SilentPortsClock&) = delete;

    ms Now() override { return linkclock::Real().Now() + ms(m_skipped.load()); }
    void Sleep(ms d) override
    {
        if (std::find(m_silent.begin(), m_silent.end(), rs232_port) != m_silent.end())
            m_skipped += d.count();
        else
            linkclock::Real().Sleep(d);
    }

private:
    const std::vector<int> m_silent;
    std::atomic<long long> m_skipped{0};
    linkclock::Clock* m_previous;
};

size_t CountFrames(const std::vector<Bytes>& frames, Bytes head)
{
    size_t n = 0;
    for (const Bytes& f : frames) {
        if (f.size() >= head.size() && std::equal(head.begin(), head.end(), f.begin()))
            ++n;
    }
    return n;
}

// Position of the first frame that starts with head, or -1.
int FirstFrame(const std::vector<Bytes>& frames, Bytes head)
{
    for (size_t i = 0; i < frames.size(); ++i) {
        const Bytes& f = frames[i];
        if (f.size() >= head.size() && std::equal(head.begin(), head.end(), f.begin()))
            return static_cast<int>(i);
    }
    return -1;
}

QString ArtifactDir()
{
    return testsupport::artifactDir(QDir::tempPath());
}

CDlgMenu* Bar(RunningApp& run)
{
    return run.view()->findChild<CDlgMenu*>("324");
}

CTabViewCtrl* Pages(RunningApp& run)
{
    return run.view()->findChild<CTabViewCtrl*>("1545");
}

// Profile value written before the program starts.
void PresetPort(int n)
{
    plat::Profile::SetRegistryKey(QString::fromUtf8(CompanyKey), QString::fromUtf8(kCurrentProfile.appTitle));
    plat::Profile::WriteInt(kSettings, QStringLiteral("RS232Port"), n);
}

TEST(ConnectFlow, FindsTheUnitOnCom3AndSavesThePort)
{
    TestEnv env;
    DeadLine com1, com2;
    ASSERT_TRUE(com1.Ok() && com2.Ok());
    com1.UseAsPort(1);
    com2.UseAsPort(2);
    UnitSimProcess unit(UNITSIM_PATH);
    unit.UseAsPort(3);
    PresetPort(1);

    BoxRecorder boxes;
    TestClock flowClock{TestClock::Detached{}};
    RunningApp run(WithFlowClock(flowClock));
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(PortIsOpen()) << "COM1 opens at start-up";
    ASSERT_TRUE(boxes.calls.empty());
    CTabViewCtrl* pages = Pages(run);
    ASSERT_NE(pages, nullptr);
    const int loadsBefore = pages->Page(PAGE_MUSIC)->ActivationCount();

    PortWatch ports(run.services());
    {
        SilentPortsClock linkClock({1, 2});
        run.view()->ToggleConnect();
    }
    EXPECT_EQ(flowClock.Sleeps(), std::vector<ms>{ms(400)}) << "a pause after connecting, no retries";

    // COM1 and COM2 were tried and given up, COM3 answered and stays open.
    EXPECT_EQ(ports.opened, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ports.closed, (std::vector<int>{1, 1, 2})) << "the port of the start, then COM1, COM2";
    EXPECT_EQ(rs232_port, 3);
    EXPECT_TRUE(PortIsOpen());
    EXPECT_EQ(plat::Profile::GetInt(kSettings, QStringLiteral("RS232Port"), 0), 3);
    EXPECT_EQ(plat::Profile::GetString(kSettings, QStringLiteral("RS232PortString")), "COM3");
    EXPECT_EQ(plat::Profile::GetInt(kSettings, QStringLiteral("ZelFirmTypeV100"), 0), 6);

    // The dead lines heard the probe, the unit the whole exchange.
    for (DeadLine* line : {&com1, &com2}) {
        const auto rx = line->Received();
        EXPECT_GE(std::count(rx.begin(), rx.end(), 0xF3), 10);
    }
    CVxDATA& data = run.doc()->m_data;
    EXPECT_EQ(data.connected, 1);
    EXPECT_EQ(data.link_mode, 2);
    EXPECT_EQ(data.dev_type, 6);
    const auto frames = unit.Frames();
    const int search = FirstFrame(frames, {0x30, 0xA0});
    const int connect = FirstFrame(frames, {0x30, 0x51});
    const int presets = FirstFrame(frames, {0x58, 0x2A});
    const int state = FirstFrame(frames, {0x50, 0x12});
    const int dsp = FirstFrame(frames, {0x59, 0x06});
    const int dir = FirstFrame(frames, {0x50, 0x31});
    EXPECT_GE(search, 0);
    EXPECT_LT(search, connect);
    EXPECT_LT(connect, presets);
    EXPECT_LT(presets, state);
    EXPECT_LT(state, dsp);
    EXPECT_LT(dsp, dir);
    EXPECT_EQ(CountFrames(frames, {0x50, 0x12}), 1u) << "read once when it works";
    EXPECT_EQ(CountFrames(frames, {0x59, 0x06}), 1u);

    // Only the success message, after the page and the bar were brought up to date.
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, LangStr(1610));
    EXPECT_EQ(boxes.calls[0].caption, S("Zovariv Odarore"));
    EXPECT_EQ(boxes.calls[0].style, plat::MbOk | plat::MbIconInformation);
    EXPECT_EQ(pages->Page(PAGE_MUSIC)->ActivationCount(), loadsBefore + 1);
    CDlgMenu* bar = Bar(run);
    EXPECT_EQ(bar->StatusText()->text(), CDlgMenu::OnlineText());
    EXPECT_TRUE(bar->Indicator()->isVisible());
    EXPECT_EQ(bar->Button(BarButton::Connect)->Pictures().up, ver_lang == LANG_ENG ? 356 : 340);

    // A picture of the connected main window.
    QApplication::processEvents();
    const QImage shot = run.app().Frame()->grab().toImage();
    EXPECT_TRUE(shot.save(ArtifactDir() + QStringLiteral("/main_window_connected.png")));

    // Connect again while online: disconnects, no message, panel unlocked.
    data.unlocked = 0;
    unit.Clear();
    run.view()->ToggleConnect();
    EXPECT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(data.connected, 0);
    EXPECT_EQ(data.unlocked, 1);
    EXPECT_EQ(CountFrames(unit.Frames(), {0x30, 0x00}), 1u);
    EXPECT_EQ(bar->StatusText()->text(), CDlgMenu::OfflineText());
    EXPECT_FALSE(bar->Indicator()->isVisible());
}

TEST(ConnectFlow, NoUnitAnywhereKeepsOfflineEdits)
{
    TestEnv env;
    // Five silent lines and five ports that do not exist.
    DeadLine lines[5];
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(lines[i].Ok());
        lines[i].UseAsPort(i + 1);
    }
    PresetPort(2);

    BoxRecorder boxes;
    RunningApp run;
    ASSERT_TRUE(run.started);
    ASSERT_EQ(rs232_port, 2);
    CVxDATA& data = run.doc()->m_data;
    // Offline edits the user has made.
    data.mic_vol = 7;
    data.music_balance = 3;
    data.mic_eqgain[2] = 150;
    const CVxDATA edited = data;

    PortWatch ports(run.services());
    {
        TestClock clock;  // only the clock ends the waits where no unit answers
        run.view()->ToggleConnect();
    }

    // Every port opened once and closed once, in order, after the port of the start.
    const std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(ports.opened, all);
    std::vector<int> closes{2};
    closes.insert(closes.end(), all.begin(), all.end());
    EXPECT_EQ(ports.closed, closes);
    EXPECT_FALSE(PortIsOpen());
    EXPECT_EQ(rs232_port, 2);
    EXPECT_EQ(plat::Profile::GetInt(kSettings, QStringLiteral("RS232Port"), 0), 2);
    EXPECT_EQ(plat::Profile::GetString(kSettings, QStringLiteral("RS232PortString")), "COM2");
    for (int i = 0; i < 5; ++i) {
        const auto rx = lines[i].Received();
        EXPECT_GE(std::count(rx.begin(), rx.end(), 0xF3), 10) << "COM" << i + 1 << " was probed";
    }

    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, LangStr(1118));
    EXPECT_EQ(boxes.calls[0].caption, LangStr(1150));
    EXPECT_EQ(boxes.calls[0].style, plat::MbOk | plat::MbIconError);
    EXPECT_EQ(Bar(run)->StatusText()->text(), CDlgMenu::OfflineText());

    // Nothing the user edited was lost.
    EXPECT_EQ(data.connected, 0);
    EXPECT_EQ(data.mic_vol, 7);
    EXPECT_EQ(data.music_balance, 3);
    EXPECT_EQ(data.mic_eqgain[2], 150);
    EXPECT_EQ(data.sysopt1, edited.sysopt1);
    EXPECT_EQ(data.sysopt2, edited.sysopt2);
    EXPECT_EQ(std::memcmp(data.mem_name, edited.mem_name, sizeof data.mem_name), 0);
}

TEST(ConnectFlow, ReadFailuresGiveTheirMessagesInOrder)
{
    TestEnv env;
    // The unit answers the connection but sends nothing after any frame.
    UnitSimProcess unit(UNITSIM_PATH, {"--withhold", "2"});
    unit.UseAsPort(1);
    PresetPort(1);

    BoxRecorder boxes;
    TestClock flowClock{TestClock::Detached{}};
    RunningApp run(WithFlowClock(flowClock));
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(boxes.calls.empty());
    CVxDATA& data = run.doc()->m_data;
    data.mic_vol = 9;  // an offline edit: the connection replaces it

    PortWatch ports(run.services());
    run.view()->ToggleConnect();
    EXPECT_TRUE(ports.opened.empty()) << "no search: the configured port answered";
    EXPECT_EQ(data.connected, 1);
    // After connecting a pause, then four tries of each read with a pause
    // after every failed one.
    std::vector<ms> pauses{ms(400)};
    pauses.insert(pauses.end(), 8, ms(300));
    EXPECT_EQ(flowClock.Sleeps(), pauses);

    const std::vector<std::pair<int, int>> expected{
        {1104, 1150},  // default presets: the stream broke (code 4)
        {1112, 1150},  // current state and DSP data
        {1111, 1109},  // memory directory
        {1610, 1109},  // connected all the same
    };
    ASSERT_EQ(boxes.calls.size(), expected.size());
    const unsigned styles[] = {plat::MbOk | plat::MbIconError, plat::MbOk | plat::MbIconNone,
                               plat::MbOk | plat::MbIconNone, plat::MbOk | plat::MbIconInformation};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(boxes.calls[i].text, LangStr(expected[i].first)) << i;
        EXPECT_EQ(boxes.calls[i].caption, LangStr(expected[i].second)) << i;
        EXPECT_EQ(boxes.calls[i].style, styles[i]) << i;
    }
    const auto frames = unit.Frames();
    EXPECT_EQ(CountFrames(frames, {0x50, 0x12}), 4u) << "four tries of the current state";
    EXPECT_EQ(CountFrames(frames, {0x59, 0x06}), 4u) << "four tries of the DSP data";
    EXPECT_EQ(CountFrames(frames, {0x50, 0x31}), 1u);
    // The model was reset for the connection: the offline edit is gone.
    CVxDATA fresh;
    fresh.InitData();
    EXPECT_EQ(data.mic_vol, fresh.mic_vol);
    EXPECT_EQ(Bar(run)->StatusText()->text(), CDlgMenu::OnlineText());
}

// The port number the search falls back to when no unit answers: only COM1
// to COM10 name a port; anything else goes back to COM1.
struct RevertCase {
    int start;
    int expected;
};

class SearchRevert : public ::testing::TestWithParam<RevertCase> { };

TEST_P(SearchRevert, KeepsAPortThatExists)
{
    const RevertCase c = GetParam();
    TestEnv env;
    BoxRecorder boxes;
    RunningApp run;
    ASSERT_TRUE(run.started);
    rs232_port = c.start;
    PortWatch ports(run.services());
    EXPECT_EQ(CConnectFlow(*run.view()).AutoSearchPort(), 0);
    EXPECT_EQ(ports.opened, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(rs232_port, c.expected);
    EXPECT_EQ(plat::Profile::GetInt(kSettings, QStringLiteral("RS232Port"), 0), c.expected);
    EXPECT_EQ(plat::Profile::GetString(kSettings, QStringLiteral("RS232PortString")),
              QStringLiteral("COM%1").arg(c.expected));
    EXPECT_FALSE(PortIsOpen());
}

INSTANTIATE_TEST_SUITE_P(Ports, SearchRevert,
                         ::testing::Values(RevertCase{1, 1}, RevertCase{7, 7}, RevertCase{10, 10},
                                           RevertCase{0, 1}, RevertCase{11, 1}, RevertCase{-3, 1},
                                           RevertCase{4242, 1}));

// A transaction in flight (the send-queue thread writing a parameter) keeps
// the search from closing the port under it.
TEST(ConnectFlow, SearchClosesThePortOnlyBetweenTransactions)
{
    TestEnv env;
    BoxRecorder boxes;
    RunningApp run;
    ASSERT_TRUE(run.started);
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> closes;
    const PortOps link = run.services().port;
    // Stamped when the close is done: the close waits for the transaction.
    run.services().port.closeConnection = [&] {
        const int r = link.closeConnection();
        closes.push_back(Clock::now());
        return r;
    };
    std::atomic<bool> holding{false};
    Clock::time_point released;
    const pid_t searcher = gettid();
    std::thread sender([&] {
        LockTransaction();
        holding = true;
        // Held until the search waits for it (its thread asleep).
        EXPECT_TRUE(UnitSimProcess::WaitFor([&] { return testsupport::ThreadState(searcher) == 'S'; }, 5000));
        released = Clock::now();
        UnlockTransaction();
    });
    while (!holding)
        std::this_thread::yield();
    EXPECT_EQ(CConnectFlow(*run.view()).AutoSearchPort(), 0);
    sender.join();
    run.services().port = link;
    ASSERT_FALSE(closes.empty());
    EXPECT_GE(closes.front(), released);
}

TEST(ConnectFlow, SearchStopsAtTheFirstUnitAndLeavesItOpen)
{
    TestEnv env;
    UnitSimProcess other(UNITSIM_PATH, {"--identity", "OTHRXX"});
    other.UseAsPort(2);
    UnitSimProcess unit(UNITSIM_PATH);
    unit.UseAsPort(5);
    UnitSimProcess later(UNITSIM_PATH);
    later.UseAsPort(6);
    BoxRecorder boxes;
    RunningApp run;
    ASSERT_TRUE(run.started);
    PortWatch ports(run.services());
    EXPECT_EQ(CConnectFlow(*run.view()).AutoSearchPort(), 1);
    // A unit of another model is passed over.
    EXPECT_EQ(ports.opened, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(rs232_port, 5);
    EXPECT_TRUE(PortIsOpen());
    EXPECT_EQ(CountFrames(other.Frames(), {0x30, 0xA0}), 1u);
    EXPECT_EQ(CountFrames(later.Frames(), {0x30, 0xA0}), 0u);
    EXPECT_EQ(plat::Profile::GetInt(kSettings, QStringLiteral("RS232Port"), 0), 5);
}

// Connecting writes the unit's device type over the one the settings held;
// settings that cannot take it are told (before the connection's own
// message), the file keeps its bytes, and the connection goes on with the
// unit's type. A file with stray bytes after its keys is written anew with
// the type, the old one kept beside it.
TEST(ConnectFlow, ADeviceTypeTheSettingsCannotKeepIsTold)
{
    for (const char* name : kSettingsFaults) {
        SCOPED_TRACE(name);
        TestEnv env;
        SettingsFault fault(name);
        if (!fault.Ready())
            continue;
        UnitSimProcess unit(UNITSIM_PATH);
        unit.UseAsPort(1);
        PresetPort(1);
        ASSERT_TRUE(plat::Profile::WriteInt(kSettings, QStringLiteral("ZelFirmTypeV100"), 3));

        BoxRecorder boxes;
        TestClock flowClock{TestClock::Detached{}};
        RunningApp run(WithFlowClock(flowClock));
        ASSERT_TRUE(run.started);
        ASSERT_TRUE(PortIsOpen());
        ASSERT_TRUE(boxes.calls.empty());
        ASSERT_EQ(plat::Profile::GetInt(kSettings, QStringLiteral("ZelFirmTypeV100"), 0), 3);

        ASSERT_TRUE(fault.Apply(plat::Profile::FilePath()));

        run.view()->ToggleConnect();

        CVxDATA& data = run.doc()->m_data;
        EXPECT_EQ(data.connected, 1);
        EXPECT_EQ(data.dev_type, 6);
        ASSERT_EQ(boxes.calls.size(), 2u);
        EXPECT_EQ(boxes.calls[1].text, LangStr(1610)) << "connected";
        fault.ExpectTold(boxes.calls[0]);
        if (fault.Stray()) {
            EXPECT_EQ(plat::Profile::GetInt(kSettings, QStringLiteral("ZelFirmTypeV100"), 0), 6);
            EXPECT_EQ(plat::Profile::GetInt(kSettings, QStringLiteral("RS232Port"), 0), 1);
        } else {
            EXPECT_EQ(plat::Profile::GetInt(kSettings, QStringLiteral("ZelFirmTypeV100"), 0), 3);
        }
        run.view()->ToggleConnect();
    }
}

}  // namespace
