// After a design with fewer points is opened, from the menu or the recent list,
// no view keeps a current handle of a point that no longer exists: a plain click
// on the top view nudges a point that is there.
#include "app_fixture.h"
#include "views/handles.h"
#include "views/point_commands.h"
#include "views/view_widget.h"

#include <QAction>

#include <functional>

TEST_F(AppTest, OpeningASmallerDesignLeavesNoCurrentHandleOnAMissingPoint) {
    ASSERT_TRUE(demarre());
    ASSERT_EQ(D.NbPts, 1);
    // A six-point design beside the default one-point design.
    V.OngletCourant = OngletDessus;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Cde_Pointplus());
    ASSERT_EQ(EnregVielle(dossier + "Grand.zlm"), 0);

    struct Chemin {
        const char *nom;
        std::function<void()> ouvre;
    } chemins[] = {
        {"menu",
         [this] {
             dlg.reponsesOuvrir.push_back(dossier + "Defaut.zlm");
             w->action("Mnu_OuvrirVielle")->trigger();
         }},
        {"recent item",
         [this] {
             // Grand.zlm is item 1; the default design is item 2.
             ASSERT_EQ(w->recents().item(2).chemin, dossier + "Defaut.zlm");
             w->action("Mnu_recent2")->trigger();
         }},
    };
    for (const Chemin &c : chemins) {
        dlg.reponsesOuvrir.push_back(dossier + "Grand.zlm");
        w->action("Mnu_OuvrirVielle")->trigger();
        ASSERT_EQ(D.NbPts, 6) << c.nom;
        V.TypeCourantD = Kind::Pt, V.PtCourantD = 6;
        V.TypeCourantP = Kind::Ar, V.PtCourantP = 6;
        V.TypeCourantA = Kind::Dep, V.PtCourantA = 5;

        c.ouvre();
        ASSERT_EQ(D.NbPts, 1) << c.nom;
        // Each view's current handle is one the small design has (the pegbox
        // option of the file may pick the profile's point 10; otherwise the
        // start-up handles come back).
        for (int v = 0; v <= 2; ++v)
            EXPECT_TRUE(poigneeExiste(v, typeCourant(v), ptCourant(v)))
                << c.nom << ": view " << v << " kept " << typeCourant(v) << " " << ptCourant(v);
        EXPECT_EQ(V.TypeCourantD, Kind::Pt) << c.nom;
        EXPECT_EQ(V.PtCourantD, 1) << c.nom;
        EXPECT_EQ(V.TypeCourantA, Kind::Dep) << c.nom;
        EXPECT_EQ(V.PtCourantA, 1) << c.nom;

        // A click to the right of point 1 on the top view moves point 1, not a
        // slot of the design that was open before.
        auto *v = qobject_cast<ViewWidget *>(w->vue(OngletDessus));
        ASSERT_NE(v, nullptr);
        const double x1 = D.PtDX[1], x6 = D.PtDX[6];
        clic(v, v->versPixels(x1 + 40, D.PtDY[1]).toPoint());
        EXPECT_DOUBLE_EQ(D.PtDX[1], x1 + 1) << c.nom;
        EXPECT_EQ(D.PtDX[6], x6) << c.nom;
    }
}
