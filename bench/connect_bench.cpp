// The connect flow against the emulated unit, from the click until the
// "Connect OK!" box is asked for, beside its floor: the pauses the flow and
// the link ask for (settle pauses) and one reply poll for each step that waits
// for a reply. Extra polls of a slow reader are not in the floor, so they show
// in the ratio. The pseudo-terminal keeps
// no baud rate, so line time is no part of a floor measured on it.
// Everything on the real clock.
#include "CVxMICApp.h"
#include "CVxMICDoc.h"
#include "CVxMICView.h"
#include "Clock.h"
#include "ConnectFlow.h"
#include "LinkGlobals.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "ProcessExit.h"
#include "Spread.h"
#include "StringLoader.h"
#include "StringTable.h"
#include "Transaction.h"
#include "UnitSimProcess.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;
using ms = std::chrono::milliseconds;

// The text of the success box.
constexpr int kConnectOkText = 1610;

// The real clock, adding up the pauses it is asked for and telling a reply
// wait's first poll from its further ones. A wait reads the clock, then polls
// and reads it again until the reply is in: a poll right after such a read
// that followed a poll goes on the same wait. The floor takes the first poll
// of each wait that had to poll: the polls the steps ask for, not the extra
// ones a slow reader would cost.
class SummingClock final : public linkclock::Clock {
public:
    ms Now() override
    {
        t_last = t_last == Last::Poll ? Last::ReadAfterPoll : Last::Other;
        return linkclock::Real().Now();
    }
    void Sleep(ms d) override
    {
        if (d.count() == WAIT_POLL_MS) {
            ++(t_last == Last::ReadAfterPoll ? m_furtherPolls : m_firstPolls);
            t_last = Last::Poll;
        } else {
            m_paused += d.count();
            t_last = Last::Other;
        }
        linkclock::Real().Sleep(d);
    }
    void Reset()
    {
        m_paused = 0;
        m_firstPolls = 0;
        m_furtherPolls = 0;
    }
    long long PausedMs() const { return m_paused.load(); }
    long long FirstPolls() const { return m_firstPolls.load(); }
    long long FurtherPolls() const { return m_furtherPolls.load(); }

private:
    enum class Last {
        Other,
        Poll,
        ReadAfterPoll
    };
    static thread_local Last t_last;
    std::atomic<long long> m_paused{0};
    std::atomic<long long> m_firstPolls{0};
    std::atomic<long long> m_furtherPolls{0};
};
thread_local SummingClock::Last SummingClock::t_last = SummingClock::Last::Other;

int Run(int rounds)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const std::string base = dir.path().toStdString();
    setenv("SONVARA_CONFIG_HOME", (base + "/config").c_str(), 1);
    setenv("SONVARA_RUNTIME_DIR", (base + "/run").c_str(), 1);
    setenv("SONVARA_CONTROL_REGISTRY", (base + "/controls.reg").c_str(), 1);

    // A new user's settings name COM1: that is the emulated unit.
    unitsim::UnitSimProcess unit(UNITSIM_PATH);
    unit.UseAsPort(1);

    SummingClock clock;
    linkclock::Clock* const previous = linkclock::Use(&clock);

    SteadyClock::time_point okAt{};
    bool okAsked = false;
    int otherBoxes = 0;
    AppServices services;
    services.clock = &clock;
    services.runModal = [](QDialog&) { return plat::DlgCancel; };

    // Nothing may wait for a hand: every box or dialog is answered at once.
    plat::SetMessageBoxHook([&](const plat::MessageBoxCall& c) {
        if (c.text == LangStr(kConnectOkText)) {
            okAt = SteadyClock::now();
            okAsked = true;
        } else {
            ++otherBoxes;
            std::fprintf(stderr, "connect_bench: box \"%s\"\n", c.text.toUtf8().constData());
        }
        return static_cast<int>(plat::IdOk);
    });
    plat::SetModalDialogHook([](QDialog&) { return plat::DlgCancel; });
    int exitCode = -1;
    plat::SetProcessExitHook([&](int code) { exitCode = code; });
    int status = 0;
    {
        CVxMICApp app(std::move(services));
        if (!app.InitInstance({}) || !GetMainView() || !app.Document()) {
            std::fprintf(stderr, "connect_bench: the program did not start (exit %d)\n", exitCode);
            status = 1;
        }
        QApplication::processEvents();

        std::vector<double> flowMs, floorMs, ratios;
        for (int i = 0; i < rounds && status == 0; ++i) {
            CConnectFlow flow(*GetMainView());
            if (app.Document()->m_data.connected)
                flow.OnDisconnect();
            QApplication::processEvents();
            unit.Clear();
            clock.Reset();
            okAsked = false;

            const auto start = SteadyClock::now();
            flow.OnConnect();
            const long long paused = clock.PausedMs();
            const long long waits = clock.FirstPolls();
            if (!okAsked || otherBoxes) {
                std::fprintf(stderr, "connect_bench: the flow did not report success\n");
                status = 1;
                break;
            }
            const double took = std::chrono::duration<double, std::milli>(okAt - start).count();
            const double floor = static_cast<double>(paused + waits * WAIT_POLL_MS);
            flowMs.push_back(took);
            floorMs.push_back(floor);
            ratios.push_back(took / floor);
            std::printf("round %d: connect flow %.0f ms; pauses %lld ms + %lld waits x %d ms = %.0f ms "
                        "(%lld further polls)\n",
                        i + 1, took, paused, waits, int(WAIT_POLL_MS), floor, clock.FurtherPolls());
            QApplication::processEvents();
        }
        if (status == 0) {
            std::printf("%d rounds, medians\n", rounds);
            std::printf("connect flow, click to \"Connect OK!\":  %.0f ms\n", benchspread::Median(flowMs));
            std::printf("its pauses and one poll per wait:      %.0f ms\n", benchspread::Median(floorMs));
            benchspread::PrintRatio("connect flow / its pauses and one poll per wait", ratios);
        }
        app.ExitInstance();
    }
    plat::SetProcessExitHook({});
    plat::SetModalDialogHook({});
    plat::SetMessageBoxHook({});
    linkclock::Use(previous);
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    RegisterStringLoader(SonvaraLoadString);
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication qapp(argc, argv);
    int rounds = 5;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--rounds")
            rounds = std::max(1, std::atoi(argv[i + 1]));
    }
    try {
        return Run(rounds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "connect_bench: %s\n", e.what());
        return 1;
    }
}
