// Handle drags driven through a real ViewWidget offscreen: mouse press on a
// marker, moves with the left button held, release. The top view is the real
// one; the profile markers are placed by hand (the profile view places them
// when it draws).
#include "state/design_state.h"
#include "top/exemple_dessus.h"
#include "top/top_view.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "views/markers.h"
#include "views/redraw.h"
#include "views/view_frame.h"
#include "views/view_widget.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A fixture that loads the top example, empties the overlays, markers and edit hooks, installs the
// handle edition and shows a 900 by 500 top view. Each of its draws counts in dessins[0]; profile
// draws only count in dessins[1].
class GlisseWidget : public ::testing::Test {
  protected:
    void SetUp() override {
        chargeExempleDessus(false);
        crochetsDessus() = CrochetsDessus(); // keep the example's own strings
        // Views 0 to 2 start with empty overlays and marker sets, so no marker from an earlier
        // test can be found.
        for (int o = 0; o <= 2; ++o) {
            surcouche(o) = Surcouche{};
            vueEditable(o).marqueurs = Marqueurs{};
        }
        crochetsEdition() = CrochetsEdition{};
        installeEditionPoignees();
        dessins[0] = dessins[1] = 0;
        // The top procedure counts and then paints with DE_Dessine; the profile procedure paints
        // nothing, so profile markers exist only where a test places them.
        enregistreProcedureVue(OngletDessus, [this](Surface &s) {
            ++dessins[0];
            DE_Dessine(s);
        });
        enregistreProcedureVue(OngletProfil, [this](Surface &) { ++dessins[1]; });
        V.OngletCourant = OngletDessus;
        dessus = std::make_unique<ViewWidget>(OngletDessus);
        dessus->resize(900, 500);
        dessus->show();
        // Pending events are processed so the show and resize take effect before the first draw
        // places the markers.
        QApplication::processEvents();
        dessine(); // places every top-view marker on its node
        // Draws made during set-up are zeroed, so each test counts only the redraws its own
        // gestures cause.
        dessins[0] = 0;
    }
    // The widgets are destroyed while their view procedures are still registered, then the
    // procedures and edit hooks are cleared for the next test.
    void TearDown() override {
        profil.reset();
        dessus.reset();
        enregistreProcedureVue(OngletDessus, {});
        enregistreProcedureVue(OngletProfil, {});
        crochetsEdition() = CrochetsEdition{};
    }

    // Finds marker t,i of view o. A miss is recorded as a failure and a shared default marker is
    // returned, so the test goes on without dereferencing null.
    Marqueur &m(int o, const std::string &t, int i) {
        Marqueur *p = vueEditable(o).marqueurs.trouver(t, i);
        EXPECT_NE(p, nullptr) << t << i;
        static Marqueur vide;
        return p ? *p : vide;
    }
    // A mouse event at a widget pixel position.
    static void souris(ViewWidget *v, QEvent::Type t, QPointF p, Qt::MouseButtons tenus) {
        // Press and release report the left button as the one that changed, while a move reports
        // none; the held buttons come from tenus.
        const Qt::MouseButton b = t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(t, p, v->mapToGlobal(p), b, tenus, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    }
    // The pixel 2 px right and down of a marker's corner: inside the marker.
    static QPointF dansMarqueur(ViewWidget *v, const Marqueur &k) {
        return v->versPixels(k.x, k.y) + QPointF(2, 2);
    }
    // Counts visible preview pieces in overlay slots 1 to 42 of view o. A full two-segment preview
    // gives 42, one segment 21, none 0.
    int piecesVisibles(int o) const {
        int n = 0;
        for (int k = 1; k <= 42; ++k) n += surcouche(o).ligneV[static_cast<std::size_t>(k)].visible ? 1 : 0;
        return n;
    }

    // profil is created only by the profile test; TearDown resets both.
    std::unique_ptr<ViewWidget> dessus, profil;
    // Draw counts for the top view [0] and the profile view [1], raised by the registered
    // procedures.
    int dessins[2] = {0, 0};
};

TEST_F(GlisseWidget, AnOutlinePointCarriesItsHandlesAndTheSectionHandleWithALivePreview) {
    ViewWidget *v = dessus.get();
    const int i = 2;
    // Point 2, its departure and arrival handles and its rear section Y, recorded to compare
    // against during and after the drag.
    const double x0 = D.PtDX[i], y0 = D.PtDY[i], dx0 = D.DepDX[i], dy0 = D.DepDY[i];
    const double ax0 = D.ArrDX[i], ay0 = D.ArrDY[i], sect0 = D.ArrAY[i];
    const QPointF depart = dansMarqueur(v, m(0, Kind::Pt, i));
    souris(v, QEvent::MouseButtonPress, depart, Qt::LeftButton);
    // Pressing selects the handle: the current type and index change, and the position readout
    // begins with point 2 and its X.
    EXPECT_EQ(V.TypeCourantD, Kind::Pt);
    EXPECT_EQ(V.PtCourantD, i);
    EXPECT_EQ(lectures().position.rfind("Point  N\xC2\xB0" "2 X = ", 0), 0u) << lectures().position;

    // A copy of the surface picture before the moves, used to show that moving alone does not
    // repaint it.
    const QImage avant = v->surface().image().copy();
    // Two moves: the displacement is measured from the grab, not accumulated per move.
    souris(v, QEvent::MouseMove, depart + QPointF(10, 4), Qt::LeftButton);
    souris(v, QEvent::MouseMove, depart + QPointF(30, 12), Qt::LeftButton);
    // The expected displacement in user units, from the pixel offset between the grab and the last
    // move through versUtilisateur.
    const QPointF u0 = v->versUtilisateur(depart), u1 = v->versUtilisateur(depart + QPointF(30, 12));
    const double ddx = u1.x() - u0.x(), ddy = u1.y() - u0.y();
    // Both components must be clearly positive, so the equalities below cannot pass on a zero
    // move.
    ASSERT_GT(ddx, 5);
    ASSERT_GT(ddy, 2);
    // The point marker and both its handle markers shift by the same displacement, keeping the
    // point's shape.
    EXPECT_NEAR(m(0, Kind::Pt, i).x, x0 + ddx, 1e-6);
    EXPECT_NEAR(m(0, Kind::Pt, i).y, y0 + ddy, 1e-6);
    EXPECT_NEAR(m(0, Kind::Dep, i).x, dx0 + ddx, 1e-6);
    EXPECT_NEAR(m(0, Kind::Dep, i).y, dy0 + ddy, 1e-6);
    EXPECT_NEAR(m(0, Kind::Ar, i).x, ax0 + ddx, 1e-6);
    EXPECT_NEAR(m(0, Kind::Ar, i).y, ay0 + ddy, 1e-6);
    EXPECT_NEAR(D.ArrAY[i], sect0 + ddy, 1e-6) << "the rear section handle follows live";
    EXPECT_EQ(D.PtDX[i], x0) << "the outline is stored only at release";

    // Both segments around the point are previewed on pieces 1..42, starting on it;
    // the surface itself is not redrawn.
    EXPECT_EQ(piecesVisibles(0), 42);
    // Pieces 1 to 21 run from the moved point to point i+1, and pieces 22 to 42 from the moved
    // point to point i-1.
    const auto &L = surcouche(0).ligneV;
    EXPECT_NEAR(L[1].x1, x0 + ddx, 1e-6);
    EXPECT_NEAR(L[1].y1, y0 + ddy, 1e-6);
    EXPECT_NEAR(L[21].x2, D.PtDX[i + 1], 1e-6);
    EXPECT_NEAR(L[22].x1, x0 + ddx, 1e-6);
    EXPECT_NEAR(L[42].x2, D.PtDX[i - 1], 1e-6);
    // No redraw and no change to the surface picture while dragging; the preview lives only in the
    // overlay.
    EXPECT_EQ(dessins[0], 0);
    EXPECT_TRUE(v->surface().image() == avant);
    // The preview is painted over the picture in red.
    const QImage ecran = v->grab().toImage();
    int rouges = 0;
    for (int k = 1; k <= 42; ++k) {
        // Each piece's midpoint and its 3 by 3 neighbourhood are probed. Setting ox and oy to 2
        // ends both loops at the first red pixel, so each piece counts at most once.
        const QPointF a = v->versPixels((L[k].x1 + L[k].x2) / 2, (L[k].y1 + L[k].y2) / 2);
        for (int ox = -1; ox <= 1; ++ox)
            for (int oy = -1; oy <= 1; ++oy)
                if (ecran.pixelColor(QPoint(static_cast<int>(a.x()) + ox, static_cast<int>(a.y()) + oy)) ==
                    QColor(255, 0, 0)) {
                    ++rouges;
                    ox = oy = 2;
                }
    }
    // The threshold lets some of the 42 midpoints miss red.
    EXPECT_GE(rouges, 30);

    souris(v, QEvent::MouseButtonRelease, depart + QPointF(30, 12), Qt::NoButton);
    EXPECT_EQ(piecesVisibles(0), 0) << "the preview pieces are hidden at release";
    EXPECT_NEAR(D.PtDX[i], x0 + ddx, 1e-6);
    EXPECT_NEAR(D.PtDY[i], y0 + ddy, 1e-6);
    EXPECT_NEAR(D.DepDX[i], dx0 + ddx, 1e-6);
    EXPECT_NEAR(D.DepDY[i], dy0 + ddy, 1e-6);
    EXPECT_NEAR(D.ArrDX[i], ax0 + ddx, 1e-6);
    EXPECT_NEAR(D.ArrDY[i], ay0 + ddy, 1e-6);
    EXPECT_NEAR(D.ArrAY[i], sect0 + ddy, 1e-6);
    EXPECT_EQ(dessins[0], 1) << "one redraw, at release";
    EXPECT_FALSE(v->surface().image() == avant);
    // After the redraw at release the marker stands exactly on the stored node.
    EXPECT_EQ(m(0, Kind::Pt, i).x, D.PtDX[i]);
}

TEST_F(GlisseWidget, TheOrangeFocusSquareShowsAllAroundTheCurrentHandle) {
    ViewWidget *v = dessus.get();
    const Marqueur k = m(0, Kind::Pt, 2);
    const QPointF depart = dansMarqueur(v, k);
    // A press and release in place selects point 2 without moving it.
    souris(v, QEvent::MouseButtonPress, depart, Qt::LeftButton);
    souris(v, QEvent::MouseButtonRelease, depart, Qt::NoButton);
    ASSERT_EQ(V.PtCourantD, 2);
    const QImage ecran = v->grab().toImage();
    // c is the marker's corner in pixels; samples are taken at offsets from it, floored to whole
    // pixels.
    const QPointF c = v->versPixels(k.x, k.y);
    auto couleur = [&](double dx, double dy) {
        return ecran.pixelColor(QPoint(static_cast<int>(std::floor(c.x() + dx)), static_cast<int>(std::floor(c.y() + dy))));
    };
    const QColor orange(255, 128, 0), blanc(255, 255, 255);
    // The handle, 72 twips (4.8 pixels) wide, inside a focus square of 132 twips
    // set a quarter of its width up and left of the node.
    EXPECT_EQ(couleur(2.5, 2.5), blanc) << "the handle itself";
    EXPECT_EQ(couleur(6.5, 2.5), orange) << "right of the handle";
    EXPECT_EQ(couleur(2.5, 6.5), orange) << "below the handle";
    EXPECT_EQ(couleur(-1.5, 2.5), orange) << "left of the handle";
    EXPECT_EQ(couleur(2.5, -1.5), orange) << "above the handle";
}

TEST_F(GlisseWidget, TheFrontHandleOfPointTenPreviewsTheFrontContourAndStoresIntoArrA) {
    ViewWidget *v = dessus.get();
    const double dx10 = D.DepDX[10];
    const QPointF depart = dansMarqueur(v, m(0, Kind::Dep, 10));
    souris(v, QEvent::MouseButtonPress, depart, Qt::LeftButton);
    souris(v, QEvent::MouseMove, depart + QPointF(8, 6), Qt::LeftButton);
    // A front handle shapes only the segment from point 10 to point 11, so one 21-piece segment is
    // previewed between them.
    EXPECT_EQ(piecesVisibles(0), 21) << "one segment: the front contour";
    EXPECT_NEAR(surcouche(0).ligneV[1].x1, D.PtDX[10], 1e-9);
    EXPECT_NEAR(surcouche(0).ligneV[21].x2, D.PtDX[11], 1e-9);
    // The marker where the drag left it, which the release must store.
    const Marqueur k = m(0, Kind::Dep, 10);
    souris(v, QEvent::MouseButtonRelease, depart + QPointF(8, 6), Qt::NoButton);
    EXPECT_EQ(piecesVisibles(0), 0);
    // The release writes the marker's position into ArrA of point 10 and leaves DepDX as it was.
    EXPECT_NEAR(D.ArrAX[10], k.x, 1e-9);
    EXPECT_NEAR(D.ArrAY[10], k.y, 1e-9);
    EXPECT_EQ(D.DepDX[10], dx10);
}

TEST_F(GlisseWidget, ADroppedWheelCoverHandleChangesOnlyWhatItOwns) {
    ViewWidget *v = dessus.get();
    // Wheel-cover marker CR 3 is checked against index 12 of the outline arrays.
    const double y3 = D.PtDY[12], x3 = D.PtDX[12];
    const QPointF depart = dansMarqueur(v, m(0, Kind::CR, 3));
    souris(v, QEvent::MouseButtonPress, depart, Qt::LeftButton);
    souris(v, QEvent::MouseMove, depart + QPointF(20, 15), Qt::LeftButton);
    // This family stores only on drop, so moving shows no preview pieces.
    EXPECT_EQ(piecesVisibles(0), 0) << "a drop family has no live preview";
    souris(v, QEvent::MouseButtonRelease, depart + QPointF(20, 15), Qt::NoButton);
    // Only the 20 px horizontal offset is converted, since this handle changes X and keeps Y.
    const double attendu = x3 + v->versUtilisateur(depart + QPointF(20, 0)).x() - v->versUtilisateur(depart).x();
    EXPECT_NEAR(D.PtDX[12], attendu, 1e-6);
    EXPECT_EQ(D.PtDY[12], y3) << "k3 keeps its Y";
    EXPECT_EQ(dessins[0], 1);
}

TEST_F(GlisseWidget, ADropOverAPanelOrOutsideTheViewStoresNothing) {
    // The view in a window with room below it and a floating panel over its left part.
    QWidget fenetre;
    fenetre.resize(900, 620);
    dessus->setParent(&fenetre);
    dessus->setGeometry(0, 0, 900, 500);
    QFrame panneau(&fenetre);
    // The panel covers x 10 to 310, y 40 to 340 of the window and is raised above the view.
    panneau.setGeometry(10, 40, 300, 300);
    fenetre.show();
    panneau.raise();
    QApplication::processEvents();
    ViewWidget *v = dessus.get();
    const QPointF depart = dansMarqueur(v, m(0, Kind::CR, 3));
    ASSERT_GT(depart.x(), 330) << "the handle lies clear of the panel";
    dessins[0] = 0;

    struct Cas {
        const char *ou;
        QPointF fin;
    } cas[] = {{"over the panel", QPointF(160, 150)}, {"below the view", QPointF(depart.x() + 30, 580)}};
    for (const Cas &c : cas) {
        // Snapshots taken before each case, so an unchanged design and marker X show that nothing
        // was stored.
        const Design avant = D;
        const Marqueur k0 = m(0, Kind::CR, 3);
        souris(v, QEvent::MouseButtonPress, depart, Qt::LeftButton);
        souris(v, QEvent::MouseMove, c.fin, Qt::LeftButton);
        souris(v, QEvent::MouseButtonRelease, c.fin, Qt::NoButton);
        EXPECT_EQ(D.PtDX, avant.PtDX) << c.ou;
        EXPECT_EQ(D.PtDY, avant.PtDY) << c.ou;
        EXPECT_EQ(D.PtPX, avant.PtPX) << c.ou;
        EXPECT_EQ(D.DepDX, avant.DepDX) << c.ou;
        EXPECT_EQ(dessins[0], 0) << c.ou << ": nothing to redraw";
        EXPECT_EQ(m(0, Kind::CR, 3).x, k0.x) << c.ou << ": the handle keeps its X";
    }
    // The same drag released on the view, clear of the panel, is a drop.
    dessine(); // the handle back on its node
    dessins[0] = 0;
    // The marker must return exactly to the start pixel so the same grab point is reused.
    ASSERT_EQ(dansMarqueur(v, m(0, Kind::CR, 3)), depart);
    const double x3 = D.PtDX[12];
    souris(v, QEvent::MouseButtonPress, depart, Qt::LeftButton);
    souris(v, QEvent::MouseMove, depart + QPointF(25, 0), Qt::LeftButton);
    souris(v, QEvent::MouseButtonRelease, depart + QPointF(25, 0), Qt::NoButton);
    EXPECT_NEAR(D.PtDX[12], x3 + v->versUtilisateur(depart + QPointF(25, 0)).x() - v->versUtilisateur(depart).x(),
                1e-6);
    EXPECT_EQ(dessins[0], 1);
    // Without this, destroying the window at scope end would delete the widget the unique_ptr
    // still holds.
    dessus->setParent(nullptr); // the fixture owns it
}

TEST_F(GlisseWidget, ProfilePointTenMovesInXAndZAndAboveElevenStoresNothing) {
    V.OngletCourant = OngletProfil;
    // This profile view's procedure only counts, so the markers it needs are placed by hand below.
    profil = std::make_unique<ViewWidget>(OngletProfil);
    profil->resize(900, 500);
    profil->show();
    QApplication::processEvents();
    dessins[1] = 0; // its first picture, at its first size
    ViewWidget *v = profil.get();
    Marqueurs &mp = vueEditable(1).marqueurs;
    // Point 10 gets set Z values so the drag starts from known numbers.
    D.PtDZ[10] = -40;
    D.ArrAZ[10] = -30;
    // Point 10, its handles and its neighbours' markers are placed on the nodes read from the
    // outline arrays.
    mp.place(Kind::Pt, 10, D.PtDX[10], D.PtDZ[10]);
    mp.place(Kind::Dep, 10, D.ArrDX[10], D.ArrDZ[10]);
    mp.place(Kind::Ar, 11, D.ArrDX[11], D.ArrDZ[11]);
    mp.place(Kind::Pt, 11, D.PtDX[11], D.PtDZ[11]);
    mp.place(Kind::Ar, 0, D.ArrDX[0], D.ArrDZ[0]);
    mp.place(Kind::Pt, 12, 150, 60); // no such outline point

    const double x10 = D.PtDX[10], z10 = D.PtDZ[10], az10 = D.ArrAZ[10], dep10x = D.ArrDX[10];
    QPointF depart = dansMarqueur(v, m(1, Kind::Pt, 10));
    souris(v, QEvent::MouseButtonPress, depart, Qt::LeftButton);
    souris(v, QEvent::MouseMove, depart + QPointF(10, -8), Qt::LeftButton);
    // In this view the widget's vertical user axis is Z, so the Y difference gives the Z
    // displacement.
    const QPointF u0 = v->versUtilisateur(depart), u1 = v->versUtilisateur(depart + QPointF(10, -8));
    const double ddx = u1.x() - u0.x(), ddz = u1.y() - u0.y();
    // The ArrAZ handle of point 10 follows the move live, before the release.
    EXPECT_NEAR(D.ArrAZ[10], az10 + ddz, 1e-6) << "live";
    EXPECT_GT(piecesVisibles(1), 0);
    souris(v, QEvent::MouseButtonRelease, depart + QPointF(10, -8), Qt::NoButton);
    EXPECT_EQ(piecesVisibles(1), 0);
    EXPECT_NEAR(D.PtDX[10], x10 + ddx, 1e-6);
    EXPECT_NEAR(D.PtDZ[10], z10 + ddz, 1e-6);
    // The departure marker of point 10 was placed on ArrDX, so that is where its X shift shows.
    EXPECT_NEAR(D.ArrDX[10], dep10x + ddx, 1e-6) << "its departure handle came along";
    EXPECT_EQ(dessins[1], 1);

    // Index 12 is not an outline point (it holds the wheel cover): nothing is
    // stored, nothing redrawn, and the wheel-cover arrays are untouched.
    const Design avant = D;
    depart = dansMarqueur(v, m(1, Kind::Pt, 12));
    souris(v, QEvent::MouseButtonPress, depart, Qt::LeftButton);
    souris(v, QEvent::MouseMove, depart + QPointF(12, 12), Qt::LeftButton);
    souris(v, QEvent::MouseButtonRelease, depart + QPointF(12, 12), Qt::NoButton);
    // Still the one draw from the first drag: this release caused no redraw.
    EXPECT_EQ(dessins[1], 1);
    EXPECT_EQ(D.PtPZ, avant.PtPZ);
    EXPECT_EQ(D.PtPX, avant.PtPX);
    EXPECT_EQ(D.PtDX, avant.PtDX);
    EXPECT_EQ(D.PtDZ, avant.PtDZ);
    EXPECT_EQ(D.DepPZ, avant.DepPZ);
    EXPECT_EQ(D.DepAZ, avant.DepAZ);
    EXPECT_EQ(D.ArrPZ, avant.ArrPZ);
    EXPECT_EQ(piecesVisibles(1), 0);
}

} // namespace
