// The derived design follows every change in the real window, whatever tab is
// shown and whether the change redrew anything; nothing of it depends on what
// happened before: a move and its inverse leave no '*', undo puts back the
// caption, a cancelled save changes nothing, the tension table is never stale.
#include "app/edit_history.h"
#include "app_fixture.h"
#include "axle/wheel_axle.h"
#include "files/codecs.h"
#include "geometry/derived_design.h"
#include "geometry/keybox.h"
#include "geometry/string_tensions.h"
#include "rear/tensions_panel.h"

#include <QAction>
#include <QScrollBar>
#include <QTableWidget>
#include <QUndoStack>


namespace {

const QString kPropre = QStringLiteral("VIELLE: Defaut.zlm   CLAVIER: Defaut.cla  CHEVALETS: Defaut.che");

class SuiviConception : public AppTest {
  protected:
    bool demarreDefaut() {
        copieDefautDuProjet();
        if (!demarre(false)) return false;
        finGeste();
        return true;
    }
    void finGeste() {
        QApplication::processEvents();
        w->historique()->termineGeste();
        QApplication::processEvents();
    }
    QScrollBar *barre(const char *nom) {
        auto *b = w->findChild<QScrollBar *>(QString::fromUtf8(nom));
        EXPECT_NE(b, nullptr) << nom;
        return b;
    }
    static std::vector<uint8_t> chevalets() {
        Chevalets ch;
        recordChevalets(ch);
        const auto o = encodeChevalets(ch);
        return {o.begin(), o.end()};
    }
};

} // namespace

// The wheel taken where the string cannot reach it and brought back: no '*',
// the bridge file's bytes as they were.
TEST_F(SuiviConception, TheWheelMovedAwayAndBackLeavesNothingModified) {
    ASSERT_TRUE(demarreDefaut());
    ASSERT_EQ(w->windowTitle(), kPropre);
    const std::vector<uint8_t> avant = chevalets();
    QScrollBar *x = barre("Def_Axe(1)"), *z = barre("Def_Axe(2)");
    const int x0 = x->value(), z0 = z->value();
    for (int v : {z->maximum(), z->minimum()}) {
        z->setValue(v);
        finGeste();
        x->setValue(x->maximum());
        finGeste();
        x->setValue(x0);
        finGeste();
    }
    z->setValue(z0);
    finGeste();
    EXPECT_EQ(w->windowTitle(), kPropre);
    EXPECT_TRUE(chevalets() == avant);
}

// Undo puts back the wheel's caption with the design it describes.
TEST_F(SuiviConception, UndoPutsBackTheWheelsCaption) {
    ASSERT_TRUE(demarreDefaut());
    QScrollBar *x = barre("Def_Axe(1)");
    x->setValue(x->maximum());
    finGeste();
    ASSERT_EQ(w->windowTitle(), QString::fromUtf8("Mauvais paramétrage de la roue!!!!"));
    w->action(QStringLiteral("Mnu_Annuler"))->trigger();
    finGeste();
    EXPECT_EQ(x->value(), 160);
    EXPECT_EQ(w->windowTitle(), kPropre);
    w->action(QStringLiteral("Mnu_Retablir"))->trigger();
    finGeste();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Mauvais paramétrage de la roue!!!!"));
}

// "Enregistrer Vielle Sous" cancelled in its dialog: not a digit of the design
// rounded, no step in the undo menu.
TEST_F(SuiviConception, ACancelledSaveAsChangesNothing) {
    ASSERT_TRUE(demarreDefaut());
    D.PtDX[2] = 110.123456789;
    entreesModifiees();
    finGeste();
    const int etapes = w->historique()->pile().count();
    const QString annuler = w->action(QStringLiteral("Mnu_Annuler"))->text();
    for (const char *a : {"Mnu_EnregVielleSous", "Mnu_EnregClavierSous", "Mnu_EnregChevaletsSous"}) {
        w->action(QString::fromLatin1(a))->trigger(); // the scripted dialog answers "Annuler"
        finGeste();
        EXPECT_EQ(D.PtDX[2], 110.123456789) << a;
        EXPECT_EQ(w->historique()->pile().count(), etapes) << a;
        EXPECT_EQ(w->action(QStringLiteral("Mnu_Annuler"))->text(), annuler) << a;
    }
}

// The vibrating length moved on the "Clavier" tab, whose redraw draws nothing
// of the instrument: the derived design follows all the same, before anyone looks.
TEST_F(SuiviConception, ASliderOfTheKeyboardTabIsFollowedAtOnce) {
    ASSERT_TRUE(demarreDefaut());
    w->SSTab1()->setCurrentIndex(OngletClavier);
    finGeste();
    QScrollBar *lv = barre("DefC_LV");
    lv->setValue(lv->value() + 30);
    QApplication::processEvents();
    EXPECT_EQ(D.AngleClavier, angleClavierConception());
    EXPECT_FALSE(assureConception()); // nothing left to follow
}

// The tension table open while a drone's angle moves with the bridge grid's
// adjuster, whatever tab is shown: what it shows is a fresh computation of the design.
TEST_F(SuiviConception, TheTensionTableFollowsTheBridgeGridAdjuster) {
    ASSERT_TRUE(demarreDefaut());
    w->action(QStringLiteral("Mnu_Tensions"))->trigger();
    auto *p = w->findChild<PanneauTensions *>();
    ASSERT_NE(p, nullptr);
    V.GrilleBLigne = 1;
    V.GrilleBColonne = 6;
    // On a drawing tab and on one whose redraw draws nothing.
    for (int pas : {1, 1, -1, 1}) {
        w->SSTab1()->setCurrentIndex(pas < 0 ? OngletDessus : OngletClavier);
        ASSERT_TRUE(setParam(Param::Def_Bourd, pas));
        QApplication::processEvents();
        const TableTensions frais = calculeTensions();
        ASSERT_EQ(p->table().nombre, frais.nombre);
        for (int i = 0; i < frais.nombre; ++i) {
            const auto I = static_cast<std::size_t>(i);
            EXPECT_EQ(p->table().lignes[I].longueur, frais.lignes[I].longueur) << i;
            EXPECT_EQ(p->table().lignes[I].tensionKg, frais.lignes[I].tensionKg) << i;
        }
    }
}
