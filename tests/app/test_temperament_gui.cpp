// The temperament on the "Clavier" tab and on the command line: a choice moves
// the tangents and undo puts them back, a bad Scala file is refused with its
// line and leaves the design alone, and `zelmaro --clavier` prints the table.
#include "app/edit_history.h"
#include "app_fixture.h"
#include "geometry/keyboard_scale.h"
#include "keyboard/keyboard_panel.h"

#include <QComboBox>
#include <QProcess>
#include <QTableWidget>
#include <QUndoStack>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {
// Werckmeister III as a Scala file gives it, in cents.
const char *const WerckmeisterScl = "! werck3.scl\n"
                                    "Werckmeister III\n"
                                    " 12\n"
                                    " 90.225\n 192.180\n 294.135\n 390.225\n 498.045\n 588.270\n"
                                    " 696.090\n 792.180\n 888.270\n 996.090\n 1092.180\n 2/1\n";
// A fault on line 5: a pitch that is neither cents nor a ratio.
const char *const MauvaisScl = "! faux.scl\nFaux\n 12\n 100.0\n cent\n";

// The file is opened in binary mode, so "\n" is written as is. The temporary stream is closed at
// the end of the statement, so the file is complete before the next line reads it.
void ecrit(const std::string &chemin, const std::string &texte) { std::ofstream(chemin, std::ios::binary) << texte; }

// Collects the tangent position of every key, from index 0 to val(Param::DefC_NbNotes) - 1. Index
// k is key k + 1, so index 6 is key 7. Comparing two such vectors with == checks every key
// exactly, with no tolerance.
std::vector<double> tangentes() {
    std::vector<double> v;
    for (int k = 0; k < val(Param::DefC_NbNotes); ++k) v.push_back(PosTangente(k));
    return v;
}

// Each test starts a window on a copy of the default design and holds the keyboard panel that owns
// the temperament list.
class TemperamentGui : public AppTest {
  protected:
    KeyboardPanel *p = nullptr;
    void SetUp() override {
        AppTest::SetUp();
        copieDefautDuProjet();
        ASSERT_TRUE(demarre(false));
        QApplication::processEvents();
        // Closes whatever gesture start-up left open, so that the test's first choice begins a
        // step of its own.
        w->historique()->termineGeste();
        // The panel has no meta-object of its own: found through its list.
        auto *choix = w->findChild<QComboBox *>(QStringLiteral("ChoixTemperament"));
        ASSERT_NE(choix, nullptr);
        // dynamic_cast gives null if the list's parent is not a KeyboardPanel, and the next
        // assertion stops the test in that case.
        p = dynamic_cast<KeyboardPanel *>(choix->parentWidget());
        ASSERT_NE(p, nullptr);
    }
    // A choice in a list, as one gesture of the user's.
    void choisit(QComboBox *c, int index) {
        // setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice.
        // The signal is emitted by hand so that the panel's handlers run. Events are then
        // processed and the gesture is closed, so each call makes at most one undo step.
        c->setCurrentIndex(index);
        emit c->activated(index);
        QApplication::processEvents();
        w->historique()->termineGeste();
    }
};
} // namespace

// Equal temperament, then meantone, then another tonic, then two undos that retrace the same path
// back to the start.
TEST_F(TemperamentGui, AChoiceMovesTheTangentsAndUndoPutsThemBack) {
    const std::vector<double> egales = tangentes();
    // At least 12 keys are needed so that indices 3 and 6, used below, exist.
    ASSERT_GE(egales.size(), 12u);
    // The table has one row per key, in the same order as tangentes().
    ASSERT_EQ(p->tableTouches()->rowCount(), static_cast<int>(egales.size()));
    // Column 4 is the deviation in cents, written with a decimal comma. It is zero for every key
    // in equal temperament.
    EXPECT_EQ(p->tableTouches()->item(0, 4)->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(p->choixTonique()->isEnabled());

    // The enum value is used directly as the list index, so the list's order must follow
    // ChoixTemperament.
    choisit(p->choixTemperament(), static_cast<int>(ChoixTemperament::Mesotonique4));
    EXPECT_EQ(D.TemperamentClavier.choix, ChoixTemperament::Mesotonique4);
    // Built on the open string's note, the meantone's fifth (key 7) is 5^(1/4) over it.
    EXPECT_NEAR(RapportTouche(6), std::pow(5.0, 0.25), 1e-12);
    const std::vector<double> mesotoniques = tangentes();
    // A tangent stops the string at L / r, so it stands at L * (1 - 1/r). With r = 5^(1/4) ≈
    // 1.49535, this is about 0.3313 L from the nut.
    EXPECT_NEAR(mesotoniques[6], LongueurVibrante() * (1 - 1 / std::pow(5.0, 0.25)), 1e-9);
    EXPECT_NE(mesotoniques[3], egales[3]);
    // The table shows how far the fifth moved: 696.58 - 700 cents.
    EXPECT_EQ(p->tableTouches()->item(6, 4)->text(), QStringLiteral("-3,42"));
    EXPECT_TRUE(w->garde().modifie(FichierClavier));

    // (DefC_Nom + 5) % 12 picks the note five semitones above the open string's note, wrapping
    // past 11. For example, 9 gives index 2.
    choisit(p->choixTonique(), (val(Param::DefC_Nom) + 5) % 12);
    EXPECT_NE(tangentes(), mesotoniques);

    // Undo runs in reverse order: first the tonic change comes off and the meantone tangents
    // return exactly, then the temperament itself.
    w->historique()->annule();
    EXPECT_EQ(tangentes(), mesotoniques);
    w->historique()->annule();
    EXPECT_TRUE(D.TemperamentClavier.egal());
    EXPECT_EQ(tangentes(), egales);
    // Index 0 is equal temperament, as the egal() check just above shows.
    EXPECT_EQ(p->choixTemperament()->currentIndex(), 0);
    // Back at the starting state, the keyboard file no longer counts as modified.
    EXPECT_FALSE(w->garde().modifie(FichierClavier));
}

TEST_F(TemperamentGui, ScalaFilesChosenOrRefusedWithTheirLine) {
    const std::string bon = dossier + "werck3.scl", mauvais = dossier + "faux.scl";
    ecrit(bon, WerckmeisterScl);
    ecrit(mauvais, MauvaisScl);
    const std::vector<double> egales = tangentes();
    // Taken before the bad file is tried, so that the test can show a refused file adds no step.
    const int pas = w->historique()->pile().count();

    // The scripted open dialog returns the bad file when Scala is chosen.
    dlg.reponsesOuvrir = {mauvais};
    choisit(p->choixTemperament(), static_cast<int>(ChoixTemperament::Scala));
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_NE(dlg.messages[0].find("faux.scl"), std::string::npos) << dlg.messages[0];
    EXPECT_NE(dlg.messages[0].find("ligne 5"), std::string::npos) << dlg.messages[0];
    EXPECT_TRUE(D.TemperamentClavier.egal());
    EXPECT_EQ(tangentes(), egales);
    // After the refusal the list falls back to index 0, and the design is left untouched.
    EXPECT_EQ(p->choixTemperament()->currentIndex(), 0);
    EXPECT_EQ(w->historique()->pile().count(), pas);

    dlg.reponsesOuvrir = {bon};
    choisit(p->choixTemperament(), static_cast<int>(ChoixTemperament::Scala));
    ASSERT_EQ(D.TemperamentClavier.choix, ChoixTemperament::Scala);
    EXPECT_EQ(D.TemperamentClavier.nom, "Werckmeister III");
    // cents[7] holds the file's seventh listed pitch, 696.090, so index 0 stands for the unison
    // ahead of the listed pitches.
    EXPECT_NEAR(D.TemperamentClavier.cents[7], 696.090, 1e-9);
    EXPECT_NE(tangentes(), egales);
    // An accepted file adds exactly one step.
    EXPECT_EQ(w->historique()->pile().count(), pas + 1);
}

TEST(TemperamentLigneDeCommande, TheKeyboardTableAsCsv) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string d = tmp.path().toStdString() + "/";
    // The four default files are copied into the temporary folder, which is the folder the
    // --design argument points into.
    for (const char *f : {"Defaut.zlm", "Defaut.cla", "Defaut.che", "DEFAUT.3d"})
        std::filesystem::copy_file(std::string(ZEL_SOURCE_DIR "/data/") + f, d + f);
    ecrit(d + "werck3.scl", WerckmeisterScl);
    ecrit(d + "faux.scl", MauvaisScl);
    // Runs the program with HOME and XDG_CONFIG_HOME inside the temporary folder, so settings are
    // read and written there. It always passes "--langue fr", so messages match the French texts
    // below. It waits up to 60 s and returns the exit code, standard output and standard error.
    auto lance = [&](const QStringList &args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), tmp.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.path() + QStringLiteral("/.config"));
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZEL_PROGRAMME), QStringList{QStringLiteral("--langue"), QStringLiteral("fr")} + args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::make_tuple(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                               QString::fromUtf8(p.readAllStandardError()));
    };
    const QString design = QString::fromStdString(d + "Defaut.zlm");
    const QString clavier = QStringLiteral("--clavier"), opt = QStringLiteral("--temperament");

    // Faults: the Scala file's line and reason, or the option out of place.
    struct Cas {
        QStringList args;
        int code;
        QString message;
    };
    // Every fault exits with code 2, writes its reason to standard error and prints nothing on
    // standard output.
    const Cas fautes[] = {
        {{clavier, opt, QString::fromStdString(d + "faux.scl"), QStringLiteral("--design"), design},
         2,
         QStringLiteral("ligne 5 : hauteur illisible")},
        {{clavier, opt, QString::fromStdString(d + "absent.scl"), QStringLiteral("--design"), design},
         2,
         QStringLiteral("absent.scl")},
        {{opt, QString::fromStdString(d + "werck3.scl"), QStringLiteral("--design"), design},
         2,
         QStringLiteral("--temperament ne sert qu'avec --clavier")},
        {{clavier, QStringLiteral("--tensions"), QStringLiteral("--design"), design}, 2, QStringLiteral("--clavier ne va pas")},
    };
    for (const Cas &c : fautes) {
        const auto [code, sortie, erreurs] = lance(c.args);
        EXPECT_EQ(code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(erreurs.contains(c.message)) << erreurs.toStdString();
        EXPECT_TRUE(sortie.isEmpty()) << sortie.toStdString();
    }

    // Equal temperament: the tangents where the formula has always put them.
    const auto [ce, egal, ee] = lance({clavier, QStringLiteral("--design"), design});
    ASSERT_EQ(ce, 0) << ee.toStdString();
    QStringList lignes = egal.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lignes.size(), 13);
    EXPECT_EQ(lignes[0], QString::fromUtf8("\xEF\xBB\xBFTouche;Note;Rapport;Position (mm);Écart (cents);Décalage (mm)"));
    // The same design is loaded in this process so that L can be computed locally.
    ResetDesign();
    D.CheminInitial = d;
    ASSERT_EQ(OuvrirVielleComplete(d + "Defaut.zlm"), 0);
    const double L = LongueurVibrante();
    for (int k = 0; k < 12; ++k) {
        const QStringList c = lignes[k + 1].split(QLatin1Char(';'));
        ASSERT_EQ(c.size(), 6) << lignes[k + 1].toStdString();
        EXPECT_EQ(c[0].toInt(), k + 1);
        // Column 3 is L * (1 - 2^(-(k+1)/12)) rounded to two decimals with a comma. For k = 11
        // this is L * (1 - 0.5), so the octave sits at half the string.
        EXPECT_EQ(c[3], QString::number(L * (1 - std::pow(0.5, (k + 1) / 12.0)), 'f', 2).replace('.', ','));
        EXPECT_EQ(c[4], QStringLiteral("0,00"));
        EXPECT_EQ(c[5], QStringLiteral("0,00"));
    }

    // Werckmeister III from the file, built on the open string: the fifth (key 7) 3.91 cents narrow.
    const auto [cw, werck, ew] = lance({clavier, opt, QString::fromStdString(d + "werck3.scl"), QStringLiteral("--design"), design});
    ASSERT_EQ(cw, 0) << ew.toStdString();
    lignes = werck.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lignes.size(), 13);
    const QStringList quinte = lignes[7].split(QLatin1Char(';'));
    // The ratio is printed with five decimals.
    EXPECT_EQ(quinte[2], QStringLiteral("1,49493")); // 2^(696.09/1200)
    // 696.09 - 700 gives -3.91.
    EXPECT_EQ(quinte[4], QStringLiteral("-3,91"));
    // A smaller ratio r makes L * (1 - 1/r) smaller than the equal position, so the offset comes
    // out negative.
    EXPECT_LT(QString(quinte[5]).replace(',', '.').toDouble(), 0) << "a narrow fifth's tangent stands nearer the nut";
    // Clears the design loaded here, so that later tests in this process start from the reset
    // state.
    ResetDesign();
}
