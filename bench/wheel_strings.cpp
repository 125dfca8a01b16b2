// Cost of the wheel fitting ("OK") and of one layout pass of the eight side
// strings, which runs on every redraw of the top, profile and rear views.
// The design is the small realistic instrument of the tests (the default design
// files are not read here, so the benchmark does not depend on the file codecs).
#include "axle/wheel_axle.h"
#include "rear/strings.h"
#include "../tests/axle/fixture_roue.h"

#include <benchmark/benchmark.h>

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
