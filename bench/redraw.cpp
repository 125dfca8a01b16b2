// Full redraw of each view on a 1920x1080 raster surface, one benchmark per
// view. A view whose drawing procedure is not registered yet draws its grid and
// axes, as it does in the program.
//
//   build/bench_redraw --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "platform/raster_surface.h"
#include "state/design_state.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>
#include <memory>

namespace {
// A plausible body outline: ten points from the front block to the tail, with
// handles a quarter of the way along each chord.
void designDeBanc() {
    ResetDesign();
    D.NbPts = 6;
    const double x[] = {0, 60, 150, 260, 380, 470, 540};
    const double y[] = {0, 95, 120, 105, 130, 95, 0};
    for (int i = 0; i <= 6; ++i) {
        D.PtDX[i] = D.PtPX[i] = x[i];
        D.PtDY[i] = y[i];
        D.PtPZ[i] = 90;
    }
    for (int i = 0; i < 6; ++i) {
        D.DepDX[i] = x[i] + (x[i + 1] - x[i]) / 4;
        D.DepDY[i] = y[i] + (y[i + 1] - y[i]) / 4;
        D.ArrDX[i + 1] = x[i + 1] - (x[i + 1] - x[i]) / 4;
        D.ArrDY[i + 1] = y[i + 1] - (y[i + 1] - y[i]) / 4;
    }
    D.PtDX[10] = -20;
    D.PtDX[11] = 30;
    D.Chargement = 0;
    D.AfficheGrille = 1;
}

void redessine(benchmark::State &state, int onglet) {
    designDeBanc();
    auto s = std::make_unique<RasterSurface>(1920, 1080);
    setSurfaceVue(onglet, s.get());
    D.OngletCourant = onglet;
    cadreParDefaut(onglet);
    centrage(onglet);
    for (auto _ : state) {
        dessineOnglet(onglet);
        benchmark::DoNotOptimize(s->pixelAt(960, 540));
    }
    setSurfaceVue(onglet, nullptr);
}

void BM_Dessus(benchmark::State &st) { redessine(st, OngletDessus); }
void BM_Profil(benchmark::State &st) { redessine(st, OngletProfil); }
void BM_Arriere(benchmark::State &st) { redessine(st, OngletArriere); }
void BM_3D(benchmark::State &st) { redessine(st, Onglet3D); }
void BM_Clavier(benchmark::State &st) { redessine(st, OngletClavier); }

// The derived-value pass of the dispatcher (soundboard drops, point 11).
void BM_DessineValeursDerivees(benchmark::State &st) {
    designDeBanc();
    D.OngletCourant = 7; // a hidden tab: only the derived values
    for (auto _ : st) {
        dessine();
        benchmark::DoNotOptimize(D.PtDY[11]);
    }
}
} // namespace

BENCHMARK(BM_Dessus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Profil)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Arriere)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_3D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clavier)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DessineValeursDerivees)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) {
    // Text and fonts need a GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
