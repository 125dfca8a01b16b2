// "Eléments › Tensions des cordes" in the real window: the rows and columns,
// values refused at typing, the maker's own length, undo and the unsaved mark,
// the .cordes file written with the instrument and read back when it opens, and
// the table without a window.
#include "app/bulle_cordes.h"
#include "app/edit_history.h"
#include "app_fixture.h"
#include "files/string_file.h"
#include "rear/bridges.h"
#include "rear/strings.h"
#include "rear/tensions_panel.h"
#include "views/view_widget.h"
#include "views/redraw.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QToolTip>
#include <QUndoStack>

#include <cmath>
#include <filesystem>

namespace {
// Fixture that starts the real window on the default design files copied into the test folder,
// then opens the tension panel through its menu action and keeps it in p. Each test then reads the
// panel's grid and types into it through the helpers below.
class Tensions : public AppTest {
  protected:
    // Set by SetUp from the window's children. SetUp asserts it is non-null and visible before any
    // test body runs, so the tests use it without checking.
    PanneauTensions *p = nullptr;

    void SetUp() override {
        AppTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path data = fs::path(ZEL_SOURCE_DIR) / "data";
        // The four default files overwrite whatever an earlier run left in the folder, so start-up
        // reads the shipped design and not an edited one. None of them is a strings file, so the
        // strings start at their defaults.
        for (const char *f : {"Defaut.zlm", "Defaut.cla", "Defaut.che", "DEFAUT.3d"})
            fs::copy_file(data / f, fs::path(dossier) / f, fs::copy_options::overwrite_existing);
        ASSERT_TRUE(demarre(false));
        QApplication::processEvents();
        // Closes the gesture left open by start-up, so that later counts of the undo stack see
        // only the test's own edits.
        w->historique()->termineGeste();
        // The panel is reached as a user would reach it, through the menu action. Its label is
        // checked first, so a renamed entry fails here rather than as a missing panel.
        QAction *a = w->action(QStringLiteral("Mnu_Tensions"));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QStringLiteral("&Tensions des cordes"));
        a->trigger();
        p = w->findChild<PanneauTensions *>();
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->isVisible());
    }
    QTableWidget *g() { return p->grille(); }
    // Returns the row whose vertical header reads nom, compared as UTF-8, or -1 when no string of
    // that name has a row. Tests rely on -1 to prove a string left the table.
    int ligneDe(const char *nom) {
        for (int i = 0; i < g()->rowCount(); ++i)
            if (g()->verticalHeaderItem(i)->text() == QString::fromUtf8(nom)) return i;
        return -1;
    }
    // The chanterelle from the nut's top to the bridge's top, as the profile draws it.
    static QString longueurChanterelle() {
        // Half of DefC_LV is one leg and the bridge-top minus nut-top height is the other. For
        // example, legs of 300 and 40 give 302.655…, written as 302.7 with one decimal, the form
        // the grid cell is compared against.
        return QString::number(
            std::hypot(valD(Param::DefC_LV) / 2, valD(Param::DefHChevalet) - valD(Param::DefHSillet)), 'f',
            1);
    }
    // Types into a cell as the editor would commit it, as one gesture.
    void tape(int ligne, int col, const QString &texte) {
        // Setting the text runs the panel's own handling of the edit. termineGeste then closes it,
        // so each call is exactly one undo step, which the undo counts in later tests depend on.
        g()->item(ligne, col)->setText(texte);
        w->historique()->termineGeste();
    }
};
} // namespace

TEST_F(Tensions, OneRowPerStringUnderItsHeadingWithTheColumnsAndTheTotal) {
    const QStringList colonnes = {QStringLiteral("Note"),
                                  QString::fromUtf8("Fréq. (Hz)"),
                                  QStringLiteral("Long. vib. (mm)"),
                                  QString::fromUtf8("Matériau"),
                                  QString::fromUtf8("Diamètre (mm)"),
                                  QStringLiteral("g/m"),
                                  QStringLiteral("Tension (kg)"),
                                  QStringLiteral("Tension (N)"),
                                  QString::fromUtf8("Tension visée (kg)")};
    // The count is checked before the headers, so a missing column fails once instead of asking
    // for a header past the last column.
    ASSERT_EQ(g()->columnCount(), colonnes.size());
    for (int c = 0; c < colonnes.size(); ++c)
        EXPECT_EQ(g()->horizontalHeaderItem(c)->text(), colonnes[c]);
    const TableTensions &t = p->table();
    // The grid shows exactly the rows of the computed table, with none filtered out or added.
    ASSERT_EQ(g()->rowCount(), t.nombre);
    EXPECT_EQ(ligneDe("Chanterelle 1"), 0);
    EXPECT_EQ(ligneDe("Chanterelle 2"), 1);
    // Side strings 1 to 8 have a row exactly when their CordeChevX entry is nonzero; index 0 of
    // that array is not checked here.
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(ligneDe(nomCorde(indexCordeLaterale(i))) >= 0,
                  D.CordeChevX[static_cast<std::size_t>(i)] != 0)
            << i;
    // The defaults: chanterelles SOL 3 in gut 0.80 mm at the keyboard's length.
    EXPECT_EQ(g()->item(0, PanneauTensions::ColNote)->text(), QStringLiteral("SOL 3"));
    // Frequencies are shown with one decimal and diameters with two.
    EXPECT_EQ(g()->item(0, PanneauTensions::ColFreq)->text(), QStringLiteral("392.0"));
    EXPECT_EQ(g()->item(0, PanneauTensions::ColDiametre)->text(), QStringLiteral("0.80"));
    EXPECT_EQ(p->materiau(0)->currentText(), QStringLiteral("Boyau"));
    EXPECT_EQ(g()->item(0, PanneauTensions::ColLongueur)->text(), longueurChanterelle());
    EXPECT_EQ(p->total()->text(), QStringLiteral("Total : %1 kg").arg(t.totalKg, 0, 'f', 1));
    // The g/m cell takes text only for a wound string.
    EXPECT_FALSE(g()->item(0, PanneauTensions::ColGm)->flags() & Qt::ItemIsEditable);
    // Bour.1 may be absent from the design, so the wound-string checks run only when it has a row.
    if (const int b = ligneDe("Bour.1"); b >= 0) {
        EXPECT_EQ(p->materiau(b)->currentText(), QString::fromUtf8("Filé"));
        EXPECT_TRUE(g()->item(b, PanneauTensions::ColGm)->flags() & Qt::ItemIsEditable);
    }
    // A side string taken away in the bridge grid leaves the table at the next redraw.
    int i = 8;
    // Walks down from 8 to the highest side string that exists, so that removing it is a real
    // change to the table.
    while (i > 0 && D.CordeChevX[static_cast<std::size_t>(i)] == 0)
        --i;
    ASSERT_GT(i, 0);
    const int lignes = g()->rowCount();
    // A "0" in row 1 of the bridge grid removes that string. dessine rebuilds the table, which
    // then has one row fewer and no row under that string's name.
    D.GrilleB[1][static_cast<std::size_t>(i)] = "0";
    dessine();
    EXPECT_EQ(g()->rowCount(), lignes - 1);
    EXPECT_EQ(ligneDe(nomCorde(indexCordeLaterale(i))), -1);
    // A slider step of the vibrating length shows at once.
    ASSERT_TRUE(setParam(Param::DefC_LV, val(Param::DefC_LV) + 10));
    EXPECT_EQ(g()->item(1, PanneauTensions::ColLongueur)->text(), longueurChanterelle());
}

TEST_F(Tensions, BadValuesAreRefusedWithTheirRangeAndTheCellKeepsItsValue) {
    const ReglagesCordes avant = D.Cordes;
    // Each case types one text into row 0's column. It covers a note name not recognised, a note
    // outside the frequency range, diameters that are zero, too large, enormous or not a number, a
    // length that is negative or zero, and a target above the range.
    const struct {
        int col;
        const char *texte, *message;
    } cas[] = {{PanneauTensions::ColNote, "H 3", "Note refus\xC3\xA9"},
               {PanneauTensions::ColNote, "DO 6", "de 20 \xC3\xA0 2 000 Hz"},
               {PanneauTensions::ColDiametre, "0", "de 0,1 \xC3\xA0 3 mm"},
               {PanneauTensions::ColDiametre, "3.5", "de 0,1 \xC3\xA0 3 mm"},
               {PanneauTensions::ColDiametre, "1e308", "de 0,1 \xC3\xA0 3 mm"},
               {PanneauTensions::ColDiametre, "abc", "de 0,1 \xC3\xA0 3 mm"},
               {PanneauTensions::ColLongueur, "-5", "Longueur refus\xC3\xA9"},
               {PanneauTensions::ColLongueur, "0", "Longueur refus\xC3\xA9"},
               {PanneauTensions::ColVisee, "60", "de 0,5 \xC3\xA0 50 kg"}};
    // The cell must still show its old text after each try, so the value is refused before the
    // model changes. The message must quote the range or the reason.
    for (const auto &c : cas) {
        const QString ancien = g()->item(0, c.col)->text();
        tape(0, c.col, QString::fromUtf8(c.texte));
        EXPECT_EQ(g()->item(0, c.col)->text(), ancien) << c.texte;
        EXPECT_TRUE(p->refus()->isVisible()) << c.texte;
        EXPECT_TRUE(p->refus()->text().contains(QString::fromUtf8(c.message))) << c.texte;
    }
    const int b = ligneDe("Bour.1");
    ASSERT_GE(b, 0);
    // A winding heavier than any metal on its gauge, or lighter than any string.
    for (const char *gm : {"0", "40", "0.5"}) {
        // Every one of these g/m values is refused with a density range rather than a g/m range.
        tape(b, PanneauTensions::ColGm, QString::fromUtf8(gm));
        EXPECT_TRUE(p->refus()->text().contains(QString::fromUtf8("densité de 500 à 20 000 kg/m³"))) << gm;
    }
    // No refused value reaches D.Cordes or the undo stack: the settings compare equal to the
    // snapshot and no step was pushed.
    EXPECT_EQ(D.Cordes, avant);
    EXPECT_EQ(w->historique()->pile().count(), 0);
    // An accepted value clears the message.
    tape(0, PanneauTensions::ColNote, QStringLiteral("la 3"));
    EXPECT_FALSE(p->refus()->isVisible());
    EXPECT_EQ(g()->item(0, PanneauTensions::ColNote)->text(), QStringLiteral("LA 3"));
    EXPECT_EQ(g()->item(0, PanneauTensions::ColFreq)->text(), QStringLiteral("440.0"));
}

TEST_F(Tensions, ATypedLengthOverridesInItalicsUntilItsTextIsDeleted) {
    const QString calculee = g()->item(0, PanneauTensions::ColLongueur)->text();
    // A typed 350 becomes an override for row 0 only. It is shown with one decimal and in italics,
    // while row 1 keeps its computed length in roman.
    tape(0, PanneauTensions::ColLongueur, QStringLiteral("350"));
    QTableWidgetItem *it = g()->item(0, PanneauTensions::ColLongueur);
    EXPECT_EQ(it->text(), QStringLiteral("350.0"));
    EXPECT_TRUE(it->font().italic());
    EXPECT_FALSE(g()->item(1, PanneauTensions::ColLongueur)->font().italic());
    // The worked example: SOL 3 in gut 1.00 mm over 350 mm pulls 76.9 N, 7.8 kg.
    tape(0, PanneauTensions::ColDiametre, QStringLiteral("1"));
    EXPECT_EQ(g()->item(0, PanneauTensions::ColN)->text(), QStringLiteral("76.9"));
    EXPECT_EQ(g()->item(0, PanneauTensions::ColKg)->text(), QStringLiteral("7.8"));
    // The keyboard's length no longer moves it.
    ASSERT_TRUE(setParam(Param::DefC_LV, val(Param::DefC_LV) + 20));
    EXPECT_EQ(g()->item(0, PanneauTensions::ColLongueur)->text(), QStringLiteral("350.0"));
    // Empty text removes the override. The cell returns to roman and to the profile length, which
    // now includes the +20 step, so it differs from the value read before the override.
    tape(0, PanneauTensions::ColLongueur, QString());
    EXPECT_FALSE(g()->item(0, PanneauTensions::ColLongueur)->font().italic());
    EXPECT_EQ(g()->item(0, PanneauTensions::ColLongueur)->text(), longueurChanterelle());
    EXPECT_NE(g()->item(0, PanneauTensions::ColLongueur)->text(), calculee);
}

TEST_F(Tensions, EditsAreUndoableAndMarkTheInstrumentUnsaved) {
    // The instrument starts without the unsaved mark.
    EXPECT_FALSE(w->garde().modifie(FichierVielle));
    // One diameter edit reaches D.Cordes, marks only the instrument file (not the keyboard file)
    // as unsaved, and pushes one undo step.
    tape(0, PanneauTensions::ColDiametre, QStringLiteral("0.9"));
    EXPECT_DOUBLE_EQ(D.Cordes[0].diametre, 0.9);
    EXPECT_TRUE(w->garde().modifie(FichierVielle));
    EXPECT_FALSE(w->garde().modifie(FichierClavier));
    EXPECT_EQ(w->historique()->pile().count(), 1);
    // A material chosen from the list is a step too.
    QComboBox *m = p->materiau(1);
    // setCurrentIndex does not emit activated, which Qt emits only for a user's choice. Emitting
    // it by hand stands for the pick, and termineGeste closes it as a second step.
    m->setCurrentIndex(1);
    emit m->activated(1);
    w->historique()->termineGeste();
    EXPECT_EQ(D.Cordes[1].materiau, Materiau::Nylon);
    EXPECT_EQ(w->historique()->pile().count(), 2);
    // Undo goes back in reverse order: first the material, with the combo box updated, then the
    // diameter, with the cell re-formatted to two decimals. After both the unsaved mark is gone,
    // so the mark follows the stack rather than whether any edit ever happened.
    w->historique()->annule();
    EXPECT_EQ(D.Cordes[1].materiau, Materiau::Boyau);
    EXPECT_EQ(p->materiau(1)->currentText(), QStringLiteral("Boyau"));
    w->historique()->annule();
    EXPECT_DOUBLE_EQ(D.Cordes[0].diametre, 0.8);
    EXPECT_EQ(g()->item(0, PanneauTensions::ColDiametre)->text(), QStringLiteral("0.80"));
    EXPECT_FALSE(w->garde().modifie(FichierVielle));
}

TEST_F(Tensions, SavedBesideTheInstrumentAndFoundAgainOnOpening) {
    tape(0, PanneauTensions::ColNote, QStringLiteral("LA 3"));
    tape(1, PanneauTensions::ColLongueur, QStringLiteral("333.5"));
    const ReglagesCordes edites = D.Cordes;
    // The scripted dialog answers the save with Essai.zlm. The strings file is written beside it
    // with the same base name and the .cordes extension.
    dlg.reponsesEnregistrer.push_back(dossier + "Essai.zlm");
    w->enregistrerVielleSous();
    ASSERT_TRUE(QFile::exists(QString::fromStdString(dossier + "Essai.cordes")));
    EXPECT_FALSE(w->garde().modifie(FichierVielle));
    EXPECT_FALSE(w->windowTitle().contains(QStringLiteral("Essai.zlm*")));

    // Another design opened, then this one again.
    dlg.reponsesOuvrir.push_back(dossier + "Defaut.zlm");
    w->ouvrirVielle();
    EXPECT_EQ(D.Cordes, reglagesCordesDefaut());
    EXPECT_EQ(g()->item(0, PanneauTensions::ColNote)->text(), QStringLiteral("SOL 3"));
    dlg.reponsesOuvrir.push_back(dossier + "Essai.zlm");
    // Reopening the saved design restores the edited strings, override included, and leaves the
    // instrument without the unsaved mark.
    w->ouvrirVielle();
    EXPECT_EQ(D.Cordes, edites);
    EXPECT_EQ(g()->item(0, PanneauTensions::ColNote)->text(), QStringLiteral("LA 3"));
    EXPECT_FALSE(w->garde().modifie(FichierVielle));

    // A file that cannot be read: the design opens with the defaults, and says so.
    {
        QFile f(QString::fromStdString(dossier + "Essai.cordes"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("Chanterelle 1 = SOL 3 ; Acier ; 0.8 ; 0 ; auto\n");
    }
    // Cleared so that exactly the one message from this open is counted.
    dlg.messages.clear();
    dlg.reponsesOuvrir.push_back(dossier + "Essai.zlm");
    w->ouvrirVielle();
    EXPECT_EQ(D.CheminVielle, dossier + "Essai.zlm");
    EXPECT_EQ(D.Cordes, reglagesCordesDefaut());
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_NE(dlg.messages[0].find("Essai.cordes ne peut \xC3\xAAtre lu (ligne 1)"), std::string::npos)
        << dlg.messages[0];
}

TEST_F(Tensions, TheTableWithoutAWindow) {
    tape(0, PanneauTensions::ColDiametre, QStringLiteral("1"));
    dlg.reponsesEnregistrer.push_back(dossier + "Essai.zlm");
    w->enregistrerVielleSous();
    ASSERT_TRUE(QFile::exists(QString::fromStdString(dossier + "Essai.cordes")));
    const int lignes = g()->rowCount();
    // Runs the program as its own process with HOME and XDG_CONFIG_HOME under the temporary folder
    // and DISPLAY removed, so the command must work with no window. It waits up to 60 s and
    // returns the exit code, standard output and standard error.
    auto lance = [&](const QStringList &args) {
        QProcess pr;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), tmp.path() + QStringLiteral("/maison"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.path() + QStringLiteral("/maison/.config"));
        env.remove(QStringLiteral("DISPLAY"));
        pr.setProcessEnvironment(env);
        pr.start(QStringLiteral(ZEL_PROGRAMME), args);
        EXPECT_TRUE(pr.waitForFinished(60000));
        return std::make_tuple(pr.exitCode(), QString::fromUtf8(pr.readAllStandardOutput()),
                               QString::fromUtf8(pr.readAllStandardError()));
    };
    const QString essai = QString::fromStdString(dossier + "Essai.zlm");
    auto [code, sortie, erreurs] = lance({QStringLiteral("--tensions"), QStringLiteral("--design"), essai});
    EXPECT_EQ(code, 0) << erreurs.toStdString();
    const QStringList l = sortie.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Output is one heading line, one line per grid row, then the total line.
    ASSERT_EQ(l.size(), lignes + 2) << sortie.toStdString();
    EXPECT_EQ(l[0],
              QString::fromUtf8("\uFEFFCorde;Note;Fréq. (Hz);Long. vib. (mm);Matériau;Diamètre (mm);g/m;"
                                "Tension (kg);Tension (N);Tension visée (kg);Remarque"));
    // The French output uses semicolons between fields and decimal commas, so 392.0 in the grid is
    // 392,0 here. The diameter of 1 typed before saving prints as 1,00, and the empty field after
    // it is g/m, which is empty for a gut string.
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("Chanterelle 1;SOL 3;392,0;"))) << l[1].toStdString();
    EXPECT_TRUE(l[1].contains(QStringLiteral(";Boyau;1,00;;"))) << l[1].toStdString();
    // The total line matches the panel's total with the point turned into a comma.
    EXPECT_EQ(l.last(), QStringLiteral("Total : %1 kg")
                            .arg(p->table().totalKg, 0, 'f', 1)
                            .replace(QLatin1Char('.'), QLatin1Char(',')));
    // In English: the headings, names, materials and notes, commas between
    // fields and points in numbers.
    auto [ce, se, ee] = lance({QStringLiteral("--tensions"), QStringLiteral("--design"), essai,
                               QStringLiteral("--langue"), QStringLiteral("en")});
    EXPECT_EQ(ce, 0) << ee.toStdString();
    const QStringList le = se.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(le.size(), lignes + 2) << se.toStdString();
    EXPECT_EQ(le[0],
              QString::fromUtf8("\uFEFFString,Note,Freq. (Hz),Vib. length (mm),Material,Diameter (mm),g/m,"
                                "Tension (kg),Tension (N),Target tension (kg),Remark"));
    // The English line is derived from the French one by first turning decimal commas into points,
    // then semicolons into commas. Done the other way round, the new field commas would become
    // points. Names, notes and materials are then translated.
    EXPECT_EQ(le[1], QString(l[1])
                         .replace(QLatin1Char(','), QLatin1Char('.'))
                         .replace(QLatin1Char(';'), QLatin1Char(','))
                         .replace(QStringLiteral("Chanterelle 1,SOL 3,"), QStringLiteral("Melody 1,G4,"))
                         .replace(QStringLiteral(",Boyau,"), QStringLiteral(",Gut,")));
    EXPECT_EQ(le.last(), QString(l.last())
                             .replace(QStringLiteral("Total : "), QStringLiteral("Total: "))
                             .replace(QLatin1Char(','), QLatin1Char('.')));
    // A target for every string: the gauges proposed for it.
    auto [cc, sc, ec] = lance({QStringLiteral("--tensions"), QStringLiteral("--cible"), QStringLiteral("6"),
                               QStringLiteral("--design"), essai});
    EXPECT_EQ(cc, 0) << ec.toStdString();
    const QStringList lc = sc.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lc.size(), lignes + 2) << sc.toStdString();
    for (int i = 1; i <= lignes; ++i) {
        const QStringList champs = lc[i].split(QLatin1Char(';'));
        ASSERT_EQ(champs.size(), 11) << lc[i].toStdString();
        EXPECT_EQ(champs[9], QStringLiteral("6,0")) << lc[i].toStdString();
        EXPECT_NEAR(QString(champs[7]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), 6.0, 0.25)
            << lc[i].toStdString();
    }
    // 0 and 80 are refused just as the non-number is: exit code 2, with the option named on
    // standard error.
    for (const char *cible : {"0", "80", "six"}) {
        auto [cx, sx, ex] = lance({QStringLiteral("--tensions"), QStringLiteral("--cible"),
                                   QString::fromUtf8(cible), QStringLiteral("--design"), essai});
        EXPECT_EQ(cx, 2) << cible;
        EXPECT_TRUE(ex.contains(QStringLiteral("--cible"))) << ex.toStdString();
    }
    // A string file that cannot be read fails the command, naming the file and the line.
    {
        QFile f(QString::fromStdString(dossier + "Essai.cordes"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("# r\xC3\xA9glages\nTrom.1 = DO 3 ; Boyau ; 1e308 ; 0 ; auto\n");
    }
    auto [cf, sf, ef] = lance({QStringLiteral("--tensions"), QStringLiteral("--design"), essai});
    EXPECT_EQ(cf, 2);
    // On this failure nothing at all goes to standard output.
    EXPECT_TRUE(sf.isEmpty()) << sf.toStdString();
    EXPECT_TRUE(ef.contains(QStringLiteral("Essai.cordes"))) << ef.toStdString();
    EXPECT_TRUE(ef.contains(QStringLiteral("(ligne 2)"))) << ef.toStdString();
    // Bad input as for an export.
    auto [c2, s2, e2] = lance({QStringLiteral("--tensions"), QStringLiteral("--design"),
                               QString::fromStdString(dossier + "Absente.zlm")});
    // A design that cannot be opened exits with 1, distinct from the 2 used for a bad strings file
    // or a bad option.
    EXPECT_EQ(c2, 1);
    EXPECT_TRUE(e2.contains(QStringLiteral("impossible d'ouvrir la conception")));
    // A tensions command combined with --export is refused with code 2.
    auto [c3, s3, e3] = lance({QStringLiteral("--tensions"), QStringLiteral("--export"),
                               QStringLiteral("dessus"), tmp.path() + QStringLiteral("/x.svg")});
    EXPECT_EQ(c3, 2);
}

// "Proposer les diamètres" fills each targeted string's gauge at once, as one
// undo step; the strings without a target keep theirs.
TEST_F(Tensions, ProposedGaugesAreOneUndoStep) {
    EXPECT_EQ(p->boutonProposer()->text(), QString::fromUtf8("Proposer les diamètres"));
    // A target written with a decimal comma is accepted and shown with a point.
    tape(0, PanneauTensions::ColVisee, QStringLiteral("6,5"));
    tape(2, PanneauTensions::ColVisee, QStringLiteral("7"));
    EXPECT_EQ(g()->item(0, PanneauTensions::ColVisee)->text(), QStringLiteral("6.5"));
    const ReglagesCordes avant = D.Cordes;
    const int etapes = w->historique()->pile().count();
    // The click and the closed gesture must add exactly one step to the stack, however many
    // strings were changed.
    p->boutonProposer()->click();
    w->historique()->termineGeste();
    EXPECT_EQ(w->historique()->pile().count(), etapes + 1);
    // Rows 0 and 2 had targets, so their gauges change; row 1 had none and stays equal. Row 2's
    // index into D.Cordes is read from lignes[2].corde, because table rows and string indices need
    // not match.
    EXPECT_NE(D.Cordes[0].diametre, avant[0].diametre);
    EXPECT_EQ(D.Cordes[1], avant[1]);
    const int trom = p->table().lignes[2].corde;
    EXPECT_NE(D.Cordes[static_cast<std::size_t>(trom)].diametre,
              avant[static_cast<std::size_t>(trom)].diametre);
    // Each proposed gauge brings its row's tension within 0.1 kg of the target.
    EXPECT_NEAR(g()->item(0, PanneauTensions::ColKg)->text().toDouble(), 6.5, 0.1);
    EXPECT_NEAR(g()->item(2, PanneauTensions::ColKg)->text().toDouble(), 7.0, 0.1);
    // A single undo restores every string the button changed, and the grid follows.
    w->historique()->annule();
    EXPECT_EQ(D.Cordes, avant);
    EXPECT_EQ(g()->item(0, PanneauTensions::ColDiametre)->text(), QStringLiteral("0.80"));
}

// The message of a refused value sits below the table, not over it; the CSV
// is written where the maker says, with its byte-order mark.
TEST_F(Tensions, RefusalBelowTheTableAndTheCsvExport) {
    // 9 mm is above the 3 mm limit, so the refusal label appears. processEvents then lets the
    // layout take its new size into account.
    tape(0, PanneauTensions::ColDiametre, QStringLiteral("9"));
    ASSERT_TRUE(p->refus()->isVisible());
    QApplication::processEvents();
    // The panel grew to hold the message: the table, the total, the message and
    // the bars follow one another without overlapping.
    const QWidget *ordre[] = {g(), p->total(), p->refus(), p->barres()};
    // Each widget's top must lie strictly below the bottom of the one before it: table, total,
    // message, then bars.
    for (std::size_t i = 1; i < std::size(ordre); ++i)
        EXPECT_GT(ordre[i]->geometry().top(), ordre[i - 1]->geometry().bottom())
            << ordre[i]->objectName().toStdString() << " over " << ordre[i - 1]->objectName().toStdString();
    // The label is at least as tall as its wrapped text needs at its width, so no line of the
    // message is cut off.
    EXPECT_GE(p->refus()->height(), p->refus()->heightForWidth(p->refus()->width()));

    EXPECT_EQ(p->boutonCsv()->text(), QString::fromUtf8("Exporter en CSV…"));
    const std::string chemin = dossier + "tensions.csv";
    std::vector<std::string> proposes;
    // Stands in for the file dialog: it records the proposed name and answers with the chosen
    // path.
    p->demandeFichier = [&](const DemandeFichier &d) -> std::optional<std::string> {
        proposes.push_back(d.proposition);
        return chemin;
    };
    p->boutonCsv()->click();
    ASSERT_EQ(proposes.size(), 1u);
    QFile f(QString::fromStdString(chemin));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray csv = f.readAll();
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"
                               "Corde;Note;"))
        << csv.left(40).toStdString();
    // The file holds exactly what csvTensions writes for a fresh calculation, BOM included, so the
    // button adds and removes nothing.
    EXPECT_EQ(csv.toStdString(), csvTensions(calculeTensions(), false));
    // Cancelled: nothing written.
    QFile::remove(QString::fromStdString(chemin));
    // An empty answer means the dialog was cancelled. The file was removed just before, so its
    // absence proves nothing was written.
    p->demandeFichier = [](const DemandeFichier &) -> std::optional<std::string> { return std::nullopt; };
    p->boutonCsv()->click();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(chemin)));
}

// A side string that passes beside a narrow body: a dash for its length, the
// reason in its tooltip, no tension.
TEST_F(Tensions, AStringWithoutAnEndSaysWhyInItsRow) {
    // Turns off CrosseTrad and shrinks every DY value to a fifth, narrowing the body so that some
    // side strings find no end.
    D.CrosseTrad = false;
    for (auto *a : {&D.PtDY, &D.DepDY, &D.ArrDY})
        for (auto &y : *a)
            y *= 0.2f;
    entreesModifiees();
    p->rafraichit();
    int sansFin = 0;
    // Starts at row 2, after the two chanterelles. Each row whose length is a dash must carry
    // RaisonSansFin as its tooltip and have an empty kg cell.
    for (int i = 2; i < g()->rowCount(); ++i) {
        if (g()->item(i, PanneauTensions::ColLongueur)->text() != QString::fromUtf8("—")) continue;
        ++sansFin;
        EXPECT_EQ(g()->item(i, PanneauTensions::ColLongueur)->toolTip(), QString::fromUtf8(RaisonSansFin));
        EXPECT_TRUE(g()->item(i, PanneauTensions::ColKg)->text().isEmpty());
    }
    EXPECT_GT(sansFin, 0);
}

// Resting the pointer on a side string in the rear view names it with its
// speaking length and tension; a string no longer drawn is not found.
TEST_F(Tensions, TheRearViewNamesTheStringUnderThePointer) {
    // Shows the rear tab with contours 0 to 4 turned on, which draws the bridges and the side
    // strings.
    w->SSTab1()->setCurrentIndex(OngletArriere);
    for (int n = 0; n < 5; ++n) setEtatContour(n, 1);
    dessineOnglet(OngletArriere);
    QApplication::processEvents();
    ViewWidget *vue = ViewWidget::deOnglet(OngletArriere);
    ASSERT_NE(vue, nullptr);
    // tol is the width of 6 pixels in user units, measured as the distance between two mapped
    // points.
    const double tol = std::fabs(vue->versUtilisateur({6, 0}).x() - vue->versUtilisateur({0, 0}).x());
    // Every string the view drew is found somewhere under the pointer.
    std::vector<QPoint> sur(9);
    std::vector<bool> trouve(9, false);
    // Scans every second pixel with a third of tol and keeps the first pixel found for each
    // string.
    for (int py = 0; py < vue->height(); py += 2)
        for (int px = 0; px < vue->width(); px += 2) {
            const QPointF u = vue->versUtilisateur(QPointF(px, py));
            const int f = cordeDessineeSous(u.x(), u.y(), tol / 3);
            if (f > 0 && !trouve[static_cast<std::size_t>(f)]) trouve[static_cast<std::size_t>(f)] = true, sur[static_cast<std::size_t>(f)] = {px, py};
        }
    const TableTensions t = calculeTensions();
    int vues = 0;
    for (int f = 1; f <= 8; ++f) {
        if (!trouve[static_cast<std::size_t>(f)]) continue;
        ++vues;
        // The expected text comes from the same length and table that the tooltip should use,
        // found by matching the string's index.
        const LongueurParlante l = longueurParlante(indexCordeLaterale(f));
        const LigneTension *ligne = nullptr;
        for (int i = 0; i < t.nombre; ++i)
            if (t.lignes[static_cast<std::size_t>(i)].corde == indexCordeLaterale(f)) ligne = &t.lignes[static_cast<std::size_t>(i)];
        ASSERT_NE(ligne, nullptr) << f;
        ASSERT_GT(l.mm, 0) << f;
        // A tooltip event at the found pixel must name the string, give its length with one
        // decimal and its tension in kg with two decimals, and give the kg times GraviteStandard
        // in newtons with one decimal.
        QHelpEvent aide(QEvent::ToolTip, sur[static_cast<std::size_t>(f)], vue->mapToGlobal(sur[static_cast<std::size_t>(f)]));
        QApplication::sendEvent(vue, &aide);
        const QString attendu = QString::fromUtf8(ligne->nom) + QStringLiteral(" : ") + QString::number(l.mm, 'f', 1) +
                                QStringLiteral(" mm, ") + QString::number(ligne->tensionKg, 'f', 2) + QStringLiteral(" kg (") +
                                QString::number(ligne->tensionKg * GraviteStandard, 'f', 1) + QStringLiteral(" N)");
        EXPECT_EQ(QToolTip::text(), attendu) << f;
    }
    EXPECT_GE(vues, 2); // at least a trumpet and a drone on the default design
    // Far from every string: no tooltip.
    QHelpEvent ailleurs(QEvent::ToolTip, QPoint(2, 2), vue->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(vue, &ailleurs);
    QElapsedTimer attente; // the tooltip fades out on its own timer
    attente.start();
    while (QToolTip::isVisible() && attente.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(QToolTip::isVisible());
    // Bridges hidden: the strings are not drawn, and not found.
    for (int n = 0; n < 5; ++n) setEtatContour(n, 0);
    // With contours off and the tab redrawn, the same points find no string even with the full
    // tol, so the lookup uses what was drawn and not the design.
    dessineOnglet(OngletArriere);
    for (int f = 1; f <= 8; ++f)
        if (trouve[static_cast<std::size_t>(f)]) {
            const QPointF u = vue->versUtilisateur(QPointF(sur[static_cast<std::size_t>(f)]));
            EXPECT_EQ(cordeDessineeSous(u.x(), u.y(), tol), 0) << f;
        }
}
