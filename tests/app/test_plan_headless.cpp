// The export without a window, run as the real program: exit codes, French
// messages, and the user's settings left alone.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Sortie {
    int code = -1;
    QString out, err;
};

TEST(ExportSansFenetre, ExitCodesAndMessages) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString dossier = tmp.path() + QStringLiteral("/designs/");
    QDir().mkpath(dossier);
    for (const char *f : {"Defaut.zlm", "Defaut.cla", "Defaut.che", "DEFAUT.3d"})
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(ZEL_SOURCE_DIR "/data/") + QLatin1String(f),
                                dossier + QLatin1String(f)));
    // The same design without its keyboard file, and with one cut short.
    for (const char *d : {"sansclavier/", "clavierCourt/"}) {
        QDir().mkpath(tmp.path() + QStringLiteral("/") + QLatin1String(d));
        for (const char *f : {"Defaut.zlm", "Defaut.che", "DEFAUT.3d"})
            ASSERT_TRUE(QFile::copy(dossier + QLatin1String(f),
                                    tmp.path() + QStringLiteral("/") + QLatin1String(d) + QLatin1String(f)));
    }
    {
        QFile f(tmp.path() + QStringLiteral("/clavierCourt/Defaut.cla"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(400, '\0'));
    }
    {
        // An instrument file cut short.
        QFile f(dossier + QStringLiteral("Coupe.zlm"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, '\0'));
    }
    // The program's settings would land under this home: it must stay empty.
    const QString maison = tmp.path() + QStringLiteral("/maison");
    QDir().mkpath(maison);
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
        return Sortie{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                      QString::fromUtf8(p.readAllStandardOutput()),
                      QString::fromUtf8(p.readAllStandardError())};
    };
    const QString design = dossier + QStringLiteral("Defaut.zlm");
    const QString plan = tmp.path() + QStringLiteral("/plan.pdf");
    struct Cas {
        QStringList args;
        int code;
        QString message; // in stdout for success and help, stderr otherwise
        QString fichier; // must exist afterwards (empty: none expected)
    };
    const QString nonEcrit = tmp.path() + QStringLiteral("/jamais.svg");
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
             QStringLiteral("Coupe.zlm » : Fichier incomplet."),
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
             QString::fromUtf8("/clavierCourt/Defaut.zlm » : Fichier incomplet."),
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
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Sortie s = lance(c.args);
        EXPECT_EQ(s.code, c.code);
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
    EXPECT_FALSE(QFile::exists(nonEcrit));
    EXPECT_TRUE(QFile(plan).size() > 1000);
    // Nothing was written to the settings.
    QDirIterator it(maison, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        EXPECT_FALSE(f.contains(QStringLiteral("zelmaro"), Qt::CaseInsensitive)) << f.toStdString();
    }
}

} // namespace
