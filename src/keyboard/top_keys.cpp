/*
 * Draws the keys seen from above onto a Surface, in keyboard units, rotated by the keybox skew
 * angle. First come the lower-key shafts and heads in outline with a light fill. The raised heads
 * and their shafts follow, then black fills over the lower heads, the jacks in rows for each key,
 * and two wall cuts in the background colour. DE_CLAV and DE_ARC rotate every shape except the
 * wall cuts. The surface's fill, width, stroke and antialias settings are saved at the start and
 * put back at the end.
 */
#include "keyboard/top_keys.h"
#include "keyboard/keyboard_geometry.h"
#include "state/design_state.h"
#include "state/helpers.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr Couleur Noir = 0;
constexpr Couleur Remplissage = 0x1FCEED;
constexpr double Pi = 3.14159265358979323846;

// Clamps to ±30000 and rounds; if VersEntier yields no value, the result is 1.
int cint(double v) { return VersEntier(std::clamp(v, -30000.0, 30000.0)).value_or(1); }
} // namespace

// Rotates both end points about the origin as (x·cos + y·sin, y·cos − x·sin); at th = π/2, (1, 0)
// becomes (0, −1).
void DE_CLAV(Surface &s, double th, double x1, double y1, double x2, double y2, Couleur c) {
    const double co = std::cos(th), si = std::sin(th);
    s.line(x1 * co + y1 * si, y1 * co - x1 * si, x2 * co + y2 * si, y2 * co - x2 * si, c);
}

void DE_ARC(Surface &s, double th, double x, double y, double r, double arc1, double arc2, double aspect) {
    const double co = std::cos(th), si = std::sin(th);
    // The arc's angles turn with its centre, so the rounded corners stay aligned with the skewed
    // keys.
    double a1 = arc1 + th, a2 = arc2 + th;
    // Both ends at 0 would mean the whole circle; an arc from 0 to 0 is nothing.
    if (a1 == 0 && a2 == 0) return;
    s.circle(x * co + y * si, y * co - x * si, r, Noir, a1, a2, aspect);
}

void DE_Touches(Surface &s) {
    disposeTouches();
    // The top view goes on drawing after the keys with the state it had set.
    const bool antialias = s.antialias();
    const StyleRemplissage styleAvant = s.fillStyle();
    const Couleur remplissageAvant = s.fillColor();
    const int largeurAvant = s.drawWidth();
    const StyleTrait traitAvant = s.drawStyle();
    s.setAntialias(false);
    s.setDrawStyle(StyleTrait::Plein);
    const ElementTrace element(s, 7);
    const double W = valD(Param::DefLargeurClavier), LC = valD(Param::DefC_LC), P = valD(Param::DefC_P) / 10;
    const double Xn = valD(Param::DefDecalSillet) + D.PtDX[10];
    // Example: with W 200, LC 60 and DefC_P 300, P is 30, giving y0 = 40, yT = 10 and y1 = 45.5.
    const double y0 = W / 2 - LC, yT = y0 - P, y1 = y0 + 5.5;
    const double lf = valD(Param::DefLgrFlasque);
    // The skew is the lateral offset over the flange length; a zero length gives no skew instead
    // of a division by zero.
    const double th = lf != 0 ? std::atan(valD(Param::DefDecalateral) / lf) : 0;
    const double co = std::cos(th), si = std::sin(th);
    const double zoom = V.ZoomD;
    const bool remplir = zoom > 0.3;
    // Shapes 3 pixels wide or less get no flood fill.
    const double px = 3 * std::fabs(s.unitsPerPixelX()); // narrowest shape worth a fill
    const int M = CL.NbBasses;
    auto L = [&](double xa, double ya, double xb, double yb, Couleur c = Noir) { DE_CLAV(s, th, xa, ya, xb, yb, c); };
    auto arc = [&](double x, double y, double r, double a1, double a2) { DE_ARC(s, th, x, y, r, a1, a2, 1); };
    // The fill seed of a shaft: y = 0, unless 0 lies outside the (skewed) shaft there.
    auto graineTige = [&](double x) {
        // lo and hi are the rotated y of the shaft's two edges at x; at th = 0 with y0 10 and W/2
        // 60, 0 lies outside, so the seed is 35.
        const double lo = y0 * co - x * si, hi = W / 2 * co - x * si;
        return (lo + 1 < 0 && 0 < hi - 1) ? 0.0 : (lo + hi) / 2;
    };
    // A fill bounded by the box of its shape (keyboard coordinates, before the
    // skew): no head or shaft, however laid out, floods the view.
    auto remplitDans = [&](double x, double y, Couleur c, double xa, double ya, double xb, double yb) {
        // The box starts inverted so that the first rotated corner sets it.
        double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
        for (double u : {xa, xb})
            for (double v : {ya, yb}) {
                const double rx = u * co + v * si, ry = v * co - u * si;
                x1 = std::min(x1, rx), x2 = std::max(x2, rx), y1 = std::min(y1, ry), y2 = std::max(y2, ry);
            }
        // The fill stops at black outlines and at the rotated box of the shape's four corners.
        s.floodFillDans(x, y, Noir, c, x1, y1, x2, y2);
    };
    auto FG = [](int j) { return CL.FenGauche[static_cast<std::size_t>(j)]; };
    auto FD = [](int j) { return CL.FenDroite[static_cast<std::size_t>(j)]; };
    auto TD = [](int j) { return CL.TeteDebut[static_cast<std::size_t>(j)]; };
    auto TF = [](int j) { return CL.TeteFin[static_cast<std::size_t>(j)]; };

    s.setFillColor(Remplissage);
    s.setDrawWidth(2);
    if (M > 0) {
        // Key 0 has no left neighbour, so its front line and the left side of its head are drawn
        // here; DecalTouche[0] shifts only key 0's head start.
        const double a0 = Xn + FG(0), hs0 = Xn + TD(0) + 0.5 + D.DecalTouche[0];
        L(a0, y0, hs0, y0);
        L(hs0, y0, hs0, yT + 2.2);
    }
    s.setFillStyle(StyleRemplissage::Plein);
    for (int j = 0; j < M; ++j) {
        const double a = Xn + FG(j), b = Xn + FD(j);
        const double hs = Xn + TD(j) + 0.5 + (j == 0 ? D.DecalTouche[0] : 0), he = Xn + TF(j) - 0.5;
        // A head is drawn only if, after the 0.5 trims at each end, its end still lies past its
        // start.
        const bool tete = he > hs;
        if (tete) {
            arc(hs + 2.5, yT + 2.5, 2.5, Pi / 2, Pi);
            arc(he - 2.5, yT + 2.5, 2.5, 0, Pi / 2);
            L(he - 2.5, yT, hs + 2.5, yT);
        }
        // A shaft with no positive width gets neither outline nor fill.
        if (b > a) {
            L(a, y0, a, W / 2);
            L(a, W / 2, b, W / 2);
            L(b, W / 2, b, y0);
            L(a, y0, b, y0);
            if (remplir && b - a > px) remplitDans((a + b) / 2, graineTige((a + b) / 2), Remplissage, a, y0, b, W / 2);
        }
        if (!tete) continue;
        double fx = he, fy = y0;
        // If this head reaches past the next shaft's start, the outline steps around that shaft:
        // to 1 unit before it, back to yT + 9.5, then slants to the head at yT + 4. Otherwise, a
        // head ending within its own shaft (j > 0) gets a short step and a slant to y0 − 8.5.
        if (j < M - 1 && TF(j) > FG(j + 1)) {
            const double g = Xn + FG(j + 1) - 1;
            L(b, y0, g, y0);
            L(g, y0, g, yT + 9.5);
            L(g, yT + 9.5, he, yT + 4);
            fy = yT + 4;
        } else if (j > 0 && TF(j) - 0.5 < FD(j)) {
            L(b, y0, b, y0 - 3);
            L(b, y0 - 3, he, y0 - 8.5);
            fy = y0 - 8.5;
        } else {
            L(b, y0, he, y0);
        }
        // Closes the head's right side from where the connector ended up to yT + 2.2.
        L(fx, fy, he, yT + 2.2);
        if (j > 0) {
            double dy = y0;
            // The left side mirrors the right-side cases, testing against this key's shaft start
            // and the previous key's shaft end.
            if (TD(j) + 0.5 > FG(j)) {
                L(a, y0, a, y0 - 3);
                L(a, y0 - 3, hs, y0 - 8.5);
                dy = y0 - 8.5;
            } else if (TD(j) < FD(j - 1)) {
                const double g = Xn + FD(j - 1) + 1;
                L(a, y0, g, y0);
                L(g, y0, g, yT + 9.5);
                L(g, yT + 9.5, hs, yT + 4);
                dy = yT + 4;
            } else {
                L(a, y0, hs, y0);
            }
            L(hs, dy, hs, yT + 2.2);
        }
    }

    // Raised keys.
    double q = Xn;
    // q is the previous raised key's position, starting at Xn; each raised head is drawn between q
    // and c, and only when they are more than 1.6 units apart.
    for (int i = 0; i < CL.NbDieses; ++i) {
        const auto I = static_cast<std::size_t>(i);
        const int k = CL.ToucheDiese[I];
        // DecalTouche[26 + i] is added only when the vector is long enough; otherwise there is no
        // offset.
        const double c = Xn + CL.PosDiese[I] + (26 + I < D.DecalTouche.size() ? D.DecalTouche[26 + I] : 0);
        if (c - q > 1.6) {
            if (remplir) {
                const ElementTrace fond(s, ElementRemplissage);
                // Filled with a 12·zoom-wide line plus thin lines every 0.2/zoom units; at zoom 1,
                // v runs from −1 to 2.2, giving 17 lines, and the 1e-9 keeps the last one despite
                // rounding.
                s.setDrawWidth(cint(12 * zoom));
                L(q + 2.2, y1 - 8.8, c - 2.2, y1 - 8.8, Remplissage);
                s.setDrawWidth(cint(2 * zoom));
                const double pas = 0.2 / zoom;
                for (double v = -1; v <= 2.2 + 1e-9; v += pas) L(q + 0.8, y1 - 8 + v, c - 0.8, y1 - 8 + v, Remplissage);
            }
            // The outline goes on after the fill at width 2, so it stays visible over it.
            s.setDrawWidth(2);
            DE_ARC(s, th, q + 2.5, y1 - 8.5, 2, Pi / 2, Pi, 1);
            DE_ARC(s, th, c - 2.5, y1 - 8.5, 2, 0, Pi / 2, 1);
            L(q + 0.5, y1 - 5.5, q + 0.5, y1 - 9);
            L(c - 0.5, y1 - 5.5, c - 0.5, y1 - 9);
            L(q + 0.5, y1 - 5.5, c - 0.5, y1 - 5.5);
            L(q + 2.4, y1 - 10.5, c - 2.1, y1 - 10.5);
        }
        const FenetreTouche &f = CL.Fenetre[static_cast<std::size_t>(k)];
        const double wl = Xn + f.left, wr = wl + f.width;
        if (f.width > 0) {
            L(wl, W / 2, wl, y0);
            L(wr, W / 2, wr, y0);
            L(wl, W / 2, wr, W / 2);
            if (remplir) {
                // max(k − 1, 0) keeps the index valid for key 0.
                const FenetreTouche &p = CL.Fenetre[static_cast<std::size_t>(std::max(k - 1, 0))];
                if (k > 2 && p.left + p.width > f.left) {
                    const ElementTrace fond(s, ElementRemplissage);
                    s.setDrawWidth(cint(2 * zoom));
                    const double pas = 0.2 / zoom;
                    for (double v = 0.5; v <= f.width - 0.5 + 1e-9; v += pas)
                        L(wl + v, W / 2, wl + v, y0 + 0.4, Remplissage);
                    s.setDrawWidth(2);
                } else if (f.width > px) {
                    remplitDans(wl + f.width / 2, graineTige(wl + f.width / 2), Remplissage, wl, y0, wr, W / 2);
                }
            }
        }
        q = c;
    }

    // Lower heads in black.
    s.setFillColor(Noir);
    if (remplir) {
        for (int j = 0; j < M; ++j) {
            const double hs = Xn + TD(j) + 0.5 + (j == 0 ? D.DecalTouche[0] : 0), he = Xn + TF(j) - 0.5;
            // Heads 3 pixels wide or less get no black fill.
            if (he - hs <= px) continue;
            const double xm = Xn + (TD(j) + TF(j)) / 2;
            // The seed is the head's middle x, with the rotated y of yT + 5.5; the box spans both
            // head and shaft in x and runs from yT to y0.
            remplitDans(xm, (yT + 5.5) * co - xm * si, Noir, std::min(hs - 0.5, Xn + FG(j)), yT,
                        std::max(he + 0.5, Xn + FD(j)), y0);
        }
    }

    // Jacks, for every key and every row.
    const double nb = std::max(1.0, valD(Param::Def_SautNb));
    const double Wi = W - valD(Param::Def_Epflasq) - valD(Param::Def_EpFeutre) / 2;
    // Example: Def_SautEp 40 and Def_SautLarg 20 give t = 2 and h = 8, so the lower half is an
    // ellipse with aspect 4.
    const double pitch = Wi / nb, t = valD(Param::Def_SautEp) / 20, h = valD(Param::Def_SautLarg) / 2 - t;
    s.setDrawWidth(2);
    // At most 42 keys, and none when the count is negative.
    for (int k = 0; k < std::clamp(CL.NbTouches, 0, 42); ++k) {
        const FenetreTouche &f = CL.Fenetre[static_cast<std::size_t>(k)];
        const double xc = Xn + f.left + f.width / 2;
        for (int r = 1; r <= static_cast<int>(nb); ++r) {
            // With Wi 100, two rows, t 2 and felt 8, the rows sit at −46 and 4.
            const double yr = -Wi / 2 + t + valD(Param::Def_EpFeutre) / 4 + pitch * (r - 1);
            DE_ARC(s, th, xc, yr, t, 0, Pi, 1);
            // The lower half ellipse is skipped unless both t and h are positive.
            if (t > 0 && h > 0) DE_ARC(s, th, xc, yr, t, Pi, 0, h / t);
        }
    }

    // Wall cuts: plain lines in the surface's background colour.
    const double ep = valD(Param::Def_Epflasq);
    const double cc = (W - ep / 2) / 2;
    // The cut is 2·zoom·(ep − 0.6) wide, passed through cint.
    s.setDrawWidth(cint(2 * zoom * (ep - 0.6)));
    const double x10 = D.PtDX[10], dl = valD(Param::DefDecalateral);
    // Drawn with s.line rather than DE_CLAV, so no rotation is applied; the slant comes from dl
    // between ends set 10 units inside the flange length.
    s.line(x10 + 10, 0.2 + cc, x10 + lf - 10, 0.2 + cc - dl, s.backColor());
    s.line(x10 + 10, 0.2 - cc, x10 + lf - 10, 0.2 - cc - dl, s.backColor());

    // Restores the settings saved at the start, in the order the later drawing of the top view
    // expects them.
    s.setFillStyle(styleAvant);
    s.setFillColor(remplissageAvant);
    s.setDrawWidth(largeurAvant);
    s.setDrawStyle(traitAvant);
    s.setAntialias(antialias);
}
