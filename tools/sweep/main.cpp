// The property sweep over random valid designs:
//
//   build/sweep --count 100000 --seed 1
//
// Each trial's seed is seed + i; a failing seed is printed with what broke and
// can be run alone with --count 1 --seed <it>. A trial that runs longer than
// --limit seconds (default 20) is reported as a hang and ends the program.
#include "design_sweep.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

int main(int argc, char **argv) {
    long count = 1000;
    uint32_t seed = 1;
    double limite = 20;
    std::string data = ZEL_SOURCE_DIR "/data";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--count") count = std::atol(argv[i + 1]);
        else if (a == "--seed") seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (a == "--limit") limite = std::atof(argv[i + 1]);
        else if (a == "--data") data = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: sweep [--count N] [--seed S] [--limit seconds] [--data folder]\n");
            return 2;
        }
    }
    namespace fs = std::filesystem;
    const fs::path travail = fs::temp_directory_path() / ("zel-sweep-" + std::to_string(getpid()));
    fs::create_directories(travail);
    enregistreVuesSweep();
    OptionsSweep o;
    o.data = data;
    o.travail = travail.string();
    long cordes = 0;
    o.cordesVerifiees = &cordes;
    long sansJante = 0;
    o.sansPointDeJante = &sansJante;

    // The watchdog: a trial that never ends is a finding too.
    std::atomic<long> debut{0};
    std::atomic<uint32_t> courante{0};
    std::atomic<bool> fini{false};
    auto maintenant = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    std::thread garde([&] {
        while (!fini) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (!fini && maintenant() - debut > limite * 1000) {
                std::printf("seed %u: hang (over %g s)\n", courante.load(), limite);
                std::fflush(stdout);
                std::_Exit(3);
            }
        }
    });

    long echecs = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < count; ++i) {
        const uint32_t g = seed + static_cast<uint32_t>(i);
        courante = g;
        debut = maintenant();
        const auto fautes = essaiSweep(g, o);
        if (!fautes.empty()) {
            ++echecs;
            for (const auto &f : fautes) std::printf("seed %u: %s\n", g, f.c_str());
            std::fflush(stdout);
        }
    }
    fini = true;
    garde.join();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%ld designs from seed %u, %ld failing, %ld laid-out strings checked (%ld with no rim point at "
                "their slope), %.1f s\n",
                count, seed, echecs, cordes, sansJante, s);
    fs::remove_all(travail);
    return echecs ? 1 : 0;
}
