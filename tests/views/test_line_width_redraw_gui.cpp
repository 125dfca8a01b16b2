// "Epaisseur trait (écran)" in the real window: after each F2 the view shows what
// a fresh surface shows when drawn at that width, whatever was drawn before.
#include "../app/app_fixture.h"
#include "platform/raster_surface.h"
#include "views/display_prefs.h"
#include "views/redraw.h"
#include "views/view_widget.h"

#include <QAction>
#include <QImage>

namespace {

class EpaisseurTrait : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        for (const char *f : {"Defaut.zlm", "Defaut.cla", "Defaut.che", "DEFAUT.3d"}) {
            const QString de = QStringLiteral(ZEL_SOURCE_DIR "/data/") + QString::fromLatin1(f);
            ASSERT_TRUE(QFile::copy(de, QString::fromStdString(dossier) + QString::fromLatin1(f)));
        }
        regle("Chemin_initial", dossier);
        ASSERT_TRUE(nouvelleFenetre());
        w->cacheAPropos();
        QApplication::processEvents();
    }
    void TearDown() override {
        reinitialisePreferences();
        AppTest::TearDown();
    }
    // The view's picture drawn afresh: a new surface as the view makes one, on the
    // same frame, drawn by the same redraw.
    QImage fraiche(int onglet) {
        RasterSurface &vue = ViewWidget::deOnglet(onglet)->surface();
        RasterSurface neuve(vue.pixelWidth(), vue.pixelHeight());
        neuve.setBackColor(couleurFond());
        neuve.setDrawWidth(V.EpTrait);
        neuve.setScale(vue.ScaleLeft(), vue.ScaleTop(), vue.ScaleWidth(), vue.ScaleHeight());
        setSurfaceVue(onglet, &neuve);
        dessineOnglet(onglet);
        setSurfaceVue(onglet, &vue);
        return neuve.image().copy();
    }
};

int pixelsDifferents(const QImage &a, const QImage &b) {
    if (a.size() != b.size()) return a.width() * a.height() + 1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}
} // namespace

TEST_F(EpaisseurTrait, EveryWidthAndEveryCycleShowsWhatAFreshRedrawShows) {
    QAction *f2 = w->action(QStringLiteral("Mnu_EpTrait"));
    ASSERT_NE(f2, nullptr);
    for (int onglet : {OngletDessus, OngletProfil, OngletArriere}) {
        w->SSTab1()->setCurrentIndex(onglet);
        QApplication::processEvents();
        ASSERT_EQ(V.OngletCourant, onglet);
        V.AfficheGrille = 1; // the dotted grid shows a pen left over at once
        dessine();
        ViewWidget *v = ViewWidget::deOnglet(onglet);
        ASSERT_NE(v, nullptr);
        for (int i = 0; i < 9; ++i) { // two whole cycles and one step more
            f2->trigger();
            QApplication::processEvents();
            const QImage vue = v->surface().image().copy();
            EXPECT_EQ(pixelsDifferents(vue, fraiche(onglet)), 0)
                << "tab " << onglet << ", width " << V.EpTrait << " after " << i + 1 << " presses";
        }
    }
}
