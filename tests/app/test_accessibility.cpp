// Keyboard and assistive-tool use: the view strips' toggles act on their checked
// state, every slider is reached with Tab and changed with the arrow keys, and
// the strips' buttons and the panels' sliders carry names.
#include "app_fixture.h"

#include "app/dessin_panel.h"
#include "ui/floating_panel.h"
#include "files/couleur.h"
#include "views/zoom_strip_widget.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {
// What an assistive tool does to a toggle button: its "toggle" action.
void basculeParOutil(QAbstractButton *b) {
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(b);
    ASSERT_NE(i, nullptr);
    ASSERT_NE(i->actionInterface(), nullptr);
    const QStringList actions = i->actionInterface()->actionNames();
    ASSERT_TRUE(actions.contains(QAccessibleActionInterface::toggleAction()))
        << actions.join(',').toStdString();
    i->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}
// The name a screen reader announces.
QString nomAnnonce(QWidget *w) {
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QString();
}
} // namespace

// A button whose caption changes is announced by its caption of the moment.
TEST_F(AppTest, LeNomAnnonceSuitLaLegende) {
    ASSERT_TRUE(demarre());
    QPushButton *bouton = nullptr;
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == QString::fromUtf8("Grandeur Réelle")) bouton = b;
    ASSERT_NE(bouton, nullptr);
    EXPECT_EQ(nomAnnonce(bouton), QString::fromUtf8("Grandeur Réelle"));
    bouton->click();
    ASSERT_EQ(bouton->text(), QStringLiteral("Tout Voir.."));
    EXPECT_EQ(nomAnnonce(bouton), QStringLiteral("Tout Voir.."));
    bouton->click();
    EXPECT_EQ(nomAnnonce(bouton), QString::fromUtf8("Grandeur Réelle"));
}

TEST_F(AppTest, LesBasculesSuiventLeurEtatCoche) {
    ASSERT_TRUE(demarre());
    auto *bande = w->Cadre_Zoom()->findChild<ZoomStripWidget *>();
    ASSERT_NE(bande, nullptr);
    struct Cas {
        QAbstractButton *bouton;
        int *etat;
    };
    const Cas cas[] = {{bande->boutonGrille(), &V.AfficheGrille},
                       {bande->boutonTouches(), &V.AfficheTouches},
                       {bande->boutonCordes(), &V.AfficheCordes},
                       {bande->boutonPointilles(), &V.AfficheCoupes}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.bouton->text().toStdString());
        const int depart = *c.etat;
        // Without a click: the program's setChecked, then an assistive tool's toggle.
        c.bouton->setChecked(depart == 0);
        EXPECT_EQ(*c.etat, depart == 0 ? 1 : 0);
        basculeParOutil(c.bouton);
        EXPECT_EQ(*c.etat, depart);
        EXPECT_EQ(c.bouton->isChecked(), depart == 1);
        // A click still toggles once.
        c.bouton->click();
        EXPECT_EQ(*c.etat, depart == 0 ? 1 : 0);
        EXPECT_EQ(c.bouton->isChecked(), *c.etat == 1);
        c.bouton->click();
    }
}

TEST_F(AppTest, PanneauxAuClavierEtNomsAccessibles) {
    ASSERT_TRUE(demarre());
    // The strips' buttons are announced by their caption or tooltip.
    for (QFrame *bande : {w->Cadre_Zoom(), w->Cadre_Ctrl()})
        for (QAbstractButton *b : bande->findChildren<QAbstractButton *>()) {
            SCOPED_TRACE(b->objectName().toStdString());
            const QString nom = nomAnnonce(b);
            EXPECT_FALSE(nom.isEmpty());
            EXPECT_TRUE(nom == QString(b->text()).remove(QLatin1Char('&')) || nom == b->toolTip());
        }
    // Every slider can be reached with Tab and is named.
    const auto barres = w->centralWidget()->findChildren<QAbstractSlider *>();
    ASSERT_GT(barres.size(), 10);
    for (QAbstractSlider *s : barres) {
        if (s->parentWidget() && s->parentWidget()->objectName().startsWith(QStringLiteral("qt_scrollarea")))
            continue; // a list's or a grid's own scroll bar
        SCOPED_TRACE(s->objectName().toStdString());
        EXPECT_TRUE(s->focusPolicy() & Qt::TabFocus);
        EXPECT_FALSE(s->accessibleName().isEmpty());
    }
    // The colour sliders are named after their label's caption.
    auto *rouge = w->centralWidget()->findChild<QScrollBar *>(QStringLiteral("D_Rouge"));
    ASSERT_NE(rouge, nullptr);
    EXPECT_EQ(rouge->accessibleName(), QStringLiteral("Rouge"));

    // A slider with the focus follows the arrow keys, and the parameter with it.
    w->action("Mnu_Dessin")->trigger();
    D.Chargement = 0;
    rouge->setValue(10);
    for (const auto &[touche, attendu] : {std::pair{Qt::Key_Right, 11}, std::pair{Qt::Key_Left, 10},
                                          std::pair{Qt::Key_PageUp, 15}, std::pair{Qt::Key_End, 20}}) {
        QKeyEvent e(QEvent::KeyPress, touche, Qt::NoModifier);
        QApplication::sendEvent(rouge, &e);
        EXPECT_EQ(val(Param::D_Rouge), attendu) << touche;
    }
    // and the picked element takes the colour.
    const int n = w->dessin()->List_coulimp()->currentRow();
    ASSERT_GE(n, 0);
    EXPECT_EQ(couleurDe(D.CouleurElt[static_cast<std::size_t>(n)]) % 256, 255u);

    // In every panel Tab goes down each column of controls in turn.
    for (const char *menu :
         {"Mnu_Flasques", "Mnu_AxeRoue", "Mnu_Chevalets", "Mnu_Crosse", "Mnu_Coque", "Mnu_Dessin"}) {
        w->action(menu)->trigger();
        for (PanneauFlottant *p : w->findChildren<PanneauFlottant *>()) {
            if (!p->isVisible()) continue;
            SCOPED_TRACE(p->objectName().toStdString());
            // The edit boxes and adjusters that float over a grid's current cell go with the grid.
            std::vector<QRect> grilles;
            for (QTableWidget *g : p->findChildren<QTableWidget *>())
                if (g->isVisible()) grilles.emplace_back(g->mapTo(p, QPoint()), g->size());
            auto surUneGrille = [&](QWidget *x) {
                if (qobject_cast<QTableWidget *>(x)) return false;
                const QRect r(x->mapTo(p, QPoint()), x->size());
                for (const QRect &g : grilles)
                    if (g.intersects(r)) return true;
                return false;
            };
            std::vector<QWidget *> ordre;
            for (QWidget *x = p->nextInFocusChain(); x != p; x = x->nextInFocusChain())
                if (p->isAncestorOf(x) && x->isVisible() && (x->focusPolicy() & Qt::TabFocus) &&
                    !surUneGrille(x))
                    ordre.push_back(x);
            for (std::size_t i = 1; i < ordre.size(); ++i) {
                const QPoint a = ordre[i - 1]->mapTo(p, QPoint()), b = ordre[i]->mapTo(p, QPoint());
                if (std::abs(a.x() - b.x()) < 20) {
                    EXPECT_LT(a.y(), b.y()) << ordre[i - 1]->objectName().toStdString() << " then "
                                            << ordre[i]->objectName().toStdString();
                }
            }
        }
    }

    // Tab leaves the axle grid for the next control instead of circling its cells.
    w->action("Mnu_AxeRoue")->trigger();
    auto *grille = w->Cadre_AxeRoue()->findChild<QTableWidget *>(QStringLiteral("Grille_Axe"));
    ASSERT_NE(grille, nullptr);
    EXPECT_FALSE(grille->tabKeyNavigation());
    EXPECT_TRUE(grille->focusPolicy() & Qt::TabFocus);
}
