// Start-up, the settings store and the folder request.
#include "app_fixture.h"

#include "app/recent_files.h"

#include <QAction>
#include <QFileInfo>
#include <QStatusBar>

// Keys written in another case are still read: CHEMIN_INITIAL, FICHIER1 and Chemin1 supply the
// start folder and the first recent file. After closing, the store holds them only under
// Chemin_initial, Fichier1 and chemin1, with the old spellings removed.
TEST_F(AppTest, ClesDeReglagesSansEgardALaCasse) {
    ecritDefauts(dossier);
    copie("Defaut.zlm", "Autre.zlm");
    {
        // This QSettings lives only inside the block, so its writes reach the ini file before the
        // app's own store is rebuilt from that file.
        QSettings s(QString::fromStdString(ini), QSettings::IniFormat);
        s.beginGroup(QString::fromUtf8("Démarrage"));
        s.setValue("CHEMIN_INITIAL", QString::fromStdString(dossier));
        s.setValue("FICHIER1", "&1 Autre.zlm");
        s.setValue("Chemin1", QString::fromStdString(dossier + "Autre.zlm"));
        s.endGroup();
    }
    // The store is rebuilt so that the window reads the keys exactly as written above, in upper
    // and mixed case.
    reglages = reglagesFichier(ini);
    ASSERT_TRUE(nouvelleFenetre());
    EXPECT_EQ(D.CheminVielle, dossier + "Autre.zlm");
    EXPECT_EQ(w->recents().item(1).legende, "&1 Autre.zlm");
    w->close();
    // Destroying the app's store puts its rewritten keys into the file before a separate QSettings
    // reads that file back.
    reglages.reset(); // flush
    QSettings s(QString::fromStdString(ini), QSettings::IniFormat);
    s.beginGroup(QString::fromUtf8("Démarrage"));
    const QStringList cles = s.childKeys();
    EXPECT_TRUE(cles.contains("Chemin_initial")) << cles.join(',').toStdString();
    EXPECT_TRUE(cles.contains("Fichier1"));
    EXPECT_TRUE(cles.contains("chemin1"));
    EXPECT_FALSE(cles.contains("CHEMIN_INITIAL"));
    EXPECT_FALSE(cles.contains("FICHIER1"));
    EXPECT_FALSE(cles.contains("Chemin1"));
    EXPECT_EQ(s.value("chemin1").toString().toStdString(), dossier + "Autre.zlm");
}

// With no start folder stored, demarre proposes dossierConceptions once and returns false, and the
// program ends. The folder is stored with a trailing slash (".../choisi" becomes ".../choisi/"),
// and the recent list is reset to a bare "&1" with an empty path.
TEST_F(AppTest, SansDossierLaDemandeFinitLeProgramme) {
    const std::string choisi = (tmp.path() + "/choisi").toStdString();
    dlg.reponseDossier = choisi;
    w = std::make_unique<Zelmaro>(*reglages, dlg);
    EXPECT_FALSE(w->demarre());
    EXPECT_TRUE(w->termine());
    ASSERT_EQ(dlg.dossiersProposes.size(), 1u);
    EXPECT_EQ(dlg.dossiersProposes[0], Zelmaro::dossierConceptions());
    EXPECT_EQ(lit("Chemin_initial"), choisi + "/");
    EXPECT_EQ(lit("Fichier1"), "&1");
    EXPECT_EQ(lit("chemin1"), "");
}

// A folder that cannot receive the default files is not kept: the message says
// why, and the next start asks again.
TEST_F(AppTest, UnDossierInutilisableNEstPasRetenu) {
    // A plain file is created here so that "un_fichier/dessous/" cannot be created as a folder,
    // because its parent is not a directory.
    const QString fichier = tmp.path() + QStringLiteral("/un_fichier");
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const std::string choisi = (fichier + QStringLiteral("/dessous/")).toStdString();
    dlg.reponseDossier = choisi;
    w = std::make_unique<Zelmaro>(*reglages, dlg);
    EXPECT_FALSE(w->demarre());
    EXPECT_TRUE(w->termine());
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_EQ(dlg.messages[0], "Les fichiers de départ de ZELMARO n'ont pas pu être copiés dans le répertoire " +
                                   choisi + " : le répertoire n'a pas pu être créé. Choisissez un répertoire où "
                                            "vous pouvez écrire.");
    EXPECT_EQ(lit("Chemin_initial"), "");
    // A second start whose request returns no folder asks again: two proposals in all, no message,
    // and still no stored folder.
    w.reset();
    dlg.messages.clear();
    dlg.reponseDossier.reset(); // the request closed without a folder: nothing stored either
    w = std::make_unique<Zelmaro>(*reglages, dlg);
    EXPECT_FALSE(w->demarre());
    EXPECT_EQ(dlg.dossiersProposes.size(), 2u);
    EXPECT_EQ(lit("Chemin_initial"), "");
    EXPECT_TRUE(dlg.messages.empty());
}

// A folder chosen instead of the proposed one gets the default files it lacks,
// so that the next start opens the default design; the proposal is not created.
TEST_F(AppTest, UnDossierChoisiVideRecoitLesFichiersParDefaut) {
    // The test is skipped when the default files are not compiled into the resources, since there
    // would be nothing to copy.
    if (!QFile::exists(":/defaults/Defaut.zlm")) GTEST_SKIP() << "no built-in default files";
    const std::string choisi = (tmp.path() + "/choisi/").toStdString();
    QDir().mkpath(QString::fromStdString(choisi));
    // A configuration of the user's own is already there: it stays as it is.
    QFile mien(QString::fromStdString(choisi + "DEFAUT.3d"));
    ASSERT_TRUE(mien.open(QIODevice::WriteOnly));
    const QByteArray octets(261, '\0');
    mien.write(octets);
    mien.close();
    dlg.reponseDossier = choisi;
    w = std::make_unique<Zelmaro>(*reglages, dlg);
    ASSERT_FALSE(w->demarre());
    // Choosing another folder must not create the proposed one as a side effect.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Zelmaro::dossierConceptions())));
    for (const char *n : {"Defaut.zlm", "Defaut.cla", "Defaut.che"})
        EXPECT_TRUE(QFile::exists(QString::fromStdString(choisi + n))) << n;
    QFile relu(QString::fromStdString(choisi + "DEFAUT.3d"));
    ASSERT_TRUE(relu.open(QIODevice::ReadOnly));
    EXPECT_EQ(relu.readAll(), octets);
    EXPECT_TRUE(dlg.messages.empty());
    // The next start finds the copied files and opens them without asking for a folder again, so
    // the proposal count stays at one.
    ASSERT_TRUE(nouvelleFenetre());
    EXPECT_EQ(D.CheminInitial, choisi);
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("VIELLE: Defaut.zlm   CLAVIER: Defaut.cla  CHEVALETS: Defaut.che"));
    EXPECT_EQ(dlg.dossiersProposes.size(), 1u);
}

// amorceDossier still reports success when Defaut.zlm already exists, and that file keeps its own
// bytes ("mien").
TEST_F(AppTest, AmorcageNEcrasePasUnFichierExistant) {
    const std::string d = (tmp.path() + "/amorce/").toStdString();
    QDir().mkpath(QString::fromStdString(d));
    QFile f(QString::fromStdString(d + "Defaut.zlm"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("mien");
    f.close();
    EXPECT_TRUE(Zelmaro::amorceDossier(d));
    QFile g(QString::fromStdString(d + "Defaut.zlm"));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), QByteArray("mien"));
}

// The stored default instrument points to Ailleurs.cla and Ailleurs.che, which do not exist.
// Start-up falls back to Defaut.cla and Defaut.che in the same folder and rewrites the
// instrument's keyboard link to match. The empty first recent entry is filled with Defaut.zlm.
TEST_F(AppTest, PremierDemarrageLieLesFichiersParDefaut) {
    // A default instrument that names files which are not there.
    ecritDefauts(dossier, "Ailleurs.cla", "Ailleurs.che");
    regle("Chemin_initial", dossier);
    regle("Fichier1", "&1");
    regle("chemin1", "");
    ASSERT_TRUE(nouvelleFenetre());
    EXPECT_EQ(w->recents().item(1).legende, "&1 Defaut.zlm");
    EXPECT_EQ(w->recents().item(1).chemin, dossier + "Defaut.zlm");
    EXPECT_EQ(D.CheminClavier, dossier + "Defaut.cla");
    EXPECT_EQ(D.CheminChevalets, dossier + "Defaut.che");
    EXPECT_EQ(lienClavierDe(dossier + "Defaut.zlm"), dossier + "Defaut.cla");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VIELLE: Defaut.zlm   CLAVIER: Defaut.cla  CHEVALETS: Defaut.che"));
    EXPECT_EQ(D.Chargement, 0); // the first resize ends the loading phase
}

// A stored folder without the default files makes the window fail to open and asks for a folder
// once.
TEST_F(AppTest, UnDossierSansFichiersParDefautRedemandeLeDossier) {
    regle("Chemin_initial", dossier); // empty folder
    EXPECT_FALSE(nouvelleFenetre());
    EXPECT_EQ(dlg.dossiersProposes.size(), 1u);
}

// The first recent file is missing, so start-up opens Defaut.zlm instead. The title shows the
// error and the status bar names Parti.zlm. The recent list keeps both items with Parti.zlm still
// first, and no folder is requested.
TEST_F(AppTest, UnRecentDisparuOuvreLeDefaut) {
    ecritDefauts(dossier);
    regle("Chemin_initial", dossier);
    regle("Fichier1", "&1 Parti.zlm");
    regle("chemin1", dossier + "Parti.zlm");
    regle("Fichier2", "&2 Defaut.zlm");
    regle("chemin2", dossier + "Defaut.zlm");
    ASSERT_TRUE(nouvelleFenetre());
    EXPECT_EQ(D.CheminVielle, dossier + "Defaut.zlm");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("**************ERREUR********  53"));
    // The file that failed, not the one opened instead.
    EXPECT_EQ(w->statusBar()->currentMessage(),
              QString::fromUtf8("Impossible d'ouvrir « Parti.zlm » : fichier ou dossier introuvable."));
    ASSERT_EQ(w->recents().nombre(), 2);
    EXPECT_EQ(w->recents().item(1).chemin, dossier + "Parti.zlm");
    EXPECT_TRUE(dlg.dossiersProposes.empty());
}

TEST(ListeRecents, Tableau) {
    ListeRecents l;
    l.setItem(1, {"&1 Defaut.zlm", "/d/Defaut.zlm"});
    for (const char *n : {"A", "B", "C", "D", "E"}) l.AjouteRecent(std::string("/d/") + n + ".zlm");
    ASSERT_EQ(l.nombre(), 6);
    EXPECT_EQ(l.item(6).legende, "&6 Defaut.zlm");
    // A seventh file drops the sixth item.
    l.AjouteRecent("/d/F.zlm");
    ASSERT_EQ(l.nombre(), 6);
    const char *attendu[6] = {"&1 F.zlm", "&2 E.zlm", "&3 D.zlm", "&4 C.zlm", "&5 B.zlm", "&6 A.zlm"};
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(l.item(k).legende, attendu[k - 1]);
    // Reopening moves to the top without a duplicate.
    l.AjouteRecent("/d/C.zlm");
    ASSERT_EQ(l.nombre(), 6);
    EXPECT_EQ(l.item(1).legende, "&1 C.zlm");
    EXPECT_EQ(l.item(2).legende, "&2 F.zlm");
    EXPECT_EQ(l.item(4).legende, "&4 D.zlm");
    EXPECT_EQ(l.item(5).legende, "&5 B.zlm");
    // The same file written differently is a new item.
    l.AjouteRecent("/d/./C.zlm");
    EXPECT_EQ(l.item(1).chemin, "/d/./C.zlm");
    EXPECT_EQ(l.item(2).chemin, "/d/C.zlm");
}

// Confirming the proposed folder seeds it with the default files. The following start then opens
// Defaut.zlm and Defaut.cla from that folder and lists Defaut.zlm as the first recent file.
TEST_F(AppTest, ConfirmerLeDossierProposeOuvreLeDefautAuDemarrageSuivant) {
    if (!QFile::exists(":/defaults/Defaut.zlm")) GTEST_SKIP() << "no built-in default files";
    dlg.reponseDossier = Zelmaro::dossierConceptions();
    w = std::make_unique<Zelmaro>(*reglages, dlg);
    ASSERT_FALSE(w->demarre());
    ASSERT_TRUE(nouvelleFenetre());
    EXPECT_EQ(D.CheminInitial, Zelmaro::dossierConceptions());
    EXPECT_EQ(D.CheminVielle, D.CheminInitial + "Defaut.zlm");
    EXPECT_EQ(D.CheminClavier, D.CheminInitial + "Defaut.cla");
    EXPECT_EQ(w->recents().item(1).legende, "&1 Defaut.zlm");
}
