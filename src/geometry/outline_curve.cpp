/*
 * Builds the outline curves as cubic polynomials from two end points and two handles. It uses them
 * to sample a curve, to solve for t at a given X, to draw a 21-piece preview and to place point 11
 * on the top outline. segmentDessus reads the design state D, and point11 writes PtPX, PtDY(11)
 * and PtDZ(11) back into it.
 */
#include "geometry/outline_curve.h"
#include "state/design_state.h"

#include <cmath>

Axe coefficients(double p0, double p1, double p2, double p3, int K) {
    Axe r;
    r.x0 = p0;
    r.c = K * (p1 - p0);
    // These coefficients give at(1) = p3, at'(0) = K(p1 - p0) and at'(1) = K(p3 - p2); with p = 0,
    // 1, 2, 3 and K = 4 they come to c = 4, a = 2 and b = -3, and 0 + 4 - 3 + 2 = 3.
    r.a = K * (p1 - p0) + K * (p3 - p2) - 2 * (p3 - p0);
    r.b = (p3 - p0) - r.c - r.a;
    return r;
}

Segment::Segment(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3, int K)
    : x(coefficients(x0, x1, x2, x3, K)), y(coefficients(y0, y1, y2, y3, K)) {}

int nombreEchantillons(double s, double T) {
    // The accumulated parameter 0, s, s + s, ... as the sampling loops add it.
    if (!(s > 0) || !std::isfinite(s) || !std::isfinite(T) || T < 0) return 1;
    int n = 0;
    // Counting by repeated addition keeps the rounding of loops that step t += s; s = 0.25 and T =
    // 1 count 0, 0.25, 0.5, 0.75 and 1, which is five samples.
    for (double t = 0; t <= T && n < 100000; t += s) ++n;
    return n;
}

std::vector<Pt2> echantillons(const Segment &seg, double s, double T) {
    const int n = nombreEchantillons(s, T);
    std::vector<Pt2> r;
    r.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = i * s;
        r.push_back({seg.X(t), seg.Y(t)});
    }
    return r;
}

double resoutX(const Segment &seg, double Xc) {
    double lo = 0, hi = 1, t = 1;
    if (std::fabs(seg.X(t) - Xc) <= 0.0001) return 1;
    for (int n = 0; n < 20; ++n) {
        t = (lo + hi) / 2;
        const double x = seg.X(t);
        if (std::fabs(x - Xc) <= 0.0001) return t;
        if (x < Xc) lo = t;
        else hi = t;
    }
    return hi;
}

void minicourbe(const PoseLigne &piece, double X0, double Y0, double X1, double Y1, double X2, double Y2,
                double X3, double Y3, int &iq) {
    const Segment seg(X0, Y0, X1, Y1, X2, Y2, X3, Y3, D.FacteurBezier);
    double qx = X0, qy = Y0;
    for (int i = 0; i < 21; ++i) {
        const double t = i * 0.05;
        const double x = seg.X(t), y = seg.Y(t);
        // Pieces outside 1..42 are skipped, but iq still advances by 21.
        if (piece && iq >= 1 && iq <= 42) piece(iq, qx, qy, x, y);
        ++iq;
        qx = x;
        qy = y;
    }
}

Segment segmentDessus(int i) {
    return Segment(D.PtDX[i], D.PtDY[i], D.DepDX[i], D.DepDY[i], D.ArrDX[i + 1], D.ArrDY[i + 1], D.PtDX[i + 1],
                   D.PtDY[i + 1], D.FacteurBezier);
}

double chuteTable(double R, double y) { return R - std::sqrt(std::fmax(0.0, R * R - y * y)); }

void point11() {
    const int n = D.NbPts;
    for (int i = 0; i < n && i + 1 <= 9; ++i) {
        D.PtPX[i] = D.PtDX[i];
        const Segment seg = segmentDessus(i);
        // 50 * 0.02 is t = 1, the segment's end, so the first segment that reaches PtDX(11) holds
        // the point; a non-finite y leaves the point unchanged.
        if (seg.X(50 * 0.02) >= D.PtDX[11]) {
            const double t = resoutX(seg, D.PtDX[11]);
            const double y = seg.Y(t);
            if (!std::isfinite(y)) return;
            D.PtDY[11] = y;
            D.PtDZ[11] = chuteTable(valD(Param::DefCoque0), y);
            return;
        }
    }
}
