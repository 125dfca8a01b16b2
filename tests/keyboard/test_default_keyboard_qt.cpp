// The keyboard of the shipped default design is one a maker can cut from: every
// head stays over its own key without reaching over its neighbours' windows, and
// every lower head comes out filled on real pixels.
#include "files/design_files.h"
#include "keyboard/keyboard_geometry.h"
#include "keyboard/keyboard_view.h"
#include "platform/raster_surface.h"
#include "state/design_state.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
struct ClavierDefautTest : ::testing::Test {
    void SetUp() override {
        const std::filesystem::path data = std::filesystem::path(ZEL_SOURCE_DIR) / "data";
        ResetDesign();
        resetClavier();
        initVueClavier();
        D.CheminInitial = (data / "").string();
        D.Chargement = 1;
        ASSERT_EQ(OuvrirVielleComplete("Defaut.zlm"), 0);
        D.Chargement = 0;
        ApresChargementClavier();
        CalculeFenetres();
        CalculeTetes();
    }
    static double td(int j) { return CL.TeteDebut[static_cast<std::size_t>(j)]; }
    static double tf(int j) { return CL.TeteFin[static_cast<std::size_t>(j)]; }
    static double fg(int j) { return CL.FenGauche[static_cast<std::size_t>(j)]; }
    static double fd(int j) { return CL.FenDroite[static_cast<std::size_t>(j)]; }
};
} // namespace

TEST_F(ClavierDefautTest, HeadsStayOverTheirOwnKeys) {
    const int N = CL.NbTouches, M = CL.NbBasses;
    EXPECT_GE(N, 23);
    EXPECT_LE(N, 24);
    EXPECT_DOUBLE_EQ(LongueurVibrante(), 350);
    for (int j = 0; j < M; ++j) {
        const double t = PosTangente(CL.ToucheBasse[static_cast<std::size_t>(j)]);
        const double hs = td(j) + 0.5, he = tf(j) - 0.5;
        EXPECT_GE(t - hs, 2) << "lower head " << j << " starts past its tangent";
        EXPECT_GE(he - t, 2) << "lower head " << j << " ends before its tangent";
        // No head reaches over a neighbour's window, so none needs a notch.
        if (j + 1 < M) {
            EXPECT_LE(tf(j), fg(j + 1)) << "head " << j << " runs over the next window";
        }
        if (j > 0) {
            EXPECT_TRUE(hs > fg(j) || td(j) >= fd(j - 1)) << "head " << j << " runs back over the previous window";
        }
    }
    EXPECT_LT(tf(M - 1), LongueurVibrante() - 20) << "the heads stop well before the bridge";
    double q = 5;
    for (int s = 0; s < CL.NbDieses; ++s) {
        const FenetreTouche &f = CL.Fenetre[static_cast<std::size_t>(CL.ToucheDiese[static_cast<std::size_t>(s)])];
        const double c = CL.PosDiese[static_cast<std::size_t>(s)];
        EXPECT_LE(q + 0.5, f.left) << "raised head " << s;
        EXPECT_GE(c - 0.5, f.left + f.width) << "raised head " << s;
        q = c;
    }
}

TEST_F(ClavierDefautTest, EveryLowerHeadComesOutFilled) {
    // 10 pixels per millimetre both ways.
    RasterSurface s(static_cast<int>(10 * (LongueurVibrante() + 30)), static_cast<int>(10 * ClavierHauteur));
    CL_Vue(s);
    const double yT = -42, yB = -42 + valD(Param::DefC_P) / 10;
    for (int j = 0; j < CL.NbBasses; ++j) {
        // The body of the head, clear of its rounded corners and of the taper to its stem.
        int trous = 0;
        for (double y = yT + 2.7; y <= yB - 8.7; y += 0.1)
            for (double x = td(j) + 0.5 + 0.2; x <= tf(j) - 0.5 - 0.2; x += 0.1) {
                const Couleur c = s.pixel(x, y);
                trous += c != 0 && c != 0xFF0000; // black, or a raised key's dashed line across it
            }
        EXPECT_EQ(trous, 0) << "lower head " << j << " is not filled through";
    }
}
