/*
 * Manages the frames, zoom read-outs, overlays and mouse gestures of the drawing tabs. Each tab's
 * zoom lives in V and gives a frame 280 / zoom units wide: dimensions derives the width and
 * height, and applique installs them on the tab's surface, flipping a mirrored profile, then
 * places the axes in the tab's overlay. The read-out setters store text in one shared Lectures and
 * tell every listener. The mouse handlers run press, move, release: the press records an anchor
 * and a pointer mode in the overlay, moves update the rectangle or origin line, and the release
 * applies the zoom, pan or origin shift, then redraws.
 */
#include "views/view_frame.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "views/edit_hooks.h"
#include "geometry/outline_curve.h"
#include "views/redraw.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

// When 1, the profile frame is mirrored in X by applique, and the rectangle, origin and Ctrl-click
// gestures are refused on the profile tab.
int ProfilRetourne = 0;

namespace {
// Upper bound on a zoom after two-decimal rounding; the rectangle and Ctrl-click zooms also
// compare the unrounded value with it.
constexpr double kZoomMax = 10;
constexpr double kZoomMin = 0.01;

// The last press position in scale units; the release pans, zooms and centres from it.
struct EtatSouris {
    double ancreX = 0, ancreY = 0;
};
// One anchor serves every tab, so a press on any tab overwrites it.
EtatSouris &souris() {
    static EtatSouris e;
    return e;
}

Lectures &lecturesMod() {
    static Lectures l;
    return l;
}
std::map<int, std::function<void()>> &ecouteurs() {
    static std::map<int, std::function<void()>> e;
    return e;
}
void signaleLectures() {
    // A listener may remove itself while being told: iterate over a copy.
    auto copie = ecouteurs();
    for (auto &[id, f] : copie)
        if (f) f();
}

// One overlay-refresh callback per tab 0..3, set by setRafraichitSurcouche and empty until then.
std::array<std::function<void()>, 4> &rafraichisseurs() {
    static std::array<std::function<void()>, 4> r;
    return r;
}

bool fini(double v) { return std::isfinite(v); }

// A zoom the frames may take: finite, and its two-decimal rounding within the
// bounds the read-out can show and the frame can hold.
bool zoomAdmissible(double z) {
    if (!fini(z) || z <= 0) return false;
    // Example: 0.004 rounds to 0.00 and is refused; 10.004 rounds to 10.00 and passes, though it
    // exceeds kZoomMax unrounded.
    const double r = ArrondiV(z, 2);
    return r >= kZoomMin && r <= kZoomMax;
}

// The width and height of the frame for the zoom of the tab.
bool dimensions(int onglet, Hauteur h, double &W, double &H) {
    Surface *s = surfaceVue(onglet);
    double *z = zoomVue(onglet);
    // A surface with zero pixel width is refused by surfaceUtilisable, so the aspect division
    // below never divides by zero.
    if (!surfaceUtilisable(s) || !z || !fini(*z) || *z <= 0) return false;
    // Example: zoom 0.5 gives W = 560; a fixed height is then 360, otherwise H follows the pixel
    // aspect, so an 800 by 400 surface gives 280.
    W = 280 / *z;
    H = h == Hauteur::Fixe ? 180 / *z : W * s->pixelHeight() / s->pixelWidth();
    return fini(W) && fini(H) && W > 0 && H > 0;
}

// Rejects non-finite values but not a zero or negative size; only the mirrored profile turns a
// positive width negative.
bool applique(int onglet, double gauche, double haut, double W, double H) {
    Surface *s = surfaceVue(onglet);
    if (!surfaceUtilisable(s) || !fini(gauche) || !fini(haut) || !fini(W) || !fini(H)) return false;
    // A mirrored profile stays mirrored whatever frame it is given: the same range of X,
    // from right to left.
    if (onglet == OngletProfil && ProfilRetourne == 1 && W > 0) {
        // Example: left 0 and width 100 become left 100 and width -100, so X runs from 100 down to
        // 0 across the surface.
        gauche += W;
        W = -W;
    }
    s->setScale(gauche, haut, W, H);
    // Runs after setScale because placeAxes reads the new frame edges from the surface.
    placeAxes(onglet);
    return true;
}

void formate(std::string &dst, double v) { dst = FormatDouble(v); }
} // namespace

// ---- views --------------------------------------------------------------------

std::string legendeOnglet(int onglet) {
    // Unknown tabs get an empty caption.
    switch (onglet) {
    case OngletDessus: return "Dessus";
    case OngletProfil: return "Profil";
    case OngletArriere: return "Arri\xC3\xA8re";
    case Onglet3D: return "...3d...";
    case OngletClavier: return "Clavier";
    default: return "";
    }
}

// Returns a pointer into V so callers change the zoom in place; null for Clavier and any other
// tab, which callers treat as having no zoom.
double *zoomVue(int onglet) {
    switch (onglet) {
    case OngletDessus: return &V.ZoomD;
    case OngletProfil: return &V.ZoomP;
    case OngletArriere: return &V.ZoomA;
    case Onglet3D: return &V.Zoom3D;
    default: return nullptr;
    }
}

// ---- read-outs ----------------------------------------------------------------------

const Lectures &lectures() { return lecturesMod(); }
// Each setter replaces one field and tells every listener, even when the text is unchanged.
void setLectureZoomTexte(const std::string &t) {
    lecturesMod().zoom = t;
    signaleLectures();
}
void setLecturePosition(const std::string &t) {
    lecturesMod().position = t;
    signaleLectures();
}
void setLectureSouris(const std::string &t) {
    lecturesMod().souris = t;
    signaleLectures();
}
// Ids start at 1 and increase on each call, so removing one id never removes a listener added
// later.
int ajouteEcouteurLectures(std::function<void()> f) {
    static int prochain = 1;
    ecouteurs()[prochain] = std::move(f);
    return prochain++;
}
void retireEcouteurLectures(int id) { ecouteurs().erase(id); }

// The rear view's prefix differs by context in spacing and case; callers pick the context to get
// one of these exact texts.
std::string prefixeZoom(int onglet, Contexte c) {
    switch (onglet) {
    case OngletDessus: return "DZoom = ";
    case OngletProfil: return "PZoom = ";
    case Onglet3D: return "XZoom = ";
    case OngletArriere:
        switch (c) {
        case Contexte::Dispatcher: return "AZoom= ";
        case Contexte::Onglet: return "AZoom=";
        case Contexte::Centrage: return "AZoom = ";
        case Contexte::Souris: return "Azoom = ";
        }
        // Reached only for a Contexte value outside the four cases.
        return "AZoom= ";
    default: return "";
    }
}

void lectureZoom(int onglet, Contexte c) {
    double *z = zoomVue(onglet);
    if (!z) return;
    // Rounds the stored zoom itself to two decimals before formatting, so the read-out and V hold
    // the same value.
    Arrondi(*z, 2);
    std::string n;
    formate(n, *z);
    setLectureZoomTexte(prefixeZoom(onglet, c) + n);
}

// Draws dotted green lines on multiples of 10 across the frame, then leaves the surface in solid
// style.
void Quadrillage(Surface &s) {
    const double L = s.ScaleLeft(), T = s.ScaleTop(), W = s.ScaleWidth(), H = s.ScaleHeight();
    if (!std::isfinite(L) || !std::isfinite(T) || !std::isfinite(W) || !std::isfinite(H)) return;
    const Couleur vert = RGBc(0, 255, 0);
    s.setDrawStyle(StyleTrait::Pointille);
    // Loop from the smaller edge to the larger one, so a mirrored frame (negative
    // width or height) still gets its grid.
    const double y0 = std::fmin(T, T + H), y1 = std::fmax(T, T + H);
    const double x0 = std::fmin(L, L + W), x1 = std::fmax(L, L + W);
    // Guard against a frame so wide that the grid would be millions of lines.
    if ((y1 - y0) / 10 < 100000 && (x1 - x0) / 10 < 100000) {
        // Example: top -93 and height 180 give y0 = -93 and y1 = 87; lines start at -100 and stop
        // at 80, the 1e-9 keeping an edge line despite rounding drift.
        for (double y = 10 * std::floor(y0 / 10); y <= y1 + 1e-9; y += 10) {
            s.line(L, y, L + W, y, vert);
        }
        for (double x = 10 * std::floor(x0 / 10); x <= x1 + 1e-9; x += 10) {
            s.line(x, T, x, T + H, vert);
        }
    }
    s.setDrawStyle(StyleTrait::Plein);
}

// ---- overlays -----------------------------------------------------------------------

Surcouche &surcouche(int onglet) {
    // One overlay per tab 0..3; any other index falls back to tab 0's overlay.
    static std::array<Surcouche, 4> s;
    if (onglet < 0 || onglet > 3) onglet = 0;
    return s[static_cast<std::size_t>(onglet)];
}

// Out-of-range tabs are ignored.
void setRafraichitSurcouche(int onglet, std::function<void()> f) {
    if (onglet >= 0 && onglet <= 3) rafraichisseurs()[static_cast<std::size_t>(onglet)] = std::move(f);
}

void rafraichitSurcouche(int onglet) {
    if (onglet < 0 || onglet > 3) return;
    auto &f = rafraichisseurs()[static_cast<std::size_t>(onglet)];
    if (f) f();
}

// Draws a curve preview through the tab's line-posing callback, or stores the pieces in its
// overlay when none is set; iq is handed to minicourbe by reference.
static void previsualise(int onglet, double X0, double Y0, double X1, double Y1, double X2, double Y2, double X3,
                         double Y3, int &iq) {
    PoseLigne pose = vueEditable(onglet).poseLigne;
    if (!pose) {
        // No widget yet: keep the pieces in the overlay state all the same.
        pose = [onglet](int k, double x1, double y1, double x2, double y2) {
            // Only pieces 1..42: piece 0 is the vertical axis line that placeAxes positions.
            if (k < 1 || k > 42) return;
            surcouche(onglet).ligneV[static_cast<std::size_t>(k)] = {x1, y1, x2, y2, true};
        };
    }
    minicourbe(pose, X0, Y0, X1, Y1, X2, Y2, X3, Y3, iq);
    if (vueEditable(onglet).rafraichitSurcouche) vueEditable(onglet).rafraichitSurcouche();
}

void minicourbeD(double X0, double Y0, double X1, double Y1, double X2, double Y2, double X3, double Y3, int &iq) {
    previsualise(OngletDessus, X0, Y0, X1, Y1, X2, Y2, X3, Y3, iq);
}
void minicourbeP(double X0, double Y0, double X1, double Y1, double X2, double Y2, double X3, double Y3, int &iq) {
    previsualise(OngletProfil, X0, Y0, X1, Y1, X2, Y2, X3, Y3, iq);
}
void minicourbeA(double X0, double Y0, double X1, double Y1, double X2, double Y2, double X3, double Y3, int &iq) {
    previsualise(OngletArriere, X0, Y0, X1, Y1, X2, Y2, X3, Y3, iq);
}

void cachePieces(int onglet, int premier, int dernier) {
    if (!estEditable(onglet)) return;
    VueEditable &v = vueEditable(onglet);
    for (int k = std::max(premier, 1); k <= std::min(dernier, 42); ++k) {
        if (v.cacheLigne) v.cacheLigne(k);
        else surcouche(onglet).ligneV[static_cast<std::size_t>(k)].visible = false;
    }
    if (v.rafraichitSurcouche) v.rafraichitSurcouche();
}

// ---- frames -------------------------------------------------------------------------

bool surfaceUtilisable(const Surface *s) { return s && s->pixelWidth() > 0 && s->pixelHeight() > 0; }

void placeAxes(int onglet) {
    if (!estEditable(onglet)) return;
    Surface *s = surfaceVue(onglet);
    if (!s) return;
    Surcouche &o = surcouche(onglet);
    const double L = s->ScaleLeft(), T = s->ScaleTop(), W = s->ScaleWidth();
    o.ligneH.x1 = L;
    o.ligneH.x2 = L + W;
    o.ligneH.y1 = o.ligneH.y2 = 0;
    // The horizontal axis is shown only while the grid is on, as Cde_Grille also sets it.
    o.ligneH.visible = V.AfficheGrille == 1;
    // Line 0 spans the frame's width vertically: the width exceeds the height here.
    Trait &v = o.ligneV[0];
    if (o.pointeur != Pointeur::Origine) v.x1 = v.x2 = 0;
    v.y1 = T;
    v.y2 = T + W;
    rafraichitSurcouche(onglet);
}

// Keeps the given top-left corner and recomputes the size from the current zoom; false when the
// surface or zoom is unusable.
bool rafraichitCadre(int onglet, Hauteur h, double haut, double gauche) {
    double W, H;
    if (!dimensions(onglet, h, W, H)) return false;
    return applique(onglet, gauche, haut, W, H);
}

void cadreParDefaut(int onglet) {
    if (!estVueDessin(onglet)) return;
    double W, H;
    if (!dimensions(onglet, Hauteur::Proportionnelle, W, H)) return;
    // Example: W = 400 puts X from -200 to 200 on the rear view and from -40 to 360 elsewhere; Y
    // is centred on 0.
    applique(onglet, onglet == OngletArriere ? -W / 2 : -W / 10, -H / 2, W, H);
}

// Each press multiplies or divides the zoom by 1.2; zooming in is refused above 5, and a frame
// that cannot be computed restores the old zoom.
static void zoomBouton(bool plus) {
    const int o = V.OngletCourant;
    double *z = zoomVue(o);
    if (!z) return; // "Clavier" and the hidden tabs
    if (plus && *z > 5) return;
    double cx = 0, cy = 0;
    if (estEditable(o)) {
        // The focus marker sits on the current node.
        cx = vueEditable(o).focusX;
        cy = vueEditable(o).focusY;
    }
    const double ancien = *z;
    *z = plus ? *z * 1.2 : *z / 1.2;
    double W, H;
    if (!dimensions(o, Hauteur::Proportionnelle, W, H)) {
        *z = ancien;
        return;
    }
    // Editable views centre the new frame on the focus node, the others on the origin.
    if (estEditable(o)) applique(o, cx - W / 2, cy - H / 2, W, H);
    else applique(o, -W / 2, -H / 2, W, H);
    dessineOnglet(o);
    lectureZoom(o, Contexte::Dispatcher);
}

void Cde_Zoomp() { zoomBouton(true); }
void Cde_Zoomm() { zoomBouton(false); }

void reinitialise3D() {
    // Fixed 3D zoom and a fixed-height frame whose left edge is X = -100.
    V.Zoom3D = 0.4;
    double W, H;
    if (dimensions(Onglet3D, Hauteur::Fixe, W, H)) applique(Onglet3D, -100, -H / 2, W, H);
}

void centrage(int o) {
    if (o == OngletDessus || o == OngletProfil) {
        Surface *s = surfaceVue(o);
        if (!surfaceUtilisable(s)) return;
        // Keeps the outline index within 1..9 whatever NbPts holds.
        const int n = std::clamp(D.NbPts, 1, 9);
        double debut;
        // When CrosseTrad is set, the view starts at the leftmost of PtDX[10] and every pegbox
        // point and handle.
        if (D.CrosseTrad) {
            double m = D.PtDX[10];
            const int nc = std::clamp(static_cast<int>(val(Param::Def_Crosse)), 0, 11);
            for (int k = 0; k < nc; ++k)
                m = std::min({m, D.CrossePX[k], D.CrosseAX[k], D.CrosseDX[k]});
            debut = m;
        } else {
            debut = D.PtDX[0];
        }
        const double etendue = D.PtDX[n] - debut;
        // Example: an outline from 0 to 370 gives W = 400, zoom 0.7, and a frame from X = -10 to
        // 390.
        const double W = etendue + 30;
        // A degenerate outline keeps the frame it has.
        if (fini(etendue) && etendue > 0 && zoomAdmissible(280 / W)) {
            double *z = zoomVue(o);
            *z = 280 / W;
            const double H = W * s->pixelHeight() / s->pixelWidth();
            applique(o, debut - 10, -H / 2, W, H);
        }
        lectureZoom(o, Contexte::Centrage);
        dessineOnglet(o);
        if (o == OngletDessus) {
            // When Chargement is 2 the profile takes the top view's left edge, so both views line
            // up in X.
            if (D.Chargement == 2) {
                Surface *p = surfaceVue(OngletProfil);
                if (surfaceUtilisable(p)) {
                    p->setScale(s->ScaleLeft(), p->ScaleTop(), p->ScaleWidth(), p->ScaleHeight());
                    placeAxes(OngletProfil);
                }
            }
            Surface *a = surfaceVue(OngletArriere);
            if (surfaceUtilisable(a) && V.ZoomA > 0) {
                // The rear view keeps its X range; only its top moves to -80 / ZoomA.
                a->setScale(a->ScaleLeft(), -80 / V.ZoomA, a->ScaleWidth(), a->ScaleHeight());
                placeAxes(OngletArriere);
            }
        }
    } else if (o == OngletArriere) {
        // Example: zoom 0.75 puts the left edge at -186.67 and the top at -106.67.
        V.ZoomA = 0.75;
        double W, H;
        if (dimensions(o, Hauteur::Proportionnelle, W, H)) applique(o, -140 / V.ZoomA, -80 / V.ZoomA, W, H);
        lectureZoom(o, Contexte::Centrage);
        dessineOnglet(o);
    } else if (o == Onglet3D) {
        // The 3D reset, as its release in reset mode does.
        reinitialise3D();
        surcouche(o).pointeur = Pointeur::Defaut;
        lectureZoom(o, Contexte::Dispatcher);
        surcouche(o).rectVisible = false;
        dessineOnglet(o);
    }
}

void Cde_aucentre() { centrage(V.OngletCourant); }

// Resets every tab's default frame, then recentres the visible tab; Chargement 2 is cleared only
// after centrage has used it to align the profile.
void formResize() {
    for (int o = 0; o <= 3; ++o) cadreParDefaut(o);
    centrage(V.OngletCourant);
    if (D.Chargement == 2) D.Chargement = 0;
    dessine();
}

// ---- mouse protocol --------------------------------------------------------------------

double AncreX() { return souris().ancreX; }
double AncreY() { return souris().ancreY; }

double pasNudge(int onglet, int bouton, int shift) {
    if (shift == 1) return 0.1;
    if (onglet == OngletArriere) {
        const double za = V.ZoomA > 0 ? V.ZoomA : 0.75;
        return (bouton == 1 ? 0.5 : 2.5) / za;
    }
    return bouton == 1 ? 1 : 5;
}

static bool retourne(int onglet) { return onglet == OngletProfil && ProfilRetourne == 1; }

// The shift code picks the gesture: 3 with button 1 starts a zoom rectangle, 4 a pan, 1 on the top
// or profile view the origin line, and 3 with button 2 on the 3D view a reset.
void sourisPresse(int onglet, int bouton, int shift, double x, double y) {
    if (!estVueDessin(onglet) || !fini(x) || !fini(y)) return;
    souris().ancreX = x;
    souris().ancreY = y;
    Surcouche &o = surcouche(onglet);
    if (shift == 3 && bouton == 1 && !retourne(onglet)) {
        o.rectX = x;
        o.rectY = y;
        // The 0.5 starting size keeps rectL nonzero, so a release with no move still yields a
        // finite scale factor.
        o.rectL = o.rectH = 0.5;
        o.rectVisible = true;
    }
    if (shift == 4 && bouton == 1) o.pointeur = Pointeur::Panoramique;
    if (shift == 1 && bouton == 1 && (onglet == OngletDessus || onglet == OngletProfil) && !retourne(onglet)) {
        o.pointeur = Pointeur::Origine;
        Surface *s = surfaceVue(onglet);
        Trait &l = o.ligneV[0];
        l.x1 = l.x2 = x;
        if (s) {
            l.y1 = s->ScaleTop();
            // Spans the frame's width vertically, as placeAxes does.
            l.y2 = s->ScaleTop() + s->ScaleWidth();
        }
        l.visible = true;
    }
    if (onglet == Onglet3D && shift == 3 && bouton == 2) o.pointeur = Pointeur::Reinitialise;
    rafraichitSurcouche(onglet);
}

void sourisDeplace(int onglet, int, int, double x, double y) {
    if (!estVueDessin(onglet) || !fini(x) || !fini(y)) return;
    if (estEditable(onglet)) {
        Arrondi(x, 2);
        Arrondi(y, 2);
        setLectureSouris("X = " + FormatDouble(x) + " .. Y = " + FormatDouble(y));
    }
    Surcouche &o = surcouche(onglet);
    bool change = false;
    if (o.rectVisible) {
        const double ax = souris().ancreX, ay = souris().ancreY;
        o.rectL = std::fabs(x - ax);
        // The rectangle keeps a 28 to 18 width-to-height ratio, the 280 by 180 fixed frame's; only
        // the X drag sets its size, so a 56-wide drag gives 36.
        o.rectH = std::fabs((x - ax) * 18 / 28);
        o.rectX = x < ax ? x : ax;
        // Dragged below the anchor in Y, the rectangle ends at the anchor; otherwise it starts
        // there.
        o.rectY = y < ay ? ay - o.rectH : ay;
        change = true;
    }
    if ((onglet == OngletDessus || onglet == OngletProfil) && o.pointeur == Pointeur::Origine) {
        o.ligneV[0].x1 = o.ligneV[0].x2 = x;
        change = true;
    }
    if (change) rafraichitSurcouche(onglet);
}

// Subtracts dx from every X coordinate the top and profile views share, and
// from the pegbox points: the released position becomes X = 0.
static void decaleOrigine(double dx) {
    // The same shift applied to every shared X array keeps the top and profile outlines consistent
    // with each other.
    for (Tab13 *t : {&D.PtPX, &D.DepPX, &D.ArrPX, &D.DepAX, &D.PtDX, &D.DepDX, &D.ArrDX, &D.ArrAX})
        for (double &v : *t) v -= dx;
    // Shifts pegbox entries 0 through Def_Crosse, clamped to 10.
    const int nc = std::clamp(static_cast<int>(val(Param::Def_Crosse)), 0, 10);
    for (int k = 0; k <= nc; ++k) {
        D.CrossePX[k] -= dx;
        D.CrosseAX[k] -= dx;
        D.CrosseDX[k] -= dx;
    }
}

// Resolves the gesture in order: rectangle zoom, 3D reset, Ctrl-click zoom, pan, origin shift,
// else a plain click passed to the edit hook; every path except non-finite input and a dropped
// rectangle ends with a redraw.
void sourisRelache(int onglet, int bouton, int shift, double x, double y) {
    if (!estVueDessin(onglet)) return;
    Surcouche &o = surcouche(onglet);
    Surface *s = surfaceVue(onglet);
    double *z = zoomVue(onglet);
    if (!fini(x) || !fini(y) || !z) {
        o.rectVisible = false;
        o.pointeur = Pointeur::Defaut;
        rafraichitSurcouche(onglet);
        return;
    }
    const double ax = souris().ancreX, ay = souris().ancreY;
    const bool usable = surfaceUtilisable(s);
    if (o.rectVisible) {
        // Example: a 560-wide frame and a 56-wide rectangle give f = 10, so zoom 0.5 becomes 5 and
        // the rectangle's corner becomes the frame's top-left.
        const double f = usable && o.rectL != 0 ? s->ScaleWidth() / o.rectL : 0;
        // The unrounded product is checked too, because zoomAdmissible's rounding alone would let
        // a value just above 10 through.
        if (!usable || o.rectL == 0 || !zoomAdmissible(*z * f) || *z * f > kZoomMax) {
            // Dropped: no redraw.
            o.rectVisible = false;
            rafraichitSurcouche(onglet);
            return;
        }
        *z *= f;
        double W, H;
        if (dimensions(onglet, Hauteur::Fixe, W, H)) applique(onglet, o.rectX, o.rectY, W, H);
    } else if (onglet == Onglet3D && o.pointeur == Pointeur::Reinitialise) {
        reinitialise3D();
        o.pointeur = Pointeur::Defaut;
    } else if ((bouton == 1 || bouton == 2) && shift == 2 && !retourne(onglet)) {
        // Ctrl+click: no limit of 5 here, but never beyond the rectangle's 10.
        const double nz = bouton == 1 ? *z * 1.2 : *z / 1.2;
        // Refused zooms leave the frame unchanged but still redraw below.
        if (zoomAdmissible(nz) && nz <= kZoomMax) {
            const double ancien = *z;
            *z = nz;
            double W, H;
            if (dimensions(onglet, Hauteur::Fixe, W, H)) {
                // The pressed point (the released one on the 3D view) comes to the centre.
                const double cx = onglet == Onglet3D ? x : ax, cy = onglet == Onglet3D ? y : ay;
                applique(onglet, cx - W / 2, cy - H / 2, W, H);
            } else {
                *z = ancien;
            }
        }
    } else if (o.pointeur == Pointeur::Panoramique) {
        o.pointeur = Pointeur::Defaut;
        if (usable)
            applique(onglet, s->ScaleLeft() + ax - x, s->ScaleTop() + ay - y, s->ScaleWidth(), s->ScaleHeight());
    } else if (o.pointeur == Pointeur::Origine && (onglet == OngletDessus || onglet == OngletProfil)) {
        o.pointeur = Pointeur::Defaut;
        // Only the frame's left edge and the design's X move: the horizontal axis
        // line stays as it was.
        if (usable) s->setScale(s->ScaleLeft() - x, s->ScaleTop(), s->ScaleWidth(), s->ScaleHeight());
        Trait &l = o.ligneV[0];
        l.x1 = l.x2 = 0;
        l.visible = false;
        decaleOrigine(x);
    } else if (bouton != 4 && estEditable(onglet)) {
        // A plain click: the step nudge of the current handle.
        try {
            // Exceptions from the hook are swallowed so the redraw below still runs.
            if (crochetsEdition().clicSurface) crochetsEdition().clicSurface(onglet, x, y, bouton, shift);
        } catch (...) {
        }
    }
    o.rectVisible = false;
    dessineOnglet(onglet);
    // Editable tabs use the Souris context, which changes only the rear view's prefix.
    lectureZoom(onglet, estEditable(onglet) ? Contexte::Souris : Contexte::Dispatcher);
    rafraichitSurcouche(onglet);
}

// ---- display toggles ----------------------------------------------------------------------

static void bascule(int &v) { v = v == 0 ? 1 : 0; }

void Cde_Grille() {
    // The horizontal axes of tabs 0..2 follow the grid flag, as placeAxes sets them.
    bascule(V.AfficheGrille);
    for (int o = 0; o <= 2; ++o) {
        surcouche(o).ligneH.visible = V.AfficheGrille == 1;
        rafraichitSurcouche(o);
    }
    dessine();
}

void Cde_Touches() {
    bascule(V.AfficheTouches);
    // Only the top view shows keys: it is redrawn even when another tab is visible.
    dessineOnglet(OngletDessus);
}

void Cde_Cordes() {
    bascule(V.AfficheCordes);
    dessine();
}

void Cde_pointil() {
    bascule(V.AfficheCoupes);
    dessine();
}

// ---- focus blink ---------------------------------------------------------------------------

void clignoteFocus() {
    const int o = V.OngletCourant;
    if (!estEditable(o)) return;
    VueEditable &v = vueEditable(o);
    // Alternates between two border colours on each call; any other value goes to the first.
    v.focusBord = v.focusBord == 0x0080FFu ? 0x00FFFFu : 0x0080FFu;
    if (v.rafraichitSurcouche) v.rafraichitSurcouche();
    rafraichitSurcouche(o);
}

// ---- keyboard real size ------------------------------------------------------------------------

namespace {
double &pointsParPouce() {
    static double p = 96;
    return p;
}
} // namespace

void setPointsParPouceEcran(double dpi) {
    // Non-finite values and those outside 24..1200 are ignored, keeping the previous value, 96 at
    // start.
    if (std::isfinite(dpi) && dpi >= 24 && dpi <= 1200) pointsParPouce() = dpi;
}

// Example: 96 dpi gives 12 / (1440 / 96) = 0.8, 1440 being twips per inch.
double FacteurEcran() { return 12.0 / (1440.0 / pointsParPouce()); }

// Example: DefC_LV 400 gives 42.3 times 230 divided by 0.8, about 12161 twips at 96 dpi.
double largeurReelleTwips() { return 42.3 * (valD(Param::DefC_LV) / 2 + 30) / FacteurEcran(); }

const std::string &legendeToutVoir() {
    static const std::string toutVoir = "Tout Voir..", grandeurReelle = "Grandeur R\xC3\xA9" "elle";
    // Returns the caption of the mode the button switches to, not the current one.
    return V.GrandeurReelle ? toutVoir : grandeurReelle;
}

GeometrieClavier tailleClavier() {
    GeometrieClavier t;
    if (V.GrandeurReelle) {
        t.largeurTwips = largeurReelleTwips();
        // In real size the left edge is DefC_IM tenths of the gap between the reference width and
        // the keyboard's, and the view scrolls.
        t.gaucheTwips = valD(Param::DefC_IM) / 10 * (LargeurRef - t.largeurTwips);
        t.defilement = true;
    } else {
        t.largeurTwips = LargeurRef / FacteurEcran();
        t.gaucheTwips = 30;
        t.defilement = false;
    }
    return t;
}

GeometrieClavier Cde_ToutVoir() {
    // Toggled first so tailleClavier computes the geometry of the new mode.
    V.GrandeurReelle = !V.GrandeurReelle;
    const GeometrieClavier t = tailleClavier();
    if (Surface *s = surfaceVue(OngletClavier)) {
        const double W = valD(Param::DefC_LV) / 2 + 30;
        // Real size keeps the current left edge for scrolling; the full view starts at -10.
        const double L = t.defilement ? s->ScaleLeft() : -10;
        s->setScale(L, s->ScaleTop(), W, s->ScaleHeight());
    }
    dessineOnglet(OngletClavier);
    return t;
}
