/*
 * Finds where the front-block line meets the body profile, and from that point sets profile point
 * 11, the block slope and, with the traditional pegbox, pegbox point 0. segmentProfil builds one
 * Bezier segment of the profile from the design's point and handle arrays. chercheCale bisects
 * along the block's segment. calculeBlocAvant clears the slope in valeursProfil before it
 * searches, so a failed search leaves PenteCale at 0 and marked invalid.
 */
#include "geometry/front_block.h"
#include "geometry/outline_curve.h"
#include "state/design_state.h"
#include "state/helpers.h"

#include <algorithm>
#include <cmath>

ValeursProfil &valeursProfil() {
    static ValeursProfil v;
    return v;
}

namespace {
bool fini(double a, double b) { return std::isfinite(a) && std::isfinite(b); }
std::size_t u(int i) { return static_cast<std::size_t>(i); }
} // namespace

// Clamped to 1..9 so that segmentProfil's reads of index n and i + 1 stay within the point arrays.
int nbPtsProfil() { return std::clamp(D.NbPts, 1, 9); }
int pointCale() { return std::clamp<int>(val(Param::DefPtCale), 0, nbPtsProfil()); }

Segment segmentProfil(int i) {
    const int n = nbPtsProfil();
    double x0, z0, x1, z1, x2, z2, x3, z3;
    // The first segment starts on the centre line at height 0; every later one starts at its own
    // profile point with its leaving handle.
    if (i == 0) {
        x0 = D.PtDX[0], z0 = 0, x1 = D.ArrAX[0], z1 = D.ArrAZ[0];
    } else {
        x0 = D.PtPX[u(i)], z0 = D.PtPZ[u(i)], x1 = D.DepPX[u(i)], z1 = D.DepPZ[u(i)];
    }
    if (i < n - 1) {
        x2 = D.ArrPX[u(i + 1)], z2 = D.ArrPZ[u(i + 1)], x3 = D.PtPX[u(i + 1)], z3 = D.PtPZ[u(i + 1)];
    } else {
        x2 = D.ArrAX[u(n)], z2 = D.ArrAZ[u(n)], x3 = D.PtDX[u(n)], z3 = D.PtDZ[u(n)];
    }
    return Segment(x0, z0, x1, z1, x2, z2, x3, z3, D.FacteurBezier);
}

bool chercheCale(PointCale &r) {
    const int Pc = pointCale();
    const double X10 = D.PtDX[10], Z10 = D.PtDZ[10];
    const double xP = D.PtDX[u(Pc)], zP = D.PtDZ[u(Pc)];
    if (!(std::fabs(zP - Z10) > 1e-9)) return false;
    // Horizontal run per unit of height along the block line; the bisection below matches the
    // segment's own ratio to it.
    const double k = (xP - X10) / (zP - Z10);
    const Segment seg = segmentProfil(Pc);
    const double x0 = seg.X(0);
    double lo = 0, hi = 1, t = 0, v = 10000;
    // v starts large so the loop runs at least once. When the chord from the segment start is too
    // shallow (ratio above |k|), hi moves down.
    for (int n = 0; std::fabs(std::fabs(v) - std::fabs(k)) > 0.0001 && n < 20; ++n) {
        t = (lo + hi) / 2;
        v = std::fabs((seg.X(t) - x0) / (zP - seg.Y(t)));
        if (std::fabs(v) > std::fabs(k)) hi = t;
        else lo = t;
    }
    // The result is taken at hi, the upper bound, not at the last midpoint t.
    const double x = seg.X(hi), z = seg.Y(hi);
    const double pente = (z - Z10) / (x - X10);
    // A point level with point 10 gives a zero slope, and one straight above it an infinite slope;
    // both are refused.
    if (!fini(x, z) || !std::isfinite(pente) || pente == 0) return false;
    r = {hi, x, z, pente};
    return true;
}

void calculeBlocAvant() {
    ValeursProfil &v = valeursProfil();
    v.PenteCale = 0;
    v.penteCaleValide = false;
    const int n = nbPtsProfil(), Pc = pointCale();
    PointCale pc;
    if (n > 1 && Pc <= n - 1 && chercheCale(pc)) {
        D.PtPX[11] = pc.x;
        D.PtPZ[11] = pc.z;
        v.PenteCale = pc.pente;
        v.penteCaleValide = true;
    }
    if (!D.CrosseTrad || !v.penteCaleValide) return;
    // Block line solved for X at point 0's height: with X10 = 100, Z10 = 20, CrossePZ[0] = 50 and
    // a slope of 0.5, x0 = 100 + 30 / 0.5 = 160.
    const double x0 = D.PtDX[10] + (D.CrossePZ[0] - D.PtDZ[10]) / v.PenteCale;
    // A nearly level block line meets point 0's height kilometres away: the
    // point keeps its place rather than a coordinate no file can hold.
    if (std::isfinite(x0) && std::fabs(x0) <= BorneCoordonneeMm) D.CrossePX[0] = x0;
}
