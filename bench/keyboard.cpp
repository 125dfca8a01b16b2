// Redraw times of the keyboard view and of the keys in the top view, on a
// 1920 x 1080 raster surface. The keyboard comes from data/Defaut.cla when it
// exists, else from the default slider values.
#include "keyboard/keyboard_geometry.h"
#include "keyboard/keyboard_view.h"
#include "keyboard/top_keys.h"
#include "platform/raster_surface.h"
#include "state/design_state.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
// The 816-byte keyboard record: DecalTouche(0..50), LargTouche(-12..50), reserved
// bytes, C_Nom, C_NbNotes, then the fourteen slider values as floats.
void litClavier(const char *chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (b.size() != 816) return;
    auto flottant = [&](std::size_t o) {
        float v;
        std::memcpy(&v, b.data() + o, 4);
        return static_cast<double>(v);
    };
    auto entier = [&](std::size_t o) {
        int16_t v;
        std::memcpy(&v, b.data() + o, 2);
        return static_cast<int>(v);
    };
    for (std::size_t i = 0; i < 51; ++i) D.DecalTouche[i] = std::isfinite(flottant(4 * i)) ? flottant(4 * i) : 0;
    for (std::size_t i = 0; i < 63; ++i) D.LargToucheT[i] = std::isfinite(flottant(204 + 4 * i)) ? flottant(204 + 4 * i) : 0;
    const std::size_t o = 204 + 252 + 300;
    setParam(Param::DefC_Nom, entier(o));
    setParam(Param::DefC_NbNotes, entier(o + 2));
    const Param p[14] = {Param::DefC_L,     Param::DefC_H,     Param::DefC_HSC,   Param::DefC_Het, Param::DefC_LV,
                         Param::DefC_DS,    Param::DefC_LP,    Param::DefC_LD,    Param::DefC_P,   Param::DefC_BEZX1,
                         Param::DefC_BEZY1, Param::DefC_BEZX2, Param::DefC_BEZY2, Param::DefC_LC};
    for (std::size_t i = 0; i < 14; ++i) {
        const double v = flottant(o + 4 + 4 * i);
        if (std::isfinite(v)) setParam(p[i], static_cast<int>(std::lround(v)));
    }
}

void prepare() {
    ResetDesign();
    resetClavier();
    initVueClavier();
    D.Chargement = 1;
    litClavier(ZEL_SOURCE_DIR "/data/Defaut.cla");
    D.Chargement = 0;
    ApresChargementClavier();
}

void BM_VueClavier(benchmark::State &st) {
    prepare();
    RasterSurface s(1920, 1080);
    for (auto _ : st) {
        CL_Vue(s);
        benchmark::DoNotOptimize(s.pixelAt(960, 540));
    }
}
BENCHMARK(BM_VueClavier)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_TouchesDessus(benchmark::State &st) {
    prepare();
    V.ZoomD = 1;
    RasterSurface s(1920, 1080);
    s.setScale(-20, -140, 500, 281.25);
    s.setBackColor(0xE2FEFD);
    for (auto _ : st) {
        s.clear();
        DE_Touches(s);
        benchmark::DoNotOptimize(s.pixelAt(960, 540));
    }
}
BENCHMARK(BM_TouchesDessus)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
} // namespace

int main(int argc, char **argv) {
    // Text needs a GUI application; the benchmark runs headless.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
