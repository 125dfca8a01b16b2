// The "Flasques" panel on its own.
#include "state/design_state.h"
#include "top/exemple_dessus.h"
#include "top/keybox_panel.h"
#include "top/top_view.h"
#include "platform/recording_surface.h"
#include "views/redraw.h"

#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>

// The two thicknesses are shown scaled (9 reads 4,5 mm and 27 reads 2,7) with the locale's decimal
// comma, while the row count, the block point and the keybox width appear as the raw value.
TEST(PanneauFlasques, LabelsInTheUsersNumberForm) {
    const QLocale fr(QLocale::French, QLocale::France);
    EXPECT_EQ(PanneauFlasques::texteEtiquette(Param::Def_Epflasq, 9, fr), QString::fromUtf8("épaisseur flasques 4,5 mm"));
    EXPECT_EQ(PanneauFlasques::texteEtiquette(Param::Def_SautEp, 27, fr), QStringLiteral("Epaisseur : 2,7"));
    EXPECT_EQ(PanneauFlasques::texteEtiquette(Param::Def_SautNb, 3, fr), QString::fromUtf8("3 Rangées"));
    EXPECT_EQ(PanneauFlasques::texteEtiquette(Param::DefPtCale, 2, fr), QString::fromUtf8("Cale après le point n°2"));
    EXPECT_EQ(PanneauFlasques::texteEtiquette(Param::DefLargeurClavier, 62, QLocale::c()),
              QStringLiteral("Largeur Clavier 62 mm"));
}

// One slider step must write the parameter, update the derived geometry and the label, and redraw
// the top view exactly once; a file load updates only the panel.
TEST(PanneauFlasques, SlidersDriveTheDesignAndRedrawAsTheyShould) {
    chargeExempleDessus(false);
    initVueDessus();
    int dessus = 0;
    // Counts every redraw that reaches the top tab, so each step below can check how many
    // happened.
    enregistreProcedureVue(OngletDessus, [&](Surface &) { ++dessus; });
    RecordingSurface *rien = nullptr;
    (void)rien;
    // A surface that draws nothing, 100 by 100 pixels, so redraws run without a window.
    struct S : Surface {
        int pixelWidth() const override { return 100; }
        int pixelHeight() const override { return 100; }
        void clear() override {}
        double textWidth(const std::string &) const override { return 0; }
        double textHeight(const std::string &) const override { return 0; }
        void floodFill(double, double, Couleur, Couleur) override {}
      protected:
        void doLine(double, double, double, double, Couleur) override {}
        void doBox(double, double, double, double, Couleur, bool) override {}
        void doCircle(double, double, double, Couleur, double, double, double) override {}
        void doPoint(double, double, Couleur) override {}
        void doText(double, double, const std::string &, Couleur) override {}
    } surface;
    // Both the surface and the current tab are set so that redraw requests for the top tab reach
    // the counting procedure.
    setSurfaceVue(OngletDessus, &surface);
    V.OngletCourant = OngletDessus;
    {
        PanneauFlasques p;
        ASSERT_TRUE(p.barre(Param::DefLargeurClavier));
        EXPECT_EQ(p.barre(Param::DefLargeurClavier)->maximum(), 120);
        EXPECT_TRUE(p.barre(Param::Def_EpFeutre)->isHidden());
        p.barre(Param::DefLargeurClavier)->setValue(71);
        EXPECT_EQ(val(Param::DefLargeurClavier), 71);
        // Width 71 gives the pegbox half-width 71 / 2 = 35.5.
        EXPECT_DOUBLE_EQ(D.CrossePY[0], 35.5);
        EXPECT_EQ(p.etiquette(Param::DefLargeurClavier)->text(), QStringLiteral("Largeur Clavier 71 mm"));
        EXPECT_EQ(dessus, 1);
        // While loading: label only.
        D.Chargement = 1;
        // A load sets the slider to 300 but leaves the redraw count at 1.
        setParam(Param::DefLgrFlasque, 300);
        EXPECT_EQ(dessus, 1);
        EXPECT_EQ(p.barre(Param::DefLgrFlasque)->value(), 300);
        D.Chargement = 0;
        // Jack sliders redraw the top view only while the keys are shown.
        p.barre(Param::Def_SautNb)->setValue(3);
        EXPECT_EQ(dessus, 1);
        V.AfficheTouches = 1;
        p.barre(Param::Def_SautNb)->setValue(4);
        EXPECT_EQ(dessus, 2);
        // Not while a file loads, keys shown or not.
        D.Chargement = 1;
        setParam(Param::Def_Epflasq, 10);
        EXPECT_EQ(dessus, 2);
        // Compared with the default-locale text, which is the panel's own form.
        EXPECT_EQ(p.etiquette(Param::Def_Epflasq)->text(), PanneauFlasques::texteEtiquette(Param::Def_Epflasq, 10));
        D.Chargement = 0;
        // The hidden block slider follows its range.
        setParamRange(Param::DefPtCale, 0, 2);
        EXPECT_EQ(p.barre(Param::DefPtCale)->maximum(), 2);
    }
    // Runs after the panel's destructor, so its widgets must no longer be updated.
    setParam(Param::DefLgrFlasque, 310); // the panel is gone: nothing dangles
    // The surface is a local of this test, so it and the procedure are unregistered before the
    // test ends.
    setSurfaceVue(OngletDessus, nullptr);
    enregistreProcedureVue(OngletDessus, nullptr);
}
