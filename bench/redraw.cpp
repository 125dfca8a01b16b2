// Full redraw of each view on a 1920x1080 raster surface (or the size given
// as --taille=LxH, e.g. --taille=3840x2160), one benchmark per
// view, on the default design (data/Defaut.*), centred as the window centres it.
// The views registered here are those the program draws; a view whose drawing
// is not built yet draws its grid and axes, as it does in the program. The top
// view is also timed with its strings shown, keys off and on; the profile with its
// strings and bridges; the rear view with its sections, strings and shell template.
//
// Each view's benchmark also replays, in the same run, the primitives the view
// draws (recorded once on a recording surface with the same frame) straight into
// one QPainter on an image of the same size, and reports the replay's time
// (replay_ms, processor time) and the ratio of the redraw's processor time to it
// (x_replay): how far the views' own overhead stands above the cost of the
// strokes themselves. The replay draws every stroke aliased; x_replay_aa is the
// same ratio against a replay that antialiases the strokes the view antialiases
// (the solid ones), which the plain replay leaves cheaper than the view can be.
//
// The redraw computes nothing: the derived design is up to date before it.
//
//   build/bench_redraw --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//   build/bench_redraw --taille=3840x2160 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "keyboard/keyboard_view.h"
#include "keyboard/top_keys.h"
#include "platform/qt_colour.h"
#include "platform/raster_surface.h"
#include "platform/recording_surface.h"
#include "profile/profile_view.h"
#include "rear/bridge_controls.h"
#include "rear/bridges.h"
#include "rear/rear_view.h"
#include "state/design_state.h"
#include "top/top_view.h"
#include "views/redraw.h"
#include "views/view_frame.h"
#include "view3d/view3d.h"

#include <cstdio>
#include <cstring>
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <ctime>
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

// Milliseconds of this thread's processor time: the machine may be shared, and
// the ratio should compare work, not waiting.
double msProcesseur() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// One recorded primitive drawn with a painter, in the recording surface's frame;
// with `lisse`, antialiased where the view drew it so (its solid strokes: the
// thin dotted and dash-dot lines are crisp in every view).
void rejoue(QPainter &p, const RecordingSurface &s, const Primitive &q, bool lisse) {
    const double x1 = s.toPixelX(q.x1), y1 = s.toPixelY(q.y1);
    QPen pen(toQColor(q.couleur));
    pen.setWidth(q.largeur);
    pen.setStyle(q.style == StyleTrait::Pointille   ? Qt::DotLine
                 : q.style == StyleTrait::TiretPoint ? Qt::DashDotLine
                                                     : Qt::SolidLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, lisse && q.lisse && (q.style == StyleTrait::Plein || q.largeur > 1));
    switch (q.kind) {
    case Primitive::Clear: p.fillRect(0, 0, s.pixelWidth(), s.pixelHeight(), Qt::white); break;
    case Primitive::Line: p.drawLine(QPointF(x1, y1), QPointF(s.toPixelX(q.x2), s.toPixelY(q.y2))); break;
    case Primitive::Box: p.drawRect(QRectF(QPointF(x1, y1), QPointF(s.toPixelX(q.x2), s.toPixelY(q.y2)))); break;
    case Primitive::FilledBox:
        p.fillRect(QRectF(QPointF(x1, y1), QPointF(s.toPixelX(q.x2), s.toPixelY(q.y2))), toQColor(q.couleur));
        break;
    case Primitive::Circle: {
        const double rx = std::fabs(q.x2 / s.unitsPerPixelX()), ry = rx * q.aspect;
        const QRectF r(x1 - rx, y1 - ry, 2 * rx, 2 * ry);
        if (q.debut == 0 && q.fin == 0) p.drawEllipse(r);
        else {
            const double deg = 180 / 3.14159265358979323846;
            p.drawArc(r, static_cast<int>(q.debut * deg * 16), static_cast<int>((q.fin - q.debut) * deg * 16));
        }
        break;
    }
    case Primitive::Point: p.drawPoint(QPointF(x1, y1)); break;
    case Primitive::Text: p.drawText(QPointF(x1, y1 + 10), QString::fromStdString(q.texte)); break;
    case Primitive::Flood: break; // a fill by seed has no painter equivalent
    }
}

int g_largeur = 1920, g_hauteur = 1080;

// The view's primitives, recorded once, replayed into one painter per frame;
// milliseconds per replay, the median of a few rounds.
double tempsRejeu(int onglet, bool lisse) {
    RecordingSurface r(g_largeur, g_hauteur);
    setSurfaceVue(onglet, &r);
    cadreParDefaut(onglet);
    centrage(onglet);
    dessineOnglet(onglet);
    setSurfaceVue(onglet, nullptr);
    QImage image(g_largeur, g_hauteur, QImage::Format_RGB32);
    std::vector<double> t;
    for (int round = 0; round < 7; ++round) {
        const double t0 = msProcesseur();
        constexpr int n = 20;
        for (int i = 0; i < n; ++i) {
            QPainter p(&image);
            for (const Primitive &q : r.prims) rejoue(p, r, q, lisse);
        }
        t.push_back((msProcesseur() - t0) / n);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

void redessine(benchmark::State &state, int onglet, bool cordes = false, bool touches = false,
               bool tousElements = false) {
    prepare(state);
    if (!designCharge) return;
    if (tousElements)
        for (LigneElement &l : D.List1) l.coche = true;
    V.AfficheGrille = 1;
    V.AfficheCordes = cordes ? 1 : 0;
    V.AfficheTouches = touches ? 1 : 0;
    auto s = std::make_unique<RasterSurface>(g_largeur, g_hauteur);
    setSurfaceVue(onglet, s.get());
    V.OngletCourant = onglet;
    cadreParDefaut(onglet);
    centrage(onglet);
    double total = 0;
    for (auto _ : state) {
        const double t0 = msProcesseur();
        dessineOnglet(onglet);
        benchmark::DoNotOptimize(s->pixelAt(g_largeur / 2, g_hauteur / 2));
        total += msProcesseur() - t0;
    }
    setSurfaceVue(onglet, nullptr);
    const double rejeu = tempsRejeu(onglet, false), rejeuLisse = tempsRejeu(onglet, true);
    state.counters["replay_ms"] = rejeu;
    if (state.iterations() > 0 && rejeu > 0) state.counters["x_replay"] = total / state.iterations() / rejeu;
    if (state.iterations() > 0 && rejeuLisse > 0)
        state.counters["x_replay_aa"] = total / state.iterations() / rejeuLisse;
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

// The dispatcher on a tab that draws nothing, the design unchanged: what every
// redraw pays to make sure the derived design is up to date.
void BM_DessineValeursDerivees(benchmark::State &st) {
    prepare(st);
    if (!designCharge) return;
    V.OngletCourant = 7; // a hidden tab: only the derived values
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
    // --taille=LxH: the surface's size in pixels, taken out before the benchmark's own options.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--taille=", 9) != 0) continue;
        int l = 0, h = 0;
        if (std::sscanf(argv[i] + 9, "%dx%d", &l, &h) == 2 && l > 0 && h > 0 && l <= 16384 && h <= 16384) {
            g_largeur = l;
            g_hauteur = h;
        } else {
            std::fprintf(stderr, "bench_redraw: --taille=LxH, e.g. --taille=3840x2160\n");
            return 2;
        }
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    // Text and fonts need a GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
