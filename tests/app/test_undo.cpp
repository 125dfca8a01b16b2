// Undo and redo through the real window: each editing gesture is one step that
// gives back the records a save would write, byte for byte; the caption's '*'
// follows the saved state; quitting or opening with unsaved changes asks first.
#include "app_fixture.h"
#include "app/edit_history.h"
#include "files/codecs.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "views/view_widget.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QUndoStack>

#include <functional>

namespace {

// A file that cannot be opened reads as an empty vector.
std::vector<uint8_t> octets(const std::string &chemin) {
    QFile f(QString::fromStdString(chemin));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    return {b.begin(), b.end()};
}

// "" when equal, else where the records first differ (instrument, keyboard, bridges, configuration).
std::string difference(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b) {
    // i ends at the first differing byte, or at the shorter length if one vector starts the other.
    // n counts only positions both vectors share. For example, {1,2,3} and {1,9,3,4} give i = 1
    // and n = 1.
    if (a == b) return "";
    std::size_t i = 0, n = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    for (std::size_t j = 0; j < a.size() && j < b.size(); ++j) n += a[j] != b[j];
    return "first difference at byte " + std::to_string(i) + ", " + std::to_string(n) + " bytes differ";
}

// Drives the real window and compares designs by their encoded bytes rather than field by field.
class Annulation : public AppTest {
  protected:
    // A window on a copy of the default design.
    bool demarreDefaut() {
        copieDefautDuProjet();
        if (!demarre(false)) return false;
        QApplication::processEvents();
        // Closes the start-up gesture, so the first gesture a test makes starts a fresh step.
        finGeste();
        return true;
    }
    // The four records as a save would write them now.
    static std::vector<uint8_t> enregistrements() {
        Instrument i;
        Clavier c;
        Chevalets ch;
        ConfigDessin cf;
        (void)recordInstrument(i);
        recordClavier(c);
        recordChevalets(ch);
        recordConfig(cf);
        std::vector<uint8_t> v;
        auto ajoute = [&v](const auto &a) { v.insert(v.end(), a.begin(), a.end()); };
        ajoute(encodeInstrument(i));
        ajoute(encodeClavier(c));
        ajoute(encodeChevalets(ch));
        ajoute(encodeConfig(cf));
        return v;
    }
    QUndoStack &pile() { return w->historique()->pile(); }
    // Pending events are processed before the gesture ends, so input still queued counts in this
    // gesture and not in the next one.
    void finGeste() {
        QApplication::processEvents();
        w->historique()->termineGeste();
    }
    // A missing child is reported, but the test goes on and the pointer is returned as found, null
    // included.
    template <class T> T *enfant(const char *nom) {
        T *x = w->findChild<T *>(QString::fromUtf8(nom));
        EXPECT_NE(x, nullptr) << nom;
        return x;
    }
    static void souris(QWidget *v, QEvent::Type t, QPointF p, Qt::MouseButtons tenus) {
        // Move events carry no button of their own but report the held buttons through tenus.
        // Press and release name the left button.
        const Qt::MouseButton b = t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(t, p, v->mapToGlobal(p), b, tenus, Qt::NoModifier);
        // sendEvent delivers the event at once, so its effect is visible when souris returns.
        QApplication::sendEvent(v, &e);
    }
    static void touche(QWidget *x, int k, const QString &texte = {}) {
        // A press and its release are sent with the same key and text, as a real keystroke would
        // produce.
        QKeyEvent p(QEvent::KeyPress, k, Qt::NoModifier, texte);
        QApplication::sendEvent(x, &p);
        QKeyEvent r(QEvent::KeyRelease, k, Qt::NoModifier, texte);
        QApplication::sendEvent(x, &r);
    }
    static ViewWidget *dessus() { return ViewWidget::deOnglet(OngletDessus); }
    static QPointF surMarqueur(const std::string &type, int i) {
        const Marqueur *m = vueEditable(OngletDessus).marqueurs.trouver(type, i);
        EXPECT_NE(m, nullptr) << type << i;
        // The point is 2 pixels right and below the marker's own point. A missing marker is
        // reported and yields a default point.
        return m ? dessus()->versPixels(m->x, m->y) + QPointF(2, 2) : QPointF();
    }
    // A nudge of the current top-view handle (a plain click away from every marker).
    void pousse() {
        ViewWidget *v = dessus();
        // 40 pixels away from point 1's marker. The check below converts to user units with the
        // view's units per pixel and makes sure no marker lies under the click, so the click moves
        // the current point instead of picking a marker.
        const QPointF p = surMarqueur(Kind::Pt, 1) + QPointF(40, 40);
        const QPointF u = v->versUtilisateur(p);
        ASSERT_EQ(vueEditable(OngletDessus).marqueurs.sous(u.x(), u.y(), v->surface().unitsPerPixelX(),
                                                          v->surface().unitsPerPixelY()),
                  nullptr);
        clic(v, p.toPoint());
    }
    // Every scroll bar that shows a parameter shows its value; the axle grid shows its cells.
    void controlesAJour() {
        // Scroll bars are matched to parameters by object name. A bar with no parameter of that
        // name is not checked.
        for (QScrollBar *b : w->findChildren<QScrollBar *>()) {
            for (int i = 0; i < ParamCount; ++i) {
                if (b->objectName() == QLatin1String(paramInfo(paramAt(i)).name)) {
                    EXPECT_EQ(b->value(), val(paramAt(i))) << paramInfo(paramAt(i)).name;
                }
            }
        }
        auto *g = enfant<QTableWidget>("Grille_Axe");
        // Rows 1 and 2, columns 1 to 8, of the axle grid must show the text held in D.GrilleAxe.
        for (int l = 1; l <= 2; ++l)
            for (int c = 1; c <= 8; ++c) EXPECT_EQ(g->item(l, c)->text().toStdString(), D.GrilleAxe[l][c]) << l << c;
    }
};

} // namespace

// Each case must change the saved bytes and add exactly one named step. Undo must restore the
// bytes and leave the tab and zoom alone, redo must give back the after state, and neither may add
// a step.
TEST_F(Annulation, ChaqueGesteEstUneEtapeQuiSAnnuleOctetPourOctetEtSeRetablit) {
    ASSERT_TRUE(demarreDefaut());
    ASSERT_EQ(D.Chargement, 0);
    ASSERT_EQ(pile().count(), 0) << "start-up leaves nothing to undo";
    // With an empty stack the undo action is disabled.
    ASSERT_FALSE(w->action("Mnu_Annuler")->isEnabled());
    // "Edition" sits between "Fichier" and "Eléments".
    const QList<QAction *> menus = w->menuBar()->actions();
    ASSERT_GE(menus.size(), 3);
    EXPECT_EQ(menus[1]->menu(), w->menuEdition());
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&Edition"));
    EXPECT_EQ(menus[2]->menu(), w->menuElements());
    // Opens the wheel-axle panel before the cases that click and type into its controls.
    w->action("Mnu_AxeRoue")->trigger();
    struct Cas {
        const char *nom;
        std::function<void()> geste;
        QString etape;
    };
    const Cas cas[] = {
        {"glisser le point 3 en 100 mouvements",
         [&] {
             const QPointF depart = surMarqueur(Kind::Pt, 3);
             souris(dessus(), QEvent::MouseButtonPress, depart, Qt::LeftButton);
             // 100 moves of (0.3, 0.1) pixels reach (30, 10), the release point. All 101 events
             // still make one step.
             for (int k = 1; k <= 100; ++k)
                 souris(dessus(), QEvent::MouseMove, depart + QPointF(0.3 * k, 0.1 * k), Qt::LeftButton);
             souris(dessus(), QEvent::MouseButtonRelease, depart + QPointF(30, 10), Qt::NoButton);
         },
         QString::fromUtf8("déplacement du point 3")},
        {"pas du point courant", [&] { pousse(); }, QString::fromUtf8("déplacement du point 3")},
        {"commande de point", [&] { clic(enfant<QAbstractButton>("Cde_Pointplus"), QPoint(3, 3)); },
         QStringLiteral("ajouter un point")},
        {"curseur", [&] { touche(enfant<QScrollBar>("DefLgrFlasque"), Qt::Key_Right); },
         QStringLiteral("Longueur Flasque")},
        {"saisie dans la grille (deux touches, une étape)",
         [&] {
             auto *e = enfant<QLineEdit>("Text2");
             // End puts the cursor after the cell's text, so "5" and "0" are appended. The two
             // keys still make one step.
             touche(e, Qt::Key_End);
             touche(e, Qt::Key_5, QStringLiteral("5"));
             touche(e, Qt::Key_0, QStringLiteral("0"));
         },
         QString::fromUtf8("modification de la case Pivot Diamètre")},
        {"OK de la roue", [&] { clic(enfant<QAbstractButton>("Cde_AxeRoue"), QPoint(3, 3)); },
         QStringLiteral("OK (Axe-Roue)")},
        {"largeur de touche",
         [&] {
             w->SSTab1()->setCurrentIndex(OngletClavier);
             // Closes the gesture after the tab switch, so the width change is measured alone.
             finGeste();
             touche(enfant<QScrollBar>("DefC_Larg"), Qt::Key_Right);
         },
         QStringLiteral("largeur de la touche")},
        {"couleur", [&] { touche(enfant<QScrollBar>("D_Rouge"), Qt::Key_Right); }, QStringLiteral("couleur (rouge)")},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const std::vector<uint8_t> avant = enregistrements();
        const int n = pile().count();
        c.geste();
        finGeste();
        const std::vector<uint8_t> apres = enregistrements();
        // A gesture that changed no byte would make the undo check meaningless.
        ASSERT_NE(difference(apres, avant), "") << "the gesture changed nothing";
        ASSERT_EQ(pile().count(), n + 1);
        // The undo action's text is "&Annuler : " followed by the step's visible name.
        EXPECT_EQ(w->action("Mnu_Annuler")->text(), QStringLiteral("&Annuler : ") + c.etape);
        const int onglet = V.OngletCourant;
        const double zoom = V.ZoomD;
        w->action("Mnu_Annuler")->trigger();
        // Undo must give back the bytes from before the gesture.
        EXPECT_EQ(difference(enregistrements(), avant), "");
        // Undo must leave the tab and the zoom where they were.
        EXPECT_EQ(V.OngletCourant, onglet);
        EXPECT_EQ(V.ZoomD, zoom);
        // Undo and redo must also refresh the controls, not only the design.
        controlesAJour();
        w->action("Mnu_Retablir")->trigger();
        // Redo must give back exactly the bytes from after the gesture.
        EXPECT_EQ(difference(enregistrements(), apres), "");
        controlesAJour();
        // Undo and redo are followed by a gesture close, and the count must still be unchanged.
        finGeste();
        EXPECT_EQ(pile().count(), n + 1) << "undo and redo record nothing";
    }
}

// The two arrow presses each end with finGeste, yet they merge into one step.
TEST_F(Annulation, UnCurseurPousseDeuxFoisDansLaSecondeNeFaitQuUneEtape) {
    ASSERT_TRUE(demarreDefaut());
    QScrollBar *b = enfant<QScrollBar>("DefLgrFlasque");
    const int v0 = val(Param::DefLgrFlasque);
    touche(b, Qt::Key_Right);
    finGeste();
    touche(b, Qt::Key_Right);
    finGeste();
    // Each Right press moves the value by one; abs allows either direction.
    EXPECT_EQ(std::abs(val(Param::DefLgrFlasque) - v0), 2);
    EXPECT_EQ(pile().count(), 1);
    // Another gesture in between starts a new step.
    pousse();
    touche(b, Qt::Key_Right);
    finGeste();
    EXPECT_EQ(pile().count(), 3);
    // Three undos remove all three steps, and the bar must show the restored value as well.
    pile().undo();
    pile().undo();
    pile().undo();
    EXPECT_EQ(val(Param::DefLgrFlasque), v0);
    EXPECT_EQ(b->value(), v0);
}

// Opening a design and looking at it changes nothing: no tab, in any order,
// marks a file modified or moves a byte a save would write, and undoing an
// edit after the visits brings the caption back without its mark.
TEST_F(Annulation, RegarderLesOngletsNeModifieRien) {
    ASSERT_TRUE(demarreDefaut());
    const QString propre = QStringLiteral("VIELLE: Defaut.zlm   CLAVIER: Defaut.cla  CHEVALETS: Defaut.che");
    EXPECT_EQ(w->windowTitle(), propre);
    const std::vector<uint8_t> ouvert = enregistrements();
    // Tabs are visited in mixed order and some twice. No visit may change a byte or the caption.
    for (int o : {Onglet3D, OngletArriere, OngletProfil, OngletClavier, OngletDessus, OngletProfil, Onglet3D}) {
        w->SSTab1()->setCurrentIndex(o);
        QApplication::processEvents();
        finGeste();
        EXPECT_EQ(difference(enregistrements(), ouvert), "") << "tab " << o;
        EXPECT_EQ(w->windowTitle(), propre) << "tab " << o;
    }
    // Looking at tabs records no step.
    EXPECT_EQ(pile().count(), 0);
    w->SSTab1()->setCurrentIndex(OngletDessus);
    pousse();
    finGeste();
    EXPECT_NE(w->windowTitle(), propre);
    // The undo is made from another tab than the edit's, and it must still clear the mark.
    w->SSTab1()->setCurrentIndex(OngletProfil);
    QApplication::processEvents();
    w->action("Mnu_Annuler")->trigger();
    EXPECT_EQ(w->windowTitle(), propre);
    EXPECT_EQ(difference(enregistrements(), ouvert), "");
}

TEST_F(Annulation, LEtoileDeLaLegendeSuitLesModificationsEtLesEnregistrements) {
    ASSERT_TRUE(demarreDefaut());
    const QString propre = QStringLiteral("VIELLE: Defaut.zlm   CLAVIER: Defaut.cla  CHEVALETS: Defaut.che");
    EXPECT_EQ(w->windowTitle(), propre);
    pousse();
    finGeste();
    // The nudge changes only the instrument, so only its name gets the '*'.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VIELLE: Defaut.zlm*   CLAVIER: Defaut.cla  CHEVALETS: Defaut.che"));
    w->action("Mnu_Annuler")->trigger();
    EXPECT_EQ(w->windowTitle(), propre);
    w->action("Mnu_Retablir")->trigger();
    w->SSTab1()->setCurrentIndex(OngletClavier);
    // The key width belongs to the keyboard, so the keyboard is marked too.
    touche(enfant<QScrollBar>("DefC_Larg"), Qt::Key_Right);
    finGeste();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VIELLE: Defaut.zlm*   CLAVIER: Defaut.cla*  CHEVALETS: Defaut.che"));
    // The default instrument is refused, then saved under another name.
    dlg.reponsesEnregistrer.push_back(dossier + "A.zlm");
    w->action("Mnu_EnregVielle")->trigger();
    // The save renames the instrument and clears its mark. The keyboard stays marked.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VIELLE: A.zlm   CLAVIER: Defaut.cla*  CHEVALETS: Defaut.che"));
    // Undoing past the save marks the instrument again.
    w->action("Mnu_Annuler")->trigger();
    // Two undos remove the width change and the nudge. The instrument now differs from what A.zlm
    // holds, so it is marked; the keyboard is back as opened and loses its mark.
    w->action("Mnu_Annuler")->trigger();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VIELLE: A.zlm*   CLAVIER: Defaut.cla  CHEVALETS: Defaut.che"));
    // A load clears the stack and the marks.
    dlg.reponsesModifications.push_back(ReponseModifications::NePasEnregistrer);
    dlg.reponsesOuvrir.push_back(dossier + "A.zlm");
    // The answer "NePasEnregistrer" goes to the unsaved-changes question, then A.zlm is opened.
    // This empties the stack.
    w->action("Mnu_OuvrirVielle")->trigger();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VIELLE: A.zlm   CLAVIER: Defaut.cla  CHEVALETS: Defaut.che"));
    EXPECT_EQ(pile().count(), 0);
}

TEST_F(Annulation, QuitterAvecDesModificationsDemandeSIlFautEnregistrer) {
    struct Cas {
        const char *nom;
        std::vector<ReponseModifications> reponses;
        std::optional<std::string> enregistrerSous; // answer of the save-as dialog
        bool quitte;
        bool ecrit;
    };
    using R = ReponseModifications;
    const Cas cas[] = {
        {"Annuler", {R::Annuler}, std::nullopt, false, false},
        {"Ne pas enregistrer", {R::NePasEnregistrer}, std::nullopt, true, false},
        {"Enregistrer", {R::Enregistrer}, "B.zlm", true, true},
        {"Enregistrer, puis l'enregistrement sous est abandonné", {R::Enregistrer}, std::nullopt, false, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh start on the default design: no recent list from the case before.
        w.reset();
        QFile::remove(QString::fromStdString(ini));
        QFile::remove(QString::fromStdString(dossier + "B.zlm"));
        reglages = reglagesFichier(ini);
        ASSERT_TRUE(demarreDefaut());
        // Snapshot of the default file, to check below that no answer writes it.
        const std::vector<uint8_t> fichier = octets(dossier + "Defaut.zlm");
        pousse();
        finGeste();
        const std::vector<uint8_t> modifie = enregistrements();
        dlg.questions.clear();
        dlg.reponsesModifications.assign(c.reponses.begin(), c.reponses.end());
        // With no save-as answer queued, the last case's save does not happen and the window stays
        // open.
        if (c.enregistrerSous) dlg.reponsesEnregistrer.push_back(dossier + *c.enregistrerSous);
        w->action("Mnu_Quitter")->trigger();
        // Exactly one question is asked, naming the modified file.
        ASSERT_EQ(dlg.questions.size(), 1u);
        EXPECT_EQ(dlg.questions[0], "Le fichier Defaut.zlm a \xC3\xA9t\xC3\xA9 modifi\xC3\xA9. Enregistrer les modifications ?");
        EXPECT_EQ(w->termine(), c.quitte);
        EXPECT_EQ(w->isVisible(), !c.quitte);
        EXPECT_EQ(octets(dossier + "Defaut.zlm"), fichier) << "the default file is never written";
        EXPECT_EQ(QFile::exists(QString::fromStdString(dossier + "B.zlm")), c.ecrit);
        if (!c.quitte) {
            // The design still holds the unsaved edit.
            EXPECT_EQ(difference(enregistrements(), modifie), "") << "the design is intact";
            // Closing the window asks too, and "Annuler" keeps it open.
            dlg.reponsesModifications.assign({R::Annuler});
            // Closing asks too, and with "Annuler" close() returns false.
            EXPECT_FALSE(w->close());
            EXPECT_TRUE(w->isVisible());
        }
    }
}

TEST_F(Annulation, OuvrirAvecDesModificationsDemandeDAbord) {
    ASSERT_TRUE(demarreDefaut());
    // A second keyboard file, so there is something else to open.
    copie("Defaut.cla", "K.cla");
    w->SSTab1()->setCurrentIndex(OngletClavier);
    touche(enfant<QScrollBar>("DefC_Larg"), Qt::Key_Right);
    finGeste();
    const std::vector<uint8_t> modifie = enregistrements();
    // The bridges were not touched: opening a bridge file asks nothing.
    dlg.reponsesOuvrir.push_back(dossier + "Defaut.che");
    w->action("Mnu_OuvrirChevalets")->trigger();
    EXPECT_TRUE(dlg.questions.empty());
    // "Annuler": no dialog, nothing loaded.
    dlg.demandesOuvrir.clear();
    dlg.reponsesModifications.assign({ReponseModifications::Annuler});
    w->action("Mnu_OuvrirClavier")->trigger();
    ASSERT_EQ(dlg.questions.size(), 1u);
    EXPECT_TRUE(dlg.demandesOuvrir.empty());
    EXPECT_EQ(difference(enregistrements(), modifie), "");
    // "Ne pas enregistrer": the other keyboard is opened.
    dlg.reponsesModifications.assign({ReponseModifications::NePasEnregistrer});
    dlg.reponsesOuvrir.push_back(dossier + "K.cla");
    w->action("Mnu_OuvrirClavier")->trigger();
    // After "NePasEnregistrer" the other keyboard is loaded and the stack is emptied.
    EXPECT_EQ(D.CheminClavier, dossier + "K.cla");
    EXPECT_EQ(pile().count(), 0);
}
