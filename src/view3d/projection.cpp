/*
 * Projects design-frame points onto the surface through Vue3D's cached sines and cosines, and
 * builds segment, mirrored-segment, sampled-curve and filled-face drawing on top of it. A segment
 * passes first to the optional observer, then the ±1000 bound test, then projette on both ends,
 * then the surface's line. Segment3 keeps cubic coefficients per axis and evaluates them by
 * Horner's rule. courbe3D joins its consecutive samples. Faces are split into two triangles,
 * filled by horizontal scan lines in surface coordinates, then outlined.
 */
#include "view3d/projection.h"
#include "state/design_state.h"
#include "geometry/outline_curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr double kBorne = 1000;
bool borne(double v) {
    return std::fabs(v) <= kBorne;
}
} // namespace

bool dansBornes3D(const P3 &p) {
    return borne(p.x) && borne(p.y) && borne(p.z);
}

Vue3D::Vue3D(Surface &s, double Rx, double Ry, double Rz)
    : s_(s), cx_(std::cos(Rx)), sx_(std::sin(Rx)), cy_(std::cos(Ry)), sy_(std::sin(Ry)), cz_(std::cos(Rz)),
      sz_(std::sin(Rz)) {}

// Turns about Z, then about X (only the new z is kept), then about Y. With all angles 0, u = x and
// v = z. With Rz = 90° only, x1 = -y, so u = -y and v = z.
void Vue3D::projette(const P3 &p, double &u, double &v) const {
    const double x1 = p.x * cz_ - p.y * sz_;
    const double y1 = p.x * sz_ + p.y * cz_;
    const double z2 = y1 * sx_ + p.z * cx_;
    u = x1 * cy_ + z2 * sy_;
    v = z2 * cy_ - x1 * sy_;
}

void Vue3D::ligne(const P3 &a, const P3 &b, Couleur c) {
    if (observateur) observateur(a, b, c);
    // The observer runs before this test, so it also hears of segments that are not drawn.
    if (!dansBornes3D(a) || !dansBornes3D(b)) return;
    double u0, v0, u1, v1;
    projette(a, u0, v0);
    projette(b, u1, v1);
    s_.line(u0, v0, u1, v1, c);
}

void Vue3D::ligneMiroir(const P3 &a, const P3 &b, Couleur c) {
    ligne(a, b, c);
    ligne(miroir(a), miroir(b), c);
}

void ligne3D(Surface &s, double X0, double Y0, double Z0, double X1, double Y1, double Z1, double Rx,
             double RY, double Rz, Couleur couleur) {
    // Each call builds its own Vue3D, so the sines are recomputed and no observer is set.
    Vue3D v(s, Rx, RY, Rz);
    v.ligne({X0, Y0, Z0}, {X1, Y1, Z1}, couleur);
}

// ---- segments in space -----------------------------------------------------------

Segment3::Segment3(const P3 &p0, const P3 &p1, const P3 &p2, const P3 &p3) {
    const int K = D.FacteurBezier;
    // Coefficients are stored as x0, c, b, a, which is the order at() multiplies by t^0 to t^3.
    auto pose = [K](double *a, double q0, double q1, double q2, double q3) {
        const Axe e = coefficients(q0, q1, q2, q3, K);
        a[0] = e.x0;
        a[1] = e.c;
        a[2] = e.b;
        a[3] = e.a;
    };
    pose(ax, p0.x, p1.x, p2.x, p3.x);
    pose(ay, p0.y, p1.y, p2.y, p3.y);
    pose(az, p0.z, p1.z, p2.z, p3.z);
}

P3 Segment3::at(double t) const {
    auto e = [t](const double *a) { return a[0] + t * (a[1] + t * (a[2] + t * a[3])); };
    return {e(ax), e(ay), e(az)};
}

void echantillonne3(const Segment3 &seg, double s, double T, const std::function<void(const P3 &)> &f) {
    const int n = nombreEchantillons(s, T);
    for (int i = 0; i < n; ++i)
        f(seg.at(i * s));
}

void courbe3D(Vue3D &v, const Segment3 &seg, double pas, Couleur c, bool avecMiroir) {
    // The first sample is t = 0 itself, so the first piece joins P0 to itself before the curve
    // proper starts.
    P3 prec = seg.at(0);
    echantillonne3(seg, pas, 1.02, [&](const P3 &p) {
        if (avecMiroir)
            v.ligneMiroir(prec, p, c);
        else
            v.ligne(prec, p, c);
        prec = p;
    });
}

// ---- filled faces --------------------------------------------------------------------

namespace {
constexpr double kPasBalayage = 0.28;
constexpr double kAllonge = 0.3;
// A triangle on the 3D surface stays within a few thousand millimetres; the count
// of scan lines is bounded all the same.
constexpr int kLignesMax = 20000;

// Divides by yb - ya; each caller guards against equal heights first.
double xSur(double xa, double ya, double xb, double yb, double y) {
    return xa + (y - ya) * (xb - xa) / (yb - ya);
}

void balaye(Surface &s, double y, double xa, double xb, Couleur c) {
    // Ordering the ends lets the 0.3 lengthening go outward at both ends.
    if (xa > xb) std::swap(xa, xb);
    s.line(xa - kAllonge, y, xb + kAllonge, y, c);
}
} // namespace

void triangle3D(Surface &s, double x1, double y1, double x2, double y2, double x3, double y3,
                Couleur coulfond) {
    for (double v : {x1, y1, x2, y2, x3, y3})
        if (!std::isfinite(v)) return;
    // Vertex 3 the lowest on screen (largest y); of the other two, the middle one
    // the larger y and the top one the smaller.
    if (y1 > y3) {
        // After these two swaps vertex 3 holds the largest y. The other two are then ordered into
        // middle (m) and top (t).
        std::swap(x1, x3);
        std::swap(y1, y3);
    }
    if (y2 > y3) {
        std::swap(x2, x3);
        std::swap(y2, y3);
    }
    double xm = x1, ym = y1, xt = x2, yt = y2;
    if (ym < yt) {
        std::swap(xm, xt);
        std::swap(ym, yt);
    }
    // Lower part, from vertex 3 up to the middle vertex.
    if (y3 != ym && y3 != yt) {
        // For example, y3 = 10 and ym = 9 give floor(3.57) + 1 = 4 lines, at 10, 9.72, 9.44 and
        // 9.16. The count is capped at kLignesMax.
        const int n = std::min(kLignesMax, static_cast<int>(std::floor((y3 - ym) / kPasBalayage)) + 1);
        for (int j = 0; j < n; ++j) {
            const double y = y3 - j * kPasBalayage;
            // Each line runs between the long edge 3-t and the short edge 3-m.
            balaye(s, y, xSur(x3, y3, xt, yt, y), xSur(x3, y3, xm, ym, y), coulfond);
        }
    }
    // Upper part, from the top vertex down to the middle vertex.
    if (ym != yt && y3 != yt) {
        const int n = std::min(kLignesMax, static_cast<int>(std::floor((ym - yt) / kPasBalayage)) + 1);
        for (int j = 0; j < n; ++j) {
            const double y = yt + j * kPasBalayage;
            // Each line runs between the long edge t-3 and the short edge t-m, so the two parts
            // meet near ym.
            balaye(s, y, xSur(xt, yt, x3, y3, y), xSur(xt, yt, xm, ym, y), coulfond);
        }
    }
}

void Quadrilatere3D(Vue3D &v, const P3 &c1, const P3 &c2, const P3 &c3, const P3 &c4, Couleur bord,
                    Couleur coulfond) {
    if (v.observateur) {
        // The observer hears of the two outlined sides, and hears of them even when the face is
        // then skipped.
        v.observateur(c1, c3, bord);
        v.observateur(c2, c4, bord);
    }
    for (const P3 *c : {&c1, &c2, &c3, &c4})
        if (!dansBornes3D(*c)) return;
    double u[4], w[4];
    v.projette(c1, u[0], w[0]);
    v.projette(c2, u[1], w[1]);
    v.projette(c3, u[2], w[2]);
    v.projette(c4, u[3], w[3]);
    Surface &s = v.surface();
    // The triangles share the diagonal 2-3, so the face's corners run 1, 2, 4, 3. The fill comes
    // first so that the outline stays on top; sides 1-2 and 3-4 are not outlined.
    triangle3D(s, u[0], w[0], u[1], w[1], u[2], w[2], coulfond);
    triangle3D(s, u[1], w[1], u[2], w[2], u[3], w[3], coulfond);
    s.line(u[0], w[0], u[2], w[2], bord);
    s.line(u[1], w[1], u[3], w[3], bord);
}
