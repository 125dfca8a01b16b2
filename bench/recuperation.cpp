// Recovery copies of the default design (data/), into a throw-away folder.
//
// BM_CopieFilDeFenetre: what one copy costs the window's thread: the three
// records encoded, compared with the copy last written and handed to the
// writing thread (which keeps writing meanwhile, the latest copy replacing one
// not yet written). Each iteration changes the design first, so that every one
// is a new copy. Target: ≤ 2 ms.
//
// BM_CopieEcrite: the whole copy for the record, waited for: the same, then the
// three record files and the description written through temporary files,
// synced and renamed, on the writing thread. Wall time.
//
//   build/bench_recuperation --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "app/recuperation.h"
#include "files/design_files.h"
#include "state/design_state.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool chargeDefaut() {
    ResetDesign();
    D.CheminInitial = QDir(QStringLiteral(ZEL_SOURCE_DIR "/data")).absolutePath().toStdString() + "/";
    return OuvrirVielleComplete(D.CheminInitial + "Defaut.zlm") == 0;
}

// One recovery copy after a change: what the window's thread spends (the
// writing thread left to itself), or the whole copy written to disk.
void copieApresChangement(benchmark::State &state, bool jusquAuDisque) {
    QTemporaryDir tmp;
    if (!tmp.isValid() || !chargeDefaut()) {
        state.SkipWithError("design or folder unavailable");
        return;
    }
    Recuperation r(tmp.path().toStdString(), DelaisRecuperation{});
    r.modifie = [] { return true; };
    int k = 0;
    for (auto _ : state) {
        D.PtDX[3] += (++k % 2 ? 0.5 : -0.5);
        benchmark::DoNotOptimize(r.copieMaintenant());
        if (jusquAuDisque) r.attendEcritures();
    }
    r.attendEcritures();
}
void BM_CopieFilDeFenetre(benchmark::State &state) {
    copieApresChangement(state, false);
}
BENCHMARK(BM_CopieFilDeFenetre)->Unit(benchmark::kMillisecond);
void BM_CopieEcrite(benchmark::State &state) {
    copieApresChangement(state, true);
}
BENCHMARK(BM_CopieEcrite)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
