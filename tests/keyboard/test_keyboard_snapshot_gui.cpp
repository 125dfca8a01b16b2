// Pictures of the keyboard view, the keys from above and the panel, written to
// /tmp for a look by eye. Disabled by default:
//   build/zel_tests_gui --gtest_also_run_disabled_tests --gtest_filter='*Snapshot*'
#include "keyboard/curve_box_widget.h"
#include "keyboard/keyboard_geometry.h"
#include "keyboard/keyboard_panel.h"
#include "keyboard/keyboard_view.h"
#include "keyboard/keyboard_widget.h"
#include "keyboard/top_keys.h"
#include "platform/raster_surface.h"
#include "state/design_state.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

TEST(KeyboardSnapshot, DISABLED_WritesPictures) {
    ResetDesign();
    resetClavier();
    initVueClavier();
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
    top.setScale(-20, -60, 500, 150);
    top.setBackColor(0xE2FEFD);
    top.clear();
    D.ZoomD = 1;
    DE_Touches(top);
    EXPECT_TRUE(top.image().save("/tmp/touches_dessus.png"));

    KeyboardPanel panel;
    panel.resize(420, 900);
    EXPECT_TRUE(panel.grab().save("/tmp/panneau_clavier.png"));
    KeyboardWidget w;
    w.resize(1400, 420);
    w.show();
    w.redimensionne();
    CL_DessineTrous();
    EXPECT_TRUE(w.grab().save("/tmp/onglet_clavier.png"));
}
