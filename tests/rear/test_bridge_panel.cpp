/*
 * Drives the bridge panel through the real main window built by the AppTest fixture. Each test
 * finds widgets by object name through enfant and acts on them as a user would. It then checks
 * both the widgets and the shared design record D, so the grid, spinner, text box, bridge-type
 * radio buttons, drawing frame and labels must all stay in step with D.
 */
#include "../app/app_fixture.h"
#include "rear/bridges.h"
#include "state/design_state.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

namespace {
// Looks a child up by its object name, searching recursively, and returns null when none matches,
// which is why the tests assert on the pointers before using them.
template <class T> T *enfant(QWidget *w, const char *nom) {
    return w->findChild<T *>(QString::fromUtf8(nom));
}

class PanneauxChevalets : public AppTest {};
} // namespace

TEST_F(PanneauxChevalets, GridHeadingsAndSpinnerWriteTheCurrentCell) {
    ASSERT_TRUE(demarre());
    // A second window: the spinner's rule, kept from the first, now hears a step
    // before the panel does and sets the spinner back to 0 inside that notification.
    ASSERT_TRUE(nouvelleFenetre());
    auto *g = enfant<QTableWidget>(w.get(), "Grille_B");
    auto *b = enfant<QScrollBar>(w.get(), "Def_Bourd");
    auto *t = enfant<QLineEdit>(w.get(), "Text1");
    ASSERT_TRUE(g && b && t);
    const char *colonnes[13] = {"BOURDONS", "Trom.1",   "Trom.2",  "Trom.3",  "Trom.4",
                                " Bour.1",  " Bour.2",  " Bour.3", " Bour.4", "Tirant1 ",
                                "Tirant2 ", "Tirant3 ", "Tirant4 "};
    for (int c = 0; c < 13; ++c)
        EXPECT_EQ(g->item(0, c)->text(), QString::fromUtf8(colonnes[c])) << c;
    EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("   Angle   "));
    EXPECT_EQ(g->item(2, 0)->text(), QStringLiteral("Long.vis     "));

    // The cell is written in D before it is selected, so the text box showing "10" proves that
    // selecting a cell reads D.
    D.GrilleB[2][6] = "10";
    g->setCurrentCell(2, 6);
    EXPECT_EQ(t->text(), QStringLiteral("10"));
    // One single step adds half its value: 10 + 0.5 gives " 10.5", which must reach D, the grid
    // cell and the text box, after which the spinner rests at 0 again.
    b->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(D.GrilleB[2][6], " 10.5");
    EXPECT_EQ(g->item(2, 6)->text(), QStringLiteral(" 10.5"));
    EXPECT_EQ(t->text(), QStringLiteral(" 10.5"));
    EXPECT_EQ(b->value(), 0);
    // From 10.5, taking 2.5 off gives " 8".
    b->triggerAction(QAbstractSlider::SliderPageStepSub); // -2.5
    EXPECT_EQ(D.GrilleB[2][6], " 8");
}

TEST_F(PanneauxChevalets, AnInstrumentLoadFillsTheGridAndSelectsTheBridgeType) {
    ASSERT_TRUE(demarre());
    // These values are saved in the file and then overwritten, so only the load can bring them
    // back.
    D.ChevaletsReglables = -1;
    D.GrilleB[1][2] = "33";
    const std::string autre = dossier + "Autre.zlm";
    ASSERT_EQ(EnregVielle(autre), 0);
    D.ChevaletsReglables = 0;
    D.GrilleB[1][2] = "0";
    auto *p = enfant<QWidget>(w.get(), "Cadre_DessinChevalets");
    ASSERT_NE(p, nullptr);
    // Shown first so that the load has something to hide.
    p->show();
    // Queued answer for the open-file dialog, so ouvrirVielle opens that file without a user.
    dlg.reponsesOuvrir.push_back(autre);
    w->ouvrirVielle();
    EXPECT_EQ(D.ChevaletsReglables, -1);
    EXPECT_TRUE(enfant<QRadioButton>(w.get(), "Option_ch_reg")->isChecked());
    EXPECT_EQ(enfant<QTableWidget>(w.get(), "Grille_B")->item(1, 2)->text(), QStringLiteral("33"));
    EXPECT_TRUE(p->isHidden());
}

TEST_F(PanneauxChevalets, ButtonLabelsAndOffsetsDriveTheRearView) {
    ASSERT_TRUE(demarre());
    w->SSTab1()->setCurrentIndex(OngletArriere);
    auto *bouton = enfant<QToolButton>(w.get(), "Cde_Chevalets");
    auto *p = enfant<QWidget>(w.get(), "Cadre_DessinChevalets");
    ASSERT_TRUE(bouton && p);
    EXPECT_TRUE(bouton->isVisible());
    EXPECT_EQ(bouton->toolTip(), QStringLiteral("Dessine ou masque les chevalets"));
    bouton->click();
    EXPECT_TRUE(p->isVisible());

    auto *e = enfant<QLabel>(p, "E_a(1)");
    ASSERT_NE(e, nullptr);
    const QColor fond = e->palette().color(QPalette::Window);
    const QColor attendus[3] = {QColor(255, 0, 255), QColor(255, 255, 0), fond};
    // Each click on the label moves the drone outline's state on by one (1, 2, then 0), and its
    // background goes magenta, then yellow, then back to the colour it had before the first click.
    for (int k = 0; k < 3; ++k) {
        clic(e, QPoint(3, 3));
        EXPECT_EQ(etatContour(Bourdons), (k + 1) % 3);
        EXPECT_EQ(e->palette().color(QPalette::Window), attendus[k]) << k;
    }
    EXPECT_FALSE(enfant<QLabel>(p, "E_a(5)")->isVisible());
    bouton->click();
    EXPECT_TRUE(p->isHidden());

    auto *bo = enfant<QScrollBar>(w.get(), "Def_DecalBo");
    ASSERT_NE(bo, nullptr);
    // Moving the offset scroll bar writes the parameter and rewrites the group box title with the
    // value in millimetres.
    bo->setValue(60);
    EXPECT_EQ(val(Param::Def_DecalBo), 60);
    EXPECT_EQ(enfant<QGroupBox>(w.get(), "Cadre_Bourdons")->title(),
              QString::fromUtf8("D\xC3\xA9"
                                "calage bourdons / Roue: 60 mm"));
    setParam(Def_a(Chanterelles), 7);
    EXPECT_EQ(enfant<QLabel>(p, "E_a(3)")->text(), QStringLiteral("Chanterelles: 7 Points"));
}
