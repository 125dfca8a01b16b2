// The design-file commands of the "&Fichier" menu: dialogs, refusals of the
// default names, error caption, what a failure or a cancel leaves untouched.
#include "app_fixture.h"

#include "app/dessin_panel.h"
#include "../files/sous_delai.h"
#include "state/helpers.h"

#include <QAction>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>

#include <map>

#include <sys/stat.h>

namespace {
const QString Titre = QStringLiteral("VIELLE: Defaut.zlm   CLAVIER: Defaut.cla  CHEVALETS: Defaut.che");
}

TEST_F(AppTest, OuvrirVielleEtRecents) {
    ASSERT_TRUE(demarre());
    copie("Defaut.zlm", "A.zlm");
    dlg.reponsesOuvrir.push_back(dossier + "A.zlm");
    w->action("Mnu_OuvrirVielle")->trigger();
    ASSERT_EQ(dlg.demandesOuvrir.size(), 1u);
    EXPECT_EQ(dlg.demandesOuvrir[0].filtre, "Vielle (*.zlm)|*.zlm");
    EXPECT_EQ(dlg.demandesOuvrir[0].proposition, dossier + "Defaut.zlm");
    EXPECT_EQ(D.CheminVielle, dossier + "A.zlm");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VIELLE: A.zlm   CLAVIER: Defaut.cla  CHEVALETS: Defaut.che"));
    EXPECT_EQ(D.Chargement, 0);
    ASSERT_EQ(w->recents().nombre(), 2);
    QAction *r2 = w->action("Mnu_recent2");
    ASSERT_NE(r2, nullptr);
    EXPECT_EQ(r2->text(), QStringLiteral("&2 Defaut.zlm"));
    // Choosing a recent item loads it and moves it to the top.
    r2->trigger();
    EXPECT_EQ(D.CheminVielle, dossier + "Defaut.zlm");
    EXPECT_EQ(w->action("Mnu_recent1")->text(), QStringLiteral("&1 Defaut.zlm"));
    EXPECT_EQ(w->recents().item(2).chemin, dossier + "A.zlm");
    // Quitting writes the list.
    w->quitter();
    EXPECT_EQ(lit("Fichier2"), "&2 A.zlm");
    EXPECT_EQ(lit("chemin1"), dossier + "Defaut.zlm");
}

TEST_F(AppTest, EchecDeChargementNeChangeRien) {
    ASSERT_TRUE(demarre());
    QFile court(QString::fromStdString(dossier + "Court.zlm"));
    ASSERT_TRUE(court.open(QIODevice::WriteOnly));
    court.write(QByteArray(100, 'x'));
    court.close();
    struct Cas {
        std::string fichier;
        int erreur;
    };
    for (const Cas &c : {Cas{"Absent.zlm", 53}, Cas{"Court.zlm", 62}}) {
        SCOPED_TRACE(c.fichier);
        dlg.reponsesOuvrir.push_back(dossier + c.fichier);
        w->action("Mnu_OuvrirVielle")->trigger();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("**************ERREUR********  %1").arg(c.erreur));
        EXPECT_EQ(D.CheminVielle, dossier + "Defaut.zlm");
        EXPECT_EQ(D.CheminClavier, dossier + "Defaut.cla");
        EXPECT_EQ(w->recents().nombre(), 1);
        EXPECT_EQ(D.Chargement, 0);
    }
    // A recent item that has gone: reported, and it stays where it was.
    copie("Defaut.zlm", "B.zlm");
    dlg.reponsesOuvrir.push_back(dossier + "B.zlm");
    w->action("Mnu_OuvrirVielle")->trigger();
    ASSERT_TRUE(QFile::remove(QString::fromStdString(dossier + "B.zlm")));
    w->action("Mnu_recent2")->trigger(); // Defaut.zlm
    ASSERT_EQ(w->recents().item(2).chemin, dossier + "B.zlm");
    w->action("Mnu_recent2")->trigger();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("**************ERREUR********  53"));
    EXPECT_EQ(w->recents().item(1).chemin, dossier + "Defaut.zlm");
    EXPECT_EQ(D.Chargement, 0);
}

TEST_F(AppTest, RefusDesNomsParDefaut) {
    ASSERT_TRUE(demarre());
    struct Cas {
        const char *enregistrer, *nom, *filtre;
        std::string *chemin;
    };
    // The instrument last, so that it links the new keyboard and bridge files.
    const Cas cas[] = {{"Mnu_EnregClavier", "Defaut.cla", "Clavier (*.cla)|*.cla", &D.CheminClavier},
                       {"Mnu_EnregChevalets", "Defaut.che", "Chevalets (*.che)|*.che", &D.CheminChevalets},
                       {"Mnu_EnregVielle", "Defaut.zlm", "Vielle (*.zlm)|*.zlm", &D.CheminVielle}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        dlg.messages.clear();
        dlg.demandesEnregistrer.clear();
        const std::string avant = *c.chemin;
        // Refused, then the save-as dialog in the initial folder; cancelling it changes nothing.
        w->action(c.enregistrer)->trigger();
        const std::string message = std::string(c.nom) + " ne peut être modifié, enregistrer sous un nom différent";
        ASSERT_EQ(dlg.messages.size(), 1u);
        EXPECT_EQ(dlg.messages[0], message);
        ASSERT_EQ(dlg.demandesEnregistrer.size(), 1u);
        EXPECT_EQ(dlg.demandesEnregistrer[0].filtre, c.filtre);
        EXPECT_EQ(dlg.demandesEnregistrer[0].dossier, dossier);
        // The dialog proposes a name that can be saved, beside the default file.
        const std::string deux = dossier + "Defaut (2)" + std::string(c.nom).substr(6);
        EXPECT_EQ(dlg.demandesEnregistrer[0].proposition, deux);
        EXPECT_EQ(*c.chemin, avant);
        EXPECT_EQ(w->recents().nombre(), 1);
        // Choosing the default name again repeats the refusal; then a new name is saved.
        dlg.reponsesEnregistrer = {dossier + c.nom, dossier + "Neuf" + std::string(c.nom).substr(6)};
        w->action(c.enregistrer)->trigger();
        EXPECT_EQ(dlg.messages.size(), 3u);
        EXPECT_EQ(dlg.messages[1], message);
        ASSERT_EQ(dlg.demandesEnregistrer.size(), 3u);
        EXPECT_EQ(dlg.demandesEnregistrer[2].proposition, deux);
        EXPECT_EQ(*c.chemin, dossier + "Neuf" + std::string(c.nom).substr(6));
        EXPECT_TRUE(QFile::exists(QString::fromStdString(*c.chemin)));
    }
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VIELLE: Neuf.zlm   CLAVIER: Neuf.cla  CHEVALETS: Neuf.che"));
    EXPECT_EQ(w->recents().item(1).chemin, dossier + "Neuf.zlm");
    // Reopened, the new instrument names the new keyboard and bridge files.
    dlg.reponsesOuvrir.push_back(dossier + "Neuf.zlm");
    w->action("Mnu_OuvrirVielle")->trigger();
    EXPECT_EQ(D.CheminClavier, dossier + "Neuf.cla");
    EXPECT_EQ(D.CheminChevalets, dossier + "Neuf.che");
}

// The name proposed after a refusal is free and is saved as it is.
TEST_F(AppTest, NomProposeApresRefusEstLibre) {
    ASSERT_TRUE(demarre());
    {
        QFile pris(QString::fromStdString(dossier + "Defaut (2).che"));
        ASSERT_TRUE(pris.open(QIODevice::WriteOnly));
    }
    w->action("Mnu_EnregChevaletsSous")->trigger();
    ASSERT_EQ(dlg.demandesEnregistrer.size(), 1u);
    const std::string propose = dlg.demandesEnregistrer[0].proposition;
    EXPECT_EQ(propose, dossier + "Defaut (3).che");
    dlg.reponsesEnregistrer = {propose};
    w->action("Mnu_EnregChevalets")->trigger();
    ASSERT_EQ(dlg.messages.size(), 1u); // the refusal, and no other
    EXPECT_EQ(D.CheminChevalets, propose);
    EXPECT_EQ(QFileInfo(QString::fromStdString(propose)).size(), 2892);
}

TEST_F(AppTest, EnregistrerHorsDuDossierInitialEstRefuse) {
    ASSERT_TRUE(demarre());
    const std::string ailleurs = (tmp.path() + "/ailleurs/").toStdString();
    QDir().mkpath(QString::fromStdString(ailleurs));
    dlg.reponsesEnregistrer = {ailleurs + "X.zlm", dossier + "X.zlm"};
    w->action("Mnu_EnregVielleSous")->trigger();
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_NE(dlg.messages[0].find(dossier), std::string::npos);
    ASSERT_EQ(dlg.demandesEnregistrer.size(), 2u);
    EXPECT_EQ(dlg.demandesEnregistrer[1].dossier, dossier);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ailleurs + "X.zlm")));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dossier + "X.zlm")));
    EXPECT_EQ(D.CheminVielle, dossier + "X.zlm");
}

TEST_F(AppTest, EchecDEnregistrementSignale) {
    ASSERT_TRUE(demarre());
    // The target is a folder: the write must fail and say so, the path stays.
    QDir().mkpath(QString::fromStdString(dossier + "Bloque.zlm"));
    dlg.reponsesEnregistrer = {dossier + "Bloque.zlm"};
    w->action("Mnu_EnregVielleSous")->trigger();
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("**************ERREUR********  ")));
    EXPECT_EQ(D.CheminVielle, dossier + "Defaut.zlm");
    EXPECT_EQ(w->recents().nombre(), 1);
    // A plain save that fails is reported as well.
    copie("Defaut.cla", "K.cla");
    dlg.reponsesOuvrir.push_back(dossier + "K.cla");
    w->action("Mnu_OuvrirClavier")->trigger();
    ASSERT_EQ(D.CheminClavier, dossier + "K.cla");
    EXPECT_EQ(dlg.demandesOuvrir.back().filtre, "Vielle (*.cla)|*.cla");
    ASSERT_TRUE(QFile::remove(QString::fromStdString(dossier + "K.cla")));
    QDir().mkpath(QString::fromStdString(dossier + "K.cla"));
    w->setWindowTitle("x");
    w->action("Mnu_EnregClavier")->trigger();
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("**************ERREUR********  ")));
}

TEST_F(AppTest, DialogueAnnuleNeChangeRien) {
    ASSERT_TRUE(demarre());
    for (const char *a : {"Mnu_OuvrirVielle", "Mnu_OuvrirClavier", "Mnu_OuvrirChevalets", "Mnu_EnregVielleSous",
                          "Mnu_EnregClavierSous", "Mnu_EnregChevaletsSous"}) {
        w->action(a)->trigger();
        EXPECT_EQ(w->windowTitle(), Titre) << a;
    }
    EXPECT_EQ(D.CheminVielle, dossier + "Defaut.zlm");
    EXPECT_EQ(D.CheminClavier, dossier + "Defaut.cla");
    EXPECT_EQ(D.CheminChevalets, dossier + "Defaut.che");
    EXPECT_EQ(w->recents().nombre(), 1);
    EXPECT_TRUE(dlg.messages.empty());
}

// A design changed, saved under a new name and reopened comes back identical:
// the same values in the design and, saved again, the same bytes on disk.
TEST_F(AppTest, EnregistreSousPuisRouvreALIdentique) {
    ASSERT_TRUE(demarre());
    D.PtDX[2] += 7.25;
    D.DepDY[1] -= 3.5;
    ASSERT_TRUE(setParam(Param::DefLgrFlasque, 333));
    ASSERT_TRUE(setParam(Def_Axe(3), 27));
    const double x2 = D.PtDX[2], dy1 = D.DepDY[1];
    dlg.reponsesEnregistrer.push_back(dossier + "Copie.zlm");
    w->action("Mnu_EnregVielleSous")->trigger();
    ASSERT_TRUE(QFile::exists(QString::fromStdString(dossier + "Copie.zlm")));

    // Back to the default design, then the copy again.
    dlg.reponsesOuvrir = {dossier + "Defaut.zlm", dossier + "Copie.zlm"};
    w->action("Mnu_OuvrirVielle")->trigger();
    EXPECT_NE(val(Param::DefLgrFlasque), 333);
    EXPECT_NE(D.PtDX[2], x2);
    w->action("Mnu_OuvrirVielle")->trigger();
    EXPECT_EQ(D.CheminVielle, dossier + "Copie.zlm");
    EXPECT_DOUBLE_EQ(D.PtDX[2], x2);
    EXPECT_DOUBLE_EQ(D.DepDY[1], dy1);
    EXPECT_EQ(val(Param::DefLgrFlasque), 333);
    EXPECT_EQ(val(Def_Axe(3)), 27);

    dlg.reponsesEnregistrer.push_back(dossier + "Copie2.zlm");
    w->action("Mnu_EnregVielleSous")->trigger();
    QFile a(QString::fromStdString(dossier + "Copie.zlm")), b(QString::fromStdString(dossier + "Copie2.zlm"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

// A file chosen in another folder is never opened in its place under the same
// name from the initial folder: it is refused, and the dialog comes back.
TEST_F(AppTest, OuvrirHorsDuDossierInitialEstRefuse) {
    ASSERT_TRUE(demarre());
    const std::string ailleurs = (tmp.path() + "/ailleurs/").toStdString();
    QDir().mkpath(QString::fromStdString(ailleurs));
    // The same names exist in both folders: the initial folder's must not open.
    for (const char *n : {"Autre.zlm", "Autre.cla", "Autre.che"}) {
        copie(std::string("Defaut.") + (std::string(n).substr(6)), n);
        ASSERT_TRUE(QFile::copy(QString::fromStdString(dossier + n), QString::fromStdString(ailleurs + n)));
    }
    struct Cas {
        const char *action, *fichier;
        std::string Design::*chemin;
    };
    const Cas cas[] = {{"Mnu_OuvrirVielle", "Autre.zlm", &Design::CheminVielle},
                       {"Mnu_OuvrirClavier", "Autre.cla", &Design::CheminClavier},
                       {"Mnu_OuvrirChevalets", "Autre.che", &Design::CheminChevalets}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.action);
        dlg.demandesOuvrir.clear();
        dlg.messages.clear();
        const std::string avant = D.*c.chemin;
        const QString titre = w->windowTitle();
        const int recents = w->recents().nombre();
        // Another folder, then a cancel.
        dlg.reponsesOuvrir = {ailleurs + c.fichier, std::nullopt};
        w->action(c.action)->trigger();
        ASSERT_EQ(dlg.demandesOuvrir.size(), 2u);
        for (const DemandeFichier &d : dlg.demandesOuvrir)
            EXPECT_EQ(d.dossier, dossier);
        EXPECT_EQ(dlg.demandesOuvrir[1].proposition, c.fichier);
        ASSERT_EQ(dlg.messages.size(), 1u);
        EXPECT_NE(dlg.messages[0].find(dossier), std::string::npos) << dlg.messages[0];
        EXPECT_NE(dlg.messages[0].find("copiez"), std::string::npos) << dlg.messages[0];
        EXPECT_EQ(D.*c.chemin, avant);
        EXPECT_EQ(w->windowTitle(), titre);
        EXPECT_EQ(w->recents().nombre(), recents);
        // The initial folder's file is opened when chosen there.
        dlg.reponsesOuvrir = {dossier + c.fichier};
        w->action(c.action)->trigger();
        EXPECT_EQ(D.*c.chemin, dossier + c.fichier);
    }
}

TEST_F(AppTest, OuvrirUneVielleMontreLeDessusSansConfigurationChoisie) {
    ASSERT_TRUE(demarre());
    copie("Defaut.zlm", "A.zlm");
    for (const char *action : {"Mnu_OuvrirVielle", "Mnu_recent2"}) {
        SCOPED_TRACE(action);
        w->SSTab1()->setCurrentIndex(2);
        ASSERT_TRUE(w->dessin()->chargeFichier(QStringLiteral("DEFAUT.3d")));
        ASSERT_EQ(w->dessin()->Fichier1()->selectedItems().size(), 1);
        dlg.reponsesOuvrir = {dossier + "A.zlm"};
        w->action(action)->trigger();
        EXPECT_EQ(w->SSTab1()->tabText(w->SSTab1()->currentIndex()), QStringLiteral("Dessus"));
        EXPECT_TRUE(w->dessin()->Fichier1()->selectedItems().isEmpty());
        EXPECT_EQ(w->dessin()->Fichier1()->currentRow(), -1);
    }
}

// A save that would write a value no load accepts is refused, and says which
// value and what it may be, beside the error caption.
TEST_F(AppTest, EnregistrementRefuseNommeLaValeurEtSesLimites) {
    ASSERT_TRUE(demarre());
    D.GrilleAxe[1][3] = "12000";
    dlg.reponsesEnregistrer = {dossier + "Grande.zlm"};
    w->action("Mnu_EnregVielleSous")->trigger();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("**************ERREUR********  380"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dossier + "Grande.zlm")));
    ASSERT_EQ(dlg.messages.size(), 1u);
    const std::string &m = dlg.messages[0];
    for (const char *attendu : {"12000", "Roue1", "diamètre", "-10000", "10000", "comprise entre"})
        EXPECT_NE(m.find(attendu), std::string::npos) << attendu << " in: " << m;
    EXPECT_NE(m.find("Grande.zlm"), std::string::npos) << m;
}

// Every failed file command names the file and the reason, in a message for a
// save and in the status bar, which keeps it; nothing is waited on, and the
// user's files stay as they were.
TEST_F(AppTest, ChaqueEchecNommeLeFichierEtLaRaison) {
    ASSERT_TRUE(demarre());
    const QString d = QString::fromStdString(dossier);
    QDir().mkpath(d + QStringLiteral("Bloque.zlm"));
    copie("Defaut.cla", "Protege.cla");
    QFile::setPermissions(d + QStringLiteral("Protege.cla"), QFileDevice::ReadOwner);
    ASSERT_EQ(::mkfifo((dossier + "Tube.che").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dossier + "Tube.zlm").c_str(), 0600), 0);
    copie("Defaut.cla", "Long.cla");
    {
        QFile f(d + QStringLiteral("Long.cla"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("x");
    }
    struct Cas {
        const char *action, *fichier;
        bool enregistrement;
        QString attendu;
    } cas[] = {
        {"Mnu_EnregVielleSous", "Bloque.zlm", true,
         QString::fromUtf8("Impossible d'enregistrer « Bloque.zlm » : ce n'est pas un fichier ordinaire.")},
        {"Mnu_EnregClavierSous", "Protege.cla", true,
         QString::fromUtf8("Impossible d'enregistrer « Protege.cla » : le fichier est en lecture seule.")},
        {"Mnu_EnregChevaletsSous", "Tube.che", true,
         QString::fromUtf8("Impossible d'enregistrer « Tube.che » : ce n'est pas un fichier ordinaire.")},
        {"Mnu_OuvrirVielle", "Tube.zlm", false,
         QString::fromUtf8("Impossible d'ouvrir « Tube.zlm » : ce n'est pas un fichier ordinaire.")},
        {"Mnu_OuvrirClavier", "Long.cla", false,
         QString::fromUtf8(
             "Impossible d'ouvrir « Long.cla » : le fichier est plus long que son format ne le permet.")},
    };
    auto contenu = [&] {
        std::map<QString, QByteArray> m;
        for (const QFileInfo &fi : QDir(d).entryInfoList(QDir::Files | QDir::System | QDir::Hidden)) {
            QFile f(fi.absoluteFilePath());
            m[fi.fileName()] = fi.isFile() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
        }
        return m;
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.action);
        const auto avant = contenu();
        const std::size_t messages = dlg.messages.size();
        (c.enregistrement ? dlg.reponsesEnregistrer : dlg.reponsesOuvrir).push_back(dossier + c.fichier);
        {
            fixtures::GardeDelai garde(30, c.action);
            w->action(c.action)->trigger();
        }
        EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("**************ERREUR********  ")));
        EXPECT_EQ(w->statusBar()->currentMessage(), c.attendu);
        if (c.enregistrement) {
            ASSERT_EQ(dlg.messages.size(), messages + 1);
            EXPECT_EQ(QString::fromStdString(dlg.messages.back()), c.attendu);
        } else {
            EXPECT_EQ(dlg.messages.size(), messages);
        }
        EXPECT_EQ(contenu(), avant) << "the user's files are left as they were";
    }
    // The status bar keeps the last error while the user works on.
    QApplication::processEvents();
    EXPECT_EQ(w->statusBar()->currentMessage(), cas[4].attendu);
    QFile::setPermissions(d + QStringLiteral("Protege.cla"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A keyboard or bridge name the instrument's link field cannot hold is refused
// in the save-as dialog, before anything is written: the instrument can always
// be saved afterwards.
TEST_F(AppTest, UnNomQueLaVielleNePeutGarderEstRefuseAvantDEcrire) {
    ASSERT_TRUE(demarre());
    const std::string long_ = std::string(47, 'k') + ".cla"; // 51 characters
    const std::string juste = std::string(46, 'k') + ".cla"; // 50
    dlg.reponsesEnregistrer = {dossier + long_, dossier + juste};
    w->action("Mnu_EnregClavierSous")->trigger();
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_EQ(dlg.messages[0], "Le nom « " + long_ + " » dépasse 50 caractères ; choisissez un nom plus court.");
    EXPECT_EQ(dlg.demandesEnregistrer.size(), 2u) << "the dialog again";
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dossier + long_)));
    EXPECT_EQ(D.CheminClavier, dossier + juste);
    // The instrument names that keyboard and saves.
    dlg.reponsesEnregistrer = {dossier + "Lie.zlm"};
    w->action("Mnu_EnregVielleSous")->trigger();
    EXPECT_EQ(w->windowTitle(),
              QString::fromStdString("VIELLE: Lie.zlm   CLAVIER: " + juste + "  CHEVALETS: Defaut.che"));
    EXPECT_EQ(NomFichier(lienClavierDe(dossier + "Lie.zlm")), juste);
}

// A FIFO where a default file is expected stops nothing at start-up: the
// string settings one is reported and the design opens; the keyboard one
// fails the design, which asks for a folder, at once.
TEST_F(AppTest, UnTubeAuLieuDUnFichierNArretePasLeDemarrage) {
    struct Cas {
        const char *fichier;
        bool demarre;
        const char *message; // part of the one message shown
    } cas[] = {
        {"Defaut.cordes", true, "ne peut être lu (ce n'est pas un fichier ordinaire)"},
        {"Defaut.cla", false, ""},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.fichier);
        ecritDefauts(dossier);
        QFile::remove(QString::fromStdString(dossier + c.fichier));
        ASSERT_EQ(::mkfifo((dossier + c.fichier).c_str(), 0600), 0);
        dlg.messages.clear();
        dlg.dossiersProposes.clear();
        bool demarre_ = false;
        {
            fixtures::GardeDelai garde(30, "the start-up");
            demarre_ = demarre(false);
        }
        EXPECT_EQ(demarre_, c.demarre);
        if (c.demarre) {
            ASSERT_EQ(dlg.messages.size(), 1u);
            EXPECT_NE(dlg.messages[0].find(c.message), std::string::npos) << dlg.messages[0];
        } else {
            EXPECT_EQ(dlg.dossiersProposes.size(), 1u) << "the folder request";
        }
        EXPECT_FALSE(QFileInfo(QString::fromStdString(dossier + c.fichier)).isFile()) << "the FIFO stays";
        w.reset();
        QFile::remove(QString::fromStdString(dossier + c.fichier));
    }
}
