// The property sweep over random valid designs:
//
//   build/sweep --count 100000 --seed 1
//
// Each trial's seed is seed + i; a failing seed is printed with what broke and
// can be run alone with --count 1 --seed <it>. A trial that runs longer than
// --limit seconds (default 20) is reported as a hang and ends the program.
#include "design_sweep.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

const char *const Usage = "usage: sweep [--count N] [--seed S] [--limit seconds] [--data folder]\n";

// A whole number within [min, max], the whole text read; nothing otherwise.
bool entier(const char *texte, unsigned long long min, unsigned long long max, unsigned long long &v) {
    // The leading minus is refused before parsing because strtoull accepts a minus sign and
    // negates the result, so "-1" would otherwise come back as a huge in-range value.
    if (!texte || !*texte || *texte == '-') return false;
    char *fin = nullptr;
    // errno is cleared first so that an ERANGE seen afterwards can only come from this call.
    errno = 0;
    v = std::strtoull(texte, &fin, 10);
    // Trailing text such as "12x" leaves fin on the 'x' and is refused, and so is a value outside
    // the bounds, such as "0" for --count, whose minimum is 1.
    return errno == 0 && *fin == '\0' && v >= min && v <= max;
}

} // namespace

int main(int argc, char **argv) {
    long count = 1000;
    uint32_t seed = 1;
    double limite = 20;
    std::string data = ZEL_SOURCE_DIR "/data";
    // Asking for help anywhere runs nothing.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s", Usage);
            return 0;
        }
    std::vector<std::string> vus;
    // Options are read as name and value pairs, so i advances by two and a value is never taken
    // for an option name; a final name with no value gets a null valeur.
    for (int i = 1; i < argc; i += 2) {
        const std::string a = argv[i];
        const char *valeur = i + 1 < argc ? argv[i + 1] : nullptr;
        // A repeated option is an error rather than letting the last one win.
        if (std::find(vus.begin(), vus.end(), a) != vus.end()) {
            std::fprintf(stderr, "sweep: %s is given twice\n%s", a.c_str(), Usage);
            return 2;
        }
        vus.push_back(a);
        unsigned long long v = 0;
        if (a == "--count") {
            if (!entier(valeur, 1, 1000000000ULL, v)) {
                std::fprintf(stderr, "sweep: --count \"%s\": expected a whole number from 1 to 1000000000\n",
                             valeur ? valeur : "");
                return 2;
            }
            count = static_cast<long>(v);
        } else if (a == "--seed") {
            if (!entier(valeur, 0, UINT32_MAX, v)) {
                std::fprintf(stderr, "sweep: --seed \"%s\": expected a whole number from 0 to %u\n",
                             valeur ? valeur : "", UINT32_MAX);
                return 2;
            }
            seed = static_cast<uint32_t>(v);
        } else if (a == "--limit") {
            char *fin = nullptr;
            limite = valeur ? std::strtod(valeur, &fin) : 0;
            // The negated test also refuses NaN, since every comparison with NaN is false, and
            // "inf" parses fully but fails the 86400 bound.
            if (!valeur || *fin != '\0' || !(limite > 0 && limite <= 86400)) {
                std::fprintf(stderr, "sweep: --limit \"%s\": expected seconds, more than 0 and at most 86400\n",
                             valeur ? valeur : "");
                return 2;
            }
        } else if (a == "--data") {
            if (!valeur) {
                std::fprintf(stderr, "sweep: --data expects a folder\n%s", Usage);
                return 2;
            }
            data = valeur;
        } else {
            std::fprintf(stderr, "sweep: unknown option \"%s\"\n%s", a.c_str(), Usage);
            return 2;
        }
    }
    // Each trial's seed is seed + i: it must not wrap round to seeds already tried.
    if (static_cast<unsigned long long>(seed) + static_cast<unsigned long long>(count) - 1 > UINT32_MAX) {
        std::fprintf(stderr, "sweep: --seed %u with --count %ld goes past seed %u\n", seed, count, UINT32_MAX);
        return 2;
    }
    namespace fs = std::filesystem;
    // The process id keeps concurrent sweeps out of each other's folder, as OptionsSweep::travail
    // requires.
    const fs::path travail = fs::temp_directory_path() / ("zel-sweep-" + std::to_string(getpid()));
    fs::create_directories(travail);
    enregistreVuesSweep();
    OptionsSweep o;
    o.data = data;
    o.travail = travail.string();
    // The counters live here and trials add to them through the pointers, so the final line totals
    // the whole run.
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
            // Checked every 200 ms, so a hang is reported up to 200 ms after the limit passes (20
            // s gives 20000 ms); fini is checked again so a run that has just finished is not
            // reported.
            if (!fini && maintenant() - debut > limite * 1000) {
                std::printf("seed %u: hang (over %g s)\n", courante.load(), limite);
                std::fflush(stdout);
                // _Exit ends the process at once without unwinding, because the hung trial cannot
                // be stopped, and the work folder is left behind; code 3 sets a hang apart from
                // failures (1) and usage errors (2).
                std::_Exit(3);
            }
        }
    });

    long echecs = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < count; ++i) {
        const uint32_t g = seed + static_cast<uint32_t>(i);
        courante = g;
        // The start time is reset for each trial, so the limit applies to one trial and not to the
        // whole run.
        debut = maintenant();
        const auto fautes = essaiSweep(g, o);
        if (!fautes.empty()) {
            // echecs counts failing seeds, not broken invariants, of which one seed may print
            // several.
            ++echecs;
            for (const auto &f : fautes) std::printf("seed %u: %s\n", g, f.c_str());
            std::fflush(stdout);
        }
    }
    // fini must be set before join, or the watchdog loop would never end.
    fini = true;
    garde.join();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%ld designs from seed %u, %ld failing, %ld laid-out strings checked (%ld with no rim point at "
                "their slope), %.1f s\n",
                count, seed, echecs, cordes, sansJante, s);
    fs::remove_all(travail);
    return echecs ? 1 : 0;
}
