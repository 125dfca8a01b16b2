// The keyboard at real size: the surface is 42.3 twips per millimetre of the
// vibrating length plus 30, divided by the screen factor, on each of the three
// paths that size it (the button, a change of the vibrating length, a keyboard
// file opened). Without the factor the keys would be drawn 20 % too small.
#include "../keyboard/fixture_clavier.h"
#include "files/design_files.h"
#include "keyboard/keyboard_geometry.h"
#include "keyboard/keyboard_view.h"
#include "keyboard/keyboard_widget.h"
#include "platform/raster_surface.h"
#include "state/design_state.h"
#include "views/view_frame.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

double largeurAttendue(int lv) { return 42.3 * (lv / 2.0 + 30) / (12.0 / 15.0) / 15; }

struct GrandeurReelleTest : ::testing::Test {
    void SetUp() override {
        clavierNeuf();
    }
    void TearDown() override {
        if (GrandeurReelle()) Cde_ToutVoir();
        ResetDesign();
    }
};

} // namespace

TEST_F(GrandeurReelleTest, TheScreenFactorOnEveryPathThatSizesTheSurface) {
    ASSERT_DOUBLE_EQ(FacteurEcran(), 12.0 / 15.0);
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    D.CheminInitial = tmp.path().toStdString() + "/";
    ASSERT_TRUE(setParam(Param::DefC_LV, 1001)); // an odd length: 500.5 mm
    ASSERT_EQ(EnregClavier(D.CheminInitial + "Long.cla"), 0);
    ASSERT_TRUE(setParam(Param::DefC_LV, 700));

    KeyboardWidget w;
    w.resize(1200, 420);
    w.show();
    w.redimensionne();
    RasterSurface &s = w.surface();

    struct Chemin {
        const char *nom;
        std::function<void()> fait;
        int lv;
    };
    const Chemin chemins[] = {
        {"the real-size button", [&] { w.boutonToutVoir()->click(); }, 700},
        {"a change of the vibrating length", [] { setParam(Param::DefC_LV, 900); }, 900},
        {"a keyboard file opened",
         [] {
             D.Chargement = 1;
             ASSERT_EQ(OuvrirClavier(D.CheminInitial + "Long.cla"), 0);
             D.Chargement = 0;
             ApresChargementClavier();
         },
         1001},
    };
    for (const Chemin &c : chemins) {
        SCOPED_TRACE(c.nom);
        c.fait();
        ASSERT_TRUE(GrandeurReelle());
        ASSERT_EQ(val(Param::DefC_LV), c.lv);
        EXPECT_NEAR(s.pixelWidth(), largeurAttendue(c.lv), 1);
        EXPECT_DOUBLE_EQ(s.ScaleWidth(), c.lv / 2.0 + 30) << "the user frame spans the same length";
    }
}

// Fit and pan are measured against the reference width of the window (12200
// twips), never against the room the tab has; the screen factor follows the
// screen's dots per inch.
TEST_F(GrandeurReelleTest, FitAndPanFollowTheReferenceWidthAndTheScreen) {
    KeyboardWidget w;
    w.resize(700, 420); // narrower than the reference width
    w.show();
    w.redimensionne();
    EXPECT_DOUBLE_EQ(FacteurEcran(), 12.0 / (1440.0 / w.logicalDpiX()));
    const double F = FacteurEcran();
    EXPECT_NEAR(w.surface().pixelWidth(), 12200 / F / 15, 1) << "fit: LargeurRef / FacteurEcran";
    EXPECT_EQ(w.toile()->x(), 2) << "30 twips from the left";

    ASSERT_TRUE(setParam(Param::DefC_LV, 700));
    w.boutonToutVoir()->click();
    ASSERT_TRUE(GrandeurReelle());
    EXPECT_EQ(w.barrePan()->pageStep(), 5);
    const double W = 42.3 * 380 / F; // twips
    for (int pan : {0, 5, 10}) {
        w.barrePan()->setValue(pan);
        EXPECT_NEAR(w.toile()->x(), pan / 10.0 * (12200 - W) / 15, 1) << "pan " << pan;
    }

    // A 120-dpi screen: 12 twips per pixel, a factor of 1.
    setPointsParPouceEcran(120);
    EXPECT_DOUBLE_EQ(FacteurEcran(), 1);
    EXPECT_NEAR(largeurReelleTwips(), 42.3 * 380, 1e-9);
    setPointsParPouceEcran(0); // refused
    EXPECT_DOUBLE_EQ(FacteurEcran(), 1);
    setPointsParPouceEcran(96);
}
