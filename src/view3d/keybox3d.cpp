#include "view3d/keybox3d.h"
#include "geometry/keyboard_scale.h"
#include "state/design_state.h"
#include "geometry/keybox.h"
#include "views/couleur_element.h"
#include "view3d/body3d.h"
#include "geometry/outline_curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kDeg = std::numbers::pi / 180;

P3 ptD(int i) {
    return {D.PtDX[i], D.PtDY[i], D.PtDZ[i]};
}
P3 arrA(int i) {
    return {D.ArrAX[i], D.ArrAY[i], D.ArrAZ[i]};
}
P3 point10() {
    return {D.PtDX[10], 0, D.PtDZ[10]};
}
int ptCale() {
    return std::clamp<int>(val(Param::DefPtCale), 0, std::clamp(D.NbPts, 1, 9));
}

// The front contour, from point 11 to point 10.
Segment3 contourAvant() {
    return Segment3(ptD(11), {D.ArrDX[11], D.ArrDY[11], D.ArrDZ[11]}, arrA(10), point10());
}

// The point of a curve at half-width Y = cible (the curve runs inwards).
P3 demiLargeur(const Segment3 &seg, double cible, double *hi = nullptr) {
    return chercheSurSegment(
        seg, [cible](const P3 &p) { return std::fabs(cible - p.y) <= 0.001; },
        [cible](const P3 &p) { return !(p.y > cible); }, hi);
}

// A sampled segment with a rung across the pegbox at each sample.
void courbeBarreaux(Vue3D &v, const Segment3 &seg, Couleur c) {
    P3 prec = seg.at(0);
    echantillonne3(seg, 0.02, 1.02, [&](const P3 &p) {
        v.ligneMiroir(prec, p, c);
        v.ligne(p, miroir(p), c);
        prec = p;
    });
}

void crosseTraditionnelle(Vue3D &v) {
    const Couleur c = couleurElement(20), cCale = couleurElement(19);
    const int m = std::clamp<int>(val(Param::Def_Crosse), 1, 10);
    const double W = valD(Param::DefLargeurClavier), X10 = D.PtDX[10], Z10 = D.PtDZ[10];
    auto crosse = [](int k) { return P3{D.CrossePX[k], D.CrossePY[k], D.CrossePZ[k]}; };
    for (int k = 0; k < m; ++k) {
        const bool dernier = k == m - 1;
        const P3 p2 = dernier ? P3{D.ArrDX[10], W / 2, D.ArrDZ[10]}
                              : P3{D.CrosseDX[k + 1], D.CrosseDY[k + 1], D.CrosseDZ[k + 1]};
        const P3 p3 = dernier ? P3{X10, W / 2, Z10} : crosse(k + 1);
        courbeBarreaux(v, Segment3(crosse(k), {D.CrosseAX[k], D.CrosseAY[k], D.CrosseAZ[k]}, p2, p3), c);
    }
    // The front-block face between point 10 and pegbox point 0.
    const double x0 = D.CrossePX[0], z0 = D.CrossePZ[0];
    v.ligneMiroir({X10, W / 2, Z10}, {x0, W / 2, z0}, cCale);
    for (int i = 0; i <= 20; ++i) {
        const double x = X10 + (x0 - X10) * i / 20, z = Z10 + (z0 - Z10) * i / 20;
        v.ligne({x, W / 2, z}, {x, -W / 2, z}, cCale);
    }
}

void crosseRonde(Vue3D &v) {
    const Couleur c = couleurElement(20);
    const int Pc = ptCale();
    const double X10 = D.PtDX[10], Z10 = D.PtDZ[10];
    const Segment3 contour = contourAvant();
    courbe3D(v, contour, 0.02, c, true);
    // The neck on the centre line.
    courbe3D(v,
             Segment3(point10(), {D.ArrDX[10], 0, D.ArrDZ[10]}, {D.ArrDX[0], 0, D.ArrDZ[0]},
                      {D.PtDX[0], 0, D.PtDZ[0]}),
             0.02, c, false);
    // The front-block curve from Pc to point 10: the rear-view handle of Pc reflected
    // through the point, its X moved along the line from Pc to 10.
    const double alpha = std::atan((Z10 - D.PtDZ[Pc]) / (X10 - D.PtDX[Pc]));
    const Segment3 cale(ptD(Pc),
                        {D.PtDX[Pc] + (D.PtDZ[Pc] - D.ArrAZ[Pc]) / std::tan(alpha),
                         2 * D.PtDY[Pc] - D.ArrAY[Pc], 2 * D.PtDZ[Pc] - D.ArrAZ[Pc]},
                        arrA(10), point10());
    courbe3D(v, cale, 0.02, c, true);

    // The neck network: eleven directions from the soundboard plane (0) up to the
    // centre line (-90 degrees), each a curve from the neck tip over the
    // front-block curve to the front contour.
    const double E = Z10 - D.PtDZ[Pc];
    struct Rayon {
        P3 n0, d0, n1, a1, n2;
    };
    Rayon r[11];
    for (int j = 0; j <= 10; ++j) {
        const double phi = -9.0 * j * kDeg, tp = std::tan(phi);
        Rayon &q = r[j];
        q.n0 = {D.PtDX[0], 0, 0};
        const double psi = D.ArrDZ[0] == 0 ? 1.0 : std::atan(D.DepDY[0] / D.ArrDZ[0] * tp);
        q.d0 = {D.DepDX[0] * (1 - j / 8.0) + D.ArrDX[0] * j / 8.0, D.DepDY[0] * std::cos(psi),
                D.ArrDZ[0] * std::sin(psi)};
        auto fin = [tp](const P3 &p) { return std::fabs(std::fabs(tp * p.y) - std::fabs(p.z)) <= 0.001; };
        auto bas = [tp](const P3 &p) { return p.z < tp * p.y; };
        q.n1 = chercheSurSegment(cale, fin, bas);
        const double u = (Z10 - q.n1.z) / E, w = (q.n1.z - D.PtDZ[Pc]) / E;
        const double hX = q.n1.x + (D.ArrDX[Pc] - D.PtDX[Pc]) * u + (D.ArrDX[10] - X10) * w;
        const double rr = (D.ArrDY[Pc] - D.PtDY[Pc]) * u + (D.ArrDZ[10] - Z10) * w;
        q.a1 = {hX, q.n1.y + std::cos(phi) * rr, q.n1.z - std::sin(phi) * rr};
        q.n2 = chercheSurSegment(contour, fin, bas);
    }
    for (int j = 0; j <= 10; ++j)
        courbe3D(v, Segment3(r[j].n0, r[j].d0, r[j].a1, r[j].n1), 0.05, c, true);
    for (int j = 0; j <= 10; ++j)
        courbe3D(v, Segment3(r[j].n1, r[j].n1, r[j].n2, r[j].n2), 0.05, c, true);
}
} // namespace

void D3_Crosse(Vue3D &v) {
    if (D.CrosseTrad)
        crosseTraditionnelle(v);
    else
        crosseRonde(v);
}

void D3_Clavier(Vue3D &v) {
    const Couleur noir = 0, cFlasque = couleurElement(6);
    const double W = valD(Param::DefLargeurClavier), dl = valD(Param::DefDecalateral);
    const double Lf = valD(Param::DefLgrFlasque), Bf = valD(Param::DefBasdeFlasque),
                 Hv = valD(Param::DefHCouvercle);
    const double R = valD(Param::DefCoque0);
    const double X10 = D.PtDX[10], Z10 = D.PtDZ[10];

    const double A = D.AngleClavier;
    const double ca = std::cos(A), sa = std::sin(A), ta = std::tan(A);
    const P3 T{X10 + Lf * ca, 0, Z10 - Lf * sa};
    auto chute = [R](double y) { return chuteExacte(R, y); };

    // C.1 the attachment point on the curve from outline point 1 to point 10.
    const P3 att =
        demiLargeur(Segment3(ptD(1), {D.PtDX[1], 2 * D.PtDY[1] - D.ArrAY[1], 2 * D.PtDZ[1] - D.ArrAZ[1]},
                             arrA(10), point10()),
                    W / 2);
    auto Ys = [&](int s, double X) { return s * W / 2 - dl * (X - att.x) / Lf; };
    const double X1 = D.PtDX[1], X2 = D.PtDX[1] + Bf;
    auto F1 = [&](int s) { return P3{X1, Ys(s, X1), chute(Ys(s, X1))}; };
    auto F2 = [&](int s) { return P3{X2, Ys(s, X2), chute(Ys(s, X2))}; };
    auto attache = [&](int s) { return P3{att.x, s * att.y, att.z}; };

    // C.2, C.3 the feet on the soundboard and the two cross lines on the arch.
    v.ligne(F1(1), F2(1), noir);
    v.ligne(F1(-1), F2(-1), noir);
    for (double X : {X2, X1}) {
        const double ya = Ys(-1, X), yb = Ys(1, X);
        P3 prec{X, ya, chute(ya)};
        for (int q = 0; q <= 20; ++q) {
            const double y = ya + (yb - ya) * q / 20;
            const P3 p{X, y, chute(y)};
            v.ligne(prec, p, noir);
            prec = p;
        }
    }
    // C.4 the front edges.
    v.ligne(attache(1), F1(1), noir);
    v.ligne(attache(-1), F1(-1), noir);
    // C.5 the rear lower corner: the line through the attachment point parallel to
    // the strings meets the back edge.
    const double sb = (T.z - chute(Ys(1, X2))) / (T.x - X2);
    const double P = (T.z - sb * T.x - att.z - ta * att.x) / (-ta - sb);
    const double Q = att.z - ta * (P - att.x);
    auto coin = [&](int s) { return P3{P, Ys(s, X2), Q}; };
    // C.6 the side faces.
    if (v.CodeClavier == '0') {
        for (int s : {1, -1}) {
            v.ligne(attache(s), coin(s), noir);
            v.ligne(F2(s), coin(s), noir);
        }
    } else {
        const int ordre[2] = {v.CodeClavier == 'G' ? 1 : -1, v.CodeClavier == 'G' ? -1 : 1};
        for (int s : ordre)
            Quadrilatere3D(v, F1(s), F2(s), attache(s), coin(s), noir, cFlasque);
    }
    // C.7 the lid edges.
    const double penteFlasque = (Lf * sa - Z10) / (X2 - X10 - Lf * ca);
    const double penteCale = blocAvant3D().PenteCale;
    for (int s : {1, -1})
        v.ligne({X10 + Hv / penteCale, s * att.y, Z10 + Hv}, {T.x + Hv / penteFlasque, Ys(s, X2), T.z + Hv},
                noir);

    // D. The front of the keybox: the front contour from half-width W / 2 to point
    // 10, with its image on the back of the keybox.
    {
        const Segment3 contour = contourAvant();
        double tc = 1;
        const P3 c0 = demiLargeur(contour, W / 2, &tc);
        if (1 - tc >= 1e-9) {
            const double h = (1 - tc) / 10;
            const int n = std::min(15, static_cast<int>(std::floor((1.04 - tc) / h + 1e-9)) + 1);
            P3 prec = c0, precP{P, Ys(1, X2), Q}, precM{P, Ys(-1, X2), Q};
            for (int m = 0; m < n; ++m) {
                const P3 p = contour.at(tc + m * h);
                const double fx = (p.x - c0.x) / (X10 - c0.x), fz = (p.z - c0.z) / (Z10 - c0.z);
                const P3 imP{P + (T.x - P) * fx, p.y + Ys(1, X2) - c0.y, Q + (T.z - Q) * fz};
                const P3 imM{imP.x, Ys(-1, X2) + c0.y - p.y, imP.z};
                v.ligne(p, imP, noir);
                v.ligne(miroir(p), imM, noir);
                v.ligneMiroir(prec, p, noir);
                v.ligne(precP, imP, noir);
                v.ligne(precM, imM, noir);
                prec = p;
                precP = imP;
                precM = imM;
            }
        }
    }

    // E. The keys, on the side the keyboard line names.
    const double Xs = X10 + valD(Param::DefDecalSillet), L = valD(Param::DefC_LV) / 2;
    const double hk = valD(Param::DefC_H) / 10, hsc = valD(Param::DefC_HSC) / 2,
                 het = valD(Param::DefC_Het) / 2;
    const int cote = v.CodeClavier == 'D' ? 1 : -1;
    auto sommet = [&](double u, double w) {
        const double X = Xs + u * ca + w * sa;
        return P3{X, Ys(cote, X), Z10 + Hv + w * ca - u * sa};
    };
    const int nNotes = std::clamp<int>(val(Param::DefC_NbNotes), 0, 51);
    for (int k = 0; k < nNotes; ++k) {
        const double pos = L * (1 - std::pow(2.0, -(k + 1) / 12.0));
        const double w = D.LargTouche(k) + valD(Param::DefC_L) / 10;
        const double u0 = pos - w / 2, u1 = pos + w / 2;
        const bool diese = NomNote(1 + k + val(Param::DefC_Nom)).back() == '#';
        const double y0 = diese ? hsc : het + hk + hsc;
        const P3 a = sommet(u0, y0), b = sommet(u1, y0), c = sommet(u1, y0 + hk), d = sommet(u0, y0 + hk);
        if (v.CodeClavier == '0') {
            v.ligne(a, b, cFlasque);
            v.ligne(b, c, cFlasque);
            v.ligne(c, d, cFlasque);
            v.ligne(d, a, cFlasque);
        } else {
            Quadrilatere3D(v, a, b, d, c, noir, noir);
        }
    }
}
