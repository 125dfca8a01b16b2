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

constexpr Couleur Blanc = 0xFFFFFF, Bleu = 0xFF0000, Cyan = 0xFFFF00, Jaune = 0x00FFFF, Vert = 0x00FF00,
                  Violet = 0xC000C0, Gris = 0xC0C0C0, BleuClair = 0xFF8080, Rose = 0xFFC0FF, Rouge = 0x0000FF,
                  Orange = 0x0080FF, Noir = 0x000000;

const std::vector<FamillePoignees> &familles() {
    static const std::vector<FamillePoignees> f = {
        {0, "ED_Pt", Kind::Pt, Blanc, true},
        {0, "ED_D\xC3\xA9p", Kind::Dep, Cyan, true},
        {0, "ED_Ar", Kind::Ar, Vert, true},
        {0, "ED_CR", Kind::CR, Violet, false},
        {0, "ED_cP", Kind::cP, Gris, false},
        {0, "ED_cD", Kind::cD, BleuClair, false},
        {0, "ED_cA", Kind::cA, Rose, false},
        {1, "EP_Pt", Kind::Pt, 0x000040, true},
        {1, "EP_D\xC3\xA9p", Kind::Dep, Cyan, true},
        {1, "EP_Ar", Kind::Ar, Vert, true},
        {1, "EP_CR", Kind::CR, Violet, false},
        {1, "EP_cP", Kind::cP, Gris, true},
        {1, "EP_cD", Kind::cD, BleuClair, true},
        {1, "EP_cA", Kind::cA, Rose, true},
        {2, "EA_Pt", Kind::Pt, Bleu, true},
        {2, "EA_d\xC3\xA9p", Kind::Dep, Orange, true},
        {2, "EA_Ar", Kind::Ar, Rouge, true},
        {2, "EA_CR", Kind::CR, Rose, true},
        {2, "EA_ver", Kind::Ver, Jaune, false},
        {2, "E_Corde", Kind::Corde, 0x808000, false},
        {2, "E\xC3\xA0_P", Kind::aP, Noir, false},
        {2, "E\xC3\xA0_D", Kind::aD, 0x8080FF, false},
        {2, "E\xC3\xA0_A", Kind::aA, Vert, false},
        {2, "E_Kal", Kind::Kal, Violet, true},
    };
    return f;
}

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

// A bridge marker follows its record values; whether it shows is the bridge panel's business.
void suitChevalet(const std::string &type, int i, double x, double y) {
    if (Marqueur *m = mq(2).trouver(type, i)) {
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

void depuisM(int onglet, const std::string &t, int i, double &x, double &y) {
    Pt2 p;
    if (posM(onglet, t, i, p) && fini(p.x, p.y)) {
        x = p.x;
        y = p.y;
    }
}
void hauteurM(int onglet, const std::string &t, int i, double &z) {
    Pt2 p;
    if (posM(onglet, t, i, p) && std::isfinite(p.y)) z = p.y;
}

// Stores a live family's markers. False when nothing is to be stored (no redraw).
bool stockeLive(int onglet, const std::string &t, int i) {
    using namespace Kind;
    if (!indexOutline(i) && (t == Pt || t == Dep || t == Ar || t == CR)) return false;
    if (onglet == 0) {
        if (t == Pt) {
            if (i > 11) return false;
            depuisM(0, Pt, i, D.PtDX[i], D.PtDY[i]);
            if (i != 11) depuisM(0, Dep, i, D.DepDX[i], D.DepDY[i]);
            if (i != 10) depuisM(0, Ar, i, D.ArrDX[i], D.ArrDY[i]);
            if (i == 10) depuisM(0, Dep, 10, D.ArrAX[10], D.ArrAY[10]);
        } else if (t == Dep) {
            if (i != 10) depuisM(0, Dep, i, D.DepDX[i], D.DepDY[i]);
            else depuisM(0, Dep, 10, D.ArrAX[10], D.ArrAY[10]);
        } else if (t == Ar) {
            depuisM(0, Ar, i, D.ArrDX[i], D.ArrDY[i]);
        } else {
            return false;
        }
        return true;
    }
    if (onglet == 1) {
        if (t == Pt) {
            if (i > 11) return false;
            hauteurM(1, Pt, i, D.PtPZ[i]);
            if (i < 10) hauteurM(1, Dep, i, D.DepPZ[i]);
            if (i != 10) hauteurM(1, Ar, i, D.ArrPZ[i]);
            depuisM(1, Pt, 10, D.PtDX[10], D.PtDZ[10]);
            depuisM(1, Dep, 10, D.ArrDX[10], D.ArrDZ[10]);
        } else if (t == Dep) {
            if (i > 0 && i != 10) hauteurM(1, Dep, i, D.DepPZ[i]);
            if (i == 10) hauteurM(1, Dep, 10, D.DepAZ[10]);
            hauteurM(1, Dep, 0, D.ArrAZ[0]);
            depuisM(1, Dep, 10, D.ArrDX[10], D.ArrDZ[10]);
        } else if (t == Ar) {
            if (i < 10) hauteurM(1, Ar, i, D.ArrPZ[i]);
            // The last point's arrival handle is drawn from ArrA (as its nudge moves it):
            // keep its height there too, or the drag would not last.
            if (i == D.NbPts) hauteurM(1, Ar, i, D.ArrAZ[i]);
            hauteurM(1, Ar, 11, D.ArrDZ[11]);
            hauteurM(1, Ar, 0, D.ArrDZ[0]);
        } else if (t == cP || t == cD || t == cA) {
            if (i < 0 || i > 10) return false;
            Pt2 p;
            if (!posM(1, t, i, p) || !fini(p.x, p.y)) return false;
            if (t == cP) {
                const double dX = p.x - D.CrossePX[i], dZ = p.y - D.CrossePZ[i];
                D.CrossePX[i] = p.x;
                D.CrossePZ[i] = p.y;
                D.CrosseAX[i] += dX;
                D.CrosseDX[i] += dX;
                D.CrosseAZ[i] += dZ;
                D.CrosseDZ[i] += dZ;
            } else if (t == cD) {
                D.CrosseDX[i] = p.x;
                D.CrosseDZ[i] = p.y;
            } else {
                D.CrosseAX[i] = p.x;
                D.CrosseAZ[i] = p.y;
            }
        } else {
            return false;
        }
        return true;
    }
    if (onglet == 2) {
        if (t == Pt && i == 10) {
            hauteurM(2, Pt, 10, D.PtDZ[10]);
            depuisM(2, Ver, 10, D.ArrAY[10], D.ArrAZ[10]);
        } else if (t == Dep) {
            depuisM(2, Dep, i, D.DepAY[i], D.DepAZ[i]);
        } else if (t == Ar) {
            if (i <= 10) depuisM(2, Ar, i, D.ArrAY[i], D.ArrAZ[i]);
            else if (i == 11) depuisM(2, Ar, 11, D.ArrDY[11], D.ArrDZ[11]);
        } else if (t == CR) {
            if (i == 1) depuisM(2, CR, 1, D.ArrPY[12], D.ArrPZ[12]);
            else if (i == 2) depuisM(2, CR, 2, D.ArrDY[12], D.ArrDZ[12]);
            else if (i == 5) depuisM(2, CR, 5, D.DepAY[12], D.DepAZ[12]);
            else if (i == 6) depuisM(2, CR, 6, D.ArrAY[12], D.ArrAZ[12]);
        } else if (t == Kal && i >= 0 && i <= 6) {
            if (crochetsPoignees().relacheKal) crochetsPoignees().relacheKal(i);
        } else {
            return false;
        }
        return true;
    }
    return false;
}

void cacheApercus(int onglet) {
    VueEditable &v = vueEditable(onglet);
    if (!v.cacheLigne) return;
    for (int k = 1; k <= 42; ++k) v.cacheLigne(k);
}

void repeintSurcouche(int onglet) {
    if (vueEditable(onglet).rafraichitSurcouche) vueEditable(onglet).rafraichitSurcouche();
}

// Bridge arrays, point n of the record (1..120).
bool indexChev(int n) { return n >= 1 && n <= 120; }

} // namespace

// ---- tables ------------------------------------------------------------------

const FamillePoignees *famille(int onglet, const std::string &type) {
    for (const auto &f : familles())
        if (f.onglet == onglet && f.type == type) return &f;
    return nullptr;
}

Couleur couleurPoignee(int onglet, const std::string &type, int index) {
    const FamillePoignees *f = famille(onglet, type);
    if (!f) return 0;
    if (onglet == 0) {
        if (type == Kind::Pt && index == 10) return Bleu;
        if (type == Kind::Dep && index == 10) return Jaune;
        if (type == Kind::Ar && index == 11) return Jaune;
    } else if (onglet == 1) {
        if (type == Kind::Pt && index == 10) return Bleu;
    } else if (onglet == 2) {
        if (type == Kind::Ar && index == 11) return Jaune;
    }
    return f->couleur;
}

std::string etiquettePosition(const std::string &t) {
    using namespace Kind;
    if (t == Pt) return "Point  N\xC2\xB0";
    if (t == Dep) return "Point D\xC3\xA9p N\xC2\xB0";
    if (t == Ar) return "Point Ar N\xC2\xB0";
    if (t == CR) return "C.Roue N\xC2\xB0";
    if (t == cP) return "Crosse.Pt N\xC2\xB0";
    if (t == cD) return "Crosse.D\xC3\xA9p N\xC2\xB0";
    if (t == cA) return "Crosse.Ar N\xC2\xB0";
    if (t == Ver) return "Point Ver N\xC2\xB0";
    if (t == Corde) return "Corde N\xC2\xB0";
    if (t == aP || t == aD || t == aA) return "Chev. N\xC2\xB0";
    return "";
}

std::string textePosition(const std::string &type, int index, double x, double y) {
    const std::string e = etiquettePosition(type);
    if (e.empty()) return "";
    return e + std::to_string(index) + " X = " + FormatDouble(ArrondiV(x, 1)) + " Y = " + FormatDouble(ArrondiV(y, 1));
}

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
    if (onglet == 0 && t == Pt) {
        if (i != 11) deplaceM(0, Dep, i, dx, dy);
        if (i != 10) {
            deplaceM(0, Ar, i, dx, dy);
            D.ArrAY[i] += dy;
        }
    } else if (onglet == 1 && t == Pt) {
        if (i != 11) deplaceM(1, Dep, i, dx, dy);
        if (i != 10) {
            deplaceM(1, Ar, i, dx, dy);
            D.DepAZ[i] += dy;
        } else {
            D.ArrAZ[10] += dy;
        }
    } else if (onglet == 1 && t == cP) {
        deplaceM(1, cD, i, dx, dy);
        deplaceM(1, cA, i, dx, dy);
    } else if (onglet == 2 && t == Pt && i == 10) {
        deplaceM(2, Ver, 10, dx, dy);
    } else if (onglet == 2 && t == Kal) {
        // A template point carries its handles.
        if (i == 0 || i == 3) deplaceM(2, Kal, i + 1, dx, dy);
        if (i == 6 || i == 3) deplaceM(2, Kal, i - 1, dx, dy);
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
    bool stocke = true;
    if (onglet == 0 && t == CR) {
        switch (i) {
        case 0: D.PtPX[12] = x; D.PtPY[12] = y; D.DepPY[12] = y; break;
        case 1: D.ArrPX[12] = x; D.ArrPY[12] = y; break;
        case 2: D.ArrDX[12] = x; D.ArrDY[12] = y; break;
        case 3: D.PtDX[12] = x; break;
        case 4: D.DepPX[12] = x; D.DepPY[12] = y; D.PtPY[12] = y; break;
        case 5: D.DepAX[12] = x; D.DepAY[12] = y; break;
        case 6: D.ArrAX[12] = x; D.ArrAY[12] = y; break;
        case 7: D.DepDX[12] = x; break;
        default: stocke = false;
        }
    } else if (onglet == 0 && (t == cP || t == cD || t == cA) && i >= 0 && i <= 10) {
        if (t == cP) {
            const double d = y - D.CrossePY[i];
            D.CrossePY[i] = y;
            D.CrosseAY[i] += d;
            D.CrosseDY[i] += d;
        } else if (t == cD) {
            D.CrosseDY[i] = y;
        } else {
            D.CrosseAY[i] = y;
        }
    } else if (onglet == 1 && t == CR) {
        switch (i) {
        case 0: D.PtPX[12] = x; break;
        case 1: D.ArrPX[12] = x; D.ArrPZ[12] = y; break;
        case 2: D.ArrDX[12] = x; D.ArrDZ[12] = y; break;
        case 3: D.PtDX[12] = x; D.PtDZ[12] = y; break;
        case 4: D.DepPX[12] = x; break;
        case 5: D.DepAX[12] = x; D.DepAZ[12] = y; break;
        case 6: D.ArrAX[12] = x; D.ArrAZ[12] = y; break;
        case 7: D.DepDX[12] = x; D.DepDZ[12] = y; break;
        default: stocke = false;
        }
    } else if (onglet == 2 && t == Ver && i == 10) {
        D.ArrAY[10] = x;
        D.ArrAZ[10] = y;
    } else if (onglet == 2 && t == Corde && i >= 1 && i <= 8) {
        D.CordeAvZ[i] = y;
    } else if (onglet == 2 && (t == aP || t == aD || t == aA) && indexChev(i)) {
        auto &C = D.RecChevalets;
        const auto n = static_cast<std::size_t>(i);
        if (t == aP) {
            const float ddx = static_cast<float>(x - C.ChevPtX[n]), ddy = static_cast<float>(y - C.ChevPtY[n]);
            C.ChevPtX[n] = static_cast<float>(x);
            C.ChevPtY[n] = static_cast<float>(y);
            C.ChevDepX[n] += ddx;
            C.ChevDepY[n] += ddy;
            C.ChevArrX[n] += ddx;
            C.ChevArrY[n] += ddy;
            suitChevalet(aD, i, C.ChevDepX[n], C.ChevDepY[n]);
            suitChevalet(aA, i, C.ChevArrX[n], C.ChevArrY[n]);
        } else if (t == aD) {
            C.ChevDepX[n] = static_cast<float>(x);
            C.ChevDepY[n] = static_cast<float>(y);
        } else {
            C.ChevArrX[n] = static_cast<float>(x);
            C.ChevArrY[n] = static_cast<float>(y);
        }
    } else {
        stocke = false;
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

namespace {
// Moves node (x, y) one step; the new values go back into x, y. dX, dY: the change.
struct Pas {
    double X, Y, pas;
    double dX = 0, dY = 0;
    void sur(double &x, double &y) {
        double nx, ny;
        petitpas(x, y, X, Y, pas, nx, ny);
        dX = nx - x;
        dY = ny - y;
        x = nx;
        y = ny;
    }
    // Only the horizontal or only the vertical change of the step is applied.
    void surX(double &x, double y) {
        double yy = y;
        sur(x, yy);
    }
    void surY(double x, double &y) {
        double xx = x;
        sur(xx, y);
    }
};
} // namespace

bool nudgeCourant(int onglet, double x, double y, double pas) {
    using namespace Kind;
    if (!(pas > 0) || !fini(x, y)) return false;
    const std::string t = typeCourant(onglet);
    const int i = ptCourant(onglet);
    Pas p{x, y, pas};
    const bool io = indexOutline(i);
    const bool ic = i >= 0 && i <= 10;
    if (onglet == 0) {
        if (t == Pt && io) {
            p.sur(D.PtDX[i], D.PtDY[i]);
            if (i < 10) {
                D.DepDX[i] += p.dX;
                D.ArrDX[i] += p.dX;
                D.DepDY[i] += p.dY;
                D.ArrDY[i] += p.dY;
            }
        } else if (t == Ar && io) {
            p.sur(D.ArrDX[i], D.ArrDY[i]);
        } else if (t == Dep && io) {
            if (i == 10) p.sur(D.ArrAX[10], D.ArrAY[10]);
            else p.sur(D.DepDX[i], D.DepDY[i]);
        } else if (t == CR) {
            switch (i) {
            case 0: p.sur(D.PtPX[12], D.PtPY[12]); D.DepPY[12] = D.PtPY[12]; break;
            case 1: p.sur(D.ArrPX[12], D.ArrPY[12]); break;
            case 2: p.sur(D.ArrDX[12], D.ArrDY[12]); break;
            case 3: p.surX(D.PtDX[12], D.PtDY[12]); break;
            case 4: p.sur(D.DepPX[12], D.DepPY[12]); D.PtPY[12] = D.DepPY[12]; break;
            case 5: p.sur(D.DepAX[12], D.DepAY[12]); break;
            case 6: p.sur(D.ArrAX[12], D.ArrAY[12]); break;
            case 7: p.surX(D.DepDX[12], D.DepDY[12]); break;
            default: return false;
            }
        } else if (t == cP && ic) {
            p.sur(D.CrossePX[i], D.CrossePY[i]);
            D.CrosseAX[i] += p.dX;
            D.CrosseAY[i] += p.dY;
            D.CrosseDX[i] += p.dX;
            D.CrosseDY[i] += p.dY;
        } else if (t == cA && ic) {
            p.surY(D.CrosseAX[i], D.CrosseAY[i]);
        } else if (t == cD && ic) {
            p.surY(D.CrosseDX[i], D.CrosseDY[i]);
        } else {
            return false;
        }
    } else if (onglet == 1) {
        if (t == Pt && io) {
            if (i == 10) {
                p.surY(D.PtDX[10], D.PtDZ[10]);
                D.ArrAZ[10] += p.dY;
            } else if (i == 11) {
                // The marker stands on the outline's node (PtDX, PtDZ)(11): the
                // direction of the step is taken from there.
                p.surX(D.PtDX[11], D.PtDZ[11]);
                point11();
            } else {
                p.surY(D.PtPX[i], D.PtPZ[i]);
                D.DepPZ[i] += p.dY;
                D.ArrPZ[i] += p.dY;
                D.DepAZ[i] += p.dY;
            }
        } else if (t == Ar && io) {
            if (i == D.NbPts) p.sur(D.ArrAX[i], D.ArrAZ[i]);
            else if (i == 0 || i == 11) p.sur(D.ArrDX[i], D.ArrDZ[i]);
            else p.sur(D.ArrPX[i], D.ArrPZ[i]);
        } else if (t == Dep && io) {
            if (i == 10) p.sur(D.ArrDX[10], D.ArrDZ[10]);
            else if (i == 0) p.sur(D.ArrAX[0], D.ArrAZ[0]);
            else p.sur(D.DepPX[i], D.DepPZ[i]);
        } else if (t == CR) {
            switch (i) {
            case 0: p.surX(D.PtPX[12], D.PtPZ[12]); break;
            case 1: p.sur(D.ArrPX[12], D.ArrPZ[12]); break;
            case 2: p.sur(D.ArrDX[12], D.ArrDZ[12]); break;
            case 3: p.sur(D.PtDX[12], D.PtDZ[12]); break;
            case 4: p.surX(D.DepPX[12], D.DepPZ[12]); break;
            case 5: p.sur(D.DepAX[12], D.DepAZ[12]); break;
            case 6: p.sur(D.ArrAX[12], D.ArrAZ[12]); break;
            case 7: p.sur(D.DepDX[12], D.DepDZ[12]); break;
            default: return false;
            }
        } else if (t == cP && ic) {
            p.sur(D.CrossePX[i], D.CrossePZ[i]);
            D.CrosseAX[i] += p.dX;
            D.CrosseAZ[i] += p.dY;
            D.CrosseDX[i] += p.dX;
            D.CrosseDZ[i] += p.dY;
        } else if (t == cA && ic) {
            p.sur(D.CrosseAX[i], D.CrosseAZ[i]);
        } else if (t == cD && ic) {
            p.sur(D.CrosseDX[i], D.CrosseDZ[i]);
        } else {
            return false;
        }
    } else if (onglet == 2) {
        if (t == Pt && io) {
            p.sur(D.PtDY[i], D.PtDZ[i]);
            D.PtDY[i] = 0;
        } else if (t == Ver && io) {
            p.sur(D.ArrAY[i], D.ArrAZ[i]);
        } else if (t == Ar && io) {
            if (i == 11) p.sur(D.ArrDY[11], D.ArrDZ[11]);
            else p.sur(D.ArrAY[i], D.ArrAZ[i]);
        } else if (t == Dep && io) {
            if (i == 10) p.sur(D.DepDY[10], D.DepDZ[10]);
            else p.sur(D.DepAY[i], D.DepAZ[i]);
        } else if (t == CR) {
            switch (i) {
            case 1: p.sur(D.ArrPY[12], D.ArrPZ[12]); break;
            case 2: p.sur(D.ArrDY[12], D.ArrDZ[12]); break;
            case 5: p.sur(D.DepAY[12], D.DepAZ[12]); break;
            case 6: p.sur(D.ArrAY[12], D.ArrAZ[12]); break;
            default: return false;
            }
        } else if (t == Corde && i >= 1 && i <= 8) {
            p.surY(x, D.CordeAvZ[i]);
            if (Marqueur *m = mq(2).trouver(Corde, i)) m->y = D.CordeAvZ[i];
        } else if ((t == aP || t == aD || t == aA) && indexChev(i)) {
            auto &C = D.RecChevalets;
            const auto n = static_cast<std::size_t>(i);
            auto bouge = [&](float &fx, float &fy) {
                double a = fx, b = fy;
                p.sur(a, b);
                fx = static_cast<float>(a);
                fy = static_cast<float>(b);
            };
            if (t == aP) {
                bouge(C.ChevPtX[n], C.ChevPtY[n]);
                C.ChevDepX[n] += static_cast<float>(p.dX);
                C.ChevDepY[n] += static_cast<float>(p.dY);
                C.ChevArrX[n] += static_cast<float>(p.dX);
                C.ChevArrY[n] += static_cast<float>(p.dY);
            } else if (t == aD) {
                bouge(C.ChevDepX[n], C.ChevDepY[n]);
            } else {
                bouge(C.ChevArrX[n], C.ChevArrY[n]);
            }
            suitChevalet(aP, i, C.ChevPtX[n], C.ChevPtY[n]);
            suitChevalet(aD, i, C.ChevDepX[n], C.ChevDepY[n]);
            suitChevalet(aA, i, C.ChevArrX[n], C.ChevArrY[n]);
        } else if (t == Kal) {
            const Marqueur *m = mq(2).trouver(Kal, i);
            if (!m || !crochetsPoignees().deplaceKal) return false;
            double a = m->x, b = m->y;
            p.sur(a, b);
            crochetsPoignees().deplaceKal(i, a, b);
        } else {
            return false;
        }
    } else {
        return false;
    }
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
