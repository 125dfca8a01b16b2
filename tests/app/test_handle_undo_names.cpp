// The undo menu names a gesture on a view after the view's current handle, in
// the interface's language.
#include "app/edit_history.h"
#include "app/langue.h"
#include "app_fixture.h"
#include "views/handles.h"
#include "views/view_widget.h"

#include <QApplication>

namespace {

// Casts the core application instance to QApplication, because installeLangue is given the
// application itself; the dereference relies on the tests running under a QApplication.
QApplication &application() { return *qobject_cast<QApplication *>(QCoreApplication::instance()); }

// This fixture puts French back after each test, because the English pass below installs English
// on the application that every later test shares.
class NomsDesPoignees : public AppTest {
  protected:
    void TearDown() override {
        AppTest::TearDown();
        // Runs after the base TearDown, so French is put back even when an assertion stopped the
        // test during the English pass.
        installeLangue(application(), "fr");
    }
};

// For each case, the test sets a tab's current handle kind and index, asks designe for the name of
// that tab's view, and compares it with the expected French text and then the expected English
// text.
TEST_F(NomsDesPoignees, UnGesteSurUneVueNommeLaPoigneeCouranteDansLesDeuxLangues) {
    ASSERT_TRUE(demarre());
    struct Cas {
        int onglet;
        // Points at one of the Kind strings, so the trace and the assignment below both read the
        // kind's own text.
        const std::string *type;
        int index;
        const char *fr, *en;
    };
    const Cas cas[] = {
        {0, &Kind::Pt, 3, "déplacement du point 3", "moving point 3"},
        {0, &Kind::Dep, 10, "déplacement de la poignée de départ du point 10", "moving start handle of point 10"},
        {1, &Kind::Ar, 2, "déplacement de la poignée d'arrivée du point 2", "moving end handle of point 2"},
        {0, &Kind::CR, 5, "déplacement du point de cache-roue 5", "moving wheel cover point 5"},
        {1, &Kind::cP, 1, "déplacement du point de crosse 1", "moving pegbox point 1"},
        {0, &Kind::cD, 2, "déplacement de la poignée de départ du point de crosse 2",
         "moving start handle of pegbox point 2"},
        {1, &Kind::cA, 0, "déplacement de la poignée d'arrivée du point de crosse 0",
         "moving end handle of pegbox point 0"},
        {2, &Kind::Corde, 4, "déplacement de la corde 4", "moving string 4"},
        {2, &Kind::aP, 21, "déplacement du point de chevalet 21", "moving bridge point 21"},
        {2, &Kind::aD, 22, "déplacement de la poignée de départ du point de chevalet 22",
         "moving start handle of bridge point 22"},
        {2, &Kind::aA, 23, "déplacement de la poignée d'arrivée du point de chevalet 23",
         "moving end handle of bridge point 23"},
        {2, &Kind::Kal, 3, "déplacement du point de gabarit 3", "moving template point 3"},
        // A kind with no name of its own shows its kind text.
        {2, &Kind::Ver, 10, "déplacement de la poignée Ver 10", "moving handle Ver 10"},
    };
    // French comes first, as the fixture starts in French; English is installed once, before the
    // second pass, and stays installed until TearDown.
    for (const bool anglais : {false, true}) {
        if (anglais) {
            ASSERT_TRUE(installeLangue(application(), "en"));
        }
        for (const Cas &c : cas) {
            SCOPED_TRACE(*c.type + std::to_string(c.index));
            // typeCourant and ptCourant are assigned through, so these two lines set the handle
            // that the view of this tab treats as its current one.
            typeCourant(c.onglet) = *c.type;
            ptCourant(c.onglet) = c.index;
            // For example, tab 0 with Kind::Pt and index 3 gives "déplacement du point 3" in the
            // French pass and "moving point 3" in the English pass.
            EXPECT_EQ(designe(ViewWidget::deOnglet(c.onglet)).nom, QString::fromUtf8(anglais ? c.en : c.fr));
        }
    }
}

} // namespace
