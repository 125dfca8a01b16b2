#include "geometry/derived_design.h"
#include "geometry/bridge_geometry.h"
#include "geometry/front_block.h"
#include "geometry/keybox.h"
#include "geometry/outline_curve.h"
#include "geometry/rear_block.h"
#include "geometry/strings.h"
#include "state/design_state.h"
#include "state/helpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace {
// The files hold floats: a height that a save would write unchanged is left as
// it is, so that running the computation on a design just read from its files
// changes no byte of them.
bool memeFlottant(double a, double b) { return static_cast<float>(a) == static_cast<float>(b); }

void contourEtChutes() {
    const int n = std::clamp(D.NbPts, 0, 9);
    const auto un = static_cast<std::size_t>(n);
    D.PtDY[0] = 0;
    D.PtDY[un] = 0;
    D.PtDY[10] = 0;
    const double R = valD(Param::DefCoque0);
    for (std::size_t i = 0; i <= un; ++i) D.PtDZ[i] = chuteTable(R, D.PtDY[i]);
    for (std::size_t i = 0; i < un; ++i) D.PtPX[i] = D.PtDX[i];
    point11();
    D.PtPZ[12] = chuteTable(R, D.PtPY[12]);
    D.DepPZ[12] = D.PtPZ[12];
}

void angleClavier() {
    const double a = angleClavierConception();
    if (std::isfinite(a)) D.AngleClavier = a;
}

// A key's width adjustment is finite and never makes the key narrower than nothing.
void largeursTouches() {
    const double L10 = valD(Param::DefC_L) / 10;
    for (int k = 0; k <= 50; ++k) {
        double &lt = D.LargTouche(k);
        if (!std::isfinite(lt)) lt = 0;
        if (lt + L10 < 0) lt = -L10;
    }
}

void caisseClavier() {
    DebutCouvercle();
    valeursProfil().PenteFlasque = penteFlasque(D.AngleClavier);
    if (D.CrosseTrad) DebutCouvercleTrad();
}
} // namespace

bool cordesPossibles() {
    const double L = valD(Param::DefC_LV) / 2;
    return L > 0 && ArcSin((valD(Param::DefHSillet) - valD(Param::DefHChevalet)) / L).has_value();
}

void couvercleSurCorde() {
    // No melody string can join the nut to the bridge: there is no line for the
    // cover to follow, and it keeps the heights it was given.
    if (!cordesPossibles()) return;
    const double m = -std::tan(D.AngleClavier);
    const double k3z = D.PtDZ[10] + m * (D.PtDX[12] - D.PtDX[10]);
    const double k7z = D.PtDZ[10] + m * (D.DepDX[12] - D.PtDX[10]);
    if (!std::isfinite(k3z) || !std::isfinite(k7z)) return;
    if (!memeFlottant(k3z, D.PtDZ[12])) {
        D.ArrDZ[12] += k3z - D.PtDZ[12];
        D.PtDZ[12] = k3z;
    }
    if (!memeFlottant(k7z, D.DepDZ[12])) {
        D.ArrAZ[12] += k7z - D.DepDZ[12];
        D.DepDZ[12] = k7z;
    }
}

namespace {
// The values the computation writes. Each is either computed outright or
// adjusted from what the user placed there (a bridge end snapped, a key width
// clamped, the cover's top moved onto the strings' line): for those, the
// computation must start from the user's own value, kept in entrees().
template <class A, class F> void champsCalcules(A &a, const Design &b, const Design &c, F f) {
    f(a.PtDY, b.PtDY, c.PtDY);
    f(a.PtDZ, b.PtDZ, c.PtDZ);
    f(a.PtPX, b.PtPX, c.PtPX);
    f(a.PtPZ, b.PtPZ, c.PtPZ);
    f(a.DepPZ, b.DepPZ, c.DepPZ);
    f(a.DepDZ, b.DepDZ, c.DepDZ);
    f(a.ArrDZ, b.ArrDZ, c.ArrDZ);
    f(a.ArrAZ, b.ArrAZ, c.ArrAZ);
    f(a.CrossePX, b.CrossePX, c.CrossePX);
    f(a.CordeAvPX, b.CordeAvPX, c.CordeAvPX);
    f(a.CordeAvDX, b.CordeAvDX, c.CordeAvDX);
    f(a.CordeAvY, b.CordeAvY, c.CordeAvY);
    f(a.CordeAvZ, b.CordeAvZ, c.CordeAvZ);
    f(a.CordeChevX, b.CordeChevX, c.CordeChevX);
    f(a.CordeChevY, b.CordeChevY, c.CordeChevY);
    f(a.CordeChevZ, b.CordeChevZ, c.CordeChevZ);
    f(a.CordeArX, b.CordeArX, c.CordeArX);
    f(a.CordeArY, b.CordeArY, c.CordeArY);
    f(a.CordeArZ, b.CordeArZ, c.CordeArZ);
    f(a.CordeCrosseZ, b.CordeCrosseZ, c.CordeCrosseZ);
    f(a.SilletXMin, b.SilletXMin, c.SilletXMin);
    f(a.AngleClavier, b.AngleClavier, c.AngleClavier);
    f(a.DecalZAxe, b.DecalZAxe, c.DecalZAxe);
    f(a.LargToucheT, b.LargToucheT, c.LargToucheT);
    f(a.RecChevalets.ChevDepX, b.RecChevalets.ChevDepX, c.RecChevalets.ChevDepX);
    f(a.RecChevalets.ChevDepY, b.RecChevalets.ChevDepY, c.RecChevalets.ChevDepY);
    f(a.RecChevalets.ChevPtX, b.RecChevalets.ChevPtX, c.RecChevalets.ChevPtX);
    f(a.RecChevalets.ChevPtY, b.RecChevalets.ChevPtY, c.RecChevalets.ChevPtY);
    f(a.RecChevalets.ChevArrX, b.RecChevalets.ChevArrX, c.RecChevalets.ChevArrX);
    f(a.RecChevalets.ChevArrY, b.RecChevalets.ChevArrY, c.RecChevalets.ChevArrY);
}

// Bit for bit, so that a NaN the user placed counts as itself.
template <class T> bool memesBits(const T &a, const T &b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

struct Reprise {
    // Element by element: a computed value the user has not touched since the
    // last computation goes back to the user's; one the user wrote is the new input.
    template <class T, std::size_t N>
    void operator()(std::array<T, N> &d, const std::array<T, N> &sortie, const std::array<T, N> &entree) const {
        for (std::size_t i = 0; i < N; ++i) (*this)(d[i], sortie[i], entree[i]);
    }
    void operator()(double &d, const double &sortie, const double &entree) const {
        if (memesBits(d, sortie)) d = entree;
    }
    void operator()(float &d, const float &sortie, const float &entree) const {
        if (memesBits(d, sortie)) d = entree;
    }
};

struct Etat {
    Design entrees;  // the inputs the last computation started from
    Design sortie;   // D as it left it
    bool valide = false, aVerifier = false;
    uint64_t generation = 0, revision = 0;
    uint64_t calculs = 0;
    std::map<int, std::function<void()>> suivis, etapes;
    int prochain = 1;
};
Etat &etat() {
    static Etat e;
    return e;
}

// Copies only the computed values (copying the whole design each time would
// cost more than the computation).
void copieChamps(Design &vers, const Design &de) {
    champsCalcules(vers, de, de, [](auto &v, const auto &d, const auto &) { v = d; });
}

bool champsModifies(const Design &a, const Design &b) {
    bool diff = false;
    champsCalcules(a, b, b, [&](const auto &x, const auto &y, const auto &) {
        if (!diff && !memesBits(x, y)) diff = true;
    });
    return diff;
}

void calculeEtapes() {
    contourEtChutes();
    largeursTouches();
    angleClavier();
    D.DecalZAxe = valD(Def_Axe(2)) / 2;
    calculeBlocAvant();
    aimanteChevalets();
    calcule1Corde();
    caisseClavier();
    couvercleSurCorde();
    Cale_Arriere();
}
} // namespace

void calculeConception() {
    Etat &e = etat();
    // Back to the inputs: what the last computation wrote and nobody touched since.
    if (e.valide && e.generation == generationConception()) {
        // The cover's k2 and k6 follow k3 and k7 by what the computation moved
        // those: a k2 or k6 the user placed was placed beside the computed top,
        // so its input is what it would be beside the user's own top.
        auto relatif = [](double &poignee, double poigneeSortie, double sommet, double sommetSortie,
                          double sommetEntree) {
            if (!memesBits(poignee, poigneeSortie) && memesBits(sommet, sommetSortie))
                poignee -= sommetSortie - sommetEntree;
        };
        relatif(D.ArrDZ[12], e.sortie.ArrDZ[12], D.PtDZ[12], e.sortie.PtDZ[12], e.entrees.PtDZ[12]);
        relatif(D.ArrAZ[12], e.sortie.ArrAZ[12], D.DepDZ[12], e.sortie.DepDZ[12], e.entrees.DepDZ[12]);
        // Likewise the handles of a snapped bridge end, which follow their point.
        Chevalets &c = D.RecChevalets;
        const Chevalets &cs = e.sortie.RecChevalets, &ce = e.entrees.RecChevalets;
        auto relatifF = [](float &poignee, float poigneeSortie, float point, float pointSortie, float pointEntree) {
            if (!memesBits(poignee, poigneeSortie) && memesBits(point, pointSortie))
                poignee -= pointSortie - pointEntree;
        };
        for (std::size_t j = 0; j < c.ChevPtX.size(); ++j) {
            relatifF(c.ChevDepX[j], cs.ChevDepX[j], c.ChevPtX[j], cs.ChevPtX[j], ce.ChevPtX[j]);
            relatifF(c.ChevArrX[j], cs.ChevArrX[j], c.ChevPtX[j], cs.ChevPtX[j], ce.ChevPtX[j]);
            relatifF(c.ChevDepY[j], cs.ChevDepY[j], c.ChevPtY[j], cs.ChevPtY[j], ce.ChevPtY[j]);
            relatifF(c.ChevArrY[j], cs.ChevArrY[j], c.ChevPtY[j], cs.ChevPtY[j], ce.ChevPtY[j]);
        }
        champsCalcules(D, e.sortie, e.entrees, Reprise{});
    }
    copieChamps(e.entrees, D);
    // Results kept beside the design start afresh: nothing of an earlier design survives.
    valeursProfil() = ValeursProfil{};
    pointsCouvercle() = PointsCouvercle{};
    try {
        calculeEtapes();
    } catch (...) {
        // A degenerate design keeps the values that could not be computed.
    }
    const auto etapes = e.etapes;
    for (const auto &[id, f] : etapes) {
        try {
            if (f) f();
        } catch (...) {
        }
    }
    // A computation that found nothing new (a check after a click that changed
    // nothing) leaves the revision: nothing needs drawing again.
    const bool nouveau = !e.valide || e.generation != generationConception() || e.revision != revisionEntrees() ||
                         champsModifies(D, e.sortie);
    e.sortie = D;
    e.valide = true;
    e.aVerifier = false;
    e.generation = generationConception();
    e.revision = revisionEntrees();
    if (nouveau) ++e.calculs;
    const auto suivis = e.suivis; // a follower may come or go while told
    for (const auto &[id, f] : suivis) {
        try {
            if (f) f();
        } catch (...) {
        }
    }
}

bool assureConception() {
    if (D.Chargement != 0) return false;
    const Etat &e = etat();
    // Besides the changes declared, anything written into the design since
    // (a grid cell, an option, a handle) counts.
    if (e.valide && !e.aVerifier && e.generation == generationConception() && e.revision == revisionEntrees() &&
        !champsModifies(D, e.sortie) && D == e.sortie)
        return false;
    calculeConception();
    return true;
}

uint64_t revisionConception() { return etat().calculs; }

void conceptionAVerifier() { etat().aVerifier = true; }

int ajouteSuiviConception(std::function<void()> f) {
    Etat &e = etat();
    e.suivis[e.prochain] = std::move(f);
    return e.prochain++;
}
void retireSuiviConception(int id) { etat().suivis.erase(id); }

int ajouteEtapeConception(std::function<void()> f) {
    Etat &e = etat();
    e.etapes[e.prochain] = std::move(f);
    return e.prochain++;
}
void retireEtapeConception(int id) { etat().etapes.erase(id); }

void prepareEnregistrement() {
    auto arrondi = [](double &v) {
        if (std::isfinite(v) && std::fabs(v) <= 3.0e38) v = static_cast<float>(v);
    };
    assureConception();
    for (int k = 0; k < 24; ++k)
        for (double &v : D.contour(k)) arrondi(v);
    for (int k = 0; k < 9; ++k)
        for (double &v : D.crosse(k)) arrondi(v);
    for (double &v : D.CordeAvZ) arrondi(v);
    entreesModifiees();
    calculeConception();
}
