// The user guide and the manual page against the program: every chapter in both
// languages, every picture a chapter names present and small, and every option
// of `zelmaro --help` in the manual page and in the command-line chapter.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Guide = QStringLiteral(ZEL_SOURCE_DIR "/docs/guide/");

QString lit(const QString &chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList chapitres(const QString &langue) {
    return QDir(Guide + langue).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
}

// The options the program's help lists, in language `langue`.
QSet<QString> optionsDeLAide(const QString &langue) {
    QTemporaryDir maison;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), maison.path()); // never the user's settings
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), maison.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZEL_PROGRAMME), {QStringLiteral("--langue"), langue, QStringLiteral("--help")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    const QString aide = QString::fromUtf8(p.readAllStandardOutput());
    QSet<QString> options;
    for (const auto &m : QRegularExpression(QStringLiteral("--[a-z]+")).globalMatch(aide))
        options.insert(m.captured());
    return options;
}

} // namespace

TEST(GuideUtilisateur, ChaqueChapitreDansLesDeuxLangues) {
    const QStringList fr = chapitres(QStringLiteral("fr")), en = chapitres(QStringLiteral("en"));
    EXPECT_GE(fr.size(), 13);
    EXPECT_EQ(fr, en);
    for (const QString &langue : {QStringLiteral("fr"), QStringLiteral("en")})
        for (const QString &c : chapitres(langue)) {
            SCOPED_TRACE((langue + QLatin1Char('/') + c).toStdString());
            EXPECT_TRUE(c.contains(QRegularExpression(QStringLiteral("^\\d\\d-[a-z0-9-]+\\.md$"))));
            EXPECT_TRUE(lit(Guide + langue + QLatin1Char('/') + c).startsWith(QStringLiteral("# ")));
        }
}

TEST(GuideUtilisateur, ImagesNommeesPresentesEtPetites) {
    const QRegularExpression image(QStringLiteral("!\\[[^\\]]*\\]\\(([^)\\s]+)\\)"));
    for (const QString &langue : {QStringLiteral("fr"), QStringLiteral("en")}) {
        int n = 0;
        for (const QString &c : chapitres(langue)) {
            const QString dossier = Guide + langue + QLatin1Char('/');
            for (const auto &m : image.globalMatch(lit(dossier + c))) {
                ++n;
                const QFileInfo fi(dossier + m.captured(1));
                SCOPED_TRACE((langue + QLatin1Char('/') + c + QStringLiteral(" › ") + m.captured(1)).toStdString());
                EXPECT_TRUE(fi.isFile());
                // The language's own picture, a PNG the repository can hold.
                EXPECT_TRUE(fi.canonicalFilePath().startsWith(QDir(dossier).canonicalPath() + QLatin1Char('/')));
                EXPECT_EQ(fi.suffix(), QStringLiteral("png"));
                EXPECT_LE(fi.size(), 150 * 1024);
            }
        }
        EXPECT_GE(n, 10) << langue.toStdString();
    }
}

TEST(GuideUtilisateur, ChaqueOptionDeLAideDocumentee) {
    for (const QString &langue : {QStringLiteral("fr"), QStringLiteral("en")}) {
        SCOPED_TRACE(langue.toStdString());
        const QSet<QString> options = optionsDeLAide(langue);
        ASSERT_GE(options.size(), 5);
        const QString chapitre = lit(Guide + langue + QStringLiteral("/12-ligne-de-commande.md"));
        const QString source = lit(QStringLiteral(ZEL_SOURCE_DIR "/docs/man/zelmaro.") + langue + QStringLiteral(".md"));
        // The page `man` shows, made from its source by the build.
        const QString roff = lit(QStringLiteral(ZEL_BUILD_DIR "/man/") + langue + QStringLiteral("/zelmaro.1"));
        ASSERT_FALSE(chapitre.isEmpty());
        ASSERT_FALSE(source.isEmpty());
        ASSERT_TRUE(roff.startsWith(QStringLiteral(".TH ZELMARO 1")));
        for (const QString &o : options) {
            SCOPED_TRACE(o.toStdString());
            const QString enGras = QStringLiteral("\\fB") + QString(o).replace(QLatin1Char('-'), QStringLiteral("\\-"));
            EXPECT_TRUE(chapitre.contains(QLatin1Char('`') + o));
            EXPECT_TRUE(source.contains(QLatin1Char('`') + o));
            // Each option has its own entry (.TP) in the page.
            EXPECT_TRUE(roff.contains(QStringLiteral(".TP\n") + enGras)) << o.toStdString();
        }
    }
}
