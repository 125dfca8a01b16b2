// Numbers typed into the grids: a French user's decimal comma reads like a point
// on every path that reads a cell, and what the program writes back into a cell
// is the shortest '.' text of the value.
#include "../axle/fixture_roue.h"
#include "../files/file_fixtures.h"

#include "axle/wheel_axle.h"
#include "rear/strings.h"
#include "state/helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// One cell read back through a path of the program; `ecrit` puts the same value
// in the cell with the given separator, `lit` gives what the program made of it.
struct Chemin {
    const char *nom;
    std::function<void(const std::string &)> ecrit;
    std::function<double()> lit;
};

} // namespace

TEST(VirguleDecimale, EveryPathThatReadsACellTakesTheComma) {
    const Chemin chemins[] = {
        {"axle diameter rebuilt into AxeRayon", [](const std::string &t) { D.GrilleAxe[1][4] = t; },
         [] {
             EXPECT_TRUE(reconstruitAxe());
             return D.AxeRayon[4] * 2;
         }},
        {"axle length rebuilt into AxePos", [](const std::string &t) { D.GrilleAxe[2][3] = t; },
         [] {
             EXPECT_TRUE(reconstruitAxe());
             return D.AxePos[3] - D.AxePos[2];
         }},
        {"fine adjuster on a diameter",
         [](const std::string &t) {
             D.GrilleAxe[1][2] = t;
             V.GrilleAxeLigne = 1, V.GrilleAxeColonne = 2;
         },
         [] {
             EXPECT_TRUE(ajusteCelluleAxe(1));
             return LitNombre(D.GrilleAxe[1][2]) - 0.1;
         }},
        {"fine adjuster on a length",
         [](const std::string &t) {
             D.GrilleAxe[2][7] = t;
             V.GrilleAxeLigne = 2, V.GrilleAxeColonne = 7;
         },
         [] {
             EXPECT_TRUE(ajusteCelluleAxe(-2));
             return D.AxePos[7] - D.AxePos[6] + 0.2;
         }},
        {"bridge grid angle of a string", [](const std::string &t) { D.GrilleB[1][6] = t; },
         [] { return angleCorde(6); }},
    };
    for (const Chemin &c : chemins) {
        SCOPED_TRACE(c.nom);
        double lu[2];
        const char *textes[2] = {"12.5", "12,5"};
        for (int k = 0; k < 2; ++k) {
            chargeVielleTest();
            c.ecrit(textes[k]);
            lu[k] = c.lit();
        }
        EXPECT_NEAR(lu[0], 12.5, 1e-9);
        EXPECT_DOUBLE_EQ(lu[1], lu[0]) << "\"12,5\" must read as 12.5, not 12";
    }
}

TEST(VirguleDecimale, FineAdjusterWritesThePointForm) {
    chargeVielleTest();
    D.GrilleAxe[1][1] = "8,25";
    V.GrilleAxeLigne = 1, V.GrilleAxeColonne = 1;
    ASSERT_TRUE(ajusteCelluleAxe(3));
    EXPECT_EQ(D.GrilleAxe[1][1], "8.55");
}

TEST(VirguleDecimale, OkReadsCommasAndWritesShortPointTexts) {
    // The same wheel typed with points and with commas gives the same cells.
    std::array<std::array<std::string, 9>, 3> resultats[2];
    for (int k = 0; k < 2; ++k) {
        chargeVielleTest();
        D.GrilleAxe[1][4] = k ? "150,5" : "150.5";
        D.GrilleAxe[2][4] = k ? "15,25" : "15.25";
        D.GrilleAxe[2][7] = k ? "10,75" : "10.75";
        ASSERT_EQ(CalculeAxeRoue(), 0);
        resultats[k] = D.GrilleAxe;
    }
    EXPECT_EQ(resultats[1][1][3], resultats[0][1][3]);
    for (int c : {2, 6}) EXPECT_EQ(resultats[1][2][c], resultats[0][2][c]);
    // Computed cells are the shortest text with a point that reads back to the same float.
    for (const auto &[l, c] : {std::pair{1, 3}, std::pair{2, 2}, std::pair{2, 6}}) {
        const std::string &t = resultats[1][l][c];
        EXPECT_EQ(t.find(','), std::string::npos) << t;
        EXPECT_EQ(FormatNombre(static_cast<float>(LitNombre(t))), t);
        EXPECT_LE(t.size(), 8u) << t;
    }
}

namespace {
class VirguleFichier : public fixtures::DossierTemp {};
} // namespace

TEST_F(VirguleFichier, CommaCellsAreSavedAsTheirValueAndComeBackWithAPoint) {
    poseJeu();
    ASSERT_EQ(OuvrirVielle(chemin("v.zlm")), 0);
    D.GrilleAxe[1][4] = "204,8";
    D.GrilleAxe[2][4] = "12,3";
    D.GrilleB[1][2] = "32,5";
    D.GrilleB[2][10] = "7,5";
    ASSERT_EQ(EnregVielle(chemin("w.zlm")), 0);
    D.GrilleAxe[1][4] = D.GrilleAxe[2][4] = D.GrilleB[1][2] = D.GrilleB[2][10] = "";
    ASSERT_EQ(OuvrirVielle(chemin("w.zlm")), 0);
    EXPECT_EQ(D.GrilleAxe[1][4], "204.8");
    EXPECT_EQ(D.GrilleAxe[2][4], "12.3") << "never 12.300000190734863";
    EXPECT_EQ(D.GrilleB[1][2], "32.5");
    EXPECT_EQ(D.GrilleB[2][10], "7.5");
    EXPECT_DOUBLE_EQ(D.AxeRayon[4], 102.4);
}
