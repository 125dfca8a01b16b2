#include "rear/shell_template.h"

#include "platform/surface.h"
#include "state/design_state.h"
#include "top/top_view.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "views/outline_curve.h"

#include <algorithm>
#include <cmath>

BlocArriere &blocArriere() {
    static BlocArriere b;
    return b;
}

namespace {

constexpr double kPi = 3.14159265358979323846;

struct P3 {
    double X = 0, Y = 0, Z = 0;
};
// A node of the shell followed along one ray: the point and its two handles.
struct NoeudRayon {
    P3 pt, dep, arr;
};

bool fini(const P3 &p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z); }

// Bisection on t in [0, 1] from t = 0: stops when |f(t)| <= tol or after 20
// halvings; f(t) < 0 moves the upper bound. Returns the last t evaluated and how
// many halvings were made.
template <class F> double bissection(F f, double tol, int &n) {
    double lo = 0, hi = 1, t = 0;
    n = 0;
    while (std::fabs(f(t)) > tol && n < 20) {
        ++n;
        t = (lo + hi) / 2;
        if (f(t) < 0) hi = t;
        else lo = t;
    }
    return t;
}

// Where the ray at angle g (below the horizontal, from the crown) meets the section
// of outline point k, with handles interpolated between the top outline's (at the
// soundboard edge) and the profile's (at the bottom) by the node's depth.
NoeudRayon noeudSection(int k, double g) {
    const double cg = std::cos(g), sg = std::sin(g);
    const int K = D.FacteurBezier;
    double z0 = D.PtDZ[k], y1 = D.ArrAY[k];
    // A ray above the soundboard edge meets the section prolonged up to Z = 0.
    if (g < std::atan2(D.PtDZ[k], D.PtDY[k])) {
        z0 = 0;
        y1 = D.PtDY[k];
    }
    const Axe ay = coefficients(D.PtDY[k], y1, D.DepAY[k], D.PtPY[k], K);
    const Axe az = coefficients(z0, D.ArrAZ[k], D.DepAZ[k], D.PtPZ[k], K);
    // Signed distance to the ray: negative once the section is below it.
    auto f = [&](double t) { return sg * ay.at(t) - cg * az.at(t); };
    int n;
    const double t = bissection(f, 0.001, n);
    NoeudRayon r;
    r.pt = {D.PtDX[k], ay.at(t), az.at(t)};
    const double prof = D.PtPZ[k] - D.PtDZ[k];
    if (!(std::fabs(prof) > 1e-9)) {
        r.dep = r.arr = r.pt;
        return r;
    }
    const double wa = (D.PtPZ[k] - r.pt.Z) / prof, wb = (r.pt.Z - D.PtDZ[k]) / prof;
    auto poignee = [&](double hDX, double hPX, double hDY, double hPZ) {
        const double d = wa * (hDY - D.PtDY[k]) + wb * (hPZ - D.PtPZ[k]);
        return P3{D.PtDX[k] + wa * (hDX - D.PtDX[k]) + wb * (hPX - D.PtPX[k]), r.pt.Y + d * cg, r.pt.Z + d * sg};
    };
    r.dep = poignee(D.DepDX[k], D.DepPX[k], D.DepDY[k], D.DepPZ[k]);
    r.arr = poignee(D.ArrDX[k], D.ArrPX[k], D.ArrDY[k], D.ArrPZ[k]);
    return r;
}

// The back point on the centre line, its arrival handle turned with the ray.
NoeudRayon noeudArriere(int N, double g) {
    NoeudRayon r;
    r.pt = {D.PtDX[N], 0, 0};
    const double q = g / (kPi / 2);
    const double num = D.ArrDY[N] * std::sin(g), den = D.ArrAZ[N] * std::cos(g);
    double b = 1;
    if (D.ArrAZ[N] != 0) b = den != 0 ? std::atan(num / den) : num > 0 ? kPi / 2 : num < 0 ? -kPi / 2 : 0;
    r.arr = {q * D.ArrAX[N] + (1 - q) * D.ArrDX[N], D.ArrDY[N] * std::cos(b), D.ArrAZ[N] * std::sin(b)};
    r.dep = r.pt;
    return r;
}

// On the ray segment from node a to node b, the X where the depth is z9. `complet`
// tells whether the search used all its halvings.
double xSurSegment(const NoeudRayon &a, const NoeudRayon &b, double z9, double tol, bool &complet) {
    const int K = D.FacteurBezier;
    const Axe ax = coefficients(a.pt.X, a.dep.X, b.arr.X, b.pt.X, K);
    const Axe az = coefficients(a.pt.Z, a.dep.Z, b.arr.Z, b.pt.Z, K);
    // Depth decreasing towards the back point: a sample above z9 is past it.
    auto f = [&](double t) { return az.at(t) - z9; };
    int n;
    const double t = bissection(f, tol, n);
    complet = n >= 20;
    return ax.at(t);
}

} // namespace

double CourbeCoqueKal(double y9, double z9) {
    const int N = std::clamp(D.NbPts, 1, 9);
    const double repli = D.PtDX[N];
    if (N < 2 || !std::isfinite(y9) || !std::isfinite(z9)) return repli;
    const double g = std::atan2(z9, y9);
    bool complet = true;
    double x = 0;
    if (N >= 3) {
        const NoeudRayon a = noeudSection(N - 2, g), b = noeudSection(N - 1, g);
        if (fini(a.pt) && fini(a.dep) && fini(b.pt) && fini(b.arr)) x = xSurSegment(a, b, z9, 0.001, complet);
    }
    if (complet) {
        // With two points the only segment is the last one.
        const NoeudRayon b = noeudSection(N - 1, g), c = noeudArriere(N, g);
        x = xSurSegment(b, c, z9, 0.01, complet);
    }
    return std::isfinite(x) ? x : repli;
}

PointsKal pointsKal() {
    PointsKal k;
    for (std::size_t i = 0; i < 7; ++i) {
        k.x[i] = D.RecInstrument.KalX[i];
        k.y[i] = D.RecInstrument.KalY[i];
    }
    return k;
}

void contraintesKal(PointsKal &k, double R) {
    k.x[6] = 0;
    const double x0 = std::isfinite(k.x[0]) ? k.x[0] : 0;
    k.y[0] = R > 0 ? chuteTable(R, std::clamp(x0, -R, R)) : 0;
}

void stockeKal(const PointsKal &k) {
    for (std::size_t i = 0; i < 7; ++i) {
        if (!std::isfinite(k.x[i]) || !std::isfinite(k.y[i])) continue;
        D.RecInstrument.KalX[i] = static_cast<float>(k.x[i]);
        D.RecInstrument.KalY[i] = static_cast<float>(k.y[i]);
    }
}

namespace {
// Handle i moved by (dx, dy) with the handles it carries.
void bouge(PointsKal &k, int i, double dx, double dy) {
    auto de = [&](int j) {
        k.x[static_cast<std::size_t>(j)] += dx;
        k.y[static_cast<std::size_t>(j)] += dy;
    };
    de(i);
    if (i == 0 || i == 3) de(i + 1);
    if (i == 6 || i == 3) de(i - 1);
}
} // namespace

void deplaceKal(int i, double x, double y) {
    if (i < 0 || i > 6 || !std::isfinite(x) || !std::isfinite(y)) return;
    PointsKal k = pointsKal();
    const auto u = static_cast<std::size_t>(i);
    bouge(k, i, x - k.x[u], y - k.y[u]);
    contraintesKal(k, valD(Param::DefCoque0));
    stockeKal(k);
    placeMarqueursKal();
}

void placeMarqueursKal() {
    Marqueurs &mq = vueEditable(OngletArriere).marqueurs;
    for (int i = 0; i <= 6; ++i) {
        const auto u = static_cast<std::size_t>(i);
        const double x = D.RecInstrument.KalX[u], y = D.RecInstrument.KalY[u];
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        Marqueur &m = mq.obtenir(Kind::Kal, i);
        m.x = x;
        m.y = y;
        m.couleur = couleurPoignee(OngletArriere, Kind::Kal, i);
        m.visible = true;
    }
}

void relacheKal(int i) {
    Marqueurs &mq = vueEditable(OngletArriere).marqueurs;
    PointsKal k = pointsKal();
    for (int j = 0; j <= 6; ++j) {
        if (const Marqueur *m = mq.trouver(Kind::Kal, j)) {
            k.x[static_cast<std::size_t>(j)] = m->x;
            k.y[static_cast<std::size_t>(j)] = m->y;
        }
    }
    contraintesKal(k, valD(Param::DefCoque0));
    stockeKal(k);
    placeMarqueursKal();
    if (const Marqueur *m = mq.trouver(Kind::Kal, i)) vueEditable(OngletArriere).placeFocus(m->x, m->y);
}

namespace {
Segment segmentKal(const PointsKal &k, int premier) {
    const auto a = static_cast<std::size_t>(premier);
    return Segment(k.x[a], k.y[a], k.x[a + 1], k.y[a + 1], k.x[a + 2], k.y[a + 2], k.x[a + 3], k.y[a + 3],
                   D.FacteurBezier);
}
} // namespace

void Cale_Arriere() {
    BlocArriere &b = blocArriere();
    if (D.NbPts < 2) {
        b.calcule = false;
        return;
    }
    const PointsKal k = pointsKal();
    std::size_t j = 0;
    // Segment 1 gives the 20 samples before K3 (t accumulated: the one near 1
    // exceeds 1), segment 2 the 21 from K3 to K6.
    for (int s = 0; s < 2; ++s) {
        const Segment seg = segmentKal(k, 3 * s);
        const double fin = s == 0 ? 1 : 1.05;
        for (double t = 0; t <= fin && j < 41; t += 0.05, ++j) {
            const double y = seg.X(t), z = seg.Y(t); // lateral, downward
            b.CaleArY[j] = std::isfinite(y) ? y : 0;
            b.CaleArZ[j] = std::isfinite(z) ? z : 0;
            b.CaleArX[j] = CourbeCoqueKal(b.CaleArY[j], b.CaleArZ[j]);
        }
    }
    b.calcule = true;
}

void AR_Gabarit(Surface &s) {
    const PointsKal k = pointsKal();
    s.setDrawStyle(StyleTrait::Pointille);
    s.setDrawWidth(1);
    const Couleur noir = 0;
    auto ligne = [&](int a, int b) {
        s.line(k.x[static_cast<std::size_t>(a)], k.y[static_cast<std::size_t>(a)], k.x[static_cast<std::size_t>(b)],
               k.y[static_cast<std::size_t>(b)], noir);
    };
    ligne(0, 1);
    ligne(2, 3);
    ligne(3, 4);
    ligne(5, 6);
    s.setDrawStyle(StyleTrait::Plein);
    s.setDrawWidth(D.EpTrait);
    const Couleur c = couleurElement(22);
    const ElementTrace element(s, 22);
    for (int seg = 0; seg < 2; ++seg) {
        const auto a = static_cast<std::size_t>(3 * seg);
        TraceCourbe(s, 0, 0, k.x[a], k.y[a], k.x[a + 1], k.y[a + 1], k.x[a + 2], k.y[a + 2], k.x[a + 3], k.y[a + 3],
                    0.02, c, 1, 1);
    }
    Cale_Arriere();
}
