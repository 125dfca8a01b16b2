// Start-up and the file commands when a file cannot be written or read: the
// program goes on with what it could do, says what failed, and claims nothing
// that did not happen.
#include "../app/app_fixture.h"

#include <QAction>
#include <QFile>

#include <filesystem>
#include <functional>

namespace {

// Caption for the three default files with nothing unsaved. The loops put it back before each
// command, so an error caption can only come from that command and not from an earlier case.
const QString TitreDefauts = QStringLiteral("VIELLE: Defaut.zlm   CLAVIER: Defaut.cla  CHEVALETS: Defaut.che");

// Whole contents of the file, or an empty array when it cannot be opened. Before-and-after
// comparisons therefore also work on a missing file.
QByteArray contenu(const std::string &chemin) {
    QFile f(QString::fromStdString(chemin));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Read-only by its permission bits: the saves refuse such a file even for a
// user (root) whom the system would let write it.
void lectureSeule(const std::string &chemin) {
    namespace fs = std::filesystem;
    // With no options, std::filesystem::permissions replaces the bits, so every write bit goes and
    // only read stays, for owner, group and others.
    fs::permissions(chemin, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

} // namespace

TEST_F(AppTest, DefautEnLectureSeuleAuPremierDemarrage) {
    // The default instrument names files that are not there, and cannot be rewritten.
    ecritDefauts(dossier, "Ailleurs.cla", "Ailleurs.che");
    // The instrument file is made read-only before anything else. The links it holds
    // ("Ailleurs.cla", "Ailleurs.che") differ from the default names that start-up will apply.
    const std::string zlm = dossier + "Defaut.zlm";
    lectureSeule(zlm);
    const QByteArray avant = contenu(zlm);
    // Proves the rewrite really fails and leaves the bytes as they were. Without this, the later
    // checks that the file kept its contents would pass vacuously.
    ASSERT_NE(EcritLiensVielle(zlm, dossier + "Defaut.cla", dossier + "Defaut.che"), 0)
        << "the write-back of the links must fail here, or this test shows nothing";
    ASSERT_EQ(contenu(zlm), avant);

    regle("Chemin_initial", dossier);
    // The first recent entry has no file name and an empty path. The expectations below show that
    // start-up then falls back to Defaut.zlm in Chemin_initial.
    regle("Fichier1", "&1");
    regle("chemin1", "");
    ASSERT_TRUE(nouvelleFenetre()) << "a read-only default file must not stop the program";
    // No folder was proposed to the user, so start-up did not stop to ask where the designs are.
    EXPECT_TRUE(dlg.dossiersProposes.empty());
    // The default links apply in memory; the file keeps its own.
    EXPECT_EQ(D.CheminVielle, zlm);
    EXPECT_EQ(D.CheminClavier, dossier + "Defaut.cla");
    EXPECT_EQ(D.CheminChevalets, dossier + "Defaut.che");
    EXPECT_EQ(w->windowTitle(), TitreDefauts);
    EXPECT_EQ(contenu(zlm), avant);
    // On disk the instrument still links Ailleurs.cla, while memory holds dossier + "Defaut.cla".
    EXPECT_EQ(lienClavierDe(zlm), "Ailleurs.cla");
    EXPECT_EQ(w->recents().item(1).chemin, zlm);
    // Chargement back at 0 means loading finished and the views are not left frozen.
    EXPECT_EQ(D.Chargement, 0);
}

TEST_F(AppTest, ChargementsRatesDuClavierEtDesChevalets) {
    ASSERT_TRUE(demarre());
    // A 10-byte file serves as a truncated keyboard file, and its copy as a truncated bridge file.
    // Each table row pairs a menu action and a file with the error number the caption must show:
    // 53 for a missing file, 62 for one cut short. The last row opens the short keyboard file as
    // an instrument.
    QFile court(QString::fromStdString(dossier + "Court.cla"));
    ASSERT_TRUE(court.open(QIODevice::WriteOnly));
    court.write(QByteArray(10, 'x'));
    court.close();
    ASSERT_TRUE(QFile::copy(QString::fromStdString(dossier + "Court.cla"),
                            QString::fromStdString(dossier + "Court.che")));
    struct Cas {
        const char *action, *fichier;
        int erreur;
    };
    const Cas cas[] = {{"Mnu_OuvrirClavier", "Absent.cla", 53},   {"Mnu_OuvrirClavier", "Court.cla", 62},
                       {"Mnu_OuvrirChevalets", "Absent.che", 53}, {"Mnu_OuvrirChevalets", "Court.che", 62},
                       {"Mnu_OuvrirVielle", "Court.cla", 62}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.fichier);
        w->setWindowTitle(TitreDefauts);
        // Queued answer for the open dialog that the action is about to show.
        dlg.reponsesOuvrir.push_back(dossier + c.fichier);
        w->action(c.action)->trigger();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("**************ERREUR********  %1").arg(c.erreur));
        EXPECT_EQ(D.Chargement, 0) << "a failed load must not leave the views frozen";
        // The failed load leaves all three links and the one-entry recent list as start-up set
        // them.
        EXPECT_EQ(D.CheminVielle, dossier + "Defaut.zlm");
        EXPECT_EQ(D.CheminClavier, dossier + "Defaut.cla");
        EXPECT_EQ(D.CheminChevalets, dossier + "Defaut.che");
        EXPECT_EQ(w->recents().nombre(), 1);
    }
    // The sliders redraw again after the failures.
    EXPECT_TRUE(setParam(Param::DefC_LV, 701));
    EXPECT_EQ(D.Chargement, 0);
}

TEST_F(AppTest, EnregistrementsSimplesRatesSontSignales) {
    ASSERT_TRUE(demarre());
    // Work on copies, so that the plain saves are not refused for their default names.
    copie("Defaut.zlm", "A.zlm");
    copie("Defaut.cla", "K.cla");
    copie("Defaut.che", "C.che");
    dlg.reponsesOuvrir = {dossier + "A.zlm", dossier + "K.cla", dossier + "C.che"};
    for (const char *a : {"Mnu_OuvrirVielle", "Mnu_OuvrirClavier", "Mnu_OuvrirChevalets"}) w->action(a)->trigger();
    ASSERT_EQ(D.CheminVielle, dossier + "A.zlm");
    ASSERT_EQ(D.CheminClavier, dossier + "K.cla");
    ASSERT_EQ(D.CheminChevalets, dossier + "C.che");
    // The instrument now links other keyboard and bridge files than its file says: unsaved.
    const QString titre = QStringLiteral("VIELLE: A.zlm*   CLAVIER: K.cla  CHEVALETS: C.che");
    ASSERT_EQ(w->windowTitle(), titre);
    const int recents = w->recents().nombre();

    struct Cas {
        const char *action, *fichier;
    };
    for (const Cas &c : {Cas{"Mnu_EnregVielle", "A.zlm"}, Cas{"Mnu_EnregClavier", "K.cla"},
                         Cas{"Mnu_EnregChevalets", "C.che"}}) {
        SCOPED_TRACE(c.fichier);
        const std::string chemin = dossier + c.fichier;
        lectureSeule(chemin);
        const QByteArray avant = contenu(chemin);
        // Toggles the bridge height between 75 and 76, so each pass has a change to write whatever
        // value the pass before left.
        setParam(Param::DefHChevalet, val(Param::DefHChevalet) == 75 ? 76 : 75);
        w->setWindowTitle(titre);
        dlg.messages.clear();
        w->action(c.action)->trigger();
        // Error 75 is the failed write. The file's bytes, the dialogs asked for, the recent list
        // and the links must all stay as they were.
        EXPECT_EQ(w->windowTitle(), QStringLiteral("**************ERREUR********  75")) << "the failure is shown";
        EXPECT_EQ(contenu(chemin), avant);
        EXPECT_TRUE(dlg.demandesEnregistrer.empty()) << "a plain save asks for no name";
        EXPECT_EQ(w->recents().nombre(), recents);
    }
    EXPECT_EQ(D.CheminVielle, dossier + "A.zlm");
    EXPECT_EQ(D.CheminClavier, dossier + "K.cla");
    EXPECT_EQ(D.CheminChevalets, dossier + "C.che");
}

TEST_F(AppTest, RefusDuDefautPuisAnnulationNeChangeRien) {
    ASSERT_TRUE(demarre());
    struct Cas {
        const char *action, *fichier;
    };
    for (const Cas &c : {Cas{"Mnu_EnregVielle", "Defaut.zlm"}, Cas{"Mnu_EnregClavier", "Defaut.cla"},
                         Cas{"Mnu_EnregChevalets", "Defaut.che"}}) {
        SCOPED_TRACE(c.fichier);
        const QByteArray avant = contenu(dossier + c.fichier);
        dlg.messages.clear();
        w->action(c.action)->trigger(); // refused, then the save-as dialog, cancelled
        // Exactly one message, the refusal of the default name. After the cancelled save-as, the
        // caption, links, recent list and file bytes are unchanged.
        ASSERT_EQ(dlg.messages.size(), 1u);
        EXPECT_EQ(w->windowTitle(), TitreDefauts) << "the caption claims no save";
        EXPECT_EQ(D.CheminVielle, dossier + "Defaut.zlm");
        EXPECT_EQ(D.CheminClavier, dossier + "Defaut.cla") << "the keyboard link is untouched";
        EXPECT_EQ(D.CheminChevalets, dossier + "Defaut.che");
        EXPECT_EQ(w->recents().nombre(), 1);
        EXPECT_EQ(contenu(dossier + c.fichier), avant);
    }
}

TEST_F(AppTest, UnRecentInutilisableOuvreLeDefautSansToucherLaListe) {
    struct Cas {
        const char *nom;
        std::function<void(const std::string &)> prepare; // makes the recent instrument `chemin`
        int erreur;
    };
    // Each row spoils the recent instrument in one way and gives the error the caption must show.
    // A missing file or a missing linked keyboard gives 53; a short instrument or a short linked
    // bridge file gives 62.
    const Cas cas[] = {
        {"moved away", [](const std::string &) {}, 53},
        {"cut short",
         [](const std::string &c) {
             QFile f(QString::fromStdString(c));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(300, '\0'));
         },
         62},
        {"its keyboard gone",
         [this](const std::string &c) {
             ASSERT_TRUE(QFile::copy(QString::fromStdString(dossier + "Defaut.zlm"), QString::fromStdString(c)));
             ASSERT_EQ(EcritLiensVielle(c, dossier + "Parti.cla", dossier + "Defaut.che"), 0);
         },
         53},
        {"its bridge file cut short",
         [this](const std::string &c) {
             ASSERT_TRUE(QFile::copy(QString::fromStdString(dossier + "Defaut.zlm"), QString::fromStdString(c)));
             QFile f(QString::fromStdString(dossier + "Court.che"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(20, 'x'));
             f.close();
             ASSERT_EQ(EcritLiensVielle(c, dossier + "Defaut.cla", dossier + "Court.che"), 0);
         },
         62},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Rewrites the default files each pass, so the fallback always has good files to load.
        ecritDefauts(dossier);
        const std::string recent = dossier + "Recent.zlm";
        // Clears the file left by the previous pass. QFile::copy does not overwrite an existing
        // file, so the copies in the prepare functions would fail without this.
        QFile::remove(QString::fromStdString(recent));
        c.prepare(recent);
        regle("Chemin_initial", dossier);
        // Two recent entries: the spoiled design first, the default second.
        regle("Fichier1", "&1 Recent.zlm");
        regle("chemin1", recent);
        regle("Fichier2", "&2 Defaut.zlm");
        regle("chemin2", dossier + "Defaut.zlm");
        dlg.dossiersProposes.clear();
        ASSERT_TRUE(nouvelleFenetre()) << "a bad recent design must not lock the program out";
        EXPECT_TRUE(dlg.dossiersProposes.empty());
        // Start-up fell back to the defaults without asking for a folder, and showed the error of
        // the spoiled design.
        EXPECT_EQ(D.CheminVielle, dossier + "Defaut.zlm");
        EXPECT_EQ(D.CheminClavier, dossier + "Defaut.cla");
        EXPECT_EQ(D.CheminChevalets, dossier + "Defaut.che");
        EXPECT_EQ(w->windowTitle(), QStringLiteral("**************ERREUR********  %1").arg(c.erreur));
        ASSERT_EQ(w->recents().nombre(), 2);
        EXPECT_EQ(w->recents().item(1).chemin, recent) << "the list stays as it was";
        EXPECT_EQ(D.Chargement, 0);
        // After the window is closed and destroyed, the stored setting chemin1 must still name the
        // spoiled file.
        w->close();
        w.reset();
        EXPECT_EQ(lit("chemin1"), recent);
    }
}
