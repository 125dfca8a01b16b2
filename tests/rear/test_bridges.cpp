/*
 * Tests the rear view's bridge code without widgets: snapping outline ends, drawing bridges into a
 * RecordingSurface, the grid and caption rules, outline counts and marker visibility, handle
 * commands, the bridge file and the default design. ChevaletsTest loads the test instrument,
 * clears the rear markers, gives six outlines known points through contour and installs the bridge
 * rules with initialiseChevalets; TearDown removes them again. Points live in the flat
 * D.RecChevalets arrays at 20 * outline + point, with points counted from 1, so drone point 1 is
 * slot 21. Most drawing checks pick primitives out by colour, since the fixture gives each colour
 * element a distinct value.
 */
#include "../axle/fixture_roue.h"
#include "axle/wheel_axle.h"
#include "files/codecs.h"
#include "files/design_files.h"
#include "platform/recording_surface.h"
#include "rear/bridge_controls.h"
#include "rear/bridges.h"
#include "rear/strings.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "geometry/outline_curve.h"
#include "views/point_commands.h"
#include "views/redraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr Couleur kGris = RGBc(192, 192, 192), kBleu = RGBc(0, 0, 255);

struct Pt {
    double x, y;
};

// Outline n through the given points, handles a quarter of the way to the neighbours.
void contour(int n, std::vector<Pt> p) {
    // Slot j is 20n + i + 1 because outline points are counted from 1, so a three-point outline 3
    // fills slots 61 to 63.
    auto &C = D.RecChevalets;
    const int c = static_cast<int>(p.size());
    for (int i = 0; i < c; ++i) {
        const auto j = static_cast<std::size_t>(20 * n + i + 1);
        // An end has no neighbour on one side and uses itself instead, so the first point's
        // arrival handle and the last point's departure handle sit on the point.
        const Pt a = p[static_cast<std::size_t>(i > 0 ? i - 1 : i)],
                 b = p[static_cast<std::size_t>(i + 1 < c ? i + 1 : i)];
        C.ChevPtX[j] = static_cast<float>(p[static_cast<std::size_t>(i)].x);
        C.ChevPtY[j] = static_cast<float>(p[static_cast<std::size_t>(i)].y);
        // The departure handle goes a quarter of the way to the next point: from (40, 5) towards
        // (45, -62) it lands at (41.25, -11.75).
        C.ChevDepX[j] = static_cast<float>(C.ChevPtX[j] + (b.x - C.ChevPtX[j]) / 4);
        C.ChevDepY[j] = static_cast<float>(C.ChevPtY[j] + (b.y - C.ChevPtY[j]) / 4);
        C.ChevArrX[j] = static_cast<float>(C.ChevPtX[j] - (C.ChevPtX[j] - a.x) / 4);
        C.ChevArrY[j] = static_cast<float>(C.ChevPtY[j] - (C.ChevPtY[j] - a.y) / 4);
    }
    // The count parameter says how many of the outline's slots are in use.
    setParam(Def_a(n), c);
}

Pt point(int n, int i) {
    const auto j = static_cast<std::size_t>(20 * n + i);
    return {D.RecChevalets.ChevPtX[j], D.RecChevalets.ChevPtY[j]};
}

double R() {
    return valD(DefCoque(0));
}
// Distance from p to the circle of radius R centred at (0, R), which passes through the origin:
// zero on it and negative inside, so (0, 0) gives 0.
double surTable(Pt p) {
    return std::hypot(p.x, p.y - R()) - R();
}

// Compares each axis separately, so the tolerance is a square, not a circle.
bool proche(double ax, double ay, double bx, double by, double tol = 1e-3) {
    return std::fabs(ax - bx) <= tol && std::fabs(ay - by) <= tol;
}

// Keeps only the line primitives of the given colour, in drawing order.
std::vector<Primitive> lignes(const RecordingSurface &s, Couleur c) {
    std::vector<Primitive> r;
    for (const Primitive &p : s.of(Primitive::Line))
        if (p.couleur == c) r.push_back(p);
    return r;
}

// Searches the rear view's markers; null means the marker was never created.
Marqueur *marqueur(const std::string &t, int i) {
    return vueEditable(OngletArriere).marqueurs.trouver(t, i);
}

class ChevaletsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        chargeVielleTest(); // Chargement = 1: no redraws, count changes keep the record
        // Markers are cleared so that each test sees only the markers its own steps create.
        vueEditable(OngletArriere).marqueurs = Marqueurs();
        setSurfaceVue(OngletArriere, nullptr);
        V.OngletCourant = OngletArriere;
        D.AngleAxe = 0;
        // Colour element k becomes 0x010101 * (k + 1), so each drawn part can be told apart; for
        // example, element 2 is 0x030303.
        for (int k = 0; k < 50; ++k)
            D.CouleurElt[static_cast<std::size_t>(k)] = 0x010101 * (k + 1);
        // Grid row 2 holds 15 in columns 1 to 8, which matches the screw length the
        // adjustable-bridge test expects.
        D.GrilleB[1][3] = D.GrilleB[1][4] = "0";
        for (int i = 1; i <= 8; ++i)
            D.GrilleB[2][i] = "15";
        contour(Sillets, {{31, -40}, {0, -53}, {31, -40}});
        contour(Bourdons, {{40, 5}, {45, -62}, {66, -44}, {75, 5}});
        contour(Trompettes, {{-75, 5}, {-66, -44}, {-45, -62}, {-40, 5}});
        contour(Chanterelles, {{26, 2}, {22, -55}, {12, -60}});
        contour(Decoupe, {{10, 2}, {4, -20}, {0, -22}});
        contour(Tirants, {{-80, 5}, {-70, -30}, {-60, 5}});
        initialiseChevalets();
        // Maps the world rectangle 280 wide and 200 high, starting at (-140, -100), onto the 1000
        // by 700 surface.
        s.setScale(-140, -100, 280, 200);
    }
    void TearDown() override {
        // Removes the rules that initialiseChevalets installed and sets Chargement back to 1,
        // since several tests set it to 0.
        retireReglesChevalets();
        D.Chargement = 1;
    }
    RecordingSurface s{1000, 700};
};
} // namespace

// ---- snapping ------------------------------------------------------------------

TEST_F(ChevaletsTest, OutlineEndsSnapOntoTheSoundboardTheTopCircleAndTheKeyboardEdge) {
    // Each end starts off its boundary, some on the wrong side of the centre line, so only
    // snapping can put them where the checks expect.
    contour(Sillets, {{20, -41}, {0, -53}, {-5, -43}});
    contour(Bourdons, {{30, -10}, {45, -62}, {66, -44}, {90, 30}});
    contour(Trompettes, {{40, 3}, {-66, -44}, {-45, -62}, {-40, -20}});
    contour(Chanterelles, {{-20, 2}, {22, -55}, {10, -50}});
    aimanteChevalets();
    placeMarqueursChevalets(); // as the rear view does when it draws
    const double Zx = hauteurAxeBourdons(), H = valD(Param::DefHChevalet), W = valD(Param::DefLargeurClavier);
    struct Cas {
        int n, i, cote;
    };
    // cote is the sign x must have after snapping: drones and the melody bridge go to the right,
    // trumpets and tirants to the left.
    for (Cas c : {Cas{Bourdons, 1, 1}, Cas{Bourdons, 4, 1}, Cas{Trompettes, 1, -1}, Cas{Trompettes, 4, -1},
                  Cas{Tirants, 1, -1}, Cas{Tirants, 3, -1}, Cas{Chanterelles, 1, 1}}) {
        const Pt p = point(c.n, c.i);
        EXPECT_NEAR(surTable(p), 0, 1e-3) << c.n << " " << c.i;
        EXPECT_GT(p.x * c.cote, 0) << c.n << " " << c.i;
        // The marker follows its point.
        const Marqueur *m = marqueur(Kind::aP, 20 * c.n + c.i);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(proche(m->x, m->y, p.x, p.y));
    }
    // The melody bridge's last point goes onto the circle about (0, Zx) of radius Zx + H, still on
    // the right-hand side.
    const Pt q = point(Chanterelles, 3);
    EXPECT_NEAR(std::hypot(q.x, q.y - Zx), Zx + H, 1e-3);
    EXPECT_GT(q.x, 0);
    // Sillets ends move to the keyboard edge at x = W / 2 and keep their y values.
    EXPECT_EQ(point(Sillets, 1).x, W / 2);
    EXPECT_EQ(point(Sillets, 1).y, -41);
    EXPECT_EQ(point(Sillets, 3).x, W / 2);
    EXPECT_EQ(point(Sillets, 3).y, -43);
    // Inner points are the user's.
    EXPECT_EQ(point(Bourdons, 2).x, 45);
    EXPECT_EQ(point(Sillets, 2).x, 0);
}

TEST_F(ChevaletsTest, PointsOnTheCentreLineSnapWithoutNaN) {
    struct Cas {
        int n, i;
        double y;
        Pt attendu;
    };
    const double r = R(), Zx = hauteurAxeBourdons();
    for (Cas c :
         {Cas{Bourdons, 1, -10, {0, 0}},                                    // above the centre: to the crown
          Cas{Bourdons, 1, r, {0, r}},                                      // at or below it: left alone
          Cas{Bourdons, 1, r + 5, {0, r + 5}}, Cas{Bourdons, 4, 3, {r, r}}, // the zero-X guard: angle 0
          Cas{Trompettes, 1, 3, {-r, r}}, Cas{Tirants, 3, 3, {-r, r}}, Cas{Chanterelles, 1, 3, {r, r}},
          Cas{Chanterelles, 3, -50, {0, Zx}}}) {
        auto &C = D.RecChevalets;
        const auto j = static_cast<std::size_t>(20 * c.n + c.i);
        // Only this point is moved onto x = 0; the other points keep whatever earlier cases and
        // snapping left them with.
        C.ChevPtX[j] = 0;
        C.ChevPtY[j] = static_cast<float>(c.y);
        aimanteChevalets();
        const Pt p = point(c.n, c.i);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_TRUE(proche(p.x, p.y, c.attendu.x, c.attendu.y))
            << c.n << " " << c.i << ": " << p.x << ", " << p.y;
    }
}

// ---- melody bridge ----------------------------------------------------------------

TEST_F(ChevaletsTest, MelodyBridgeTopIsConcentricWithTheWheelAndItsFootFollowsTheSoundboard) {
    // The melody bridge is drawn in its own colour c so that its lines can be picked out.
    aimanteChevalets();
    const Couleur c = 0x123456;
    Dessin_ChevCh(s, 0, 0, c, 1);
    const double Zx = hauteurAxeBourdons(), r = Zx + valD(Param::DefHChevalet);
    const Pt q = point(Chanterelles, 3), a = point(Chanterelles, 1);
    bool versMiroirHaut = false, versMiroirPied = false;
    double hautMin = 1e9;
    int surCercle = 0, surTableN = 0;
    for (const Primitive &p : lignes(s, c)) {
        // Segment ends at the mirror images of the top and foot points show that the bridge is
        // drawn on both sides of the centre line.
        if (proche(p.x2, p.y2, -q.x, q.y)) versMiroirHaut = true;
        if (proche(p.x2, p.y2, -a.x, a.y)) versMiroirPied = true;
        // Ends on the circle of radius Zx + H about (0, Zx) form the top arc; the smallest y among
        // them is the arc's highest point.
        if (std::fabs(std::hypot(p.x2, p.y2 - Zx) - r) < 1e-6) {
            ++surCercle;
            hautMin = std::min(hautMin, p.y2);
        }
        if (std::fabs(surTable({p.x2, p.y2})) < 1e-6) ++surTableN;
    }
    EXPECT_TRUE(versMiroirHaut);
    EXPECT_TRUE(versMiroirPied);
    EXPECT_GT(surCercle, 5);
    // The top of the arc is the melody strings' height at the centre line.
    EXPECT_NEAR(hautMin, -valD(Param::DefHChevalet), 0.05);
    // The foot runs over the crown in 20 steps.
    EXPECT_GE(surTableN, 21);
    // At least one line must end exactly on x = 0, where the foot crosses the crown.
    bool couronne = false;
    for (const Primitive &p : lignes(s, c))
        couronne = couronne || std::fabs(p.x2) < 1e-9;
    EXPECT_TRUE(couronne);
}

TEST_F(ChevaletsTest, MelodyBridgeEndingOnTheCentreLineHasNoTopArc) {
    // A last point at x = 0 leaves no width for a top arc, so no end may lie on that circle, and
    // no coordinate may be NaN.
    contour(Chanterelles, {{26, 2}, {22, -55}, {0, -60}});
    aimanteChevalets();
    const Couleur c = 0x123456;
    Dessin_ChevCh(s, 0, 0, c, 1);
    const double Zx = hauteurAxeBourdons(), r = Zx + valD(Param::DefHChevalet);
    for (const Primitive &p : s.prims) {
        ASSERT_TRUE(std::isfinite(p.x1) && std::isfinite(p.y1) && std::isfinite(p.x2) && std::isfinite(p.y2));
        EXPECT_GT(std::fabs(std::hypot(p.x2, p.y2 - Zx) - r), 1e-3);
    }
    EXPECT_FALSE(lignes(s, c).empty()); // the outline and the foot are still drawn
}

// ---- side-string bridges --------------------------------------------------------

TEST_F(ChevaletsTest, HiddenOutlinesDrawNothingAndLeaveTheirStringHandlesAlone) {
    // Handle 5 is shown and moved by hand; drawing with every outline still hidden must change
    // neither its visibility nor its position.
    placeMarqueurCorde(5);
    marqueur(Kind::Corde, 5)->visible = true;
    marqueur(Kind::Corde, 5)->x = 123;
    AR_Bourdons(s);
    EXPECT_TRUE(s.of(Primitive::Line).empty());
    EXPECT_TRUE(s.of(Primitive::Point).empty());
    EXPECT_TRUE(marqueur(Kind::Corde, 5)->visible);
    EXPECT_EQ(marqueur(Kind::Corde, 5)->x, 123);
}

TEST_F(ChevaletsTest, PresentStringsGetADotAndAShownHandleAbsentOnesNeither) {
    // Grid: trumpets 1, 2 and drones 5, 6, 7 present; 3, 4, 8 absent.
    placeMarqueurCorde(8);
    marqueur(Kind::Corde, 8)->visible = true;
    // Only the drone and trumpet outlines are shown.
    setEtatContour(Bourdons, 1);
    setEtatContour(Trompettes, 1);
    AR_Bourdons(s);
    const auto points = s.of(Primitive::Point);
    ASSERT_EQ(points.size(), 5u);
    for (int f : {1, 2, 5, 6, 7}) {
        PointAppui a;
        ASSERT_TRUE(pointAppuiCorde(f, a));
        bool trouve = false;
        for (const Primitive &p : points)
            trouve = trouve || proche(p.x1, p.y1, a.y1, a.z1, 1e-9);
        EXPECT_TRUE(trouve) << f;
        EXPECT_TRUE(marqueur(Kind::Corde, f)->visible) << f;
        EXPECT_EQ(points.front().largeur, 5); // 3 f, f = 500 / 280
    }
    EXPECT_FALSE(marqueur(Kind::Corde, 8)->visible);
    // String 3 is absent, so its handle is never created at all, while string 8's existing handle
    // is hidden.
    EXPECT_EQ(marqueur(Kind::Corde, 3), nullptr);
    // Trumpet 1's bearing point is kept for the dog.
    PointAppui a1;
    pointAppuiCorde(1, a1);
    EXPECT_TRUE(appuiTrompette1().connu);
    EXPECT_TRUE(proche(appuiTrompette1().y, appuiTrompette1().z, a1.y1, a1.z1, 1e-9));
    // Side strings are laid out and drawn in red on their own sides.
    int rouges = 0;
    // Each red line is one present string's lay-out line.
    for (const Primitive &p : lignes(s, RGBc(255, 0, 0))) {
        ++rouges;
        EXPECT_TRUE(std::isfinite(p.x2));
    }
    EXPECT_EQ(rouges, 5);
}

TEST_F(ChevaletsTest, TraditionalAndAdjustableBridgesCloseDifferently) {
    setEtatContour(Bourdons, 1);
    aimanteChevalets();
    const Couleur cb = 0x020202; // colour element 1
    // Traditional: no screws; the foot arc ends on the last point.
    AR_Bourdons(s);
    EXPECT_TRUE(lignes(s, kGris).empty());
    bool finDernier = false;
    const Pt n = point(Bourdons, 4);
    for (const Primitive &p : lignes(s, cb))
        finDernier = finDernier || proche(p.x2, p.y2, n.x, n.y);
    EXPECT_TRUE(finDernier);

    // Adjustable: one screw of length L per drone, outward along the string's angle;
    // the bridge closes where the drones' wheel cone meets the soundboard.
    s.prims.clear();
    // -1 selects adjustable bridges, the same value choisitTypeChevalets(true) sets further down.
    D.ChevaletsReglables = -1;
    AR_Bourdons(s);
    const auto vis = lignes(s, kGris);
    // Three grey screws, one for each present drone: 5, 6 and 7.
    ASSERT_EQ(vis.size(), 3u);
    for (const Primitive &p : vis) {
        EXPECT_NEAR(std::hypot(p.x2 - p.x1, p.y2 - p.y1), 15, 1e-9);
        EXPECT_EQ(p.largeur, 12); // 6.5 f rounded
    }
    const PointW w = pointConeTable();
    EXPECT_NEAR(surTable({w.x, w.y}), 0, 1e-3);
    // W* lies on the drones' cone circle about the axle.
    PointAppui a;
    pointAppuiCorde(5, a);
    // rho is the distance of drone 5's bearing point from (0, Zx).
    const double Zx = hauteurAxeBourdons(), rho = std::hypot(a.y1, a.z1 - Zx);
    EXPECT_NEAR(std::hypot(w.x, w.y - Zx), rho, 1e-9);
    bool depuisW = false, finDernierReg = false;
    for (const Primitive &p : lignes(s, cb)) {
        depuisW = depuisW || proche(p.x1, p.y1, w.x, w.y);
        finDernierReg = finDernierReg || proche(p.x2, p.y2, n.x, n.y);
    }
    EXPECT_TRUE(depuisW);
    EXPECT_FALSE(finDernierReg); // the last point plays no part
}

TEST_F(ChevaletsTest, NotchesAndTrumpetDogsFollowTheDogWindows) {
    D.ChevaletsReglables = -1;
    setEtatContour(Trompettes, 1);
    AR_Bourdons(s);
    // LF and HF are the dog window's length and height parameters.
    const double LF = valD(Param::Def_LFchien), HF = valD(Param::Def_HFchien);
    PointAppui a;
    pointAppuiCorde(1, a);
    // The string angle is converted from degrees to radians and subtracted from pi; u runs along
    // the dog, and v is perpendicular to it, since u · v = cos φ sin φ − sin φ cos φ = 0.
    const double phi = kPi - angleCorde(1) * kPi / 180;
    const double ux = std::cos(phi), uy = -std::sin(phi), vx = std::sin(phi), vy = std::cos(phi);
    // The dog: from P - (LF/2 - 2) u to P, then across.
    bool chien = false;
    for (const Primitive &p : lignes(s, RGBc(255, 128, 0)))
        chien = chien || (proche(p.x1, p.y1, a.y1 - (LF / 2 - 2) * ux, a.z1 - (LF / 2 - 2) * uy, 1e-9) &&
                          proche(p.x2, p.y2, a.y1, a.z1, 1e-9));
    EXPECT_TRUE(chien);
    // The notch corner B + (HF/4) v, B = P - (LF/2) u, in the bridge colour.
    bool encoche = false;
    // Expected corner is B + (HF / 4) v with B = P − (LF / 2) u; with LF = 40 that is 20 back
    // along u, then a quarter of HF across.
    const double bx = a.y1 - LF / 2 * ux + HF / 4 * vx, by = a.z1 - LF / 2 * uy + HF / 4 * vy;
    for (const Primitive &p : lignes(s, 0x030303))
        encoche = encoche || proche(p.x2, p.y2, bx, by, 1e-9);
    EXPECT_TRUE(encoche);
}

TEST_F(ChevaletsTest, TraditionalTrumpetBridgeHangsItsDogOnTrumpetOne) {
    setEtatContour(Trompettes, 1);
    AR_Bourdons(s);
    const Appui1 &t = appuiTrompette1();
    ASSERT_TRUE(t.connu);
    bool coin = false;
    for (const Primitive &p : lignes(s, 0x030303))
        coin = coin || proche(p.x2, p.y2, t.y - 3, t.z, 1e-9);
    EXPECT_TRUE(coin);
}

TEST_F(ChevaletsTest, HandleLinesShowOnlyInStateTwoAndSkipTheUnusedDronePoint) {
    setEtatContour(Bourdons, 2);
    AR_Bourdons(s);
    // Counts the dotted blue lines, which are the handle lines.
    auto pointilles = [&] {
        int n = 0;
        for (const Primitive &p : lignes(s, kBleu))
            n += p.style == StyleTrait::Pointille;
        return n;
    };
    EXPECT_EQ(pointilles(), 6); // 2 x (4 - 1)
    s.prims.clear();
    D.ChevaletsReglables = -1;
    AR_Bourdons(s);
    EXPECT_EQ(pointilles(), 4); // 2 x (4 - 2)
}

// ---- panel rules ------------------------------------------------------------------

TEST(ChevaletsGrille, SpinnerAddsHalfItsValueBetweenZeroAndFifty) {
    struct Cas {
        const char *cellule;
        int v;
        const char *attendu;
    } cas[] = {{"10", 1, " 10.5"}, {"0.3", -1, "0"},  {"abc", 3, " 1.5"}, {" 12.5", -5, " 10"},
               {"49", 5, " 50"},   {" 50", 1, " 50"}, {"1", -2, " 0"}};
    // Half the step is added and the sum held between 0 and 50: "abc" counts as 0, so a step of 3
    // gives " 1.5"; 49 + 2.5 stops at " 50"; " 12.5" − 2.5 gives " 10".
    for (const Cas &c : cas)
        EXPECT_EQ(ajouteDemiValeur(c.cellule, c.v), c.attendu) << c.cellule << " " << c.v;
}

// There is no fixture here, so the design is reset and the rules are installed by hand, then
// removed again at the end.
TEST(ChevaletsGrille, SpinnerChangeWritesTheCurrentCellAndRestsAtZero) {
    ResetDesign();
    initialiseChevalets();
    D.Chargement = 0;
    V.OngletCourant = OngletDessus;
    // The current cell is row 2, column 7; setting the spinner to 5 adds 2.5 to its "10".
    V.GrilleBLigne = 2;
    V.GrilleBColonne = 7;
    D.GrilleB[2][7] = "10";
    ASSERT_TRUE(setParam(Param::Def_Bourd, 5));
    EXPECT_EQ(D.GrilleB[2][7], " 12.5");
    EXPECT_EQ(val(Param::Def_Bourd), 0);
    EXPECT_EQ(D.Chargement, 0);
    D.Chargement = 1;
    retireReglesChevalets();
}

TEST(ChevaletsGrille, GridClickPlacesSpinnerUnderTheColumnAndBoxOverTheRow) {
    const PlaceGrilleB p = placeGrilleB(3, 2, 100, 800, 1000, 600);
    EXPECT_EQ(p.spinnerGauche, 2186);
    // The spinner's top is the bottom edge, 100 + 800, less 30, and the text box starts 200 to the
    // right of the spinner.
    EXPECT_EQ(p.spinnerHaut, 100 + 800 - 30);
    EXPECT_EQ(p.texteHaut, 100 + 480);
    EXPECT_EQ(p.texteGauche, 2186 + 200);
    EXPECT_EQ(p.texteLargeur, 620);
}

// For offset 1, the boolean picks between the two spellings shown.
TEST(ChevaletsTextes, CaptionsKeepTheirSpellings) {
    EXPECT_EQ(legendeContour(0, 2, true), "Sillets: 2 points");
    EXPECT_EQ(legendeContour(4, 7, false), "D\xC3\xA9"
                                           "coupe int.: 7 Points");
    EXPECT_EQ(legendeContour(5, 3, false), "Tirants.: 3 Points");
    EXPECT_EQ(legendeDecalage(0, 45, true), "D\xC3\xA9"
                                            "clalge trompette / Roue: 45 mm");
    EXPECT_EQ(legendeDecalage(1, 55, true), "D\xC3\xA9"
                                            "calage bourdons /Roue: 55 mm");
    EXPECT_EQ(legendeDecalage(1, 60, false), "D\xC3\xA9"
                                             "calage bourdons / Roue: 60 mm");
    EXPECT_EQ(legendeDecalage(2, 70, false), "D\xC3\xA9"
                                             "calage tirants / Roue: 70 mm");
    // The dog label shows half the value: 41 gives "L:20.5", and 20 gives "H:10".
    EXPECT_EQ(etiquetteChien(true, 41), "L:20.5 mm");
    EXPECT_EQ(etiquetteChien(false, 20), "H:10 mm");
}

// With Chargement = 0, a growing count fills the new slots with default points; the outline is in
// state 2, so the new markers show.
TEST_F(ChevaletsTest, GrowingAnOutlineGivesDefaultPointsShrinkingClearsThem) {
    D.Chargement = 0;
    setEtatContour(Chanterelles, 2);
    ASSERT_TRUE(setParam(Def_a(Chanterelles), 5));
    auto &C = D.RecChevalets;
    // The fixture gave the melody outline three points, so a count of 5 adds slots 64 and 65 (20 *
    // 3 + 4 and + 5), each at (10, 0) with handles at x = 6 and x = 14.
    for (int j : {64, 65}) {
        EXPECT_EQ(C.ChevPtX[j], 10);
        EXPECT_EQ(C.ChevPtY[j], 0);
        EXPECT_EQ(C.ChevDepX[j], 6);
        EXPECT_EQ(C.ChevArrX[j], 14);
        ASSERT_NE(marqueur(Kind::aP, j), nullptr);
        EXPECT_TRUE(marqueur(Kind::aP, j)->visible);
    }
    EXPECT_FALSE(marqueur(Kind::aD, 65)->visible); // the last point has no departure handle
    EXPECT_TRUE(marqueur(Kind::aD, 64)->visible);
    EXPECT_EQ(nbPtsChevPrec(Chanterelles), 5);

    // The current selection is point 65, which the shrink removes, so the selection moves to
    // Kind::Pt 10.
    V.TypeCourantA = Kind::aP;
    V.PtCourantA = 65;
    ASSERT_TRUE(setParam(Def_a(Chanterelles), 3));
    for (int j : {64, 65}) {
        EXPECT_EQ(C.ChevPtX[j], 0);
        EXPECT_EQ(C.ChevArrX[j], 0);
        EXPECT_EQ(marqueur(Kind::aP, j), nullptr);
    }
    EXPECT_FALSE(marqueur(Kind::aD, 63)->visible);
    EXPECT_EQ(V.TypeCourantA, Kind::Pt);
    EXPECT_EQ(V.PtCourantA, 10);
}

TEST_F(ChevaletsTest, ABridgeLoadKeepsTheFilesPointsWhenACountGrows) {
    D.RecChevalets.ChevPtX[44] = -7;
    // During a load a growing count adds no default points: slot 44, trumpet point 4, keeps its −7
    // and gets a hidden marker.
    ASSERT_TRUE(setParam(Def_a(Trompettes), 4)); // Chargement = 1
    EXPECT_EQ(D.RecChevalets.ChevPtX[44], -7);
    ASSERT_NE(marqueur(Kind::aA, 44), nullptr);
    EXPECT_FALSE(marqueur(Kind::aA, 44)->visible);
}

TEST_F(ChevaletsTest, ThreeClicksCycleAnOutlineAndTheThirdHidesItsStringHandles) {
    D.Chargement = 0;
    const int c = val(Def_a(Bourdons));
    etatSuivantChevalet(Bourdons);
    EXPECT_EQ(etatContour(Bourdons), 1);
    etatSuivantChevalet(Bourdons);
    EXPECT_EQ(etatContour(Bourdons), 2);
    // In state 2 every point shows, departure handles show on all points but the last, and arrival
    // handles on all but the first.
    for (int i = 1; i <= c; ++i) {
        EXPECT_TRUE(marqueur(Kind::aP, 20 + i)->visible);
        EXPECT_EQ(marqueur(Kind::aD, 20 + i)->visible, i < c);
        EXPECT_EQ(marqueur(Kind::aA, 20 + i)->visible, i > 1);
    }
    AR_Bourdons(s);
    EXPECT_TRUE(marqueur(Kind::Corde, 5)->visible);
    // The third click, back to state 0, hides the drone string handles and the outline markers,
    // and a later redraw does not show them again.
    etatSuivantChevalet(Bourdons);
    EXPECT_EQ(etatContour(Bourdons), 0);
    for (int f = 5; f <= 8; ++f)
        if (const Marqueur *m = marqueur(Kind::Corde, f)) {
            EXPECT_FALSE(m->visible) << f;
        }
    for (int i = 1; i <= c; ++i)
        EXPECT_FALSE(marqueur(Kind::aP, 20 + i)->visible);
    AR_Bourdons(s);
    EXPECT_FALSE(marqueur(Kind::Corde, 5)->visible);
}

TEST_F(ChevaletsTest, AdjustableBridgesHideTheDroneBridgesLastPoint) {
    setEtatContour(Bourdons, 1);
    etatSuivantChevalet(Bourdons); // state 2: all shown
    const int d = val(Def_a(Bourdons));
    // Adjustable bridges hide the drone outline's last point, its arrival handle and the departure
    // handle of the point before it.
    choisitTypeChevalets(true);
    EXPECT_EQ(D.ChevaletsReglables, -1);
    EXPECT_FALSE(marqueur(Kind::aP, 20 + d)->visible);
    EXPECT_FALSE(marqueur(Kind::aA, 20 + d)->visible);
    EXPECT_FALSE(marqueur(Kind::aD, 19 + d)->visible);
    // Any count change keeps them hidden.
    D.Chargement = 0;
    setParam(Def_a(Sillets), 4);
    EXPECT_FALSE(marqueur(Kind::aP, 20 + d)->visible);
    choisitTypeChevalets(false);
    EXPECT_EQ(D.ChevaletsReglables, 0);
    EXPECT_TRUE(marqueur(Kind::aP, 20 + d)->visible);
    EXPECT_TRUE(marqueur(Kind::aD, 19 + d)->visible);
}

TEST_F(ChevaletsTest, BridgesButtonShowsStateTwoMarkersFirstThenHidesStringHandles) {
    D.Chargement = 0;
    setEtatContour(Sillets, 2);
    // With the outline already in state 2, the first press shows its markers as state 2 does, so
    // point 1 shows no arrival handle.
    Cde_Chevalets();
    EXPECT_TRUE(marqueur(Kind::aP, 1)->visible);
    EXPECT_TRUE(marqueur(Kind::aD, 1)->visible);
    EXPECT_FALSE(marqueur(Kind::aA, 1)->visible);

    placeMarqueurCorde(2);
    marqueur(Kind::Corde, 2)->visible = true;
    Marqueur &ar = vueEditable(OngletArriere).marqueurs.obtenir(Kind::Ar, 1);
    ar.x = D.ArrAY[1];
    ar.y = D.ArrAZ[1];
    // With a bridge handle current, the second press hides the string handles and moves the
    // selection to the Ar marker 1, placed at D.ArrAY[1], D.ArrAZ[1].
    V.TypeCourantA = Kind::aD;
    V.PtCourantA = 2;
    Cde_Chevalets();
    EXPECT_FALSE(marqueur(Kind::Corde, 2)->visible);
    EXPECT_EQ(V.TypeCourantA, Kind::Ar);
    EXPECT_EQ(V.PtCourantA, 1);
}

// ---- point commands on bridge handles ----------------------------------------------

TEST_F(ChevaletsTest, StraighteningPutsTheSegmentsHandlesOnItsChordInsideTheOutline) {
    auto &C = D.RecChevalets;
    struct Cas {
        const std::string *type;
        int index;
        int debut; // record index of the segment's first point; 0: refused
    } cas[] = {
        {&Kind::aD, 21, 21}, // drone point 1's departure: segment 1-2
        {&Kind::aA, 23, 22}, // point 3's arrival: segment 2-3
        {&Kind::aD, 24, 0},  // the last point has no segment after it
        {&Kind::aA, 21, 0},  // the first has none before it
        {&Kind::aP, 22, 0},  // a point is not a handle
    };
    // Each case rebuilds and snaps the drone outline, so one case's straightening does not feed
    // into the next.
    for (const Cas &c : cas) {
        contour(Bourdons, {{40, 5}, {45, -62}, {66, -44}, {75, 5}});
        aimanteChevalets(); // the ends stand where the design keeps them
        // Slot 22's departure handle belongs to segment 2–3, so that segment starts out crooked.
        C.ChevDepX[22] = 100; // a crooked handle, so that a change shows
        const Chevalets avant = C;
        V.TypeCourantA = *c.type;
        V.PtCourantA = c.index;
        EXPECT_EQ(Cde_AlignPt(), c.debut != 0) << c.index;
        // A refused command returns false and leaves the record unchanged, which is checked by
        // comparing encodings.
        if (c.debut == 0) {
            EXPECT_EQ(encodeChevalets(C), encodeChevalets(avant)) << c.index;
            continue;
        }
        const auto a = static_cast<std::size_t>(c.debut), b = a + 1;
        // Straightened handles sit at one third and two thirds of the chord: for x going from a =
        // 10 to b = 40, they move to 20 and 30.
        EXPECT_NEAR(C.ChevDepX[a], (C.ChevPtX[b] + 2 * C.ChevPtX[a]) / 3, 1e-4);
        EXPECT_NEAR(C.ChevDepY[a], (C.ChevPtY[b] + 2 * C.ChevPtY[a]) / 3, 1e-4);
        EXPECT_NEAR(C.ChevArrX[b], (2 * C.ChevPtX[b] + C.ChevPtX[a]) / 3, 1e-4);
        EXPECT_NEAR(C.ChevArrY[b], (2 * C.ChevPtY[b] + C.ChevPtY[a]) / 3, 1e-4);
    }
}

TEST_F(ChevaletsTest, DroppedOrNudgedPointsCarryTheirHandlesAndHiddenMarkersStayHidden) {
    setEtatContour(Bourdons, 1);
    etatSuivantChevalet(Bourdons); // state 2: the last point shows no departure marker
    auto &C = D.RecChevalets;
    // An inner point: the ends go back onto the soundboard after every change.
    const int j = 23, dernier = 24; // the drone bridge's third and last points
    // The handle offsets from point 23 are taken before the drop, to show that the handles travel
    // with the point.
    const double dx0 = C.ChevDepX[j] - C.ChevPtX[j], ax0 = C.ChevArrX[j] - C.ChevPtX[j];
    deposePoignee(OngletArriere, Kind::aP, j, 80, 2);
    EXPECT_EQ(C.ChevPtX[j], 80);
    EXPECT_EQ(C.ChevPtY[j], 2);
    EXPECT_FLOAT_EQ(C.ChevDepX[j] - C.ChevPtX[j], static_cast<float>(dx0));
    EXPECT_FLOAT_EQ(C.ChevArrX[j] - C.ChevPtX[j], static_cast<float>(ax0));
    EXPECT_EQ(marqueur(Kind::aA, j)->x, C.ChevArrX[j]);
    EXPECT_FALSE(marqueur(Kind::aD, dernier)->visible);

    V.TypeCourantA = Kind::aP;
    V.PtCourantA = j;
    const float y0 = C.ChevPtY[j], ay0 = C.ChevArrY[j];
    // The target lies 50 above, but one nudge moves only by the step of 2, and the arrival handle
    // moves with the point.
    ASSERT_TRUE(nudgeCourant(OngletArriere, C.ChevPtX[j], y0 - 50, 2)); // upwards
    EXPECT_FLOAT_EQ(C.ChevPtY[j], y0 - 2);
    EXPECT_FLOAT_EQ(C.ChevArrY[j], ay0 - 2);
    EXPECT_FALSE(marqueur(Kind::aD, dernier)->visible);
    EXPECT_TRUE(marqueur(Kind::aP, j)->visible);
}

// ---- bridge file ------------------------------------------------------------------

TEST_F(ChevaletsTest, ABridgeFileSavedAndReopenedIsIdentical) {
    // Uses a folder of its own under the temporary directory, removed once the checks are done.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zel_chevalets_aller_retour";
    std::filesystem::create_directories(dir);
    D.CheminInitial = dir.string() + "/";
    setEtatContour(Bourdons, 1);
    setEtatContour(Chanterelles, 1);
    AR_Bourdons(s); // the snapped ends are what the file holds
    const std::string chemin = (dir / "essai.che").string();
    ASSERT_EQ(EnregChevalets(chemin), 0);
    const auto avant = encodeChevalets(D.RecChevalets);

    // The record is scrambled so that only the reopen can restore it, including the count of 4.
    contour(Bourdons, {{1, 1}, {2, 2}});
    D.RecChevalets.ChevDepX[3] = 99;
    ASSERT_EQ(ouvrirChevalets(chemin), 0);
    EXPECT_EQ(encodeChevalets(D.RecChevalets), avant);
    EXPECT_EQ(val(Def_a(Bourdons)), 4);

    // Saved again, the file does not change by a byte.
    const std::string chemin2 = (dir / "essai2.che").string();
    ASSERT_EQ(EnregChevalets(chemin2), 0);
    // Reads a whole file as raw bytes, for a byte-for-byte comparison.
    auto lit = [](const std::string &p) {
        std::ifstream f(p, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(f), {});
    };
    EXPECT_EQ(lit(chemin), lit(chemin2));
    std::filesystem::remove_all(dir);
}

// ---- the default design -------------------------------------------------------------

TEST(ChevaletsDefaut, EverySideStringBearsOnTheTopOfItsBridge) {
    // Loads the default instrument from the source tree's data folder, computes the wheel axle and
    // snaps the outlines before measuring.
    const std::filesystem::path data = std::filesystem::path(ZEL_SOURCE_DIR) / "data";
    ResetDesign();
    D.CheminInitial = (data / "").string();
    ASSERT_EQ(OuvrirVielleComplete("Defaut.zlm"), 0);
    D.Chargement = 1;
    CalculeAxeRoue();
    aimanteChevalets();
    // Distance from a point to the drawn outline n (its segments, sampled as drawn).
    auto distance = [](int n, double x, double y) {
        double d = 1e9;
        const auto &C = D.RecChevalets;
        for (int i = 1; i < val(Def_a(n)); ++i) {
            const auto a = static_cast<std::size_t>(20 * n + i), b = a + 1;
            const Segment seg(C.ChevPtX[a], C.ChevPtY[a], C.ChevDepX[a], C.ChevDepY[a], C.ChevArrX[b],
                              C.ChevArrY[b], C.ChevPtX[b], C.ChevPtY[b], D.FacteurBezier);
            for (const Pt2 &p : echantillons(seg, 0.01, 1.0))
                d = std::min(d, std::hypot(p.x - x, p.y - y));
        }
        return d;
    };
    int cordes = 0;
    for (int f = 2; f <= 8; ++f) { // trumpet 1 rides on the dog
        PointAppui a;
        if (!pointAppuiCorde(f, a)) continue;
        ++cordes;
        // Strings 5 and above bear on the drone outline, the others on the trumpet outline; the
        // allowed gap is 1 mm.
        EXPECT_LE(distance(f >= 5 ? Bourdons : Trompettes, a.y1, a.z1), 1.0) << f;
    }
    EXPECT_GE(cordes, 3);
    // The melody bridge stands on the soundboard and reaches the melody strings' height.
    const Pt pied = point(Chanterelles, 1), haut = point(Chanterelles, val(Def_a(Chanterelles)));
    EXPECT_NEAR(surTable(pied), 0, 1e-3);
    EXPECT_GT(pied.x, haut.x);
    EXPECT_LT(haut.y, -valD(Param::DefHChevalet) + 5);
    D.Chargement = 1;
}
