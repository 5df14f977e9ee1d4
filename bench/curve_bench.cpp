// Drawing one full response graph: this runs on every mouse move of a
// marker drag, so it has to stay well inside a frame. Run with repetitions
// interleaved at random (bench/run_all.sh does): each ratio is then the
// median of the repetitions' CPU-time ratios, with its spread.
#include "BenchRatios.h"
#include "CurvePainter.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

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

// The bare cost of a graph's drawing, the yardstick for the graphs: the same
// image filled, then one 665-point polyline (a smooth curve) with a 2-pixel
// pen. The curves are worked out before the clock starts: the yardstick is
// the drawing alone.
void BM_BareGraph(benchmark::State& state)
{
    QImage image(GRAPH_W, GRAPH_H, QImage::Format_RGB32);
    constexpr int kShifts = 100;
    std::vector<std::array<QPoint, PLOT_COLUMNS>> lines(kShifts);
    for (int shift = 0; shift < kShifts; ++shift)
        for (int v = 0; v < PLOT_COLUMNS; ++v)
            lines[shift][v] = QPoint(PLOT_LEFT + v, PLOT_ZERO_Y + int(60 * std::sin((v + shift) / 50.0)));
    int frame = 0;
    for (auto _ : state) {
        const auto& line = lines[frame++ % kShifts];
        image.fill(QColor(8, 7, 20));
        QPainter p(&image);
        p.setPen(QPen(QColor(252, 199, 5), 2));
        p.drawPolyline(line.data(), PLOT_COLUMNS);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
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

BENCHMARK(BM_BareGraph)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawGraph, mic_7_bands, int(EQ_MIC), kNoCrossover)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawGraph, music_bands, int(EQ_MUSIC), kNoCrossover)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawGraph, main_bands, int(EQ_MAIN), kNoCrossover)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawGraph, center_bands, int(EQ_CENTER), kNoCrossover)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawGraph, sub_3_bands_crossover, int(EQ_SUB), CrossoverInputs{300, 22, 80, 20})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Response);
BENCHMARK(BM_CrossoverSlopes);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Names as the library gives them to benchmarks timed by process CPU time.
    const std::string bare = "BM_BareGraph/process_time";
    RatioReporter reporter({{"BM_DrawGraph/mic_7_bands/process_time", bare},
                            {"BM_DrawGraph/music_bands/process_time", bare},
                            {"BM_DrawGraph/main_bands/process_time", bare},
                            {"BM_DrawGraph/center_bands/process_time", bare},
                            {"BM_DrawGraph/sub_3_bands_crossover/process_time", bare}},
                           RatioReporter::Measure::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
