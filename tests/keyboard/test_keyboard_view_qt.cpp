// The keyboard view on real pixels: the fills stay inside their heads.
#include "fixture_clavier.h"
#include "keyboard/keyboard_geometry.h"
#include "keyboard/keyboard_view.h"
#include "keyboard/top_keys.h"
#include "platform/raster_surface.h"
#include "state/design_state.h"
#include "views/display_prefs.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include <gtest/gtest.h>

namespace {
struct PixelsClavierTest : ::testing::Test {
    void SetUp() override {
        clavierNeuf();
    }
    RasterSurface s{1400, HauteurClavierPixels()};
    int pixels(Couleur c) const {
        int n = 0;
        for (int y = 0; y < s.pixelHeight(); ++y)
            for (int x = 0; x < s.pixelWidth(); ++x) n += s.pixelAt(x, y) == c;
        return n;
    }
};
} // namespace

TEST_F(PixelsClavierTest, HeadsAreFilledAndTheBackgroundStays) {
    CL_Vue(s);
    const double mid0 = (CL.TeteDebut[0] + CL.TeteFin[0]) / 2;
    EXPECT_EQ(s.pixel(mid0, -30), 0u) << "lower head in black";
    EXPECT_EQ(s.pixel((5 + CL.PosDiese[0]) / 2, -8), RemplissageClavier) << "raised head filled";
    EXPECT_EQ(s.pixel((CL.FenGauche[0] + CL.FenDroite[0]) / 2, -16), RemplissageClavier) << "stem filled";
    EXPECT_EQ(s.pixel(-5, 40), FondBeige);
    EXPECT_EQ(s.pixel(LongueurVibrante() - 5, -30), FondBeige) << "inside the frame, past the last head";
}

TEST_F(PixelsClavierTest, TheKeyboardViewFollowsTheWhiteBackground) {
    // The real keyboard view, drawn for its tab by the preference itself.
    reinitialisePreferences();
    setSurfaceVue(OngletClavier, &s);
    D.OngletCourant = OngletClavier;
    CL_Vue(s);
    EXPECT_EQ(s.pixel(-5, 40), FondBeige);
    basculeFond(); // "Fond blanc"
    EXPECT_EQ(s.pixel(-5, 40), FondBlanc);
    EXPECT_EQ(s.pixel(LongueurVibrante() - 5, -30), FondBlanc) << "inside the frame, past the last head";
    EXPECT_EQ(s.pixel((CL.TeteDebut[0] + CL.TeteFin[0]) / 2, -30), 0u) << "the heads are still filled";
    basculeFond();
    EXPECT_EQ(s.pixel(-5, 40), FondBeige);
    setSurfaceVue(OngletClavier, nullptr);
    D.OngletCourant = OngletDessus;
}

TEST_F(PixelsClavierTest, ZeroWidthsNeverFloodTheView) {
    setParam(Param::DefC_LP, 0);
    setParam(Param::DefC_LD, 0);
    SelectionneTouche(1);
    setParam(Param::DefC_Larg, paramMin(Param::DefC_Larg));
    D.DecalTouche[27] = -300;
    CL_Vue(s);
    EXPECT_EQ(s.pixel(100, -30), FondBeige);
    EXPECT_EQ(s.pixel(-5, 40), FondBeige);
    EXPECT_LT(pixels(0), s.pixelWidth() * s.pixelHeight() / 20);
}

TEST_F(PixelsClavierTest, TopViewKeysFillOnlyAboveTheThreshold) {
    RasterSurface top(1600, 600);
    top.setScale(-20, -60, 500, 150);
    top.setBackColor(0xE2FEFD);
    top.clear();
    D.ZoomD = 0.3;
    DE_Touches(top);
    int jaunes = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 1600; ++x) jaunes += top.pixelAt(x, y) == 0x1FCEED;
    EXPECT_EQ(jaunes, 0);
    D.ZoomD = 1;
    top.clear();
    DE_Touches(top);
    const double xm = valD(Param::DefDecalSillet) + D.PtDX[10] + (CL.FenGauche[0] + CL.FenDroite[0]) / 2;
    EXPECT_EQ(top.pixel(xm, 10), 0x1FCEEDu) << "shaft filled";
    EXPECT_EQ(top.pixel(-15, 50), 0xE2FEFDu) << "outside the keys";
}
