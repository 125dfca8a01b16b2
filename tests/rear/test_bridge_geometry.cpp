// The bridges of the default design as a maker would cut them: the adjustable
// drone bridge's outer foot stands on the soundboard whatever the axle's tilt,
// and a melody bridge re-snapped to a new height keeps its shape under the strings.
#include "geometry/derived_design.h"
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "platform/recording_surface.h"
#include "rear/bridge_controls.h"
#include "rear/bridges.h"
#include "rear/strings.h"
#include "state/design_state.h"
#include "views/edit_hooks.h"
#include "top/top_view.h"
#include "views/handles.h"
#include "geometry/outline_curve.h"
#include "views/redraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace {
struct Pt {
    double x, y;
};

Pt point(int n, int i) {
    const auto j = static_cast<std::size_t>(20 * n + i);
    return {D.RecChevalets.ChevPtX[j], D.RecChevalets.ChevPtY[j]};
}
Pt depart(int n, int i) {
    const auto j = static_cast<std::size_t>(20 * n + i);
    return {D.RecChevalets.ChevDepX[j], D.RecChevalets.ChevDepY[j]};
}
Pt arrivee(int n, int i) {
    const auto j = static_cast<std::size_t>(20 * n + i);
    return {D.RecChevalets.ChevArrX[j], D.RecChevalets.ChevArrY[j]};
}

// Distance of a point from the soundboard circle (centre (0, R), radius R).
double horsTable(double x, double y) {
    const double R = valD(DefCoque(0));
    return std::hypot(x, y - R) - R;
}

// The axle's height under the drone bridge and the drones' cone radius there, read
// back from a drone's bearing point: it lies at (rho cos phi, Zx - rho sin phi cos a),
// phi being the string's angle and a the axle's tilt.
struct AxeBourdons {
    double Zx = 0, rho = 0;
};
AxeBourdons axeDesBourdons() {
    PointAppui p;
    for (int f = 5; f <= 8; ++f) {
        const double phi = angleCorde(f) * std::numbers::pi / 180;
        if (!(phi > 0) || std::fabs(std::cos(phi)) < 0.2 || !pointAppuiCorde(f, p)) continue;
        const double rho = p.y1 / std::cos(phi);
        return {p.z1 + rho * std::sin(phi) * std::cos(D.AngleAxe), rho};
    }
    return {};
}

class ChevaletsPoses : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::filesystem::path data = std::filesystem::path(ZEL_SOURCE_DIR) / "data";
        ResetDesign();
        reinitialiseEtatsChevalets();
        D.CheminInitial = (data / "").string();
        ASSERT_EQ(OuvrirVielleComplete("Defaut.zlm"), 0);
        D.Chargement = 1;
        vueEditable(OngletArriere).marqueurs = Marqueurs();
        setSurfaceVue(OngletArriere, nullptr);
        initialiseChevalets();
        s.setScale(-140, -100, 280, 200);
    }
    void TearDown() override {
        retireReglesChevalets();
        reinitialiseEtatsChevalets();
    }
    // Sets the axle's height at the wheel and recomputes its tilt.
    void axe(int hauteur) {
        ASSERT_TRUE(setParam(Def_Axe(2), hauteur));
        ASSERT_EQ(CalculeAxeRoue(), 0);
    }
    RecordingSurface s{1000, 700};
};
} // namespace

// W*, where the drones' cone meets the soundboard, closes the adjustable drone
// bridge: it must lie on the soundboard and on the cone's circle about the axle,
// whether the axle under the bridge is above the crown (the default design) or
// below it, level or tilted either way.
TEST_F(ChevaletsPoses, AdjustableDroneBridgeFootStandsOnTheSoundboardAtAnyAxleTilt) {
    ASSERT_EQ(CalculeAxeRoue(), 0);
    const int h0 = val(Def_Axe(2));
    struct Cas {
        int hauteur; // Def_Axe(2); -1: the design's own
    } cas[] = {{-1}, {0}, {20}, {40}, {80}};
    bool auDessusDeLaCouronne = false, incline = false;
    for (const Cas &c : cas) {
        axe(c.hauteur < 0 ? h0 : c.hauteur);
        D.ChevaletsReglables = -1;
        setEtatContour(Bourdons, 1);
        s.prims.clear();
        AR_Bourdons(s);
        auDessusDeLaCouronne = auDessusDeLaCouronne || axeDesBourdons().Zx < 0;
        incline = incline || std::fabs(D.AngleAxe) > 0.01;
        const PointW w = pointConeTable();
        EXPECT_NEAR(horsTable(w.x, w.y), 0, 0.005) << c.hauteur << ": W* = " << w.x << ", " << w.y;
        EXPECT_GT(w.x, 0) << c.hauteur;
        // On the circle of the drones' cone about the axle under their bridge,
        // both taken from a drone's bearing point.
        const AxeBourdons ab = axeDesBourdons();
        ASSERT_GT(ab.rho, 0) << c.hauteur;
        EXPECT_NEAR(std::hypot(w.x, w.y - ab.Zx), ab.rho, 1e-6) << c.hauteur;
        // The drawn bridge closes there: the soundboard arc ends on W*, and the
        // closing line leaves from it.
        int finArc = 0;
        for (const Primitive &p : s.of(Primitive::Line))
            if (p.couleur == couleurElement(1) && std::hypot(p.x2 - w.x, p.y2 - w.y) < 1e-6) ++finArc;
        EXPECT_GE(finArc, 1) << c.hauteur;
    }
    EXPECT_TRUE(auDessusDeLaCouronne); // the case the search used to miss
    EXPECT_TRUE(incline);
}

// A new bridge height and a lower axle move the melody bridge's top end onto a
// new circle; its handles go with it, so that the outline keeps its shape and its
// top stays under the melody strings (the top of that circle, at -H).
TEST_F(ChevaletsPoses, MelodyBridgeEndSnappedToANewHeightCarriesItsHandles) {
    ASSERT_EQ(CalculeAxeRoue(), 0);
    aimanteChevalets();
    const int k = val(Def_a(Chanterelles));
    auto ecart = [&](Pt a, Pt b) { return Pt{a.x - b.x, a.y - b.y}; };
    const Pt p0 = point(Chanterelles, k), d0 = ecart(depart(Chanterelles, k), p0),
             a0 = ecart(arrivee(Chanterelles, k), p0);
    ASSERT_TRUE(setParam(Param::DefHChevalet, 60));
    axe(val(Def_Axe(2)) + 30);
    setEtatContour(Chanterelles, 1);
    calculeConception();
    AR_Bourdons(s);
    const Pt p = point(Chanterelles, k);
    ASSERT_GT(std::hypot(p.x - p0.x, p.y - p0.y), 1) << "the end moved";
    // On the circle about the axle through the melody strings' height.
    const double H = 60, Zx = axeDesBourdons().Zx;
    EXPECT_NEAR(std::hypot(p.x, p.y - Zx), Zx + H, 1e-3);
    const Pt d = ecart(depart(Chanterelles, k), p), a = ecart(arrivee(Chanterelles, k), p);
    EXPECT_NEAR(d.x, d0.x, 1e-4);
    EXPECT_NEAR(d.y, d0.y, 1e-4);
    EXPECT_NEAR(a.x, a0.x, 1e-4);
    EXPECT_NEAR(a.y, a0.y, 1e-4);
    // Their markers follow.
    const Marqueur *m = vueEditable(OngletArriere).marqueurs.trouver(Kind::aA, 20 * Chanterelles + k);
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(m->y), static_cast<float>(p.y + a.y));
    // Nothing of the drawn bridge stands above the strings.
    double haut = 1e9;
    for (const Primitive &q : s.of(Primitive::Line))
        if (q.couleur == couleurElement(0)) haut = std::min({haut, q.y1, q.y2});
    ASSERT_LT(haut, 0);
    EXPECT_GE(haut, -H - 0.05);
}

// The traditional trumpet bridge's dog hangs from its last point Q down to
// trumpet 1's bearing point, its foot on the soundboard: two polylines.
TEST_F(ChevaletsPoses, TraditionalTrumpetDogIsBothItsPolylines) {
    ASSERT_EQ(CalculeAxeRoue(), 0);
    D.ChevaletsReglables = 0;
    setEtatContour(Trompettes, 1);
    AR_Bourdons(s);
    const Appui1 &t = appuiTrompette1();
    ASSERT_TRUE(t.connu);
    const Pt Q = point(Trompettes, val(Def_a(Trompettes)));
    const double R = valD(DefCoque(0)), Y1 = t.y, Z1 = t.z;
    // (y, Q's height) brought onto the soundboard on the trumpets' side.
    auto table = [&](double y) {
        const double a = std::atan((Q.y - R) / std::fabs(y));
        return Pt{-R * std::cos(a), R * (1 + std::sin(a))};
    };
    const Pt premiere[] = {Q,           {Q.x - 3, Z1},          {Y1 - 3, Z1}, table(Y1 - 5), table(Y1 - 2),
                           {Y1 + 1, Z1 + 4}, {Q.x - 4, Q.y - 1}, Q};
    const Pt seconde[] = {Q, {Q.x + 7, Q.y - 3}, {Q.x - 3, Z1}};
    std::vector<Primitive> chien;
    for (const Primitive &p : s.of(Primitive::Line))
        if (p.couleur == couleurElement(2)) chien.push_back(p);
    auto joint = [&](Pt a, Pt b) {
        for (const Primitive &p : chien)
            if (std::hypot(p.x1 - a.x, p.y1 - a.y) < 1e-6 && std::hypot(p.x2 - b.x, p.y2 - b.y) < 1e-6) return true;
        return false;
    };
    for (std::size_t i = 1; i < std::size(premiere); ++i)
        EXPECT_TRUE(joint(premiere[i - 1], premiere[i])) << "first polyline, piece " << i;
    for (std::size_t i = 1; i < std::size(seconde); ++i)
        EXPECT_TRUE(joint(seconde[i - 1], seconde[i])) << "second polyline, piece " << i;
    EXPECT_NEAR(horsTable(table(Y1 - 5).x, table(Y1 - 5).y), 0, 1e-6);
}
