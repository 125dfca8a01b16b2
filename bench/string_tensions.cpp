// Recomputing the string-tension table after a step of the vibrating-length
// slider (target: median <= 0.1 ms), on the shipped default design: the table
// alone, and the panel shown on screen (the table, its cells and the bar chart).
#include "geometry/string_tensions.h"
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "geometry/derived_design.h"
#include "rear/tensions_panel.h"
#include "state/design_state.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <filesystem>

namespace {
bool chargeDefaut() {
    const std::filesystem::path data = std::filesystem::path(ZEL_SOURCE_DIR) / "data";
    ResetDesign();
    D.CheminInitial = (data / "").string();
    if (OuvrirVielleComplete("Defaut.zlm") != 0) return false;
    D.Chargement = 1; // no redraw inside the measure
    CalculeAxeRoue();
    calculeConception();
    return true;
}

// One small step of the slider, alternately up and down.
void pas(int &n) {
    const int v = val(Param::DefC_LV);
    setParam(Param::DefC_LV, (n++ % 2) ? v - 5 : v + 5);
}
} // namespace

static void BM_TensionsApresPasCurseur(benchmark::State &st) {
    if (!chargeDefaut()) {
        st.SkipWithError("data/Defaut.zlm could not be opened");
        return;
    }
    int n = 0;
    for (auto _ : st) {
        pas(n);
        const TableTensions t = calculeTensions();
        benchmark::DoNotOptimize(t.totalKg);
    }
}
BENCHMARK(BM_TensionsApresPasCurseur);

// The panel after a slider step: it follows the slider itself (the table and
// its cells), and, when asked, is painted again on screen (offscreen here).
static void panneauApresPas(benchmark::State &st, bool peint) {
    if (!chargeDefaut()) {
        st.SkipWithError("data/Defaut.zlm could not be opened");
        return;
    }
    PanneauTensions p;
    p.show();
    QApplication::processEvents();
    int n = 0;
    for (auto _ : st) {
        pas(n);
        if (peint) p.repaint();
        benchmark::DoNotOptimize(p.table().totalKg);
    }
}
static void BM_PanneauTensionsApresPasCurseur(benchmark::State &st) {
    panneauApresPas(st, false);
}
BENCHMARK(BM_PanneauTensionsApresPasCurseur);
static void BM_PanneauTensionsPeintApresPasCurseur(benchmark::State &st) {
    panneauApresPas(st, true);
}
BENCHMARK(BM_PanneauTensionsPeintApresPasCurseur);

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
