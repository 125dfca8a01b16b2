// The profile in the real main window, on the default design: the "Crosse" panel,
// "Retourner", and a pegbox handle dragged on the profile surface.
#include "../app/app_fixture.h"
#include "ui/floating_panel.h"
#include "ui/param_scrollbar.h"
#include "profile/profile_view.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "views/redraw.h"
#include "views/view_frame.h"
#include "views/view_widget.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>

namespace {

// Fixture for the profile tab: it copies the default design into the test's folder, opens a real
// main window on it and switches to the profile tab. The tests share state with the window through
// the globals V, D and ProfilRetourne.
class FenetreProfil : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // QFile::copy fails when the target already exists or the source is missing. Either way,
        // the assert stops the test before a window opens on an incomplete design.
        for (const char *f : {"Defaut.zlm", "Defaut.cla", "Defaut.che", "DEFAUT.3d"}) {
            const QString de = QStringLiteral(ZEL_SOURCE_DIR "/data/") + QString::fromLatin1(f);
            ASSERT_TRUE(QFile::copy(de, QString::fromStdString(dossier) + QString::fromLatin1(f)));
        }
        // The start path must be set before the window is created, so that the window loads the
        // copied files from this folder.
        regle("Chemin_initial", dossier);
        ASSERT_TRUE(nouvelleFenetre());
        w->cacheAPropos();
        QApplication::processEvents();
        // The processEvents call lets the tab switch be handled before V.OngletCourant is checked.
        w->SSTab1()->setCurrentIndex(OngletProfil);
        QApplication::processEvents();
        ASSERT_EQ(V.OngletCourant, OngletProfil);
    }
    void TearDown() override {
        // The Retourner test toggles this global, so it is reset here in case a failed assert left
        // it set and the next test would start mirrored.
        ProfilRetourne = 0;
        AppTest::TearDown();
    }
    // This returns null when no child has that object name, which is why each lookup is asserted
    // before use.
    template <class T> T *enfant(const char *nom) { return w->findChild<T *>(QString::fromLatin1(nom)); }
};

TEST_F(FenetreProfil, CrossePanelFollowsTheLoadAndSwitchesTheForm) {
    auto *ronde = enfant<QRadioButton>("Option_CrosseRonde");
    auto *trad = enfant<QRadioButton>("Option_crossetrad");
    auto *etq = enfant<QLabel>("E_Crosse");
    auto *barre = enfant<ParamScrollBar>("Def_Crosse");
    ASSERT_TRUE(ronde && trad && etq && barre);
    EXPECT_TRUE(trad->isChecked()) << "the default design has the traditional pegbox";
    EXPECT_EQ(ronde->text().remove(QLatin1Char('&')), QStringLiteral("Crosse ronde"));
    EXPECT_EQ(trad->text().remove(QLatin1Char('&')), QStringLiteral("Crosse traditionnelle"));
    EXPECT_EQ(etq->text(), QStringLiteral("Crosse 4 points")) << "the load changed the count from 2";
    EXPECT_FALSE(barre->isHidden());

    // Dragging the thumb with the mouse shows the count it would give, and
    // nothing else: no new count, no redraw.
    int dessins = 0;
    const int suivi = ajouteSuiviDessin([&dessins](int) { ++dessins; });
    // The style option is filled in the way the scrollbar fills its own, so that subControlRect
    // returns the thumb's rectangle in the current style. Without the orientation and
    // State_Horizontal, a horizontal bar could be measured as a vertical one.
    QStyleOptionSlider opt;
    opt.initFrom(barre);
    opt.subControls = QStyle::SC_All;
    opt.orientation = barre->orientation();
    opt.minimum = barre->minimum();
    opt.maximum = barre->maximum();
    opt.sliderPosition = opt.sliderValue = barre->value();
    opt.singleStep = barre->singleStep();
    opt.pageStep = barre->pageStep();
    if (opt.orientation == Qt::Horizontal) opt.state |= QStyle::State_Horizontal;
    const QRect pouce = barre->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, barre);
    ASSERT_TRUE(pouce.isValid());
    auto souris = [&](QEvent::Type t, QPoint p, Qt::MouseButtons b) {
        // The event's button is always LeftButton, and b is the set of buttons held. A release
        // therefore sends LeftButton with nothing held.
        QMouseEvent e(t, QPointF(p), QPointF(barre->mapToGlobal(p)), Qt::LeftButton, b, Qt::NoModifier);
        QApplication::sendEvent(barre, &e);
    };
    QPoint p = pouce.center();
    souris(QEvent::MouseButtonPress, p, Qt::LeftButton);
    ASSERT_TRUE(barre->isSliderDown());
    for (int k = 0; k < 6; ++k) {
        // Each step is at least 2 pixels. On a 200-pixel bar that is 10 pixels per move, 60 in
        // all, enough to move the thumb past 4.
        p.rx() += std::max(2, barre->width() / 20);
        souris(QEvent::MouseMove, p, Qt::LeftButton);
    }
    QApplication::processEvents();
    // While dragging, only sliderPosition follows the mouse. The parameter and D keep 4 until
    // release.
    const int pos = barre->sliderPosition();
    ASSERT_GT(pos, 4) << "the thumb followed the mouse";
    EXPECT_EQ(etq->text(), QStringLiteral("Crosse %1 points").arg(pos));
    EXPECT_EQ(val(Param::Def_Crosse), 4);
    EXPECT_EQ(D.NbPtsCrosseAvant, 4);
    EXPECT_EQ(dessins, 0) << "redrawn while dragging";
    souris(QEvent::MouseButtonRelease, p, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_EQ(val(Param::Def_Crosse), pos);
    EXPECT_GT(dessins, 0) << "redrawn on release";
    retireSuiviDessin(suivi);
    // setValue goes straight through the value path, so the count, D and the drawing all update at
    // once, with no release needed.
    barre->setValue(5);
    EXPECT_EQ(val(Param::Def_Crosse), 5);
    EXPECT_EQ(D.NbPtsCrosseAvant, 5);
    EXPECT_EQ(etq->text(), QStringLiteral("Crosse 5 points"));
    // Marker index 4 is the fifth point, so it exists only once the count is 5.
    EXPECT_TRUE(vueEditable(1).marqueurs.trouver(Kind::cP, 4)->visible) << "redrawn with the new point";

    // The current point is set to 2 first so that the test can see the round form replace it with
    // 10.
    V.PtCourantP = 2;
    ronde->click();
    EXPECT_FALSE(D.CrosseTrad);
    EXPECT_EQ(V.PtCourantP, 10);
    EXPECT_TRUE(barre->isHidden());
    EXPECT_TRUE(etq->isHidden());
    EXPECT_FALSE(vueEditable(1).marqueurs.trouver(Kind::cP, 0)->visible);
    EXPECT_TRUE(vueEditable(1).marqueurs.trouver(Kind::Pt, 11)->visible);
    trad->click();
    EXPECT_TRUE(D.CrosseTrad);
    EXPECT_FALSE(barre->isHidden());
}

TEST_F(FenetreProfil, RetournerHidesTheZoomButtonsAndTheMirrorSurvivesAResize) {
    QAction *a = w->action(QStringLiteral("Mnu_Retourne"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isVisible());
    ViewWidget *v = ViewWidget::deOnglet(OngletProfil);
    ASSERT_NE(v, nullptr);
    // The width is positive before mirroring. Retourner negates it while keeping its size.
    const double W = v->surface().ScaleWidth();
    ASSERT_GT(W, 0);
    a->trigger();
    EXPECT_EQ(ProfilRetourne, 1);
    for (const char *nom : {"Cde_Zoomp", "Cde_Zoomm", "Cde_aucentre"}) {
        QWidget *b = enfant<QWidget>(nom);
        ASSERT_NE(b, nullptr) << nom;
        EXPECT_TRUE(b->isHidden()) << nom;
    }
    EXPECT_NEAR(v->surface().ScaleWidth(), -W, 1e-9);
    // The resize recomputes the surface's scale, which may change its size, so only the sign is
    // checked afterwards.
    w->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_LT(v->surface().ScaleWidth(), 0) << "still mirrored after the resize";
    a->trigger();
    EXPECT_EQ(ProfilRetourne, 0);
    EXPECT_GT(v->surface().ScaleWidth(), 0);
    EXPECT_FALSE(enfant<QWidget>("Cde_Zoomp")->isHidden());
}

TEST_F(FenetreProfil, PegboxPointZeroDraggedSidewaysGoesBackOnTheFrontBlockAtItsNewHeight) {
    ViewWidget *v = ViewWidget::deOnglet(OngletProfil);
    ASSERT_NE(v, nullptr);
    const Marqueur *m = vueEditable(1).marqueurs.trouver(Kind::cP, 0);
    ASSERT_TRUE(m && m->visible);
    const double z0 = D.CrossePZ[0], ax0 = D.CrosseAX[0];
    // The press lands 2 pixels inside the handle so it hits it. The drop point is 40 pixels to the
    // left and 12 pixels down.
    const QPointF depart = v->versPixels(m->x, m->y) + QPointF(2, 2);
    const QPointF arrivee = depart + QPointF(-40, 12);
    auto souris = [v](QEvent::Type t, QPointF p, Qt::MouseButtons tenus) {
        // Only the press and the release carry a button. A move carries none, and the held buttons
        // come from tenus.
        const Qt::MouseButton b = t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(t, p, v->mapToGlobal(p), b, tenus, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    };
    souris(QEvent::MouseButtonPress, depart, Qt::LeftButton);
    EXPECT_EQ(V.TypeCourantP, Kind::cP);
    souris(QEvent::MouseMove, arrivee, Qt::LeftButton);
    souris(QEvent::MouseButtonRelease, arrivee, Qt::NoButton);
    // Both pixel points are converted back to user units, so dz and dx are the drag's size in
    // design units, whatever the view's scale or mirror.
    const double dz = v->versUtilisateur(arrivee).y() - v->versUtilisateur(depart).y();
    const double dx = v->versUtilisateur(arrivee).x() - v->versUtilisateur(depart).x();
    EXPECT_NEAR(D.CrossePZ[0], z0 + dz, 1e-6);
    const ValeursProfil &p = valeursProfil();
    // After release, the point's X is recomputed from its new height, on the line through front
    // point 10 with slope PenteCale. For example, 10 units above point 10 with a slope of 2 puts
    // it 5 units further along.
    EXPECT_NEAR(D.CrossePX[0], D.PtDX[10] + (D.CrossePZ[0] - D.PtDZ[10]) / p.PenteCale, 1e-9);
    EXPECT_NEAR(vueEditable(1).marqueurs.trouver(Kind::cP, 0)->x, D.CrossePX[0], 1e-9);
    EXPECT_NEAR(D.CrosseAX[0], ax0 + dx, 1e-6) << "its handle keeps the sideways move";
    // An rfind at position 0 that returns 0 is a starts-with test on the text of the position
    // readout.
    EXPECT_EQ(lectures().position.rfind("Crosse.Pt N\xC2\xB0" "0 X = ", 0), 0u);
}

} // namespace
