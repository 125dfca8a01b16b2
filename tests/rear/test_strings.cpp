#include "rear/strings.h"
#include "platform/recording_surface.h"
#include "state/helpers.h"
#include "../axle/fixture_roue.h"
#include "views/edit_hooks.h"
#include "geometry/outline_curve.h"
#include "views/redraw.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

Tab9 *tableaux[] = {&D.CordeAvPX, &D.CordeAvDX, &D.CordeAvY,  &D.CordeAvZ, &D.CordeChevX, &D.CordeChevY,
                    &D.CordeChevZ, &D.CordeArX, &D.CordeArY, &D.CordeArZ, &D.CordeCrosseZ};

void angles(std::initializer_list<std::pair<int, const char *>> l) {
    for (int i = 1; i <= 8; ++i) D.GrilleB[1][i] = "0";
    for (auto [i, a] : l) D.GrilleB[1][i] = a;
}

void toutFini() {
    for (Tab9 *t : tableaux)
        for (int i = 1; i <= 8; ++i) ASSERT_TRUE(std::isfinite((*t)[i])) << i;
    ASSERT_TRUE(std::isfinite(D.SilletXMin));
}

class CordesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        chargeVielleTest();
        vueEditable(OngletArriere).marqueurs = Marqueurs();
        setSurfaceVue(OngletArriere, nullptr);
    }
};
} // namespace

TEST_F(CordesTest, AStringWithNoPositiveAngleIsAbsentAndKeepsItsOtherEntries) {
    for (int i = 1; i <= 8; ++i)
        for (Tab9 *t : tableaux) (*t)[i] = 7;
    angles({{1, "0"}, {2, "-15"}, {3, ""}, {4, "abc"}, {5, "60"}});
    calcule1Corde();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(D.CordeChevX[i], 0) << i;
        EXPECT_EQ(D.CordeAvY[i], 7) << i;
        EXPECT_EQ(D.CordeArX[i], 7) << i;
    }
    EXPECT_GT(D.CordeChevX[5], 0);
}

TEST_F(CordesTest, ARimConeThatClosesBeforeTheBridgeLeavesTheStringAbsent) {
    // The rim narrows by 55 mm over its 15 mm: prolonged 55 mm to the drones'
    // bridge it has a negative radius, which would put the bearing point on the
    // other side of the wheel.
    D.AxeRayon[4] = 20;
    setParam(Param::Def_DecalBo, 55);
    angles({{5, "40"}});
    PointAppui p;
    EXPECT_FALSE(pointAppuiCorde(5, p));
    calcule1Corde();
    EXPECT_EQ(D.CordeChevX[5], 0);
    toutFini();
}

TEST_F(CordesTest, DroneAndTrumpetWithEqualSettingsAreMirrorImages) {
    setParam(Param::Def_DecalBo, 50);
    setParam(Param::Def_DecalTr, 50);
    angles({{1, "65"}, {5, "65"}});
    calcule1Corde();
    ASSERT_GT(D.CordeChevX[5], 0);
    EXPECT_DOUBLE_EQ(D.CordeChevX[1], D.CordeChevX[5]);
    EXPECT_NEAR(D.CordeChevZ[1], D.CordeChevZ[5], 1e-9);
    EXPECT_EQ(D.CordeAvZ[1], D.CordeAvZ[5]);
    EXPECT_NEAR(D.CordeChevY[1], -D.CordeChevY[5], 1e-9);
    EXPECT_NEAR(D.CordeAvY[1], -D.CordeAvY[5], 1e-9);
    EXPECT_NEAR(D.CordeArY[1], -D.CordeArY[5], 1e-9);
    EXPECT_NEAR(D.CordeArX[1], D.CordeArX[5], 1e-9);
}

TEST_F(CordesTest, BearingPointOnTopOfAHorizontalAxleAndOnACylindricalWheel) {
    D.AngleAxe = 0;
    angles({{5, "90"}});
    const double d = 55, s3 = D.AxePos[3], s4 = D.AxePos[4], r3 = D.AxeRayon[3], r4 = D.AxeRayon[4];
    const double rho = r4 + d * (r4 - r3) / (s4 - s3); // 75 + 55 * 1 / 15
    PointAppui p;
    ASSERT_TRUE(pointAppuiCorde(5, p));
    EXPECT_NEAR(p.y1, 0, 1e-9);
    EXPECT_NEAR(p.z1, 10 - rho, 1e-9);
    EXPECT_NEAR(p.x1, 20 + 250 + s4 + d, 1e-4);

    // A cylindrical rim keeps its radius whatever the bridge offset.
    D.AxeRayon[3] = D.AxeRayon[4];
    for (int off : {30, 70, 100}) {
        setParam(Param::Def_DecalBo, off);
        ASSERT_TRUE(pointAppuiCorde(5, p));
        EXPECT_NEAR(p.z1, 10 - r4, 1e-9) << off;
    }
    // A rim of no width is taken as a cylinder too, not as a division by zero.
    D.AxePos[4] = D.AxePos[3];
    D.AxeRayon[3] = 60;
    ASSERT_TRUE(pointAppuiCorde(5, p));
    EXPECT_NEAR(p.z1, 10 - r4, 1e-9);
}

// The string from its bearing point to its front height must lie on the wheel:
// where it crosses the plane of the front rim circle (end of axle part 3) it is
// exactly one rim radius from the axle, on the upper half of the wheel.
TEST_F(CordesTest, TheStringRunsOverTheFrontRimCircle) {
    struct Cas {
        const char *angle;
        double zF, axe;
    };
    const Cas cas[] = {{"30", -40, 0}, {"45", -60, 0}, {"60", -70, 0}, {"70", -50, 0},
                       {"50", -75, 0.04}, {"65", -45, -0.05}};
    for (const Cas &c : cas) {
        for (int f : {1, 5}) {
            SCOPED_TRACE(std::string("angle ") + c.angle + " string " + std::to_string(f));
            D.AngleAxe = c.axe;
            angles({{f, c.angle}});
            D.CordeAvZ[f] = c.zF;
            calcule1Corde();
            ASSERT_GT(D.CordeChevX[f], 0);
            PointAppui p;
            ASSERT_TRUE(pointAppuiCorde(f, p));
            const double X0 = 20 + 250, Z0 = 10, ca = std::cos(c.axe), sa = std::sin(c.axe);
            // Axial position along the axle of a point (x, z) of the X-Z plane.
            auto axial = [&](double x, double z) { return (x - X0) * ca + (z - Z0) * sa; };
            const double s1 = axial(p.x1, p.z1), sF = axial(D.PtDX[10], D.CordeAvZ[f]);
            const double k = (D.AxePos[3] - s1) / (sF - s1);
            const double x = p.x1 + k * (D.PtDX[10] - p.x1), y = p.y1 + k * (D.CordeAvY[f] - p.y1),
                         z = p.z1 + k * (D.CordeAvZ[f] - p.z1);
            const double sM = axial(x, z);
            const double rx = x - X0 - sM * ca, rz = z - Z0 - sM * sa;
            EXPECT_NEAR(std::sqrt(rx * rx + y * y + rz * rz), D.AxeRayon[3], 0.02);
            EXPECT_LT(rz * ca - rx * sa, 0); // above the axle (Z grows downward)
            EXPECT_EQ(y > 0, f >= 5);        // on the string's own side of the wheel
        }
    }
}

// The front end found on the front contour lies on the string's own line, in
// the plan and in the profile.
TEST_F(CordesTest, TheFrontEndsLieOnTheStringsOwnLines) {
    // A front contour that rises above the strings in profile, so they cross it there too.
    D.PtDZ[10] = -90;
    D.ArrAZ[10] = -90;
    D.ArrDZ[11] = -20;
    const int K = D.FacteurBezier;
    const Segment plan(D.PtDX[10], 0, D.ArrAX[10], D.ArrAY[10], D.ArrDX[11], D.ArrDY[11], D.PtDX[11], D.PtDY[11],
                       K);
    const Segment profil(D.PtDX[10], D.PtDZ[10], D.ArrAX[10], D.ArrAZ[10], D.ArrDX[11], D.ArrDZ[11], D.PtDX[11],
                         D.PtDZ[11], K);
    angles({{1, "35"}, {2, "55"}, {5, "35"}, {6, "55"}});
    for (int f = 1; f <= 8; ++f) D.CordeAvZ[f] = -40;
    calcule1Corde();
    for (int f : {1, 2, 5, 6}) {
        SCOPED_TRACE(f);
        ASSERT_GT(D.CordeChevX[f], 0);
        const double X10 = D.PtDX[10], cote = f >= 5 ? 1 : -1;
        // Plan: the contour point at CordeAvDX, folded to the string's side.
        const double xD = D.CordeAvDX[f];
        ASSERT_GT(xD, X10 + 1); // a real crossing, not the contour's start
        const double yD = cote * plan.Y(resoutX(plan, xD));
        const double yLigne =
            D.CordeAvY[f] + (D.CordeChevY[f] - D.CordeAvY[f]) * (xD - X10) / (D.CordeChevX[f] - X10);
        EXPECT_NEAR(yD, yLigne, 0.01);
        // Profile: the front curve's point at CordeAvPX.
        const double xP = D.CordeAvPX[f];
        ASSERT_GT(xP, X10 + 1);
        const double zP = profil.Y(resoutX(profil, xP));
        const double zLigne =
            D.CordeAvZ[f] + (D.CordeChevZ[f] - D.CordeAvZ[f]) * (xP - X10) / (D.CordeChevX[f] - X10);
        EXPECT_NEAR(zP, zLigne, 0.01);
    }
}

// A front height above the wheel's top: no point of the front rim lies on the
// string's line, so the search over the rim finds nothing. The string is then
// absent (drawn nowhere, its older entries kept), never laid out from the
// search's last guess (which put the lateral position metres aside).
TEST_F(CordesTest, AStringThatPassesAboveTheWheelIsAbsent) {
    angles({{1, "60"}, {2, "70"}, {5, "60"}, {6, "70"}, {7, "80"}});
    calcule1Corde();
    std::vector<Tab9> avant;
    for (Tab9 *t : tableaux) avant.push_back(*t);
    for (int f : {1, 2, 5, 6, 7}) ASSERT_GT(D.CordeChevX[f], 0) << f;

    D.CordeAvZ[2] = D.CordeAvZ[7] = -70; // 5 mm above the top of the rim (Z -65)
    RecordingSurface s(500, 500);
    s.setScale(-100, -150, 200, 200);
    calcule1Corde();
    for (int f : {2, 7}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(D.CordeChevX[f], 0);
        for (std::size_t k : {0u, 1u, 2u, 5u, 6u, 7u, 8u, 9u, 10u}) EXPECT_EQ((*tableaux[k])[f], avant[k][f]) << k;
    }
    for (int f : {1, 5, 6})
        for (std::size_t k = 0; k < avant.size(); ++k) EXPECT_EQ((*tableaux[k])[f], avant[k][f]) << f << " " << k;
    // The rear view draws the strings that are laid out, and only those.
    for (int f : {1, 2, 5, 6, 7}) {
        PointAppui a;
        if (pointAppuiCorde(f, a)) dessineCordeVueArriere(s, f, a.x1, f < 5 ? -a.y1 : a.y1, a.z1);
    }
    int rouges = 0;
    for (const Primitive &p : s.of(Primitive::Line)) rouges += p.couleur == RGBc(255, 0, 0);
    EXPECT_EQ(rouges, 3) << "one red line per string laid out";
}

namespace {
// Distance from (x, y) to the line through (x1, y1) and (x2, y2).
double ecartDroite(double x, double y, double x1, double y1, double x2, double y2) {
    return std::fabs((x2 - x1) * (y - y1) - (y2 - y1) * (x - x1)) / std::hypot(x2 - x1, y2 - y1);
}
} // namespace

// With the traditional pegbox a side string ends where it crosses the flank of
// the front block (plan) and the front-block line (profile): on that line and
// on its own line. Where it crosses neither (it reaches the front inside the
// keybox's half-width, or above point 10), it ends as with the round pegbox.
// Either way only the front ends move.
TEST_F(CordesTest, TraditionalPegboxEndsOnTheFlankOrAsTheRoundOne) {
    struct Cas {
        const char *nom;
        double zF;
        bool croise;
    };
    const Cas cas[] = {
        {"strings that reach the front 40 mm out, 20 mm above the soundboard", -20, true},
        {"strings that reach the front near the centre line, above point 10", -45, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        chargeVielleTest();
        D.RecChevalets.ChevPtX[1] = -20;
        D.RecChevalets.ChevPtX[2] = -26;
        D.PtDZ[10] = -40;             // point 10 at the top of the keybox's front
        D.PtPX[11] = 60, D.PtPZ[11] = 40; // the front block's face falls back to the bottom
        angles({{1, "45"}, {2, "35"}, {5, "45"}, {6, "35"}});
        for (int f = 1; f <= 8; ++f) D.CordeAvZ[f] = c.zF;
        calcule1Corde();
        EXPECT_EQ(D.SilletXMin, -26);
        std::vector<Tab9> rond;
        for (Tab9 *t : tableaux) rond.push_back(*t);
        D.CrosseTrad = true;
        calcule1Corde();
        const double X10 = 20, W2 = 31, Xp = D.PtDX[1], Xm = (X10 + Xp) / 2, s0 = -26;
        for (int f : {1, 2, 5, 6}) {
            SCOPED_TRACE(f);
            ASSERT_GT(D.CordeChevX[f], 0);
            // Front height, bearing point and tail end (CordeAvZ .. CordeArZ) stay.
            for (std::size_t k = 3; k < 10; ++k) EXPECT_EQ((*tableaux[k])[f], rond[k][f]) << k;
            const double cote = f >= 5 ? 1 : -1;
            const double x = D.CordeAvDX[f], y = D.CordeAvY[f], xP = D.CordeAvPX[f], z = D.CordeCrosseZ[f];
            if (!c.croise) {
                EXPECT_EQ(x, rond[1][f]);
                EXPECT_EQ(y, rond[2][f]);
                EXPECT_EQ(xP, rond[0][f]);
                EXPECT_EQ(z, D.CordeAvZ[f]);
                continue;
            }
            // Plan: beyond the keybox's half-width on the string's own side, on
            // the flank line through (Xm, W/2) and (Xp, SilletXMin), mirrored for
            // a trumpet, and on the line from the front reference to the bearing point.
            EXPECT_GT(cote * y, W2 + 1);
            EXPECT_LT(ecartDroite(x, y, Xm, cote * W2, Xp, cote * s0), 1e-3);
            EXPECT_LT(ecartDroite(x, y, X10, rond[2][f], D.CordeChevX[f], D.CordeChevY[f]), 1e-3);
            // Profile: between point 10's height and the soundboard, on the line
            // from point 10 through profile point 11, and on the string's own line.
            EXPECT_GT(z, D.PtDZ[10]);
            EXPECT_LT(z, D.PtDZ[1]);
            EXPECT_LT(ecartDroite(xP, z, X10, D.PtDZ[10], D.PtPX[11], D.PtPZ[11]), 1e-3);
            EXPECT_LT(ecartDroite(xP, z, X10, D.CordeAvZ[f], D.CordeChevX[f], D.CordeChevZ[f]), 1e-3);
        }
    }
}

TEST_F(CordesTest, HandlesStandBesideTheKeyboardAndKeepTheirVisibility) {
    RecordingSurface s(500, 500);
    s.setScale(-100, -150, 200, 200); // 0.4 mm per pixel
    setSurfaceVue(OngletArriere, &s);
    angles({{1, "60"}, {5, "60"}});
    D.CordeAvZ[1] = -66;
    placeMarqueursCordes();
    const Marqueurs &mq = vueEditable(OngletArriere).marqueurs;
    const Marqueur *t = mq.trouver("Corde", 1), *b = mq.trouver("Corde", 5);
    ASSERT_TRUE(t && b);
    EXPECT_DOUBLE_EQ(b->x, 31);
    EXPECT_DOUBLE_EQ(b->y, -45);
    EXPECT_DOUBLE_EQ(t->x, -31 - t->taille * 0.4);
    EXPECT_DOUBLE_EQ(t->y, -66);
    EXPECT_FALSE(t->visible);
    setSurfaceVue(OngletArriere, nullptr);
}

TEST_F(CordesTest, RedStringLineRunsFromTheBearingPointToTheFrontPoint) {
    RecordingSurface s(500, 500);
    s.setScale(-100, -150, 200, 200);
    angles({{5, "60"}, {6, "70"}});
    calcule1Corde();
    const Tab9 avant = D.CordeAvY;

    V.EpTrait = 2;
    s.setDrawWidth(3);
    for (int f : {6, 5}) {
        PointAppui a;
        ASSERT_TRUE(pointAppuiCorde(f, a));
        dessineCordeVueArriere(s, f, a.x1, a.y1, a.z1);
    }
    EXPECT_EQ(D.CordeAvY, avant) << "drawing leaves the layout alone";
    std::vector<Primitive> rouges;
    for (const Primitive &p : s.of(Primitive::Line))
        if (p.couleur == RGBc(255, 0, 0)) rouges.push_back(p);
    ASSERT_EQ(rouges.size(), 2u);
    // Drone 6 first: from its bearing point to its front point.
    EXPECT_NEAR(rouges[0].x1, D.CordeChevY[6], 1e-9);
    EXPECT_NEAR(rouges[0].y1, D.CordeChevZ[6], 1e-9);
    EXPECT_NEAR(rouges[0].x2, D.CordeAvY[6], 1e-9);
    EXPECT_NEAR(rouges[0].y2, D.CordeAvZ[6], 1e-9);
    EXPECT_EQ(rouges[0].largeur, 3);
    const auto lignes = s.of(Primitive::Line);
    EXPECT_EQ(lignes[1].style, StyleTrait::Pointille);
    EXPECT_EQ(lignes[1].largeur, 1);
    EXPECT_EQ(s.drawWidth(), 2);
    EXPECT_EQ(s.drawStyle(), StyleTrait::Plein);
}

TEST_F(CordesTest, DegenerateSettingsNeverStoreNonFiniteValuesNorStopTheOthers) {
    struct Cas {
        const char *nom;
        std::function<void()> regle;
        int absente;  // the string expected absent (0: none in particular)
        int presentes; // how many of the five strings are still laid out, at least
    };
    const Cas cas[] = {
        {"string further out than the soundboard's radius",
         [] {
             D.AxeRayon[3] = D.AxeRayon[4] = 450;
             angles({{5, "10"}, {6, "80"}});
         },
         5, 1},
        {"bearing point straight above the front reference", [] { setParam(Def_Axe(1), 0); D.PtDX[10] = -(0 + 119 + 55); }, 0, 1},
        {"pegbox point on the front reference", [] { D.CrosseTrad = true; D.PtDX[1] = 20; }, 0, 0},
        {"pegbox line with no slope", [] { D.CrosseTrad = true; D.PtPZ[11] = D.PtDZ[10]; }, 0, 0},
        {"pegbox line straight up", [] { D.CrosseTrad = true; D.PtPX[11] = 20; }, 0, 0},
        {"nut outline not finite", [] { D.RecChevalets.ChevPtX[1] = std::nanf(""); }, 0, 5},
        {"rim of no width", [] { D.AxePos[4] = D.AxePos[3]; }, 0, 5},
        {"no tail segment", [] { D.NbPts = 0; }, 0, 0},
        {"axle extremes", [] { setParam(Def_Axe(1), 700); setParam(Def_Axe(2), 80); D.AngleAxe = 1.5; }, 0, 0},
        // The 80-degree drone's bridge so far back that its line to the front
        // passes above the wheel: that one only is absent.
        {"bridge offsets at their ends", [] { setParam(Param::Def_DecalBo, 100); setParam(Param::Def_DecalTr, 30); }, 6, 4},
        {"flat front contour", [] { D.ArrAX[10] = D.ArrDX[11] = D.PtDX[11] = 20; D.ArrAY[10] = D.ArrDY[11] = D.PtDY[11] = 0; }, 0, 5},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        chargeVielleTest();
        angles({{1, "60"}, {2, "75"}, {5, "60"}, {6, "80"}, {7, "45"}});
        c.regle();
        for (int i = 1; i <= 8; ++i) D.CordeArX[i] = 3;
        calcule1Corde();
        toutFini();
        if (c.absente) {
            EXPECT_EQ(D.CordeChevX[c.absente], 0);
            EXPECT_EQ(D.CordeArX[c.absente], 3); // its older entries stay
        }
        int presentes = 0;
        for (int i = 1; i <= 8; ++i)
            if (i != c.absente && angleCorde(i) > 0 && D.CordeChevX[i] != 0) ++presentes;
        EXPECT_GE(presentes, c.presentes);
    }
}
