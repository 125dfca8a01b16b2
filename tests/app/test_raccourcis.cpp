// The keyboard on the real window: the platform's standard keys run the file,
// edit and zoom commands; every menu and panel has access keys, one letter per
// command; the focus stays with the control in use across menu commands and goes
// to the view when a design is opened; Tab follows the panels' reading order.
#include "app/accessibilite.h"
#include "app/edit_history.h"
#include "app/langue.h"
#include "app_fixture.h"
#include "ui/floating_panel.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAction>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <functional>

namespace {

QApplication &application() {
    return *qobject_cast<QApplication *>(QCoreApplication::instance());
}

class Raccourcis : public AppTest {
  protected:
    void TearDown() override {
        AppTest::TearDown();
        installeLangue(application(), "fr");
    }
    // The window in front, as the user has it, so that its keys reach it.
    bool enAvant() {
        if (!demarre()) return false;
        w->cacheAPropos();
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        QApplication::processEvents();
        return QApplication::activeWindow() == w.get();
    }
    // A key pressed and released where the focus is (the window when nothing has it).
    void touche(QKeySequence k) {
        QWidget *cible = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
        const QKeyCombination c = k[0];
        QKeyEvent appui(QEvent::KeyPress, c.key(), c.keyboardModifiers());
        QApplication::sendEvent(cible, &appui);
        QKeyEvent relache(QEvent::KeyRelease, c.key(), c.keyboardModifiers());
        QApplication::sendEvent(cible, &relache);
        QApplication::processEvents();
    }
};

TEST_F(Raccourcis, LesTouchesStandardLancentLesCommandes) {
    ASSERT_TRUE(enAvant());
    const auto ctrl = [](Qt::Key k, bool maj = false) {
        return QKeySequence(
            QKeyCombination(maj ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier, k));
    };
    touche(ctrl(Qt::Key_O));
    EXPECT_EQ(dlg.demandesOuvrir.size(), 1u) << "Ctrl+O";
    // "Save As" asks for a name at once; "Save" would first say the default design cannot be saved.
    touche(ctrl(Qt::Key_S, true));
    EXPECT_EQ(dlg.demandesEnregistrer.size(), 1u) << "Ctrl+Shift+S";
    EXPECT_TRUE(dlg.messages.empty()) << "Ctrl+Shift+S ran Save, not Save As";
    touche(ctrl(Qt::Key_S));
    EXPECT_EQ(dlg.messages.size(), 1u) << "Ctrl+S";
    EXPECT_EQ(dlg.demandesEnregistrer.size(), 2u) << "Ctrl+S";

    // Zoom keys press the visible view's zoom buttons.
    const double avant = V.ZoomD;
    touche(ctrl(Qt::Key_Plus));
    EXPECT_GT(V.ZoomD, avant) << "Ctrl++";
    touche(ctrl(Qt::Key_Minus));
    EXPECT_DOUBLE_EQ(V.ZoomD, avant) << "Ctrl+-";

    // Undo and redo of a change made with a slider.
    auto *curseur = w->findChild<QAbstractSlider *>(QStringLiteral("DefLgrFlasque"));
    ASSERT_NE(curseur, nullptr);
    const int initial = curseur->value();
    curseur->setValue(initial == curseur->maximum() ? initial - 1 : initial + 1);
    const int change = curseur->value();
    QApplication::processEvents();
    w->historique()->termineGeste();
    touche(ctrl(Qt::Key_Z));
    EXPECT_EQ(curseur->value(), initial) << "Ctrl+Z";
    touche(ctrl(Qt::Key_Z, true));
    EXPECT_EQ(curseur->value(), change) << "Ctrl+Shift+Z";
    touche(ctrl(Qt::Key_Z));
    touche(ctrl(Qt::Key_Y));
    EXPECT_EQ(curseur->value(), change) << "Ctrl+Y";

    // F1 keeps its place in "Préférences" (the station lines), and is nothing else's.
    for (QAction *a : w->findChildren<QAction *>()) {
        if (a->objectName() == QStringLiteral("Mnu_CoupesPts")) continue;
        EXPECT_FALSE(a->shortcuts().contains(QKeySequence(Qt::Key_F1))) << a->objectName().toStdString();
    }
    // Printing opens a modal preview: its key is checked, not pressed.
    EXPECT_TRUE(w->action(QStringLiteral("Mnu_Imprimer"))->shortcuts().contains(ctrl(Qt::Key_P)));

    touche(ctrl(Qt::Key_Q));
    EXPECT_TRUE(w->termine()) << "Ctrl+Q";
}

// Alt+letter: every command of a menu and every captioned button of a panel has
// its letter, and no two of what is shown at once share one, in both languages.
TEST_F(Raccourcis, DesTouchesDAccesUniquesDansChaqueMenuEtChaquePanneau) {
    for (const char *langue : {"fr", "en"}) {
        SCOPED_TRACE(langue);
        ASSERT_TRUE(installeLangue(application(), langue));
        ASSERT_TRUE(demarre());
        auto verifie = [](const QString &ou, const std::vector<QString> &textes, QSet<QChar> prises,
                          bool toutes) {
            for (const QString &t : textes) {
                const QChar c = toucheAcces(t);
                if (c.isNull()) {
                    if (toutes) ADD_FAILURE() << ou.toStdString() << ": no access key in " << t.toStdString();
                    continue;
                }
                EXPECT_FALSE(prises.contains(c))
                    << ou.toStdString() << ": " << t.toStdString() << " repeats " << QString(c).toStdString();
                prises.insert(c);
            }
            return prises;
        };
        std::vector<QString> barre;
        for (QAction *a : w->menuBar()->actions())
            barre.push_back(a->text());
        const QSet<QChar> cles = verifie(QStringLiteral("menu bar"), barre, {}, true);
        for (QMenu *m : w->menuBar()->findChildren<QMenu *>()) {
            std::vector<QString> textes;
            for (QAction *a : m->actions())
                if (!a->isSeparator() && !a->text().isEmpty()) textes.push_back(a->text());
            verifie(m->title(), textes, {}, true);
        }
        // The strips are shown together, a panel over them; the two bridge panels together.
        auto boutons = [](std::initializer_list<QWidget *> racines) {
            std::vector<QString> t;
            for (QWidget *r : racines)
                for (QAbstractButton *b : r->findChildren<QAbstractButton *>())
                    if (!b->text().isEmpty() && !b->objectName().startsWith(QStringLiteral("qt_")))
                        t.push_back(b->text());
            return t;
        };
        const QSet<QChar> bandes =
            verifie(QStringLiteral("tool strips"),
                    boutons({w->CadreZoomPos(), w->Cadre_Zoom(), w->Cadre_Ctrl(), w->Cadre_Rotations()}),
                    cles, false);
        int avecCle = 0;
        for (const auto &b : boutons({w->Cadre_Zoom()}))
            avecCle += toucheAcces(b).isNull() ? 0 : 1;
        EXPECT_GE(avecCle, 5) << "the view strip's buttons have access keys";
        for (PanneauFlottant *p : {w->Cadre_Flasques(), w->Cadre_AxeRoue(), w->Cadre_Crosse(),
                                   w->Cadre_Coque(), w->Cadre_Dessin()})
            verifie(p->objectName(), boutons({p}), bandes, false);
        verifie(QStringLiteral("Cadre_Cla"), boutons({w->Cadre_Cla()}), bandes, false);
        verifie(QStringLiteral("bridges"), boutons({w->Cadre_Chevalets(), w->Cadre_Chanterelles()}), bandes,
                false);
    }
}

// An access key presses its button.
TEST_F(Raccourcis, UneToucheDAccesPresseSonBouton) {
    ASSERT_TRUE(enAvant());
    auto *grille = w->findChild<QAbstractButton *>(QStringLiteral("Cde_Grille"));
    ASSERT_NE(grille, nullptr);
    const QChar c = toucheAcces(grille->text());
    ASSERT_FALSE(c.isNull()) << grille->text().toStdString();
    const bool avant = grille->isChecked();
    touche(QKeySequence(Qt::ALT | Qt::Key(c.toUpper().unicode())));
    // The button shows itself pressed for a moment, then clicks.
    QElapsedTimer attente;
    attente.start();
    while (grille->isChecked() == avant && attente.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_NE(grille->isChecked(), avant);
}

// The keyboard follows the user: into a panel opened from "Eléments", back to
// the view when that command closes the panel in use, to the view of an opened
// design; and it stays in the panel across the other menu commands.
TEST_F(Raccourcis, LeFocusSuitLesPanneauxEtLaConceptionOuverte) {
    ASSERT_TRUE(enAvant());
    auto focus = [] {
        QWidget *f = QApplication::focusWidget();
        return f ? f->objectName().toStdString() : std::string("nothing");
    };
    w->action(QStringLiteral("Mnu_Crosse"))->trigger();
    EXPECT_EQ(focus(), "Option_CrosseRonde");
    w->action(QStringLiteral("Mnu_Coque"))->trigger(); // another panel: the pegbox closes
    EXPECT_EQ(focus(), "DefCoque0");
    w->action(QStringLiteral("Mnu_Chevalets"))->trigger();
    EXPECT_TRUE(w->Cadre_Chevalets()->isAncestorOf(QApplication::focusWidget()) ||
                w->Cadre_Chanterelles()->isAncestorOf(QApplication::focusWidget()))
        << focus();
    w->action(QStringLiteral("Mnu_Coque"))->trigger();
    w->action(QStringLiteral("Mnu_Coque"))->trigger(); // closed: the keys go to the drawing
    EXPECT_EQ(focus(), "IM_De");

    w->action(QStringLiteral("Mnu_Coque"))->trigger();
    auto *curseur = w->findChild<QAbstractSlider *>(QStringLiteral("DefCoque2"));
    ASSERT_NE(curseur, nullptr);
    const std::pair<const char *, std::function<void()>> cas[] = {
        {"F2", [&] { touche(QKeySequence(Qt::Key_F2)); }},
        {"Fond blanc and back, from the menu",
         [&] {
             w->action(QStringLiteral("Mnu_Fond"))->trigger();
             w->action(QStringLiteral("Mnu_Fond"))->trigger();
         }},
        {"Ctrl+O cancelled", [&] { touche(QKeySequence(Qt::CTRL | Qt::Key_O)); }},
        {"Ctrl+Z", [&] { touche(QKeySequence(Qt::CTRL | Qt::Key_Z)); }},
    };
    for (const auto &[quoi, commande] : cas) {
        SCOPED_TRACE(quoi);
        curseur->setFocus();
        commande();
        QApplication::processEvents();
        EXPECT_EQ(focus(), "DefCoque2");
    }
    // An opened design: its view, the top one, takes the keys.
    dlg.reponsesOuvrir.push_back(dossier + "Defaut.zlm");
    touche(QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(focus(), "IM_De");
}

// The controls Tab visits from `depart`, visible and taking the focus by Tab, up to `n` of them.
std::vector<QString> suiteTab(QWidget *depart, std::size_t n) {
    std::vector<QString> noms;
    QWidget *x = depart;
    for (int garde = 0; garde < 1000 && noms.size() < n; ++garde) {
        x = x->nextInFocusChain();
        if (x == depart) break;
        if (x->isVisible() && x->isEnabled() && (x->focusPolicy() & Qt::TabFocus) && !x->focusProxy())
            noms.push_back(x->objectName());
    }
    return noms;
}

// A panel made out of order (the right column first, a row of buttons right to
// left): Tab reads it band by band from the top, column by column from the left.
TEST(OrdreTabulation, BandesDuHautPuisColonnesDeGauche) {
    QWidget panneau;
    panneau.resize(320, 200);
    auto bouton = [&panneau](const char *nom, QRect r) {
        auto *b = new QPushButton(QString::fromLatin1(nom), &panneau);
        b->setObjectName(QString::fromLatin1(nom));
        b->setFocusPolicy(Qt::StrongFocus);
        b->setGeometry(r);
    };
    bouton("d1", {200, 0, 100, 30});
    bouton("g1", {0, 0, 100, 30});
    bouton("g2", {0, 40, 100, 30});
    bouton("d2", {200, 40, 100, 100}); // tall: beside both g2 and g3
    bouton("g3", {0, 80, 100, 30});
    bouton("b3", {200, 150, 100, 30});
    bouton("b2", {100, 150, 100, 30});
    bouton("b1", {0, 150, 100, 30});
    ordonneTabulation(&panneau);
    panneau.show();
    QApplication::setActiveWindow(&panneau);
    panneau.findChild<QWidget *>(QStringLiteral("g1"))->setFocus();
    QApplication::processEvents();
    std::vector<QString> vus{QStringLiteral("g1")};
    for (int i = 0; i < 7 && QApplication::focusWidget(); ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        vus.push_back(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    EXPECT_EQ(vus, (std::vector<QString>{"g1", "d1", "g2", "g3", "d2", "b1", "b2", "b3"}));
}

// In the window, a floating panel comes right after the tab captions (it lies
// over the top of the view), read in its own order, and the view follows it.
TEST_F(Raccourcis, UnPanneauOuvertSuitLesOngletsDansLOrdreDeTab) {
    ASSERT_TRUE(enAvant());
    w->basculePanneau(w->Cadre_Dessin());
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(suiteTab(w->SSTab1()->tabBar(), 8),
              (std::vector<QString>{"List1", "Fichier1", "Cde_dessin3", "List_coulimp", "D_Rouge", "D_Vert",
                                    "D_Bleu", "IM_De"}));
    // The two bridge panels side by side: the left one first.
    w->basculePanneau(w->Cadre_Chevalets());
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_LT(w->Cadre_Chanterelles()->x(), w->Cadre_Chevalets()->x());
    const std::vector<QString> suite = suiteTab(w->SSTab1()->tabBar(), 40);
    std::vector<int> panneaux;
    for (const QString &nom : suite) {
        auto *x = w->findChild<QWidget *>(nom);
        if (!x || nom.isEmpty()) continue;
        if (w->Cadre_Chanterelles()->isAncestorOf(x))
            panneaux.push_back(0);
        else if (w->Cadre_Chevalets()->isAncestorOf(x))
            panneaux.push_back(1);
        else
            break;
    }
    ASSERT_FALSE(panneaux.empty());
    EXPECT_TRUE(std::is_sorted(panneaux.begin(), panneaux.end()));
}

} // namespace
