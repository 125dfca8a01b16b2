/*
 * Draws the top view of the instrument on a Surface from the shared design D and view state V,
 * mostly mirrored about the centre line y = 0. dessusCommun sets the fill and clears the surface,
 * then draws in a set order: keys through a hook, grid, dotted construction lines, wheel and axle,
 * body outline, then the front contour or the traditional pegbox, keybox faces, nut and bridge,
 * handle markers, wheel cover, strings and pegbox flanks. Each part tags its lines with an element
 * number through ElementTrace or setElement, and on a plan some parts add closing outlines.
 * initVueDessus registers the drawing for the top tab and ties the pegbox's first point to the
 * keybox width.
 */
#include "top/top_view.h"
#include "views/view_frame.h"
#include "geometry/keybox.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "top/pegbox_top.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "geometry/outline_curve.h"
#include "views/redraw.h"
#include "views/traits.h"

#include <algorithm>
#include <cmath>

// One table for the program, created on first use. Its DE_Touches hook is only called when it has
// been set.
CrochetsDessus &crochetsDessus() {
    static CrochetsDessus c;
    return c;
}

namespace {

// Set as the fill colour by dessusCommun before the surface is cleared, so the boxes drawn later
// take it.
constexpr Couleur kFondBoite = 0x1FCEED; // fill colour of the boxes of this view


// A line and its mirror about the centre line.
void ligneMiroir(Surface &s, double x1, double y1, double x2, double y2, Couleur c) {
    // The mirror negates both y values.
    s.line(x1, y1, x2, y2, c);
    s.line(x1, -y1, x2, -y2, c);
}

// A segment sampled with step 0.02 up to 1.02, with its mirror.
void courbeMiroir(Surface &s, const Segment &seg, Couleur c) {
    // The chords run from the previous sample, kept in qx,qy, to the sample at t = k·0.02.
    double qx = seg.X(0), qy = seg.Y(0);
    const int n = nombreEchantillons(0.02, 1.02);
    for (int k = 0; k < n; ++k) {
        const double t = k * 0.02;
        const double x = seg.X(t), y = seg.Y(t);
        ligneMiroir(s, qx, qy, x, y, c);
        qx = x;
        qy = y;
    }
}

// With the traditional pegbox the body starts at point DefPtCale, clamped to 0..NbPts; otherwise
// it starts at point 0. In the example design this gives 1.
int premierPoint() {
    if (!D.CrosseTrad) return 0;
    return std::clamp<int>(val(Param::DefPtCale), 0, D.NbPts);
}

// B.1 and the arrival line of the last point.
void lignesConstruction(Surface &s) {
    const Couleur fg = s.foreColor();
    const int i0 = premierPoint();
    // Departure handles run from the first drawn point to NbPts-1. Arrival handles are drawn only
    // after the first point, because nothing arrives at it.
    for (int i = i0; i <= D.NbPts - 1; ++i) {
        s.line(D.PtDX[i], D.PtDY[i], D.DepDX[i], D.DepDY[i], fg);
        if (i > i0) s.line(D.PtDX[i], D.PtDY[i], D.ArrDX[i], D.ArrDY[i], fg);
    }
    if (D.CrosseTrad) crosseDessusConstruction(s);
    const int n = D.NbPts;
    // The last point has only an arrival handle.
    s.line(D.PtDX[n], D.PtDY[n], D.ArrDX[n], D.ArrDY[n], fg);
}

// B.2 to B.4: outline, point 11, sections.
void contourCorps(Surface &s) {
    // At least 1 mm so the section loop always advances. The example's DefCoque2 of 60 gives a
    // section every 60 mm.
    const double pasCoupes = std::max(1.0, valD(Param::DefCoque2));
    const Couleur cTable = couleurElement(13), cCoupes = couleurElement(15);
    const ElementTrace element(s, 13);
    const int i0 = premierPoint();
    const double xPc = D.PtDX[static_cast<std::size_t>(i0)];
    // Carried across segments, so the sections keep one pitch along the whole body, counted from
    // point 0.
    double xs = D.PtDX[0];
    for (int i = i0; i <= D.NbPts - 1; ++i) {
        const Segment seg = segmentDessus(i);
        courbeMiroir(s, seg, cTable);
        if (V.AfficheCoupes == 1) {
            pointille(s);
            // A section every pasCoupes mm; bounded so a huge outline cannot stall the redraw.
            for (int garde = 0; xs < D.PtDX[i + 1] && garde < 100000; ++garde) {
                // resoutX finds the curve parameter at abscissa xs, and the section spans from -y
                // to y at that half-width.
                const double y = seg.Y(resoutX(seg, xs));
                // With the traditional pegbox, sections at or before the first drawn point are
                // left out.
                if (!D.CrosseTrad || xs > xPc) s.line(xs, -y, xs, y, cCoupes);
                xs += pasCoupes;
            }
            plein(s);
        }
    }
    // With the traditional pegbox the soundboard ends straight across at the
    // pegbox's point, an edge the screen leaves to the pegbox's flanks: a plan
    // draws it with the soundboard, which it closes.
    if (s.estPlan() && D.CrosseTrad && i0 < D.NbPts && D.PtDY[static_cast<std::size_t>(i0)] != 0)
        s.line(xPc, -D.PtDY[static_cast<std::size_t>(i0)], xPc, D.PtDY[static_cast<std::size_t>(i0)], cTable);
}

// C: front contour, from point 10 to point 11 (round pegbox).
void contourAvant(Surface &s) {
    // A Bézier curve from point 10 on the centre line, through the ArrA handle of 10 and the ArrD
    // handle of 11, to point 11.
    const Segment seg(D.PtDX[10], 0, D.ArrAX[10], D.ArrAY[10], D.ArrDX[11], D.ArrDY[11], D.PtDX[11], D.PtDY[11],
                      D.FacteurBezier);
    const ElementTrace element(s, 18);
    courbeMiroir(s, seg, couleurElement(18));
    pointille(s);
    const Couleur fg = s.foreColor();
    s.line(D.PtDX[10], 0, D.ArrAX[10], D.ArrAY[10], fg);
    s.line(D.ArrDX[11], D.ArrDY[11], D.PtDX[11], D.PtDY[11], fg);
    plein(s);
}

// E.1 inner faces, E.2 outer faces.
void facesInternes(Surface &s) {
    // h is half the distance between the inner faces; the faces run to xf and shift sideways by -d
    // there. In the example (W 62, e 8, Lf 330, d 3), they go from y = ±27 at x = 0 to y = -30 and
    // 24 at x = 330.
    const double W = valD(Param::DefLargeurClavier), e = valD(Param::Def_Epflasq);
    const double Lf = valD(Param::DefLgrFlasque), d = valD(Param::DefDecalateral);
    const double h = (W - e) / 2, xf = D.PtDX[10] + Lf;
    // With the traditional pegbox the faces start at point 10; otherwise they start where the
    // wheel cover's flasque points say.
    const double xi = D.CrosseTrad ? D.PtDX[10] : pointsCouvercle().FlasqueIntX;
    const Couleur c = couleurElement(6);
    const ElementTrace element(s, 6);
    s.line(xi, -h, xf, -d - h, c);
    s.line(xi, h, xf, -d + h, c);
}

void facesExternes(Surface &s) {
    const double W = valD(Param::DefLargeurClavier);
    const double Lf = valD(Param::DefLgrFlasque), d = valD(Param::DefDecalateral);
    const double xf = D.PtDX[10] + Lf;
    const double xo = D.CrosseTrad ? D.PtDX[10] : pointsCouvercle().FlasqueExtX;
    const Couleur c = couleurElement(6);
    const ElementTrace element(s, 6);
    // The outer outline is W wide with a back edge at xf. Only with the traditional pegbox is it
    // closed at the front as well.
    s.line(xo, -W / 2, xf, -d - W / 2, c);
    s.lineTo(xf, -d + W / 2, c);
    s.lineTo(xo, W / 2, c);
    if (D.CrosseTrad) s.lineTo(xo, -W / 2, c);
}

// F: nut and melody-string bridge.
void silletEtChevalet(Surface &s) {
    // The nut sits DefDecalSillet past point 10, and the bridge C_LV/2 further on. With the
    // example's 60 and 700, the nut is at 60 and the bridge at 410.
    const double W = valD(Param::DefLargeurClavier), e = valD(Param::Def_Epflasq);
    const double Xn = D.PtDX[10] + valD(Param::DefDecalSillet);
    const double Lv = valD(Param::DefC_LV) / 2, h = (W - e) / 2;
    // The bridge's lateral extent is ChevPtX[60+m], with m clamped to 1..20. In the example, m is
    // 2 and ChevPtX[62] is 15, so the bridge spans -15 to 15.
    const int m = std::clamp<int>(val(Def_a(3)), 1, 20);
    const double b = D.RecChevalets.ChevPtX[static_cast<std::size_t>(60 + m)];
    const Couleur c = couleurElement(0);
    const ElementTrace element(s, 4); // the nut, then the bridge (0)
    // The nut is a 10 mm box across the gap between the inner faces, with a centre line stopping 2
    // mm short of each face.
    s.box(Xn - 5, -h, Xn + 5, h, c);
    s.line(Xn, 2 - h, Xn, h - 2, c);
    s.setElement(0);
    s.box(Xn + Lv - 5, -b, Xn + Lv + 5, b, c);
    s.line(Xn + Lv, 2 - b, Xn + Lv, b - 2, c);
}

} // namespace

// Axle positions are measured from point 10 plus Def_Axe(1) and shortened by the cosine of the
// axle's tilt. indic 0 draws a mirrored line between two stations, indic 1 a cross line of
// half-height r1, and indic 3 a mirrored line in raw coordinates. Any other value draws nothing.
// For example, with 200 and angle 0.06, station 182 lands near x = 381.7.
void DE_Axe(Surface &s, double p1, double r1, double Xfin, double Zfin, int indic, Couleur c) {
    const double X10 = D.PtDX[10] + valD(Def_Axe(1));
    const double ca = std::cos(D.AngleAxe);
    auto X = [&](double p) { return X10 + ca * p; };
    switch (indic) {
    case 0:
        ligneMiroir(s, X(p1), r1, X(Xfin), Zfin, c);
        break;
    case 1:
        s.line(X(p1), r1, X(p1), -r1, c);
        break;
    case 3:
        ligneMiroir(s, p1, r1, Xfin, Zfin, c);
        break;
    default:
        break;
    }
}

// Walks the axle profile station by station, each step a profile line and then a cross line. The
// axle parts are tagged element 10 and the wheel element 9.
void DE_Roue(Surface &s) {
    const auto &P = D.AxePos;
    const auto &R = D.AxeRayon;
    const Couleur cAxe = couleurElement(10), cRoue = couleurElement(9);
    const ElementTrace element(s, 10);
    DE_Axe(s, P[0], R[0], P[1], R[1], 0, cAxe);
    DE_Axe(s, P[0], R[0], 0, 0, 1, cAxe);
    DE_Axe(s, P[1], R[2], P[2], R[2], 0, cAxe);
    DE_Axe(s, P[1], R[2], 0, 0, 1, cAxe);
    s.setElement(9);
    DE_Axe(s, P[2], R[2], 0, 0, 1, cRoue);
    DE_Axe(s, P[2], R[2], P[3], R[3], 0, cRoue);
    DE_Axe(s, P[3], R[3], P[4], R[4], 0, cRoue);
    // The visible half of the tilted rim of each wheel face.
    const double X10 = D.PtDX[10] + valD(Def_Axe(1));
    const double ca = std::cos(D.AngleAxe), sa = std::sin(D.AngleAxe);
    for (int j = 3; j <= 4; ++j) {
        const double r = R[j], x = X10 + ca * P[j];
        double qx = x, qy = r;
        for (int q = 1; q <= 10; ++q) {
            const double u = r * q / 10;
            // Clamped at zero so rounding at u = r cannot give the square root a negative number.
            const double nx = x + sa * u, ny = std::sqrt(std::max(0.0, r * r - u * u));
            ligneMiroir(s, qx, qy, nx, ny, cRoue);
            qx = nx;
            qy = ny;
        }
    }
    // The back face closes down to the centre line at station P[5].
    DE_Axe(s, P[4], R[4], P[5], 0, 0, cRoue);
    s.setElement(10);
    DE_Axe(s, P[5], R[5], P[6], R[6], 0, cAxe);
    DE_Axe(s, P[6], R[7], 0, 0, 1, cAxe);
    DE_Axe(s, P[6], R[7], P[7], R[7], 0, cAxe);
    DE_Axe(s, P[7], R[7], 0, 0, 1, cAxe);
    DE_Axe(s, P[7], R[8], P[8], R[8], 0, cAxe);
    DE_Axe(s, P[8], R[8], 0, 0, 1, cAxe);
}

// The wheel cover's eight points k0..k7 are stored at index 12 of eight of the body's point
// arrays. They form two Bézier curves, k0–k3 and k4–k7, joined by k0–k4, with their handle lines
// dotted.
void DE_CacheRoue(Surface &s) {
    const double k0x = D.PtPX[12], k0y = D.PtPY[12], k1x = D.ArrPX[12], k1y = D.ArrPY[12];
    const double k2x = D.ArrDX[12], k2y = D.ArrDY[12], k3x = D.PtDX[12], k3y = D.PtDY[12];
    const double k4x = D.DepPX[12], k4y = D.DepPY[12], k5x = D.DepAX[12], k5y = D.DepAY[12];
    const double k6x = D.ArrAX[12], k6y = D.ArrAY[12], k7x = D.DepDX[12], k7y = D.DepDY[12];
    const Couleur c = couleurElement(11);
    const ElementTrace element(s, 11);
    const int K = D.FacteurBezier;
    courbeMiroir(s, Segment(k0x, k0y, k1x, k1y, k2x, k2y, k3x, k3y, K), c);
    courbeMiroir(s, Segment(k4x, k4y, k5x, k5y, k6x, k6y, k7x, k7y, K), c);
    ligneMiroir(s, k0x, k0y, k4x, k4y, c);
    pointille(s);
    const Couleur fg = s.foreColor();
    s.line(k3x, k3y, k2x, k2y, fg);
    s.line(k7x, k7y, k6x, k6y, fg);
    s.line(k0x, k0y, k1x, k1y, fg);
    s.line(k4x, k4y, k5x, k5y, fg);
    plein(s);
}

// x maps to (x+ex)·z, and lateral values are reversed by Yr. dessusCommun passes 0, 0 and 1, so it
// draws at scale 1 with only the reversal.
void dessine_Cordes_dessus(Surface &s, double ex, double ey, Couleur c, double z) {
    auto X = [&](double x) { return (x + ex) * z; };
    auto Yr = [&](double y) { return (ey - y) * z; }; // lateral coordinates reversed
    const auto &Ch = D.RecChevalets.ChevPtX;
    const ElementTrace element(s, 2); // then 1, 5 and 21 below
    // Trumpet bridge.
    {
        // The trumpet bridge spans from Ch[41] to the largest of Ch[41..40+n]. M starts at 0, so
        // it never goes below 0: the example's -60 and -12 leave it at 0.
        const double Xc = D.CordeChevX[1], y1 = Ch[41];
        double M = 0;
        const int n = std::clamp<int>(val(Def_a(2)), 0, 20);
        for (int i = 1; i <= n; ++i) M = std::max(M, static_cast<double>(Ch[static_cast<std::size_t>(40 + i)]));
        s.box(X(Xc - 5), Yr(y1), X(Xc + 5), Yr(M), c);
        s.box(X(Xc - 1), Yr(y1 - 10), X(Xc + 1), Yr(M), c);
    }
    s.setElement(1);
    // Drone bridge.
    {
        // The drone bridge reaches 5 mm past the wheel rim's back radius: 74.5 + 5 = 79.5 in the
        // example.
        const double Xc = D.CordeChevX[5], y1 = Ch[21], M = D.AxeRayon[4] + 5;
        s.box(X(Xc - 5), Yr(y1), X(Xc + 5), Yr(M), c);
        s.box(X(Xc - 1), Yr(y1 - 10), X(Xc + 1), Yr(M), c);
    }
    s.setElement(5);
    for (int k = 1; k <= 8; ++k) {
        // A string whose bridge X is 0 is skipped. Each other string is drawn as two segments: nut
        // end to bridge to tail.
        if (D.CordeChevX[k] == 0) continue;
        s.line(X(D.CordeAvDX[k]), Yr(D.CordeAvY[k]), X(D.CordeChevX[k]), Yr(D.CordeChevY[k]), c);
        s.lineTo(X(D.CordeArX[k]), Yr(D.CordeArY[k]), c);
    }
    // Jack rows.
    const double F = valD(Param::Def_EpFeutre), e = valD(Param::Def_Epflasq), S = valD(Param::Def_SautLarg);
    // n and Lf are kept at 1 or more so the divisions below stay finite.
    const double n = std::max(1.0, valD(Param::Def_SautNb)), W = valD(Param::DefLargeurClavier);
    const double Lf = std::max(1.0, valD(Param::DefLgrFlasque)), d = valD(Param::DefDecalateral);
    // The n rows share the keybox width, less half the felt, one flank and n half jack widths. p
    // is the gap between rows and pitch is the step from one row to the next. q places the first
    // row against the inner face.
    const double p = (W - F / 2 - e - n * S / 2) / n;
    const double q = e / 2 - W / 2 + F / 2 + S / 2;
    const double y0 = p / 2 + q - 0.5, pitch = S / 2 + p;
    const double Xb = D.PtDX[10] + valD(Param::DefDecalSillet) + valD(Param::DefC_LV) / 2;
    // The flanks' sideways slope -d/Lf taken over Xb. With the example's d 3, Lf 330 and Xb 410,
    // it gives about -3.73.
    const double ks = -Xb * d / Lf;
    // Unlike Yr, Yd keeps the lateral sign.
    auto Yd = [&](double y) { return (y + ey) * z; };
    // The cast truncates, so n = 2.7 draws two rows.
    for (int r = 0; r < static_cast<int>(n); ++r) {
        s.line(X(D.PtDX[10]), Yd(y0 + r * pitch), X(Xb + 15), Yd(ks + y0 + r * pitch), c);
    }
    s.setElement(21);
    // Tailpiece.
    const double Xq = D.PtDX[D.NbPts] - 2;
    // The tailpiece is a trapezoid from just past the bridge to 2 mm before the last point. It is
    // W-10 wide at the front and W-24 at the back, so ±26 and ±19 for W = 62.
    s.line(X(Xb + 15), Yd(W / 2 - 5), X(Xb + 15), Yd(5 - W / 2), c);
    s.lineTo(X(Xq), Yd(12 - W / 2), c);
    s.lineTo(X(Xq), Yd(W / 2 - 12), c);
    s.lineTo(X(Xb + 15), Yd(W / 2 - 5), c);
}

namespace {
// Which top-view markers exist and show, from the point count and the pegbox form.
bool visibleDessus(const std::string &type, int i) {
    const bool trad = D.CrosseTrad;
    const int n = D.NbPts, Pc = std::clamp<int>(val(Param::DefPtCale), 0, n);
    const int m = std::clamp<int>(val(Param::Def_Crosse), 2, 10);
    // With the traditional pegbox, points strictly between 0 and DefPtCale lie under it and get no
    // markers.
    const bool avantCale = trad && i >= 1 && i <= Pc - 1;
    if (type == Kind::Pt) {
        // Points 0 and 11 exist only with the round pegbox; point 10 always shows.
        if (i == 11) return !trad;
        if (i == 10) return true;
        if (i == 0) return !trad;
        return i <= n && !avantCale;
    }
    if (type == Kind::Dep) {
        if (i == 10) return !trad;
        if (i == 0) return !trad;
        return i < n && !avantCale;
    }
    if (type == Kind::Ar) {
        if (i == 11) return !trad;
        if (i == 0) return false;
        // With the traditional pegbox the cale point has no arrival handle, since the body starts
        // there.
        return i <= n && !avantCale && !(trad && i == Pc);
    }
    // The eight wheel-cover points always show.
    if (type == Kind::CR) return i >= 0 && i <= 7;
    if (type == Kind::cP || type == Kind::cA) return trad && i < m;
    // Pegbox point 0 has no incoming handle.
    if (type == Kind::cD) return trad && i >= 1 && i < m;
    return false;
}

void poseMarqueur(Marqueurs &mq, const std::string &type, int i, double x, double y) {
    // A non-finite position leaves the marker as it was.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    Marqueur &m = mq.obtenir(type, i);
    m.x = x;
    m.y = y;
    m.couleur = couleurPoignee(0, type, i);
    m.visible = visibleDessus(type, i);
}
} // namespace

void DE_PlaceMarqueurs(Surface &) {
    // View 0 is the top view.
    Marqueurs &mq = vueEditable(0).marqueurs;
    // Markers of points that no longer exist go away.
    const int m = std::clamp<int>(val(Param::Def_Crosse), 2, 10);
    // Indices 10 to 12 hold the front and cover points, so removal stops at 9.
    for (int i = D.NbPts + 1; i <= 9; ++i) {
        mq.retirer(Kind::Pt, i);
        mq.retirer(Kind::Dep, i);
        mq.retirer(Kind::Ar, i);
    }
    for (int k = m; k <= 10; ++k) {
        mq.retirer(Kind::cP, k);
        mq.retirer(Kind::cD, k);
        mq.retirer(Kind::cA, k);
    }
    poseMarqueur(mq, Kind::Dep, 0, D.DepDX[0], D.DepDY[0]);
    poseMarqueur(mq, Kind::Pt, 0, D.PtDX[0], D.PtDY[0]);
    for (int i = 1; i <= D.NbPts; ++i) {
        poseMarqueur(mq, Kind::Dep, i, D.DepDX[i], D.DepDY[i]);
        poseMarqueur(mq, Kind::Ar, i, D.ArrDX[i], D.ArrDY[i]);
        poseMarqueur(mq, Kind::Pt, i, D.PtDX[i], D.PtDY[i]);
    }
    // The handle of point 10 is stored in ArrA but shown as its Dep marker.
    poseMarqueur(mq, Kind::Dep, 10, D.ArrAX[10], D.ArrAY[10]);
    poseMarqueur(mq, Kind::Pt, 10, D.PtDX[10], D.PtDY[10]);
    poseMarqueur(mq, Kind::Ar, 11, D.ArrDX[11], D.ArrDY[11]);
    poseMarqueur(mq, Kind::Pt, 11, D.PtDX[11], D.PtDY[11]);
    // The cover markers read index 12 of these arrays in the order k0..k7.
    const Tab13 *kx[8] = {&D.PtPX, &D.ArrPX, &D.ArrDX, &D.PtDX, &D.DepPX, &D.DepAX, &D.ArrAX, &D.DepDX};
    const Tab13 *ky[8] = {&D.PtPY, &D.ArrPY, &D.ArrDY, &D.PtDY, &D.DepPY, &D.DepAY, &D.ArrAY, &D.DepDY};
    for (int k = 0; k < 8; ++k) poseMarqueur(mq, Kind::CR, k, (*kx[k])[12], (*ky[k])[12]);
    for (int k = 0; k < m; ++k) {
        poseMarqueur(mq, Kind::cP, k, D.CrossePX[k], D.CrossePY[k]);
        poseMarqueur(mq, Kind::cD, k, D.CrosseDX[k], D.CrosseDY[k]);
        poseMarqueur(mq, Kind::cA, k, D.CrosseAX[k], D.CrosseAY[k]);
    }
    // Read-out and focus on the current handle, when it has a marker.
    const Marqueur *c = mq.trouver(V.TypeCourantD, V.PtCourantD);
    if (c) placeFocus(0, c->type, c->index, c->x, c->y);
}

namespace {
void dessusCommun(Surface &s) {
    const bool trad = D.CrosseTrad;
    // Fill style and colour are set before clearing, for the boxes drawn later.
    s.setFillStyle(StyleRemplissage::Plein);
    s.setFillColor(kFondBoite);
    // The pen the keys and the grid start from is this redraw's, never the one
    // the previous redraw left at another line width.
    plein(s);
    s.clear();
    if (V.AfficheTouches == 1 && crochetsDessus().DE_Touches) crochetsDessus().DE_Touches(s);
    if (V.AfficheGrille == 1) Quadrillage(s);
    pointille(s);
    lignesConstruction(s);
    plein(s);
    DE_Roue(s);
    contourCorps(s);
    if (!trad) contourAvant(s);
    facesInternes(s);
    // The traditional pegbox's outline is drawn after the inner faces and before the outer faces.
    if (trad) crosseDessusContour(s);
    facesExternes(s);
    silletEtChevalet(s);
    // Markers are placed during each redraw, so they follow the design as it changes.
    DE_PlaceMarqueurs(s);
    DE_CacheRoue(s);
    if (V.AfficheCordes == 1) dessine_Cordes_dessus(s, 0, 0, couleurElement(5), 1);
    if (trad) crosseDessusFlancs(s);
    plein(s);
}
} // namespace

// Both branches end in dessusCommun; the traditional pegbox goes through DE_dessine_crossetrad.
void DE_Dessine(Surface &s) {
    if (D.CrosseTrad) {
        DE_dessine_crossetrad(s);
        return;
    }
    dessusCommun(s);
}

void DE_dessine_crossetrad(Surface &s) { dessusCommun(s); }

// The view procedure is registered on every call. The listener is registered only on the first, so
// repeated calls do not stack listeners.
void initVueDessus() {
    static bool fait = false;
    enregistreProcedureVue(OngletDessus, [](Surface &s) { DE_Dessine(s); });
    if (fait) return;
    fait = true;
    addParamListener([](Param p, int16_t v) {
        // Keeps the pegbox's first point at half the keybox width: 62 gives 31.
        if (p == Param::DefLargeurClavier) D.CrossePY[0] = v / 2.0;
    });
}
