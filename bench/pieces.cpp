// Every part of the default design written one per file (target: median <= 200 ms
// of real time):
// the top, profile, rear and keyboard views drawn on plans, their closed outlines
// found, and one DXF, one SVG per part and the index written to a temporary
// folder, as `zelmaro --pieces` does. BM_PlanDxfArriere is the DXF of one view
// alone (drawing and joining), for comparison.
//
//   build/bench_pieces --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "app/chargement.h"
#include "app/export_commands.h"
#include "files/design_files.h"
#include "platform/plan_dxf.h"
#include "state/design_state.h"
#include "views/view_frame.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

namespace {
bool chargeDefaut(QTemporaryDir &tmp) {
    if (!tmp.isValid()) return false;
    const std::string data = ZEL_SOURCE_DIR "/data/";
    ResetDesign();
    D.CheminInitial = data;
    installeVuesEtCalculs();
    (void)ChargeConfig(data + "DEFAUT.3d");
    return chargeConception(data + "Defaut.zlm") == 0;
}
} // namespace

// Into an empty folder each time (the folder is emptied outside the timing), and
// again over the files of the previous export: replacing a file frees the old
// one's blocks, which a file system mounted with online discard (`discard`)
// trims there and then, a few milliseconds a file.
void toutesLesPieces(benchmark::State &st, bool parDessus) {
    QTemporaryDir tmp;
    if (!chargeDefaut(tmp)) {
        st.SkipWithError("data/Defaut.zlm could not be opened");
        return;
    }
    const QString dossier = tmp.path() + QStringLiteral("/pieces");
    int n = 0;
    for (auto _ : st) {
        if (!parDessus) {
            st.PauseTiming();
            QDir(dossier).removeRecursively();
            st.ResumeTiming();
        }
        const std::string erreur = exportePieces(dossier.toStdString(), &n);
        if (!erreur.empty()) {
            st.SkipWithError(erreur.c_str());
            return;
        }
    }
    st.counters["pieces"] = n;
}

static void BM_ToutesLesPieces(benchmark::State &st) {
    toutesLesPieces(st, false);
}
BENCHMARK(BM_ToutesLesPieces)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ToutesLesPiecesParDessus(benchmark::State &st) {
    toutesLesPieces(st, true);
}
BENCHMARK(BM_ToutesLesPiecesParDessus)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_PlanDxfArriere(benchmark::State &st) {
    QTemporaryDir tmp;
    if (!chargeDefaut(tmp)) {
        st.SkipWithError("data/Defaut.zlm could not be opened");
        return;
    }
    for (auto _ : st) {
        const auto plan = planDeVue(OngletArriere);
        const std::string t = texteDxf(*plan, [](int k) { return calquePlan(OngletArriere, k); });
        benchmark::DoNotOptimize(t.size());
    }
}
BENCHMARK(BM_PlanDxfArriere)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
