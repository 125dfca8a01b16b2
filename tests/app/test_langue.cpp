// The English interface: chosen in "Préférences › Langue" or with --langue, shown
// everywhere in the window and on the command line, while the French stays the
// default, and files do not depend on the language they were saved in.
#include "ui/floating_panel.h"
#include "app/edit_history.h"
#include "app/export_commands.h"
#include "app/langue.h"
#include "app/textes_calcules.h"
#include "app_fixture.h"
#include "platform/nouveau_chemin_dialog.h"
#include "platform/traduction_qt.h"
#include "files/design_files.h"
#include "state/helpers.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <limits>
#include <map>
#include <set>

namespace {

// Casts the core application instance to QApplication, because installeLangue takes the
// application; the dereference relies on the tests running under a QApplication.
QApplication &application() {
    return *qobject_cast<QApplication *>(QCoreApplication::instance());
}

// Every text the window shows: captions, menu items, tab captions, list and
// grid cells, panel titles, tooltips and accessible names.
std::vector<std::pair<QString, QString>> textesFenetre(QWidget *fenetre) {
    // Each entry pairs a label of the form objectName.property with the text found there, so a
    // failure report says where the text came from.
    std::vector<std::pair<QString, QString>> t; // (where, text)
    // Records a text only when something other than blanks remains after the '&' marks are taken
    // out; a blank tooltip or title therefore adds no entry.
    auto ajoute = [&t](const QObject *o, const QString &quoi, QString s) {
        // Removing '&' joins a word that an access key splits, so "&Fichier" or "Fi&chier" becomes
        // "Fichier", which the word pattern of francais can then match.
        s.remove(QLatin1Char('&')); // an access key inside a word must not hide it
        if (!s.trimmed().isEmpty()) t.emplace_back(o->objectName() + QLatin1Char('.') + quoi, s);
    };
    QList<QWidget *> widgets = fenetre->findChildren<QWidget *>();
    // The window itself goes first, so its own title, tooltip and accessible texts are read along
    // with those of its children.
    widgets.prepend(fenetre);
    for (QWidget *w : widgets) {
        ajoute(w, QStringLiteral("toolTip"), w->toolTip());
        ajoute(w, QStringLiteral("accessibleName"), w->accessibleName());
        ajoute(w, QStringLiteral("accessibleDescription"), w->accessibleDescription());
        // A group box shows its caption through title(), which is read below, so its windowTitle
        // is read only when the group box is itself a window.
        if (w->isWindow() || qobject_cast<QGroupBox *>(w) == nullptr)
            ajoute(w, QStringLiteral("windowTitle"), w->windowTitle());
        if (auto *b = qobject_cast<QAbstractButton *>(w)) ajoute(w, QStringLiteral("text"), b->text());
        if (auto *l = qobject_cast<QLabel *>(w)) ajoute(w, QStringLiteral("text"), l->text());
        if (auto *g = qobject_cast<QGroupBox *>(w)) ajoute(w, QStringLiteral("title"), g->title());
        if (auto *m = qobject_cast<QMenu *>(w)) ajoute(w, QStringLiteral("title"), m->title());
        if (auto *tw = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < tw->count(); ++i)
                ajoute(w, QStringLiteral("tab"), tw->tabText(i));
        // The list widget named Fichier1 or File1 is skipped; the items of every other list widget
        // are read.
        if (auto *lw = qobject_cast<QListWidget *>(w); lw && lw->objectName() != QStringLiteral("Fichier1") &&
                                                       lw->objectName() != QStringLiteral("File1"))
            for (int i = 0; i < lw->count(); ++i)
                ajoute(w, QStringLiteral("item"), lw->item(i)->text());
        // Reads row headers, then each cell that holds an item together with that item's tooltip,
        // then column headers; empty cells have no item and are passed over.
        if (auto *tb = qobject_cast<QTableWidget *>(w)) {
            for (int l = 0; l < tb->rowCount(); ++l) {
                if (tb->verticalHeaderItem(l)) ajoute(w, QStringLiteral("row"), tb->verticalHeaderItem(l)->text());
                for (int c = 0; c < tb->columnCount(); ++c)
                    if (tb->item(l, c)) {
                        ajoute(w, QStringLiteral("cell"), tb->item(l, c)->text());
                        ajoute(w, QStringLiteral("cellToolTip"), tb->item(l, c)->toolTip());
                    }
            }
            for (int c = 0; c < tb->columnCount(); ++c)
                if (tb->horizontalHeaderItem(c))
                    ajoute(w, QStringLiteral("column"), tb->horizontalHeaderItem(c)->text());
        }
        if (auto *cb = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < cb->count(); ++i)
                ajoute(w, QStringLiteral("choice"), cb->itemText(i));
        if (auto *le = qobject_cast<QLineEdit *>(w)) ajoute(w, QStringLiteral("placeholder"), le->placeholderText());
    }
    // Actions are read separately because menu items are QAction objects, not child widgets, so
    // the widget loop above never reaches them.
    for (QAction *a : fenetre->findChildren<QAction *>()) {
        ajoute(a, QStringLiteral("text"), a->text());
        // A tooltip that only repeats the text without its '&' is recorded as empty and dropped,
        // so the same caption is not counted twice.
        ajoute(a, QStringLiteral("toolTip"),
               a->toolTip() == QString(a->text()).remove(QLatin1Char('&')) ? QString() : a->toolTip());
    }
    return t;
}

// A French text: an accented letter or a common French word of the program.
bool francais(const QString &s) {
    // The pattern is static, so it is compiled once. It matches any accented French letter, or any
    // listed word as a whole word, with case ignored. A note name such as "ré 4" or "sol#3" also
    // matches. For example, "Ouvrir Vielle" matches through "ouvrir", while "Save Keybox As"
    // matches nothing.
    static const QRegularExpression mot(
        QStringLiteral(
            "[àâçéèêëîïôùûœ]|\\b(de|du|des|la|le|les|et|ou|un|une|au|aux|sur|sous|pour|avec|tous|"
            "vielle|clavier|chevalets?|roue|axe|crosse|coque|corde|cordes|touches?|fichier|enregistrer|"
            "ouvrir|quitter|coupes?|largeur|hauteur|longueur|epaisseur|decalage|dessin|dessine|masque|"
            "fond|grille|centrer|tout|voir|rangees|flasques?|sillets?|bourdons?|trompettes?|tirants?|"
            "chanterelles?|cordier|cale|table|cotes?|rayon|nombre|pas|points? plus|profil|dessus|boyau|filé|"
            "fluorocarbone|trom|bour|(do|re|ré|mi|fa|sol|la|si) ?#? ?[0-7]|"
            "arriere|annuler|retablir|retourner|rouge|vert|bleu|bague|filet|maniv|diametre)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // True as soon as one match is found anywhere in the text.
    return mot.match(s).hasMatch();
}

// Puts French back after each test, because several of these tests install English on the
// application that all tests share.
class LangueTest : public AppTest {
  protected:
    void TearDown() override {
        AppTest::TearDown();
        // Runs after the base TearDown, so French is restored even when a test stopped on a failed
        // assertion.
        installeLangue(application(), "fr");
    }
    void enAnglais() {
        // installeLangue returns false when the English translation cannot be installed; the test
        // then stops here with that message.
        ASSERT_TRUE(installeLangue(application(), "en")) << "the English translation is not built in";
    }
    // Looks the name up as an action, then a menu, then a button, then a label, and returns the
    // text of the first object found. An unknown name returns a "<name introuvable>" text instead,
    // which no expected caption equals, so the check fails without a null dereference.
    QString texteDe(const char *nom) {
        if (QAction *a = w->findChild<QAction *>(QString::fromLatin1(nom))) return a->text();
        if (auto *m = w->findChild<QMenu *>(QString::fromLatin1(nom))) return m->title();
        if (auto *b = w->findChild<QAbstractButton *>(QString::fromLatin1(nom))) return b->text();
        if (auto *l = w->findChild<QLabel *>(QString::fromLatin1(nom))) return l->text();
        return QStringLiteral("<%1 introuvable>").arg(QString::fromLatin1(nom));
    }
};

TEST_F(LangueTest, UnEchantillonDeTextesEnAnglaisDansChaqueMenuEtPanneau) {
    // English is installed before demarre, so the window is built with the English translation
    // already in place.
    enAnglais();
    ASSERT_TRUE(demarre());
    struct Cas {
        const char *nom, *francais, *anglais;
    };
    const Cas cas[] = {
        {"Mnu_Fichier", "&Fichier", "File"},
        {"Mnu_OuvrirVielle", "Ouvrir Vielle", "Open Hurdy-gurdy"},
        {"Mnu_EnregClavierSous", "Enregistrer Clavier Sous", "Save Keybox As"},
        {"Mnu_OuvrirChevalets", "Ouvrir Chevalets", "Open Bridges"},
        {"Mnu_ExporterVue", "Exporter la vue\xE2\x80\xA6", "Export the view\xE2\x80\xA6"},
        {"Mnu_Imprimer",
         "Imprimer \xC3\xA0 l'\xC3\xA9"
         "chelle 1:1\xE2\x80\xA6",
         "Print at 1:1 scale\xE2\x80\xA6"},
        {"Mnu_Quitter", "Quitter", "Quit"},
        {"Mnu_Edition", "Edition", "Edit"},
        {"Mnu_Elements", "El\xC3\xA9ments", "Elements"},
        {"Mnu_Flasques", "Clavier", "Keybox"},
        {"Mnu_AxeRoue", "Axe_Roue", "Axle_Wheel"},
        {"Mnu_Crosse", "Crosse", "Pegbox"},
        {"Mnu_Coque", "Coque", "Body"},
        {"Mnu_Dessin", "Dessin", "Drawing"},
        {"Mnu_Preferences",
         "Pr\xC3\xA9"
         "f\xC3\xA9rences",
         "Preferences"},
        {"Mnu_CoupesPts", "Coupes points de contr\xC3\xB4le", "Control point sections"},
        {"Mnu_EpTrait",
         "Epaisseur trait (\xC3\xA9"
         "cran)",
         "Line width (screen)"},
        {"Mnu_PointsGros", "Points plus Gros", "Larger points"},
        {"Mnu_Langue", "Langue", "Language"},
        {"Mnu_Retourne", "Retourner", "Flip"},
        {"Cde_aucentre", "Centrer", "Centre"},
        {"Cde_Grille", "Grille", "Grid"},
        {"Cde_Cordes", "Cordes", "Strings"},
        {"Option_CrosseRonde", "Crosse ronde", "Round pegbox"},
        {"Option_crossetrad", "Crosse traditionnelle", "Traditional pegbox"},
        {"Cde_dessin3", "Enreg.config.", "Save config."},
    };
    for (const Cas &c : cas) {
        // The '&' is removed so that only the letters are compared, wherever the access key falls;
        // for example, "File" is compared as letters only.
        const QString t = texteDe(c.nom).remove(QLatin1Char('&'));
        // The French caption appears only in the failure message, to help read it; it is not
        // compared.
        EXPECT_EQ(t, QString::fromUtf8(c.anglais)) << c.nom << " (French: " << c.francais << ")";
    }
    // Tabs, tooltips, panel titles and the element names of the "Dessin" panel.
    auto *onglets = w->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
    ASSERT_NE(onglets, nullptr);
    EXPECT_EQ(onglets->tabText(OngletDessus), QStringLiteral("Top"));
    EXPECT_EQ(onglets->tabText(OngletArriere), QStringLiteral("Rear"));
    EXPECT_EQ(onglets->tabText(OngletClavier), QStringLiteral("Keybox"));
    EXPECT_EQ(w->findChild<QWidget *>(QStringLiteral("Cde_Pointplus"))->toolTip(),
              QStringLiteral("Add a point"));
    EXPECT_EQ(w->Cadre_Crosse()->legende(), QStringLiteral("Pegbox"));
    EXPECT_EQ(w->Cadre_Flasques()->legende(), QStringLiteral("Keybox sides"));
    auto *elements = w->findChild<QListWidget *>(QStringLiteral("List_coulimp"));
    ASSERT_NE(elements, nullptr);
    QStringList noms;
    for (int i = 0; i < elements->count(); ++i)
        noms << elements->item(i)->text();
    for (const char *n : {"Wheel cover", "Tailpiece", "Trumpet bridge", "Drone bridge", "Pegbox"})
        EXPECT_TRUE(noms.contains(QString::fromUtf8(n)))
            << n << " in " << noms.join(QStringLiteral(", ")).toStdString();
}

// Every text, in every tab, that francais flags is gathered and reported as a failure, except the
// caption of the French item in the language menu.
TEST_F(LangueTest, LaFenetreEnAnglaisNeMontreAucunMotFrancais) {
    enAnglais();
    ASSERT_TRUE(demarre());
    // Each tab once, so that the tool strips and read-outs of every view are shown.
    auto *onglets = w->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
    ASSERT_NE(onglets, nullptr);
    // Every panel open, so that what they draw and list is filled in.
    for (PanneauFlottant *p : w->findChildren<PanneauFlottant *>())
        if (p->isHidden()) w->basculePanneau(p);
    // Lets the panels that were just opened show and fill in before their texts are read.
    QApplication::processEvents();
    // A set, so a text found in several tabs is reported only once.
    std::set<std::pair<QString, QString>> restes;
    for (int i : {OngletDessus, OngletProfil, OngletArriere, Onglet3D, OngletClavier}) {
        onglets->setCurrentIndex(i);
        QApplication::processEvents();
        // The French menu item is allowed to show a French word, since its caption is the name of
        // that language.
        for (const auto &[ou, texte] : textesFenetre(w.get()))
            if (francais(texte) && ou != QStringLiteral("Mnu_Francais.text")) restes.insert({ou, texte});
    }
    for (const auto &[ou, texte] : restes)
        ADD_FAILURE() << ou.toStdString() << ": " << texte.toStdString();
}

// The names of the editing steps ("Undo width of the key") come from the
// captions the user sees, and so speak English too.
TEST_F(LangueTest, LesEtapesDAnnulationSeNommentEnAnglais) {
    enAnglais();
    ASSERT_TRUE(demarre());
    std::set<std::pair<QString, QString>> restes;
    // Records a control whose step name is empty or reads as French, keyed by the control's object
    // name.
    auto verifie = [&](QWidget *x) {
        const QString nom = designe(x).nom;
        if (nom.isEmpty() || francais(nom)) restes.insert({x->objectName(), nom});
    };
    // Skips sliders whose parent's name starts with qt_scrollarea, which are a scroll area's own
    // bars; every other slider is checked.
    for (QAbstractSlider *s : w->findChildren<QAbstractSlider *>())
        if (!s->parentWidget() || !s->parentWidget()->objectName().startsWith(QStringLiteral("qt_scrollarea")))
            verifie(s);
    for (QListWidget *l : w->findChildren<QListWidget *>())
        for (int r = 0; r < l->count(); ++r) {
            // Each row is made current in turn, so the step name is checked once for every item of
            // every list.
            l->setCurrentRow(r);
            verifie(l);
        }
    for (QLineEdit *e : w->findChildren<QLineEdit *>())
        verifie(e);
    // Qt's own buttons (a grid's corner, the menu bar's overflow) are no editing controls.
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
        if (!b->objectName().isEmpty() && !b->objectName().startsWith(QStringLiteral("qt_"))) verifie(b);
    // All offending controls are listed in one pass instead of stopping at the first.
    for (const auto &[ou, nom] : restes)
        ADD_FAILURE() << ou.toStdString() << ": " << nom.toStdString();
}

TEST_F(LangueTest, LeFrancaisResteLeDefautEtLeDetecteurLeVoit) {
    // Nothing installed: the program's own French texts, which the detector finds.
    ASSERT_TRUE(demarre());
    // With no language installed and nothing stored, the shown language is French.
    EXPECT_EQ(langueAffichee(), "fr");
    // The '&' stays in these captions, as texteDe returns the raw text.
    EXPECT_EQ(texteDe("Mnu_OuvrirVielle"), QStringLiteral("&Ouvrir Vielle"));
    EXPECT_EQ(texteDe("Mnu_Preferences"), QString::fromUtf8("&Pr\xC3\xA9"
                                                            "f\xC3\xA9rences"));
    // Counts the French texts in the window. More than 100 of them shows that the detector does
    // find French here, so an empty result in the English test is not the result of a detector
    // that matches nothing.
    int vus = 0;
    for (const auto &[ou, texte] : textesFenetre(w.get()))
        vus += francais(texte) ? 1 : 0;
    EXPECT_GT(vus, 100);
    // The language menu: French checked, as nothing is stored.
    QAction *fr = w->findChild<QAction *>(QStringLiteral("Mnu_Francais"));
    QAction *en = w->findChild<QAction *>(QStringLiteral("Mnu_English"));
    ASSERT_TRUE(fr && en);
    EXPECT_EQ(fr->text(), QString::fromUtf8("&Fran\xC3\xA7"
                                            "ais"));
    // French is checked because no language has been stored yet.
    EXPECT_TRUE(fr->isChecked());
    EXPECT_FALSE(en->isChecked());
}

TEST_F(LangueTest, ChoisirUneLangueLEnregistreEtLeDitDansCetteLangue) {
    ASSERT_TRUE(demarre());
    QAction *en = w->findChild<QAction *>(QStringLiteral("Mnu_English"));
    QAction *fr = w->findChild<QAction *>(QStringLiteral("Mnu_Francais"));
    ASSERT_TRUE(fr && en);
    // Choosing English stores "en" under the language key and announces the change in English, the
    // language just chosen.
    en->trigger();
    EXPECT_EQ(reglages->lit(SectionLangue, CleLangue), "en");
    EXPECT_TRUE(en->isChecked());
    EXPECT_FALSE(fr->isChecked());
    // Exactly one message after the first choice, which shows that the choice produces a single
    // message.
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_EQ(dlg.messages[0], "The new language will apply the next time Zelmaro starts.");
    // The window itself stays French until the next start.
    EXPECT_EQ(texteDe("Mnu_OuvrirVielle"), QStringLiteral("&Ouvrir Vielle"));
    // Choosing French again stores "fr" and gives a second message, this time in French.
    fr->trigger();
    EXPECT_EQ(reglages->lit(SectionLangue, CleLangue), "fr");
    ASSERT_EQ(dlg.messages.size(), 2u);
    EXPECT_EQ(dlg.messages[1], "La nouvelle langue s'appliquera au prochain d\xC3\xA9marrage de Zelmaro.");
    // A new window checks the stored language.
    en->trigger();
    // A new window reads the stored "en" and starts with the English item checked, even though the
    // French texts are still installed.
    ASSERT_TRUE(nouvelleFenetre());
    EXPECT_TRUE(w->findChild<QAction *>(QStringLiteral("Mnu_English"))->isChecked());
}

TEST_F(LangueTest, UnFichierEnregistreEnAnglaisSOuvreIdentiqueEnFrancais) {
    // The same design saved from the French window and from the English one.
    ASSERT_TRUE(demarre());
    // Each path is queued before the command that asks for it, and the dialog double answers that
    // command's save prompt with it.
    dlg.reponsesEnregistrer.push_back(dossier + "Fr.zlm");
    w->action(QStringLiteral("Mnu_EnregVielleSous"))->trigger();
    // English is installed after the French save, and the next window is built in English.
    enAnglais();
    ASSERT_TRUE(nouvelleFenetre());
    dlg.reponsesEnregistrer.push_back(dossier + "En.zlm");
    w->action(QStringLiteral("Mnu_EnregVielleSous"))->trigger();
    dlg.reponsesEnregistrer.push_back(dossier + "En.3d");
    // The "Save config." button saves the drawing configuration, and its queued answer is En.3d.
    w->findChild<QAbstractButton *>(QStringLiteral("Cde_dessin3"))->click();
    // Back in French: the English files open, and saved again they are the same bytes.
    installeLangue(application(), "fr");
    ASSERT_TRUE(nouvelleFenetre());
    dlg.reponsesOuvrir.push_back(dossier + "En.zlm");
    w->action(QStringLiteral("Mnu_OuvrirVielle"))->trigger();
    // The design path now ends in En.zlm, which shows that the English file was opened and not
    // refused.
    EXPECT_EQ(NomFichier(D.CheminVielle), "En.zlm");
    dlg.reponsesEnregistrer.push_back(dossier + "Fr2.zlm");
    w->action(QStringLiteral("Mnu_EnregVielleSous"))->trigger();
    // Reads a whole file; a file that cannot be opened gives the "<absent>" marker instead of its
    // bytes.
    auto octets = [this](const char *n) {
        QFile f(QString::fromStdString(dossier + n));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    };
    // The saved design is byte for byte the same whichever language was installed when it was
    // saved.
    EXPECT_EQ(octets("En.zlm"), octets("Fr.zlm"));
    // Opening the English file and saving it again in French also gives the same bytes.
    EXPECT_EQ(octets("Fr2.zlm"), octets("Fr.zlm"));
    // The drawing configuration, element list included, is the one it was.
    EXPECT_EQ(octets("En.3d"), octets("DEFAUT.3d"));
}

// Why a save is refused (a value that would not load back): composed without Qt,
// piece by piece, and shown in the interface's language.
TEST_F(LangueTest, LeMotifDUnRefusSuitLaLangue) {
    ASSERT_TRUE(demarre());
    // The recorded instrument and keybox serve as bases; each case below copies one of them and
    // puts a single value out of range.
    Instrument instrument;
    (void)recordInstrument(instrument);
    Clavier clavier;
    recordClavier(clavier);
    struct Cas {
        // Returns the validation code and writes the reason into the string it is given.
        std::function<int(std::string *)> valide;
        const char *francais, *anglais;
    };
    const Cas cas[] = {
        {[&](std::string *m) {
             Instrument r = instrument;
             // 20000 lies outside -10000 to 10000, which is the range the expected message names
             // for this grid.
             r.AxeDiametre[3] = 20000;
             return valideInstrument(r, m);
         },
         "La valeur 20000 (diam\xC3\xA8tre de \xC2\xAB Roue1 \xC2\xBB dans la grille Axe-Roue) est hors limites : "
         "elle doit \xC3\xAAtre comprise entre -10000 et 10000.",
         "The value 20000 (diameter of \"Wheel1\" in the Axle-Wheel grid) is out of range: it must lie between "
         "-10000 and 10000."},
        {[&](std::string *m) {
             Instrument r = instrument;
             // -12345 lies below -10000; the message places it as row 1 of column 10 of the
             // bridges grid.
             r.AngleTirant[2] = -12345;
             return valideInstrument(r, m);
         },
         "La valeur -12345 (ligne 1 de la colonne 10 dans la grille des chevalets) est hors limites : elle doit "
         "\xC3\xAAtre comprise entre -10000 et 10000.",
         "The value -12345 (row 1 of column 10 in the bridges grid) is out of range: it must lie between -10000 "
         "and 10000."},
        {[&](std::string *m) {
             Clavier r = clavier;
             // NaN fails every range comparison, and the message writes it as "non numérique" or
             // "not a number" in place of a figure.
             r.LargTouche[5] = std::numeric_limits<float>::quiet_NaN();
             return valideClavier(r, m);
         },
         "La valeur non num\xC3\xA9rique (largeur de touche, en mm, \xC3\xA9l\xC3\xA9ment 5) est hors limites : elle "
         "doit \xC3\xAAtre comprise entre -100000 et 100000.",
         "The value not a number (key width, in mm, item 5) is out of range: it must lie between -100000 and "
         "100000."},
    };
    for (const Cas &c : cas) {
        std::string motif;
        // The language is installed before each call, so the same validation composes its reason
        // in French and then in English; the reason text therefore depends on the language
        // installed when the call runs.
        installeLangue(application(), "fr");
        EXPECT_EQ(c.valide(&motif), ValeurInvalide);
        EXPECT_EQ(motif, c.francais);
        enAnglais();
        EXPECT_EQ(c.valide(&motif), ValeurInvalide);
        EXPECT_EQ(motif, c.anglais);
        // The English reason must not trip the detector either; for example, "Wheel1" and
        // "Axle-Wheel" contain no French word.
        EXPECT_FALSE(francais(QString::fromStdString(motif))) << motif;
    }
}

// What a newcomer saw in the wrong language, in each one: the edit command and
// the dialog button that are both "Annuler" in French, the names proposed and
// written on a plan, its date, and Qt's own dialogs, dates and numbers.
TEST_F(LangueTest, ChaqueTexteDansLaLangueChoisie) {
    struct Cas {
        const char *ou;
        std::function<QString()> texte;
        const char *francais, *anglais;
    };
    // Today's date, so the month expected on a plan is this month's name in each language.
    const QDate jour = QDate::currentDate();
    const Cas cas[] = {
        {"Edit menu, nothing to undo", [&] { return texteDe("Mnu_Annuler"); }, "&Annuler", "&Undo"},
        {"Edit menu, nothing to redo", [&] { return texteDe("Mnu_Retablir"); }, "&R\xC3\xA9tablir", "&Redo"},
        {"button of the unsaved-changes question",
         [] { return QCoreApplication::translate("Zelmaro", "Annuler"); }, "Annuler", "Cancel"},
        {"name proposed for a plan of the top view",
         [&] {
             // The proposed name follows the shown tab, so the tab is set before the export is
             // triggered.
             w->SSTab1()->setCurrentIndex(OngletDessus);
             w->action(QStringLiteral("Mnu_ExporterVue"))->trigger();
             // Takes the proposed path of the most recent save request and compares only its file
             // name, for example "Defaut-top.pdf" in English.
             return QFileInfo(QString::fromStdString(dlg.demandesEnregistrer.back().proposition)).fileName();
         },
         "Defaut-dessus.pdf", "Defaut-top.pdf"},
        {"name proposed for a plan of the rear view",
         [&] {
             w->SSTab1()->setCurrentIndex(OngletArriere);
             w->action(QStringLiteral("Mnu_ExporterVue"))->trigger();
             return QFileInfo(QString::fromStdString(dlg.demandesEnregistrer.back().proposition)).fileName();
         },
         "Defaut-arriere.pdf", "Defaut-rear.pdf"},
        {"files named at the foot of a plan", [] { return QString::fromStdString(infosPlan(OngletDessus).fichiers); },
         "VIELLE: Defaut.zlm   CLAVIER: Defaut.cla  CHEVALETS: Defaut.che",
         "HURDY-GURDY: Defaut.zlm   KEYBOX: Defaut.cla  BRIDGES: Defaut.che"},
        {"month of the date on a plan",
         [&] {
             // Returns the month name, French or English, that the plan's date contains, or the
             // whole date when neither is found; the expected value for this case is computed
             // below because both of its entries are null.
             const QString d = QString::fromStdString(infosPlan(OngletDessus).date);
             for (const QLocale &l : {QLocale(QLocale::French), QLocale(QLocale::English)})
                 if (d.contains(l.monthName(jour.month()))) return l.monthName(jour.month());
             return d;
         },
         nullptr, nullptr},
        {"Qt's save dialog",
         [] {
             // A non-native dialog, so its labels are Qt widgets whose texts can be read.
             QFileDialog f;
             f.setOption(QFileDialog::DontUseNativeDialog);
             f.setAcceptMode(QFileDialog::AcceptSave);
             QStringList t;
             for (const QLabel *l : f.findChildren<QLabel *>()) t << l->text();
             // Keeps only the "Look in" label in either language; if both were present they would
             // be joined with '|', and the result would match neither expected value.
             return t.filter(QRegularExpression(QStringLiteral("^(Voir dans :|Look in:)$"))).join(QLatin1Char('|'));
         },
         "Voir dans :", "Look in:"},
        {"a size in Qt's file dialog", [] { return QLocale().formattedDataSize(2048); }, "2,00 Kio", "2.00 KiB"},
        {"a number in a dialog", [] { return QLocale().toString(1.5); }, "1,5", "1.5"},
    };
    // Each language is installed before demarre, so the window is built in that language.
    for (const char *langue : {"fr", "en"}) {
        SCOPED_TRACE(langue);
        ASSERT_TRUE(installeLangue(application(), langue));
        ASSERT_TRUE(demarre());
        const bool fr = std::string(langue) == "fr";
        for (const Cas &c : cas) {
            const char *attendu = fr ? c.francais : c.anglais;
            // A null expected text stands for today's month name in the locale of the language
            // under test.
            QString voulu = attendu ? QString::fromUtf8(attendu)
                                    : QLocale(fr ? QLocale::French : QLocale::English).monthName(jour.month());
            EXPECT_EQ(c.texte(), voulu) << c.ou;
        }
    }
}

// Printing to a file proposes the plan's name in the interface's language, in
// the design's folder rather than the home folder (Qt's print dialog takes the
// current folder); the current folder is given back afterwards.
TEST_F(LangueTest, LImpressionProposeLeNomEtLeDossierDeLaConception) {
    enAnglais();
    ASSERT_TRUE(demarre());
    const QString avant = QDir::currentPath();
    QString nom, dossierCourant;
    bool vu = false;
    // The zero timer fires inside the modal preview's event loop, because trigger does not return
    // until the dialog closes. It records the printer's document name and the current folder at
    // that moment, then rejects the dialog.
    QTimer::singleShot(0, [&] {
        if (auto *apercu = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
            vu = true;
            nom = apercu->printer()->docName();
            dossierCourant = QDir::currentPath();
            // Rejecting closes the preview, so trigger returns and the checks below can run.
            apercu->reject();
        }
    });
    w->action(QStringLiteral("Mnu_Imprimer"))->trigger();
    ASSERT_TRUE(vu) << "no print preview";
    EXPECT_EQ(nom, QStringLiteral("Defaut-top"));
    // Both sides go through canonicalPath, so a symbolic link in the temporary folder's path does
    // not make the same folder compare as different.
    EXPECT_EQ(QDir(dossierCourant).canonicalPath(), QDir(QString::fromStdString(dossier)).canonicalPath());
    // After the preview closes, the current folder is the one from before printing.
    EXPECT_EQ(QDir::currentPath(), avant);
}

// Only `--langue` goes with the window; any other argument is a command (or a
// mistake in one) run without it.
TEST(LangueLigneDeCommande, SeuleLaLangueOuvreLaFenetre) {
    // Pairs each argument list with whether the window opens. Only no arguments, or --langue with
    // en or fr (repeated or not), open the window. A lone "--langue", "--langue de", or --langue
    // combined with any command gives false.
    const std::pair<std::vector<std::string>, bool> cas[] = {
        {{}, true},
        {{"--langue", "en"}, true},
        {{"--langue", "fr"}, true},
        {{"--langue", "en", "--langue", "fr"}, true},
        {{"--langue"}, false},
        {{"--langue", "de"}, false},
        {{"--langue", "en", "--help"}, false},
        {{"--help", "--langue", "en"}, false},
        {{"--export", "dessus", "plan.pdf"}, false},
        {{"--langue", "en", "--tensions"}, false},
        {{"--pieces"}, false},
        {{"--sweep"}, false},
        {{"--design", "a.zlm"}, false},
        {{"plan.pdf"}, false},
    };
    for (const auto &[args, fenetre] : cas) {
        std::string ligne;
        // The arguments are joined only to name the case in a failure message.
        for (const std::string &a : args) ligne += a + " ";
        EXPECT_EQ(ouvreLaFenetre(args), fenetre) << ligne;
    }
}

TEST(LangueTextes, UnReleveSeTraduitNombresCompris) {
    ASSERT_TRUE(installeLangue(application(), "en"));
    // Only the words are translated; the number is kept as written, so "Crosse 12 points" becomes
    // "Pegbox 12 points".
    EXPECT_EQ(traduitTexte("Crosse 12 points"), QStringLiteral("Pegbox 12 points"));
    // The comma decimal "3,5" is kept unchanged inside the English text.
    EXPECT_EQ(traduitTexte("Largeur 3,5 mm"), QStringLiteral("Width 3,5 mm"));
    EXPECT_EQ(
        traduitTexte("Rotation X: -35\xC2\xB0     Rotation Y: 0\xC2\xB0    Rotation Z: 5\xC2\xB0"),
        QString::fromUtf8("Rotation X: -35\xC2\xB0     Rotation Y: 0\xC2\xB0    Rotation Z: 5\xC2\xB0"));
    // A text with a placeholder and no matching translation comes back exactly as given.
    EXPECT_EQ(traduitTexte("%1ère touche"), QString::fromUtf8("%1\xC3\xA8re touche")); // no model: as is
    EXPECT_EQ(traduitTexte("Defaut.zlm"), QStringLiteral("Defaut.zlm"));
    // A whole known caption is translated, so "Cache-Roue" becomes "Wheel cover".
    EXPECT_EQ(traduitTexte("Cache-Roue"), QStringLiteral("Wheel cover"));
    // Every listed text of the Qt-free code has its English.
    for (std::size_t i = 0; i < NbTextesCalcules; ++i) {
        const QString fr = QString::fromUtf8(TextesCalcules[i]);
        // Uses the "Zelmaro" context; each listed text must give a non-empty result.
        const QString en = QCoreApplication::translate("Zelmaro", TextesCalcules[i]);
        EXPECT_FALSE(en.isEmpty()) << TextesCalcules[i];
    }
    // Once French is back, the same text comes back untranslated.
    installeLangue(application(), "fr");
    EXPECT_EQ(traduitTexte("Crosse 12 points"), QStringLiteral("Crosse 12 points"));
}

// ---- the command line ------------------------------------------------------------

struct Resultat {
    // -1 stands for a process that did not exit normally.
    int code = -1;
    QString out, err;
};

// Runs the program as a separate process with its home and config folders in the given temporary
// folder, so any settings it reads or writes stay there.
Resultat lance(const QString &maison, const QStringList &args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), maison);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), maison + QStringLiteral("/.config"));
    // An English system locale, so French output can come only from the program's own default.
    env.insert(QStringLiteral("LANG"),
               QStringLiteral("en_US.UTF-8")); // the system's locale is not the program's
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    // With no DISPLAY, nothing the process runs can open an X window.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR")); // Qt would warn in English without one of its own
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZEL_PROGRAMME), args);
    // Waits up to 60 seconds; a timeout is recorded as a failure, and the outputs are still read.
    EXPECT_TRUE(p.waitForFinished(60000));
    // A crash reports -1 instead of an exit code that could be mistaken for a real one.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(LangueLigneDeCommande, FrancaisParDefautAnglaisSurDemandeOuChoisi) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString maison = tmp.path();
    const Resultat fr = lance(maison, {QStringLiteral("--help")});
    EXPECT_EQ(fr.code, 0);
    // With no stored choice and no option, the help is French, even though the system locale is
    // English.
    EXPECT_TRUE(fr.out.startsWith(QStringLiteral("Usage : zelmaro"))) << fr.out.toStdString();
    EXPECT_TRUE(fr.out.contains(QStringLiteral("affiche cette aide")));
    const Resultat en =
        lance(maison, {QStringLiteral("--langue"), QStringLiteral("en"), QStringLiteral("--help")});
    EXPECT_EQ(en.code, 0);
    EXPECT_TRUE(en.out.startsWith(QStringLiteral("Usage: zelmaro"))) << en.out.toStdString();
    EXPECT_TRUE(en.out.contains(QStringLiteral("shows this help")));
    // The options keep their French names (--clavier) in every language.
    EXPECT_FALSE(francais(en.out.section(QStringLiteral("VIEW:"), 0, 0).remove(QRegularExpression(QStringLiteral("--\\w+")))))
        << en.out.toStdString();
    // Reading the settings wrote none.
    EXPECT_FALSE(QDir(maison + QStringLiteral("/.config/ZELMARO")).exists());
    // An error message in English, and a malformed --langue.
    const Resultat err =
        lance(maison, {QStringLiteral("--export"), QStringLiteral("dessus"), QStringLiteral("plan.txt"),
                       QStringLiteral("--langue"), QStringLiteral("en")});
    // A command that cannot be carried out ends with code 2, and its message is in the requested
    // English.
    EXPECT_EQ(err.code, 2);
    EXPECT_EQ(err.err, QStringLiteral("zelmaro: unknown format for \"plan.txt\": the name must end in "
                                      ".svg, .pdf or .dxf.\n"));
    // An unsupported language code is refused with code 2, and the message names the option.
    const Resultat mauvais = lance(maison, {QStringLiteral("--langue"), QStringLiteral("de")});
    EXPECT_EQ(mauvais.code, 2);
    EXPECT_TRUE(mauvais.err.contains(QStringLiteral("--langue"))) << mauvais.err.toStdString();

    // The stored choice is followed, and --langue fr overrides it for one run.
    QSettings s(maison + QStringLiteral("/.config/ZELMARO/ZELMARO.conf"), QSettings::IniFormat);
    // Stores English in the INI file under the temporary home, where the program reads its
    // settings.
    s.setValue(QStringLiteral("Preferences/Langue"), QStringLiteral("en"));
    // sync writes the value to disk before the next launch reads it.
    s.sync();
    EXPECT_TRUE(lance(maison, {QStringLiteral("--help")}).out.startsWith(QStringLiteral("Usage: zelmaro")));
    // --langue fr wins over the stored English for this one run.
    EXPECT_TRUE(lance(maison, {QStringLiteral("--langue"), QStringLiteral("fr"), QStringLiteral("--help")})
                    .out.startsWith(QStringLiteral("Usage : zelmaro")));
}

// Qt's file dialogs write sizes and dates as the system's locale does: when the
// system speaks the other language, the program's environment is given the
// interface language's locale for them, and only then.
TEST(LangueLigneDeCommande, LaLocaleDuSystemeSuitLaLangueQuandElleEnDiffere) {
    using Env = std::map<std::string, std::string>;
    using Vars = std::vector<std::pair<std::string, std::string>>;
    // Feeds variablesLocale a lookup into the map; a name that is absent reads as an empty string.
    auto vars = [](const char *code, const Env &env) {
        return variablesLocale(code, [&env](const char *n) {
            const auto it = env.find(n);
            return it == env.end() ? std::string() : it->second;
        });
    };
    // The four categories that are given the French locale when the system is not French.
    const Vars francais{{"LC_NUMERIC", "fr_FR.UTF-8"}, {"LC_TIME", "fr_FR.UTF-8"}, {"LC_MONETARY", "fr_FR.UTF-8"},
                        {"LC_MESSAGES", "fr_FR.UTF-8"}};
    // French is forced when the locale is empty, C, or English.
    EXPECT_EQ(vars("fr", {}), francais) << "no locale at all";
    EXPECT_EQ(vars("fr", {{"LANG", "C.UTF-8"}}), francais);
    EXPECT_EQ(vars("fr", {{"LANG", "en_US.UTF-8"}}), francais);
    // A French system locale such as fr_CA is left as it is, so the list is empty.
    EXPECT_EQ(vars("fr", {{"LANG", "fr_CA.UTF-8"}}), Vars{}) << "a French system keeps its own ways";
    // Under a French LANG, only the category set to another language, here LC_TIME, is overridden.
    EXPECT_EQ(vars("fr", {{"LANG", "fr_FR.UTF-8"}, {"LC_TIME", "en_DK.UTF-8"}}), (Vars{{"LC_TIME", "fr_FR.UTF-8"}}));
    EXPECT_EQ(vars("en", {{"LANG", "en_US.UTF-8"}}), Vars{});
    // English on a French system gives en_GB, with LC_NUMERIC first in the list.
    EXPECT_EQ(vars("en", {{"LANG", "fr_FR.UTF-8"}}).front(), (std::pair<std::string, std::string>{"LC_NUMERIC", "en_GB.UTF-8"}));
    // When LC_ALL is set, nothing is overridden.
    EXPECT_EQ(vars("en", {{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}}), Vars{}) << "LC_ALL is the user's word";
    // "french" is not a locale name that is recognised as French, so the French variables are all
    // set.
    EXPECT_EQ(vars("fr", {{"LANG", "french"}}), francais) << "not a French locale name";
}

// `zelmaro --langue en` alone starts the window (it keeps running, the first
// start asking for the designs' folder) and keeps English as the menu's choice;
// with a command, the option is for that run only (see above).
TEST(LangueLigneDeCommande, LaLangueSeuleOuvreLaFenetreEtSeRetient) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString maison = tmp.path();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), maison);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), maison + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), maison + QStringLiteral("/.local/share"));
    // The offscreen platform lets the window start without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZEL_PROGRAMME), {QStringLiteral("--langue"), QStringLiteral("en")});
    // Fails early if the program cannot even be started.
    ASSERT_TRUE(p.waitForStarted(30000));
    const QString conf = maison + QStringLiteral("/.config/ZELMARO/ZELMARO.conf");
    QString langue;
    QElapsedTimer attente;
    attente.start();
    // Polls every 100 ms, for up to 30 seconds, until the settings file holds a language or the
    // process ends.
    while (langue.isEmpty() && p.state() == QProcess::Running && attente.elapsed() < 30000) {
        p.waitForFinished(100);
        // A new QSettings on each pass, so the file on disk is read again each time.
        langue = QSettings(conf, QSettings::IniFormat).value(QStringLiteral("Preferences/Langue")).toString();
    }
    EXPECT_EQ(langue, QStringLiteral("en"));
    // A command would have ended by now; the window waits for its user.
    EXPECT_FALSE(p.waitForFinished(1000)) << "exit code " << p.exitCode() << ": "
                                          << p.readAllStandardError().toStdString();
    // The window keeps waiting for its user, so the process is killed and then reaped.
    p.kill();
    p.waitForFinished(10000);
}

} // namespace

// A failed file command names the file and the reason in the interface's language.
TEST_F(LangueTest, UnEchecDeFichierSeDitDansLaLangue) {
    ASSERT_TRUE(demarre());
    // A folder named like a design file, so both open and save meet something that is not a
    // regular file.
    QDir().mkpath(QString::fromStdString(dossier + "Dossier.zlm"));
    enAnglais();
    dlg.reponsesOuvrir.push_back(dossier + "Dossier.zlm");
    // A failed open is reported in the status bar.
    w->action("Mnu_OuvrirVielle")->trigger();
    EXPECT_EQ(w->statusBar()->currentMessage(),
              QStringLiteral("Cannot open \"Dossier.zlm\": it is not a regular file."));
    dlg.reponsesEnregistrer.push_back(dossier + "Dossier.zlm");
    // A failed save is reported through a dialog message instead, and that message is in English
    // too.
    w->action("Mnu_EnregVielleSous")->trigger();
    ASSERT_FALSE(dlg.messages.empty());
    EXPECT_EQ(dlg.messages.back(), "Cannot save \"Dossier.zlm\": it is not a regular file.");
}
