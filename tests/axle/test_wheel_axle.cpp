#include "axle/wheel_axle.h"
#include "geometry/derived_design.h"
#include "state/helpers.h"
#include "fixture_roue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
struct Instantane {
    std::array<std::array<std::string, 9>, 3> grille;
    Tab9 pos, rayon;
    double angleAxe, angleClavier;
    static Instantane prend() { return {D.GrilleAxe, D.AxePos, D.AxeRayon, D.AngleAxe, D.AngleClavier}; }
    void attendIdentique() const {
        EXPECT_EQ(D.GrilleAxe, grille);
        EXPECT_EQ(D.AxePos, pos);
        EXPECT_EQ(D.AxeRayon, rayon);
        EXPECT_EQ(D.AngleAxe, angleAxe);
        EXPECT_EQ(D.AngleClavier, angleClavier);
    }
};

class RoueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        chargeVielleTest();
        setRapportRoue([this](bool m) { rapports.push_back(m); });
    }
    void TearDown() override { setRapportRoue(nullptr); }
    std::vector<bool> rapports;
};
} // namespace

TEST_F(RoueTest, EqualNutAndBridgeHeightsPutTheContactOnALevelString) {
    setParam(Param::DefHSillet, 60);
    setParam(Param::DefHChevalet, 60);
    const ContactRoue c = contactRoue();
    ASSERT_TRUE(c.valide);
    EXPECT_DOUBLE_EQ(c.theta, 0);
    EXPECT_DOUBLE_EQ(c.angleClavier, 0);
    // X10 + xS + L - d = 20 + 30 + 350 - 20, at the bridge height.
    EXPECT_DOUBLE_EQ(c.Xc, 380);
    EXPECT_DOUBLE_EQ(c.Zc, -60);
}

TEST_F(RoueTest, ContactAndAngleOfARealisticWheel) {
    // Worked out by hand for the test instrument:
    //   L = 350, hS = 55, hC = 62: theta = asin(-7/350) = -0.0200013, cos theta = 0.99980
    //   C = (20 + 30 + 330 * 0.99980, -62 + 20 * 0.02) = (379.934, -61.6)
    //   axle reference (20 + 250, 20 / 2) = (270, 10); D = hypot(71.6, 109.934) = 131.195
    //   A = acos(71.6 / 131.195) - acos(75 / 131.195) = 0.99351 - 0.96226 = 0.03125 rad (1.79 deg)
    //   e = 119 - sqrt(131.195^2 - 75^2) = 119 - 107.643 = 11.36: "Filet" 80 -> 68.64
    ASSERT_EQ(CalculeAxeRoue(), 0);
    EXPECT_NEAR(D.AngleAxe, 0.03125, 1e-5);
    calculeConception(); // the strings' slope is the derived design's
    EXPECT_NEAR(D.AngleClavier, std::atan(7.0 / 350), 1e-12);
    EXPECT_EQ(D.GrilleAxe[2][2], "68.64");
    EXPECT_NEAR(D.AxePos[4], 107.64, 1e-4);
    // The rim's end circle, tilted by the axle, now passes through C (to the grid's 0.01 mm).
    const double a = D.AngleAxe, s = D.AxePos[4], R = D.AxeRayon[4];
    EXPECT_NEAR(270 + s * std::cos(a) + R * std::sin(a), 379.934, 0.01);
    EXPECT_NEAR(10 + s * std::sin(a) - R * std::cos(a), -61.6, 0.01);
    // Parts 1..7 now end on the tail: the last one reaches the profile's last segment.
    EXPECT_EQ(rapports, std::vector<bool>{false});
    EXPECT_NE(D.GrilleAxe[1][3], "148"); // the rim's front diameter was recomputed
    EXPECT_NE(D.GrilleAxe[2][6], "120"); // and the axle cut at the tail
}

TEST_F(RoueTest, OkTwiceChangesNothingTheSecondTime) {
    ASSERT_EQ(CalculeAxeRoue(), 0);
    const Instantane apres = Instantane::prend();
    ASSERT_EQ(CalculeAxeRoue(), 0);
    apres.attendIdentique();
}

// A typed cell changes only the grid; "OK" must start from it, not from the
// axle arrays of the previous computation. Expected cells worked out apart
// (same contact C = (379.934, -61.6), axle reference (270, 10), D = 131.195):
//   "Roue2" 170 across: A = acos(71.6 / D) - acos(85 / D) = 7.31 deg,
//     e = 119 - sqrt(D^2 - 85^2) = 19.06, "Roue1" 165.53, "Axe" 95.44;
//   "Pivot" 30 long: e = 129 - 107.64 = 21.36;
//   "Roue2" 20 long: e = 124 - 107.64 = 16.36, "Roue1" 147.96.
TEST_F(RoueTest, OkStartsFromTheGridAsTyped) {
    struct Cas {
        const char *nom;
        int ligne, colonne;
        const char *tape, *filet, *roue1, *axe;
        double degres;
    };
    const Cas cas[] = {
        {"Roue2 diameter", 1, 4, "170", "60.94", "165.53", "95.44", 7.31},
        {"Pivot length", 2, 1, "30", "58.64", "148.47", "88.05", 1.79},
        {"Roue2 length", 2, 4, "20", "63.64", "147.96", "88.05", 1.79},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        chargeVielleTest();
        D.GrilleAxe[c.ligne][c.colonne] = c.tape; // as the keypad or the edit box leave it
        ASSERT_EQ(CalculeAxeRoue(), 0);
        EXPECT_EQ(D.GrilleAxe[2][2], c.filet);
        EXPECT_EQ(D.GrilleAxe[1][3], c.roue1);
        EXPECT_EQ(D.GrilleAxe[2][6], c.axe);
        EXPECT_NEAR(D.AngleAxe * 45 / std::atan(1.0), c.degres, 0.005);
        // The arrays are the grid's.
        double pos = 0;
        for (int i = 1; i <= 8; ++i) {
            pos += LitNombre(D.GrilleAxe[2][i]);
            EXPECT_DOUBLE_EQ(D.AxePos[i], pos) << i;
            EXPECT_DOUBLE_EQ(D.AxeRayon[i], LitNombre(D.GrilleAxe[1][i]) / 2) << i;
        }
        // The tilted rim end passes through the contact point.
        const double a = D.AngleAxe, s = D.AxePos[4], R = D.AxeRayon[4];
        EXPECT_NEAR(270 + s * std::cos(a) + R * std::sin(a), 379.934, 0.01);
        EXPECT_NEAR(10 + s * std::sin(a) - R * std::cos(a), -61.6, 0.01);
        const Instantane apres = Instantane::prend();
        ASSERT_EQ(CalculeAxeRoue(), 0);
        apres.attendIdentique();
    }
}

TEST_F(RoueTest, AWheelTooLargeReportsAndLaysTheAxleFlat) {
    D.AngleAxe = 0.2;
    D.GrilleAxe[1][4] = "300"; // radius 150 > D = 131
    EXPECT_EQ(CalculeAxeRoue(), 1);
    EXPECT_EQ(D.AngleAxe, 0);
    EXPECT_EQ(D.GrilleAxe[2][2], "80"); // the rim is not moved
    EXPECT_TRUE(roueMauvaise());
    EXPECT_EQ(rapports, std::vector<bool>{true});
    // A sound wheel again: the caption can come back.
    D.GrilleAxe[1][4] = "150";
    EXPECT_EQ(CalculeAxeRoue(), 0);
    EXPECT_FALSE(roueMauvaise());
    EXPECT_EQ(rapports.back(), false);
}

TEST_F(RoueTest, ImpossibleSettingsChangeNothing) {
    struct Cas {
        const char *nom;
        std::function<void()> regle;
    };
    const Cas cas[] = {
        {"nut and bridge further apart than the string is long",
         [] {
             setParam(Param::DefC_LV, 150);
             setParam(Param::DefHSillet, 0);
             setParam(Param::DefHChevalet, 100);
         }},
        {"rim typed far beyond the contact point", [] { D.GrilleAxe[2][3] = "500"; }},
        {"rim front diameter that no file could hold", [] { D.GrilleAxe[2][4] = "9000"; }},
        {"wheel radius that cannot be an arc-cosine", [] { D.GrilleAxe[1][4] = "-1000"; }},
        {"no outline segment at the tail", [] { D.NbPts = 0; }},
        // Placements that work out to a part of negative length: "Filet" -19.06
        // (the rim would have to pass the pivot), "Axe" -29.92 (the axle would
        // end before it leaves the body).
        {"rim that would pass the pivot", [] { setParam(Def_Axe(1), 330); }},
        {"axle that would stop short of the tail", [] { setParam(Def_Axe(1), 420); }},
        {"contact behind the axle's reference point", [] { setParam(Def_Axe(1), 400); }},
        {"contact level with the axle's reference point", [] { setParam(Def_Axe(1), 360); }},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        chargeVielleTest();
        D.AngleAxe = 0.123;
        D.AngleClavier = 0.0456;
        c.regle();
        const Instantane avant = Instantane::prend();
        rapports.clear();
        EXPECT_EQ(CalculeAxeRoue(), 1);
        avant.attendIdentique();
        EXPECT_EQ(rapports, std::vector<bool>{true});
    }
}

// After a placement that failed, the angle in hand belongs to an older
// placement: the read-out says the wheel is out of reach instead.
TEST_F(RoueTest, ReadOutSaysOutOfReachUntilAPlacementSucceeds) {
    auto lecture = [](const char *x, const char *fin) {
        return std::string("  D\xC3\xA9" "calage X = ") + x + "\nD\xC3\xA9" "calage Z = 10\nRoue \xC3\xA0 20 mm du chevalet,\n" + fin;
    };
    ASSERT_EQ(CalculeAxeRoue(), 0);
    setParam(Def_Axe(1), 330);
    ASSERT_EQ(CalculeAxeRoue(), 1);
    EXPECT_EQ(texteEtqAxeRoue(D.AngleAxe), lecture("330", "Roue hors d'atteinte de la corde"));
    setParam(Def_Axe(1), 250);
    EXPECT_EQ(texteEtqAxeRoue(D.AngleAxe), lecture("250", "Roue hors d'atteinte de la corde"));
    ASSERT_EQ(CalculeAxeRoue(), 0);
    EXPECT_EQ(texteEtqAxeRoue(D.AngleAxe), lecture("250", "inclinaison de l'axe de 1.79\xC2\xB0"));
}

// The preview only shows: the design changes when the slider is released.
TEST_F(RoueTest, DragPreviewShowsTheAngleAndChangesNothing) {
    std::string texte;
    const Instantane debut = Instantane::prend();
    EXPECT_EQ(ApercuAxeRoue(250, 20, 20, &texte), 0);
    debut.attendIdentique();
    EXPECT_EQ(texte, "  D\xC3\xA9" "calage X = 250\nD\xC3\xA9" "calage Z = 10\nRoue \xC3\xA0 20 mm du chevalet,\n"
                     "inclinaison de l'axe de 1.79\xC2\xB0");
    const Instantane avant = Instantane::prend();
    setParam(Param::DefC_LV, 150);
    setParam(Param::DefHSillet, 0);
    setParam(Param::DefHChevalet, 100);
    EXPECT_EQ(ApercuAxeRoue(0, 0, 35, &texte), 1);
    avant.attendIdentique();
    EXPECT_TRUE(roueMauvaise());
}

TEST(GrilleAxe, KeypadEditingRules) {
    struct Cas {
        std::string avant;
        ToucheGrille touche;
        int chiffre;
        std::string apres;
        bool change;
    };
    const Cas cas[] = {
        {"12", ToucheGrille::Chiffre, 7, "127", true},
        {"", ToucheGrille::Chiffre, 0, "0", true},
        {"12.5", ToucheGrille::Retour, 0, "12.", true},
        {"", ToucheGrille::Retour, 0, "", false},
        {"148.47", ToucheGrille::Suppr, 0, "", true},
        {"12", ToucheGrille::Point, 0, "12.", true},
        {"12.5", ToucheGrille::Point, 0, "12.5", false},
        {"12,5", ToucheGrille::Point, 0, "12,5", false},
        {"12", ToucheGrille::Autre, 0, "12", false},
    };
    for (const Cas &c : cas) {
        std::string cell = c.avant;
        EXPECT_EQ(appliqueTouche(cell, c.touche, c.chiffre), c.change) << c.avant;
        EXPECT_EQ(cell, c.apres) << c.avant;
    }
    EXPECT_TRUE(celluleCalculee(1, 3));
    EXPECT_TRUE(celluleCalculee(2, 2));
    EXPECT_TRUE(celluleCalculee(2, 6));
    EXPECT_FALSE(celluleCalculee(1, 2));
    EXPECT_FALSE(celluleCalculee(2, 3));
}

TEST_F(RoueTest, FineAdjusterMovesOneCellAndItsOwnEntry) {
    V.GrilleAxeLigne = 1;
    V.GrilleAxeColonne = 1; // "Pivot" diameter 8
    ASSERT_TRUE(ajusteCelluleAxe(3));
    EXPECT_EQ(D.GrilleAxe[1][1], "8.3");
    EXPECT_DOUBLE_EQ(D.AxeRayon[1], 4.15);
    EXPECT_DOUBLE_EQ(D.AxeRayon[0], 4); // until the next "OK"

    V.GrilleAxeLigne = 2;
    V.GrilleAxeColonne = 2; // "Filet" length 80
    ASSERT_TRUE(ajusteCelluleAxe(-7));
    EXPECT_EQ(D.GrilleAxe[2][2], "79.3");
    EXPECT_NEAR(D.AxePos[2], 20 + 79.3, 1e-5);
    EXPECT_DOUBLE_EQ(D.AxePos[3], 104); // the following positions wait for "OK"
    EXPECT_FALSE(ajusteCelluleAxe(0));
}

TEST_F(RoueTest, RebuildingTheAxleRefusesAGridThatOverflows) {
    const Instantane avant = Instantane::prend();
    D.GrilleAxe[2][5] = "1e308";
    D.GrilleAxe[2][6] = "1e308";
    EXPECT_FALSE(reconstruitAxe());
    EXPECT_EQ(D.AxePos, avant.pos);
}
