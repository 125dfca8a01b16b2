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
// BM_DemarrageAvecVieillesCopies: the start-up offer of copies when the recovery
// folder holds 3000 session folders left over (a few recent, the rest older
// than 30 days), on the window's thread: the old ones are removed on the
// writing thread, not waited for (it shares the machine meanwhile). Target:
// ≤ 500 ms (about 250 ms on a loaded two-core machine).
//
//   build/bench_recuperation --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "app/recuperation.h"
#include "files/design_files.h"
#include "platform/dialogs.h"
#include "state/design_state.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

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

// 3000 session folders of the program's, as crashed sessions would leave them
// (each with its mark and a temporary file), ten of them recent.
void poseVieillesCopies(const QString &base) {
    const QDateTime maintenant = QDateTime::currentDateTime();
    for (int k = 0; k < 3000; ++k) {
        const QString d = base + QStringLiteral("zelmaro-1-%1").arg(k);
        QDir().mkpath(d);
        QFile m(d + QStringLiteral("/zelmaro-session"));
        (void)m.open(QIODevice::WriteOnly);
        m.close();
        QFile t(d + QStringLiteral("/.vielle-1.zlm.tmp-zelmaro-1-0"));
        (void)t.open(QIODevice::WriteOnly);
        t.close();
        const std::time_t quand = maintenant.addDays(k < 10 ? -1 : -40).toSecsSinceEpoch();
        const struct timespec ts[2] = {{quand, 0}, {quand, 0}};
        (void)::utimensat(AT_FDCWD, QFile::encodeName(d).constData(), ts, 0);
    }
}

void BM_DemarrageAvecVieillesCopies(benchmark::State &state) {
    DialoguesMuets dialogues;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir tmp;
        const QString base = tmp.path() + QStringLiteral("/recuperation/");
        poseVieillesCopies(base);
        Recuperation r(base.toStdString(), DelaisRecuperation{});
        state.ResumeTiming();
        benchmark::DoNotOptimize(r.proposeAuDemarrage(dialogues));
        state.PauseTiming();
        r.attendEcritures();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DemarrageAvecVieillesCopies)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
