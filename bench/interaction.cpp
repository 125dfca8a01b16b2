// The program as the user meets it, in the real main window offscreen at
// 1920x1080 on the default design (data/), with settings of its own (never the
// user's):
//
// BM_ApercuGlisser: one pointer move while a handle of the top view is dragged
// (outline point 3, which previews the curve on both sides): the mouse-move
// event, which moves the handle with its departure and arrival handles and
// lays the two previewed curve segments out on their line pieces, then the
// view's repaint that shows them. The drawing itself is not redrawn during a
// drag. The counter evenement_ms is the event alone, without the repaint.
//
// BM_PremierAffichage: from starting the program (this binary again, as a child
// process that builds the window as the program's main does) to the end of the
// first paint of the visible view, wall time; the counter depuis_main_ms counts
// from the start of the child's main, processeur_ms is the child's processor
// time up to then.
//
//   build/bench_interaction --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "app/main_window.h"
#include "app/zelmaro_window.h"
#include "platform/dialogs.h"
#include "platform/settings_store.h"
#include "state/design_state.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "views/markers.h"
#include "views/view_frame.h"
#include "views/view_widget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {
const char *const OptionEnfant = "--premier-affichage";

// The main window on the design folder data/, started as the program starts it,
// not yet shown.
struct Fenetre {
    QTemporaryDir tmp;
    std::unique_ptr<Reglages> reglages;
    DialoguesMuets dialogues;
    std::unique_ptr<Zelmaro> w;

    bool ouvre() {
        if (!tmp.isValid()) return false;
        const std::string dossier =
            QDir(QStringLiteral(ZEL_SOURCE_DIR "/data")).absolutePath().toStdString() + "/";
        reglages = reglagesFichier((tmp.path() + QStringLiteral("/bench.ini")).toStdString());
        reglages->ecrit(SectionDemarrage, "Chemin_initial", dossier);
        // Not a first start: the design folder is only read.
        reglages->ecrit(SectionDemarrage, "Fichier1", "&1 Defaut.zlm");
        reglages->ecrit(SectionDemarrage, "chemin1", dossier + "Defaut.zlm");
        w = std::make_unique<Zelmaro>(*reglages, dialogues);
        w->finProgramme = [] {};
        if (!w->demarre()) return false;
        w->setGeometry(0, 0, 1920, 1080);
        return true;
    }
};

double msProcesseur() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void attend() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

QMouseEvent souris(QEvent::Type type, QWidget *w, QPointF p, Qt::MouseButton bouton,
                   Qt::MouseButtons boutons) {
    return QMouseEvent(type, p, w->mapToGlobal(p), bouton, boutons, Qt::NoModifier);
}

void BM_ApercuGlisser(benchmark::State &state) {
    Fenetre f;
    if (!f.ouvre()) {
        state.SkipWithError("the window does not start on data/");
        return;
    }
    f.w->show();
    f.w->cacheAPropos();
    f.w->SSTab1()->setCurrentIndex(OngletDessus);
    attend();
    ViewWidget *vue = ViewWidget::deOnglet(OngletDessus);
    const Marqueur *m = vueEditable(OngletDessus).marqueurs.trouver(Kind::Pt, 3);
    if (!vue || !vue->isVisible() || !m || !m->visible) {
        state.SkipWithError("the top view or its outline point 3 is not shown");
        return;
    }
    const double t = tailleAfficheeD(m->taille);
    const QPointF prise = vue->versPixels(m->x, m->y) + QPointF(t / 2, t / 2);
    QMouseEvent presse = souris(QEvent::MouseButtonPress, vue, prise, Qt::LeftButton, Qt::LeftButton);
    QApplication::sendEvent(vue, &presse);
    if (!glisseEnCours()) {
        state.SkipWithError("pressing the handle does not start a drag");
        return;
    }
    // The point's departure and arrival handles go with it.
    Marqueurs &mq = vueEditable(OngletDessus).marqueurs;
    const Marqueur *dep = mq.trouver(Kind::Dep, 3), *ar = mq.trouver(Kind::Ar, 3);
    if (!dep || !ar) {
        state.SkipWithError("outline point 3 has no departure or arrival handle");
        return;
    }
    const double x0 = m->x, depX0 = dep->x, arX0 = ar->x;
    // The picture changes whenever the view is drawn again.
    const qint64 imageAvant = vue->surface().image().cacheKey();
    double evenement = 0;
    int pas = 0;
    for (auto _ : state) {
        // Back and forth over a few pixels, as a hand does.
        const double d = (pas++ % 16) - 8;
        QMouseEvent bouge =
            souris(QEvent::MouseMove, vue, prise + QPointF(d, d / 2), Qt::NoButton, Qt::LeftButton);
        const double t0 = msProcesseur();
        QApplication::sendEvent(vue, &bouge);
        evenement += msProcesseur() - t0;
        vue->repaint();
    }
    // One more move, a known step away, for the checks.
    QMouseEvent fin = souris(QEvent::MouseMove, vue, prise + QPointF(5, 3), Qt::NoButton, Qt::LeftButton);
    QApplication::sendEvent(vue, &fin);
    const Surcouche &o = surcouche(OngletDessus);
    const bool apercus = o.ligneV[1].visible && o.ligneV[22].visible;
    const bool redessine = vue->surface().image().cacheKey() != imageAvant;
    const double bouge = m->x - x0;
    const bool suivent =
        bouge != 0 && std::fabs(dep->x - depX0 - bouge) < 1e-9 && std::fabs(ar->x - arX0 - bouge) < 1e-9;
    QMouseEvent relache = souris(QEvent::MouseButtonRelease, vue, prise, Qt::LeftButton, Qt::NoButton);
    QApplication::sendEvent(vue, &relache);
    if (!apercus)
        state.SkipWithError("the drag shows no preview on both sides of the point");
    else if (redessine)
        state.SkipWithError("the drag redrew the view");
    else if (!suivent)
        state.SkipWithError("the handles did not move with the point");
    if (state.iterations() > 0) state.counters["evenement_ms"] = evenement / state.iterations();
}

// The child: the program's start, up to the first paint of the visible view; it
// prints the milliseconds since its main began and leaves at once (its settings
// folder removed).
std::chrono::steady_clock::time_point debutMain;

class GuetPeinture : public QObject {
  public:
    explicit GuetPeinture(QTemporaryDir &reglages) : reglages_(reglages) {}
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() != QEvent::Paint) return false;
        // The paint itself, then the time.
        static_cast<QWidget *>(o)->removeEventFilter(this);
        QApplication::sendEvent(o, e);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debutMain).count();
        std::printf("%.3f\n", ms);
        std::fflush(stdout);
        reglages_.remove();
        std::_Exit(0);
    }

  private:
    QTemporaryDir &reglages_;
};

int enfant(int argc, char **argv) {
    debutMain = std::chrono::steady_clock::now();
    QApplication app(argc, argv);
    installeTraductionQt(app);
    Fenetre f;
    if (!f.ouvre()) return 1;
    ViewWidget *vue = ViewWidget::deOnglet(V.OngletCourant);
    if (!vue) return 1;
    GuetPeinture guet(f.tmp);
    vue->installEventFilter(&guet);
    f.w->show();
    return app.exec();
}

void BM_PremierAffichage(benchmark::State &state) {
    std::string soi(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", soi.data(), soi.size() - 1);
    if (n <= 0) {
        state.SkipWithError("cannot find this program");
        return;
    }
    soi.resize(static_cast<std::size_t>(n));
    double depuisMain = 0, processeur = 0;
    for (auto _ : state) {
        int tube[2];
        if (pipe(tube) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, tube[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, tube[0]);
        char *args[] = {soi.data(), const_cast<char *>(OptionEnfant), nullptr};
        const auto t0 = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int err = posix_spawn(&pid, soi.c_str(), &actions, nullptr, args, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(tube[1]);
        if (err != 0) {
            close(tube[0]);
            state.SkipWithError("cannot start the child");
            return;
        }
        char ligne[64] = {};
        ssize_t lu = 0, r = 0;
        while (lu < static_cast<ssize_t>(sizeof ligne) - 1 &&
               (r = read(tube[0], ligne + lu, sizeof ligne - 1 - static_cast<std::size_t>(lu))) > 0) {
            lu += r;
            if (ligne[lu - 1] == '\n') break;
        }
        const auto t1 = std::chrono::steady_clock::now();
        close(tube[0]);
        int statut = 0;
        rusage ru{};
        wait4(pid, &statut, 0, &ru);
        if (lu == 0 || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0) {
            state.SkipWithError("the child did not reach its first paint");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        depuisMain += std::strtod(ligne, nullptr);
        processeur += (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 +
                      (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
    }
    if (state.iterations() > 0) {
        state.counters["depuis_main_ms"] = depuisMain / state.iterations();
        state.counters["processeur_ms"] = processeur / state.iterations();
    }
}
} // namespace

BENCHMARK(BM_ApercuGlisser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PremierAffichage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::string(argv[1]) == OptionEnfant) return enfant(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
