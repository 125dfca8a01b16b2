#include "geometry/bridge_geometry.h"
#include "state/design_state.h"
#include "state/helpers.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

bool fini(double v) {
    return std::isfinite(v);
}

struct P2 {
    double x = 0, y = 0;
};

P2 pt(int n, int i) {
    const auto &C = D.RecChevalets;
    return {C.ChevPtX[indexPointContour(n, i)], C.ChevPtY[indexPointContour(n, i)]};
}
// Moves point i of outline n to p; its handles keep their offsets from it, as
// when the point is dragged, so that a snapped end keeps the outline's shape.
// Snapping runs after every change: a point already in place (within what a
// float holds) is left as it is, so that snapping twice changes no stored byte.
void posePt(int n, int i, P2 p) {
    if (!fini(p.x) || !fini(p.y)) return;
    auto &C = D.RecChevalets;
    const std::size_t j = indexPointContour(n, i);
    auto enPlace = [](double a, float b) { return std::fabs(a - b) <= 5e-5 + 4e-7 * std::fabs(a); };
    if (enPlace(p.x, C.ChevPtX[j]) && enPlace(p.y, C.ChevPtY[j])) return;
    const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
    const float dx = x - C.ChevPtX[j], dy = y - C.ChevPtY[j];
    C.ChevPtX[j] = x;
    C.ChevPtY[j] = y;
    C.ChevDepX[j] += dx;
    C.ChevDepY[j] += dy;
    C.ChevArrX[j] += dx;
    C.ChevArrY[j] += dy;
}

double R() {
    return valD(DefCoque(0));
}

double rayonCone(double d) {
    const double s3 = D.AxePos[3], s4 = D.AxePos[4], r3 = D.AxeRayon[3], r4 = D.AxeRayon[4];
    return (s4 == s3) ? r4 : r4 + d * (r4 - r3) / (s4 - s3);
}
} // namespace

int nbPointsContour(int n) {
    return std::clamp<int>(val(Def_a(n)), 2, 20);
}
std::size_t indexPointContour(int n, int i) {
    return static_cast<std::size_t>(20 * n + i);
}

bool projetteTable(double x, double y, double r, int cote, bool gardeX0, double &ox, double &oy) {
    if (!fini(x) || !fini(y) || !fini(r)) return false;
    double a;
    if (x == 0) {
        if (gardeX0)
            a = 0;
        else if (y < r)
            a = -kPi / 2; // straight up from the centre: the crown
        else
            return false;
    } else {
        a = std::atan((y - r) / std::fabs(x));
    }
    const double px = cote * r * std::cos(a), py = r * (1 + std::sin(a));
    if (!fini(px) || !fini(py)) return false;
    ox = px;
    oy = py;
    return true;
}

double hauteurAxeBourdons() {
    return valD(Def_Axe(2)) / 2 + std::sin(D.AngleAxe) * (D.AxePos[4] + valD(Param::Def_DecalBo));
}

PointW pointConeTable() {
    const double rho = rayonCone(valD(Param::Def_DecalBo)), Zx = hauteurAxeBourdons(), r = R();
    auto distance = [&](double psi) { return std::hypot(rho * std::cos(psi), Zx - rho * std::sin(psi) - r); };
    // The distance grows with psi over the whole half-turn facing the soundboard,
    // and with the axle above the crown the crossing lies below its horizontal:
    // search from straight down to straight up.
    double psi = 0, lo = -kPi / 2, hi = kPi / 2, d = distance(psi);
    for (int k = 0; k < 20 && std::fabs(d - r) > 0.001; ++k) {
        psi = (lo + hi) / 2;
        d = distance(psi);
        if (d < r)
            lo = psi;
        else
            hi = psi;
    }
    return {rho * std::cos(psi), Zx - rho * std::sin(psi)};
}

void aimanteChevalets() {
    const double r = R(), W = valD(Param::DefLargeurClavier);
    auto table = [&](int n, int i, int cote, bool garde) {
        P2 p = pt(n, i);
        if (projetteTable(p.x, p.y, r, cote, garde, p.x, p.y)) posePt(n, i, p);
    };
    table(Bourdons, 1, 1, false);
    table(Bourdons, nbPointsContour(Bourdons), 1, true);
    for (int n : {Tirants, Trompettes}) {
        table(n, 1, -1, true);
        table(n, nbPointsContour(n), -1, true);
    }
    table(Chanterelles, 1, 1, true);
    {
        const int k = nbPointsContour(Chanterelles);
        // The top's circle about the axle: a bridge top above the wheel's centre
        // line by less than nothing is taken at the same distance, so that a
        // second snap leaves the point where the first put it.
        const double Zx = hauteurAxeBourdons(), rc = std::fabs(Zx + valD(Param::DefHChevalet));
        const P2 p = pt(Chanterelles, k);
        if (p.x == 0) {
            posePt(Chanterelles, k, {0, Zx});
        } else if (fini(p.x) && fini(p.y)) {
            const double b = std::atan((p.y - Zx) / std::fabs(p.x));
            posePt(Chanterelles, k, {rc * std::cos(b), Zx + rc * std::sin(b)});
        }
    }
    for (int i : {1, nbPointsContour(Sillets)})
        posePt(Sillets, i, {W / 2, pt(Sillets, i).y});
}

