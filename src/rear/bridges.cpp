#include "rear/bridges.h"
#include "rear/strings.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "geometry/keybox.h"
#include "views/couleur_element.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "views/outline_draw.h"
#include "views/redraw.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr Couleur kNoir = 0, kBleuPoignees = RGBc(0, 0, 255), kGrisVis = RGBc(192, 192, 192),
                  kOrangeChien = RGBc(255, 128, 0);

int g_etats[6] = {0, 0, 0, 0, 0, 0};

bool fini(double v) {
    return std::isfinite(v);
}

struct P2 {
    double x = 0, y = 0;
};
P2 operator+(P2 a, P2 b) {
    return {a.x + b.x, a.y + b.y};
}
P2 operator-(P2 a, P2 b) {
    return {a.x - b.x, a.y - b.y};
}
P2 operator*(double k, P2 a) {
    return {k * a.x, k * a.y};
}

P2 pt(int n, int i) {
    const auto &C = D.RecChevalets;
    return {C.ChevPtX[indexPointContour(n, i)], C.ChevPtY[indexPointContour(n, i)]};
}
P2 dep(int n, int i) {
    const auto &C = D.RecChevalets;
    return {C.ChevDepX[indexPointContour(n, i)], C.ChevDepY[indexPointContour(n, i)]};
}
P2 arr(int n, int i) {
    const auto &C = D.RecChevalets;
    return {C.ChevArrX[indexPointContour(n, i)], C.ChevArrY[indexPointContour(n, i)]};
}

double R() {
    return valD(DefCoque(0));
}
bool reglables() {
    return D.ChevaletsReglables == -1;
}

// The drawing target's transform ((x + dx) h, (y + dy) h) and pen.
struct Trace {
    Surface &s;
    double dx, dy, h;
    Couleur c;
    P2 t(P2 p) const { return {(p.x + dx) * h, (p.y + dy) * h}; }
    void ligne(P2 a, P2 b, Couleur k) const {
        const P2 u = t(a), v = t(b);
        s.line(u.x, u.y, v.x, v.y, k);
    }
    void ligne(P2 a, P2 b) const { ligne(a, b, c); }
    void vers(P2 b, Couleur k) const {
        const P2 v = t(b);
        s.lineTo(v.x, v.y, k);
    }
    void depuis(P2 a) const {
        const P2 u = t(a);
        s.setCurrent(u.x, u.y);
    }
    void largeur(double w) const { s.setDrawWidth(static_cast<int>(std::lround(fini(w) ? w : 1))); }
    // Segment i of outline n, from point i to point i + 1.
    void segment(int n, int i, int miroir) const {
        const P2 a = pt(n, i), b = dep(n, i), e = arr(n, i + 1), d = pt(n, i + 1);
        // A mirrored outline's segment on the centre line lies inside the part
        // its two halves make: a plan, made to cut from, leaves it out.
        if (miroir && s.estPlan() && std::fabs(a.x + dx) < 1e-9 && std::fabs(b.x + dx) < 1e-9 &&
            std::fabs(e.x + dx) < 1e-9 && std::fabs(d.x + dx) < 1e-9)
            return;
        TraceCourbe(s, dx, dy, a.x, a.y, b.x, b.y, e.x, e.y, d.x, d.y, 0.05, c, miroir, h);
    }
    void segments(int n, int premier, int dernier, int miroir) const {
        for (int i = premier; i < dernier; ++i)
            segment(n, i, miroir);
    }
    // A half outline drawn with its mirror image is one part only when both its
    // ends lie on the mirror line; a plan joins an end that does not to its image.
    void joint(int n, int i) const {
        const P2 p = pt(n, i);
        if (!s.estPlan() || !fini(p.x) || !fini(p.y) || std::fabs(p.x) < 1e-9) return;
        s.line((dx + p.x) * h, (dy + p.y) * h, (dx - p.x) * h, (dy + p.y) * h, c);
    }
};

// Soundboard angle of (x, y): the angle about (0, R) measured on the point's side.
double angleTable(P2 p) {
    return std::atan2(p.y - R(), std::fabs(p.x));
}
P2 surTable(double a, int cote) {
    return {cote * R() * std::cos(a), R() * (1 + std::sin(a))};
}

// An arc of the soundboard from a to b on one side: 21 points, then b itself.
void arcTable(const Trace &T, P2 a, P2 b, int cote) {
    const double a0 = angleTable(a), a1 = angleTable(b);
    T.depuis(surTable(a0, cote));
    for (int k = 1; k <= 20; ++k)
        T.vers(surTable(a0 + k * (a1 - a0) / 20, cote), T.c);
    T.vers(b, T.c);
}

// Direction of string f at its bearing point: phi about the axle.
double phiCorde(int f) {
    const double th = angleCorde(f) * kPi / 180;
    return f >= 5 ? th : kPi - th;
}

Marqueurs &mqA() {
    return vueEditable(OngletArriere).marqueurs;
}

void montreCorde(int f, bool v) {
    if (Marqueur *m = mqA().trouver(Kind::Corde, f)) m->visible = v;
}

// The side strings of one bridge, with (adjustable bridges) their notches,
// screws and, for the trumpets, the dogs. G: the point the notches continue from.
void cordesLaterales(const Trace &T, double f, bool trompette, P2 &G) {
    static const int kBourdons[4] = {8, 7, 6, 5}, kTrompettes[4] = {4, 3, 2, 1};
    const double LF = valD(Param::Def_LFchien), HF = valD(Param::Def_HFchien);
    const double sgn = trompette ? 1 : -1;
    Surface &s = T.s;
    // A plan only reads the design: the string markers are the screen's business.
    const bool ecran = !s.estPlan();
    for (int i : trompette ? kTrompettes : kBourdons) {
        if (ecran) montreCorde(i, false);
        const double theta = angleCorde(i);
        if (!(theta > 0)) continue;
        if (ecran) {
            placeMarqueurCorde(i);
            montreCorde(i, true);
        }
        PointAppui a;
        if (!pointAppuiCorde(i, a)) continue;
        const double phi = phiCorde(i);
        const P2 P{a.y1, a.z1};
        const P2 u{std::cos(phi), -std::sin(phi)}, v{std::sin(phi), std::cos(phi)};
        if (reglables()) {
            const double L = LitNombre(D.GrilleB[2][static_cast<std::size_t>(i)]);
            T.largeur(6.5 * f);
            T.ligne(P - L * u, P, kGrisVis);
            if (trompette) {
                T.ligne(P - (LF / 2 - 2) * u, P, kOrangeChien);
                T.vers(P - (HF / 4 - 1.5) * v, kOrangeChien);
            }
            s.setDrawWidth(V.EpTrait2);
            const P2 E = P + 1.5 * u, B = P - (trompette ? LF / 2 : LF / 6) * u, w = (sgn * HF / 4) * v;
            T.depuis(G);
            for (P2 q : {E + w, B + w, B - w, E - w})
                T.vers(q, T.c);
            G = E - w;
            s.setDrawWidth(1);
            const P2 C = P - (L - 5) * u, Dd = P - (L - 10) * u;
            T.ligne(C - 6 * v, C + 6 * v);
            T.ligne(Dd + 6 * v, Dd - 6 * v);
            for (int k = -6; k <= 6; ++k)
                T.ligne(C + k * v, Dd + k * v);
        }
        T.largeur(3 * f);
        const P2 q = T.t(P);
        s.point(q.x, q.y, kNoir);
        s.setDrawWidth(V.EpTrait2);
        dessineCordeVueArriere(s, i, a.x1, trompette ? -a.y1 : a.y1, a.z1);
    }
}

// The dog of a traditional trumpet bridge, hung from its last point Q.
void chienTraditionnel(const Trace &T, P2 Q) {
    const Appui1 a1 = appuiTrompette1();
    if (!a1.connu) return;
    const double Y1 = a1.y, Z1 = a1.z;
    auto Tm = [&](double y) {
        P2 r{y, Q.y};
        projetteTable(y, Q.y, R(), -1, true, r.x, r.y);
        return r;
    };
    T.s.setDrawWidth(V.EpTrait2);
    T.depuis(Q);
    for (P2 q : {P2{Q.x - 3, Z1}, P2{Y1 - 3, Z1}, Tm(Y1 - 5), Tm(Y1 - 2), P2{Y1 + 1, Z1 + 4},
                 P2{Q.x - 4, Q.y - 1}, Q})
        T.vers(q, T.c);
    T.depuis(Q);
    T.vers({Q.x + 7, Q.y - 3}, T.c);
    T.vers({Q.x - 3, Z1}, T.c);
}

// Dotted handle lines of an outline in state 2.
void lignesPoignees(Surface &s, int n) {
    int dernier = nbPointsContour(n) - 1;
    if (n == Bourdons && reglables()) dernier = nbPointsContour(n) - 2;
    s.setDrawStyle(StyleTrait::Pointille);
    s.setDrawWidth(1);
    for (int i = 1; i <= dernier; ++i) {
        const P2 a = pt(n, i), b = dep(n, i), c = pt(n, i + 1), d = arr(n, i + 1);
        s.line(a.x, a.y, b.x, b.y, kBleuPoignees);
        s.line(c.x, c.y, d.x, d.y, kBleuPoignees);
    }
    s.setDrawStyle(StyleTrait::Plein);
    s.setDrawWidth(V.EpTrait);
}
} // namespace

int etatContour(int n) {
    return n >= 0 && n < 6 ? g_etats[n] : 0;
}
void setEtatContour(int n, int e) {
    if (n >= 0 && n < 6 && e >= 0 && e <= 2) g_etats[n] = e;
}
Appui1 appuiTrompette1() {
    if (!(angleCorde(1) > 0)) return {};
    PointAppui a;
    if (!pointAppuiCorde(1, a)) return {};
    return {a.y1, a.z1, true};
}
void reinitialiseEtatsChevalets() {
    std::fill(std::begin(g_etats), std::end(g_etats), 0);
}

void placeMarqueursChevalets() {
    // One pass over the rear view's markers: a lookup per bridge node would
    // search the whole list 360 times on every redraw.
    for (Marqueur &k : mqA().tous()) {
        const int j = k.index;
        if (j < 1 || j > 120) continue;
        const int n = (j - 1) / 20, i = j - 20 * n;
        P2 p;
        if (k.type == Kind::aP) p = pt(n, i);
        else if (k.type == Kind::aD) p = dep(n, i);
        else if (k.type == Kind::aA) p = arr(n, i);
        else continue;
        if (fini(p.x) && fini(p.y)) k.x = p.x, k.y = p.y;
    }
}

void Dessin_ChevSI(Surface &s, double dx, double dy, Couleur c, double h) {
    const ElementTrace element(s, 4);
    const Trace T{s, dx, dy, h, c};
    const int n = nbPointsContour(Sillets);
    T.segments(Sillets, 1, n, 1);
    // A half that closes on itself needs no joining.
    if (pt(Sillets, 1).x != pt(Sillets, n).x || pt(Sillets, 1).y != pt(Sillets, n).y) {
        T.joint(Sillets, 1);
        T.joint(Sillets, n);
    }
}

void Dessin_ChevChint(Surface &s, double dx, double dy, Couleur c, double h) {
    const ElementTrace element(s, 0);
    Trace{s, dx, dy, h, c}.segments(Decoupe, 1, nbPointsContour(Decoupe), 1);
}

void Dessin_ChevCh(Surface &s, double dx, double dy, Couleur c, double h) {
    const ElementTrace element(s, 0);
    const Trace T{s, dx, dy, h, c};
    const int n = nbPointsContour(Chanterelles);
    T.segments(Chanterelles, 1, n, 1);
    // The top, concentric with the wheel; a last point on the centre line has no arc.
    const P2 Q = pt(Chanterelles, n);
    if (Q.x != 0 && fini(Q.x) && fini(Q.y)) {
        const double Zx = hauteurAxeBourdons(), r = Zx + valD(Param::DefHChevalet);
        const double b = std::atan((Q.y - Zx) / Q.x);
        T.depuis(Q);
        for (double phi = b; phi >= -kPi - b; phi -= 0.05)
            T.vers({r * std::cos(phi), Zx + r * std::sin(phi)}, c);
        T.vers({-Q.x, Q.y}, c);
    }
    // The foot, along the soundboard over the crown to the mirror of point 1.
    const P2 A = pt(Chanterelles, 1);
    const double a1 = angleTable(A), pas = (-kPi - 2 * a1) / 20;
    T.depuis(surTable(a1, 1));
    for (int k = 1; k <= 20; ++k)
        T.vers(surTable(a1 + k * pas, 1), c);
    T.vers({-A.x, A.y}, c);
}

void dessin_ChevBo(Surface &s, double dx, double dy, Couleur c, double h, double f) {
    const ElementTrace element(s, 1);
    const Trace T{s, dx, dy, h, c};
    const int n = nbPointsContour(Bourdons);
    const bool reg = reglables();
    T.segments(Bourdons, 1, reg ? n - 1 : n, 0);
    P2 G = pt(Bourdons, n - 1);
    cordesLaterales(T, f, false, G);
    s.setDrawWidth(V.EpTrait2);
    if (reg) {
        const PointW w = pointConeTable();
        const P2 W{w.x, w.y};
        T.ligne(W, G);
        arcTable(T, pt(Bourdons, 1), W, 1);
    } else {
        arcTable(T, pt(Bourdons, 1), pt(Bourdons, n), 1);
    }
}

void dessin_ChevTR(Surface &s, double dx, double dy, Couleur c, double h, double f) {
    const ElementTrace element(s, 2);
    const Trace T{s, dx, dy, h, c};
    const int n = nbPointsContour(Trompettes);
    const bool reg = reglables();
    T.segments(Trompettes, 1, reg ? n - 1 : n, 0);
    P2 G = pt(Trompettes, n - 1);
    cordesLaterales(T, f, true, G);
    s.setDrawWidth(V.EpTrait2);
    if (reg) T.ligne(G, pt(Trompettes, n));
    arcTable(T, pt(Trompettes, n), pt(Trompettes, 1), -1);
    if (!reg) chienTraditionnel(T, pt(Trompettes, n));
}

void AR_Bourdons(Surface &s) {
    const int ligne = V.GrilleBLigne, colonne = V.GrilleBColonne;
    const bool plan = s.estPlan();
    if (!plan) placeMarqueursChevalets();
    const double f = s.ScaleWidth() != 0 && fini(s.ScaleWidth()) ? 500 / std::fabs(s.ScaleWidth()) : 1;
    // The panel's states say what the screen shows while the maker works; a plan
    // is made to cut from, so it has every bridge the rear view draws, whatever
    // is shown on screen (and whether or not a window ever drew), and no handles.
    auto dessine = [plan](int n) { return plan || etatContour(n) != 0; };
    if (dessine(Chanterelles)) Dessin_ChevCh(s, 0, 0, couleurElement(0), 1);
    if (dessine(Decoupe)) Dessin_ChevChint(s, 0, 0, couleurElement(0), 1);
    if (dessine(Sillets)) Dessin_ChevSI(s, 0, 0, couleurElement(4), 1);
    if (dessine(Trompettes)) dessin_ChevTR(s, 0, 0, couleurElement(2), 1, f);
    if (dessine(Bourdons)) dessin_ChevBo(s, 0, 0, couleurElement(1), 1, f);
    for (int n = 0; n < 6 && !plan; ++n)
        if (etatContour(n) == 2) lignesPoignees(s, n);
    s.setDrawWidth(V.EpTrait);
    V.GrilleBLigne = ligne;
    V.GrilleBColonne = colonne;
}
