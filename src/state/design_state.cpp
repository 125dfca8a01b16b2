/*
 * Holds the single design D, its slider parameters with their ranges, and two counters that track
 * changes. setParam and setParamRange write D's value and bound arrays, move the input revision on
 * through entreesModifiees and tell the registered listeners. nouvelleConception moves the
 * generation on and then the revision. ResetDesign rebuilds D and the view state before calling
 * it. The listeners and the change hook are function-local statics, so they exist before any
 * caller registers.
 */
#include "state/design_state.h"

#include <map>
#include <utility>

Design D;

namespace {
std::map<int, ParamListener> &listeners() {
    static std::map<int, ParamListener> l;
    return l;
}
// Ids start at 1 and are never handed out twice, so removing a stale id cannot remove a later
// listener.
int nextListenerId = 1;

// The map is keyed by id, so listeners are called in the order they were added.
void notify(Param p, int16_t v) {
    // Copy: a listener may add or remove listeners.
    auto copy = listeners();
    for (auto &[id, l] : copy) l(p, v);
}
} // namespace

Design::Design() {
    // Each parameter starts at its ParamInfo default and bounds; setParamRange may change the
    // bounds later.
    for (int i = 0; i < ParamCount; ++i) {
        const ParamInfo &pi = paramInfo(paramAt(i));
        valeurs[static_cast<std::size_t>(i)] = pi.defaut;
        minis[static_cast<std::size_t>(i)] = pi.min;
        maxis[static_cast<std::size_t>(i)] = pi.max;
    }
    static const char *const kLignes[12] = {"  FOND DE COQUE", "  CONTOUR TABLE", " +AXE-ROUE", "  TABLE",
                                           "  COTES", "  COUPES PT CONTROLE", "  COUPES COQUE", "  CACHE-ROUE",
                                           "  CROSSE", "  CLAVIER", "<+COTES 3D", "  CALE AR CLAVIER"};
    static const int kCouleurs[12] = {12, 13, 9, 14, 16, 22, 15, 11, 20, 6, 17, 6};
    // Each line starts unchecked; its colour is an index into CouleurElt.
    for (int k = 0; k < 12; ++k) List1[static_cast<std::size_t>(k)] = {kLignes[k], false, kCouleurs[k]};
}

Tab13 &Design::contour(int k) {
    // Precondition: k is in 0..23, since the pointer table has 24 entries.
    Tab13 *t[24] = {&PtPX,  &PtPY,  &PtPZ,  &DepPX, &DepPY, &DepPZ, &ArrPX, &ArrPY, &ArrPZ, &DepAX, &DepAY, &DepAZ,
                    &PtDX,  &PtDY,  &PtDZ,  &DepDX, &DepDY, &DepDZ, &ArrDX, &ArrDY, &ArrDZ, &ArrAX, &ArrAY, &ArrAZ};
    return *t[k];
}

Tab11 &Design::crosse(int k) {
    Tab11 *t[9] = {&CrossePX, &CrossePY, &CrossePZ, &CrosseDX, &CrosseDY, &CrosseDZ, &CrosseAX, &CrosseAY, &CrosseAZ};
    return *t[k];
}

namespace {
uint64_t g_revision = 1, g_generation = 1;
std::function<void()> &signale() {
    static std::function<void()> f;
    return f;
}
} // namespace

uint64_t revisionEntrees() { return g_revision; }
void entreesModifiees() {
    ++g_revision;
    // When no hook is set, only the counter moves.
    if (signale()) signale()();
}
uint64_t generationConception() { return g_generation; }
void nouvelleConception() {
    ++g_generation;
    entreesModifiees();
}
void setSignaleModification(std::function<void()> f) { signale() = std::move(f); }

void ResetDesign() {
    // D and V are replaced before nouvelleConception runs, so the hook already sees the reset
    // state.
    D = Design();
    V = EtatVues();
    nouvelleConception();
}

int16_t val(Param p) { return D.valeurs[static_cast<std::size_t>(p)]; }
double valD(Param p) { return static_cast<double>(val(p)); }
int16_t paramMin(Param p) { return D.minis[static_cast<std::size_t>(p)]; }
int16_t paramMax(Param p) { return D.maxis[static_cast<std::size_t>(p)]; }

bool setParam(Param p, int v) {
    if (v < paramMin(p) || v > paramMax(p)) return false;
    auto &slot = D.valeurs[static_cast<std::size_t>(p)];
    // Writing an equal value still returns true, but it moves neither the revision nor any
    // listener.
    const bool changed = slot != v;
    slot = static_cast<int16_t>(v);
    if (changed) {
        entreesModifiees();
        notify(p, slot);
    }
    return true;
}

void setParamRange(Param p, int mini, int maxi) {
    // Bounds given in either order are accepted: for example, (10, 2) becomes the range 2..10.
    if (mini > maxi) std::swap(mini, maxi);
    D.minis[static_cast<std::size_t>(p)] = static_cast<int16_t>(mini);
    D.maxis[static_cast<std::size_t>(p)] = static_cast<int16_t>(maxi);
    entreesModifiees();
    // The new bounds are stored first, so setParam accepts the clamped value. For example, a value
    // of 15 with the range 2..10 becomes setParam(p, 10), which moves the revision and notifies on
    // its own.
    const int v = val(p);
    if (v < mini) setParam(p, mini);
    else if (v > maxi) setParam(p, maxi);
    else notify(p, static_cast<int16_t>(v)); // range listeners refresh their bounds
}

int addParamListener(ParamListener l) {
    const int id = nextListenerId++;
    listeners()[id] = std::move(l);
    return id;
}

void removeParamListener(int id) { listeners().erase(id); }
