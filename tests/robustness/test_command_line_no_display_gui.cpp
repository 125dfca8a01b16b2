// The command line answered on a machine without a display: the program must not
// reach Qt's display connection (which aborts in English) before it has read its
// own options.
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(LigneDeCommandeSansAffichage, UsageAnsweredInFrenchBeforeAnyDisplay) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    struct Cas {
        QStringList args;
        int code;
        QString message; // stdout for the help, stderr otherwise
    };
    const std::vector<Cas> cas = {
        {{QStringLiteral("--bogus")}, 2, QString::fromUtf8("zelmaro : option inconnue « --bogus »")},
        {{QStringLiteral("--design"), QStringLiteral("x.zlm")},
         2,
         QString::fromUtf8("zelmaro : l'option --design ne sert qu'avec --export, --pieces, --tensions ou --clavier.")},
        // Qt's own options are left to Qt, not taken for the program's.
        {{QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("--bogus")},
         2,
         QString::fromUtf8("option inconnue « --bogus »")},
        {{QStringLiteral("--export"), QStringLiteral("cuisine"), QStringLiteral("p.svg")},
         2,
         QString::fromUtf8("vue inconnue « cuisine »")},
        {{QStringLiteral("--help")}, 0, QStringLiteral("--export VUE FICHIER")},
        // An export opens no window and needs no display either.
        {{QStringLiteral("--export"), QStringLiteral("profil"), tmp.path() + QStringLiteral("/p.svg"),
          QStringLiteral("--design"), QStringLiteral(ZEL_SOURCE_DIR "/data/Defaut.zlm")},
         0,
         QString::fromUtf8("Plan « Profil » écrit dans")},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(v));
        env.insert(QStringLiteral("HOME"), tmp.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.path() + QStringLiteral("/.config"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZEL_PROGRAMME), c.args);
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(p.exitCode(), c.code) << err.toStdString();
        EXPECT_TRUE((c.code == 0 ? out : err).contains(c.message)) << out.toStdString() << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("display"))) << err.toStdString();
    }
}

} // namespace
