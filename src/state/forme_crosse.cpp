/*
 * Stores the pegbox form read from a file in D.CrosseTrad and relays it to listeners held in a map
 * keyed by id; ids come from a counter that starts at 1.
 */
#include "state/forme_crosse.h"
#include "state/design_state.h"

#include <map>
#include <utility>

namespace {
std::map<int, std::function<void(bool)>> &ecouteurs() {
    static std::map<int, std::function<void(bool)>> e;
    return e;
}
} // namespace

void formeCrosseLue(bool traditionnelle) {
    D.CrosseTrad = traditionnelle;
    // Copy: a listener may add or remove listeners.
    auto copie = ecouteurs();
    for (auto &[id, f] : copie) f(traditionnelle);
}

int ajouteEcouteurFormeCrosse(std::function<void(bool)> f) {
    static int prochain = 1;
    ecouteurs()[prochain] = std::move(f);
    return prochain++;
}

void retireEcouteurFormeCrosse(int id) { ecouteurs().erase(id); }
