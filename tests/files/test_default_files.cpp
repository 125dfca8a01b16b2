// The default design files shipped in data/ (made by tools/make_defaults).
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "rear/strings.h"
#include "state/design_state.h"
#include "state/helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

TEST(FichiersDefaut, ExistAtTheirSizesAndLoadIntoACredibleInstrument) {
    const fs::path data = fs::path(ZEL_SOURCE_DIR) / "data";
    const std::pair<const char *, std::uintmax_t> tailles[] = {
        {"Defaut.zlm", 2457}, {"Defaut.cla", 816}, {"Defaut.che", 2892}, {"DEFAUT.3d", 261}};
    for (const auto &[nom, taille] : tailles) {
        ASSERT_TRUE(fs::exists(data / nom)) << nom;
        EXPECT_EQ(fs::file_size(data / nom), taille) << nom;
    }
    ResetDesign();
    D.CheminInitial = (data / "").string();
    ASSERT_EQ(ChargeConfig((data / "DEFAUT.3d").string()), 0);
    ASSERT_EQ(OuvrirVielleComplete("Defaut.zlm"), 0);
    EXPECT_EQ(NomFichier(D.CheminClavier), "Defaut.cla");
    EXPECT_EQ(NomFichier(D.CheminChevalets), "Defaut.che");

    // A hurdy-gurdy a maker would recognise: body size, string length, keys, wheel.
    const int pc = val(Param::DefPtCale);
    const double longueur = D.PtDX[static_cast<std::size_t>(D.NbPts)] - D.PtDX[static_cast<std::size_t>(pc)];
    double demiLargeur = 0;
    for (int i = 0; i <= D.NbPts; ++i) demiLargeur = std::max(demiLargeur, D.PtDY[static_cast<std::size_t>(i)]);
    EXPECT_GE(longueur, 380);
    EXPECT_LE(longueur, 420);
    EXPECT_GE(2 * demiLargeur, 250);
    EXPECT_LE(2 * demiLargeur, 300);
    EXPECT_EQ(val(Param::DefC_LV), 700);
    EXPECT_GE(val(Param::DefC_NbNotes), 20);
    EXPECT_DOUBLE_EQ(2 * D.AxeRayon[4], 150);

    // The wheel can reach the melody strings: the contact point lies farther from the
    // axle's reference point than the wheel's radius, and the bridge sits on the body.
    const double L = valD(Param::DefC_LV) / 2, hS = valD(Param::DefHSillet), hC = valD(Param::DefHChevalet);
    const double theta = std::asin((hS - hC) / L);
    const double xc = D.PtDX[10] + valD(Param::DefDecalSillet) + (L - valD(Def_Axe(3))) * std::cos(theta);
    const double zc = -hC - valD(Def_Axe(3)) * std::sin(theta);
    const double xa = D.PtDX[10] + valD(Def_Axe(1)), za = valD(Def_Axe(2)) / 2;
    EXPECT_GT(std::hypot(xa - xc, za - zc), D.AxeRayon[4]);
    const double chevalet = D.PtDX[10] + valD(Param::DefDecalSillet) + L;
    EXPECT_LT(chevalet, D.PtDX[static_cast<std::size_t>(D.NbPts)]);
    EXPECT_GT(chevalet, D.PtDX[static_cast<std::size_t>(pc)]);

    // The wheel and axle computation accepts it, and the side strings are laid out.
    D.Chargement = 1;
    EXPECT_EQ(CalculeAxeRoue(), 0);
    EXPECT_GT(D.AngleAxe, -0.2);
    EXPECT_LT(D.AngleAxe, 0.2);
    calcule1Corde();
    for (std::size_t i : {1u, 2u, 5u, 6u}) {
        EXPECT_TRUE(std::isfinite(D.CordeChevX[i])) << i;
        EXPECT_GT(D.CordeChevX[i], D.PtDX[10]) << "string " << i << " is present";
        EXPECT_LT(D.CordeArX[i], D.PtDX[static_cast<std::size_t>(D.NbPts)] + 1) << i;
    }
    ResetDesign();
}

// The default design has a traditional pegbox: its side strings pass outside the
// keybox and enter the pegbox through the flanks of the front block (plan) and
// through the block's face below the keybox's top (profile).
TEST(FichiersDefaut, SideStringsEnterThePegboxThroughItsFlanks) {
    const fs::path data = fs::path(ZEL_SOURCE_DIR) / "data";
    ResetDesign();
    D.CheminInitial = (data / "").string();
    ASSERT_EQ(OuvrirVielleComplete("Defaut.zlm"), 0);
    ASSERT_TRUE(D.CrosseTrad);
    D.Chargement = 1;
    ASSERT_EQ(CalculeAxeRoue(), 0);
    // The string's own line in plan runs from its lateral position at the front
    // reference to its bearing point; the round-pegbox layout gives that position.
    D.CrosseTrad = false;
    calcule1Corde();
    const Tab9 avY = D.CordeAvY;
    D.CrosseTrad = true;
    calcule1Corde();
    auto ecart = [](double x, double y, double x1, double y1, double x2, double y2) {
        return std::fabs((x2 - x1) * (y - y1) - (y2 - y1) * (x - x1)) / std::hypot(x2 - x1, y2 - y1);
    };
    const double X10 = D.PtDX[10], W2 = valD(Param::DefLargeurClavier) / 2;
    const double Xp = D.PtDX[static_cast<std::size_t>(val(Param::DefPtCale))], Xm = (X10 + Xp) / 2;
    const double s0 = D.SilletXMin;
    for (std::size_t f : {1u, 2u, 5u, 6u}) {
        SCOPED_TRACE(f);
        ASSERT_GT(D.CordeChevX[f], 0);
        const double cote = f >= 5 ? 1 : -1, x = D.CordeAvDX[f], y = D.CordeAvY[f];
        EXPECT_GT(cote * avY[f], W2 + 5) << "clear of the keybox at the front reference";
        EXPECT_LT(ecart(x, y, Xm, cote * W2, Xp, cote * s0), 1e-3) << "on the flank";
        EXPECT_LT(ecart(x, y, X10, avY[f], D.CordeChevX[f], D.CordeChevY[f]), 1e-3) << "on the string";
        EXPECT_GT(cote * y, W2);
        const double xP = D.CordeAvPX[f], z = D.CordeCrosseZ[f];
        EXPECT_GT(z, D.PtDZ[10]) << "below the keybox's top";
        EXPECT_LT(ecart(xP, z, X10, D.PtDZ[10], D.PtPX[11], D.PtPZ[11]), 1e-3) << "on the block's face";
        EXPECT_LT(ecart(xP, z, X10, D.CordeAvZ[f], D.CordeChevX[f], D.CordeChevZ[f]), 1e-3) << "on the string";
    }
    ResetDesign();
}
