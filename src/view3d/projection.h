#pragma once
// The 3D view's one projection: a point (X, Y, Z) of the design frame is turned
// about Z, then X, then Y, and seen orthographically, (x3, z3) landing in the
// surface's user frame. With every angle at 0 the view shows the profile.
//
// Every 3D item draws through a Vue3D: it holds the surface, the angles (with
// their sines and cosines, worked out once per redraw), the element being drawn
// and the keyboard side, and an optional observer that hears of every segment in
// space before it is projected.
#include "platform/surface.h"

#include <functional>
#include <string>

struct P3 {
    double x = 0, y = 0, z = 0;
};
inline P3 miroir(const P3 &p) {
    return {p.x, -p.y, p.z};
}

// A point a 3D item may draw: every coordinate within +-1000 mm (NaN and
// infinities fail the test too).
bool dansBornes3D(const P3 &p);

class Vue3D {
  public:
    // Angles in radians about X, Y and Z.
    Vue3D(Surface &s, double Rx, double Ry, double Rz);

    Surface &surface() { return s_; }
    // The projected point (x3, z3).
    void projette(const P3 &p, double &u, double &v) const;

    // ligne3D: draws the segment unless a coordinate of either end lies beyond
    // +-1000 mm (or is not a number).
    void ligne(const P3 &a, const P3 &b, Couleur c);
    // The segment and its image across the centre line (Y negated).
    void ligneMiroir(const P3 &a, const P3 &b, Couleur c);

    // Told of every segment handed to ligne (before the bound test), and of the
    // two edges of each filled face.
    std::function<void(const P3 &, const P3 &, Couleur)> observateur;
    // The two-character prefix of the element-list line being drawn.
    std::string CodeElement;
    // The keyboard side of the 3D keyboard: '0', 'G' or 'D'.
    char CodeClavier = '0';

  private:
    Surface &s_;
    double cx_, sx_, cy_, sy_, cz_, sz_;
};

// ligne3D for one segment on its own (angles in radians).
void ligne3D(Surface &s, double X0, double Y0, double Z0, double X1, double Y1, double Z1, double Rx,
             double RY, double Rz, Couleur couleur);

// A segment of the outline model on three axes: P0 to P3, P1 the departure
// handle, P2 the arrival handle, tangent factor FacteurBezier.
struct Segment3 {
    double ax[4]{}, ay[4]{}, az[4]{}; // x0, c, b, a per axis
    Segment3() = default;
    Segment3(const P3 &p0, const P3 &p1, const P3 &p2, const P3 &p3);
    P3 at(double t) const;
};

// Walks the samples of a 3D segment: t = 0, s, 2s, ... up to T (the count of
// the accumulated steps that do not exceed T), calling f(t, point).
void echantillonne3(const Segment3 &seg, double s, double T, const std::function<void(const P3 &)> &f);

// The bisection of the 3D searches: from t = 0, at most 20 halvings while `fin`
// does not hold of the point; `bas(p)` says the target lies below t (hi = t,
// else lo = t). The last evaluated point, and the last upper bound.
template <class Fin, class Bas>
P3 chercheSurSegment(const Segment3 &seg, Fin fin, Bas bas, double *hiFinal = nullptr) {
    double lo = 0, hi = 1, t = 0;
    P3 p = seg.at(0);
    for (int n = 0; n < 20 && !fin(p); ++n) {
        t = (lo + hi) / 2;
        p = seg.at(t);
        if (bas(p))
            hi = t;
        else
            lo = t;
    }
    if (hiFinal) *hiFinal = hi;
    return p;
}

// A sampled 3D segment drawn piece by piece from P0, with its mirror when asked.
void courbe3D(Vue3D &v, const Segment3 &seg, double pas, Couleur c, bool avecMiroir);

// triangle: a scan-line fill of a triangle given in surface coordinates, lines
// 0.28 apart, each lengthened by 0.3 at both ends.
void triangle3D(Surface &s, double x1, double y1, double x2, double y2, double x3, double y3,
                Couleur coulfond);
// Quadrilatere3D: the triangles (1, 2, 3) and (2, 3, 4) filled, then the edges
// 1-3 and 2-4. A face with a corner out of bounds is skipped whole.
void Quadrilatere3D(Vue3D &v, const P3 &c1, const P3 &c2, const P3 &c3, const P3 &c4, Couleur bord,
                    Couleur coulfond);
