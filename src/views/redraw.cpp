#include "views/redraw.h"
#include "platform/surface.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "views/outline_curve.h"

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
void setSurfaceVue(int onglet, Surface *s) { surfaces()[onglet] = s; }
Surface *surfaceVue(int onglet) {
    auto it = surfaces().find(onglet);
    return it == surfaces().end() ? nullptr : it->second;
}
void setRafraichit(std::function<void(int)> f) { rafraichit() = std::move(f); }

void dessineOnglet(int onglet) {
    Surface *s = surfaceVue(onglet);
    if (!s) return;
    try {
        auto it = procedures().find(onglet);
        if (it != procedures().end() && it->second) {
            it->second(*s);
        } else {
            // A tab whose view is not built yet shows its grid and axes.
            s->clear();
            if (D.AfficheGrille == 1) Quadrillage(*s);
        }
    } catch (...) {
        // A degenerate design must never end the program: keep what was drawn.
    }
    if (rafraichit()) rafraichit()(onglet);
}

void dessine() {
    // Soundboard drop of every outline point, then point 11.
    const double R = valD(Param::DefCoque0);
    for (int i = 0; i <= D.NbPts && i <= 9; ++i) D.PtDZ[i] = chuteTable(R, D.PtDY[i]);
    point11();
    dessineOnglet(D.OngletCourant);
}
