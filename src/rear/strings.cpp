/*
 * Places the rear view's "Corde" handles for side strings 1..8 and draws each string's red line,
 * and remembers where the screen drawing put it. dessineCordeVueArriere computes the line with
 * calculeCorde, records it in g_traits only when drawing on the rear tab's own surface, then draws
 * it with a dotted lead to its handle. The rear view clears this record through
 * oublieCordesDessinees before each redraw, so cordeDessineeSous only finds lines from the latest
 * drawing. Strings 5..8 are drones placed on the +W/2 side, and strings 1..4 are trumpets,
 * mirrored to negative y.
 */
#include "rear/strings.h"
#include "platform/surface.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "views/edit_hooks.h"
#include "views/redraw.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
const char *const kTypeCorde = "Corde";

bool fini(double v) { return std::isfinite(v); }

// A side string's line as last drawn on the screen's rear view.
struct TraitDessine {
    bool present = false;
    double y0 = 0, z0 = 0, y1 = 0, z1 = 0;
};
// This is indexed by string number 1..8; slot 0 is never written.
std::array<TraitDessine, 9> g_traits{};
bool estBourdon(int f) { return f >= 5; }

Marqueur &marqueurCorde(int f) {
    Marqueurs &mq = vueEditable(OngletArriere).marqueurs;
    // An existing marker is returned as it is. Only a new one gets the string colour, so a colour
    // set elsewhere is kept.
    if (Marqueur *m = mq.trouver(kTypeCorde, f)) return *m;
    Marqueur &m = mq.obtenir(kTypeCorde, f);
    m.couleur = kCouleurMarqueurCorde;
    return m;
}

// Width of a handle in the rear view's millimetres.
double largeurMarqueur(const Marqueur &m) {
    const Surface *s = surfaceVue(OngletArriere);
    if (!s) return 0;
    // The handle's size is converted with the view's units per pixel. The absolute value covers a
    // flipped axis, and a missing surface or a non-finite product gives width 0.
    const double w = m.taille * std::fabs(s->unitsPerPixelX());
    return fini(w) ? w : 0;
}
} // namespace

void placeMarqueurCorde(int f) {
    if (f < 1 || f > 8) return;
    Marqueur &m = marqueurCorde(f);
    const double W = valD(Param::DefLargeurClavier);
    // A non-finite CordeAvZ puts the handle's top at 0.
    m.y = fini(D.CordeAvZ[f]) ? D.CordeAvZ[f] : 0;
    // A trumpet handle ends at -W/2 on its right: with W = 60 and a width of 3, its left is at
    // -33.
    m.x = estBourdon(f) ? W / 2 : -W / 2 - largeurMarqueur(m);
}

void dessineCordeArriere(Surface &s, double yDepart, double z1, double yA, double zF, double hx, double hy) {
    const ElementTrace element(s, 5);
    s.line(yDepart, z1, yA, zF, RGBc(255, 0, 0));
    // The dotted lead to the string's handle is for the screen: a plan has no
    // handles, and the handle's place depends on the window's zoom.
    if (s.estPlan()) return;
    s.setDrawStyle(StyleTrait::Pointille);
    s.setDrawWidth(1);
    s.line(yA, zF, hx, hy, s.foreColor());
    s.setDrawStyle(StyleTrait::Plein);
    s.setDrawWidth(V.EpTrait);
}

void dessineCordeVueArriere(Surface &s, int f, double x1, double y1, double z1) {
    TraceCorde r;
    if (!calculeCorde(f, x1, y1, z1, r)) return;
    const Marqueur &mk = marqueurCorde(f);
    const double yDepart = estBourdon(f) ? y1 : -y1;
    // Only the screen's rear surface records the line. A plan or any other surface draws without
    // touching the tooltip record.
    if (f >= 1 && f <= 8 && &s == surfaceVue(OngletArriere)) {
        TraitDessine t;
        t.present = true;
        t.y0 = yDepart, t.z0 = z1, t.y1 = r.yA, t.z1 = r.zF;
        g_traits[static_cast<std::size_t>(f)] = t;
    }
    dessineCordeArriere(s, yDepart, z1, r.yA, r.zF, mk.x, mk.y);
}

void placeMarqueursCordes() {
    for (int i = 1; i <= 8; ++i)
        if (angleCorde(i) > 0) placeMarqueurCorde(i);
}

void oublieCordesDessinees() { g_traits.fill(TraitDessine{}); }

int cordeDessineeSous(double y, double z, double tolerance) {
    int meilleure = 0;
    double dMin = tolerance;
    for (int f = 1; f <= 8; ++f) {
        const TraitDessine &t = g_traits[static_cast<std::size_t>(f)];
        if (!t.present) continue;
        const double dy = t.y1 - t.y0, dz = t.z1 - t.z0, l2 = dy * dy + dz * dz;
        // u is the projection of (y, z) on the line, clamped to its ends, and a zero-length line
        // is measured from its start. For example, with a line from (0, 0) to (10, 0) and the
        // point (4, 3), u = 0.4 and d = 3.
        const double u = l2 > 0 ? std::clamp(((y - t.y0) * dy + (z - t.z0) * dz) / l2, 0.0, 1.0) : 0;
        const double d = std::hypot(y - (t.y0 + u * dy), z - (t.z0 + u * dz));
        // With <= and dMin starting at the tolerance, a line exactly at the tolerance is found,
        // and on a tie the higher string number wins.
        if (fini(d) && d <= dMin) {
            dMin = d;
            meilleure = f;
        }
    }
    return meilleure;
}
