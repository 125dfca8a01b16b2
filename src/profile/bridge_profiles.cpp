#include "profile/bridge_profiles.h"
#include "geometry/keyboard_scale.h"
#include "platform/surface.h"
#include "profile/profile_view.h"
#include "state/design_state.h"
#include "geometry/keybox.h"
#include "views/couleur_element.h"
#include "views/view_frame.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {
using P2 = std::pair<double, double>;

// A polyline through the given points.
void polyligne(Surface &s, std::initializer_list<P2> pts, Couleur c) {
    const P2 *prec = nullptr;
    for (const P2 &p : pts) {
        if (prec) s.line(prec->first, prec->second, p.first, p.second, c);
        prec = &p;
    }
}

// Nut, melody string and bridge, tailpiece and after-length.
void chanterelle(Surface &s) {
    const double Xs = D.PtDX[10] + valD(Param::DefDecalSillet);
    const double hS = valD(Param::DefHSillet), hC = valD(Param::DefHChevalet), L = valD(Param::DefC_LV) / 2;
    const int N = std::clamp(D.NbPts, 1, 9);
    const double XN = D.PtDX[static_cast<std::size_t>(N)], ZN = D.PtDZ[static_cast<std::size_t>(N)];
    const Couleur c0 = couleurElement(0), c5 = couleurElement(5);
    const ElementTrace element(s, 4); // the nut, the string (5), the bridge (0), the tailpiece (21)
    polyligne(s, {{Xs - 5, 10 - hS}, {Xs, -hS}, {Xs + 5, 10 - hS}, {Xs - 5, 10 - hS}}, c0);
    s.setElement(5);
    s.line(Xs, -hS, Xs + L, -hC, c5);
    s.setElement(0);
    const double Xb = Xs + L;
    polyligne(s, {{Xb - 5, 0}, {Xb, -hC}, {Xb + 5, 0}}, c0);
    // Its foot stands on the soundboard, which the screen draws; a plan closes the
    // bridge along it so that it is one part.
    if (s.estPlan()) s.line(Xb + 5, 0, Xb - 5, 0, c0);
    // The slope of the line from the bridge apex to the tail; flat when the tail is at the bridge.
    double pente = (hC + ZN) / (XN - Xb);
    if (!std::isfinite(pente)) pente = 0;
    const double Q = Xb + 15;
    s.setElement(21);
    polyligne(s, {{Q, 2 - hC}, {Q, 12 - hC}, {XN - 27, 12 - hC + pente * (XN - 27 - Q)}, {XN - 27, 0}}, c0);
    polyligne(s, {{Q, 2 - hC}, {XN - 2, 2 - hC + pente * (XN - 2 - Q)}, {XN - 2, 0}, {XN - 27, 0}}, c0);
    s.setElement(5);
    s.line(Xb, -hC, Q, -hC + 15 * pente, c5);
    s.setDrawWidth(V.EpTrait);
}

// The lid line and the lower edge of the keybox side.
void couvercle(Surface &s, double a) {
    const double pf = valeursProfil().PenteFlasque;
    // The traditional lid starts on the front-block line: nothing to start from without it.
    if (pf == 0 || (D.CrosseTrad && !valeursProfil().penteCaleValide)) return;
    const PointT T = extremiteFlasque(a);
    const double Hv = valD(Param::DefHCouvercle);
    const PointsCouvercle &p = pointsCouvercle();
    const Couleur c6 = couleurElement(6);
    const ElementTrace element(s, 6);
    const double x0 = D.CrosseTrad ? valeursProfil().CouvercleCaleX : p.CouvercleX;
    const double z0 = D.CrosseTrad ? valeursProfil().CouvercleCaleZ : p.CouvercleZ;
    s.line(x0, z0, T.x + Hv / pf, T.z + Hv, c6);
    const double d = Hv - p.CouvercleZ + p.FlasqueExtZ;
    s.line(p.FlasqueExtX, p.FlasqueExtZ, T.x + d / pf, T.z + d, c6);
}

// The keys below the reference line parallel to the melody string.
void touches(Surface &s, double a) {
    const double Xs = D.PtDX[10] + valD(Param::DefDecalSillet);
    const double Zr = D.PtDZ[10] + valD(Param::DefHCouvercle);
    const double ca = std::cos(a), sa = std::sin(a);
    auto X = [&](double uu, double v) { return Xs + uu * ca + v * sa; };
    auto Z = [&](double uu, double v) { return Zr + v * ca - uu * sa; };
    const double h = valD(Param::DefC_H) / 10, hsc = valD(Param::DefC_HSC) / 2, het = valD(Param::DefC_Het) / 2;
    const int n = std::clamp<int>(val(Param::DefC_NbNotes), 0, 43);
    const int nom = val(Param::DefC_Nom);
    const Couleur c6 = couleurElement(6);
    const ElementTrace element(s, 7); // the keys, drawn in the keybox's colour
    for (int k = 0; k < n; ++k) {
        const PlaceTouche f = placeTouche(k, nom);
        const double u0 = f.gauche, u1 = f.gauche + f.largeur;
        const double v = f.diese ? hsc : het + h + hsc;
        polyligne(s, {{X(u0, v), Z(u0, v)}, {X(u1, v), Z(u1, v)}, {X(u1, v + h), Z(u1, v + h)},
                      {X(u0, v + h), Z(u0, v + h)}, {X(u0, v), Z(u0, v)}},
                  c6);
    }
}

// The trapezoid of a bridge standing at X from a top depth to a foot depth.
void trapeze(Surface &s, double X, double haut, double pied, Couleur c) {
    polyligne(s, {{X - 5, pied}, {X - 1, haut}, {X + 1, haut}, {X + 5, pied}, {X - 5, pied}}, c);
}

// The side strings of the shown side and their bridge, and the bridge of the tirants.
void cordesLaterales(Surface &s) {
    const bool retourne = ProfilRetourne == 1;
    const Couleur c5 = couleurElement(5), c0 = couleurElement(0);
    const ElementTrace element(s, 5); // the strings, then their bridges
    const int f0 = retourne ? 5 : 1;
    for (int f = f0; f <= f0 + 3; ++f) {
        if (D.CordeChevX[f] == 0) continue;
        const double z0 = (!retourne && D.CrosseTrad) ? D.CordeCrosseZ[f] : D.CordeAvZ[f];
        s.line(D.CordeAvPX[f], z0, D.CordeChevX[f], D.CordeChevZ[f], c5);
        s.lineTo(D.CordeArX[f], D.CordeArZ[f], c5);
    }
    const auto &Y = D.RecChevalets.ChevPtY;
    const int k = retourne ? 1 : 2;
    const int n = std::clamp<int>(val(Def_a(k)), 1, 20);
    double haut = 0;
    for (int i = 1; i <= n; ++i) haut = std::min(haut, static_cast<double>(Y[static_cast<std::size_t>(20 * k + i)]));
    s.setElement(retourne ? 1 : 2);
    trapeze(s, D.CordeChevX[retourne ? 5 : 1], haut, Y[static_cast<std::size_t>(20 * k + n)], c0);
    if (!retourne && D.ChevaletsReglables == -1) {
        const int q = std::clamp<int>(val(Def_a(5)), 2, 20);
        const double Xt = D.PtDX[10] + valD(Def_Axe(1)) + D.AxePos[4] + valD(Param::Def_DecalTi);
        s.setElement(3);
        trapeze(s, Xt, Y[static_cast<std::size_t>(100 + q - 1)], Y[static_cast<std::size_t>(100 + q)], c0);
    }
}
} // namespace

void PR_Chevalet(Surface &s) {
    s.setDrawStyle(StyleTrait::Plein);
    chanterelle(s);
    const double a = D.AngleClavier;
    const PointT T = extremiteFlasque(a);
    const Couleur c6 = couleurElement(6);
    const ElementTrace element(s, 6);
    s.line(D.PtDX[10], D.PtDZ[10], T.x, T.z, c6);
    s.lineTo(D.PtDX[1] + valD(Param::DefBasdeFlasque), 0, c6);
    couvercle(s, a);
    touches(s, a);
    if (V.AfficheCordes == 1) cordesLaterales(s);
}
