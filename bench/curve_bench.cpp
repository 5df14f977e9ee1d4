// Drawing one full response graph: this runs on every mouse move of a
// marker drag, so it has to stay well inside a frame.
#include "BenchRatios.h"
#include "CurvePainter.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>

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
// pen.
void BM_BareGraph(benchmark::State& state)
{
    QImage image(GRAPH_W, GRAPH_H, QImage::Format_RGB32);
    QPoint line[PLOT_COLUMNS];
    int frame = 0;
    for (auto _ : state) {
        const int shift = frame++ % 100;
        for (int v = 0; v < PLOT_COLUMNS; ++v)
            line[v] = QPoint(PLOT_LEFT + v, PLOT_ZERO_Y + int(60 * std::sin((v + shift) / 50.0)));
        image.fill(QColor(8, 7, 20));
        QPainter p(&image);
        p.setPen(QPen(QColor(252, 199, 5), 2));
        p.drawPolyline(line, PLOT_COLUMNS);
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

BENCHMARK(BM_BareGraph)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawGraph, mic_7_bands, int(EQ_MIC), kNoCrossover)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawGraph, music_bands, int(EQ_MUSIC), kNoCrossover)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawGraph, main_bands, int(EQ_MAIN), kNoCrossover)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawGraph, center_bands, int(EQ_CENTER), kNoCrossover)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawGraph, sub_3_bands_crossover, int(EQ_SUB), CrossoverInputs{300, 22, 80, 20})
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
    RatioReporter reporter({{"BM_DrawGraph/mic_7_bands", "BM_BareGraph"},
                            {"BM_DrawGraph/music_bands", "BM_BareGraph"},
                            {"BM_DrawGraph/main_bands", "BM_BareGraph"},
                            {"BM_DrawGraph/center_bands", "BM_BareGraph"},
                            {"BM_DrawGraph/sub_3_bands_crossover", "BM_BareGraph"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
