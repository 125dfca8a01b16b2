// The rear view in the real window: the template markers follow the file as it
// is loaded, and a template handle dragged with the mouse edits the design.
#include "../app/app_fixture.h"
#include "rear/shell_template.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "views/view_frame.h"
#include "views/view_widget.h"

#include <QTabWidget>

#include <cmath>
#include <filesystem>

namespace {

class VueArriere : public AppTest {
  protected:
    // A window on a copy of the default design.
    bool demarreDefaut() {
        namespace fs = std::filesystem;
        const fs::path data = fs::path(ZEL_SOURCE_DIR) / "data";
        for (const char *f : {"Defaut.zlm", "Defaut.cla", "Defaut.che", "DEFAUT.3d"})
            fs::copy_file(data / f, fs::path(dossier) / f, fs::copy_options::overwrite_existing);
        return demarre(false);
    }
    static Marqueur *kal(int i) { return vueEditable(OngletArriere).marqueurs.trouver(Kind::Kal, i); }
    static void souris(ViewWidget *v, QEvent::Type t, QPointF p, Qt::MouseButtons tenus) {
        const Qt::MouseButton b = t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(t, p, v->mapToGlobal(p), b, tenus, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    }
};

} // namespace

TEST_F(VueArriere, LoadingAnInstrumentPutsTheTemplateMarkersOnTheFilesHandles) {
    ASSERT_TRUE(demarreDefaut());
    // The top view is the one shown: the markers come from the load itself.
    ASSERT_EQ(V.OngletCourant, OngletDessus);
    for (int k = 0; k <= 6; ++k) {
        ASSERT_NE(kal(k), nullptr) << k;
        EXPECT_EQ(kal(k)->x, D.RecInstrument.KalX[static_cast<std::size_t>(k)]) << k;
        EXPECT_EQ(kal(k)->y, D.RecInstrument.KalY[static_cast<std::size_t>(k)]) << k;
    }
}

TEST_F(VueArriere, DraggingTheTemplateMiddlePointWithTheMouseEditsTheTemplateAndTheRearBlock) {
    ASSERT_TRUE(demarreDefaut());
    w->SSTab1()->setCurrentIndex(OngletArriere);
    QApplication::processEvents();
    ASSERT_EQ(V.OngletCourant, OngletArriere);
    ViewWidget *v = ViewWidget::deOnglet(OngletArriere);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(blocArriere().calcule);
    const PointsKal avant = pointsKal();
    const QPointF depart = v->versPixels(kal(3)->x, kal(3)->y) + QPointF(2, 2);
    souris(v, QEvent::MouseButtonPress, depart, Qt::LeftButton);
    souris(v, QEvent::MouseMove, depart + QPointF(15, 10), Qt::LeftButton);
    souris(v, QEvent::MouseMove, depart + QPointF(30, 20), Qt::LeftButton);
    EXPECT_TRUE(surcouche(OngletArriere).ligneV[41].visible) << "both template segments previewed";
    EXPECT_EQ(D.RecInstrument.KalX[3], avant.x[3]) << "nothing stored before the release";
    souris(v, QEvent::MouseButtonRelease, depart + QPointF(30, 20), Qt::NoButton);
    EXPECT_FALSE(surcouche(OngletArriere).ligneV[1].visible);
    const double dx = 30 * v->surface().unitsPerPixelX() * v->devicePixelRatioF();
    for (int j : {2, 3, 4}) EXPECT_NEAR(D.RecInstrument.KalX[static_cast<std::size_t>(j)], avant.x[j] + dx, 1e-3) << j;
    EXPECT_EQ(D.RecInstrument.KalX[1], avant.x[1]);
    EXPECT_EQ(typeCourant(OngletArriere), Kind::Kal);
    // The redraw after the release recomputed the rear block from the new template.
    EXPECT_NEAR(blocArriere().CaleArY[20], D.RecInstrument.KalX[3], 1e-5);
}
