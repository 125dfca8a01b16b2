// The mouse protocol, the overlays and the tool strips, driven through a real
// ViewWidget offscreen.
#include "profile/profile_view.h"
#include "state/design_state.h"
#include "views/display_prefs.h"
#include "views/display_prefs_qt.h"
#include "views/edit_hooks.h"
#include "views/markers.h"
#include "views/redraw.h"
#include "views/view_frame.h"
#include "views/view_widget.h"
#include "views/zoom_strip_widget.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {
// Records one call of the `clicSurface` hook. The fields are stored in a different order from the
// hook's parameters (tab, x, y, button, modifiers), so the fixture rearranges them when it pushes
// a record.
struct Clic {
    int onglet, bouton, modifs;
    double x, y;
};

// Before each test, the fixture resets the design, the preferences, the overlays, the markers and
// the edit hooks. It then registers counting draw procedures for the top and profile tabs and
// shows a 560 x 360 top view.
class VueWidget : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDesign();
        reinitialisePreferences();
        D.Chargement = 0;
        V.OngletCourant = OngletDessus;
        ProfilRetourne = 0;
        // Overlays 0..3 and the markers of editable views 0..2 start empty, so nothing is left
        // over from the previous test.
        for (int o = 0; o <= 3; ++o) surcouche(o) = Surcouche{};
        for (int o = 0; o <= 2; ++o) vueEditable(o).marqueurs = Marqueurs{};
        crochetsEdition() = CrochetsEdition{};
        // Set after the hooks are reset on the line above, otherwise the reset would erase it;
        // every plain click the view forwards ends up in `clics`.
        crochetsEdition().clicSurface = [this](int o, double x, double y, int b, int m) {
            clics.push_back({o, b, m, x, y});
        };
        dessins = 0;
        enregistreProcedureVue(OngletDessus, [this](Surface &) { ++dessins; });
        enregistreProcedureVue(OngletProfil, [this](Surface &) { ++dessins; });
        w = std::make_unique<ViewWidget>(OngletDessus);
        w->resize(560, 360);
        w->show();
        QApplication::processEvents();
        // The paint caused by `show()` is not counted, so `dessins` counts only the redraws a test
        // triggers.
        dessins = 0;
    }
    // The widget goes first, then both draw procedures are unregistered, so no registered lambda
    // keeps a `this` pointing to a finished fixture.
    void TearDown() override {
        w.reset();
        enregistreProcedureVue(OngletDessus, {});
        enregistreProcedureVue(OngletProfil, {});
    }

    // Sends a mouse event at a point given in user millimetres.
    void souris(QEvent::Type t, double x, double y, Qt::MouseButton b, Qt::KeyboardModifiers m,
                ViewWidget *cible = nullptr) {
        // Points are given in user millimetres and go through the target view's own `versPixels`,
        // so each view's scale and mirroring apply.
        ViewWidget *v = cible ? cible : w.get();
        const QPointF p = v->versPixels(x, y);
        // A release reports no held buttons; a press and a move report `b` as held.
        const Qt::MouseButtons bs = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b);
        // A move has no triggering button, only the held state `bs`.
        QMouseEvent e(t, p, v->mapToGlobal(p), t == QEvent::MouseMove ? Qt::NoButton : b, bs, m);
        QApplication::sendEvent(v, &e);
    }
    // Press at (x0, y0), move to and release at (x1, y1).
    void glisse(double x0, double y0, double x1, double y1, Qt::MouseButton b, Qt::KeyboardModifiers m,
                ViewWidget *cible = nullptr) {
        // With equal end points this is a plain click with a zero-length move.
        souris(QEvent::MouseButtonPress, x0, y0, b, m, cible);
        souris(QEvent::MouseMove, x1, y1, b, m, cible);
        souris(QEvent::MouseButtonRelease, x1, y1, b, m, cible);
    }
    Surface &s() { return w->surface(); }

    std::unique_ptr<ViewWidget> w;
    std::vector<Clic> clics;
    int dessins = 0;
};
} // namespace

// With the default frame, left is -70 and the width is 700 mm; the height is 700 * 360 / 560 =
// 450, so millimetres stay square.
TEST_F(VueWidget, SurfaceFollowsTheWidgetAndZeroSizeKeepsTheFrame) {
    EXPECT_EQ(s().pixelWidth(), static_cast<int>(std::lround(560 * w->devicePixelRatioF())));
    EXPECT_DOUBLE_EQ(s().ScaleWidth(), 700);
    EXPECT_DOUBLE_EQ(s().ScaleHeight(), 450) << "proportional height";
    EXPECT_DOUBLE_EQ(s().ScaleLeft(), -70);
    EXPECT_EQ(surfaceVue(OngletDessus), &s());
    // A zero-size widget must still leave a surface of more than one pixel and a finite height,
    // with no division by a zero width.
    w->resize(0, 0);
    QApplication::processEvents();
    EXPECT_GT(s().pixelWidth(), 1);
    EXPECT_DOUBLE_EQ(s().ScaleWidth(), 700);
    EXPECT_TRUE(std::isfinite(s().ScaleHeight()));
}

TEST_F(VueWidget, AResizeKeepsTheCentredFrameAndOnlyAdaptsItsHeight) {
    // The window centres the visible view, then lays the views out: the centring stays.
    s().setScale(-192, -100, 652, 652.0 * 360 / 560);
    w->resize(900, 500);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(s().ScaleLeft(), -192);
    EXPECT_DOUBLE_EQ(s().ScaleWidth(), 652);
    EXPECT_NEAR(s().ScaleHeight(), 652.0 * s().pixelHeight() / s().pixelWidth(), 1e-9);
    EXPECT_NEAR(s().ScaleTop() + s().ScaleHeight() / 2, -100 + 652.0 * 360 / 560 / 2, 1e-9) << "same middle";
    // The rear view keeps its top (its frames set the top, not the middle).
    ViewWidget a(OngletArriere);
    a.resize(560, 360);
    a.show();
    QApplication::processEvents();
    // 373.33 * 360 / 560 is about 240; after the resize to 700 x 600 the expected height is 373.33
    // * 600 / 700, about 320, with the top still at -106.67.
    a.surface().setScale(-186.67, -106.67, 373.33, 240);
    a.resize(700, 600);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(a.surface().ScaleTop(), -106.67);
    EXPECT_DOUBLE_EQ(a.surface().ScaleLeft(), -186.67);
    EXPECT_NEAR(a.surface().ScaleHeight(), 373.33 * 600 / 700, 1e-6);
}

TEST_F(VueWidget, RectangleZoomCases) {
    // A vertical drag has width 0: dropped, no redraw.
    glisse(0, 0, 0, 100, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(V.ZoomD, 0.4);
    EXPECT_EQ(dessins, 0);
    EXPECT_FALSE(surcouche(0).rectVisible);
    EXPECT_DOUBLE_EQ(s().ScaleWidth(), 700);

    // A rectangle that would zoom beyond 10 is dropped.
    glisse(0, 0, 20, 10, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(V.ZoomD, 0.4);
    EXPECT_EQ(dessins, 0);

    // Dragged up and left: the rectangle's height follows its width (28:18).
    souris(QEvent::MouseButtonPress, 100, 50, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    souris(QEvent::MouseMove, -40, -100, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    const Surcouche &o = surcouche(0);
    ASSERT_TRUE(o.rectVisible);
    EXPECT_NEAR(o.rectL, 140, 1e-6);
    EXPECT_NEAR(o.rectH, 90, 1e-6);
    EXPECT_NEAR(o.rectX, -40, 1e-6);
    EXPECT_NEAR(o.rectY, 50 - 90, 1e-6);
    souris(QEvent::MouseButtonRelease, -40, -100, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    // 280 / 140 = 2, and the surface then shows exactly that rectangle.
    EXPECT_NEAR(V.ZoomD, 2, 1e-6);
    EXPECT_NEAR(s().ScaleLeft(), -40, 1e-6);
    EXPECT_NEAR(s().ScaleTop(), -40, 1e-6);
    EXPECT_NEAR(s().ScaleWidth(), 140, 1e-6);
    EXPECT_NEAR(s().ScaleHeight(), 90, 1e-6) << "the rectangle fills the surface: fixed height";
    EXPECT_EQ(dessins, 1);
    EXPECT_EQ(lectures().zoom, "DZoom = 2");
}

TEST_F(VueWidget, CtrlClickZoomsBeyondFiveButStopsAtTen) {
    // Each value is the previous one times 1.2, rounded to hundredths: 0.4 becomes 0.48, 0.576
    // becomes 0.58, and 0.696 becomes 0.7. Since 8.99 * 1.2 = 10.79 exceeds 10, the last three
    // clicks leave 8.99.
    const std::vector<double> attendu = {0.48, 0.58, 0.7,  0.84, 1.01, 1.21, 1.45, 1.74, 2.09, 2.51,
                                         3.01, 3.61, 4.33, 5.2,  6.24, 7.49, 8.99, 8.99, 8.99};
    for (double z : attendu) {
        glisse(50, 20, 50, 20, Qt::LeftButton, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(V.ZoomD, z);
        EXPECT_NEAR(s().ScaleLeft() + s().ScaleWidth() / 2, 50, 1e-3) << "the pressed point comes to the centre";
        EXPECT_NEAR(s().ScaleHeight() / s().ScaleWidth(), 18.0 / 28, 1e-12) << "fixed height";
    }
    // Zoom clicks never reach the nudge hook.
    EXPECT_TRUE(clics.empty());
    // Ctrl+right click zooms out: 8.99 / 1.2 = 7.49.
    glisse(50, 20, 50, 20, Qt::RightButton, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(V.ZoomD, 7.49);
}

TEST_F(VueWidget, AltDragPansWithItsOwnPointer) {
    // An Alt drag by (+20, +10) shifts the frame's left and top by -20 and -10, so the drawing
    // follows the pointer.
    const double L = s().ScaleLeft(), T = s().ScaleTop();
    souris(QEvent::MouseButtonPress, 10, 10, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(w->cursor().shape(), Qt::SizeAllCursor);
    souris(QEvent::MouseMove, 30, 20, Qt::LeftButton, Qt::AltModifier);
    souris(QEvent::MouseButtonRelease, 30, 20, Qt::LeftButton, Qt::AltModifier);
    EXPECT_NEAR(s().ScaleLeft(), L - 20, 1e-9);
    EXPECT_NEAR(s().ScaleTop(), T - 10, 1e-9);
    EXPECT_NE(w->cursor().shape(), Qt::SizeAllCursor);
    EXPECT_TRUE(clics.empty());
    EXPECT_EQ(dessins, 1);
}

TEST_F(VueWidget, ShiftReleaseMovesTheOriginOfEverySharedX) {
    // These seeds sit at different distances from the pressed X = 25, so the expected values after
    // subtracting 25 can be told apart.
    D.PtDX[1] = 25;
    D.PtPX[3] = 125;
    D.ArrAX[10] = 5;
    D.DepDX[12] = 40;
    ASSERT_TRUE(setParam(Param::Def_Crosse, 3));
    D.CrossePX[3] = 60; // points 0 .. Def_Crosse move
    D.CrosseDX[4] = 60; // beyond: unchanged
    D.PtDY[2] = 7; // beyond the one-segment outline: nothing constrains it
    const double L = s().ScaleLeft();
    // The axis line is copied before the gesture to check that it does not move.
    const Trait axe = surcouche(0).ligneH;
    souris(QEvent::MouseButtonPress, 25, 0, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(w->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_TRUE(surcouche(0).ligneV[0].visible);
    souris(QEvent::MouseMove, 25, 0, Qt::LeftButton, Qt::ShiftModifier);
    // The release point comes back through pixel rounding, so the exact shift is this
    // round-tripped X, not 25.
    const double x = w->versUtilisateur(w->versPixels(25, 0)).x();
    souris(QEvent::MouseButtonRelease, 25, 0, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_NEAR(D.PtDX[1], 25 - x, 1e-9);
    EXPECT_NEAR(D.PtDX[1], 0, 1e-6) << "the point at X = 25 is at X = 0";
    EXPECT_NEAR(D.PtPX[3], 100, 1e-6);
    EXPECT_NEAR(D.ArrAX[10], -20, 1e-6);
    EXPECT_NEAR(D.DepDX[12], 15, 1e-6);
    // Point 0 of the profile starts at 0 after `ResetDesign` in this test, so it ends at -25.
    EXPECT_NEAR(D.PtPX[0], -25, 1e-6);
    EXPECT_NEAR(D.CrossePX[3], 35, 1e-6);
    EXPECT_EQ(D.CrosseDX[4], 60);
    EXPECT_EQ(D.PtDY[2], 7);
    // The frame moves by the same 25 mm, so the re-origin leaves the picture where it is on the
    // screen.
    EXPECT_NEAR(s().ScaleLeft(), L - 25, 1e-6) << "the drawing stays where it is on the screen";
    EXPECT_EQ(surcouche(0).ligneH.x1, axe.x1) << "the horizontal axis line is not moved";
    EXPECT_EQ(surcouche(0).ligneH.x2, axe.x2);
    EXPECT_FALSE(surcouche(0).ligneV[0].visible);
    EXPECT_TRUE(clics.empty());
}

TEST_F(VueWidget, MirroredProfileIgnoresZoomAndReOriginButNudges) {
    ViewWidget p(OngletProfil);
    p.resize(560, 360);
    p.show();
    QApplication::processEvents();
    // Mirrors the profile view, which `ProfilRetourne` then reports as 1.
    Mnu_Retourne();
    ASSERT_EQ(ProfilRetourne, 1);
    D.PtPX[2] = 80;
    // While mirrored, the rectangle zoom, the Ctrl zoom and the Shift re-origin each become a
    // click forwarded to `clicSurface`; hence three records and unchanged `ZoomP` and `PtPX`.
    glisse(0, 0, 140, 0, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, &p);
    EXPECT_EQ(V.ZoomP, 0.4) << "no rectangle while mirrored";
    glisse(10, 10, 10, 10, Qt::LeftButton, Qt::ControlModifier, &p);
    EXPECT_EQ(V.ZoomP, 0.4);
    glisse(30, 0, 30, 0, Qt::LeftButton, Qt::ShiftModifier, &p);
    EXPECT_EQ(D.PtPX[2], 80);
    ASSERT_EQ(clics.size(), 3u) << "each of them nudges the current handle";
    EXPECT_EQ(clics[1].onglet, OngletProfil);
    EXPECT_EQ(clics[1].modifs, ModCtrl);
    EXPECT_EQ(clics[2].modifs, ModShift);
    // Panning still works.
    const double L = p.surface().ScaleLeft();
    glisse(0, 0, 40, 0, Qt::LeftButton, Qt::AltModifier, &p);
    EXPECT_NEAR(p.surface().ScaleLeft(), L - 40, 1e-9);
    // The mirror shows as a negative scale width, which the pan preserves.
    EXPECT_LT(p.surface().ScaleWidth(), 0) << "the pan keeps the mirror";
}

TEST_F(VueWidget, PlainClicksGoToTheNudgeAndMarkersToTheEditing) {
    glisse(12, 34, 12, 34, Qt::RightButton, Qt::NoModifier);
    ASSERT_EQ(clics.size(), 1u);
    EXPECT_EQ(clics[0].bouton, BoutonDroit);
    // A pixel here is 700 / 560 = 1.25 mm at ratio 1, so the forwarded point may differ from 12 by
    // up to about one pixel.
    EXPECT_NEAR(clics[0].x, 12, 1.3);
    glisse(12, 34, 12, 34, Qt::MiddleButton, Qt::NoModifier);
    EXPECT_EQ(clics.size(), 1u) << "the middle click only redraws";
    EXPECT_EQ(dessins, 2);
    EXPECT_EQ(lectures().zoom, "DZoom = 0.4");

    std::vector<std::string> evenements;
    // From here on, the press, move and release hooks log what the editing receives, with the
    // marker's type and index.
    crochetsEdition().presse = [&](int, Marqueur &m, double, double, int, int) {
        evenements.push_back("presse " + m.type + std::to_string(m.index));
    };
    crochetsEdition().deplace = [&](int, double, double, int b, int) {
        evenements.push_back("deplace " + std::to_string(b));
    };
    crochetsEdition().relache = [&](int, double, double, int, int) { evenements.push_back("relache"); };
    // Places marker "Pt" number 3 with its corner at (100, 20).
    vueEditable(0).marqueurs.place("Pt", 3, 100, 20);
    // A point inside the marker: 2 pixels right and down of its corner.
    const double upx = s().unitsPerPixelX() * w->devicePixelRatioF();
    glisse(100 + 2 * upx, 20 + 2 * upx, 110, 25, Qt::LeftButton, Qt::NoModifier);
    ASSERT_EQ(evenements.size(), 3u);
    EXPECT_EQ(evenements[0], "presse Pt3");
    EXPECT_EQ(evenements[1], "deplace 1");
    EXPECT_EQ(evenements[2], "relache");
    // A press on a marker goes to the editing hooks, not to the nudge.
    EXPECT_EQ(clics.size(), 1u);
    // Enlarged markers are hit further from their corner.
    const double loin = 100 + 12 * upx;
    // Twelve pixels from the corner misses the default-size marker and counts as a plain click.
    glisse(loin, 20 + 2 * upx, loin, 20 + 2 * upx, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(clics.size(), 2u);
    // After six enlargements the same point hits the marker, adding three more events and no
    // click.
    for (int i = 0; i < 6; ++i) pointsPlusGros();
    glisse(loin, 20 + 2 * upx, loin, 20 + 2 * upx, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(clics.size(), 2u);
    EXPECT_EQ(evenements.size(), 6u);
}

TEST_F(VueWidget, OverlaysArePaintedOverThePicture) {
    vueEditable(0).placeFocus(0, 0);
    int iq = 1;
    minicourbeD(-60, 100, -60, 100, -10, 100, -10, 100, iq); // a horizontal preview at y = 100
    const QImage img = w->grab().toImage();
    const QPointF f = w->versPixels(0, 0);
    // The pixel one step right of and below the focus pixel is sampled.
    const QColor orange = img.pixelColor(QPoint(static_cast<int>(f.x()) + 1, static_cast<int>(f.y()) + 1));
    EXPECT_EQ(orange, QColor(255, 128, 0));
    const QPointF l = w->versPixels(-30, 100);
    // The row is floored so that the sample lands on the pixel row the line at y = 100 falls in.
    EXPECT_EQ(img.pixelColor(QPoint(static_cast<int>(l.x()), static_cast<int>(std::floor(l.y())))), QColor(255, 0, 0));
    // Hiding the pieces of the top tab removes the red preview from the next grab.
    cachePieces(OngletDessus);
    const QImage img2 = w->grab().toImage();
    EXPECT_NE(img2.pixelColor(QPoint(static_cast<int>(l.x()), static_cast<int>(std::floor(l.y())))),
              QColor(255, 0, 0));
}

// Without the fixture, this test does its own resets before building the strips and a top view.
TEST(ZoomStrips, ButtonsReadOutsAndPreferencesMenu) {
    ResetDesign();
    reinitialisePreferences();
    D.Chargement = 0;
    V.OngletCourant = OngletDessus;
    ViewWidget dessus(OngletDessus);
    dessus.resize(400, 300);
    ZoomStripWidget zoom;
    ZoomPosStripWidget pos;
    auto *grille = zoom.findChild<QAbstractButton *>(QStringLiteral("Cde_Grille"));
    ASSERT_NE(grille, nullptr);
    EXPECT_EQ(grille->toolTip(), QStringLiteral("Quadrillage tous les centimètres"));
    EXPECT_EQ(zoom.boutonCentre()->toolTip(), QStringLiteral("Place le dessin au centre de la feuille."));
    EXPECT_EQ(zoom.boutonPointilles()->toolTip(),
              QStringLiteral("Dessine ou masque lignes de coupes en pointillés"));
    grille->click();
    EXPECT_EQ(V.AfficheGrille, 1);
    EXPECT_TRUE(grille->isChecked());
    V.ZoomD = 0.4;
    zoom.boutonZoomPlus()->click();
    // Zoom plus from 0.4 shows 0.48 in the position strip's readout.
    EXPECT_EQ(pos.etqZoom()->text(), QStringLiteral("DZoom = 0.48"));

    QMenu menu(QStringLiteral("Préférences"));
    remplitMenuPreferences(&menu);
    // Looks up a menu action by its single-key shortcut; null when none has it.
    auto action = [&](Qt::Key k) -> QAction * {
        for (QAction *a : menu.actions())
            if (a->shortcut() == QKeySequence(k)) return a;
        return nullptr;
    };
    QAction *f2 = action(Qt::Key_F2), *f8 = action(Qt::Key_F8), *f11 = action(Qt::Key_F11),
            *f12 = action(Qt::Key_F12), *f1 = action(Qt::Key_F1);
    ASSERT_TRUE(f1 && f2 && f8 && f11 && f12);
    EXPECT_EQ(f1->text(), QStringLiteral("&Coupes points de contrôle"));
    EXPECT_EQ(f2->text(), QStringLiteral("&Epaisseur trait (écran)"));
    EXPECT_EQ(f11->text(), QStringLiteral("Points plus &Gros"));
    // After four triggers of F2, the line width reads 1.
    for (int i = 0; i < 4; ++i) f2->trigger();
    EXPECT_EQ(V.EpTrait, 1);
    EXPECT_EQ(f8->text(), QStringLiteral("&Fond blanc"));
    // The F8 label always names the background that the next trigger would choose.
    f8->trigger();
    EXPECT_EQ(f8->text(), QStringLiteral("&Fond beige clair"));
    EXPECT_EQ(couleurFond(), FondBlanc);
    f8->trigger();
    EXPECT_EQ(f8->text(), QStringLiteral("&Fond blanc"));
    EXPECT_EQ(couleurFond(), FondBeige);
    // Seven F11 triggers stop at size 6, and six F12 triggers bring it back to 0.
    for (int i = 0; i < 7; ++i) f11->trigger();
    EXPECT_EQ(TaillePoints, 6);
    for (int i = 0; i < 6; ++i) f12->trigger();
    EXPECT_EQ(TaillePoints, 0);
}
