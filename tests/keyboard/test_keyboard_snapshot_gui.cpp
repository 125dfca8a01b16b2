// Pictures of the keyboard view, the keys from above and the panel, written to
// /tmp for a look by eye. Disabled by default:
//   build/zel_tests_gui --gtest_also_run_disabled_tests --gtest_filter='KeyboardSnapshot*'
// DefaultDesign writes /tmp/clavier_defaut.png (the keyboard at 10 px/mm) and
// /tmp/touches_dessus_defaut.png (the top view with its keys) for the shipped design.
#include "files/design_files.h"
#include "keyboard/curve_box_widget.h"
#include "keyboard/keyboard_geometry.h"
#include "keyboard/keyboard_panel.h"
#include "keyboard/keyboard_view.h"
#include "keyboard/keyboard_widget.h"
#include "keyboard/top_keys.h"
#include "platform/raster_surface.h"
#include "state/design_state.h"
#include "top/top_view.h"

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <QPixmap>
#include <gtest/gtest.h>

// Sets up a 24-note design from the reset state and writes the keyboard view at two sizes, the top
// view of the keys, the panel and the keyboard tab. Each save is only checked for success.
TEST(KeyboardSnapshot, DISABLED_WritesPictures) {
    ResetDesign();
    resetClavier();
    initVueClavier();
    // With Chargement at 1, CL_Vue draws nothing but a clear, so it is reset before drawing.
    D.Chargement = 0;
    setParam(Param::DefC_NbNotes, 24);
    ApresChargementClavier();
    RasterSurface s(1400, HauteurClavierPixels());
    CL_Vue(s);
    EXPECT_TRUE(s.image().save("/tmp/clavier.png"));
    RasterSurface big(1920, 1080);
    CL_Vue(big);
    EXPECT_TRUE(big.image().save("/tmp/clavier_1080.png"));

    RasterSurface top(1600, 600);
    // The top view covers x from −20 to 480 and y from −60 to 90 in user units.
    top.setScale(-20, -60, 500, 150);
    top.setBackColor(0xE2FEFD);
    top.clear();
    D.ZoomD = 1;
    DE_Touches(top);
    EXPECT_TRUE(top.image().save("/tmp/touches_dessus.png"));

    KeyboardPanel panel;
    panel.resize(420, 900);
    // grab renders the panel to a pixmap without showing it.
    EXPECT_TRUE(panel.grab().save("/tmp/panneau_clavier.png"));
    KeyboardWidget w;
    w.resize(1400, 420);
    w.show();
    w.redimensionne();
    CL_DessineTrous();
    EXPECT_TRUE(w.grab().save("/tmp/onglet_clavier.png"));
}

// Loads the configuration and then the shipped design with Chargement raised during the load, as
// the default-keyboard test does.
TEST(KeyboardSnapshot, DISABLED_DefaultDesign) {
    const std::filesystem::path data = std::filesystem::path(ZEL_SOURCE_DIR) / "data";
    ResetDesign();
    resetClavier();
    initVueClavier();
    D.CheminInitial = (data / "").string();
    ChargeConfig((data / "DEFAUT.3d").string());
    D.Chargement = 1;
    ASSERT_EQ(OuvrirVielleComplete("Defaut.zlm"), 0);
    D.Chargement = 0;
    ApresChargementClavier();
    const double L = LongueurVibrante();
    // 10 pixels per millimetre both ways, over the string plus a 30 mm margin.
    RasterSurface clavier(static_cast<int>(10 * (L + 30)), static_cast<int>(10 * ClavierHauteur));
    CL_Vue(clavier);
    EXPECT_TRUE(clavier.image().save("/tmp/clavier_defaut.png"));

    // Fresh hooks whose DE_Touches entry draws the keys, so DE_Dessine includes them in the top
    // view.
    crochetsDessus() = CrochetsDessus();
    crochetsDessus().DE_Touches = [](Surface &s) { DE_Touches(s); };
    initVueDessus();
    D.AfficheTouches = 1;
    D.ZoomD = 1.5;
    // The picture starts 20 units before PtDX[10] and spans the cheek length plus 40. Its height
    // is half its width, matching the 1800 × 900 surface so that both axes share one scale.
    const double x0 = D.PtDX[10] - 20, w = valD(Param::DefLgrFlasque) + 40, h = w * 900 / 1800;
    RasterSurface dessus(1800, 900);
    dessus.setScale(x0, -h / 2, w, h);
    DE_Dessine(dessus);
    EXPECT_TRUE(dessus.image().save("/tmp/touches_dessus_defaut.png"));
}
