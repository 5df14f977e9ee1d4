// The connect flow against the emulated unit, from the click until the
// "Connect OK!" box is asked for, beside its floor in the same run: the
// pauses the flow and the link ask for (settle pauses, reply polls) plus the
// bytes on the line at 38400 baud. Everything on the real clock.
#include "CVxMICApp.h"
#include "CVxMICDoc.h"
#include "CVxMICView.h"
#include "Clock.h"
#include "ConnectFlow.h"
#include "LinkGlobals.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "ProcessExit.h"
#include "StringTable.h"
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
constexpr double kBaud = 38400.0;
constexpr double kBitsPerByte = 10.0;  // start, 8 data, stop

// The real clock, adding up every pause it is asked for.
class SummingClock final : public linkclock::Clock {
public:
    ms Now() override { return linkclock::Real().Now(); }
    void Sleep(ms d) override
    {
        m_asked += d.count();
        linkclock::Real().Sleep(d);
    }
    void Reset() { m_asked = 0; }
    long long AskedMs() const { return m_asked.load(); }

private:
    std::atomic<long long> m_asked{0};
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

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
    services.messageBox = [&](QWidget*, const QString& text, const QString&, unsigned) {
        if (text == LangStr(kConnectOkText)) {
            okAt = SteadyClock::now();
            okAsked = true;
        } else {
            ++otherBoxes;
            std::fprintf(stderr, "connect_bench: box \"%s\"\n", text.toUtf8().constData());
        }
        return plat::IdOk;
    };
    services.runModal = [](QDialog&) { return plat::DlgCancel; };

    // Nothing may wait for a hand: any other box or dialog is answered at once.
    plat::SetMessageBoxHook([](const plat::MessageBoxCall& c) {
        std::fprintf(stderr, "connect_bench: box \"%s\"\n", c.text.toUtf8().constData());
        return plat::IdOk;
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

        std::vector<double> flowMs, floorMs, sleepMs, byteMs;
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
            const long long asked = clock.AskedMs();
            if (!okAsked || otherBoxes) {
                std::fprintf(stderr, "connect_bench: the flow did not report success\n");
                status = 1;
                break;
            }
            const double took = std::chrono::duration<double, std::milli>(okAt - start).count();
            const size_t bytes = unit.Received().size() + unit.Sent().size();
            const double onLine = static_cast<double>(bytes) * kBitsPerByte / kBaud * 1000.0;
            flowMs.push_back(took);
            sleepMs.push_back(static_cast<double>(asked));
            byteMs.push_back(onLine);
            floorMs.push_back(static_cast<double>(asked) + onLine);
            std::printf(
                "round %d: connect flow %.0f ms; pauses and polls asked %lld ms, %zu bytes = %.0f ms\n",
                i + 1, took, asked, bytes, onLine);
            QApplication::processEvents();
        }
        if (status == 0) {
            std::printf("%d rounds, medians\n", rounds);
            std::printf("connect flow, click to \"Connect OK!\":  %.0f ms\n", Median(flowMs));
            std::printf(
                "its sleeps, polls and bytes:           %.0f ms (%.0f ms asked + %.0f ms on the line)\n",
                Median(floorMs), Median(sleepMs), Median(byteMs));
            std::printf("RATIO connect flow / its sleeps, polls and bytes = %.2f\n",
                        Median(flowMs) / Median(floorMs));
            std::fflush(stdout);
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
