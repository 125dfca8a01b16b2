#include "rear/rear_view.h"
#include "views/view_frame.h"

#include "geometry/keyboard_scale.h"
#include "rear/bridges.h"
#include "rear/shell_template.h"
#include "rear/strings.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "geometry/keybox.h"
#include "views/couleur_element.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "geometry/outline_curve.h"
#include "views/redraw.h"
#include "views/traits.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr Couleur kHachures = 0x1FCEED; // the hatching of boxes and circles
constexpr Couleur kNoir = 0;


void ligneMiroir(Surface &s, double x1, double y1, double x2, double y2, Couleur c) {
    s.line(x1, y1, x2, y2, c);
    s.line(-x1, y1, -x2, y2, c);
}

// A segment sampled with step 0.02 up to 1.02, with its mirror about the centre line.
void courbeMiroir(Surface &s, const Segment &seg, Couleur c) {
    double qx = seg.X(0), qy = seg.Y(0);
    const int n = nombreEchantillons(0.02, 1.02);
    for (int k = 1; k < n; ++k) {
        const double t = k * 0.02;
        const double x = seg.X(t), y = seg.Y(t);
        ligneMiroir(s, qx, qy, x, y, c);
        qx = x;
        qy = y;
    }
}

// The section of outline point k: from the soundboard edge (PtDY, PtDZ) with the
// handles (ArrAY, ArrAZ) and (DepAY, DepAZ) down to the bottom (PtPY, PtPZ).
Segment section(int k) {
    return Segment(D.PtDY[k], D.PtDZ[k], D.ArrAY[k], D.ArrAZ[k], D.DepAY[k], D.DepAZ[k], D.PtPY[k], D.PtPZ[k],
                   D.FacteurBezier);
}

// The front contour from point 10 to point 11, seen from the rear.
Segment contourAvant() {
    return Segment(D.PtDY[10], D.PtDZ[10], D.ArrAY[10], D.ArrAZ[10], D.ArrDY[11], D.ArrDZ[11], D.PtDY[11],
                   D.PtDZ[11], D.FacteurBezier);
}

// Bisection from t = 0 towards where a section meets the ray from the origin at
// angle th: stops within 0.001 mm of the ray or after 20 halvings.
double tSurRayon(const Segment &seg, double th) {
    const double c = std::cos(th), s = std::sin(th);
    auto f = [&](double t) { return s * seg.X(t) - c * seg.Y(t); }; // < 0: below the ray
    double lo = 0, hi = 1, t = 0;
    for (int n = 0; n < 20 && std::fabs(f(t)) > 0.001; ++n) {
        t = (lo + hi) / 2;
        if (f(t) < 0) hi = t;
        else lo = t;
    }
    return t;
}

int widestPoint() {
    int k = 0;
    double m = -1e300;
    for (int i = 1; i <= D.NbPts - 1; ++i)
        if (D.PtDY[i] > m) m = D.PtDY[i], k = i;
    return k;
}

void poseMarqueur(Marqueurs &mq, const std::string &type, int i, double x, double y, bool visible = true) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    Marqueur &m = mq.obtenir(type, i);
    m.x = x;
    m.y = y;
    m.couleur = couleurPoignee(OngletArriere, type, i);
    m.visible = visible;
}

// Step 3: the keys seen from the rear.
void touchesArriere(Surface &s) {
    const HauteursTouches h = toucheAR();
    const double W = valD(Param::DefLargeurClavier), Lc = valD(Param::DefC_LC);
    const double P = valD(Param::DefC_P) / 10, Hk = valD(Param::DefC_H) / 10;
    const double xb = -W / 2 + Lc + P;
    const ElementTrace element(s, 7);
    s.box(W / 2, h.z1, xb, h.z2, kNoir);
    s.line(W / 2, h.z2 + Hk, xb, h.z2 + Hk, kNoir);
    pointille(s);
    for (double z : {h.z1, h.z2, h.z2 + Hk}) s.line(-W / 2, z, W / 2, z, kNoir);
    plein(s);
}

// Steps 5 and 6: the sections and the soundboard crown.
void sectionsEtTable(Surface &s) {
    const Couleur cSection = couleurElement(22);
    const ElementTrace element(s, 22); // then the soundboard (13)
    double Ymax = 0;
    for (int k = 1; k <= D.NbPts - 1; ++k) {
        courbeMiroir(s, section(k), cSection);
        pointille(s);
        s.line(D.PtDY[k], D.PtDZ[k], D.ArrAY[k], D.ArrAZ[k], kNoir);
        s.line(D.PtPY[k], D.PtPZ[k], D.DepAY[k], D.DepAZ[k], kNoir);
        plein(s);
        if (std::isfinite(D.PtDY[k])) Ymax = std::max(Ymax, std::fabs(D.PtDY[k]));
    }
    const double R = valD(Param::DefCoque0);
    const Couleur cTable = couleurElement(13);
    s.setElement(13);
    s.setCurrent(0, 0);
    double qy = 0, qz = 0;
    // One point a millimetre; a section wider than the soundboard stops at its radius.
    for (int y = 1; y <= Ymax && y <= R && y < 100000; ++y) {
        const auto a = ArcSin(y / R);
        if (!a) break;
        const double z = y * std::sin(*a / 2);
        ligneMiroir(s, qy, qz, y, z, cTable);
        qy = y;
        qz = z;
    }
}

// Steps 7 and 8: the front contour, the keybox sides and, with the traditional
// pegbox, the lines from the keybox to where the contour was cut.
void contourEtFlasques(Surface &s) {
    const double W = valD(Param::DefLargeurClavier), R = valD(Param::DefCoque0);
    const bool trad = D.CrosseTrad;
    const Segment seg = contourAvant();
    const Couleur cContour = couleurElement(18);
    const ElementTrace element(s, 18);
    double ex = seg.X(0), ez = seg.Y(0);
    {
        double qx = ex, qy = ez;
        const int n = nombreEchantillons(0.02, 1.02);
        for (int k = 1; k < n; ++k) {
            const double t = k * 0.02, x = seg.X(t), y = seg.Y(t);
            if (trad && !(x < W / 2)) break;
            ligneMiroir(s, qx, qy, x, y, cContour);
            qx = x;
            qy = y;
        }
        ex = qx;
        ez = qy;
    }
    pointille(s);
    s.line(D.PtDY[10], D.PtDZ[10], D.ArrAY[10], D.ArrAZ[10], kNoir);
    if (!trad) s.line(D.PtDY[11], D.PtDZ[11], D.ArrDY[11], D.ArrDZ[11], kNoir);
    plein(s);

    s.setDrawWidth(2);
    double lo = 0, hi = 1, t = 1;
    for (int n = 0; n < 20 && std::fabs(std::fabs(seg.X(t)) - W / 2) > 0.0001; ++n) {
        t = (lo + hi) / 2;
        if (W / 2 - std::fabs(seg.X(t)) > 0) lo = t;
        else hi = t;
    }
    const double Zs = seg.Y(hi);
    const double d = chuteTable(R, W / 2);
    const Couleur cFlasque = couleurElement(6);
    s.setElement(6);
    s.line(W / 2, Zs, W / 2, d, cFlasque);
    s.line(-W / 2, Zs, -W / 2, d, cFlasque);
    s.setElement(18);
    if (trad) ligneMiroir(s, W / 2, Zs, ex, ez, cContour);
    s.setDrawWidth(1);
}

// Step 9: the axle, the two faces of the wheel and the ring and crank discs.
void roueEtAxe(Surface &s) {
    const double Z0 = valD(Def_Axe(2)) / 2, a = D.AngleAxe;
    const double sa = std::sin(a), ca = std::cos(a);
    const auto &P = D.AxePos;
    const auto &R = D.AxeRayon;
    const Couleur cAxe = couleurElement(10), cRoue = couleurElement(9);
    const ElementTrace element(s, 10); // and the wheel (9)
    s.circle(0, Z0 + sa * P[1], R[1], cAxe);
    s.setElement(9);
    for (int p = 3; p <= 4; ++p) {
        const double zc = Z0 + P[p] * sa;
        if (s.estPlan()) {
            // A face of the wheel is a circle seen at the axle's slant: on a plan
            // it is written as the ellipse itself, not the screen's 90 chords.
            s.circle(0, zc, R[p], cRoue, 0, 0, ca);
            continue;
        }
        s.setCurrent(R[p], zc);
        for (int k = 1; k <= 90; ++k) {
            const double phi = k * 4 * kPi / 180;
            s.lineTo(R[p] * std::cos(phi), zc - R[p] * std::sin(phi) * ca, cRoue);
        }
    }
    s.setElement(10);
    for (int p : {7, 8}) s.circle(0, Z0 + sa * P[p], R[p], cAxe);
}

} // namespace

HauteursTouches toucheAR() {
    HauteursTouches h;
    const double cA = std::cos(D.AngleClavier), sA = std::sin(D.AngleClavier);
    const double Lv = valD(Param::DefC_LV) / 2, Hk = valD(Param::DefC_H) / 10;
    const double Het = valD(Param::DefC_Het) / 2, Hsc = valD(Param::DefC_HSC) / 2;
    const double Zc = D.PtDZ[10] + valD(Param::DefHCouvercle);
    const double h1 = Het + Hk + Hsc, h2 = h1 + Hk;
    const int nom = val(Param::DefC_Nom), nb = std::clamp<int>(val(Param::DefC_NbNotes), 0, 51);
    for (int i = 0; i < nb; ++i) {
        const std::string n = NomNote(1 + i + nom);
        if (!n.empty() && n.back() == '#') continue;
        const double x = Lv * (1 - std::pow(2.0, -(i + 1) / 12.0));
        const double w = (D.LargTouche(i) + valD(Param::DefC_L) / 10) / 2;
        if (h.z1 == 0) h.z1 = cA * h2 - sA * (x - w) + Zc;
        else h.z2 = cA * h1 - sA * (x + w) + Zc;
    }
    return h;
}

void AR_cacheroue(Surface &s) {
    const double k0x = D.PtPY[12], k0y = D.PtPZ[12], k1x = D.ArrPY[12], k1y = D.ArrPZ[12];
    const double k2x = D.ArrDY[12], k2y = D.ArrDZ[12], k3x = D.PtDY[12], k3y = D.PtDZ[12];
    const double k4x = D.DepPY[12], k4y = D.DepPZ[12], k5x = D.DepAY[12], k5y = D.DepAZ[12];
    const double k6x = D.ArrAY[12], k6y = D.ArrAZ[12], k7x = D.DepDY[12], k7y = D.DepDZ[12];
    const Couleur c = couleurElement(11);
    const ElementTrace element(s, 11);
    const int K = D.FacteurBezier;
    courbeMiroir(s, Segment(k0x, k0y, k1x, k1y, k2x, k2y, k3x, k3y, K), c);
    courbeMiroir(s, Segment(k4x, k4y, k5x, k5y, k6x, k6y, k7x, k7y, K), c);
    pointille(s);
    s.line(k1x, k1y, k0x, k0y, kNoir);
    s.line(k2x, k2y, k3x, k3y, kNoir);
    s.line(k5x, k5y, k4x, k4y, kNoir);
    s.line(k6x, k6y, k7x, k7y, kNoir);
    plein(s);
}

bool anglesCotes(Cotes &c) {
    c = Cotes{};
    const int k = widestPoint();
    if (k < 1) return false;
    const Segment seg = section(k);
    const int n = std::clamp<int>(val(DefCoque(1)), 1, 40);
    c.d = 1 + n / 2;
    // Half-arc length, t accumulated as the sampling adds it.
    double px = seg.X(0), py = seg.Y(0);
    for (double t = 0.001; t <= 1; t += 0.001) {
        const double x = seg.X(t), y = seg.Y(t);
        c.L += std::hypot(x - px, y - py);
        px = x, py = y;
    }
    const double w = 2 * c.L / n - valD(DefCoque(3));
    if (!(w > 0) || !std::isfinite(w)) {
        // No room for the side ribs: the whole half-section is one bottom rib.
        c.theta[1] = std::atan2(seg.Y(0), seg.X(0));
        for (int j = 2; j <= c.d + 1; ++j) c.theta[j] = kPi / 2;
        return true;
    }
    int j = 1;
    double suivant = 0, longueur = 0;
    px = seg.X(0), py = seg.Y(0);
    for (double t = 0; t <= 1; t += 0.001) {
        const double x = seg.X(t), y = seg.Y(t);
        longueur += std::hypot(x - px, y - py);
        px = x, py = y;
        if (longueur >= suivant) {
            suivant += w;
            // At most d + 1 boundaries; the ones beyond are never drawn.
            if (j <= c.d + 1) c.theta[j] = std::atan2(y, x);
            ++j;
        }
    }
    c.theta[std::min(j, c.d + 1)] = kPi / 2;
    return true;
}

void AR_COUPES(Surface &s, double dx0, double dy0, double dz0, Couleur c0) {
    s.setDrawWidth(1);
    Cotes c;
    if (anglesCotes(c)) {
        const Segment seg = section(widestPoint());
        auto X = [&](double y) { return (y + dx0) * dz0; };
        auto Y = [&](double z) { return (z + dy0) * dz0; };
        auto trait = [&](double y1, double z1, double y2, double z2) {
            s.line(X(y1), Y(z1), X(y2), Y(z2), c0);
            s.line(X(-y1), Y(z1), X(-y2), Y(z2), c0);
        };
        double ay = 0, az = 0;
        for (int j = 1; j <= c.d; ++j) {
            const double t = tSurRayon(seg, c.theta[j]);
            double y = seg.X(t);
            const double z = seg.Y(t);
            if (std::fabs(y) < 1) y = 0;
            if (j == 1) ay = y, az = z;
            trait(ay, az, y, z);
            if (j > 1) trait(0, 0, y, z);
            ay = y, az = z;
        }
        s.line(X(-ay), Y(az), X(ay), Y(az), c0);
    }
    s.setDrawWidth(V.EpTrait);
}

void AR_PlaceMarqueurs() {
    Marqueurs &mq = vueEditable(OngletArriere).marqueurs;
    const int n = D.NbPts;
    for (int i = n + 1; i <= 9; ++i) {
        mq.retirer(Kind::Dep, i);
        mq.retirer(Kind::Ar, i);
    }
    placeMarqueursKal();
    placeMarqueursCordes();
    poseMarqueur(mq, Kind::Pt, 10, D.PtDY[10], D.PtDZ[10]);
    poseMarqueur(mq, Kind::Ver, 10, D.ArrAY[10], D.ArrAZ[10]);
    // With the traditional pegbox the front contour stops at the keybox: point
    // 11's handle has nothing left to shape.
    poseMarqueur(mq, Kind::Ar, 11, D.ArrDY[11], D.ArrDZ[11], !D.CrosseTrad);
    poseMarqueur(mq, Kind::CR, 1, D.ArrPY[12], D.ArrPZ[12]);
    poseMarqueur(mq, Kind::CR, 2, D.ArrDY[12], D.ArrDZ[12]);
    poseMarqueur(mq, Kind::CR, 5, D.DepAY[12], D.DepAZ[12]);
    poseMarqueur(mq, Kind::CR, 6, D.ArrAY[12], D.ArrAZ[12]);
    for (int k = 0; k <= n; ++k) {
        // The ends of the outline have no section: their markers stay hidden.
        const bool v = k >= 1 && k <= n - 1;
        poseMarqueur(mq, Kind::Dep, k, D.DepAY[k], D.DepAZ[k], v);
        poseMarqueur(mq, Kind::Ar, k, D.ArrAY[k], D.ArrAZ[k], v);
    }
}

void AR_Dessine(Surface &s) {
    V.EpTrait2 = 1;
    s.setForeColor(kNoir);
    s.setFillStyle(StyleRemplissage::CroixDiagonale);
    s.setFillColor(kHachures);
    s.clear();
    plein(s);
    if (&s == surfaceVue(OngletArriere)) oublieCordesDessinees();
    AR_PlaceMarqueurs();
    touchesArriere(s);
    if (V.AfficheGrille == 1) Quadrillage(s);
    sectionsEtTable(s);
    contourEtFlasques(s);
    roueEtAxe(s);
    AR_cacheroue(s);
    plein(s);
    AR_Bourdons(s);
    plein(s);
    // Read-out and focus on the current handle; a kind without a read-out ("Kal")
    // leaves both as they are.
    if (const Marqueur *m = vueEditable(OngletArriere).marqueurs.trouver(V.TypeCourantA, V.PtCourantA))
        placeFocus(OngletArriere, m->type, m->index, m->x, m->y);
    const ElementTrace element(s, 16);
    AR_COUPES(s, 0, 0, 1, couleurElement(16));
    AR_Gabarit(s);
    plein(s);
}

void initVueArriere() {
    enregistreProcedureVue(OngletArriere, [](Surface &s) { AR_Dessine(s); });
    CrochetsPoignees &c = crochetsPoignees();
    c.deplaceKal = [](int i, double x, double y) { deplaceKal(i, x, y); };
    c.relacheKal = [](int i) { relacheKal(i); };
}
