// The point-command buttons of the Cadre_Ctrl strip.
#include "state/design_state.h"
#include "top/exemple_dessus.h"
#include "views/ctrl_strip_widget.h"

#include <QToolButton>
#include <gtest/gtest.h>

// Loads the top example without its flag, selects the top tab and builds the strip, whose buttons
// are then looked up by name.
TEST(BandeCtrl, ButtonsRunTheirCommands) {
    chargeExempleDessus(false);
    V.OngletCourant = OngletDessus;
    BandeCtrl b;
    ASSERT_TRUE(b.bouton(QStringLiteral("Cde_Pointplus")));
    EXPECT_EQ(b.bouton(QStringLiteral("CDE_PointMoins"))->toolTip(), QStringLiteral("Supprimer le point courant"));
    b.bouton(QStringLiteral("Cde_Pointplus"))->click();
    EXPECT_EQ(D.NbPts, 5);
    // Removal acts on the current point, so an outline point at index 2 is made current before the
    // click.
    V.TypeCourantD = "Pt";
    V.PtCourantD = 2;
    b.bouton(QStringLiteral("CDE_PointMoins"))->click();
    EXPECT_EQ(D.NbPts, 4);
    // With Ar handle 2 current, the horizontal alignment sets its Y to that of point 2.
    V.TypeCourantD = "Ar";
    V.PtCourantD = 2;
    b.bouton(QStringLiteral("Cde_AlignH"))->click();
    EXPECT_EQ(D.ArrDY[2], D.PtDY[2]);
}
