// Cost of the wheel fitting ("OK") and of one layout pass of the eight side
// strings, which runs on every redraw of the top, profile and rear views.
// Measured on the shipped default design (data/Defaut.*) and on the small
// realistic instrument of the tests, with every string present and with the
// traditional pegbox.
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "geometry/derived_design.h"
#include "rear/strings.h"
#include "state/design_state.h"
#include "../tests/axle/fixture_roue.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {
bool chargeDefaut() {
    const std::filesystem::path data = std::filesystem::path(ZEL_SOURCE_DIR) / "data";
    ResetDesign();
    D.CheminInitial = (data / "").string();
    ChargeConfig((data / "DEFAUT.3d").string());
    if (OuvrirVielleComplete("Defaut.zlm") != 0) return false;
    D.Chargement = 1; // no redraw inside the measure
    return true;
}
// The default design computed, followed as in the window, where nothing is being loaded.
bool chargeDefautSuivi() {
    if (!chargeDefaut()) return false;
    CalculeAxeRoue();
    D.Chargement = 0;
    calculeConception();
    return true;
}
} // namespace

static void BM_DefautCalculeAxeRoue(benchmark::State &st) {
    if (!chargeDefaut()) {
        st.SkipWithError("data/Defaut.zlm could not be opened");
        return;
    }
    for (auto _ : st) benchmark::DoNotOptimize(CalculeAxeRoue());
}
BENCHMARK(BM_DefautCalculeAxeRoue);

static void BM_DefautCalcule1Corde(benchmark::State &st) {
    if (!chargeDefaut()) {
        st.SkipWithError("data/Defaut.zlm could not be opened");
        return;
    }
    CalculeAxeRoue();
    for (auto _ : st) {
        calcule1Corde();
        benchmark::DoNotOptimize(D.CordeAvY[5]);
    }
}
BENCHMARK(BM_DefautCalcule1Corde);

// The whole derived design after one edit (target: median <= 0.1 ms): a slider
// step changes the strings' slope, so every step of the computation has work.
static void BM_DefautCalculeConception(benchmark::State &st) {
    if (!chargeDefaut()) {
        st.SkipWithError("data/Defaut.zlm could not be opened");
        return;
    }
    CalculeAxeRoue();
    calculeConception();
    int pas = 0;
    for (auto _ : st) {
        setParam(Param::DefHChevalet, static_cast<int16_t>(70 + (++pas % 2)));
        calculeConception();
        benchmark::DoNotOptimize(D.PtDZ[12]);
    }
}
BENCHMARK(BM_DefautCalculeConception);

// A burst of slider steps followed once, as the event loop does, and the check
// every reader makes when nothing changed (targets: burst <= 0.1 ms median,
// the check a few microseconds).
static void BM_DefautRafaleSuivie(benchmark::State &st) {
    if (!chargeDefautSuivi()) {
        st.SkipWithError("data/Defaut.zlm could not be opened");
        return;
    }
    int pas = 0;
    for (auto _ : st) {
        for (int k = 0; k < 10; ++k) setParam(Param::DefHChevalet, static_cast<int16_t>(70 + (++pas % 2)));
        benchmark::DoNotOptimize(assureConception());
    }
}
BENCHMARK(BM_DefautRafaleSuivie);

static void BM_DefautRienASuivre(benchmark::State &st) {
    if (!chargeDefautSuivi()) {
        st.SkipWithError("data/Defaut.zlm could not be opened");
        return;
    }
    for (auto _ : st) benchmark::DoNotOptimize(assureConception());
}
BENCHMARK(BM_DefautRienASuivre);

static void BM_CalculeAxeRoue(benchmark::State &st) {
    chargeVielleTest();
    for (auto _ : st) benchmark::DoNotOptimize(CalculeAxeRoue());
}
BENCHMARK(BM_CalculeAxeRoue);

static void BM_Calcule1Corde(benchmark::State &st) {
    chargeVielleTest();
    for (int i = 1; i <= 8; ++i) D.GrilleB[1][i] = i == 4 || i == 8 ? "0" : "65";
    CalculeAxeRoue();
    for (auto _ : st) {
        calcule1Corde();
        benchmark::DoNotOptimize(D.CordeAvY[5]);
    }
}
BENCHMARK(BM_Calcule1Corde);

static void BM_Calcule1CordeTraditionnel(benchmark::State &st) {
    chargeVielleTest();
    for (int i = 1; i <= 8; ++i) D.GrilleB[1][i] = "65";
    D.RecChevalets.ChevPtX[1] = -20;
    D.PtPZ[11] = -40;
    D.CrosseTrad = true;
    CalculeAxeRoue();
    for (auto _ : st) {
        calcule1Corde();
        benchmark::DoNotOptimize(D.CordeAvY[5]);
    }
}
BENCHMARK(BM_Calcule1CordeTraditionnel);

BENCHMARK_MAIN();
