#include "views/handles.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "views/edit_hooks.h"
#include "views/markers.h"
#include "geometry/outline_curve.h"
#include "views/point_commands.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

struct Glisse {
    bool actif = false;
    int onglet = 0;
    std::string type;
    int index = 0;
    double priseX = 0, priseY = 0;
    double x0 = 0, y0 = 0; // the marker's place when it was pressed
    bool live = true;
};
Glisse g;

bool fini(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

Marqueurs &mq(int onglet) { return vueEditable(onglet).marqueurs; }

bool posM(int onglet, const std::string &type, int i, Pt2 &p) {
    const Marqueur *m = mq(onglet).trouver(type, i);
    if (!m) return false;
    p = {m->x, m->y};
    return true;
}

// A marker put on its node again at once; whether it shows is its view's business.
void surNoeud(int onglet, const std::string &type, int i, double x, double y) {
    if (Marqueur *m = mq(onglet).trouver(type, i)) {
        m->x = x;
        m->y = y;
    }
}

void deplaceM(int onglet, const std::string &type, int i, double dx, double dy) {
    if (Marqueur *m = mq(onglet).trouver(type, i)) {
        m->x += dx;
        m->y += dy;
    }
}

bool indexOutline(int i) { return i >= 0 && i <= 12; }

// ---- previews -------------------------------------------------------------

// A node of a preview: a marker, or a fixed point of the arrays.
struct Noeud {
    const std::string *type = nullptr;
    int index = 0;
    Pt2 fixe{0, 0};
};
Noeud M(const std::string &t, int i) { return Noeud{&t, i, {0, 0}}; }
Noeud F(double x, double y) { return Noeud{nullptr, 0, {x, y}}; }

void apercu(int onglet, Noeud a, Noeud b, Noeud c, Noeud d, int iq) {
    VueEditable &v = vueEditable(onglet);
    if (!v.poseLigne) return;
    Pt2 p[4];
    const Noeud n[4] = {a, b, c, d};
    for (int k = 0; k < 4; ++k) {
        if (n[k].type) {
            if (!posM(onglet, *n[k].type, n[k].index, p[k])) return;
        } else {
            p[k] = n[k].fixe;
        }
    }
    minicourbe(v.poseLigne, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, iq);
}

void apercusDessus(const std::string &t, int i) {
    using namespace Kind;
    const int n = D.NbPts;
    if (t == Pt) {
        if (i > 0 && i < n) {
            apercu(0, M(Pt, i), M(Dep, i), M(Ar, i + 1), M(Pt, i + 1), 1);
            apercu(0, M(Pt, i), M(Ar, i), M(Dep, i - 1), M(Pt, i - 1), 22);
        }
        if (i == 0 || i == 10) apercu(0, M(Pt, i), M(Dep, i), M(Ar, i + 1), M(Pt, i + 1), 1);
        if (i == n || i == 11) apercu(0, M(Pt, i), M(Ar, i), M(Dep, i - 1), M(Pt, i - 1), 1);
    } else if (t == Dep) {
        apercu(0, M(Pt, i), M(Dep, i), M(Ar, i + 1), M(Pt, i + 1), 1);
    } else if (t == Ar) {
        apercu(0, M(Pt, i), M(Ar, i), M(Dep, i - 1), M(Pt, i - 1), 1);
    }
}

void apercusProfil(const std::string &t, int i) {
    using namespace Kind;
    const int n = D.NbPts, m = std::clamp<int>(val(Param::Def_Crosse), 2, 10);
    const int Pc = val(Param::DefPtCale);
    const bool rond = !D.CrosseTrad;
    const Noeud O0 = F(D.PtDX[0], 0), ON = F(D.PtDX[static_cast<std::size_t>(n)], 0);
    const Noeud A10 = F(D.ArrAX[10], D.ArrAZ[10]);
    if (t == Pt) {
        if (i < n - 1) {
            apercu(1, M(Pt, i), M(Dep, i), M(Ar, i + 1), M(Pt, i + 1), 1);
            if (i > Pc) apercu(1, M(Pt, i), M(Ar, i), M(Dep, i - 1), M(Pt, i - 1), 22);
            if (i == 1 && rond) apercu(1, O0, M(Dep, 0), M(Ar, 1), M(Pt, 1), 22);
        }
        if (i == n - 1 && n >= 2) {
            apercu(1, M(Pt, i), M(Ar, i), M(Dep, i - 1), M(Pt, i - 1), 1);
            apercu(1, M(Pt, i), M(Dep, i), M(Ar, i + 1), ON, 21);
        }
        if (i == 10) {
            apercu(1, M(Pt, 11), M(Ar, 11), A10, M(Pt, 10), 21);
            if (rond) apercu(1, O0, M(Ar, 0), M(Dep, 10), M(Pt, 10), 1);
            else apercu(1, M(cP, m - 1), M(cA, m - 1), M(Dep, 10), M(Pt, 10), 1);
        }
        if (i == 11) apercu(1, M(Pt, 11), M(Ar, 11), A10, M(Pt, 10), 21);
    } else if (t == Dep) {
        if (i > 0 && i < n - 1) apercu(1, M(Pt, i), M(Dep, i), M(Ar, i + 1), M(Pt, i + 1), 1);
        if (i == 0) apercu(1, O0, M(Dep, 0), M(Ar, 1), M(Pt, 1), 1);
        if (i == n - 1) apercu(1, ON, M(Ar, n), M(Dep, n - 1), M(Pt, n - 1), 1);
        if (i == 10) {
            if (rond) apercu(1, O0, M(Ar, 0), M(Dep, 10), M(Pt, 10), 1);
            else apercu(1, M(cP, m - 1), M(cA, m - 1), M(Dep, 10), M(Pt, 10), 1);
        }
    } else if (t == Ar) {
        if (i > 1 && i < n) apercu(1, M(Pt, i), M(Ar, i), M(Dep, i - 1), M(Pt, i - 1), 1);
        if (i == n) apercu(1, ON, M(Ar, n), M(Dep, n - 1), M(Pt, n - 1), 1);
        if (i == 1) apercu(1, O0, M(Dep, 0), M(Ar, 1), M(Pt, 1), 1);
        if (i == 11) apercu(1, M(Pt, 11), M(Ar, 11), A10, M(Pt, 10), 21);
        if (i == 0) apercu(1, O0, M(Ar, 0), M(Dep, 10), M(Pt, 10), 1);
    } else if (t == cP) {
        if (i <= m - 2) apercu(1, M(cP, i), M(cA, i), M(cD, i + 1), M(cP, i + 1), 22);
        if (i > 0) apercu(1, M(cP, i), M(cD, i), M(cA, i - 1), M(cP, i - 1), 1);
        if (i == m - 1) apercu(1, M(cP, i), M(cA, i), M(Dep, 10), M(Pt, 10), 22);
    } else if (t == cD) {
        if (i > 0) apercu(1, M(cP, i), M(cD, i), M(cA, i - 1), M(cP, i - 1), 1);
    } else if (t == cA) {
        if (i <= m - 2) apercu(1, M(cP, i), M(cA, i), M(cD, i + 1), M(cP, i + 1), 1);
        if (i == m - 1) apercu(1, M(cP, i), M(cA, i), F(D.ArrDX[10], D.ArrDZ[10]), F(D.PtDX[10], D.PtDZ[10]), 1);
    }
}

void apercusArriere(const std::string &t, int i) {
    using namespace Kind;
    if (t == Pt && i == 10) {
        apercu(2, M(Pt, 10), M(Ver, 10), F(D.ArrDY[11], D.ArrDZ[11]), F(D.PtDY[11], D.PtDZ[11]), 1);
    } else if ((t == Dep || t == Ar) && i >= 0 && i <= 10) {
        apercu(2, F(D.PtPY[i], D.PtPZ[i]), M(Dep, i), M(Ar, i), F(D.PtDY[i], D.PtDZ[i]), 1);
    } else if (t == Ar && i == 11) {
        apercu(2, M(Pt, 10), M(Ver, 10), M(Ar, 11), F(D.PtDY[11], D.PtDZ[11]), 1);
    } else if (t == CR && (i == 1 || i == 2)) {
        apercu(2, F(D.PtPY[12], D.PtPZ[12]), M(CR, 1), M(CR, 2), F(D.PtDY[12], D.PtDZ[12]), 1);
    } else if (t == CR && (i == 5 || i == 6)) {
        apercu(2, F(D.DepPY[12], D.DepPZ[12]), M(CR, 5), M(CR, 6), F(D.DepDY[12], D.DepDZ[12]), 1);
    } else if (t == Kal) {
        // The shell template: K0..K3, then K3..K6.
        if (i < 3) apercu(2, M(Kal, 0), M(Kal, 1), M(Kal, 2), M(Kal, 3), 1);
        if (i > 2) apercu(2, M(Kal, 3), M(Kal, 4), M(Kal, 5), M(Kal, 6), 1);
        if (i == 3) apercu(2, M(Kal, 0), M(Kal, 1), M(Kal, 2), M(Kal, 3), 21);
    }
}

// ---- stores at release ----------------------------------------------------

void hauteurM(int onglet, const std::string &t, int i, double &z) {
    Pt2 p;
    if (posM(onglet, t, i, p) && std::isfinite(p.y)) z = p.y;
}

// The change of a node along one axis, for its followers.
double selon(Axes a, double dX, double dY) { return a == AxeX ? dX : dY; }

// Moves the followers of row p that take part in `geste` by the node's change
// (dX, dY), or gives them the node's coordinate.
void suivent(const Poignee &p, int i, std::uint8_t geste, const NoeudPoignee &n, double dX, double dY) {
    const int k = p.indice >= 0 ? p.indice : i;
    for (const Suiveur &s : p.suiveurs) {
        if (!s.champ || !(s.gestes & geste)) continue;
        const Coord c = s.champ.en(D, k);
        if (s.copie) c.ecrit(s.axe == AxeX ? n.x.lit() : n.y.lit());
        else c.ajoute(selon(s.axe, dX, dY));
    }
}

// Puts the markers of the companions taking part in `geste` back on their nodes.
void compagnonsSurNoeuds(int onglet, const Poignee &p, int i, std::uint8_t geste) {
    for (const Compagnon &c : p.compagnons) {
        if (!c.type || !(c.gestes & geste)) continue;
        const NoeudPoignee n = noeud(D, onglet, *c.type, i + c.decalage);
        if (n.x && n.y) surNoeud(onglet, *c.type, i + c.decalage, n.x.lit(), n.y.lit());
    }
}

// Stores handle (t, i)'s node from where its marker stands, on the axes its row
// stores; the followers of a release move by the same change. False when the
// marker is missing or off the map.
bool noeudDepuisM(int onglet, const Poignee &p, const std::string &t, int i) {
    Pt2 m;
    const bool ax = p.depot & AxeX, ay = p.depot & AxeY;
    if (!posM(onglet, t, i, m) || (ax && !std::isfinite(m.x)) || (ay && !std::isfinite(m.y))) return false;
    const NoeudPoignee n = noeud(D, p, i);
    double dX = 0, dY = 0;
    if (ax && n.x) {
        dX = m.x - n.x.lit();
        n.x.ecrit(m.x);
    }
    if (ay && n.y) {
        dY = m.y - n.y.lit();
        n.y.ecrit(m.y);
    }
    suivent(p, i, GesteRelache, n, dX, dY);
    return true;
}

// Stores the node of handle (t, i) on a view from its marker, as its row says.
void stocke(int onglet, const std::string &t, int i) {
    if (const Poignee *p = poignee(onglet, t, i)) noeudDepuisM(onglet, *p, t, i);
}

// The profile keeps the heights of an outline point and of its handles in the
// profile arrays of their index, whatever node their markers stand on, and
// stores point 10 and its front handle whichever of them was dragged.
bool stockeProfil(const std::string &t, int i) {
    using namespace Kind;
    if (t == Pt) {
        if (i > 11) return false;
        hauteurM(1, Pt, i, D.PtPZ[i]);
        if (i < 10) hauteurM(1, Dep, i, D.DepPZ[i]);
        if (i != 10) hauteurM(1, Ar, i, D.ArrPZ[i]);
    } else if (t == Dep) {
        if (i > 0 && i != 10) stocke(1, Dep, i);
        if (i == 10) hauteurM(1, Dep, 10, D.DepAZ[10]);
        stocke(1, Dep, 0);
    } else {
        if (i < 10) hauteurM(1, Ar, i, D.ArrPZ[i]);
        // The last point's arrival handle is drawn from ArrA (as its nudge moves it):
        // keep its height there too, or the drag would not last.
        if (i == D.NbPts) stocke(1, Ar, i);
        stocke(1, Ar, 11);
        stocke(1, Ar, 0);
        return true;
    }
    stocke(1, Pt, 10);
    stocke(1, Dep, 10);
    return true;
}

// Stores a live family's markers. False when nothing is to be stored (no redraw).
bool stockeLive(int onglet, const std::string &t, int i) {
    using namespace Kind;
    if (!indexOutline(i) && (t == Pt || t == Dep || t == Ar || t == CR)) return false;
    if (onglet == 1 && (t == Pt || t == Dep || t == Ar)) return stockeProfil(t, i);
    const Poignee *p = poignee(onglet, t, i);
    if (!p || !(p->gestes & GesteRelache)) return false;
    if (t == Kal) {
        if (crochetsPoignees().relacheKal) crochetsPoignees().relacheKal(i);
        return true;
    }
    // A profile pegbox handle whose marker is lost stores nothing; the others
    // store what they can.
    if (!noeudDepuisM(onglet, *p, t, i) && onglet == 1) return false;
    for (const Compagnon &c : p->compagnons) {
        if (!c.type || !(c.gestes & GesteRelache)) continue;
        stocke(onglet, *c.type, i + c.decalage);
    }
    return true;
}

void cacheApercus(int onglet) {
    VueEditable &v = vueEditable(onglet);
    if (!v.cacheLigne) return;
    for (int k = 1; k <= 42; ++k) v.cacheLigne(k);
}

void repeintSurcouche(int onglet) {
    if (vueEditable(onglet).rafraichitSurcouche) vueEditable(onglet).rafraichitSurcouche();
}

} // namespace

// ---- focus and current handles ---------------------------------------------

void placeFocus(int onglet, const std::string &type, int index, double x, double y) {
    if (etiquettePosition(type).empty() || !fini(x, y) || onglet < 0 || onglet > 2) return;
    setLecturePosition(textePosition(type, index, x, y));
    vueEditable(onglet).placeFocus(x, y);
}

std::string &typeCourant(int onglet) {
    if (onglet == 1) return V.TypeCourantP;
    if (onglet == 2) return V.TypeCourantA;
    return V.TypeCourantD;
}
int &ptCourant(int onglet) {
    if (onglet == 1) return V.PtCourantP;
    if (onglet == 2) return V.PtCourantA;
    return V.PtCourantD;
}

CrochetsPoignees &crochetsPoignees() {
    static CrochetsPoignees c;
    return c;
}

bool glisseEnCours() { return g.actif; }

// ---- protocol ----------------------------------------------------------------

void pressePoignee(int onglet, const std::string &type, int index, double x, double y, int, int) {
    const FamillePoignees *f = famille(onglet, type);
    const Marqueur *m = mq(onglet).trouver(type, index);
    if (!f || !m || !fini(x, y)) return;
    g.actif = true;
    g.onglet = onglet;
    g.type = type;
    g.index = index;
    g.priseX = x - m->x;
    g.priseY = y - m->y;
    g.x0 = m->x;
    g.y0 = m->y;
    g.live = f->live;
    typeCourant(onglet) = type;
    ptCourant(onglet) = index;
    placeFocus(onglet, type, index, m->x, m->y);
    // The shell-template handles have no read-out but take the focus marker.
    if (type == Kind::Kal) vueEditable(onglet).placeFocus(m->x, m->y);
    repeintSurcouche(onglet);
}

void deplacePoignee(int onglet, double x, double y, int boutons, int) {
    if (!g.actif || g.onglet != onglet || boutons != BoutonGauche || !fini(x, y)) return;
    using namespace Kind;
    const std::string &t = g.type;
    const int i = g.index;
    Marqueur *m = mq(onglet).trouver(t, i);
    if (!m) return;
    const double dx = (x - g.priseX) - m->x, dy = (y - g.priseY) - m->y;
    if (!g.live) {
        // The drag outline of a drop family follows the pointer; nothing else moves.
        m->x += dx;
        m->y += dy;
        repeintSurcouche(onglet);
        return;
    }
    if ((t == Pt || t == Dep || t == Ar) && i >= 12) return;
    m->x += dx;
    m->y += dy;
    if (const Poignee *p = poignee(onglet, t, i)) {
        for (const Compagnon &c : p->compagnons)
            if (c.type && (c.gestes & GesteGlisse)) deplaceM(onglet, *c.type, i + c.decalage, dx, dy);
        const int k = p->indice >= 0 ? p->indice : i;
        for (const Suiveur &s : p->suiveurs)
            if (s.champ && (s.gestes & GesteGlisse)) s.champ.en(D, k).ajoute(selon(s.axe, dx, dy));
    }
    if (onglet == 0) apercusDessus(t, i);
    else if (onglet == 1) apercusProfil(t, i);
    else apercusArriere(t, i);
    repeintSurcouche(onglet);
}

void relachePoignee(int onglet, double x, double y, int, int) {
    if (!g.actif || g.onglet != onglet) return;
    g.actif = false;
    if (!g.live) {
        // The drag of a drop family ends on this surface: drop it here.
        g.actif = true;
        deposePoignee(onglet, g.type, g.index, x, y);
        g.actif = false;
        return;
    }
    cacheApercus(onglet);
    if (stockeLive(onglet, g.type, g.index)) dessineOnglet(onglet);
    else repeintSurcouche(onglet);
}

void relachePoigneeHors(int onglet, double x, double y, int boutons, int modifs, bool fond) {
    if (!g.actif || g.onglet != onglet) return;
    if (g.live) {
        // A live drag stores where its markers are, wherever the pointer ends.
        relachePoignee(onglet, x, y, boutons, modifs);
        return;
    }
    g.actif = false;
    // Nothing is dropped on the view: the design keeps its values. On the window's
    // background the handle takes the drop's height, less the grab, and keeps its
    // X; over another control it goes back where it was. The next redraw puts it
    // on its node again.
    if (Marqueur *m = mq(onglet).trouver(g.type, g.index)) {
        m->x = g.x0;
        m->y = fond && std::isfinite(y) ? y - g.priseY : g.y0;
    }
    repeintSurcouche(onglet);
}

void deposePoignee(int onglet, const std::string &t, int i, double x, double y) {
    using namespace Kind;
    if (g.actif && g.type == t && g.index == i) {
        x -= g.priseX;
        y -= g.priseY;
    }
    g.actif = false;
    if (!fini(x, y)) return;
    if (Marqueur *m = mq(onglet).trouver(t, i)) {
        m->x = x;
        m->y = y;
    }
    ptCourant(onglet) = i;
    const Poignee *p = poignee(onglet, t, i);
    const bool stocke = p && (p->gestes & GesteDepot);
    if (stocke) {
        const NoeudPoignee n = noeud(D, *p, i);
        double dX = 0, dY = 0;
        if ((p->depot & AxeX) && n.x) {
            dX = x - n.x.lit();
            n.x.ecrit(x);
        }
        if ((p->depot & AxeY) && n.y) {
            dY = y - n.y.lit();
            n.y.ecrit(y);
        }
        suivent(*p, i, GesteDepot, n, dX, dY);
        compagnonsSurNoeuds(onglet, *p, i, GesteDepot);
    }
    if (stocke) dessineOnglet(onglet);
    else repeintSurcouche(onglet);
}

// ---- step nudge --------------------------------------------------------------

void petitpas(double X1, double Y1, double X, double Y, double pas, double &NouvX, double &NouvY) {
    const double dx = X1 - X, dy = Y1 - Y;
    NouvX = X1;
    NouvY = Y1;
    if (dx >= 0 && std::fabs(dy) <= dx) NouvX = X1 - pas;
    else if (dx <= 0 && std::fabs(dy) <= -dx) NouvX = X1 + pas;
    else if (dy >= 0 && std::fabs(dx) <= dy) NouvY = Y1 - pas;
    else NouvY = Y1 + pas;
}

double pasDuClic(int onglet, int boutons, int modifs) {
    if (boutons == BoutonMilieu || boutons == 0) return 0;
    if (modifs == ModShift) return 0.1;
    const bool gauche = boutons == BoutonGauche;
    if (onglet == 2) {
        const double z = V.ZoomA > 0 && std::isfinite(V.ZoomA) ? V.ZoomA : 0.75;
        return (gauche ? 0.5 : 2.5) / z;
    }
    return gauche ? 1 : 5;
}

bool nudgeCourant(int onglet, double x, double y, double pas) {
    if (!(pas > 0) || !fini(x, y)) return false;
    const std::string t = typeCourant(onglet);
    const int i = ptCourant(onglet);
    const Poignee *p = poignee(onglet, t, i);
    if (!p || !(p->gestes & GestePas)) return false;
    double nx, ny;
    if (t == Kind::Kal) {
        // The shell template's panel owns its nodes: the step starts from the marker.
        const Marqueur *m = mq(2).trouver(Kind::Kal, i);
        if (!m || !crochetsPoignees().deplaceKal) return false;
        petitpas(m->x, m->y, x, y, pas, nx, ny);
        crochetsPoignees().deplaceKal(i, nx, ny);
        return true;
    }
    const NoeudPoignee n = noeud(D, *p, i);
    if (!n.y) return false;
    // A node with no X of its own (a string's handle) steps from the click's X.
    const double x0 = n.x ? n.x.lit() : x, y0 = n.y.lit();
    petitpas(x0, y0, x, y, pas, nx, ny);
    const bool ax = p->pas & AxeX, ay = p->pas & AxeY;
    if (ax && n.x) n.x.ecrit(nx);
    if (ay) n.y.ecrit(ny);
    suivent(*p, i, GestePas, n, ax ? nx - x0 : 0, ay ? ny - y0 : 0);
    if (p->surAxe && n.x) n.x.ecrit(0);
    if (p->recalcule11) point11();
    if (p->suitMarqueur)
        if (Marqueur *m = mq(onglet).trouver(t, i)) {
            if (n.x) m->x = n.x.lit();
            m->y = n.y.lit();
        }
    compagnonsSurNoeuds(onglet, *p, i, GestePas);
    return true;
}

void installeEditionPoignees() {
    surveilleCourants();
    CrochetsEdition &c = crochetsEdition();
    c.presse = [](int onglet, Marqueur &m, double x, double y, int b, int mo) {
        pressePoignee(onglet, m.type, m.index, x, y, b, mo);
    };
    c.deplace = [](int onglet, double x, double y, int b, int mo) { deplacePoignee(onglet, x, y, b, mo); };
    c.relache = [](int onglet, double x, double y, int b, int mo) { relachePoignee(onglet, x, y, b, mo); };
    c.relacheHors = [](int onglet, double x, double y, int b, int mo, bool fond) {
        relachePoigneeHors(onglet, x, y, b, mo, fond);
    };
    c.clicSurface = [](int onglet, double x, double y, int b, int mo) {
        // The view widget redraws after every release on its surface.
        const double pas = pasDuClic(onglet, b, mo);
        if (pas > 0) nudgeCourant(onglet, x, y, pas);
    };
}
