// The link against the emulated unit: how a fader drag reaches the unit, and
// what the link threads cost while nothing happens.
#include "BenchRatios.h"

#include <benchmark/benchmark.h>

#include "LinkGlobals.h"
#include "ParamIds.h"
#include "SendQueue.h"
#include "ProcessThreads.h"
#include "Sonlink.h"
#include "UnitSimProcess.h"

#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool QueueEmpty()
{
    std::lock_guard<std::mutex> lock(hMutex);
    return waitquene == nullptr;
}

// A fader on the mic volume, against the emulated unit: sends `calls` values
// `pace` apart, the last one sent nowhere else in the drag, then waits until
// the unit holds it and the queue is empty. The time reported is that wait,
// from the last call: how long the unit lags behind the hand.
void Drag(benchmark::State& state, int calls, std::chrono::microseconds pace)
{
    unitsim::UnitOnPort port;
    if (!port.opened()) {
        state.SkipWithError("port did not open");
        return;
    }
    StartSendQueueThread();
    CVxDATA doc;
    doc.connected = 1;
    int round = 0;
    for (auto _ : state) {
        // Drag values 0..31; the final value 32, or 0 when the unit already
        // holds 32 from the round before a one-call drag.
        const int finalValue = (round++ % 2) ? 0 : 32;
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i) {
            doc.mic_vol = i == calls - 1 ? finalValue : 1 + i % 31;
            doc.SendParam(PARAM_MIC_VOLUME, 0);
            if (i != calls - 1)
                std::this_thread::sleep_until(start + pace * (i + 1));
        }
        const auto lastCall = Clock::now();
        const bool arrived = unitsim::UnitSimProcess::WaitFor(
            [&] {
                const auto v = port.unit().Param(PARAM_MIC_VOLUME);
                return v && v->size() == 1 && (*v)[0] == finalValue && QueueEmpty();
            },
            60000);
        const auto held = Clock::now();
        if (!arrived) {
            state.SkipWithError("the unit never got the final value");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(held - lastCall).count());
        state.counters["drag_ms"] = std::chrono::duration<double, std::milli>(lastCall - start).count();
        // Let the unit's reply pacing settle before the next round.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    state.counters["transactions"] = static_cast<double>(port.unit().Messages().size());
    StopSendQueueThread();
    JoinSendQueueThread();
}

// The yardstick: one value sent while nothing else is queued.
void BM_OneTransaction(benchmark::State& state)
{
    Drag(state, 1, std::chrono::microseconds(0));
}
BENCHMARK(BM_OneTransaction)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// A drag at a hand's pace: mouse moves every 8 ms for 2 s.
void BM_FaderDragHandPace(benchmark::State& state)
{
    Drag(state, 250, std::chrono::milliseconds(8));
}
BENCHMARK(BM_FaderDragHandPace)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// 1000 calls 0.75 ms apart: far faster than any hand.
void BM_FaderDragBurst(benchmark::State& state)
{
    Drag(state, 1000, std::chrono::microseconds(750));
}
BENCHMARK(BM_FaderDragBurst)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// One thread's CPU time and wake-ups as the kernel counts them.
struct ThreadUse {
    double cpuMs = 0;
    long wakeups = 0;
};

ThreadUse UseOf(pid_t tid)
{
    ThreadUse u;
    const std::string dir = "/proc/self/task/" + std::to_string(tid);
    // schedstat's first field: nanoseconds on a CPU (no 10 ms ticks).
    std::ifstream sched(dir + "/schedstat");
    double ns = 0;
    if (sched >> ns)
        u.cpuMs = ns / 1e6;
    // Every switch to the thread follows a wake-up or a preemption; an idle
    // thread is only ever woken.
    std::ifstream status(dir + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
            line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
            u.wakeups += std::stol(line.substr(line.find(':') + 1));
    return u;
}

ThreadUse UseOfAll(const std::vector<pid_t>& tids)
{
    ThreadUse sum;
    for (pid_t t : tids) {
        const ThreadUse u = UseOf(t);
        sum.cpuMs += u.cpuMs;
        sum.wakeups += u.wakeups;
    }
    return sum;
}

// The reader and send-queue threads over 10 s with nothing to do, after one
// parameter has gone through them to the unit (so the line is known to be
// up): their own CPU time and wake-ups, not this process's other threads.
void BM_IdleLinkThreads(benchmark::State& state)
{
    constexpr int kIdleSeconds = 10;
    for (auto _ : state) {
        const std::vector<pid_t> before = testsupport::ThreadIds();
        unitsim::UnitOnPort port;
        if (!port.opened()) {
            state.SkipWithError("port did not open");
            return;
        }
        StartSendQueueThread();
        CVxDATA doc;
        doc.connected = 1;
        doc.mic_vol = 7;
        doc.SendParam(PARAM_MIC_VOLUME, 0);
        const bool through = unitsim::UnitSimProcess::WaitFor(
            [&] {
                const auto v = port.unit().Param(PARAM_MIC_VOLUME);
                return v && v->size() == 1 && (*v)[0] == 7 && QueueEmpty();
            },
            10000);
        std::vector<pid_t> link;
        for (pid_t t : testsupport::ThreadIds())
            if (std::find(before.begin(), before.end(), t) == before.end())
                link.push_back(t);
        if (!through || link.empty()) {
            state.SkipWithError(through ? "no link thread found" : "the unit never got the value");
            StopSendQueueThread();
            JoinSendQueueThread();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const ThreadUse a = UseOfAll(link);
        std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
        const ThreadUse z = UseOfAll(link);
        state.counters["link_threads"] = static_cast<double>(link.size());
        state.counters["idle_cpu_ms"] = z.cpuMs - a.cpuMs;
        state.counters["idle_cpu_percent"] = (z.cpuMs - a.cpuMs) / (kIdleSeconds * 10.0);
        const double perSecond = static_cast<double>(z.wakeups - a.wakeups) / kIdleSeconds;
        state.counters["wakeups_per_s"] = perSecond;
        std::printf("IDLELINK %zu link threads, idle %d s: %.2f ms CPU, %.1f wake-ups per idle second\n",
                    link.size(), kIdleSeconds, z.cpuMs - a.cpuMs, perSecond);
        StopSendQueueThread();
        JoinSendQueueThread();
    }
}
BENCHMARK(BM_IdleLinkThreads)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(
        {{"BM_FaderDragHandPace/iterations:3/manual_time", "BM_OneTransaction/iterations:10/manual_time"},
         {"BM_FaderDragBurst/iterations:2/manual_time", "BM_OneTransaction/iterations:10/manual_time"}},
        RatioReporter::Measure::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
