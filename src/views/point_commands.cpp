#include "views/point_commands.h"
#include "state/design_state.h"
#include "views/edit_hooks.h"
#include "views/handle_table.h"
#include "views/handles.h"
#include "views/markers.h"
#include "views/redraw.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace Kind;

bool outline(const std::string &t) { return t == Pt || t == Dep || t == Ar; }
int nbCrosse() { return std::clamp<int>(val(Param::Def_Crosse), 2, 10); }
int vueVisible() { return V.OngletCourant; }

// The eight families that follow the point count: (view, kind).
struct FamPt {
    int onglet;
    const std::string *type;
};
const FamPt kFamillesPoints[8] = {{0, &Dep}, {0, &Ar}, {0, &Pt}, {1, &Pt}, {1, &Dep}, {1, &Ar}, {2, &Dep}, {2, &Ar}};

void montre(int onglet, const std::string &t, int i, bool v) {
    if (Marqueur *m = vueEditable(onglet).marqueurs.trouver(t, i)) m->visible = v;
}

struct V2 {
    double x, y;
};
double norme(V2 a) { return std::hypot(a.x, a.y); }

// Both handles of a point made collinear through it; `arrivee` true when the
// current handle is the arrival one, so the departure handle moves.
bool lisse(double px, double py, double &depx, double &depy, double &arrx, double &arry, bool arrivee) {
    const V2 d{depx - px, depy - py}, a{arrx - px, arry - py};
    if (arrivee) {
        const double la = norme(a);
        if (!(la > 0) || !std::isfinite(la)) return false;
        const double r = norme(d) / la;
        depx = px - r * a.x;
        depy = py - r * a.y;
    } else {
        const double ld = norme(d);
        if (!(ld > 0) || !std::isfinite(ld)) return false;
        const double r = norme(a) / ld;
        arrx = px - r * d.x;
        arry = py - r * d.y;
    }
    return true;
}

// Pegbox straightening in one view's plane (Y arrays for the top, Z for the profile).
bool redresseCrosse(const std::string &t, int i, Tab11 &PY, Tab11 &AY, Tab11 &DY, double X10, double Y10,
                    double &arrX10, double &arrY10) {
    const int m = nbCrosse();
    if (i < 0 || i >= m) return false;
    auto &PX = D.CrossePX, &AX = D.CrosseAX, &DX = D.CrosseDX;
    if (t == cA) {
        if (i < m - 1) {
            const double vx = PX[i + 1] - PX[i], vy = PY[i + 1] - PY[i];
            AX[i] = PX[i] + 0.3 * vx;
            AY[i] = PY[i] + 0.3 * vy;
            if (i > 0) {
                DX[i] = PX[i] - 0.3 * vx;
                DY[i] = PY[i] - 0.3 * vy;
            }
        } else {
            const double vx = X10 - PX[i], vy = Y10 - PY[i];
            AX[i] = PX[i] + 0.3 * vx;
            AY[i] = PY[i] + 0.3 * vy;
            arrX10 = X10 - 0.3 * vx;
            arrY10 = Y10 - 0.3 * vy;
        }
        return true;
    }
    if (t == cD && i >= 1) {
        const double vx = PX[i - 1] - PX[i], vy = PY[i - 1] - PY[i];
        DX[i] = PX[i] + 0.3 * vx;
        DY[i] = PY[i] + 0.3 * vy;
        if (i < m - 1) {
            AX[i] = PX[i] - 0.3 * vx;
            AY[i] = PY[i] - 0.3 * vy;
        }
        return true;
    }
    return false;
}

bool indexChev(int n) { return n >= 1 && n <= 120; }

// Point i of bridge outline k (0..5) is handle 20 k + i, for i = 1..Def_a(k).
bool pointChevalet(int n) {
    if (!indexChev(n)) return false;
    const int k = (n - 1) / 20, i = n - 20 * k;
    return i <= val(Def_a(k));
}

// Bridge segment straightening: both handles of the segment that starts (at a
// departure handle) or ends (at an arrival handle) at record index i go on its
// chord, a third of the way from each end. The segment must lie inside its
// outline (points 1..Def_a(n) of outline n = (i - 1) / 20).
bool redresseChevalet(const std::string &t, int i) {
    const int n = (i - 1) / 20, k = i - 20 * n;
    const int nb = std::clamp<int>(val(Def_a(n)), 2, 20);
    const int a = t == aD ? k : k - 1;
    if (a < 1 || a + 1 > nb) return false;
    auto &C = D.RecChevalets;
    const auto p = static_cast<std::size_t>(20 * n + a), q = p + 1;
    C.ChevDepX[p] = (C.ChevPtX[q] + 2 * C.ChevPtX[p]) / 3;
    C.ChevDepY[p] = (C.ChevPtY[q] + 2 * C.ChevPtY[p]) / 3;
    C.ChevArrX[q] = (2 * C.ChevPtX[q] + C.ChevPtX[p]) / 3;
    C.ChevArrY[q] = (2 * C.ChevPtY[q] + C.ChevPtY[p]) / 3;
    return true;
}

} // namespace

bool poigneeExiste(int onglet, const std::string &t, int i) {
    const int n = D.NbPts, m = nbCrosse();
    if (onglet == 2) {
        if (t == Pt || t == Ver) return i == 10;
        if (t == Dep) return (i >= 0 && i <= n) || i == 10;
        if (t == Ar) return (i >= 0 && i <= n) || i == 10 || i == 11;
        if (t == CR) return i == 1 || i == 2 || i == 5 || i == 6;
        if (t == Corde) return i >= 1 && i <= 8;
        if (t == aP || t == aD || t == aA) return pointChevalet(i);
        if (t == Kal) return i >= 0 && i <= 6;
        return false;
    }
    if (outline(t)) return (i >= 0 && i <= n) || i == 10 || i == 11;
    if (t == CR) return i >= 0 && i <= 7;
    if (t == cP || t == cA) return i >= 0 && i < m;
    if (t == cD) return i >= 1 && i < m;
    return false;
}

void surveilleCourants() {
    static bool fait = false;
    if (fait) return;
    fait = true;
    addParamListener([](Param p, int16_t) {
        bool compte = p == Param::Def_Crosse;
        for (int k = 0; k <= 5; ++k) compte = compte || p == Def_a(k);
        if (compte) verifieCourants();
    });
}

void verifieCourants() {
    for (int o = 0; o <= 2; ++o) {
        if (poigneeExiste(o, typeCourant(o), ptCourant(o))) continue;
        // A pegbox handle beyond a shortened pegbox slides to its last point, as
        // the pegbox's own count change does: whichever of the two sees the
        // change first, the current handle ends the same.
        const std::string &t = typeCourant(o);
        if (o != 2 && (t == cP || t == cA || t == cD) && ptCourant(o) >= nbCrosse()) {
            ptCourant(o) = nbCrosse() - 1;
            if (poigneeExiste(o, t, ptCourant(o))) continue;
        }
        typeCourant(o) = o == 2 ? Dep : Pt;
        ptCourant(o) = 1;
    }
}

bool Cde_Pointplus() {
    if (D.NbPts > 8) return false;
    const int n = D.NbPts + 1;
    setParamRange(Param::DefPtCale, paramMin(Param::DefPtCale), n);
    D.NbPts = n;
    for (const FamPt &f : kFamillesPoints) vueEditable(f.onglet).marqueurs.obtenir(*f.type, n);
    montre(0, Ar, n, true);
    montre(0, Pt, n, true);
    montre(1, Ar, n, true);
    montre(0, Dep, n - 1, true);
    montre(1, Pt, n - 1, true);
    montre(1, Dep, n - 1, true);
    montre(2, Dep, n - 1, true);
    montre(2, Ar, n - 1, true);
    const double x = D.PtDX[n - 1] + 20;
    D.PtDX[n] = x, D.PtDY[n] = 0, D.PtDZ[n] = 0;
    D.DepDX[n] = D.DepDX[n - 1] + 20, D.DepDY[n] = -20, D.DepDZ[n] = 0;
    D.ArrDX[n] = D.ArrDX[n - 1] + 20, D.ArrDY[n] = 20, D.ArrDZ[n] = 0;
    D.ArrAX[n] = x, D.ArrAY[n] = 0, D.ArrAZ[n] = 10;
    D.DepPX[n] = x + 10, D.DepPY[n] = 0, D.DepPZ[n] = 30;
    D.ArrPX[n] = x - 10, D.ArrPY[n] = 0, D.ArrPZ[n] = 30;
    D.PtPX[n] = x, D.PtPY[n] = 0, D.PtPZ[n] = 30;
    D.DepAX[n] = x, D.DepAY[n] = 0, D.DepAZ[n] = 20;
    verifieCourants();
    dessine();
    return true;
}

bool CDE_PointMoins() {
    const int o = vueVisible();
    if (o < 0 || o > 2) return false;
    const int k = ptCourant(o);
    // Only an outline handle names an outline point; any other kind's index would
    // delete an unrelated point.
    if (!outline(typeCourant(o)) || k <= 0 || k > D.NbPts) return false;
    if (D.NbPts <= 1) return false;
    const int n = D.NbPts;
    for (int i = k; i <= n - 1; ++i) {
        for (int a = 0; a < 24; ++a) D.contour(a)[i] = D.contour(a)[i + 1];
        D.PtPX[i] = D.PtDX[i];
        D.PtPY[i] = 0;
    }
    for (const FamPt &f : kFamillesPoints) vueEditable(f.onglet).marqueurs.retirer(*f.type, n);
    for (int v = 0; v <= 2; ++v)
        if (ptCourant(v) == n && (outline(typeCourant(v)) || typeCourant(v) == Ver)) ptCourant(v) = n - 1;
    D.NbPts = n - 1;
    const int last = D.NbPts;
    montre(1, Dep, last, false);
    montre(1, Pt, last, false);
    montre(2, Ar, last, false);
    montre(2, Dep, last, false);
    montre(0, Dep, last, false);
    setParamRange(Param::DefPtCale, paramMin(Param::DefPtCale), last);
    V.TypeCourantD = Pt;
    if (V.PtCourantP == last) V.TypeCourantP = Ar;
    D.PtDZ[last] = 0;
    verifieCourants();
    dessine();
    return true;
}

namespace {
// Gives the current handle of the visible view its point's vertical (`horizontal`
// true: the handle's Y takes the point's) or horizontal coordinate, as its row's
// alignments say.
bool aligne(bool horizontal) {
    const int o = vueVisible();
    const std::string t = typeCourant(o);
    const int i = ptCourant(o);
    const Poignee *p = poignee(o, t, i);
    if (!p) return false;
    const int k = p->indice >= 0 ? p->indice : i;
    bool fait = false;
    for (const Alignement &a : p->alignements) {
        const Champ &vers = horizontal ? a.y : a.x, &depuis = horizontal ? a.depuisY : a.depuisX;
        const Coord c = vers.en(D, k), s = depuis.en(D, k);
        if (!c || !s) continue;
        c.ecrit(s.lit());
        fait = true;
    }
    if (fait) dessine();
    return fait;
}
} // namespace

bool Cde_AlignH() { return aligne(true); }

bool CDE_AlignV() { return aligne(false); }

bool Cde_AlignPt() {
    const int o = vueVisible();
    const std::string t = typeCourant(o);
    const int i = ptCourant(o);
    const int n = D.NbPts;
    bool fait = false;
    // The top view names a segment by a handle below NbPts; the profile's last
    // arrival handle (index NbPts) still names its last segment.
    const int iMax = o == 0 ? n - 1 : n;
    if ((o == 0 || o == 1) && outline(t) && i >= 0 && i <= iMax && !(o == 1 && t == Pt)) {
        const int j = t == Dep ? i : i - 1;
        const NoeudPoignee d = noeud(D, o, Dep, j), a = noeud(D, o, Ar, j + 1);
        // The segment must be one of the outline's: 0 <= j < NbPts.
        if (j >= 0 && j < n && d.x && d.y && a.x && a.y) {
            double x0, y0, x3, y3;
            if (o == 0) {
                const NoeudPoignee p0 = noeud(D, 0, Pt, j), p3 = noeud(D, 0, Pt, j + 1);
                x0 = p0.x.lit(), y0 = p0.y.lit(), x3 = p3.x.lit(), y3 = p3.y.lit();
            } else {
                // The profile outline starts at (PtDX(0), 0) and ends on the centre line.
                x0 = j == 0 ? D.PtDX[0] : D.PtPX[j], y0 = j == 0 ? 0.0 : D.PtPZ[j];
                x3 = j + 1 == n ? D.PtDX[n] : D.PtPX[j + 1], y3 = j + 1 == n ? 0.0 : D.PtPZ[j + 1];
            }
            d.x.ecrit((x3 + 2 * x0) / 3);
            a.x.ecrit((2 * x3 + x0) / 3);
            d.y.ecrit((y3 + 2 * y0) / 3);
            a.y.ecrit((2 * y3 + y0) / 3);
            fait = true;
        }
    } else if (o == 0 && (t == cA || t == cD)) {
        fait = redresseCrosse(t, i, D.CrossePY, D.CrosseAY, D.CrosseDY, D.PtDX[10],
                              valD(Param::DefLargeurClavier) / 2, D.ArrDX[10], D.ArrDY[10]);
    } else if (o == 1 && (t == cA || t == cD)) {
        fait = redresseCrosse(t, i, D.CrossePZ, D.CrosseAZ, D.CrosseDZ, D.PtDX[10], D.PtDZ[10], D.ArrDX[10],
                              D.ArrDZ[10]);
    } else if (o == 2 && (t == aD || t == aA) && indexChev(i)) {
        fait = redresseChevalet(t, i);
    }
    if (fait) dessine();
    return fait;
}

namespace {
// Makes the handles of point i on a view collinear through it, reading the three
// nodes from their rows; `depuisArrivee`: the arrival handle gives the direction
// and the departure handle moves, else the other way round.
bool lisseNoeuds(int o, const std::string &point, const std::string &depart, const std::string &arrivee, int i,
                 bool depuisArrivee) {
    const NoeudPoignee p = noeud(D, o, point, i), d = noeud(D, o, depart, i), a = noeud(D, o, arrivee, i);
    if (!(p.x && p.y && d.x && d.y && a.x && a.y)) return false;
    double dx = d.x.lit(), dy = d.y.lit(), ax = a.x.lit(), ay = a.y.lit();
    if (!lisse(p.x.lit(), p.y.lit(), dx, dy, ax, ay, depuisArrivee)) return false;
    const NoeudPoignee &bouge = depuisArrivee ? d : a;
    bouge.x.ecrit(depuisArrivee ? dx : ax);
    bouge.y.ecrit(depuisArrivee ? dy : ay);
    return true;
}
} // namespace

bool Cde_AlignCTRL() {
    const int o = vueVisible();
    const std::string t = typeCourant(o);
    const int i = ptCourant(o);
    bool fait = false;
    const bool interieur = i > 0 && i < D.NbPts;
    if (o == 0 && outline(t) && interieur) {
        fait = lisseNoeuds(0, Pt, Dep, Ar, i, t == Ar);
    } else if (o == 1 && (t == Ar || t == Dep) && interieur) {
        fait = lisseNoeuds(1, Pt, Dep, Ar, i, t == Ar);
    } else if (o == 1 && (t == cA || t == cD) && i > 0 && i < nbCrosse()) {
        // The outgoing handle cA plays the departure, the incoming cD the arrival.
        fait = lisseNoeuds(1, cP, cA, cD, i, t == cD);
    } else if (o == 2 && (t == aA || t == aD) && indexChev(i)) {
        auto &C = D.RecChevalets;
        if (t == aA) {
            C.ChevDepX[i] = 2 * C.ChevPtX[i] - C.ChevArrX[i];
            C.ChevDepY[i] = 2 * C.ChevPtY[i] - C.ChevArrY[i];
        } else {
            C.ChevArrX[i] = 2 * C.ChevPtX[i] - C.ChevDepX[i];
            C.ChevArrY[i] = 2 * C.ChevPtY[i] - C.ChevDepY[i];
        }
        fait = true;
    }
    if (fait) dessine();
    return fait;
}
