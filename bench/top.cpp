// Redraw time of the top view at 1920 x 1080, strings shown, keys off and on.
// The design is the built-in example (the default design files, when generated,
// are loaded by the application, not here).
#include "platform/raster_surface.h"
#include "state/design_state.h"
#include "top/exemple_dessus.h"
#include "top/top_view.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {
void redessine(benchmark::State &st, bool trad, int touches) {
    chargeExempleDessus(trad);
    D.AfficheCordes = 1;
    D.AfficheCoupes = 1;
    D.AfficheTouches = touches;
    RasterSurface s(1920, 1080);
    const double w = 820, h = w * 1080 / 1920;
    s.setScale(-210, -h / 2, w, h);
    for (auto _ : st) {
        DE_Dessine(s);
        benchmark::ClobberMemory();
    }
}
void BM_Dessus_Trad(benchmark::State &st) { redessine(st, true, 0); }
void BM_Dessus_Trad_Touches(benchmark::State &st) { redessine(st, true, 1); }
void BM_Dessus_Ronde(benchmark::State &st) { redessine(st, false, 0); }
} // namespace

BENCHMARK(BM_Dessus_Trad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Dessus_Trad_Touches)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Dessus_Ronde)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
