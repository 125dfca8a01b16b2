/*
 * Places the keybox in the side view. It gives the strings' slope from the slider heights, then
 * finds where the front contour reaches the keybox's half-widths and lid height. With the
 * traditional pegbox, it moves the lower-edge start and the lid start onto the front-block line.
 * DebutCouvercle must run before DebutCouvercleTrad, which reads its points. The second stage also
 * needs PenteCale already computed by calculeBlocAvant.
 */
#include "geometry/keybox.h"
#include "geometry/front_block.h"
#include "geometry/outline_curve.h"
#include "state/design_state.h"

#include <algorithm>
#include <cmath>

PointsCouvercle &pointsCouvercle() {
    static PointsCouvercle p;
    return p;
}

namespace {
bool fini(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// A bisection on t in [0, 1] for one coordinate of the front contour reaching a
// target: stops on the tolerance or after 20 halvings. Meeting the tolerance at the
// start gives 1; a midpoint that meets it is returned as it is.
template <class F> double chercheT(F v, double cible) {
    double lo = 0, hi = 1, t = 0;
    if (std::fabs(v(t) - cible) <= 0.0001) return 1;
    for (int n = 0; n < 20; ++n) {
        t = (lo + hi) / 2;
        const double x = v(t);
        if (std::fabs(x - cible) <= 0.0001) return t;
        // The search assumes the coordinate grows with t along the contour.
        if (x < cible) lo = t;
        else hi = t;
    }
    return hi;
}

// Bisection on the front-block line for the depth from which the line to the
// Target is parallel to the top edge (slope -tan a).
double profondeurSurCale(double a, double fx, double fz) {
    const ValeursProfil &v = valeursProfil();
    const double X10 = D.PtDX[10], Z10 = D.PtDZ[10];
    const int Pc = std::clamp<int>(val(Param::DefPtCale), 0, std::clamp(D.NbPts, 1, 9));
    // The block line solved for X at height z, the inverse of the slope PenteCale.
    auto x = [&](double z) { return X10 + (z - Z10) / v.PenteCale; };
    // Zero when the line from the block point at height z to (fx, fz) has slope -tan a.
    auto g = [&](double z) { return std::tan(a) + (fz - z) / (fx - x(z)); };
    double b1 = Z10, b2 = D.PtDZ[static_cast<std::size_t>(Pc)], z = Z10;
    // Searches between point 10's height and the block point's height, at most 10 halvings. It
    // returns the last midpoint, or Z10 if that height already fits.
    for (int n = 0; std::fabs(g(z)) > 1e-6 && n < 10; ++n) {
        z = (b1 + b2) / 2;
        if (g(z) > 0) b1 = z;
        else b2 = z;
    }
    return z;
}

} // namespace

double angleClavierConception() {
    const double hC = valD(Param::DefHChevalet), hS = valD(Param::DefHSillet);
    // The height difference over L in mm, since DefC_LV is in half-millimetres: a difference of 10
    // mm over 330 mm gives about 0.0303 rad.
    return std::atan2(hC - hS, valD(Param::DefC_LV) / 2);
}

void DebutCouvercle() {
    const int K = D.FacteurBezier;
    // The front contour is the cubic from outline point 10 to point 11, with X, Y and Z each
    // evaluated on the same t.
    const Axe ax = coefficients(D.PtDX[10], D.ArrAX[10], D.ArrDX[11], D.PtDX[11], K);
    const Axe ay = coefficients(D.PtDY[10], D.ArrAY[10], D.ArrDY[11], D.PtDY[11], K);
    const Axe az = coefficients(D.PtDZ[10], D.ArrAZ[10], D.ArrDZ[11], D.PtDZ[11], K);
    const double W = valD(Param::DefLargeurClavier), e = valD(Param::Def_Epflasq);
    const double Hc = valD(Param::DefHCouvercle);
    PointsCouvercle &p = pointsCouvercle();
    auto Y = [&](double t) { return ay.at(t); };
    auto Z = [&](double t) { return az.at(t); };
    // A coordinate that cannot be computed keeps its previous value instead of becoming NaN.
    auto garde = [](double v, double ancien) { return std::isfinite(v) ? v : ancien; };
    double t = chercheT(Y, W / 2);
    p.FlasqueExtX = garde(ax.at(t), p.FlasqueExtX);
    p.FlasqueExtZ = garde(az.at(t), p.FlasqueExtZ);
    t = chercheT(Y, (W - e) / 2);
    p.FlasqueIntX = garde(ax.at(t), p.FlasqueIntX);
    const double cible = D.PtDZ[10] + Hc;
    t = chercheT(Z, cible);
    p.CouvercleX = garde(ax.at(t), p.CouvercleX);
    p.CouvercleZ = garde(cible, p.CouvercleZ);
}

PointT extremiteFlasque(double a) {
    const double Lf = valD(Param::DefLgrFlasque);
    // As a grows, T drops in Z, so a steeper string line lowers the side's far end.
    return {D.PtDX[10] + Lf * std::cos(a), D.PtDZ[10] - Lf * std::sin(a)};
}

double penteFlasque(double a) {
    const PointT T = extremiteFlasque(a);
    // The back edge runs from T down to height 0 at PtDX[1] + DefBasdeFlasque; a vertical edge
    // divides by zero and falls to 0.
    const double p = (0 - T.z) / (D.PtDX[1] + valD(Param::DefBasdeFlasque) - T.x);
    return std::isfinite(p) ? p : 0;
}

void DebutCouvercleTrad() {
    ValeursProfil &v = valeursProfil();
    const double a = D.AngleClavier;
    v.PenteFlasque = penteFlasque(a);
    // PenteFlasque is stored even when the stage stops here, so the drawings always see the
    // current back-edge slope.
    if (v.PenteFlasque == 0 || !v.penteCaleValide || !std::isfinite(a)) return;
    const PointT T = extremiteFlasque(a);
    const double Hv = valD(Param::DefHCouvercle);
    PointsCouvercle &p = pointsCouvercle();
    // d is Hv less the first stage's height from the side's outer point up to the lid.
    const double d = Hv - p.CouvercleZ + p.FlasqueExtZ;
    auto x = [&](double z) { return D.PtDX[10] + (z - D.PtDZ[10]) / v.PenteCale; };
    // Raising the target by d in Z along the back edge moves it by d / PenteFlasque in X.
    const double zF = profondeurSurCale(a, T.x + d / v.PenteFlasque, T.z + d);
    if (fini(zF, x(zF))) {
        p.FlasqueExtZ = zF;
        p.FlasqueExtX = x(zF);
    }
    const double zK = profondeurSurCale(a, T.x + Hv / v.PenteFlasque, T.z + Hv);
    if (fini(zK, x(zK))) {
        v.CouvercleCaleZ = zK;
        v.CouvercleCaleX = x(zK);
    }
}

