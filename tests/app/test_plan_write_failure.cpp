// A plan that cannot be written whole is never reported as written, and never
// replaces the plan that was there: every format, a device failing part way.
#include "app/chargement.h"
#include "app/export_commands.h"
#include "files/design_files.h"
#include "platform/plan_export.h"
#include "state/design_state.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Takes `limite` bytes, passing them on to `sous` when there is one, then fails
// as a full disk does: a short write, then nothing.
class AppareilDefaillant : public QIODevice {
  public:
    // The device opens itself write-only when it is constructed, so a writer can use it straight
    // away. When sous is null, bytes are only counted and nothing is passed on.
    AppareilDefaillant(QIODevice *sous, qint64 limite) : sous_(sous), limite_(limite) { open(WriteOnly); }

  protected:
    // Any attempt to read fails.
    qint64 readData(char *, qint64) override { return -1; }
    // The device accepts at most the room left under the limit. With limite 100, 80 bytes already
    // written and a request for 50 bytes, place is 20, so 20 bytes are written and 20 is returned
    // as a short write. The next call finds place is 0 and returns -1. With limite 0, the very
    // first write fails. When the device underneath takes fewer bytes than asked, the call fails
    // and those bytes are not counted.
    qint64 writeData(const char *data, qint64 n) override {
        const qint64 place = std::max<qint64>(0, limite_ - ecrits_);
        const qint64 k = std::min(n, place);
        if (k == 0) return -1;
        if (sous_ && sous_->write(data, k) != k) return -1;
        ecrits_ += k;
        return k;
    }

  private:
    QIODevice *sous_;
    qint64 limite_, ecrits_ = 0;
};

// The default data files are copied into a temporary folder, so loading and exporting only touch
// that folder. ResetDesign runs before and after each test, so no test sees another test's design.
struct EcriturePlan : ::testing::Test {
    QTemporaryDir tmp;
    std::string dossier;
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        dossier = tmp.path().toStdString() + "/";
        for (const char *f : {"Defaut.zlm", "Defaut.cla", "Defaut.che", "DEFAUT.3d"})
            ASSERT_TRUE(QFile::copy(QString::fromUtf8(ZEL_SOURCE_DIR "/data/") + QLatin1String(f),
                                    QString::fromStdString(dossier) + QLatin1String(f)));
        ResetDesign();
        D.CheminInitial = dossier;
        installeVuesEtCalculs();
        ASSERT_EQ(ChargeConfig(dossier + "DEFAUT.3d"), 0);
        ASSERT_EQ(chargeConception(dossier + "Defaut.zlm"), 0);
    }
    // The output wrapper is cleared here as well, so an assertion that stops a test part way
    // cannot leave a failing device in place for later exports.
    void TearDown() override {
        setEnveloppeSortiePlan(nullptr);
        ResetDesign();
    }
    // The listing includes hidden files and is sorted by name, so two listings can be compared
    // directly as lists.
    QStringList fichiers() const {
        return QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

const struct {
    FormatPlan format;
    const char *ext;
} Formats[] = {{FormatPlan::Svg, "svg"}, {FormatPlan::Pdf, "pdf"}, {FormatPlan::Dxf, "dxf"}};

TEST_F(EcriturePlan, DeviceFailingPartWayIsAnErrorNamingTheFile) {
    const auto plan = planDeVue(OngletDessus);
    ASSERT_TRUE(plan);
    OptionsPlan o;
    o.infos = infosPlan(OngletDessus);
    // The layer index is mapped to the top view's layer names, as a real export would do.
    o.calque = [](int k) { return calquePlan(OngletDessus, k); };
    for (const auto &f : Formats) {
        SCOPED_TRACE(f.ext);
        const std::string nom = std::string("plan.") + f.ext;
        // A complete write into memory gives the full size. The limits 0, 100, half the size, and
        // the size less one byte each cut the output at a different point before its end.
        QBuffer entier;
        entier.open(QIODevice::WriteOnly);
        std::string erreur;
        ASSERT_TRUE(ecritPlan(f.format, *plan, entier, nom, o, erreur)) << erreur;
        const qint64 taille = entier.size();
        // With more than 1000 bytes, the four limits are distinct and all fall short of the whole
        // file.
        ASSERT_GT(taille, 1000);
        for (qint64 limite : {qint64(0), qint64(100), taille / 2, taille - 1}) {
            SCOPED_TRACE(limite);
            QBuffer partiel;
            partiel.open(QIODevice::WriteOnly);
            AppareilDefaillant d(&partiel, limite);
            erreur.clear();
            EXPECT_FALSE(ecritPlan(f.format, *plan, d, nom, o, erreur));
            // rfind with position 0 returning 0 is a prefix test: the message must begin with the
            // file name in guillemets.
            EXPECT_EQ(erreur.rfind("Impossible d'\xC3\xA9"
                                   "crire le fichier \xC2\xAB " +
                                       nom + " \xC2\xBB : ",
                                   0),
                      0u)
                << erreur;
            // The reason says how far the writing went, never "after 0 bytes".
            EXPECT_EQ(erreur.find("apr\xC3\xA8s 0 octets"), std::string::npos) << erreur;
            // The message gives one of two reasons: a count of the bytes written, or that nothing
            // at all could be written.
            EXPECT_TRUE(erreur.find("octets (disque plein ?)") != std::string::npos ||
                        erreur.find("rien n'a pu \xC3\xAAtre \xC3\xA9" "crit") != std::string::npos)
                << erreur;
        }
    }
}

TEST_F(EcriturePlan, FailedWriteKeepsTheOlderPlanAndLeavesNothingElse) {
    for (const auto &f : Formats) {
        SCOPED_TRACE(f.ext);
        const QString garde = tmp.path() + QStringLiteral("/garde.") + QLatin1String(f.ext);
        {
            QFile a(garde);
            ASSERT_TRUE(a.open(QIODevice::WriteOnly));
            a.write("ancien plan");
        }
        const QStringList avant = fichiers();
        // The two limits mean either nothing reaches the file or only a part of it does.
        for (qint64 limite : {qint64(0), qint64(3000)}) {
            // The wrapper sits around the file device for a single export and is cleared straight
            // afterwards, so later exports write normally.
            setEnveloppeSortiePlan([limite](QIODevice &fichier) -> std::unique_ptr<QIODevice> {
                return std::make_unique<AppareilDefaillant>(&fichier, limite);
            });
            const std::string m = exportePlan(OngletDessus, garde.toStdString());
            setEnveloppeSortiePlan(nullptr);
            EXPECT_NE(m.find("\xC2\xAB " + garde.toStdString() + " \xC2\xBB"), std::string::npos) << m;
            QFile a(garde);
            ASSERT_TRUE(a.open(QIODevice::ReadOnly));
            EXPECT_EQ(a.readAll(), QByteArray("ancien plan"));
            EXPECT_EQ(fichiers(), avant); // no temporary file left behind
            // A new plan that fails is not created at all.
            const QString neuf = tmp.path() + QStringLiteral("/neuf.") + QLatin1String(f.ext);
            setEnveloppeSortiePlan([limite](QIODevice &fichier) -> std::unique_ptr<QIODevice> {
                return std::make_unique<AppareilDefaillant>(&fichier, limite);
            });
            EXPECT_FALSE(exportePlan(OngletDessus, neuf.toStdString()).empty());
            setEnveloppeSortiePlan(nullptr);
            EXPECT_FALSE(QFile::exists(neuf));
        }
        // Written whole, the plan replaces the old one and keeps its permissions.
        QFile::setPermissions(garde, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(exportePlan(OngletDessus, garde.toStdString()), "");
        QFile a(garde);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        EXPECT_GT(a.size(), 1000);
        EXPECT_EQ(QFile::permissions(garde) & 0x7077,
                  QFile::ReadOwner | QFile::WriteOwner); // owner, group, others
    }
}

// A link is written through only to a regular file that may be written; a
// read-only file is never replaced. Whatever is refused stays as it was.
TEST_F(EcriturePlan, LinksAreFollowedOnlyToWritableFilesAndReadOnlyFilesStay) {
    const QString d = tmp.path() + QStringLiteral("/");
    // A file that cannot be opened reads as "<absent>", so a missing file is never mistaken for an
    // empty one.
    auto contenu = [](const QString &f) {
        QFile a(f);
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray("<absent>");
    };
    auto cree = [&](const QString &f) {
        QFile a(f);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write("ancien plan");
    };
    const std::string protege = "Le fichier \xC2\xAB ";
    for (const auto &f : Formats) {
        SCOPED_TRACE(f.ext);
        const QString ext = QLatin1String(".") + QLatin1String(f.ext);
        // A link to a plan: the plan is replaced, the link stays a link.
        cree(d + QStringLiteral("cible") + ext);
        // The link points at the plan file, so the plan is written through the link while the link
        // itself must remain a link.
        ASSERT_TRUE(QFile::link(d + QStringLiteral("cible") + ext, d + QStringLiteral("lien") + ext));
        EXPECT_EQ(exportePlan(OngletDessus, (d + QStringLiteral("lien") + ext).toStdString()), "");
        EXPECT_TRUE(QFileInfo(d + QStringLiteral("lien") + ext).isSymLink());
        EXPECT_GT(contenu(d + QStringLiteral("cible") + ext).size(), 1000);
        // A read-only file, by its name or through a link: refused, left alone.
        cree(d + QStringLiteral("lecture") + ext);
        // Removing write permission from owner and group makes the export refuse the file.
        QFile::setPermissions(d + QStringLiteral("lecture") + ext, QFile::ReadOwner | QFile::ReadGroup);
        ASSERT_TRUE(
            QFile::link(d + QStringLiteral("lecture") + ext, d + QStringLiteral("lienLecture") + ext));
        // The refusal message names the path as it was given, so the link's own path is named
        // rather than its target's.
        for (const char *nom : {"lecture", "lienLecture"}) {
            const std::string chemin = (d + QLatin1String(nom) + ext).toStdString();
            EXPECT_EQ(exportePlan(OngletDessus, chemin),
                      protege + chemin + " \xC2\xBB est prot\xC3\xA9g\xC3\xA9 en \xC3\xA9" "criture.");
        }
        EXPECT_EQ(contenu(d + QStringLiteral("lecture") + ext), QByteArray("ancien plan"));
        EXPECT_TRUE(QFileInfo(d + QStringLiteral("lienLecture") + ext).isSymLink());
        // A link leading nowhere or to a folder is not replaced by a file.
        ASSERT_TRUE(QFile::link(d + QStringLiteral("nulle-part") + ext, d + QStringLiteral("perdu") + ext));
        // The folder's name ends in the extension without a dot, and the link to it carries the
        // dotted extension like a plan file.
        ASSERT_TRUE(QDir().mkpath(d + QStringLiteral("dossier") + QLatin1String(f.ext)));
        ASSERT_TRUE(QFile::link(d + QStringLiteral("dossier") + QLatin1String(f.ext),
                                d + QStringLiteral("versDossier") + ext));
        for (const char *nom : {"perdu", "versDossier"}) {
            SCOPED_TRACE(nom);
            const QString chemin = d + QLatin1String(nom) + ext;
            EXPECT_NE(exportePlan(OngletDessus, chemin.toStdString()).find("Impossible d'\xC3\xA9"
                                                                           "crire le fichier"),
                      std::string::npos);
            EXPECT_TRUE(QFileInfo(chemin).isSymLink());
        }
        // Nothing is created at the place the dangling link points to.
        EXPECT_FALSE(QFile::exists(d + QStringLiteral("nulle-part") + ext));
    }
}

TEST_F(EcriturePlan, NamesOfTheFullLengthAFileSystemAllows) {
    for (const auto &f : Formats) {
        SCOPED_TRACE(f.ext);
        // 255 bytes, the limit of most file systems, accents included.
        std::string nom = "\xC3\xA9"
                          "chelle-";
        // The name starts with "é", which is two bytes in UTF-8, so "échelle-" takes 9 bytes.
        // Adding 242 letters x, then the dot and the three-letter extension, gives 9 + 242 + 4 =
        // 255 bytes.
        nom += std::string(255 - nom.size() - 4, 'x') + "." + f.ext;
        ASSERT_EQ(nom.size(), 255u);
        EXPECT_EQ(exportePlan(OngletDessus, dossier + nom), "");
        EXPECT_GT(QFile(QString::fromStdString(dossier + nom)).size(), 1000);
    }
}

} // namespace
