// Full redraw of each view on a 1920x1080 raster surface, one benchmark per
// view, on the default design (data/Defaut.*), centred as the window centres it.
// The views registered here are those the program draws; a view whose drawing
// is not built yet draws its grid and axes, as it does in the program. The top
// view is also timed with its strings shown, keys off and on; the profile with its
// strings and bridges; the rear view with its sections, strings and shell template.
//
//   build/bench_redraw --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "keyboard/keyboard_view.h"
#include "keyboard/top_keys.h"
#include "platform/raster_surface.h"
#include "profile/profile_view.h"
#include "rear/bridge_controls.h"
#include "rear/bridges.h"
#include "rear/rear_view.h"
#include "state/design_state.h"
#include "top/top_view.h"
#include "views/redraw.h"
#include "views/view_frame.h"
#include "view3d/view3d.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <filesystem>
#include <memory>

namespace {
bool designCharge = false;

// The default design as the program opens it: the files, then the wheel and axle.
bool chargeDefaut() {
    const std::filesystem::path data = std::filesystem::path(ZEL_SOURCE_DIR) / "data";
    ResetDesign();
    D.CheminInitial = (data / "").string();
    if (ChargeConfig((data / "DEFAUT.3d").string()) != 0) return false;
    if (OuvrirVielleComplete("Defaut.zlm") != 0) return false;
    D.Chargement = 1;
    CalculeAxeRoue();
    D.Chargement = 0;
    return true;
}

void prepare(benchmark::State &state) {
    if (!chargeDefaut()) {
        state.SkipWithError("the default design files in data/ do not load");
        return;
    }
    designCharge = true;
    // The views the program registers at start-up, with the keys of the top view.
    initVueDessus();
    initVueProfil();
    initVueClavier();
    initVueArriere();
    initVue3D();
    crochetsDessus().DE_Touches = [](Surface &s) { DE_Touches(s); };
    // Every bridge outline the rear view can show is drawn (states 1).
    initialiseChevalets();
    for (int n = 0; n < 5; ++n) setEtatContour(n, 1);
}

void redessine(benchmark::State &state, int onglet, bool cordes = false, bool touches = false,
               bool tousElements = false) {
    prepare(state);
    if (!designCharge) return;
    if (tousElements)
        for (LigneElement &l : D.List1) l.coche = true;
    D.AfficheGrille = 1;
    D.AfficheCordes = cordes ? 1 : 0;
    D.AfficheTouches = touches ? 1 : 0;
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
void BM_Dessus_Cordes(benchmark::State &st) { redessine(st, OngletDessus, true, false); }
void BM_Dessus_Cordes_Touches(benchmark::State &st) { redessine(st, OngletDessus, true, true); }
void BM_Profil(benchmark::State &st) { redessine(st, OngletProfil); }
void BM_Profil_Cordes(benchmark::State &st) { redessine(st, OngletProfil, true, false); }
// The rear view always shows its sections and template; the strings are asked
// for, and every bridge outline is drawn.
void BM_Arriere(benchmark::State &st) { redessine(st, OngletArriere, true); }
// The 3D view with every element of the list checked, at the saved rotation.
void BM_3D(benchmark::State &st) { redessine(st, Onglet3D, false, false, true); }
void BM_Clavier(benchmark::State &st) { redessine(st, OngletClavier); }

// The derived-value pass of the dispatcher (soundboard drops, point 11).
void BM_DessineValeursDerivees(benchmark::State &st) {
    prepare(st);
    if (!designCharge) return;
    D.OngletCourant = 7; // a hidden tab: only the derived values
    for (auto _ : st) {
        dessine();
        benchmark::DoNotOptimize(D.PtDY[11]);
    }
}
} // namespace

BENCHMARK(BM_Dessus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dessus_Cordes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dessus_Cordes_Touches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Profil)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Profil_Cordes)->Unit(benchmark::kMillisecond);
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
