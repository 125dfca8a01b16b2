#include "view3d/wheel3d.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "geometry/keybox.h"
#include "views/couleur_element.h"
#include "view3d/body3d.h"
#include "geometry/outline_curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kDeg = std::numbers::pi / 180;
constexpr int kPasJante = 36000; // 360 degrees in steps of 0.01
constexpr double kTolerance = 0.1;

// The axle's frame: a point at axial position p, radial offset r below the axis
// and lateral offset y, seen in the design frame.
struct Axe3D {
    double X0, Az, ca, sa;
    Axe3D()
        : X0(D.PtDX[10] + valD(Param::Def_Axe1)), Az(valD(Param::Def_Axe2) / 2), ca(std::cos(D.AngleAxe)),
          sa(std::sin(D.AngleAxe)) {}
    P3 image(double p, double r, double y = 0) const {
        return {X0 + ca * p - sa * r, y, Az + sa * p + ca * r};
    }
};

// The rim point of a face at angle th (degrees): level with the axis at 0, the
// top of the rim at 90.
P3 pointJante(const Axe3D &a, double p, double r, double th) {
    return a.image(p, -r * std::sin(th * kDeg), r * std::cos(th * kDeg));
}

double ecartTable(const P3 &q, double R) {
    return q.z - chuteApprochee(R, q.y);
}
bool surTable(const P3 &q, double R) {
    return std::fabs(ecartTable(q, R)) < kTolerance;
}

CroisementJante resultat(const Axe3D &a, double p, double r, int j, bool trouve) {
    CroisementJante c;
    c.trouve = trouve;
    c.pas = j;
    c.theta0 = trouve ? (j > 0 ? (j - 1) * 0.01 : 0.0) : j * 0.01;
    c.Yf = pointJante(a, p, r, j * 0.01).y;
    return c;
}
} // namespace

CroisementJante croisementJanteParcours(double p, double r) {
    const Axe3D a;
    const double R = valD(Param::DefCoque0);
    for (int j = 0; j <= kPasJante; ++j)
        if (surTable(pointJante(a, p, r, j * 0.01), R)) return resultat(a, p, r, j, true);
    return resultat(a, p, r, kPasJante, false);
}

CroisementJante croisementJante(double p, double r) {
    const Axe3D a;
    const double R = valD(Param::DefCoque0);
    // Over one step the gap to the soundboard changes by at most M times the step
    // (in radians): |dZ/dth| <= |cos a| |r|, and |dS/dth| <= |S'(Y)| |r| with the
    // slope of the arch largest at the widest |Y| = |r|. Where the gap is well
    // above the tolerance, the angles it cannot close over are skipped.
    const double u = std::fabs(r) / R;
    double saut = 0; // the bound on the change per step, 0 when none holds
    if (std::isfinite(u) && u < 0.999 && R > 0) {
        const double pente = std::sin(0.5 * std::asin(u)) + 0.5 * u / std::sqrt(1 - u * u);
        saut = std::fabs(r) * (std::fabs(a.ca) + pente) * 0.01 * kDeg * 1.001;
    }
    for (int j = 0; j <= kPasJante;) {
        const double e = std::fabs(ecartTable(pointJante(a, p, r, j * 0.01), R));
        if (e < kTolerance) return resultat(a, p, r, j, true);
        int m = 0;
        if (saut > 0 && std::isfinite(e)) {
            const double k = std::floor((e - kTolerance - 1e-9) / saut);
            m = k > 0 ? static_cast<int>(std::min(k, 1e6)) : 0;
        }
        j += m + 1;
    }
    return resultat(a, p, r, kPasJante, false);
}

void D3_AxeCone(Vue3D &v, double PosD, double Posfin, double r0, double Rfin, int Faisceaucercles,
                double angledeg, Couleur c) {
    if (!(angledeg > 0) || Faisceaucercles < 1) return;
    const Axe3D a;
    const int n = static_cast<int>(std::lround(360 / angledeg));
    const int F = Faisceaucercles;
    auto point = [&](int i, double s) {
        const double th = i * angledeg * kDeg;
        const double rho = r0 + s * (Rfin - r0);
        return a.image(PosD + s * (Posfin - PosD), rho * std::cos(th), rho * std::sin(th));
    };
    for (int i = 1; i <= n; ++i) {
        for (int q = 0; q <= F; ++q) {
            const double s = static_cast<double>(q) / F;
            v.ligne(point(i - 1, s), point(i, s), c);
        }
        v.ligne(point(i - 1, 1), point(i - 1, 0), c);
    }
}

void D3_AxeRoue(Vue3D &v) {
    const auto &P = D.AxePos;
    const auto &R = D.AxeRayon;
    const Couleur cAxe = couleurElement(10), cRoue = couleurElement(9);
    D3_AxeCone(v, P[0], P[1], R[1], R[1], 4, 36, cAxe);
    D3_AxeCone(v, P[1], P[2], R[2], R[2], 8, 36, cAxe);
    D3_AxeCone(v, P[2], P[3], R[2], R[3], 7, 12, cRoue);
    D3_AxeCone(v, P[3], P[4], R[3], R[4], 5, 12, cRoue);
    D3_AxeCone(v, P[4], P[5], R[4], R[5], 7, 12, cRoue);
    D3_AxeCone(v, P[5], P[6], R[6], R[6], 8, 36, cAxe);
    D3_AxeCone(v, P[6], P[7], R[7], R[7], 8, 36, cAxe);
    D3_AxeCone(v, P[7], P[8], R[8], R[8], 10, 36, cAxe);
    D3_Rouebis(v);
}

void D3_Rouebis(Vue3D &v) {
    const Couleur noir = 0;
    const Axe3D a;
    const double R = valD(Param::DefCoque0);
    auto S = [R](double y) { return chuteApprochee(R, y); };
    // The axle grid read afresh: radius and end position of parts 1..5.
    double r[6]{}, P[6]{};
    for (int c = 1; c <= 5; ++c) {
        r[c] = LitNombre(D.GrilleAxe[1][static_cast<std::size_t>(c)]) / 2;
        P[c] = P[c - 1] + LitNombre(D.GrilleAxe[2][static_cast<std::size_t>(c)]);
    }
    // Where a line of the wheel's side view crosses the soundboard plane.
    auto traverse = [&](double p1, double r1, double p2, double r2) {
        const P3 u = a.image(p1, r1), w = a.image(p2, r2);
        return u.x + u.z * (w.x - u.x) / (u.z - w.z);
    };
    const double Xa = traverse(P[2], -r[2], P[3], -r[3]);
    const double Xb = traverse(P[3], -r[3], P[3], r[3]);
    const double Xc = traverse(P[4], -r[4], P[4], r[4]);
    const double Xd = traverse(P[4], -r[4], P[5], -r[5]);

    // The rim of each face above the soundboard.
    double Yf[2]{};
    const double pf[2] = {P[3], P[4]}, rf[2] = {r[3], r[4]};
    for (int f = 0; f < 2; ++f) {
        const CroisementJante cj = croisementJante(pf[f], rf[f]);
        Yf[f] = cj.Yf;
        P3 prec = pointJante(a, pf[f], rf[f], cj.theta0);
        for (int m = 0; cj.theta0 + 2 * m <= 92; ++m) {
            const P3 q = pointJante(a, pf[f], rf[f], cj.theta0 + 2 * m);
            if (surTable(q, R)) break;
            v.ligneMiroir(prec, q, noir);
            prec = q;
        }
    }

    // The slot in the soundboard, from the centre line to the rims and back.
    P3 prec{Xa, 0, 0};
    for (int q = 0; q <= 10; ++q) {
        const double x = Xa + (Xb - Xa) * q / 10;
        const double y = Yf[0] * (x - Xa) / (Xb - Xa);
        const P3 p{x, y, S(y)};
        v.ligneMiroir(prec, p, noir);
        prec = p;
    }
    const P3 b{Xb, Yf[0], prec.z};
    v.ligneMiroir(prec, b, noir);
    const P3 c0{Xc, Yf[1], S(Yf[1])};
    v.ligneMiroir(c0, b, noir);
    prec = c0;
    for (int q = 0; q <= 10; ++q) {
        const double x = Xc + (Xd - Xc) * q / 10;
        const double y = Yf[1] * (1 - (x - Xc) / (Xd - Xc));
        const P3 p{x, y, S(y)};
        v.ligneMiroir(prec, p, noir);
        prec = p;
    }
    v.ligneMiroir(prec, {Xd, 0, prec.z}, noir);
}

void D3_CacheRoue(Vue3D &v) {
    const Couleur c = couleurElement(11);
    const P3 k0{D.PtPX[12], D.PtPY[12], D.PtPZ[12]}, k1{D.ArrPX[12], D.ArrPY[12], D.ArrPZ[12]},
        k2{D.ArrDX[12], D.ArrDY[12], D.ArrDZ[12]}, k3{D.PtDX[12], D.PtDY[12], D.PtDZ[12]},
        k4{D.DepPX[12], D.DepPY[12], D.DepPZ[12]}, k5{D.DepAX[12], D.DepAY[12], D.DepAZ[12]},
        k6{D.ArrAX[12], D.ArrAY[12], D.ArrAZ[12]}, k7{D.DepDX[12], D.DepDY[12], D.DepDZ[12]};
    const Segment3 A(k0, k1, k2, k3), B(k4, k5, k6, k7);
    P3 pa = k0, pb = k4;
    const int n = nombreEchantillons(0.02, 1.02);
    for (int i = 0; i < n; ++i) {
        const double t = i * 0.02;
        const P3 a = A.at(t), b = B.at(t);
        v.ligneMiroir(pa, a, c);
        v.ligneMiroir(pb, b, c);
        v.ligneMiroir(pb, pa, c); // a rung of the ruled surface
        pa = a;
        pb = b;
    }
    // Nothing moves k3 or k7 sideways: the closing line needs no mirror.
    v.ligne(pb, pa, c);
}

void D3_CTRL(Vue3D &v) {
    const Couleur c = couleurElement(22);
    const int N = std::clamp(D.NbPts, 1, 9);
    for (int i = 1; i <= N - 1; ++i) {
        const Segment3 seg({D.PtDX[i], D.PtDY[i], D.PtDZ[i]}, {D.PtDX[i], D.ArrAY[i], D.ArrAZ[i]},
                           {D.PtPX[i], D.DepAY[i], D.DepAZ[i]}, {D.PtPX[i], D.PtPY[i], D.PtPZ[i]});
        courbe3D(v, seg, 0.02, c, true);
    }
}
