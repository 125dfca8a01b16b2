// The "Dessin" panel: the element list's mouse protocol, the colour sliders and
// the drawing-configuration files.
#include "app_fixture.h"

#include "app/dessin_panel.h"
#include "ui/param_scrollbar.h"
#include "files/couleur.h"
#include "top/top_view.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <limits>

namespace {
// A press on line k of List1 (y in the middle of the line, or given).
void presse(DessinPanel *p, Qt::MouseButton b, int ligne, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget *vp = p->List1()->viewport();
    const int h = vp->height();
    clic(vp, QPoint(20, (2 * ligne + 1) * h / 24), b, m);
}
std::string texte(int k) { return D.List1[static_cast<std::size_t>(k)].texte; }
} // namespace

TEST_F(AppTest, ProtocoleDeLaListeDesElements) {
    ASSERT_TRUE(demarre());
    w->action("Mnu_Dessin")->trigger();
    DessinPanel *p = w->dessin();
    ASSERT_EQ(p->List1()->count(), 12);
    const auto depart = D.List1;

    // A right click with no left click before exchanges with line 0.
    presse(p, Qt::RightButton, 3);
    EXPECT_EQ(texte(0), depart[3].texte);
    EXPECT_EQ(texte(3), depart[0].texte);
    EXPECT_EQ(D.List1[0].indexCouleur, depart[3].indexCouleur);
    EXPECT_EQ(p->List1()->currentRow(), 0);
    // The colour list follows the current line.
    EXPECT_EQ(p->List_coulimp()->currentRow(), depart[3].indexCouleur);

    // Left grabs line 5, right on line 8 exchanges texts, colours and check marks.
    D.List1 = depart;
    D.List1[5].coche = true;
    p->relit();
    presse(p, Qt::LeftButton, 5);
    EXPECT_EQ(p->ligneSaisie(), 5);
    presse(p, Qt::RightButton, 8);
    EXPECT_EQ(texte(5), depart[8].texte);
    EXPECT_EQ(texte(8), depart[5].texte);
    EXPECT_TRUE(D.List1[8].coche);
    EXPECT_FALSE(D.List1[5].coche);
    EXPECT_EQ(p->List1()->item(8)->checkState(), Qt::Checked);
    EXPECT_EQ(p->List1()->currentRow(), 5);

    // Alt changes the version: the keyboard line cycles with its side.
    D.List1 = depart;
    p->relit();
    ASSERT_EQ(texte(9), "  CLAVIER");
    const char *cycle[3] = {"G CLAVIER", "D CLAVIER", "  CLAVIER"};
    const char cotes[3] = {'G', 'D', '0'};
    for (int i = 0; i < 3; ++i) {
        presse(p, Qt::LeftButton, 9, Qt::AltModifier);
        EXPECT_EQ(texte(9), cycle[i]);
        EXPECT_EQ(D.CoteClavier, cotes[i]);
    }
    presse(p, Qt::LeftButton, 2, Qt::AltModifier);
    EXPECT_EQ(texte(2), " -AXE-ROUE");
    presse(p, Qt::LeftButton, 7, Qt::AltModifier); // "  CACHE-ROUE" has one version
    EXPECT_EQ(texte(7), "  CACHE-ROUE");

    // A press on the last pixel row is line 11.
    p->presseListe(Qt::RightButton, p->List1()->viewport()->height(), false);
    EXPECT_EQ(texte(7), depart[11].texte); // exchanged with the grabbed line 7
    EXPECT_EQ(texte(11), "  CACHE-ROUE");
    // A left press with no current line is ignored.
    p->List1()->setCurrentRow(-1);
    const auto avant = D.List1;
    p->presseListe(Qt::LeftButton, 3, false);
    EXPECT_EQ(p->ligneSaisie(), 7);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(texte(k), avant[static_cast<std::size_t>(k)].texte);
}

TEST_F(AppTest, CouleursDesElements) {
    ASSERT_TRUE(demarre());
    D.Chargement = 0;
    DessinPanel *p = w->dessin();
    // All three sliders at 20 give white: 256 counts as 255.
    p->choisitElement(12);
    p->D_Rouge()->setValue(20);
    p->D_Vert()->setValue(20);
    p->D_Bleu()->setValue(20);
    EXPECT_EQ(D.CouleurElt[12], 16777215.0);
    EXPECT_EQ(p->couleurCadreCoulimp(), 0xFFFFFFu);
    EXPECT_EQ(p->E_Rouge()->text(), QStringLiteral("Rouge = 1"));
    // "Coque" also paints the band of "  FOND DE COQUE" in the element list's strip.
    EXPECT_EQ(p->IM_C(1)->couleurBande(0), 0xFFFFFFu);
    EXPECT_EQ(p->List1()->currentRow(), 0);

    // A pick shows the colour, read modulo 2^24 (0 when not finite), on the frame and
    // the sliders (red 100 -> 7, 255 -> 20), and leaves the stored value alone.
    struct Cas {
        double stockee;
        int rouge;
        Couleur cadre;
    };
    const Cas cas[] = {{100, 7, 100}, {255, 20, 255}, {16777216.0 + 100, 7, 100}, {std::nan(""), 0, 0}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.stockee);
        D.CouleurElt[3] = c.stockee;
        p->choisitElement(3);
        EXPECT_EQ(val(Param::D_Rouge), c.rouge);
        EXPECT_EQ(p->couleurCadreCoulimp(), c.cadre);
        if (std::isnan(c.stockee))
            EXPECT_TRUE(std::isnan(D.CouleurElt[3]));
        else
            EXPECT_EQ(D.CouleurElt[3], c.stockee);
        EXPECT_EQ(D.Chargement, 0);
    }
    D.CouleurElt[3] = 0;
    // While loading, a slider changes only its label.
    D.Chargement = 1;
    p->D_Vert()->setValue(10);
    EXPECT_EQ(p->E_Vert()->text(), QStringLiteral("Vert = 0.5"));
    EXPECT_EQ(D.CouleurElt[3], 0.0);
    D.Chargement = 0;
}

TEST_F(AppTest, FichiersDeConfiguration) {
    ASSERT_TRUE(demarre());
    DessinPanel *p = w->dessin();
    ASSERT_EQ(p->Fichier1()->count(), 1);
    EXPECT_EQ(p->Fichier1()->item(0)->text(), QStringLiteral("DEFAUT.3d"));
    // Save under a new name, with a colour changed; load the default back, then the new one.
    D.Chargement = 0;
    D.CouleurElt[5] = 255;
    dlg.reponsesEnregistrer = {dossier + "Rouge.3d"};
    p->enregistreConfig();
    EXPECT_EQ(dlg.demandesEnregistrer.back().filtre, "config (*.3d)|*.3d");
    ASSERT_EQ(p->Fichier1()->count(), 2);
    ASSERT_TRUE(p->chargeFichier("DEFAUT.3d"));
    EXPECT_EQ(D.CouleurElt[5], 0.0);
    ASSERT_TRUE(p->chargeFichier("Rouge.3d"));
    EXPECT_EQ(D.CouleurElt[5], 255.0);
    // A load shows the picked element's colour in the frame and on the sliders
    // without snapping the stored value.
    p->choisitElement(5);
    D.CouleurElt[5] = 100 + 256 * 200;
    dlg.reponsesEnregistrer = {dossier + "Vert.3d"};
    p->enregistreConfig();
    D.CouleurElt[5] = 0;
    ASSERT_TRUE(p->chargeFichier("Vert.3d"));
    EXPECT_EQ(D.CouleurElt[5], 100.0 + 256 * 200);
    EXPECT_EQ(p->couleurCadreCoulimp(), 100u + 256u * 200u);
    EXPECT_EQ(val(Param::D_Rouge), 7);
    EXPECT_EQ(val(Param::D_Vert), 15);
    EXPECT_EQ(val(Param::D_Bleu), 0);
    EXPECT_EQ(p->E_Vert()->text(), QStringLiteral("Vert = 0.75"));
    EXPECT_EQ(D.Chargement, 0);
    // The colour labels stay readable on a black frame: they keep their own colours.
    p->choisitElement(7);
    p->D_Rouge()->setValue(0);
    p->D_Vert()->setValue(0);
    p->D_Bleu()->setValue(0);
    EXPECT_EQ(p->couleurCadreCoulimp(), 0u);
    const QPalette pal = p->E_Rouge()->palette();
    EXPECT_NE(pal.color(QPalette::Window), pal.color(QPalette::WindowText));
    EXPECT_NE(pal.color(QPalette::Window), QColor(Qt::black));
    // A failed save is reported.
    QDir().mkpath(QString::fromStdString(dossier + "Dossier.3d"));
    dlg.reponsesEnregistrer = {dossier + "Dossier.3d"};
    p->enregistreConfig();
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("**************ERREUR********  ")));
}

namespace {
QByteArray contenu(const std::string &chemin) {
    QFile f(QString::fromStdString(chemin));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void cliqueLigne(QListWidget *l, int n) {
    clic(l->viewport(), l->visualItemRect(l->item(n)).center());
}
void fleche(QWidget *w, int touche) {
    QKeyEvent e(QEvent::KeyPress, touche, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
} // namespace

// The sliders have 21 levels: a pick that wrote them back would darken or shift
// the colour at every click.
TEST_F(AppTest, ChoisirUnElementNeChangePasSaCouleur) {
    ASSERT_TRUE(demarre());
    w->action("Mnu_Dessin")->trigger();
    D.Chargement = 0;
    DessinPanel *p = w->dessin();
    for (int i = 0; i < 23; ++i)
        D.CouleurElt[static_cast<std::size_t>(i)] = RGBc(38 + i, 100 + 3 * i, 200 - 5 * i);
    D.CouleurElt[10] = RGBc(38, 38, 38); // "Axe", at slider level 3
    const auto avant = D.CouleurElt;
    dlg.reponsesEnregistrer = {dossier + "Avant.3d", dossier + "Apres.3d"};
    p->enregistreConfig();
    for (int fois = 0; fois < 20; ++fois)
        for (int n = 0; n < 23; ++n)
            cliqueLigne(p->List_coulimp(), n);
    EXPECT_EQ(p->List_coulimp()->currentRow(), 22);
    EXPECT_EQ(D.CouleurElt, avant);
    p->enregistreConfig();
    const QByteArray a = contenu(dossier + "Avant.3d");
    ASSERT_EQ(a.size(), 261);
    EXPECT_EQ(contenu(dossier + "Apres.3d"), a);
    // The user's own slider move still gives the picked element its colour.
    p->D_Rouge()->setValue(20);
    EXPECT_EQ(D.CouleurElt[22], static_cast<double>(RGBc(255, composante(20 * (100 + 66) / 255),
                                                         composante(20 * (200 - 110) / 255))));
}

TEST_F(AppTest, LesFlechesChoisissentCommeUnClic) {
    ASSERT_TRUE(demarre());
    w->action("Mnu_Dessin")->trigger();
    D.Chargement = 0;
    DessinPanel *p = w->dessin();
    // The colour list: the next element's colour on the sliders, and the next
    // slider move builds on it.
    D.CouleurElt[3] = RGBc(255, 0, 0);
    D.CouleurElt[4] = RGBc(0, 255, 0);
    p->choisitElement(3);
    fleche(p->List_coulimp(), Qt::Key_Down);
    ASSERT_EQ(p->List_coulimp()->currentRow(), 4);
    EXPECT_EQ(val(Param::D_Rouge), 0);
    EXPECT_EQ(val(Param::D_Vert), 20);
    EXPECT_EQ(p->couleurCadreCoulimp(), RGBc(0, 255, 0));
    p->D_Bleu()->setValue(20);
    EXPECT_EQ(D.CouleurElt[4], static_cast<double>(RGBc(0, 255, 255)));
    EXPECT_EQ(D.CouleurElt[3], static_cast<double>(RGBc(255, 0, 0)));

    // The file list: the file reached with an arrow key is loaded.
    D.CouleurElt[5] = 255;
    dlg.reponsesEnregistrer = {dossier + "B.3d"};
    p->enregistreConfig();
    ASSERT_EQ(p->Fichier1()->count(), 2);
    ASSERT_TRUE(p->chargeFichier(QStringLiteral("DEFAUT.3d")));
    const double defaut = D.CouleurElt[5];
    ASSERT_NE(defaut, 255.0);
    fleche(p->Fichier1(), Qt::Key_Up);
    EXPECT_EQ(p->Fichier1()->currentItem()->text(), QStringLiteral("B.3d"));
    EXPECT_EQ(D.CouleurElt[5], 255.0);
    fleche(p->Fichier1(), Qt::Key_Down);
    EXPECT_EQ(D.CouleurElt[5], defaut);
    // A click on the current file loads it again.
    D.CouleurElt[5] = 7;
    cliqueLigne(p->Fichier1(), 1);
    EXPECT_EQ(D.CouleurElt[5], defaut);
}

// A stored colour is read one way everywhere: the swatches, the frame of a pick
// and the views agree, also on negative and fractional values.
TEST_F(AppTest, UneSeuleLectureDesCouleurs) {
    ASSERT_TRUE(demarre());
    DessinPanel *p = w->dessin();
    struct Cas {
        double stockee;
        Couleur lue;
    };
    const Cas cas[] = {{-0.5, 0},
                       {-1.5, 0xFFFFFE},
                       {-2.5, 0xFFFFFE},
                       {2.5, 2},
                       {-16777216.0 - 3, 0xFFFFFD},
                       {std::numeric_limits<double>::infinity(), 0}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.stockee);
        EXPECT_EQ(couleurDe(c.stockee), c.lue);
        D.CouleurElt[13] = c.stockee; // "Table(contour)", line "  CONTOUR TABLE" of the element list
        EXPECT_EQ(couleurElement(13), c.lue);
        EXPECT_EQ(p->IM_C(0)->couleurBande(13), c.lue);
        EXPECT_EQ(p->IM_C(1)->couleurBande(1), c.lue);
        p->choisitElement(13);
        EXPECT_EQ(p->couleurCadreCoulimp(), c.lue);
    }
}
