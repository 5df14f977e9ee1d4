// The link against the emulated unit: how a fader drag reaches the unit, and
// what the link threads cost while nothing happens.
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

// 1000 mic-volume sends of one id, a mouse step apart, then the wait until
// the unit holds the last value.
void BM_FaderDrag(benchmark::State& state)
{
    for (auto _ : state) {
        unitsim::UnitOnPort port;
        if (!port.opened()) {
            state.SkipWithError("port did not open");
            return;
        }
        StartSendQueueThread();
        CVxDATA doc;
        doc.connected = 1;
        const int steps = 1000;
        const auto start = Clock::now();
        for (int i = 0; i < steps; ++i) {
            doc.mic_vol = i % 33;
            doc.SendParam(PARAM_MIC_VOLUME, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        const auto lastCall = Clock::now();
        const uint8_t finalValue = static_cast<uint8_t>((steps - 1) % 33);
        const bool arrived = unitsim::UnitSimProcess::WaitFor(
            [&] {
                const auto v = port.unit().Param(PARAM_MIC_VOLUME);
                return v && v->size() == 1 && (*v)[0] == finalValue;
            },
            60000);
        const auto held = Clock::now();
        if (!arrived)
            state.SkipWithError("the unit never got the final value");
        state.counters["transactions"] = static_cast<double>(port.unit().Messages().size());
        state.counters["drag_ms"] =
            std::chrono::duration<double, std::milli>(lastCall - start).count();
        state.counters["settle_ms"] =
            std::chrono::duration<double, std::milli>(held - lastCall).count();
        StopSendQueueThread();
        JoinSendQueueThread();
    }
}
BENCHMARK(BM_FaderDrag)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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

BENCHMARK_MAIN();
