#pragma once
// The curve model shared by every smooth outline: segment i runs from point i
// (P0) to point i + 1 (P3), shaped by the departure handle of point i (P1) and
// the arrival handle of point i + 1 (P2). The tangent factor is FacteurBezier
// (4, not 3): the end tangents are four times the handle vectors.
#include <functional>
#include <vector>

struct Axe {
    double x0 = 0, c = 0, b = 0, a = 0;
    double at(double t) const { return x0 + c * t + b * t * t + a * t * t * t; }
    double derivee(double t) const { return c + 2 * b * t + 3 * a * t * t; }
};

struct Segment {
    Axe x, y;
    Segment() = default;
    // P0 = (x0, y0), P1 = (x1, y1), P2 = (x2, y2), P3 = (x3, y3). K = FacteurBezier.
    Segment(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3, int K = 4);
    double X(double t) const { return x.at(t); }
    double Y(double t) const { return y.at(t); }
};

Axe coefficients(double p0, double p1, double p2, double p3, int K = 4);

// The sample parameters of a segment: `count` samples t = i * s (i = 0 ..
// count - 1), the count being how many of 0, s, 2s, ... do not exceed T.
int nombreEchantillons(double s, double T);

// Samples of a segment (x, y) for step s and upper bound T.
struct Pt2 {
    double x, y;
};
std::vector<Pt2> echantillons(const Segment &seg, double s, double T);

// t at which x(t) = X* on a segment whose x grows with t: bisection of at most
// 20 halvings with tolerance 0.0001. Returns the midpoint that met the tolerance,
// otherwise the upper end of the last bracket; 1 when t = 1 already meets it.
double resoutX(const Segment &seg, double Xcible);

// Preview of one segment on a view's line pieces: pieces iq .. iq + 20 are set
// from the 21 samples (the first has length 0); iq comes back advanced by 21.
// `piece(k, x1, y1, x2, y2)` moves piece k and makes it visible.
using PoseLigne = std::function<void(int k, double x1, double y1, double x2, double y2)>;
void minicourbe(const PoseLigne &piece, double X0, double Y0, double X1, double Y1, double X2, double Y2,
                double X3, double Y3, int &iq);

// Top outline segment i from the design state.
Segment segmentDessus(int i);

// Recomputes PtDY(11) and PtDZ(11) from the top outline at X = PtDX(11), and
// copies PtDX(i) into PtPX(i) for the segments it walks. Unchanged when PtDX(11)
// lies beyond the last point.
void point11();

// Drop of the arched soundboard at half-width y for table radius R: R - sqrt(R² - y²),
// R when |y| >= R.
double chuteTable(double R, double y);
