/*
 * Draws the pegbox in the side view, places its handle markers, and holds the commands that change
 * its form or point count. Drawing and markers read the count from Param::Def_Crosse, clamped to
 * 2..10. changeNbCrosse stores its count in D.NbPtsCrosseAvant and seeds any new points from the
 * ones before them. Each change is announced to the listeners, kept in a map by increasing id, and
 * the views are redrawn unless D.Chargement is non-zero.
 */
#include "profile/pegbox_profile.h"
#include "platform/surface.h"
#include "state/design_state.h"
#include "geometry/keybox.h"
#include "views/couleur_element.h"
#include "views/handles.h"
#include "views/markers.h"
#include "views/outline_draw.h"
#include "views/point_commands.h"
#include "views/redraw.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {
int nbCrosse() { return std::clamp<int>(val(Param::Def_Crosse), 2, 10); }

// A function-local static, so the map exists on first use whatever the order of static
// initialisation.
std::map<int, std::function<void()>> &ecouteurs() {
    static std::map<int, std::function<void()>> e;
    return e;
}

void pose(Marqueurs &mq, const std::string &type, int k, double x, double z) {
    // A non-finite coordinate neither creates nor moves the marker.
    if (!std::isfinite(x) || !std::isfinite(z)) return;
    Marqueur &m = mq.obtenir(type, k);
    m.x = x;
    m.y = z;
    m.couleur = couleurPoignee(1, type, k);
}

void apresChoix() {
    signaleCrosse();
    if (D.Chargement == 0) dessine();
}
} // namespace

void crosseProfilMarqueurs(Marqueurs &mq) {
    const int m = nbCrosse();
    // Indices m through 10 lose their markers, so going from 6 to 4 points drops handles 4 and 5
    // of each kind.
    for (int k = m; k <= 10; ++k)
        for (const std::string *t : {&Kind::cP, &Kind::cD, &Kind::cA}) mq.retirer(*t, k);
    for (int k = 0; k < m; ++k) {
        pose(mq, Kind::cP, k, D.CrossePX[k], D.CrossePZ[k]);
        pose(mq, Kind::cD, k, D.CrosseDX[k], D.CrosseDZ[k]);
        pose(mq, Kind::cA, k, D.CrosseAX[k], D.CrosseAZ[k]);
    }
}

void crosseProfilConstruction(Surface &s) {
    const Couleur fg = s.foreColor();
    for (int k = 0; k < nbCrosse(); ++k) {
        s.line(D.CrossePX[k], D.CrossePZ[k], D.CrosseAX[k], D.CrosseAZ[k], fg);
        // Point 0 is joined only to its A handle, not to a D handle.
        if (k > 0) s.line(D.CrossePX[k], D.CrossePZ[k], D.CrosseDX[k], D.CrosseDZ[k], fg);
    }
}

void crosseProfilContour(Surface &s) {
    const int m = nbCrosse();
    const Couleur c = couleurElement(20);
    const ElementTrace element(s, 20);
    // Each curve runs from point k with its A handle to point k+1 with its D handle. With m = 4
    // that gives curves 0-1, 1-2 and 2-3, and the last curve joins point 3 to outline point 10.
    for (int k = 0; k <= m - 2; ++k)
        TraceCourbe(s, 0, 0, D.CrossePX[k], D.CrossePZ[k], D.CrosseAX[k], D.CrosseAZ[k], D.CrosseDX[k + 1],
                    D.CrosseDZ[k + 1], D.CrossePX[k + 1], D.CrossePZ[k + 1], 0.04, c, 0, 1);
    TraceCourbe(s, 0, 0, D.CrossePX[m - 1], D.CrossePZ[m - 1], D.CrosseAX[m - 1], D.CrosseAZ[m - 1], D.ArrDX[10],
                D.ArrDZ[10], D.PtDX[10], D.PtDZ[10], 0.04, c, 0, 1);
    // The front block's line closes the pegbox from point 10 down to point 0:
    // a plan draws that stretch with the pegbox too, so that it is one part.
    if (s.estPlan()) s.line(D.PtDX[10], D.PtDZ[10], D.CrossePX[0], D.CrossePZ[0], c);
}

void Option_CrosseRonde() {
    D.CrosseTrad = false;
    V.PtCourantP = 10;
    V.TypeCourantP = Kind::Pt;
    apresChoix();
}

void Option_crossetrad() {
    D.CrosseTrad = true;
    // The top view's handle of point 10 is hidden with this form.
    if (V.PtCourantD == 10) V.TypeCourantD = Kind::Pt;
    apresChoix();
}

void changeNbCrosse(int m) {
    // Going from 3 to 5 points fills indices 3 and 4. Each new point is 10 units beyond the
    // previous one in x, y and z, with its A handle 10 units ahead in x and its D handle 10 units
    // behind.
    m = std::clamp(m, 2, 10);
    // The previous count is clamped to at least 1, so the index i - 1 below is never negative.
    const int p = std::clamp(D.NbPtsCrosseAvant, 1, 10);
    if (m > p) {
        for (int i = p; i <= m - 1; ++i) {
            D.CrossePX[i] = D.CrossePX[i - 1] + 10;
            D.CrossePY[i] = D.CrossePY[i - 1] + 10;
            D.CrossePZ[i] = D.CrossePZ[i - 1] + 10;
            D.CrosseAX[i] = D.CrossePX[i] + 10;
            D.CrosseAY[i] = D.CrossePY[i];
            D.CrosseAZ[i] = D.CrossePZ[i];
            D.CrosseDX[i] = D.CrossePX[i] - 10;
            D.CrosseDY[i] = D.CrossePY[i];
            D.CrosseDZ[i] = D.CrossePZ[i];
        }
    }
    D.NbPtsCrosseAvant = m;
    // A current pegbox handle that is gone moves to the last pegbox point.
    if (m < p) verifieCourants();
    signaleCrosse();
    if (D.Chargement == 0) dessine();
}

// The text is built in French, and the panel passes it through traduitTexte, where the number
// becomes %1.
std::string texteECrosse(int m) { return "Crosse " + std::to_string(m) + " points"; }

int ajouteEcouteurCrosse(std::function<void()> f) {
    // Ids start at 1 and are never reused, so a stored -1 never names a listener.
    static int prochain = 1;
    ecouteurs()[prochain] = std::move(f);
    return prochain++;
}
void retireEcouteurCrosse(int id) { ecouteurs().erase(id); }
void signaleCrosse() {
    // Listeners are called on a copy, so one that adds or removes a listener does not break the
    // loop.
    auto copie = ecouteurs();
    for (auto &[id, f] : copie)
        if (f) f();
}
