// "OK" and the Def_Axe drag preview are all or nothing: a wheel that cannot be
// placed changes no grid cell, no axle array and no angle, and says so.
#include "../axle/fixture_roue.h"

#include "axle/wheel_axle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

struct Etat {
    std::array<std::array<std::string, 9>, 3> grille;
    Tab9 pos, rayon;
    double angleAxe, angleClavier;
    static Etat prend() { return {D.GrilleAxe, D.AxePos, D.AxeRayon, D.AngleAxe, D.AngleClavier}; }
    void attendIdentique() const {
        EXPECT_EQ(D.GrilleAxe, grille);
        for (int i = 0; i <= 8; ++i) {
            // Bit for bit, NaN included (a NaN planted by the case must stay where it was).
            EXPECT_EQ(std::memcmp(&D.AxePos[i], &pos[i], sizeof(double)), 0) << "AxePos " << i;
            EXPECT_EQ(std::memcmp(&D.AxeRayon[i], &rayon[i], sizeof(double)), 0) << "AxeRayon " << i;
        }
        EXPECT_EQ(D.AngleAxe, angleAxe);
        EXPECT_EQ(D.AngleClavier, angleClavier);
    }
};

} // namespace

TEST(RoueDegeneree, NothingChangesWhenTheContactCannotBeComputed) {
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Cas {
        const char *nom;
        std::function<void()> regle;
        std::function<int()> calcule;
    };
    // Nut and bridge at the same height (a level string, theta = 0): the contact
    // point is X0 + DecalSillet + L - d, Z = -hC; the axle can be put exactly there.
    auto niveau = [] { ASSERT_TRUE(setParam(Param::DefHSillet, 62)); };
    // Two parts so long that the rim's axial position is no number.
    auto surcharge = [] { D.GrilleAxe[2][1] = D.GrilleAxe[2][2] = "1e308"; };
    const Cas cas[] = {
        {"axle reference on the contact point (D = 0), dragged", niveau,
         [] { return ApercuAxeRoue(30 + 350 - 20, -2 * 62, 20); }},
        {"axle grid whose positions overflow", surcharge, [] { return CalculeAxeRoue(); }},
        {"axle grid whose positions overflow, dragged", surcharge, [] { return ApercuAxeRoue(250, 20, 20); }},
        {"axle grid that overflows over arrays holding a NaN",
         [=] {
             surcharge();
             D.AxeRayon[4] = nan;
         },
         [] { return CalculeAxeRoue(); }},
        {"rim length that overflows a cell", [] { D.GrilleAxe[2][4] = "1e30"; }, [] { return CalculeAxeRoue(); }},
        {"vibrating length at its least with the bridge far above the nut",
         [] {
             ASSERT_TRUE(setParam(Param::DefC_LV, 150));
             ASSERT_TRUE(setParam(Param::DefHSillet, 0));
             ASSERT_TRUE(setParam(Param::DefHChevalet, 100));
         },
         [] { return ApercuAxeRoue(0, 80, 35); }},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        chargeVielleTest();
        D.AngleAxe = 0.123;
        D.AngleClavier = 0.0456;
        c.regle();
        const Etat avant = Etat::prend();
        bool rapport = false;
        setRapportRoue([&](bool m) { rapport = m; });
        EXPECT_EQ(c.calcule(), 1);
        setRapportRoue(nullptr);
        avant.attendIdentique();
        EXPECT_TRUE(rapport) << "the bad wheel is reported";
        EXPECT_TRUE(roueMauvaise());
    }
}

TEST(RoueDegeneree, ContactAtTheAxleReferenceIsNoContact) {
    chargeVielleTest();
    ASSERT_TRUE(setParam(Param::DefHSillet, 62));
    const ContactRoue c = contactRoue(30 + 350 - 20, -2 * 62, 20);
    EXPECT_DOUBLE_EQ(c.Xa, c.Xc);
    EXPECT_DOUBLE_EQ(c.Za, c.Zc);
    EXPECT_FALSE(c.valide);
    EXPECT_TRUE(std::isfinite(c.A) && std::isfinite(c.e));
}
