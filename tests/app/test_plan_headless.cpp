// The export without a window, run as the real program: exit codes, French
// messages, the user's settings left alone, and the same plans as the window's.
#include "app/export_commands.h"
#include "app_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// One run's result: the exit code (-1 when the process did not exit normally, and -2 from
// lanceProgramme when it outlived its limit), with stdout and stderr decoded as UTF-8.
struct Sortie {
    int code = -1;
    QString out, err;
};

// Each case runs the built program as its own process and checks its exit code, a piece of its
// message and any file it must leave. The codes seen are 0 for success and help, 2 for usage
// errors (unknown view, format or option, missing arguments, options that clash) and 1 for files
// that can't be opened or written.
TEST(ExportSansFenetre, ExitCodesAndMessages) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The trailing slash lets file names be appended directly to the folder.
    const QString dossier = tmp.path() + QStringLiteral("/designs/");
    QDir().mkpath(dossier);
    // The four data files make a full design: the .zlm and the .cla, .che and .3d files it goes
    // with. The cases below build their expected messages from these names.
    for (const char *f : {"Defaut.zlm", "Defaut.cla", "Defaut.che", "DEFAUT.3d"})
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(ZEL_SOURCE_DIR "/data/") + QLatin1String(f),
                                dossier + QLatin1String(f)));
    // The same design without its keyboard file, and with one cut short.
    for (const char *d : {"sansclavier/", "clavierCourt/"}) {
        // Both folders get every file but Defaut.cla. Only clavierCourt gets one, written below,
        // so the two cases fail for different reasons, each naming the keyboard file.
        QDir().mkpath(tmp.path() + QStringLiteral("/") + QLatin1String(d));
        for (const char *f : {"Defaut.zlm", "Defaut.che", "DEFAUT.3d"})
            ASSERT_TRUE(QFile::copy(dossier + QLatin1String(f),
                                    tmp.path() + QStringLiteral("/") + QLatin1String(d) + QLatin1String(f)));
    }
    {
        QFile f(tmp.path() + QStringLiteral("/clavierCourt/Defaut.cla"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file exists but holds 400 zero bytes, so the failure is a read error ("le fichier
        // est incomplet") and not a file that can't be found.
        f.write(QByteArray(400, '\0'));
    }
    {
        // An instrument file cut short.
        QFile f(dossier + QStringLiteral("Coupe.zlm"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 100 zero bytes: the design itself is incomplete, and code 1 must report it with its full
        // path.
        f.write(QByteArray(100, '\0'));
    }
    // The program's settings would land under this home: it must stay empty.
    const QString maison = tmp.path() + QStringLiteral("/maison");
    QDir().mkpath(maison);
    // HOME and XDG_CONFIG_HOME point at maison, so any settings the child writes land where the
    // test can see them. DISPLAY is removed so the child has no screen to open a window on, and
    // every success below proves the export needs none. It waits up to 60 s.
    auto lance = [&](const QStringList &args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), maison);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), maison + QStringLiteral("/.config"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("XDG_RUNTIME_DIR")); // Qt would warn in English without one of its own
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZEL_PROGRAMME), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        // exitCode() means something only after a normal exit, so a crash maps to -1, which no
        // case expects.
        return Sortie{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                      QString::fromUtf8(p.readAllStandardOutput()),
                      QString::fromUtf8(p.readAllStandardError())};
    };
    const QString design = dossier + QStringLiteral("Defaut.zlm");
    const QString plan = tmp.path() + QStringLiteral("/plan.pdf");
    // The message is looked for as a substring, not as the whole output. The cases run in order
    // and several write the same plan, which is checked only once after the loop.
    struct Cas {
        QStringList args;
        int code;
        QString message; // in stdout for success and help, stderr otherwise
        QString fichier; // must exist afterwards (empty: none expected)
    };
    // Each case that must fail is given this as its output. The check after the loop proves that
    // no failing case created it, not even partly.
    const QString nonEcrit = tmp.path() + QStringLiteral("/jamais.svg");
    // View names are taken in either language and in any case ("rear", "Keybox"), and --langue en
    // switches the messages to English. A .png is refused by its extension with code 2. A --export
    // into a missing folder gives code 1, while --pieces makes its missing folder. --pieces
    // clashes with --tensions.
    const std::vector<Cas> cas = {
        {{QStringLiteral("--help")}, 0, QStringLiteral("--export VUE FICHIER"), {}},
        {{QStringLiteral("--export"), QStringLiteral("clavier"), plan, QStringLiteral("--design"), design},
         0,
         QString::fromUtf8("Plan « Clavier » écrit dans"),
         plan},
        // English view names, in English or in French.
        {{QStringLiteral("--langue"), QStringLiteral("en"), QStringLiteral("--export"), QStringLiteral("rear"),
          plan, QStringLiteral("--design"), design},
         0,
         QStringLiteral("Plan \"Rear\" written to"),
         plan},
        {{QStringLiteral("--export"), QStringLiteral("Keybox"), plan, QStringLiteral("--design"), design},
         0,
         QString::fromUtf8("Plan « Clavier » écrit dans"),
         plan},
        {{QStringLiteral("--export"), QStringLiteral("cuisine"), nonEcrit, QStringLiteral("--design"),
          design},
         2,
         QString::fromUtf8("vue inconnue « cuisine » : choisir dessus, profil, arriere, 3d ou clavier."),
         {}},
        {{QStringLiteral("--export"), QStringLiteral("dessus"), tmp.path() + QStringLiteral("/plan.png"),
          QStringLiteral("--design"), design},
         2,
         QString::fromUtf8("format inconnu pour «"),
         {}},
        {{QStringLiteral("--export"), QStringLiteral("dessus"), nonEcrit, QStringLiteral("--design"),
          dossier + QStringLiteral("Coupe.zlm")},
         1,
         QString::fromUtf8("impossible d'ouvrir la conception « ") + dossier +
             QStringLiteral("Coupe.zlm » : le fichier est incomplet."),
         {}},
        {{QStringLiteral("--export"), QStringLiteral("dessus"), nonEcrit, QStringLiteral("--design"),
          dossier + QStringLiteral("Absente.zlm")},
         1,
         QString::fromUtf8("Fichier introuvable"),
         {}},
        // The file that failed is the one named: the keyboard file, not the design.
        {{QStringLiteral("--export"), QStringLiteral("dessus"), nonEcrit, QStringLiteral("--design"),
          tmp.path() + QStringLiteral("/sansclavier/Defaut.zlm")},
         1,
         QString::fromUtf8("impossible d'ouvrir « ") + tmp.path() +
             QString::fromUtf8("/sansclavier/Defaut.cla », que nomme la conception"),
         {}},
        {{QStringLiteral("--export"), QStringLiteral("dessus"), nonEcrit, QStringLiteral("--design"),
          tmp.path() + QStringLiteral("/clavierCourt/Defaut.zlm")},
         1,
         QString::fromUtf8("/clavierCourt/Defaut.cla », que nomme la conception « ") + tmp.path() +
             QString::fromUtf8("/clavierCourt/Defaut.zlm » : le fichier est incomplet."),
         {}},
        {{QStringLiteral("--export"), QStringLiteral("dessus"),
          tmp.path() + QStringLiteral("/absent/plan.dxf"), QStringLiteral("--design"), design},
         1,
         QString::fromUtf8("Impossible d'écrire le fichier"),
         {}},
        {{QStringLiteral("--export"), QStringLiteral("dessus")},
         2,
         QStringLiteral("attend une vue et un fichier"),
         {}},
        // Without a design, the one the window would open; here no folder was ever chosen.
        {{QStringLiteral("--export"), QStringLiteral("dessus"), nonEcrit},
         1,
         QString::fromUtf8("aucun dossier de conceptions n'est choisi"),
         {}},
        {{QStringLiteral("--nimporte")}, 2, QString::fromUtf8("option inconnue « --nimporte »"), {}},
        // The parts one per file, with their index; a folder is made when missing.
        {{QStringLiteral("--pieces"), tmp.path() + QStringLiteral("/pieces/neuf"), QStringLiteral("--design"),
          design},
         0,
         QString::fromUtf8(" pièces écrites dans ") + tmp.path() + QStringLiteral("/pieces/neuf"),
         tmp.path() + QStringLiteral("/pieces/neuf/pieces.csv")},
        {{QStringLiteral("--pieces"), tmp.path() + QStringLiteral("/pieces/neuf"), QStringLiteral("--design"),
          dossier + QStringLiteral("Absente.zlm")},
         1,
         QString::fromUtf8("Fichier introuvable"),
         {}},
        {{QStringLiteral("--pieces")}, 2, QStringLiteral("l'option --pieces attend un dossier."), {}},
        {{QStringLiteral("--pieces"), tmp.path(), QStringLiteral("--tensions"), QStringLiteral("--design"),
          design},
         2,
         QStringLiteral("l'option --pieces ne va pas avec --export ni --tensions."),
         {}},
    };
    for (const Cas &c : cas) {
        // Each failure is labelled with the command line that produced it.
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Sortie s = lance(c.args);
        EXPECT_EQ(s.code, c.code);
        // Success and help print on stdout, and errors on stderr. On failure both streams are
        // printed so the actual message can be seen.
        EXPECT_TRUE((c.code == 0 ? s.out : s.err).contains(c.message))
            << s.out.toStdString() << s.err.toStdString();
        if (!c.fichier.isEmpty()) {
            EXPECT_TRUE(QFile::exists(c.fichier));
        }
        // A run that works says nothing on stderr: no warning of Qt's.
        if (c.code == 0) {
            EXPECT_TRUE(s.err.isEmpty()) << s.err.toStdString();
        }
    }
    // No failing case, whatever its reason, left a file behind.
    EXPECT_FALSE(QFile::exists(nonEcrit));
    // The last success to write the plan is the "Keybox" case. More than 1000 bytes shows it holds
    // a drawing and not an empty file.
    EXPECT_TRUE(QFile(plan).size() > 1000);
    // Nothing was written to the settings.
    QDirIterator it(maison, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // Every file under the private home is walked, hidden ones and those in subfolders too. A path
    // containing the program's name, in any case, would be a settings file the headless runs
    // wrote.
    while (it.hasNext()) {
        const QString f = it.next();
        EXPECT_FALSE(f.contains(QStringLiteral("zelmaro"), Qt::CaseInsensitive)) << f.toStdString();
    }
}

} // namespace

// A plan is the design's, not the window's: after the window has drawn every
// tab (in an order of its own), its plan of each view is, byte for byte, the
// plan the command line writes from the same files without a window.
TEST_F(AppTest, LePlanDeLaFenetreEstCeluiDeLaLigneDeCommande) {
    // QFile::copy does not overwrite an existing file, so each file is removed first. That way
    // both the window and the command line read the fixture folder's fresh copies of the data
    // files.
    for (const char *f : {"Defaut.zlm", "Defaut.cla", "Defaut.che", "DEFAUT.3d"}) {
        QFile::remove(QString::fromStdString(dossier) + QLatin1String(f));
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(ZEL_SOURCE_DIR "/data/") + QLatin1String(f),
                                QString::fromStdString(dossier) + QLatin1String(f)));
    }
    ASSERT_TRUE(demarre(false));
    w->resize(1280, 800);
    // The tabs are visited in the reverse of the order in which plans are exported below.
    // processEvents after each one lets that tab draw before the next, and that drawing must leave
    // the exported plans unchanged.
    for (int o : {OngletClavier, Onglet3D, OngletArriere, OngletProfil, OngletDessus}) {
        w->SSTab1()->setCurrentIndex(o);
        QApplication::processEvents();
    }
    // An empty home for the child processes. They get the design through --design, so they need
    // none of the fixture's settings.
    const QString maison = tmp.path() + QStringLiteral("/maison-plans");
    QDir().mkpath(maison);
    const struct {
        const char *vue;
        int onglet;
    } vues[] = {{"dessus", OngletDessus}, {"profil", OngletProfil}, {"arriere", OngletArriere},
                {"3d", Onglet3D},         {"clavier", OngletClavier}};
    // Five views in two formats each: ten pairs of files compared.
    for (const auto &v : vues)
        for (const char *ext : {"dxf", "svg"}) {
            SCOPED_TRACE(std::string(v.vue) + "." + ext);
            const std::string fenetre = tmp.path().toStdString() + "/fenetre-" + v.vue + "." + ext;
            const std::string ligne = tmp.path().toStdString() + "/ligne-" + v.vue + "." + ext;
            // The window's export is expected to return an empty string.
            ASSERT_EQ(exportePlan(v.onglet, fenetre), "");
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("HOME"), maison);
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), maison + QStringLiteral("/.config"));
            env.remove(QStringLiteral("DISPLAY"));
            p.setProcessEnvironment(env);
            p.start(QStringLiteral(ZEL_PROGRAMME),
                    {QStringLiteral("--export"), QString::fromLatin1(v.vue), QString::fromStdString(ligne),
                     QStringLiteral("--design"), QString::fromStdString(dossier + "Defaut.zlm")});
            ASSERT_TRUE(p.waitForFinished(60000));
            // stderr is printed when the exit code is not 0, to show why the command line failed.
            ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
            QFile a(QString::fromStdString(fenetre)), b(QString::fromStdString(ligne));
            ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            const QByteArray x = a.readAll(), y = b.readAll();
            // Two empty or truncated files would compare equal, so the window's file must first
            // hold a real drawing.
            EXPECT_GT(x.size(), 1000);
            // Byte-for-byte equality: the plan depends only on the design's files, not on what the
            // window drew or in what order.
            EXPECT_TRUE(x == y) << "the window's plan differs from the command line's (" << x.size() << " and "
                                << y.size() << " bytes)";
        }
}

namespace {

// The real program on a command line, with a private home; killed past the time limit.
Sortie lanceProgramme(const QStringList &args, const QString &maison) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), maison);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), maison + QStringLiteral("/.config"));
    env.remove(QStringLiteral("DISPLAY"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZEL_PROGRAMME), args);
    // On a timeout the child is killed and reaped, so no process outlives the test. -2 tells a
    // timeout apart from a crash (-1).
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {-2, {}, QStringLiteral("did not end within 60 s")};
    }
    return Sortie{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                  QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// The copies don't overwrite existing files, since QFile::copy refuses to. The folder is returned
// so callers can name it in the same expression.
QString copieDefauts(const QString &dossier) {
    QDir().mkpath(dossier);
    for (const char *f : {"Defaut.zlm", "Defaut.cla", "Defaut.che", "DEFAUT.3d"})
        QFile::copy(QString::fromUtf8(ZEL_SOURCE_DIR "/data/") + QLatin1String(f), dossier + QLatin1String(f));
    return dossier;
}

} // namespace

// Options: one of each, help wherever it is asked, and a FIFO in place of any
// design file refused at once with its name and the reason.
TEST(ExportSansFenetre, OptionsStrictesEtFichiersQuiNeSontPasDesFichiers) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString maison = tmp.path() + QStringLiteral("/maison");
    QDir().mkpath(maison);
    const QString d = copieDefauts(tmp.path() + QStringLiteral("/designs/"));
    const QString design = d + QStringLiteral("Defaut.zlm");
    const QString plan = tmp.path() + QStringLiteral("/plan.svg");
    // A repeated option is refused with code 2. --help wins wherever it stands, even after an
    // --export that has not yet received its file.
    const struct {
        QStringList args;
        int code;
        QString message;
    } options[] = {
        {{QStringLiteral("--export"), QStringLiteral("dessus"), plan, QStringLiteral("--export"),
          QStringLiteral("profil"), plan, QStringLiteral("--design"), design},
         2, QString::fromUtf8("l'option --export est donnée plusieurs fois.")},
        {{QStringLiteral("--tensions"), QStringLiteral("--design"), design, QStringLiteral("--design"), design},
         2, QString::fromUtf8("l'option --design est donnée plusieurs fois.")},
        {{QStringLiteral("--tensions"), QStringLiteral("--tensions"), QStringLiteral("--design"), design},
         2, QString::fromUtf8("l'option --tensions est donnée plusieurs fois.")},
        {{QStringLiteral("--export"), QStringLiteral("dessus"), plan, QStringLiteral("--design"), design,
          QStringLiteral("--help")},
         0, QStringLiteral("--export VUE FICHIER")},
        {{QStringLiteral("--export"), QStringLiteral("dessus"), QStringLiteral("--help")}, 0,
         QStringLiteral("--export VUE FICHIER")},
    };
    for (const auto &o : options) {
        SCOPED_TRACE(o.args.join(QLatin1Char(' ')).toStdString());
        const Sortie s = lanceProgramme(o.args, maison);
        EXPECT_EQ(s.code, o.code);
        EXPECT_TRUE((o.code == 0 ? s.out : s.err).contains(o.message)) << s.out.toStdString() << s.err.toStdString();
        // No case may export: each one stops on the repeated option or on the help before any
        // drawing.
        EXPECT_FALSE(QFile::exists(plan)) << "nothing runs";
    }

    // Each case puts a FIFO in place of one file of a fresh copy of the design. Opening a FIFO for
    // reading blocks until a writer comes, so the program must refuse it by its type, and the 60 s
    // limit turns a hang into -2. A FIFO for DEFAUT.3d still lets the top view export with code 0,
    // and the empty expected message is found in any stderr.
    const struct {
        const char *fichier;
        QString option;
        int code;
        QString message;
    } tubes[] = {
        {"Defaut.zlm", QStringLiteral("--export"), 1,
         QString::fromUtf8("impossible d'ouvrir la conception « ") + design +
             QString::fromUtf8(" » : ce n'est pas un fichier ordinaire.")},
        {"Defaut.cla", QStringLiteral("--export"), 1,
         QString::fromUtf8("impossible d'ouvrir « ") + d +
             QString::fromUtf8("Defaut.cla », que nomme la conception « ") + design +
             QString::fromUtf8(" » : ce n'est pas un fichier ordinaire.")},
        {"Defaut.che", QStringLiteral("--export"), 1, QString::fromUtf8("Defaut.che », que nomme la conception")},
        {"DEFAUT.3d", QStringLiteral("--export"), 0, QString()},
        // A table of default strings would pass for the maker's: the command fails.
        {"Defaut.cordes", QStringLiteral("--tensions"), 2,
         QString::fromUtf8("ne peut être lu (ce n'est pas un fichier ordinaire)")},
    };
    for (const auto &t : tubes) {
        SCOPED_TRACE(t.fichier);
        // Each case gets its own folder, named after the file it replaces, so no case sees
        // another's FIFO.
        const QString dossier = copieDefauts(tmp.path() + QStringLiteral("/tube-") + QLatin1String(t.fichier) +
                                             QLatin1Char('/'));
        const QString tube = dossier + QLatin1String(t.fichier);
        // mkfifo fails when the path already exists, so the copied file is removed first. For
        // Defaut.cordes there is nothing to remove.
        QFile::remove(tube);
        // Mode 0600 gives the owner read and write.
        ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
        QStringList args = {t.option};
        if (t.option == QStringLiteral("--export")) args << QStringLiteral("dessus") << plan;
        args << QStringLiteral("--design") << dossier + QStringLiteral("Defaut.zlm");
        Sortie s = lanceProgramme(args, maison);
        // The messages name this case's folder. Replacing it with d, which design is also built
        // on, lets the expected texts be written once in the table.
        s.err.replace(dossier, d); // one folder's name in the expected messages
        EXPECT_EQ(s.code, t.code) << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(t.message)) << s.err.toStdString();
        // The FIFO is still there and still not a regular file, so the program neither removed nor
        // replaced it.
        EXPECT_TRUE(QFileInfo(tube).exists() && !QFileInfo(tube).isFile()) << "the FIFO is left as it was";
        // The DEFAUT.3d case writes the plan. It is removed so the next case starts without it.
        QFile::remove(plan);
    }
}

// Without --design, the command line opens the design the window opens: the
// last one, taken from the designs' folder whatever folder its stored path
// names. Both draw the same plan from the same settings.
TEST_F(AppTest, SansDesignLaLigneDeCommandeOuvreLaConceptionDeLaFenetre) {
    // Files already in the fixture's folder are kept as they are, since the copies don't
    // overwrite.
    copieDefauts(QString::fromStdString(dossier));
    for (const char *e : {".zlm", ".cla", ".che"})
        ASSERT_TRUE(QFile::copy(QString::fromStdString(dossier + "Defaut" + e),
                                QString::fromStdString(dossier + "Essai" + e)));
    // The Essai copies are tied together by this call, which must return 0 before the design is
    // used.
    ASSERT_EQ(EcritLiensVielle(dossier + "Essai.zlm", dossier + "Essai.cla", dossier + "Essai.che"), 0);
    // The stored path names another folder, where a file of that name is no design.
    const QString ailleurs = tmp.path() + QStringLiteral("/ailleurs/");
    // The folder named by the stored path holds an Essai.zlm of 100 zero bytes. Opening it would
    // fail as incomplete, so opening from the stored path could not produce the plan compared
    // below.
    QDir().mkpath(ailleurs);
    {
        QFile f(ailleurs + QStringLiteral("Essai.zlm"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, '\0'));
    }
    // The settings give Essai.zlm as the first entry in the list of designs, stored with a path
    // into ailleurs.
    regle("Fichier1", "&1 Essai.zlm");
    regle("chemin1", (ailleurs + QStringLiteral("Essai.zlm")).toStdString());
    ASSERT_TRUE(demarre(false));
    // The window took the file name from the settings but looked for it in the designs' folder.
    ASSERT_EQ(D.CheminVielle, dossier + "Essai.zlm");
    const std::string fenetre = tmp.path().toStdString() + "/fenetre.svg";
    ASSERT_EQ(exportePlan(OngletDessus, fenetre), "");
    w.reset();

    // The same settings, where the program reads its own.
    reglages->synchronise();
    const QString maison = tmp.path() + QStringLiteral("/maison");
    // The fixture's settings, flushed just before, are copied to the place under XDG_CONFIG_HOME
    // where the child reads its own. The child then sees the same design entry and folder as the
    // window.
    QDir().mkpath(maison + QStringLiteral("/.config/ZELMARO"));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(ini), maison + QStringLiteral("/.config/ZELMARO/ZELMARO.conf")));
    const QString ligne = tmp.path() + QStringLiteral("/ligne.svg");
    // With no --design, the child must find the design from those settings alone.
    const Sortie s = lanceProgramme({QStringLiteral("--export"), QStringLiteral("dessus"), ligne}, maison);
    ASSERT_EQ(s.code, 0) << s.err.toStdString();
    QFile a(QString::fromStdString(fenetre)), b(ligne);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Equal bytes show that both opened the design in the designs' folder and drew the same top
    // view.
    EXPECT_TRUE(a.readAll() == b.readAll()) << "the window and the command line drew different designs";
}
