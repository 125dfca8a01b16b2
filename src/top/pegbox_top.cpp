#include "top/pegbox_top.h"
#include "platform/surface.h"
#include "state/design_state.h"
#include "top/top_view.h"
#include "geometry/outline_curve.h"
#include "views/outline_draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
int nbCrosse() { return std::clamp<int>(val(Param::Def_Crosse), 2, 10); }
} // namespace

void crosseDessusConstruction(Surface &s) {
    const Couleur fg = s.foreColor();
    for (int k = 0; k < nbCrosse(); ++k) {
        s.line(D.CrossePX[k], D.CrossePY[k], D.CrosseAX[k], D.CrosseAY[k], fg);
        if (k > 0) s.line(D.CrossePX[k], D.CrossePY[k], D.CrosseDX[k], D.CrosseDY[k], fg);
    }
}

namespace {
// One side of the pegbox, its segments sampled every `pas` end to end, from
// point 0 to where it meets the keybox at point 10.
std::vector<Pt2> flancCrosse(double sg, double pas) {
    const int m = nbCrosse();
    const double W2 = valD(Param::DefLargeurClavier) / 2;
    std::vector<Pt2> v;
    auto ajoute = [&](double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) {
        v.push_back({x0, y0});
        for (const Pt2 &p : echantillons(Segment(x0, y0, x1, y1, x2, y2, x3, y3, D.FacteurBezier), pas, 1 + pas / 2))
            v.push_back(p);
    };
    for (int k = 0; k <= m - 2; ++k)
        ajoute(D.CrossePX[k], sg * D.CrossePY[k], D.CrosseAX[k], sg * D.CrosseAY[k], D.CrosseDX[k + 1],
               sg * D.CrosseDY[k + 1], D.CrossePX[k + 1], sg * D.CrossePY[k + 1]);
    ajoute(D.CrossePX[m - 1], sg * D.CrossePY[m - 1], D.CrosseAX[m - 1], sg * D.CrosseAY[m - 1], D.ArrDX[10],
           sg * W2, D.PtDX[10], sg * W2);
    return v;
}

// The pegbox seen from above as a cutter takes it: the side's path runs forward
// along its lower edge and back along its upper one, and the two cross; the
// part is what they cover, at each X as wide as the widest of them, mirrored.
// Exact at every sample and every crossing (where the widest changes), to
// within 0.005 mm along the instrument.
void contourCrossePlan(Surface &s, Couleur c) {
    // Sampled four times as finely as the screen's curves: the outline is
    // within a thousandth of a millimetre of the design's.
    const std::vector<Pt2> v = flancCrosse(1, 0.01);
    std::vector<double> xs;
    for (const Pt2 &p : v)
        if (std::isfinite(p.x) && std::isfinite(p.y)) xs.push_back(p.x);
    const std::size_t n = v.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 2; j + 1 < n; ++j) {
            // Where the pieces i and j cross, if they do.
            const Pt2 a = v[i], b = v[i + 1], p = v[j], q = v[j + 1];
            const double d = (b.x - a.x) * (q.y - p.y) - (b.y - a.y) * (q.x - p.x);
            if (d == 0) continue;
            const double t = ((p.x - a.x) * (q.y - p.y) - (p.y - a.y) * (q.x - p.x)) / d;
            const double u = ((p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x)) / d;
            if (t > 0 && t < 1 && u > 0 && u < 1) xs.push_back(a.x + t * (b.x - a.x));
        }
    std::sort(xs.begin(), xs.end());
    // Abscissae closer than a cutter could tell apart are one: a vertex of the
    // outline so near its neighbour would be lost when the plan joins its ends.
    xs.erase(std::unique(xs.begin(), xs.end(), [](double a, double b) { return b - a < 0.005; }), xs.end());
    if (xs.size() < 2) return;
    std::vector<double> large(xs.size(), 0);
    for (std::size_t k = 0; k < xs.size(); ++k) {
        const double x = xs[k];
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const Pt2 a = v[i], b = v[i + 1];
            if (x < std::min(a.x, b.x) - 1e-9 || x > std::max(a.x, b.x) + 1e-9) continue;
            const double y = b.x == a.x ? std::max(std::fabs(a.y), std::fabs(b.y))
                                        : std::fabs(a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
            if (std::isfinite(y)) large[k] = std::max(large[k], y);
        }
    }
    // One outline for each stretch with some width: where the sides run along
    // the centre line the pegbox has none, and there is nothing to cut.
    const std::size_t N = xs.size();
    constexpr double Nulle = 0.001; // mm
    for (std::size_t i = 0; i + 1 < N;) {
        if (large[i] <= Nulle && large[i + 1] <= Nulle) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j + 1 < N && large[j] > Nulle)
            ++j;
        s.line(xs[i], -large[i], xs[i], large[i], c);
        for (std::size_t k = i; k < j; ++k)
            s.line(xs[k], large[k], xs[k + 1], large[k + 1], c);
        s.line(xs[j], large[j], xs[j], -large[j], c);
        for (std::size_t k = j; k > i; --k)
            s.line(xs[k], -large[k], xs[k - 1], -large[k - 1], c);
        i = j;
    }
}
} // namespace

void crosseDessusContour(Surface &s) {
    const int m = nbCrosse();
    const Couleur c = couleurElement(20);
    const ElementTrace element(s, 20);
    if (s.estPlan()) {
        // The part's outline; the sides as drawn stay beside it as guides.
        contourCrossePlan(s, c);
        s.setElement(ElementConstruction);
    }
    for (int k = 0; k <= m - 2; ++k) {
        for (double sg : {1.0, -1.0}) {
            TraceCourbe(s, 0, 0, D.CrossePX[k], sg * D.CrossePY[k], D.CrosseAX[k], sg * D.CrosseAY[k],
                        D.CrosseDX[k + 1], sg * D.CrosseDY[k + 1], D.CrossePX[k + 1], sg * D.CrossePY[k + 1], 0.04, c,
                        0, 1);
        }
    }
    const double W2 = valD(Param::DefLargeurClavier) / 2;
    for (double sg : {1.0, -1.0}) {
        TraceCourbe(s, 0, 0, D.CrossePX[m - 1], sg * D.CrossePY[m - 1], D.CrosseAX[m - 1], sg * D.CrosseAY[m - 1],
                    D.ArrDX[10], sg * W2, D.PtDX[10], sg * W2, 0.04, c, 0, 1);
    }
    const Couleur fg = s.foreColor();
    s.setElement(ElementConstruction);
    for (int k = 1; k <= m - 1; ++k) s.line(D.CrossePX[k], D.CrossePY[k], D.CrossePX[k], -D.CrossePY[k], fg);
}

void crosseDessusFlancs(Surface &s) {
    const int Pc = std::clamp<int>(val(Param::DefPtCale), 0, D.NbPts);
    const double X10 = D.PtDX[10], Xp = D.PtDX[static_cast<std::size_t>(Pc)], Xm = (X10 + Xp) / 2;
    const double s0 = D.SilletXMin, W2 = valD(Param::DefLargeurClavier) / 2;
    const Couleur c = couleurElement(1);
    // The front block seen from above: as wide as the keybox, from point 10 to
    // where the body starts. Its flank lines are drawn on it; on a plan they are
    // guides (the strings' pegbox ends lie on the second one) and the block is
    // one outline, its ends shared with the pegbox and the soundboard.
    const ElementTrace element(s, 19);
    if (s.estPlan()) {
        if (Xp != X10 && W2 > 0) {
            // Lines, not a box: a box would take the fill the keybox left set.
            s.line(X10, -W2, Xp, -W2, c);
            s.lineTo(Xp, W2, c);
            s.lineTo(X10, W2, c);
            s.lineTo(X10, -W2, c);
        }
        s.setElement(ElementConstruction);
    }
    for (double sg : {1.0, -1.0}) {
        s.line(X10, sg * W2, Xp, sg * s0, c);
        s.lineTo(Xp, sg * W2, c);
        s.line(Xm, sg * W2, Xp, sg * s0, c);
    }
}
