// The main window's frame: tabs, what a tab change shows, the "Eléments" menu,
// the panels' background click, the about picture and the body panel.
#include "app_fixture.h"

#include "app/app_hooks.h"
#include "app/coque_panel.h"
#include "axle/wheel_axle.h"
#include "ui/floating_panel.h"
#include "ui/param_scrollbar.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace {
bool montre(QWidget *w) { return !w->isHidden(); }
} // namespace

TEST_F(AppTest, OngletsEtLegendes) {
    ASSERT_TRUE(demarre());
    QTabWidget *t = w->SSTab1();
    ASSERT_EQ(t->count(), 8);
    const char *legendes[8] = {"Dessus", "Profil", "Arrière", "...3d...", "Mise en pages", "Clavier", "Prédécoupe",
                               "Mécaniques"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(t->tabText(i), QString::fromUtf8(legendes[i]));
        EXPECT_EQ(t->isTabVisible(i), i != 4 && i != 6 && i != 7) << i;
        EXPECT_EQ(w->vue(i) != nullptr, i != 4 && i != 6 && i != 7) << i;
    }
    // Every parameter panel is hidden at start.
    for (PanneauFlottant *p : {w->Cadre_Flasques(), w->Cadre_AxeRoue(), w->Cadre_Chevalets(), w->Cadre_Chanterelles(),
                               w->Cadre_Crosse(), w->Cadre_Coque(), w->Cadre_Dessin()})
        EXPECT_FALSE(montre(p)) << p->objectName().toStdString();
    EXPECT_EQ(w->Cadre_Coque()->legende(), QStringLiteral("Coque"));
    EXPECT_EQ(w->Cadre_Chanterelles()->legende(), QStringLiteral("Chevalet-Sillet Chanterelles"));
    EXPECT_EQ(w->Timer1()->interval(), 2000);
    EXPECT_EQ(w->Timer3()->interval(), 5000);
}

TEST_F(AppTest, ChangementOnglet) {
    ASSERT_TRUE(demarre());
    QTabWidget *t = w->SSTab1();
    struct Cas {
        int onglet;
        const char *zoom; // read-out after the change ("" = not checked)
        bool ctrl, rotations, zoomPos, cla, elements;
    };
    // The redraw that ends a tab change writes the read-out again, with its own prefix.
    const Cas cas[] = {{3, "XZoom = ", false, true, true, false, true},
                       {2, "AZoom", true, false, true, false, true},
                       {1, "PZoom = ", true, false, true, false, true},
                       {5, "", false, false, false, true, false},
                       {0, "DZoom = ", true, false, true, false, true}};
    for (const Cas &c : cas) {
        if (c.onglet == 5) w->basculePanneau(w->Cadre_Coque());
        t->setCurrentIndex(c.onglet);
        SCOPED_TRACE(c.onglet);
        EXPECT_EQ(V.OngletCourant, c.onglet);
        if (*c.zoom) {
            EXPECT_TRUE(w->EtqZoom()->text().startsWith(QString::fromLatin1(c.zoom))) << w->EtqZoom()->text().toStdString();
        }
        EXPECT_EQ(montre(w->Cadre_Ctrl()), c.ctrl);
        EXPECT_EQ(montre(w->Cadre_Rotations()), c.rotations);
        EXPECT_EQ(montre(w->CadreZoomPos()), c.zoomPos);
        EXPECT_EQ(montre(w->Cadre_Zoom()), c.zoomPos);
        EXPECT_EQ(montre(w->Cadre_Cla()), c.cla);
        for (QAction *a : w->menuElements()->actions()) EXPECT_EQ(a->isEnabled(), c.elements);
        EXPECT_EQ(w->action("Mnu_Retourne")->isVisible(), c.onglet == 1);
        EXPECT_EQ(montre(w->findChild<QWidget *>("Cde_Touches")), c.onglet == 0);
        EXPECT_EQ(w->findChild<QWidget *>("Cde_Grille")->isEnabled(), c.onglet != 3);
        if (c.onglet == 5) {
            EXPECT_FALSE(montre(w->Cadre_Coque()));
        }
    }
    // The read-out rounds the zoom factor itself to two decimals.
    V.ZoomP = 0.456;
    t->setCurrentIndex(1);
    EXPECT_EQ(w->EtqZoom()->text(), QStringLiteral("PZoom = 0.46"));
    EXPECT_DOUBLE_EQ(V.ZoomP, 0.46);
}

TEST_F(AppTest, RetournerLeProfil) {
    ASSERT_TRUE(demarre());
    w->SSTab1()->setCurrentIndex(1);
    Surface *s = surfaceVue(OngletProfil);
    ASSERT_NE(s, nullptr);
    const double L = s->ScaleLeft(), W = s->ScaleWidth();
    ASSERT_GT(W, 0);
    QWidget *zoomPlus = w->findChild<QWidget *>("Cde_Zoomp");
    w->action("Mnu_Retourne")->trigger();
    EXPECT_EQ(ProfilRetourne, 1);
    // The same range of X now runs from right to left.
    EXPECT_DOUBLE_EQ(s->ScaleLeft(), L + W);
    EXPECT_DOUBLE_EQ(s->ScaleWidth(), -W);
    EXPECT_TRUE(zoomPlus->isHidden());
    w->action("Mnu_Retourne")->trigger();
    EXPECT_EQ(ProfilRetourne, 0);
    EXPECT_DOUBLE_EQ(s->ScaleLeft(), L);
    EXPECT_DOUBLE_EQ(s->ScaleWidth(), W);
    EXPECT_FALSE(zoomPlus->isHidden());
}

TEST_F(AppTest, MenuElementsBasculeLesPanneaux) {
    ASSERT_TRUE(demarre());
    struct Cas {
        const char *action;
        std::vector<PanneauFlottant *> panneaux;
    };
    const std::vector<PanneauFlottant *> tous = {w->Cadre_Flasques(), w->Cadre_AxeRoue(),   w->Cadre_Chevalets(),
                                                 w->Cadre_Chanterelles(), w->Cadre_Crosse(), w->Cadre_Coque(),
                                                 w->Cadre_Dessin()};
    const Cas cas[] = {{"Mnu_Flasques", {w->Cadre_Flasques()}},
                       {"Mnu_AxeRoue", {w->Cadre_AxeRoue()}},
                       {"Mnu_Chevalets", {w->Cadre_Chevalets(), w->Cadre_Chanterelles()}},
                       {"Mnu_Crosse", {w->Cadre_Crosse()}},
                       {"Mnu_Coque", {w->Cadre_Coque()}},
                       {"Mnu_Dessin", {w->Cadre_Dessin()}}};
    QStringList textes;
    for (QAction *a : w->menuElements()->actions()) textes << a->text();
    EXPECT_EQ(textes, (QStringList{"C&lavier", "&Axe_Roue", "C&hevalets", "C&rosse", "Co&que", "&Dessin", "&Tensions des cordes"}));
    w->basculePanneau(w->Cadre_Coque()); // another panel open: it must close
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.action);
        QAction *a = w->action(QString::fromLatin1(c.action));
        ASSERT_NE(a, nullptr);
        a->trigger();
        for (PanneauFlottant *p : tous) {
            const bool attendu = std::find(c.panneaux.begin(), c.panneaux.end(), p) != c.panneaux.end();
            EXPECT_EQ(montre(p), attendu) << p->objectName().toStdString();
        }
        a->trigger();
        for (PanneauFlottant *p : tous) EXPECT_FALSE(montre(p));
    }
    // A click on the bridge panel's background hides both bridge panels; a click on
    // a control inside a panel does not hide it.
    w->action("Mnu_Chevalets")->trigger();
    clic(w->Cadre_Chevalets(), QPoint(2, 2));
    EXPECT_FALSE(montre(w->Cadre_Chevalets()));
    EXPECT_FALSE(montre(w->Cadre_Chanterelles()));
    w->action("Mnu_Coque")->trigger();
    QLabel *etq = w->coque()->Etqcoque();
    clic(etq, QPoint(3, 3));
    EXPECT_TRUE(montre(w->Cadre_Coque()));
    clic(w->Cadre_Coque(), QPoint(2, 2));
    EXPECT_FALSE(montre(w->Cadre_Coque()));
}

TEST_F(AppTest, ImageAPropos) {
    ASSERT_TRUE(demarre());
    EXPECT_TRUE(montre(w->image1()));
    EXPECT_TRUE(w->Timer3()->isActive());
    clic(w->image1()->findChild<QLabel *>("Label_version"), QPoint(2, 2));
    EXPECT_FALSE(montre(w->image1()));
    EXPECT_FALSE(w->Timer3()->isActive());
    w->action("Mnu_APropos")->trigger();
    EXPECT_TRUE(montre(w->image1()));
    EXPECT_TRUE(w->Timer3()->isActive());
    QMetaObject::invokeMethod(w->Timer3(), "timeout");
    EXPECT_FALSE(montre(w->image1()));
}

TEST_F(AppTest, PanneauCoque) {
    ASSERT_TRUE(demarre());
    int traces = 0;
    enregistreProcedureVue(OngletDessus, [&](Surface &) { ++traces; });
    CoquePanel *c = w->coque();
    EXPECT_EQ(c->Etqcoque()->text(),
              QString::fromUtf8("Rayon Table 400 mm\nNombre côtes: 9\nCoupes tous les 60 mm\nCôte du fond + 0 mm"));
    EXPECT_EQ(c->DefCoque(0)->minimum(), 400);
    EXPECT_EQ(c->DefCoque(0)->maximum(), 800);
    D.Chargement = 0;
    traces = 0;
    c->DefCoque(3)->setValue(17);
    EXPECT_EQ(val(DefCoque(3)), 17);
    EXPECT_TRUE(c->Etqcoque()->text().endsWith(QString::fromUtf8("Côte du fond + 17 mm")));
    EXPECT_EQ(traces, 1);
    // While files load the label follows but nothing is redrawn.
    D.Chargement = 1;
    setParam(DefCoque(1), 12);
    EXPECT_EQ(c->DefCoque(1)->value(), 12);
    EXPECT_TRUE(c->Etqcoque()->text().contains(QString::fromUtf8("Nombre côtes: 12")));
    EXPECT_EQ(traces, 1);
    enregistreProcedureVue(OngletDessus, nullptr);
}

// The window's hooks (caption of the wheel computation, panel refreshes) must
// not outlive it: a wheel computation after the window is gone must not call
// into a destroyed window.
TEST_F(AppTest, LesCrochetsNeSurviventPasALaFenetre) {
    ASSERT_TRUE(demarre());
    w.reset();
    D.Chargement = 0;
    CalculeAxeRoue(); // would call the destroyed window's caption setter
    EXPECT_FALSE(static_cast<bool>(crochetsApp().calculRoueAxe));
    EXPECT_FALSE(static_cast<bool>(crochetsApp().rafraichitPanneaux));
}

// Before any design is loaded, the pegbox is the traditional one, as its option says.
TEST_F(AppTest, LaCrosseTraditionnelleEstCelleDuDepart) {
    w = std::make_unique<Zelmaro>(*reglages, dlg);
    auto *trad = w->findChild<QRadioButton *>(QStringLiteral("Option_crossetrad"));
    auto *ronde = w->findChild<QRadioButton *>(QStringLiteral("Option_CrosseRonde"));
    ASSERT_TRUE(trad && ronde);
    EXPECT_TRUE(trad->isChecked());
    EXPECT_FALSE(ronde->isChecked());
    EXPECT_TRUE(D.CrosseTrad);
}
