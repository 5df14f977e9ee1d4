// Drawing one full response graph: this runs on every mouse move of a
// marker drag, so it has to stay well inside a frame.
#include "CurvePainter.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

void FillBands(CVxDATA& data, int channel)
{
    EqBandSet set = data.BandSet(channel);
    for (int k = 0; k < set.count; ++k) {
        set.eqfreq[k] = 40 + 50 * k;
        set.eqbw[k] = 8 + 4 * k;
        set.eqgain[k] = k % 2 ? 70 : 200;
        set.eqtype[k] = k == 0 ? 2 : (k == set.count - 1 ? 1 : 0);
    }
}

void BM_DrawGraph(benchmark::State& state, int channel, CrossoverInputs x)
{
    CVxDATA data;
    FillBands(data, channel);
    CurveScene scene;
    scene.bands = data.BandSet(channel);
    scene.crossover = x;
    scene.style = CurveStyleFor(channel);
    QImage image;
    QRect markers[MAX_CURVE_BANDS];
    int frame = 0;
    for (auto _ : state) {
        // A drag changes one band's values every move.
        scene.bands.eqgain[0] = 100 + (frame++ % 100);
        benchmark::DoNotOptimize(DrawEqCurve(image, scene, markers));
    }
}

void BM_Response(benchmark::State& state)
{
    CVxDATA data;
    FillBands(data, EQ_MIC);
    double r[RESPONSE_POINTS];
    for (auto _ : state) {
        ComputeResponse(data.BandSet(EQ_MIC), false, kNoCrossover, r);
        benchmark::DoNotOptimize(r);
    }
}

void BM_CrossoverSlopes(benchmark::State& state)
{
    double r[CROSSOVER_POINTS] = {};
    for (auto _ : state) {
        AddCrossoverSlopes(r, {300, 22, 80, 12});
        benchmark::DoNotOptimize(r);
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_DrawGraph, mic_7_bands, int(EQ_MIC), kNoCrossover);
BENCHMARK_CAPTURE(BM_DrawGraph, sub_3_bands_crossover, int(EQ_SUB), CrossoverInputs{300, 22, 80, 20});
BENCHMARK(BM_Response);
BENCHMARK(BM_CrossoverSlopes);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
