// Redraw time of the top view at 1920 x 1080, strings shown, keys off and on.
// The design is data/Defaut.* when present, otherwise the built-in example.
// The wheel and axle are computed as the program does after a load, and the keys
// are drawn by the real keys of the top view.
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "keyboard/top_keys.h"
#include "platform/raster_surface.h"
#include "state/design_state.h"
#include "top/exemple_dessus.h"
#include "top/top_view.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

namespace {
bool chargeDefaut() {
    const std::filesystem::path data = std::filesystem::path(ZEL_SOURCE_DIR) / "data";
    if (!std::filesystem::exists(data / "Defaut.zlm")) return false;
    ResetDesign();
    D.CheminInitial = (data / "").string();
    ChargeConfig((data / "DEFAUT.3d").string());
    if (OuvrirVielleComplete("Defaut.zlm") != 0) return false;
    D.Chargement = 1;
    CalculeAxeRoue();
    D.Chargement = 0;
    return true;
}

void redessine(benchmark::State &st, int touches) {
    if (!chargeDefaut()) chargeExempleDessus(true);
    else initVueDessus();
    crochetsDessus().DE_Touches = [](Surface &s) { DE_Touches(s); };
    V.AfficheCordes = 1;
    V.AfficheCoupes = 1;
    V.AfficheTouches = touches;
    RasterSurface s(1920, 1080);
    double xmin = D.PtDX[10];
    for (int k = 0; k < val(Param::Def_Crosse); ++k) xmin = std::min({xmin, D.CrossePX[k], D.CrosseAX[k], D.CrosseDX[k]});
    const double w = D.PtDX[static_cast<std::size_t>(D.NbPts)] - xmin + 30, h = w * 1080 / 1920;
    s.setScale(xmin - 10, -h / 2, w, h);
    for (auto _ : st) {
        DE_Dessine(s);
        benchmark::ClobberMemory();
    }
}
void BM_Dessus_Cordes(benchmark::State &st) { redessine(st, 0); }
void BM_Dessus_Cordes_Touches(benchmark::State &st) { redessine(st, 1); }
} // namespace

BENCHMARK(BM_Dessus_Cordes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Dessus_Cordes_Touches)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
