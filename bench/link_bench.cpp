// The link against the emulated unit: how a fader drag reaches the unit, and
// what the link threads cost while nothing happens.
#include "BenchRatios.h"

#include <benchmark/benchmark.h>

#include "LinkGlobals.h"
#include "ParamIds.h"
#include "SendQueue.h"
#include "Sonlink.h"
#include "UnitSimProcess.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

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

// CPU time of the reader and send-queue threads over 10 s with nothing to do.
void BM_IdleThreadsCpu(benchmark::State& state)
{
    for (auto _ : state) {
        unitsim::UnitOnPort port;
        if (!port.opened()) {
            state.SkipWithError("port did not open");
            return;
        }
        StartSendQueueThread();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const double before = CpuSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const double used = CpuSeconds() - before;
        state.counters["idle_cpu_ms"] = used * 1000.0;
        state.counters["idle_cpu_percent"] = used / 10.0 * 100.0;
        StopSendQueueThread();
        JoinSendQueueThread();
    }
}
BENCHMARK(BM_IdleThreadsCpu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(
        {{"BM_FaderDragHandPace/iterations:3/manual_time", "BM_OneTransaction/iterations:10/manual_time"},
         {"BM_FaderDragBurst/iterations:2/manual_time", "BM_OneTransaction/iterations:10/manual_time"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
