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

#include <QImage>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {
// A raster surface that checks every fill: the pixels a fill changes must all lie
// inside one of the allowed boxes (user units).
struct SurfaceTemoin : RasterSurface {
    using RasterSurface::RasterSurface;
    // Allowed boxes as {x1, y1, x2, y2} in user units, with x1 ≤ x2 and y1 ≤ y2.
    std::vector<std::array<double, 4>> boites;
    // hors counts changed pixels outside every box, and remplis counts every pixel any fill
    // changed.
    int hors = 0, remplis = 0;
    // The whole image is copied before each fill and compared afterwards.
    void floodFill(double x, double y, Couleur border, Couleur fill) override {
        const QImage avant = image().copy();
        RasterSurface::floodFill(x, y, border, fill);
        compte(avant);
    }
    void floodFillDans(double x, double y, Couleur border, Couleur fill, double x1, double y1, double x2,
                       double y2) override {
        const QImage avant = image().copy();
        RasterSurface::floodFillDans(x, y, border, fill, x1, y1, x2, y2);
        compte(avant);
    }
    // Compares the images pixel by pixel and maps each changed pixel's centre back to user units.
    // Each box is widened by one pixel's size on every side, so a pixel on a box's edge still
    // counts as inside.
    void compte(const QImage &avant) {
        const QImage &apres = image();
        const double ux = std::fabs(unitsPerPixelX()), uy = std::fabs(unitsPerPixelY());
        for (int py = 0; py < apres.height(); ++py)
            for (int px = 0; px < apres.width(); ++px) {
                if (avant.pixel(px, py) == apres.pixel(px, py)) continue;
                ++remplis;
                const double x = fromPixelX(px + 0.5), y = fromPixelY(py + 0.5);
                bool dedans = false;
                for (const auto &b : boites)
                    dedans = dedans || (x >= b[0] - ux && x <= b[2] + ux && y >= b[1] - uy && y <= b[3] + uy);
                hors += dedans ? 0 : 1;
            }
    }
};

struct PixelsClavierTest : ::testing::Test {
    void SetUp() override {
        clavierNeuf();
    }
    RasterSurface s{1400, HauteurClavierPixels()};
    // Counts the pixels of exactly colour c over the whole surface.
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
    // The lower head's middle at y = −30 is black.
    EXPECT_EQ(s.pixel(mid0, -30), 0u) << "lower head in black";
    // The first raised head spans from 5 to PosDiese[0], sampled at y = −8.
    EXPECT_EQ(s.pixel((5 + CL.PosDiese[0]) / 2, -8), RemplissageClavier) << "raised head filled";
    EXPECT_EQ(s.pixel((CL.FenGauche[0] + CL.FenDroite[0]) / 2, -16), RemplissageClavier) << "stem filled";
    EXPECT_EQ(s.pixel(-5, 40), FondBeige);
    // A point 5 mm before the bridge, inside the frame but past the last head, keeps the
    // background.
    EXPECT_EQ(s.pixel(LongueurVibrante() - 5, -30), FondBeige) << "inside the frame, past the last head";
}

TEST_F(PixelsClavierTest, TheKeyboardViewFollowsTheWhiteBackground) {
    // The real keyboard view, drawn for its tab by the preference itself.
    reinitialisePreferences();
    // With the surface registered for the keyboard tab and that tab current, basculeFond redraws
    // it in place. Both settings are undone at the end so later tests find no registered surface.
    setSurfaceVue(OngletClavier, &s);
    V.OngletCourant = OngletClavier;
    CL_Vue(s);
    EXPECT_EQ(s.pixel(-5, 40), FondBeige);
    basculeFond(); // "Fond blanc"
    EXPECT_EQ(s.pixel(-5, 40), FondBlanc);
    EXPECT_EQ(s.pixel(LongueurVibrante() - 5, -30), FondBlanc) << "inside the frame, past the last head";
    EXPECT_EQ(s.pixel((CL.TeteDebut[0] + CL.TeteFin[0]) / 2, -30), 0u) << "the heads are still filled";
    basculeFond();
    EXPECT_EQ(s.pixel(-5, 40), FondBeige);
    setSurfaceVue(OngletClavier, nullptr);
    V.OngletCourant = OngletDessus;
}

TEST_F(PixelsClavierTest, NoHeadFillReachesBeyondItsHead) {
    // The start-up head widths (first 28.7 mm, last 13.1 mm, 30 mm from the nut)
    // with many keys: the heads run past the bridge.
    for (int n : {36, 40}) {
        // Each count starts from a fresh design, because the previous pass changed the note count.
        clavierNeuf();
        ASSERT_TRUE(setParam(Param::DefC_NbNotes, n));
        ASSERT_EQ(val(Param::DefC_DS), 30);
        ASSERT_EQ(val(Param::DefC_LP), 287);
        ASSERT_EQ(val(Param::DefC_LD), 131);
        CalculeFenetres();
        CalculeTetes();
        SurfaceTemoin t(1400, HauteurClavierPixels());
        // The front edge sits at −42 and the back edge adds the depth slider in tenths of a
        // millimetre.
        const double yT = -42, yB = yT + valD(Param::DefC_P) / 10;
        // Each lower head from its start to its end (or its window's edges), front
        // edge to back edge; each raised head from the previous one's place to its own.
        for (int j = 0; j < CL.NbBasses; ++j) {
            const auto J = static_cast<std::size_t>(j);
            // The first head's box takes in its own offset, and every box stretches to its
            // window's edges when those stick out past the head.
            t.boites.push_back({std::min(CL.TeteDebut[J] + (j == 0 ? D.DecalTouche[0] : 0), CL.FenGauche[J]), yT,
                                std::max(CL.TeteFin[J], CL.FenDroite[J]), yB});
        }
        // The raised heads chain from 5: each box runs from the previous head's place to this
        // one's position plus its offset. min and max keep the box valid when a head runs
        // backwards.
        double q = 5;
        for (int i = 0; i < CL.NbDieses; ++i) {
            const double c = CL.PosDiese[static_cast<std::size_t>(i)] + D.DecalTouche[26 + static_cast<std::size_t>(i)];
            t.boites.push_back({std::min(q, c), -10.5, std::max(q, c), -5.5});
            q = c;
        }
        // CL_Vue's fills go through the overrides, so every changed pixel is checked against the
        // boxes.
        CL_Vue(t);
        EXPECT_GT(t.remplis, 0) << n << " keys: the heads are filled";
        EXPECT_EQ(t.hors, 0) << n << " keys: pixels filled outside every head";
        EXPECT_EQ(t.pixel(-5, 40), FondBeige) << n;
    }
}

TEST_F(PixelsClavierTest, ZeroWidthsNeverFloodTheView) {
    // Zero head widths, a zero-width window and a raised offset of −300 leave degenerate outlines
    // that a flood fill could escape from.
    setParam(Param::DefC_LP, 0);
    setParam(Param::DefC_LD, 0);
    SelectionneTouche(1);
    setParam(Param::DefC_Larg, paramMin(Param::DefC_Larg));
    D.DecalTouche[27] = -300;
    CL_Vue(s);
    EXPECT_EQ(s.pixel(100, -30), FondBeige);
    EXPECT_EQ(s.pixel(-5, 40), FondBeige);
    // Black is allowed on fewer than one twentieth of the pixels, so a fill that escaped into the
    // view would fail.
    EXPECT_LT(pixels(0), s.pixelWidth() * s.pixelHeight() / 20);
}

TEST_F(PixelsClavierTest, TopViewKeysFillOnlyAboveTheThreshold) {
    RasterSurface top(1600, 600);
    top.setScale(-20, -60, 500, 150);
    top.setBackColor(0xE2FEFD);
    top.clear();
    // At a zoom of 0.3, no pixel of the key fill colour 0x1FCEED appears.
    V.ZoomD = 0.3;
    DE_Touches(top);
    int jaunes = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 1600; ++x) jaunes += top.pixelAt(x, y) == 0x1FCEED;
    EXPECT_EQ(jaunes, 0);
    V.ZoomD = 1;
    top.clear();
    DE_Touches(top);
    // The first window's centre in top-view x: nut shift plus PtDX[10] plus the window's midpoint.
    const double xm = valD(Param::DefDecalSillet) + D.PtDX[10] + (CL.FenGauche[0] + CL.FenDroite[0]) / 2;
    EXPECT_EQ(top.pixel(xm, 10), 0x1FCEEDu) << "shaft filled";
    EXPECT_EQ(top.pixel(-15, 50), 0xE2FEFDu) << "outside the keys";
}
