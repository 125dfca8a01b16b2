/*
 * Builds the body's 3D wire drawing from the design state D: keel, soundboard outline, arched
 * table, rib boundaries and hull cross-sections. reseauCotes divides the widest rear-view section
 * into equal arc lengths and places one node per boundary and outline point. D3_Cotes and
 * D3_CoupesCoque rebuild that network on every call and draw curves between neighbouring nodes.
 * With CrosseTrad set, blocAvant3D and the wedge point from ptCale trim the keel, outline, table
 * and ribs ahead of the front block. The point count is clamped to 1..9, while reseauCotes refuses
 * counts outside 2..9.
 */
#include "view3d/body3d.h"
#include "state/design_state.h"
#include "geometry/front_block.h"
#include "views/couleur_element.h"
#include "geometry/outline_curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
// Cross-section positions walked along the body, at most (a safety bound for
// outlines read from a damaged file; the slider keeps the spacing >= 15 mm).
constexpr int kCoupesMax = 2000;

bool fini(double v) {
    return std::isfinite(v);
}
bool fini(const P3 &p) {
    return fini(p.x) && fini(p.y) && fini(p.z);
}

// Clamped to 1..9 whatever is stored; ptCale is then kept within 0..nbPts().
int nbPts() {
    return std::clamp(D.NbPts, 1, 9);
}
int ptCale() {
    return std::clamp<int>(val(Param::DefPtCale), 0, nbPts());
}
double rayon() {
    return valD(Param::DefCoque0);
}

P3 ptD(int i) {
    return {D.PtDX[i], D.PtDY[i], D.PtDZ[i]};
}

// Keel segment i in (X, Z): the profile segment, ending on the soundboard plane at
// the tail.
Segment segmentQuille(int i) {
    // Every segment but the last is the profile's own. The last keeps the profile's start point
    // and first handle, but ends on Z = 0 at PtDX[N] with point N's ArrA handle. When there is a
    // single segment, it starts at (PtDX[0], 0) with point 0's ArrA handle instead.
    const int N = nbPts();
    if (i != N - 1) return segmentProfil(i);
    const double x0 = i == 0 ? D.PtDX[0] : D.PtPX[i], z0 = i == 0 ? 0 : D.PtPZ[i];
    const double x1 = i == 0 ? D.ArrAX[0] : D.DepPX[i], z1 = i == 0 ? D.ArrAZ[0] : D.DepPZ[i];
    return Segment(x0, z0, x1, z1, D.ArrAX[N], D.ArrAZ[N], D.PtDX[N], 0, D.FacteurBezier);
}

// The rear-view section curve of outline point i in (Y, Z).
Segment sectionPoint(int i) {
    return Segment(D.PtDY[i], D.PtDZ[i], D.ArrAY[i], D.ArrAZ[i], D.DepAY[i], D.DepAZ[i], D.PtPY[i], D.PtPZ[i],
                   D.FacteurBezier);
}

double angleRayon(double y, double z) {
    // On the Z axis the angle is -pi/2 below, pi/2 above and 0 at the origin. Elsewhere atan(z /
    // y) stays in (-pi/2, pi/2), so (-1, 1) and (1, -1) both give -pi/4.
    if (y == 0) return z < 0 ? -kPi / 2 : (z > 0 ? kPi / 2 : 0);
    return std::atan(z / y);
}

// Cross-section positions x_c = PtDX(0) + s, + 2s, ... over the segments of the top
// outline that hold them: f(i, x_c).
template <class F> void parcoursCoupes(F f) {
    const int N = nbPts();
    const double s = valD(Param::DefCoque2);
    // A zero, negative or NaN spacing draws no section.
    if (!(s > 0)) return;
    double xc = D.PtDX[0] + s;
    int compte = 0;
    // xc carries over from one segment to the next, so each position goes to the first segment
    // ending at or beyond it; positions at or past the tail PtDX[N] are dropped. Example: with
    // PtDX 0, 100, 250 and s = 40, segment 0 gets 40 and 80, and segment 1 gets 120, 160, 200 and
    // 240.
    for (int i = 0; i < N; ++i) {
        while (xc <= D.PtDX[i + 1] && xc < D.PtDX[N] && compte < kCoupesMax) {
            f(i, xc);
            xc += s;
            ++compte;
        }
    }
}

} // namespace

// Example: R = 100, y = 60 gives cos = 0.8 and a depth of 20.
double chuteExacte(double R, double y) {
    return R * (1 - std::cos(std::asin(y / R)));
}
// With R = 100 and y = 60 this gives about 18.97, against the exact 20.
double chuteApprochee(double R, double y) {
    return y * std::sin(0.5 * std::asin(y / R));
}

// ---- front block ----------------------------------------------------------------------

double BlocAvant::x9() const {
    // Runs down the line from point 10 with slope PenteCale to Z = 0. Example: point 10 at (50,
    // 30) with slope 0.5 gives x9 = -10.
    return D.PtDX[10] - D.PtDZ[10] / PenteCale;
}

BlocAvant blocAvant3D() {
    // The profile's own front block: the derived design keeps it up to date.
    BlocAvant b;
    const ValeursProfil &v = valeursProfil();
    b.x11 = D.PtPX[11];
    b.z11 = D.PtPZ[11];
    b.calcule = v.penteCaleValide;
    // The fallback slope divides by the X gap between point 10 and profile point 11; D3_Cotes
    // checks the slope for finiteness before cutting the ribs with it.
    b.PenteCale = v.penteCaleValide ? v.PenteCale : (b.z11 - D.PtDZ[10]) / (b.x11 - D.PtDX[10]);
    return b;
}

// ---- rib network ------------------------------------------------------------------------

bool ReseauCotes::courbe(int k, int i, Segment3 &seg) const {
    // The curve runs from node i's point, through its dep handle and node i + 1's arr handle, to
    // node i + 1's point. Boundaries outside 1..d and segments whose end node lies past the row
    // are rejected.
    if (!valide || k < 1 || k > d || i < 0 ||
        i + 1 >= static_cast<int>(noeud[static_cast<std::size_t>(k)].size()))
        return false;
    const Noeud &a = noeud[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
    const Noeud &b = noeud[static_cast<std::size_t>(k)][static_cast<std::size_t>(i + 1)];
    if (!a.ok || !b.ok) return false;
    seg = Segment3(a.pt, a.dep, b.arr, b.pt);
    return true;
}

ReseauCotes reseauCotes() {
    ReseauCotes r;
    const int N = D.NbPts;
    // n ribs give d = 1 + n / 2 boundaries on each side: 4 ribs give 3, and so do 5.
    r.n = val(Param::DefCoque1);
    if (N < 2 || N > 9 || r.n < 1) return r;
    r.d = 1 + r.n / 2;
    const int d = r.d;

    // The widest section is the interior point with the largest PtDY, searched from point 1; on a
    // tie the earlier point is kept.
    int imax = 1;
    for (int i = 2; i <= N - 1; ++i)
        if (D.PtDY[i] > D.PtDY[imax]) imax = i;
    const Segment sec = sectionPoint(imax);

    // Half the shell's arc length at its widest section.
    double L = 0;
    {
        double py = sec.X(0), pz = sec.Y(0);
        // About a thousand chord lengths along t approximate the arc length of this one-sided
        // section.
        for (double t = 0.001; t <= 1; t += 0.001) {
            const double y = sec.X(t), z = sec.Y(t);
            L += std::hypot(y - py, z - pz);
            py = y;
            pz = z;
        }
    }
    if (!fini(L) || !(L > 0)) return r;
    // w is one rib's width along the arc, since the half-arc L holds n / 2 ribs. Example: L = 300
    // and n = 6 give w = 100.
    const double w = 2 * L / r.n;

    // Boundary angles: one each time the walked length reaches the next multiple of w.
    r.theta.assign(static_cast<std::size_t>(d + 2), 0.0);
    {
        int j = 1;
        double suivant = 0, longueur = 0;
        double py = sec.X(0), pz = sec.Y(0);
        // The walk reuses the same samples as the length sum. theta[1] is taken at t = 0 because
        // the length 0 already meets suivant = 0, and each later boundary at the first sample
        // reaching the next multiple of w. The first slot the walk did not reach is set to pi/2.
        for (double t = 0; t <= 1 && j <= d + 1; t += 0.001) {
            const double y = sec.X(t), z = sec.Y(t);
            longueur += std::hypot(y - py, z - pz);
            py = y;
            pz = z;
            if (longueur >= suivant) {
                r.theta[static_cast<std::size_t>(j)] = angleRayon(y, z);
                suivant += w;
                ++j;
            }
        }
        if (j <= d + 1) r.theta[static_cast<std::size_t>(j)] = kPi / 2;
    }

    // Row 0 is left unused, and each row holds NbPts + 1 nodes, so noeud[k][i] belongs to outline
    // point i.
    r.noeud.assign(static_cast<std::size_t>(d + 1),
                   std::vector<ReseauCotes::Noeud>(static_cast<std::size_t>(N + 1)));
    for (int k = 1; k <= d; ++k) {
        const double th = r.theta[static_cast<std::size_t>(k)];
        const double tg = std::tan(th), co = std::cos(th), si = std::sin(th);
        auto &ligne = r.noeud[static_cast<std::size_t>(k)];
        // Interior nodes: where the ray at th meets the section of point i; the
        // handles interpolate, by depth, between the top outline's and the profile's.
        for (int i = 1; i <= N - 1; ++i) {
            const Segment s = sectionPoint(i);
            double lo = 0, hi = 1, t = 0, y = s.X(0), z = s.Y(0);
            // Bisects t for up to 20 steps until the section point is within 0.001 in z of the ray
            // z = tan(th) y. Points above the ray are taken to lie at larger t.
            for (int n = 0; n < 20 && std::fabs(z - tg * y) > 0.001; ++n) {
                t = (lo + hi) / 2;
                y = s.X(t);
                z = s.Y(t);
                if (z > tg * y)
                    hi = t;
                else
                    lo = t;
            }
            ReseauCotes::Noeud &nd = ligne[static_cast<std::size_t>(i)];
            nd.pt = {D.PtDX[i], y, z};
            // Handles are blended by depth. At the top outline point (z = PtDZ[i]) bas is 0, so
            // only the top outline's offsets count. At the profile point (z = PtPZ[i]) haut is 0,
            // so only the profile's count. The blended radial offsets rd and ra are laid along the
            // ray direction (cos th, sin th).
            const double Dp = D.PtPZ[i] - D.PtDZ[i];
            const double haut = D.PtPZ[i] - z, bas = z - D.PtDZ[i];
            const double rd = ((D.DepDY[i] - D.PtDY[i]) * haut + (D.DepPZ[i] - D.PtPZ[i]) * bas) / Dp;
            const double ra = ((D.ArrDY[i] - D.PtDY[i]) * haut + (D.ArrPZ[i] - D.PtPZ[i]) * bas) / Dp;
            nd.dep = {D.PtDX[i] + ((D.DepDX[i] - D.PtDX[i]) * haut + (D.DepPX[i] - D.PtPX[i]) * bas) / Dp,
                      y + co * rd, z + si * rd};
            nd.arr = {D.PtDX[i] + ((D.ArrDX[i] - D.PtDX[i]) * haut + (D.ArrPX[i] - D.PtPX[i]) * bas) / Dp,
                      y + co * ra, z + si * ra};
            // With zero depth the blend divides by zero, so the node is marked unusable and courbe
            // refuses both curves that touch it.
            nd.ok = Dp != 0 && fini(nd.pt) && fini(nd.dep) && fini(nd.arr);
        }
        // End nodes on the centre line; their handle is the point of the ellipse
        // through the two end handles in the direction th.
        const double f = static_cast<double>(k) / d;
        auto phi = [tg](double hy, double hz) { return hz == 0 ? 1.0 : std::atan(hy / hz * tg); };
        ReseauCotes::Noeud &av = ligne[0];
        av.pt = {D.PtDX[0], 0, 0};
        const double pa = phi(D.DepDY[0], D.ArrAZ[0]);
        av.dep = {D.DepDX[0] * (1 - f) + D.ArrAX[0] * f, D.DepDY[0] * std::cos(pa),
                  D.ArrAZ[0] * std::sin(pa)};
        // The front node only starts a curve, so only its dep handle is used; in the same way only
        // the tail node's arr handle is used.
        av.arr = av.pt;
        av.ok = fini(av.pt) && fini(av.dep);
        ReseauCotes::Noeud &ar = ligne[static_cast<std::size_t>(N)];
        ar.pt = {D.PtDX[N], 0, 0};
        const double pr = phi(D.ArrDY[N], D.ArrAZ[N]);
        ar.arr = {D.ArrAX[N] * (1 - f) + D.ArrDX[N] * f, D.ArrDY[N] * std::cos(pr),
                  D.ArrAZ[N] * std::sin(pr)};
        ar.dep = ar.pt;
        ar.ok = fini(ar.pt) && fini(ar.arr);
    }
    r.valide = true;
    return r;
}

// ---- elements ------------------------------------------------------------------------------

void D3_FondeCoque(Vue3D &v) {
    // The keel lies in the plane Y = 0. With the traditional pegbox, samples ahead of the block
    // foot x11 only move the pen to (x11, z11), so the first line drawn starts at the foot.
    const Couleur c = couleurElement(11);
    const int N = nbPts();
    const bool trad = D.CrosseTrad;
    const BlocAvant b = trad ? blocAvant3D() : BlocAvant{};
    for (int i = 0; i < N; ++i) {
        const Segment seg = segmentQuille(i);
        P3 prec{seg.X(0), 0, seg.Y(0)};
        for (const Pt2 &q : echantillons(seg, 0.02, 1.02)) {
            const P3 p{q.x, 0, q.y};
            if (trad && p.x < b.x11) {
                // The keel starts at the foot of the front block.
                prec = {b.x11, 0, b.z11};
                continue;
            }
            if (!trad || p.x > b.x11) v.ligne(prec, p, c);
            prec = p;
        }
    }
}

void D3_ContourTable(Vue3D &v) {
    const Couleur c = couleurElement(13);
    const int N = nbPts(), Pc = ptCale();
    const double R = rayon();
    // With the traditional pegbox the outline starts at the wedge point Pc instead of point 0.
    const int i0 = D.CrosseTrad ? Pc : 0;
    P3 prec = ptD(i0);
    for (int i = i0; i < N; ++i) {
        for (const Pt2 &q : echantillons(segmentDessus(i), 0.02, 1.02)) {
            // Each outline sample is lowered by the exact arch depth at its half-width.
            const P3 p{q.x, q.y, chuteExacte(R, q.y)};
            v.ligneMiroir(prec, p, c);
            prec = p;
        }
    }
    if (!D.CrosseTrad) return;
    // The front closes on the front-block line, rising along the arch to point Pc.
    const double x9 = blocAvant3D().x9();
    prec = {x9, 0, 0};
    // The closing line climbs to point Pc in ten steps, with Z rising linearly and Y the
    // half-width at which the radius-R arch reaches depth Zq. Example: PtDZ[Pc] = 20 and R = 100
    // give Y = 60 at q = 10.
    for (int q = 1; q <= 10; ++q) {
        const double Zq = D.PtDZ[Pc] * q / 10;
        const P3 p{x9 + (D.PtDX[Pc] - x9) * q / 10, std::sqrt(R * R - (R - Zq) * (R - Zq)), Zq};
        v.ligneMiroir(prec, p, c);
        prec = p;
    }
}

void D3_Table(Vue3D &v) {
    const Couleur c = couleurElement(14);
    const double R = rayon();
    const int Pc = ptCale();
    parcoursCoupes([&](int i, double xc) {
        if (D.CrosseTrad && xc < D.PtDX[Pc]) return;
        const Segment seg = segmentDessus(i);
        // A non-finite half-width, or one beyond 1000 in size, skips the section.
        const double Y = seg.Y(resoutX(seg, xc));
        if (!fini(Y) || std::fabs(Y) > 1000) return;
        P3 prec{xc, 0, 0};
        // Samples every 5 from the centre line, then draws a last piece to the outline: Y = 12
        // gives 0, 5, 10 and the end at 12.
        for (int m = 0; 5.0 * m <= Y; ++m) {
            const double y = 5.0 * m;
            const P3 p{xc, y, chuteApprochee(R, y)};
            v.ligneMiroir(prec, p, c);
            prec = p;
        }
        v.ligneMiroir(prec, {xc, Y, chuteApprochee(R, Y)}, c);
    });
}

void D3_Cotes(Vue3D &v) {
    const ReseauCotes net = reseauCotes();
    if (!net.valide) return;
    const Couleur cCote = couleurElement(16), cCale = couleurElement(19);
    const int N = nbPts(), Pc = ptCale(), d = net.d;
    const bool trad = D.CrosseTrad;

    // With the traditional pegbox the ribs start on the front-block plane
    // z = PenteCale (x - x9): each boundary curve of segment Pc is cut by it.
    std::vector<P3> coupe(static_cast<std::size_t>(d + 1));
    bool coupee = false;
    if (trad && Pc < N) {
        const BlocAvant b = blocAvant3D();
        const double pente = b.PenteCale, x9 = b.x9();
        // A zero or non-finite slope, or a non-finite x9, leaves the ribs uncut, as does a
        // boundary curve that courbe refuses.
        coupee = fini(pente) && pente != 0 && fini(x9);
        for (int k = 2; k <= d && coupee; ++k) {
            Segment3 seg;
            if (!net.courbe(k, Pc, seg)) {
                coupee = false;
                break;
            }
            // A point counts as on the plane when z / (x - x9) is within 1e-5 of the slope; the
            // second test tells which side of the plane a sample lies on.
            coupe[static_cast<std::size_t>(k)] = chercheSurSegment(
                seg, [&](const P3 &p) { return std::fabs(p.z / (p.x - x9) - pente) < 0.00001; },
                [&](const P3 &p) { return p.z / (p.x - x9) < pente; });
        }
        if (coupee) {
            // The cut points form the front-block edge: from point Pc through each boundary's cut,
            // then across from the last cut to its miroir image.
            P3 prec = ptD(Pc);
            for (int k = 2; k <= d; ++k) {
                v.ligneMiroir(prec, coupe[static_cast<std::size_t>(k)], cCale);
                prec = coupe[static_cast<std::size_t>(k)];
            }
            v.ligne(prec, miroir(prec), cCale);
        }
    }

    for (int i = 0; i < N; ++i) {
        if (trad && i < Pc) continue;
        for (int k = 2; k <= d; ++k) {
            Segment3 seg;
            if (!net.courbe(k, i, seg)) continue;
            // With an even count the last boundary is the bottom line, on Y = 0.
            const bool avecMiroir = !(k == d && net.n % 2 == 0);
            const P3 &f = coupe[static_cast<std::size_t>(k)];
            P3 prec = seg.at(0);
            echantillonne3(seg, 0.05, 1.02, [&](const P3 &p) {
                // Samples ahead of the cut only move the pen to the cut point, so each cut
                // boundary starts on the plane.
                if (coupee && p.x < f.x) {
                    prec = f;
                    return;
                }
                if (!coupee || p.x > f.x) {
                    if (avecMiroir)
                        v.ligneMiroir(prec, p, cCote);
                    else
                        v.ligne(prec, p, cCote);
                }
                prec = p;
            });
        }
    }
}

void D3_CoupesCoque(Vue3D &v) {
    const ReseauCotes net = reseauCotes();
    if (!net.valide) return;
    const Couleur c = couleurElement(15);
    const double R = rayon();
    const int Pc = ptCale();
    parcoursCoupes([&](int i, double xc) {
        const Segment top = segmentDessus(i);
        const double Y = top.Y(resoutX(top, xc));
        // The section starts on the table edge at xc, lowered by the approximate arch depth. It
        // then joins each boundary's point at X = xc in turn and ends with a line to its miroir
        // image.
        P3 prec{xc, Y, chuteApprochee(R, Y)};
        // The test uses <=, so a section exactly at the wedge point is skipped here even though
        // D3_Table draws it.
        if (D.CrosseTrad && xc <= D.PtDX[Pc]) return;
        for (int k = 2; k <= net.d; ++k) {
            Segment3 seg;
            if (!net.courbe(k, i, seg)) continue;
            const P3 p = chercheSurSegment(
                seg, [xc](const P3 &q) { return std::fabs(q.x - xc) < 0.001; },
                [xc](const P3 &q) { return q.x > xc; });
            // X is set to xc so the section stays in one plane while the search stops within its
            // 0.001 tolerance.
            const P3 q{xc, p.y, p.z};
            v.ligneMiroir(prec, q, c);
            prec = q;
        }
        v.ligne(prec, miroir(prec), c);
    });
}

void D3_CotesBIS(Vue3D &) {}
