#include "views/redraw.h"
#include "platform/surface.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "geometry/derived_design.h"
#include "views/point_commands.h"
#include "views/view_frame.h"

#include <algorithm>
#include <map>

namespace {
std::map<int, ProcedureVue> &procedures() {
    static std::map<int, ProcedureVue> p;
    return p;
}
std::map<int, Surface *> &surfaces() {
    static std::map<int, Surface *> s;
    return s;
}
std::function<void(int)> &rafraichit() {
    static std::function<void(int)> f;
    return f;
}
} // namespace

void enregistreProcedureVue(int onglet, ProcedureVue p) { procedures()[onglet] = std::move(p); }
void setSurfaceVue(int onglet, Surface *s) {
    if (s) surfaces()[onglet] = s;
    else surfaces().erase(onglet);
}
Surface *surfaceVue(int onglet) {
    auto it = surfaces().find(onglet);
    return it == surfaces().end() ? nullptr : it->second;
}
void setRafraichit(std::function<void(int)> f) { rafraichit() = std::move(f); }

namespace {
std::map<int, std::function<void(int)>> &suivis() {
    static std::map<int, std::function<void(int)>> s;
    return s;
}
} // namespace
int ajouteSuiviDessin(std::function<void(int)> f) {
    static int prochain = 0;
    suivis()[++prochain] = std::move(f);
    return prochain;
}
void retireSuiviDessin(int id) { suivis().erase(id); }

namespace {
uint64_t g_revisionDessinee = 0; // the derived design the visible tab shows

void valeursDerivees() {
    // A redraw reads the derived design; it computes nothing unless a change
    // made in this same event (a slider's step, then its redraw) has not yet
    // been followed by the event loop's computation. A load in progress has
    // only part of the design in place, and its chain computes once
    // everything is read.
    assureConception();
    try {
        // Every load and every change of the point count ends here: no view may
        // keep a current handle that has no marker.
        verifieCourants();
    } catch (...) {
    }
}

void dessineSansCalcul(int onglet) {
    Surface *s = surfaceVue(onglet);
    if (!s) return;
    try {
        auto it = procedures().find(onglet);
        if (it != procedures().end() && it->second) {
            it->second(*s);
        } else {
            // A tab whose view is not built yet shows its grid and axes.
            s->clear();
            if (V.AfficheGrille == 1) Quadrillage(*s);
            if (estVueDessin(onglet)) {
                const Couleur rouge = RGBc(255, 0, 0);
                s->line(s->ScaleLeft(), 0, s->ScaleLeft() + s->ScaleWidth(), 0, rouge);
                s->line(0, s->ScaleTop(), 0, s->ScaleTop() + s->ScaleHeight(), rouge);
            }
        }
    } catch (...) {
        // A degenerate design must never end the program: keep what was drawn.
    }
    if (rafraichit()) rafraichit()(onglet);
    const auto copie = suivis(); // a follower may come or go while told
    for (const auto &[id, f] : copie) {
        try {
            if (f) f(onglet);
        } catch (...) {
        }
    }
}
} // namespace

void dessineOnglet(int onglet) {
    valeursDerivees();
    dessineSansCalcul(onglet);
}

bool dessineVueSur(int onglet, Surface &s) {
    auto it = procedures().find(onglet);
    if (it == procedures().end() || !it->second) return false;
    valeursDerivees();
    const int grille = V.AfficheGrille;
    V.AfficheGrille = 0;
    bool ok = true;
    try {
        it->second(s);
    } catch (...) {
        ok = false;
    }
    V.AfficheGrille = grille;
    return ok;
}

void dessine() {
    valeursDerivees();
    g_revisionDessinee = revisionConception();
    const int o = V.OngletCourant;
    // "Clavier" and the hidden tabs: nothing drawn, the read-out keeps its text.
    if (!estVueDessin(o)) return;
    dessineSansCalcul(o);
    lectureZoom(o, Contexte::Dispatcher);
}

uint64_t revisionDessinee() { return g_revisionDessinee; }

void rafraichitOnglet(int onglet) {
    if (rafraichit()) rafraichit()(onglet);
}
