/*
 * Draws the "Clavier" tab and the curve box on Surfaces, reading and partly writing the shared
 * keyboard state CL and the design data D. CL_Vue sets the frame and background, then runs
 * disposeTouches, CL_dessine (raised heads and their markers), CL_DessineTouche (lower keys,
 * frame, fills, widths), the temperament caption and dessineControles, which reads the visibility
 * and marker positions CL_dessine has just written. BEZ redraws the curve box on the surface given
 * to setSurfaceBEZ, calls the refresh hooks and redraws the keyboard tab. DeposeBEZIM turns a
 * dropped marker back into the four curve parameters before calling BEZ. While files load, every
 * drawing stops early.
 */
#include "keyboard/keyboard_view.h"
#include "geometry/keyboard_table.h"
#include "keyboard/keyboard_geometry.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "geometry/outline_curve.h"
#include "platform/plan_surface.h"
#include "views/display_prefs.h"
#include "views/redraw.h"
#include "views/view_frame.h"
#include "platform/twips.h"

#include <algorithm>
#include <cmath>

namespace {
// Function-local statics hold the curve box surface and the two refresh hooks; they stay null or
// empty until their setters run, and BEZ checks each before use.
Surface *&surfaceBEZ() {
    static Surface *s = nullptr;
    return s;
}
std::function<void()> &rafraichitBEZ() {
    static std::function<void()> f;
    return f;
}
std::function<void()> &rafraichitClavier() {
    static std::function<void()> f;
    return f;
}

constexpr Couleur Noir = 0;
constexpr Couleur Bleu = 0xFF0000;  // &HFF0000
constexpr Couleur Rouge = 0x0000FF; // &H0000FF
// Vertical twips per millimetre: places the fill seeds and, at 15 twips per pixel, gives
// HauteurClavierPixels.
constexpr double TwipsParMmVertical = 46.83269;
// Seeds of the fills: 2160 and 600 twips below the surface's top edge.
constexpr double GraineDiese = ClavierHaut + 2160 / TwipsParMmVertical;
constexpr double GraineBasse = ClavierHaut + 600 / TwipsParMmVertical;

// While Chargement is 1, CL_Vue and BEZ_Dessine return after clearing their surface, and the other
// drawings return at once.
bool charge() { return D.Chargement == 1; }

// A fill only where the shape is at least a few pixels wide: a seed in a
// degenerate shape would land outside it and flood the whole view.
bool assezLarge(const Surface &s, double largeur) {
    // The pixel size is taken with fabs because a flipped scale gives negative units; NaN or
    // infinite widths never fill.
    return std::isfinite(largeur) && largeur > 3 * std::fabs(s.unitsPerPixelX());
}

// Depth of the notch cut in a head that overhangs its own window by `o`.
double profondeurEncoche(double o) {
    // A zero, negative or NaN overhang gives no notch. For o = 1 the depth is 9.5 - 5.5 = 4; for o
    // = 0.5 it is -1.5, clamped to 0; large overhangs approach 9.5.
    if (!(o > 0)) return 0;
    return std::clamp(9.5 - 5.5 / o, 0.0, 9.5);
}

void dessineSillet(Surface &s) {
    // The nut seen from the side, centred on x = 0, its top on y = 0.
    s.setFillStyle(StyleRemplissage::Plein);
    // The fill colour applies only while the style is Plein, so the style is set back to
    // Transparent before any later box is drawn.
    s.setFillColor(0xD8ECF4);
    s.box(-2.5, 0, 2.5, 24, Noir);
    s.line(-1, 0, 0, 1.5, Noir);
    s.lineTo(1, 0, Noir);
    s.setFillStyle(StyleRemplissage::Transparent);
}

void dessineChevalet(Surface &s, double L) {
    // The melody bridge seen from the side, centred on x = L, its top on y = 0.
    s.line(L - 1, 0, L + 1, 0, Noir);
    s.lineTo(L + 5, 20, Noir);
    s.lineTo(L + 6, 24, Noir);
    s.lineTo(L - 6, 24, Noir);
    s.lineTo(L - 5, 20, Noir);
    s.lineTo(L - 1, 0, Noir);
    s.line(L - 5, 20, L + 5, 20, Noir);
    // Hatching every 3 mm from y = 3 to 18, with a half-width dx that follows the sides from 1 at
    // the top to 5 at y = 20, inset by 0.6. For y = 9, dx = 2.8 and the line runs from L - 2.2 to
    // L + 2.2.
    for (double y = 3; y < 20; y += 3) {
        const double dx = 1 + 4 * y / 20;
        s.line(L - dx + 0.6, y, L + dx - 0.6, y, 0x808080);
    }
}

void dessineControles(Surface &s) {
    const double L = LongueurVibrante();
    dessineSillet(s);
    dessineChevalet(s, L);
    // Dashed line of each raised key, at its head position before the offset.
    s.setDrawStyle(StyleTrait::Pointille);
    // The loop stops at whichever of NbDieses and NbFenetres is smaller; each dashed line runs
    // from y = -44 to 35.
    for (int i = 0; i < CL.NbDieses && i < NbFenetres; ++i)
        if (CL.LindieseVisible[static_cast<std::size_t>(i)]) s.line(CL.PosDiese[static_cast<std::size_t>(i)], -44,
                                                                    CL.PosDiese[static_cast<std::size_t>(i)], 35, Bleu);
    s.setDrawStyle(StyleTrait::Plein);
    // Markers of the raised heads and of the first lower head: handles, not on a plan.
    const double mw = CL.TailleDekPixels * std::fabs(s.unitsPerPixelX());
    const double mh = CL.TailleDekPixels * std::fabs(s.unitsPerPixelY());
    for (int m = 0; m < NbMarqueurs; ++m) {
        const MarqueurDek &d = CL.Dek[static_cast<std::size_t>(m)];
        // Only marker 0 and markers 26 onwards are drawn, and only on screen: a blue square with a
        // white square over its middle 40%.
        if (s.estPlan() || !d.visible || (m > 0 && m < 26)) continue;
        s.filledBox(d.x, d.y, d.x + mw, d.y + mh, Bleu);
        s.filledBox(d.x + mw * 0.3, d.y + mh * 0.3, d.x + mw * 0.7, d.y + mh * 0.7, 0xFFFFFF);
    }
    // Key windows with their width captions.
    s.setFontSize(7);
    for (int k = 0; k < NbFenetres; ++k) {
        const FenetreTouche &f = CL.Fenetre[static_cast<std::size_t>(k)];
        if (!f.visible) continue;
        // Windows are filled only on screen and only when their width is positive; the outline and
        // the centred caption are drawn in both cases.
        if (f.width > 0 && !s.estPlan()) s.filledBox(f.left, f.top, f.left + f.width, f.top + f.height, f.couleur);
        s.box(f.left, f.top, f.left + f.width, f.top + f.height, Noir);
        const double tw = s.textWidth(f.caption), th = s.textHeight(f.caption);
        s.setCurrent(f.left + f.width / 2 - tw / 2, f.top + f.height / 2 - th / 2);
        s.print(f.caption, Noir);
    }
    s.setFontSize(8);
}
} // namespace

int HauteurClavierPixels() {
    // For 95 mm: 95 × 46.83269 / 15 ≈ 296.6, rounded to 297 pixels.
    return static_cast<int>(std::lround(ClavierHauteur * TwipsParMmVertical / 15));
}

void setSurfaceBEZ(Surface *s) { surfaceBEZ() = s; }
void setRafraichitBEZ(std::function<void()> f) { rafraichitBEZ() = std::move(f); }
void setRafraichitClavier(std::function<void()> f) { rafraichitClavier() = std::move(f); }

// ---- curve box --------------------------------------------------------------------------
void PlaceBEZIM(int i, double &left, double &top) {
    // Each marker of side 4 is centred on its handle point. Marker 1 sits at (X1, 100 - Y1), so X1
    // = 30, Y1 = 20 gives left 28, top 82. Any i other than 1 places marker 2 at (X2 + 100, -Y2).
    if (i == 1) {
        left = valD(Param::DefC_BEZX1) - 2;
        top = 100 - valD(Param::DefC_BEZY1) + 2;
    } else {
        left = valD(Param::DefC_BEZX2) + 100 - 2;
        top = -valD(Param::DefC_BEZY2);
    }
}

void BEZ_Dessine(Surface &b) {
    b.setScale(1, 99, 98, -98);
    b.setBackColor(FondBEZ);
    b.clear();
    // The box is cleared to its background before the loading test, so it shows blank during
    // loading.
    if (charge()) return;
    b.setAntialias(true);
    b.setDrawWidth(1);
    b.setDrawStyle(StyleTrait::Plein);
    const double X1 = valD(Param::DefC_BEZX1), Y1 = valD(Param::DefC_BEZY1);
    const double X2 = valD(Param::DefC_BEZX2), Y2 = valD(Param::DefC_BEZY2);
    // The curve runs from (0, 0) to (100, 100); the second control point is stored as an offset
    // from the end corner. It is sampled in 20 steps and plotted with y = 100 - Y.
    const Segment seg(0, 0, X1, Y1, X2 + 100, Y2 + 100, 100, 100, D.FacteurBezier);
    b.setCurrent(0, 100);
    for (int i = 1; i <= 20; ++i) {
        const double t = i / 20.0;
        b.lineTo(seg.X(t), 100 - seg.Y(t), Bleu);
    }
    // The layout is recomputed before CourbeX and CourbeY are read; ticks start at the second
    // lower key.
    disposeTouches();
    for (int j = 1; j < CL.NbBasses; ++j) {
        const double x = 100 * CL.CourbeX[static_cast<std::size_t>(j)];
        b.line(x, 0, x, 100 - 100 * CL.CourbeY[static_cast<std::size_t>(j)], Noir);
    }
    b.line(1, 99, X1, 100 - Y1, CouleurPoignee);
    b.line(99, 1, X2 + 100, -Y2, CouleurPoignee);
    for (int i = 1; i <= 2; ++i) {
        double l = 0, t = 0;
        PlaceBEZIM(i, l, t);
        // The box grows towards lower y because the frame's top is 99 and its height is -98.
        b.filledBox(l, t, l + TailleBEZIM, t - TailleBEZIM, CouleurPoignee);
    }
}

void DeposeBEZIM(int i, double left, double top) {
    double l1 = 0, t1 = 0, l2 = 0, t2 = 0;
    PlaceBEZIM(1, l1, t1);
    PlaceBEZIM(2, l2, t2);
    // Both markers' current places are read first, so all four parameters are rewritten and the
    // undropped marker keeps its values. For any i other than 1 or 2, nothing changes and nothing
    // is redrawn.
    if (i == 1) {
        l1 = left;
        t1 = top;
    } else if (i == 2) {
        l2 = left;
        t2 = top;
    } else {
        return;
    }
    auto pose = [](Param p, double v) {
        // Clamping to ±30000 keeps the integer conversion in range; a failed conversion falls back
        // to the minimum, and the result is clamped to the parameter's range. For example, marker
        // 1 dropped at left 150 gives X1 = 152, clamped to its maximum.
        const int n = std::clamp(VersEntier(std::clamp(v, -30000.0, 30000.0)).value_or(paramMin(p)),
                                 static_cast<int>(paramMin(p)), static_cast<int>(paramMax(p)));
        setParam(p, n);
    };
    // These invert PlaceBEZIM: X1 = left + 2, X2 = left - 98, Y1 = 102 - top, Y2 = -top.
    pose(Param::DefC_BEZX1, l1 + 2);
    pose(Param::DefC_BEZX2, l2 - 98);
    pose(Param::DefC_BEZY1, 102 - t1);
    pose(Param::DefC_BEZY2, -t2);
    BEZ();
}

// ---- keyboard surface -------------------------------------------------------------------------
void CL_dessine(Surface &s) {
    if (charge()) return;
    const double L = LongueurVibrante();
    disposeTouches();
    s.setFillStyle(StyleRemplissage::Plein);
    s.setFillColor(RemplissageClavier);
    const double mw = CL.TailleDekPixels * std::fabs(s.unitsPerPixelX());
    // q is the start of the current raised head. Each head spans from the previous key's offset
    // position c to its own, so PosDiese[0] = 20 with no offset draws a head from 5.5 to 19.5.
    double q = 5;
    // Raised key i uses marker 26 + i, so the count is capped by the markers left above 26.
    const int S = std::min(CL.NbDieses, NbMarqueurs - 26);
    for (int i = 0; i < S; ++i) {
        const auto I = static_cast<std::size_t>(i);
        const FenetreTouche &f = CL.Fenetre[static_cast<std::size_t>(CL.ToucheDiese[I])];
        if (f.width > 0) s.box(f.left, -2, f.left + f.width, -5.5, Noir);
        CL.LindieseVisible[I] = true;
        // The offset of raised key i is DecalTouche[26 + i], the same index as its marker.
        const double c = CL.PosDiese[I] + D.DecalTouche[26 + I];
        MarqueurDek &m = CL.Dek[26 + I];
        m.x = c - mw / 2;
        m.y = -4.7;
        m.visible = true;
        s.setCurrent(q + 0.5, -8.5);
        s.lineTo(q + 0.7, -9.5, Noir);
        s.lineTo(q + 1.2, -10.2, Noir);
        s.lineTo(q + 1.8, -10.5, Noir);
        s.lineTo(c - 1.8, -10.5, Noir);
        s.lineTo(c - 1.2, -10.2, Noir);
        s.lineTo(c - 0.7, -9.5, Noir);
        s.lineTo(c - 0.5, -8.5, Noir);
        s.lineTo(c - 0.5, -5.5, Noir);
        s.lineTo(q + 0.5, -5.5, Noir);
        s.lineTo(q + 0.5, -8.5, Noir);
        // Filled within its own outline's box: a head laid out past the others
        // never floods the keyboard.
        if (assezLarge(s, (c - 0.5) - (q + 0.5)))
            s.floodFillDans((q + c) / 2, GraineDiese, Noir, RemplissageClavier, std::min(q, c), -10.5, std::max(q, c),
                            -5.5);
        q = c;
    }
    s.setFillStyle(StyleRemplissage::Transparent);
    // Markers and dashed lines beyond S are hidden, so ones left from a larger layout are not
    // drawn.
    for (int m = 26 + S; m < NbMarqueurs; ++m) CL.Dek[static_cast<std::size_t>(m)].visible = false;
    for (int i = S; i < NbFenetres; ++i) CL.LindieseVisible[static_cast<std::size_t>(i)] = false;
    const int k = CL.ToucheCourante;
    if (k >= 0 && k < NbFenetres) {
        const FenetreTouche &f = CL.Fenetre[static_cast<std::size_t>(k)];
        // The width control of the current key is placed at its window's centre, 0.3 mm past top +
        // height.
        CL.LargCentreX = f.left + f.width / 2;
        CL.LargTop = f.top + f.height + 0.3;
    }
    // Overdraws in the background colour the y = -2 edges of the window boxes just drawn.
    s.line(0.7, -2, L - 0.5, -2, s.backColor());
    // Ticks run from HSC/2 + H/10 over a further Het/2. For example, HSC = 10, H = 20, Het = 6
    // gives y1 = 7 and y2 = 10.
    const double y1 = valD(Param::DefC_HSC) / 2 + valD(Param::DefC_H) / 10;
    const double y2 = y1 + valD(Param::DefC_Het) / 2;
    // The tangents' places: marks to set them by, not edges to cut.
    const ElementTrace repere(s, ElementConstruction);
    // At most 42 tangents are drawn; a negative count draws none.
    for (int t = 0; t < std::clamp(CL.NbTouches, 0, 42); ++t) s.line(PosTangente(t), y1, PosTangente(t), y2, Noir);
}

void CL_DessineTouche(Surface &s) {
    if (charge()) return;
    const double L = LongueurVibrante();
    const int M = CL.NbBasses;
    // Heads start at yT = -42 and reach P/10 further at yB.
    const double yT = -42, yB = -42 + valD(Param::DefC_P) / 10;
    // Marker 0 stands 1 mm before the offset start of the first lower head.
    CL.Dek[0].x = CL.TeteDebut[0] + D.DecalTouche[0] - 1;
    CL.Dek[0].y = -4.7;
    CL.Dek[0].visible = true;
    auto A = [](int j) { return CL.FenGauche[static_cast<std::size_t>(j)]; };
    auto B = [](int j) { return CL.FenDroite[static_cast<std::size_t>(j)]; };
    // Heads are inset 0.5 at each end; only the first lower head takes its offset DecalTouche[0].
    auto HS = [](int j) { return CL.TeteDebut[static_cast<std::size_t>(j)] + 0.5 + (j == 0 ? D.DecalTouche[0] : 0); };
    auto HE = [](int j) { return CL.TeteFin[static_cast<std::size_t>(j)] - 0.5; };
    if (M > 0) {
        // The first key's start side is drawn here because the loop draws start sides only for j >
        // 0.
        s.line(A(0), yB, HS(0), yB, Noir);
        s.lineTo(HS(0), s.estPlan() ? yT + 2.5 : yT + 2.2, Noir); // see the sides below
    }
    s.setFillStyle(StyleRemplissage::Plein);
    s.setFillColor(RemplissageClavier);
    for (int j = 0; j < M; ++j) {
        const double a = A(j), b = B(j), hs = HS(j), he = HE(j);
        // A head is drawn only when its inset end lies past its inset start: two rounded corners
        // 2.5 mm wide joined along yT.
        const bool tete = he > hs;
        if (tete) {
            s.setCurrent(he - 2.5, yT);
            s.lineTo(he - 1.25, yT + 0.5, Noir);
            s.lineTo(he - 0.5, yT + 1.2, Noir);
            s.lineTo(he, yT + 2.5, Noir);
            s.setCurrent(hs + 2.5, yT);
            s.lineTo(hs + 1.25, yT + 0.5, Noir);
            s.lineTo(hs + 0.5, yT + 1.2, Noir);
            s.lineTo(hs, yT + 2.5, Noir);
            s.line(he - 2.5, yT, hs + 2.5, yT, Noir);
        }
        if (b > a) {
            s.line(a, yB, a, -12.5, Noir);
            s.lineTo(b, -12.5, Noir);
            s.lineTo(b, yB, Noir);
            s.box(a, yB, b, -12.5, Noir);
        }
        if (!tete) continue;
        // The sides meet the rounded corners 0.3 mm below where the screen stops
        // them; a plan stops them at the corner, leaving no spur to cut.
        const double coin = s.estPlan() ? yT + 2.5 : yT + 2.2;
        // End side.
        if (j < M - 1 && CL.TeteFin[static_cast<std::size_t>(j)] > A(j + 1)) {
            double g = A(j + 1) - 1, d = 9.5;
            if (b > g) {
                g = A(j + 1);
                d = profondeurEncoche(he - b);
            }
            s.line(b, yB, g, yB, Noir);
            s.lineTo(g, yT + d, Noir);
            s.lineTo(he, yT + 4, Noir);
        } else if (j > 0 && he < b) {
            s.line(b, yB, b, yB - 3, Noir);
            s.lineTo(he, yB - 8.5, Noir);
        } else {
            s.line(b, yB, he, yB, Noir);
        }
        s.lineTo(he, coin, Noir);
        // Start side.
        if (j > 0) {
            if (hs > a) {
                s.line(a, yB, a, yB - 3, Noir);
                s.lineTo(hs, yB - 8.5, Noir);
            } else if (CL.TeteDebut[static_cast<std::size_t>(j)] < B(j - 1)) {
                double g = B(j - 1) + 1, d = 9.5;
                if (a < g) {
                    g = B(j - 1);
                    d = profondeurEncoche(a - hs);
                }
                s.line(a, yB, g, yB, Noir);
                s.lineTo(g, yT + d, Noir);
                s.lineTo(hs, yT + 4, Noir);
            } else {
                s.line(a, yB, hs, yB, Noir);
            }
            s.lineTo(hs, coin, Noir);
        }
    }
    s.setFillStyle(StyleRemplissage::Transparent);
    {
        // The scope limits the ElementCadre tag to the two frame boxes.
        const ElementTrace cadre(s, ElementCadre); // around the plan, not a part
        s.box(0, 0, L, -45, Noir);
        s.box(0.5, -0.5, L - 0.5, -44.7, Rouge);
    }
    s.setFillStyle(StyleRemplissage::Plein);
    s.setFillColor(Noir);
    s.setFontSize(7);
    for (int j = 0; j < M; ++j) {
        const double td = CL.TeteDebut[static_cast<std::size_t>(j)], tf = CL.TeteFin[static_cast<std::size_t>(j)];
        // A head is filled black only when it is wide enough, bounded by the union of head and
        // stem. Its caption shows TeteFin - TeteDebut rounded to two places, at y = -51.
        if (HE(j) > HS(j) && assezLarge(s, HE(j) - HS(j)))
            s.floodFillDans((td + tf) / 2, GraineBasse, Noir, Noir, std::min(HS(j) - 0.5, A(j)), yT,
                            std::max(HE(j) + 0.5, B(j)), yB);
        s.setCurrent(td + 1, -51);
        s.print(TexteNombre(ArrondiV(tf - td, 2)), Noir);
    }
    s.setFontSize(8);
    s.setFillStyle(StyleRemplissage::Transparent);
    // The fill colour is set back to RemplissageClavier for later drawings.
    s.setFillColor(RemplissageClavier);
    // A background-coloured line at y = -12, drawn last, runs over every stem.
    s.line(1, -12, L - 1, -12, s.backColor());
}

void CL_Vue(Surface &s) {
    const double L = LongueurVibrante();
    s.setScale(-10, ClavierHaut, L + 30, ClavierHauteur);
    // The background of every view, "Fond blanc" included.
    s.setBackColor(couleurFond());
    s.clear();
    if (charge()) return;
    s.setAntialias(false);
    s.setDrawWidth(1);
    s.setDrawStyle(StyleTrait::Plein);
    s.setForeColor(Noir);
    disposeTouches();
    CL_dessine(s);
    CL_DessineTouche(s);
    // The temperament the tangents are set for, along the bottom edge, below
    // the keys and the width controls.
    if (const std::string t = legendeTemperament(); !t.empty()) {
        s.setFontSize(8);
        s.setCurrent(0, ClavierHaut + ClavierHauteur - s.textHeight(t) - 0.5);
        s.print(t, Noir);
    }
    // The controls are drawn last so they lie over the keys.
    dessineControles(s);
}

void BEZ() {
    if (Surface *b = surfaceBEZ()) {
        // An exception while drawing the box is swallowed, so the hooks and the keyboard tab still
        // refresh.
        try {
            BEZ_Dessine(*b);
        } catch (...) {
        }
        if (rafraichitBEZ()) rafraichitBEZ()();
    }
    // The keyboard tab is redrawn even when no box surface is set.
    dessineOnglet(OngletClavier);
    if (rafraichitClavier()) rafraichitClavier()();
}

void initVueClavier() {
    initClavier();
    enregistreProcedureVue(OngletClavier, [](Surface &s) { CL_Vue(s); });
}

bool GrandeurReelle() { return V.GrandeurReelle; }
double LargeurReelleTwips() { return largeurReelleTwips(); }
// The real width in twips is converted and rounded to whole pixels.
int LargeurReellePixels() { return static_cast<int>(std::lround(pixelsDeTwips(largeurReelleTwips()))); }
std::string TexteToutVoir() { return legendeToutVoir(); }
