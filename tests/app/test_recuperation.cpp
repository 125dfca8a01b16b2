// Recovery copies through the real window: written outside the design folder
// while changes are unsaved, never during a drag, removed by a save or a quit
// that gives the changes up, offered back after the program was killed, and
// refused when damaged.
#include "app/edit_history.h"
#include "app/recuperation.h"
#include "app_fixture.h"
#include "files/codecs.h"
#include "keyboard/keyboard_geometry.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "views/markers.h"
#include "views/view_widget.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

const DelaisRecuperation Rapides{150, 400};

std::vector<uint8_t> octets(const QString &chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    return {b.begin(), b.end()};
}

// Every file under a folder with a digest of its bytes.
std::map<std::string, std::string> empreinte(const QString &dossier) {
    std::map<std::string, std::string> m;
    QDirIterator it(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile x(f);
        if (x.open(QIODevice::ReadOnly))
            m[f.toStdString()] =
                QCryptographicHash::hash(x.readAll(), QCryptographicHash::Sha1).toHex().toStdString();
    }
    return m;
}

bool attend(const std::function<bool()> &condition, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

void touche(QWidget *x, int k) {
    QKeyEvent p(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(x, &p);
    QKeyEvent r(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(x, &r);
}

// The three records as a save would write them now.
std::array<std::vector<uint8_t>, 3> enregistrements() {
    return copieCourante(QDateTime::currentDateTime()).octets;
}

// A design "Essai" (instrument, keyboard and bridges of its own) in `dossier`,
// the recent list opening it at start-up.
void preparesEssai(const std::string &dossier, Reglages &reglages) {
    const fs::path data = fs::path(ZEL_SOURCE_DIR) / "data";
    for (const char *f : {"Defaut.zlm", "Defaut.cla", "Defaut.che", "DEFAUT.3d"})
        fs::copy_file(data / f, fs::path(dossier) / f, fs::copy_options::overwrite_existing);
    for (const char *e : {".zlm", ".cla", ".che"}) {
        fs::copy_file(data / (std::string("Defaut") + e), fs::path(dossier) / (std::string("Essai") + e),
                      fs::copy_options::overwrite_existing);
        fs::permissions(fs::path(dossier) / (std::string("Essai") + e),
                        fs::perms::owner_read | fs::perms::owner_write);
    }
    ASSERT_EQ(EcritLiensVielle(dossier + "Essai.zlm", dossier + "Essai.cla", dossier + "Essai.che"), 0);
    reglages.ecrit(SectionDemarrage, "Chemin_initial", dossier);
    reglages.ecrit(SectionDemarrage, "Fichier1", "&1 Essai.zlm");
    reglages.ecrit(SectionDemarrage, "chemin1", dossier + "Essai.zlm");
}

// Changes the instrument (a slider) and, when asked, the keyboard (a key width):
// two gestures, each recorded as an editing step.
void edite(Zelmaro &w, bool clavier) {
    auto *b = w.findChild<QScrollBar *>(QStringLiteral("DefLgrFlasque"));
    ASSERT_NE(b, nullptr);
    touche(b, Qt::Key_Right);
    w.historique()->termineGeste();
    if (!clavier) return;
    w.SSTab1()->setCurrentIndex(OngletClavier);
    QApplication::processEvents();
    w.historique()->termineGeste();
    auto *k = w.findChild<QScrollBar *>(QStringLiteral("DefC_Larg"));
    ASSERT_NE(k, nullptr);
    touche(k, Qt::Key_Right);
    w.historique()->termineGeste();
    w.SSTab1()->setCurrentIndex(OngletDessus);
    QApplication::processEvents();
}

class Recuperations : public AppTest {
  protected:
    QString recup; // the recovery folder

    void SetUp() override {
        AppTest::SetUp();
        recup = tmp.path() + QStringLiteral("/donnees/ZELMARO/recuperation/");
    }

    bool fenetre() {
        w.reset();
        ResetDesign();
        w = std::make_unique<Zelmaro>(*reglages, dlg);
        w->finProgramme = [] {};
        w->activeRecuperation(recup.toStdString(), Rapides);
        if (!w->demarre()) return false;
        w->resize(1200, 800);
        w->show();
        QApplication::processEvents();
        w->historique()->termineGeste();
        return true;
    }
    bool demarreEssai() {
        preparesEssai(dossier, *reglages);
        return fenetre();
    }

    // The session folders under the recovery folder (set-aside ones included).
    QStringList sessions() const { return QDir(recup).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
    // The copy's record files named by its description, read back.
    std::array<std::vector<uint8_t>, 3> copieEcrite() {
        CopieRecuperation c;
        std::string raison;
        const std::string s = w->recuperation()->dossierSession();
        EXPECT_TRUE(!s.empty() && lisCopie(s, c, raison)) << raison;
        return c.octets;
    }
    // Waits until the copy on disk holds the design as it is now.
    bool copieAJour() {
        const auto voulu = enregistrements();
        return attend([&] {
            w->recuperation()->attendEcritures();
            CopieRecuperation c;
            std::string raison;
            const std::string s = w->recuperation()->dossierSession();
            return !s.empty() && lisCopie(s, c, raison) && c.octets == voulu;
        });
    }
};

} // namespace

TEST_F(Recuperations, UneCopieSuitLesModificationsHorsDuDossierEtPartAvecElles) {
    struct Cas {
        const char *nom;
        std::function<void()> fin;
        bool copieRestante;
    };
    const Cas cas[] = {
        {"Enregistrer Vielle", [&] { w->action(QStringLiteral("Mnu_EnregVielle"))->trigger(); }, false},
        {"Quitter, Ne pas enregistrer",
         [&] {
             dlg.reponsesModifications = {ReponseModifications::NePasEnregistrer};
             w->quitter();
         },
         false},
        {"Quitter, Annuler",
         [&] {
             dlg.reponsesModifications = {ReponseModifications::Annuler};
             w->quitter();
         },
         true},
        {"annuler jusqu'a l'etat enregistre, Quitter sans question",
         [&] {
             while (w->action(QStringLiteral("Mnu_Annuler"))->isEnabled())
                 w->action(QStringLiteral("Mnu_Annuler"))->trigger();
             const std::size_t questions = dlg.questions.size();
             w->quitter(); // at once, before the copy's timer sees the design clean
             EXPECT_EQ(dlg.questions.size(), questions);
         },
         false},
        {"fermer la fenetre, Ne pas enregistrer",
         [&] {
             dlg.reponsesModifications = {ReponseModifications::NePasEnregistrer};
             w->close();
         },
         false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(demarreEssai());
        const auto dossierAvant = empreinte(QString::fromStdString(dossier));
        ASSERT_TRUE(sessions().isEmpty()) << "nothing to keep before a change";
        edite(*w, false);
        ASSERT_TRUE(w->garde().modifie());
        ASSERT_TRUE(copieAJour());
        // Beside the records, nothing but the description, the lock and the program's mark.
        const QDir s(QString::fromStdString(w->recuperation()->dossierSession()));
        EXPECT_TRUE(s.absolutePath().startsWith(QDir(recup).absolutePath()));
        QStringList attendus = {QStringLiteral("recuperation.txt"), QStringLiteral("verrou"),
                                QStringLiteral("zelmaro-session")};
        for (const QString &f : s.entryList(QDir::Files | QDir::Hidden))
            EXPECT_TRUE(attendus.contains(f) || f.contains(QRegularExpression(QStringLiteral(
                                                    "^(vielle|clavier|chevalets|cordes|temperament)-\\d+\\.(zlm|cla|che|cordes|temperament)$"))))
                << f.toStdString();
        EXPECT_EQ(empreinte(QString::fromStdString(dossier)), dossierAvant)
            << "the design folder is never touched";
        // A second change is copied too, over the first.
        edite(*w, false);
        ASSERT_TRUE(copieAJour());
        EXPECT_EQ(s.entryList({QStringLiteral("*.zlm")}, QDir::Files).size(), 1);
        c.fin();
        if (c.copieRestante) {
            QThread::msleep(600);
            QApplication::processEvents();
            w->recuperation()->attendEcritures();
            EXPECT_EQ(sessions().size(), 1);
        } else {
            // At once: the program may end right after.
            w->recuperation()->attendEcritures();
            EXPECT_TRUE(sessions().isEmpty());
        }
        w.reset();
        QDir(recup).removeRecursively();
    }
}

// The delays on their own: a copy waits `calme` after the last change and
// `intervalle` after the previous copy, so steady editing is copied once it
// pauses, never at every change.
TEST(RecuperationDelais, CalmeApresLaDerniereModificationIntervalleEntreDeuxCopies) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ResetDesign();
    D.CheminInitial = QDir(QStringLiteral(ZEL_SOURCE_DIR "/data")).absolutePath().toStdString() + "/";
    ASSERT_EQ(OuvrirVielleComplete(D.CheminInitial + "Defaut.zlm"), 0);
    const DelaisRecuperation delais{800, 2500};
    Recuperation r(tmp.path().toStdString(), delais);
    r.modifie = [] { return true; };
    // The instrument of the copy on disk, empty while there is none.
    auto surDisque = [&r] {
        r.attendEcritures();
        CopieRecuperation c;
        std::string raison;
        return r.dossierSession().empty() || !lisCopie(r.dossierSession(), c, raison) ? std::vector<uint8_t>{}
                                                                                      : c.octets[0];
    };
    auto change = [&r] {
        D.PtDX[3] += 0.5;
        r.modification();
    };
    QElapsedTimer t;
    t.start();
    change();
    ASSERT_TRUE(attend([&] { return !surDisque().empty(); }));
    const qint64 premiere = t.elapsed();
    EXPECT_GE(premiere, delais.calmeMs * 9 / 10);
    EXPECT_TRUE(surDisque() == enregistrements()[0]);

    // Changes every 100 ms for longer than the interval: no copy while they go on.
    const auto avant = surDisque();
    QElapsedTimer serie;
    serie.start();
    qint64 derniere = 0; // when the last change was made
    while (serie.elapsed() < delais.intervalleMs + 1000) {
        change();
        derniere = t.elapsed();
        QElapsedTimer pas;
        pas.start();
        while (pas.elapsed() < 100) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
    }
    EXPECT_TRUE(surDisque() == avant) << "copied while the changes went on";
    ASSERT_TRUE(attend([&] { return surDisque() != avant; }));
    EXPECT_GE(t.elapsed() - derniere, delais.calmeMs * 9 / 10);
    EXPECT_TRUE(surDisque() == enregistrements()[0]);

    // One change right after a copy waits for the interval.
    const auto deuxieme = surDisque();
    const qint64 copie = t.elapsed();
    change();
    ASSERT_TRUE(attend([&] { return surDisque() != deuxieme; }));
    EXPECT_GE(t.elapsed() - copie, delais.intervalleMs * 9 / 10);
    r.efface();
    ResetDesign();
}

TEST_F(Recuperations, PasDeCopiePendantUnGlisser) {
    ASSERT_TRUE(demarreEssai());
    edite(*w, false);
    ViewWidget *v = ViewWidget::deOnglet(OngletDessus);
    const Marqueur *m = vueEditable(OngletDessus).marqueurs.trouver(Kind::Pt, 3);
    ASSERT_NE(m, nullptr);
    const QPointF depart = v->versPixels(m->x, m->y) + QPointF(2, 2);
    auto souris = [v](QEvent::Type t, QPointF p, Qt::MouseButtons tenus) {
        const Qt::MouseButton b = t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(t, p, v->mapToGlobal(p), b, tenus, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    };
    souris(QEvent::MouseButtonPress, depart, Qt::LeftButton);
    souris(QEvent::MouseMove, depart + QPointF(5, 3), Qt::LeftButton);
    ASSERT_TRUE(glisseEnCours());
    // Several times the delays, the change made before the drag still waits.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1500) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    w->recuperation()->attendEcritures();
    EXPECT_TRUE(sessions().isEmpty()) << "a copy was written during the drag";
    souris(QEvent::MouseButtonRelease, depart + QPointF(10, 6), Qt::NoButton);
    w->historique()->termineGeste();
    EXPECT_TRUE(copieAJour());
}

TEST_F(Recuperations, PlusTardGardeLaCopieMemeApresUneAutreSessionIgnorerLaSupprime) {
    ASSERT_TRUE(demarreEssai());
    edite(*w, false);
    ASSERT_TRUE(copieAJour());
    const auto gardee = copieEcrite();
    const QString dossierGarde = QString::fromStdString(w->recuperation()->dossierSession());
    w.reset(); // ends without removing its copy, as a crash would

    dlg.reponsesRecuperation = {ReponseRecuperation::PlusTard};
    ASSERT_TRUE(fenetre());
    ASSERT_EQ(dlg.questionsRecuperation.size(), 1u);
    EXPECT_FALSE(w->garde().modifie()) << "the design of the files is opened";
    // This session's changes have a copy of their own; quitting drops only that one.
    edite(*w, true);
    ASSERT_TRUE(copieAJour());
    EXPECT_NE(QString::fromStdString(w->recuperation()->dossierSession()), dossierGarde);
    w->quitter();
    w->recuperation()->attendEcritures();
    EXPECT_EQ(sessions().join(QLatin1Char(' ')).toStdString(),
              QFileInfo(dossierGarde).fileName().toStdString());
    CopieRecuperation c;
    std::string raison;
    ASSERT_TRUE(lisCopie(dossierGarde.toStdString(), c, raison)) << raison;
    EXPECT_TRUE(c.octets == gardee);

    dlg.reponsesRecuperation = {ReponseRecuperation::Ignorer};
    ASSERT_TRUE(fenetre());
    EXPECT_EQ(dlg.questionsRecuperation.size(), 2u);
    EXPECT_TRUE(sessions().isEmpty());
    ASSERT_TRUE(fenetre());
    EXPECT_EQ(dlg.questionsRecuperation.size(), 2u) << "nothing left to offer";
}

// The string settings live in the instrument's ".cordes" file, not in its
// record: a change made to them alone is copied and recovered too. A copy
// written without them (before they were part of it) takes the instrument's file.
TEST_F(Recuperations, LesTensionsSeulesModifieesSontRecuperees) {
    for (const bool avecCordes : {true, false}) {
        SCOPED_TRACE(avecCordes ? "copie avec ses cordes" : "copie sans cordes");
        QDir(recup).removeRecursively();
        dlg.questionsRecuperation.clear();
        ASSERT_TRUE(demarreEssai());
        const ReglagesCordes duFichier = D.Cordes;
        const auto records = enregistrements();
        D.Cordes[0].diametre = 0.93;
        D.Cordes[indexCordeLaterale(6)].materiau = Materiau::Nylon;
        w->historique()->termineGeste();
        ASSERT_TRUE(w->garde().modifie(FichierVielle));
        const ReglagesCordes edites = D.Cordes;
        ASSERT_TRUE(attend([&] {
            w->recuperation()->attendEcritures();
            CopieRecuperation c;
            std::string raison;
            const std::string s = w->recuperation()->dossierSession();
            return !s.empty() && lisCopie(s, c, raison) && c.cordes;
        }));
        const QDir s(QString::fromStdString(w->recuperation()->dossierSession()));
        w.reset(); // as a crash would
        if (!avecCordes) {
            QFile f(s.filePath(QStringLiteral("recuperation.txt")));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QString texte = QString::fromUtf8(f.readAll());
            f.close();
            texte.remove(QRegularExpression(QStringLiteral("fichier_cordes=[^\n]*\n")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(texte.toUtf8());
        }

        dlg.reponsesRecuperation = {ReponseRecuperation::Recuperer};
        ASSERT_TRUE(fenetre());
        ASSERT_EQ(dlg.questionsRecuperation.size(), 1u);
        EXPECT_TRUE(enregistrements() == records);
        EXPECT_EQ(D.Cordes, avecCordes ? edites : duFichier);
        EXPECT_EQ(w->garde().modifie(FichierVielle), avecCordes) << "the '*' follows the settings recovered";
        w.reset();
    }
}

// The keyboard's temperament lives in its ".temperament" file, not in its
// record: a copy keeps the choice, and recovering it marks the keyboard changed.
TEST_F(Recuperations, LeTemperamentChoisiEstRecupere) {
    ASSERT_TRUE(demarreEssai());
    ASSERT_TRUE(D.TemperamentClavier.egal());
    Temperament t = temperamentIntegre(ChoixTemperament::Vallotti);
    t.tonique = 7;
    D.TemperamentClavier = t;
    entreesModifiees();
    w->historique()->termineGeste();
    ASSERT_TRUE(w->garde().modifie(FichierClavier));
    ASSERT_TRUE(attend([&] {
        w->recuperation()->attendEcritures();
        CopieRecuperation c;
        std::string raison;
        const std::string s = w->recuperation()->dossierSession();
        return !s.empty() && lisCopie(s, c, raison) && c.temperament && !c.temperament->empty();
    }));
    w.reset(); // as a crash would
    dlg.reponsesRecuperation = {ReponseRecuperation::Recuperer};
    ASSERT_TRUE(fenetre());
    ASSERT_EQ(dlg.questionsRecuperation.size(), 1u);
    EXPECT_EQ(D.TemperamentClavier, t);
    EXPECT_TRUE(w->garde().modifie(FichierClavier)) << "the keyboard's file is still equal-tempered";
    w.reset();
}

TEST_F(Recuperations, UneCopieEndommageeEstRefuseeEtMiseDeCote) {
    struct Cas {
        const char *nom;
        std::function<void(const QDir &)> abime;
        QString raison; // part of the message
        bool nomConnu;
    };
    auto fichier = [](const QDir &d, const char *motif) {
        const QStringList l = d.entryList({QString::fromLatin1(motif)}, QDir::Files);
        return l.isEmpty() ? QString() : d.filePath(l.front());
    };
    const Cas cas[] = {
        {"instrument tronque", [&](const QDir &d) { QFile(fichier(d, "*.zlm")).resize(100); },
         QStringLiteral("de 100 octets au lieu de 2457"), true},
        {"clavier manquant", [&](const QDir &d) { QFile::remove(fichier(d, "*.cla")); },
         QStringLiteral("manquant"), true},
        {"valeur hors limites",
         [&](const QDir &d) {
             QFile f(fichier(d, "*.che"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write(QByteArray(f.size(), '\xff'));
         },
         QStringLiteral("valeur invalide"), true},
        {"cordes illisibles",
         [&](const QDir &d) {
             QFile f(fichier(d, "*.cordes"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("Chanterelle 1 = SOL 3 ; Boyau ; pas un nombre ; 0 ; auto\n");
         },
         QStringLiteral("valeur invalide dans cordes-"), true},
        {"description illisible",
         [&](const QDir &d) {
             QFile f(d.filePath(QStringLiteral("recuperation.txt")));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("\x01\x02 rien de lisible");
         },
         QStringLiteral("illisible"), false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        QDir(recup).removeRecursively();
        dlg.messages.clear();
        dlg.questionsRecuperation.clear();
        ASSERT_TRUE(demarreEssai());
        const auto fichiersAvant = enregistrements();
        edite(*w, true);
        ASSERT_TRUE(copieAJour());
        const QDir s(QString::fromStdString(w->recuperation()->dossierSession()));
        w.reset();
        c.abime(s);

        dlg.reponsesRecuperation = {ReponseRecuperation::Recuperer};
        ASSERT_TRUE(fenetre());
        EXPECT_TRUE(dlg.questionsRecuperation.empty()) << "a damaged copy is not offered";
        ASSERT_EQ(dlg.messages.size(), 1u);
        const QString m = QString::fromStdString(dlg.messages.front());
        const QString aside = s.absolutePath() + QStringLiteral(".endommagee");
        EXPECT_TRUE(m.startsWith(
            c.nomConnu ? QString::fromUtf8("La copie de récupération de « Essai.zlm » est endommagée (")
                       : QString::fromUtf8("Une copie de récupération de Zelmaro est endommagée (")))
            << m.toStdString();
        EXPECT_TRUE(m.contains(c.raison)) << m.toStdString();
        EXPECT_TRUE(
            m.endsWith(QString::fromUtf8(") : elle n'est pas ouverte et reste de côté dans ") + aside))
            << m.toStdString();
        EXPECT_FALSE(s.exists());
        EXPECT_TRUE(QFileInfo(aside + QStringLiteral("/recuperation.txt")).exists())
            << "kept aside, not deleted";
        // The design of the files, nothing half-read.
        EXPECT_FALSE(w->garde().modifie());
        EXPECT_TRUE(enregistrements() == fichiersAvant);
        // Set aside once and for all.
        ASSERT_TRUE(fenetre());
        EXPECT_EQ(dlg.messages.size(), 1u);
        EXPECT_TRUE(dlg.questionsRecuperation.empty());
        w.reset();
    }
}

// ---- the program killed ---------------------------------------------------

// Run as a child process by the test below (never on its own): the window as the
// program starts it, with the user's settings and recovery folder under the
// private home the parent gives, edits the instrument and the keyboard, waits
// for the copy, writes the records it expects back beside it, says so on its
// output and waits to be killed.
TEST(RecuperationEnfant, DISABLED_EditeEtAttendLaFin) {
    const QString sortie = qEnvironmentVariable("ZEL_RECUP_SORTIE");
    if (sortie.isEmpty()) GTEST_SKIP();
    const std::string dossier = qEnvironmentVariable("ZEL_RECUP_DESIGNS").toStdString();
    auto reglages = reglagesUtilisateur();
    reglages->ecrit(SectionDemarrage, "Chemin_initial", dossier);
    reglages->ecrit(SectionDemarrage, "Fichier1", "&1 Essai.zlm");
    reglages->ecrit(SectionDemarrage, "chemin1", dossier + "Essai.zlm");
    reglages->synchronise();
    DialoguesMuets dlg;
    Zelmaro w(*reglages, dlg);
    w.finProgramme = [] {};
    w.activeRecuperation(dossierRecuperationUtilisateur(), Rapides);
    ASSERT_TRUE(w.demarre());
    w.resize(1200, 800);
    w.show();
    QApplication::processEvents();
    w.historique()->termineGeste();
    edite(w, true);
    ASSERT_TRUE(w.garde().modifie());
    const auto voulu = enregistrements();
    ASSERT_TRUE(attend([&] {
        w.recuperation()->attendEcritures();
        CopieRecuperation c;
        std::string raison;
        const std::string s = w.recuperation()->dossierSession();
        return !s.empty() && lisCopie(s, c, raison) && c.octets == voulu;
    }));
    const char *noms[3] = {"/attendu.zlm", "/attendu.cla", "/attendu.che"};
    for (std::size_t i = 0; i < 3; ++i) {
        QFile f(sortie + QLatin1String(noms[i]));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char *>(voulu[i].data()), static_cast<qsizetype>(voulu[i].size()));
    }
    std::printf("COPIE-ECRITE %s\n", w.recuperation()->dossierSession().c_str());
    std::fflush(stdout);
    for (;;) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

TEST_F(Recuperations, ProgrammeTueLaCopieEstProposeeEtRecupereeOctetPourOctet) {
    const QString maison = tmp.path() + QStringLiteral("/maison"),
                  sortie = tmp.path() + QStringLiteral("/sortie");
    QDir().mkpath(maison);
    QDir().mkpath(sortie);
    preparesEssai(dossier, *reglages);
    const auto dossierAvant = empreinte(QString::fromStdString(dossier));
    const QDateTime debut = QDateTime::currentDateTime();

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), maison);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), maison + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), maison + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZEL_RECUP_DESIGNS"), QString::fromStdString(dossier));
    env.insert(QStringLiteral("ZEL_RECUP_SORTIE"), sortie);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=RecuperationEnfant.DISABLED_EditeEtAttendLaFin"),
             QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(p.waitForStarted(20000));
    QByteArray sortieEnfant;
    ASSERT_TRUE(attend(
        [&] {
            p.waitForReadyRead(50);
            sortieEnfant += p.readAllStandardOutput();
            const qsizetype i = sortieEnfant.indexOf("COPIE-ECRITE");
            return i >= 0 && sortieEnfant.indexOf('\n', i) > i;
        },
        90000))
        << sortieEnfant.toStdString();
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);

    // The copy is in the user's data folder, named after the program; the
    // design folder is exactly as it was.
    const QString recupUtilisateur = maison + QStringLiteral("/.local/share/ZELMARO/recuperation/");
    auto sessionsUtilisateur = [&] {
        return QDir(recupUtilisateur)
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
            .join(QLatin1Char(' '))
            .toStdString();
    };
    const QStringList s = QDir(recupUtilisateur).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(s.size(), 1) << sortieEnfant.toStdString();
    EXPECT_TRUE(QFileInfo::exists(recupUtilisateur + s.front() + QStringLiteral("/recuperation.txt")));
    EXPECT_EQ(empreinte(QString::fromStdString(dossier)), dossierAvant);

    // The next start offers it; "Récupérer" opens it under the original paths.
    recup = recupUtilisateur;
    dlg.reponsesRecuperation = {ReponseRecuperation::Recuperer};
    ASSERT_TRUE(fenetre());
    ASSERT_EQ(dlg.questionsRecuperation.size(), 1u);
    const QString question = QString::fromStdString(dlg.questionsRecuperation.front());
    const QRegularExpression forme(
        QString::fromUtf8("^Zelmaro s'est arrêté sans enregistrer « Essai\\.zlm » \\(modifié le "
                          "(\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d)\\)\\. "
                          "Récupérer ces modifications \\?$"));
    const auto trouve = forme.match(question);
    ASSERT_TRUE(trouve.hasMatch()) << question.toStdString();
    const QDateTime quand = QDateTime::fromString(trouve.captured(1), QStringLiteral("dd/MM/yyyy HH:mm"));
    EXPECT_GE(quand.secsTo(QDateTime::currentDateTime()), 0);
    EXPECT_LE(quand.secsTo(debut), 60);

    const std::array<std::vector<uint8_t>, 3> attendus = {octets(sortie + QStringLiteral("/attendu.zlm")),
                                                          octets(sortie + QStringLiteral("/attendu.cla")),
                                                          octets(sortie + QStringLiteral("/attendu.che"))};
    EXPECT_TRUE(enregistrements() == attendus) << "the recovered design is the one of the killed program";
    EXPECT_EQ(D.CheminVielle, dossier + "Essai.zlm");
    EXPECT_EQ(D.CheminClavier, dossier + "Essai.cla");
    EXPECT_EQ(D.CheminChevalets, dossier + "Essai.che");
    EXPECT_EQ(w->windowTitle().toStdString(),
              "VIELLE: Essai.zlm*   CLAVIER: Essai.cla*  CHEVALETS: Essai.che");
    EXPECT_EQ(empreinte(QString::fromStdString(dossier)), dossierAvant) << "nothing written before a save";
    EXPECT_EQ(sessionsUtilisateur(), s.front().toStdString()) << "kept until saved";

    // Saved, the files hold the killed program's records byte for byte, and the copy goes.
    w->action(QStringLiteral("Mnu_EnregVielle"))->trigger();
    EXPECT_EQ(sessionsUtilisateur(), s.front().toStdString()) << "the keyboard is unsaved";
    w->action(QStringLiteral("Mnu_EnregClavier"))->trigger();
    EXPECT_EQ(w->windowTitle().toStdString(), "VIELLE: Essai.zlm   CLAVIER: Essai.cla  CHEVALETS: Essai.che");
    EXPECT_TRUE(octets(QString::fromStdString(dossier + "Essai.zlm")) == attendus[0]);
    EXPECT_TRUE(octets(QString::fromStdString(dossier + "Essai.cla")) == attendus[1]);
    w->recuperation()->attendEcritures();
    EXPECT_EQ(sessionsUtilisateur(), "");
}

// ---- only its own files, in its own folder ----------------------------------

// Each case leaves a copy behind (as a crash would), tampers with the recovery
// folder, starts again and answers the offer; afterwards the user's files, in
// the design folder and elsewhere, are byte for byte what they were.
TEST_F(Recuperations, UneCopieNEcritQueSesPropresFichiers) {
    const QString ailleurs = tmp.path() + QStringLiteral("/ailleurs/");
    struct Cas {
        const char *nom;
        // Given the copy's folder; returns what the next start should see.
        std::function<void(const QDir &)> trafique;
        ReponseRecuperation reponse;
        int questions;          // offers made at the next start
        QString message;        // part of the one message shown ("" for none)
        bool dossierGarde;      // the tampered folder is still there, untouched
    };
    auto remplace = [](const QDir &d, const QString &de, const QString &vers) {
        QFile f(d.filePath(QStringLiteral("recuperation.txt")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString t = QString::fromUtf8(f.readAll());
        f.close();
        t.replace(de, vers);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(t.toUtf8());
    };
    const Cas cas[] = {
        {"un enregistrement remplace par un lien",
         [&](const QDir &d) {
             // The target is a valid instrument of the user's: followed, it would be offered.
             const QString zlm = d.entryList({QStringLiteral("*.zlm")}, QDir::Files).front();
             QFile::remove(ailleurs + QStringLiteral("victime.zlm"));
             ASSERT_TRUE(QFile::copy(d.filePath(zlm), ailleurs + QStringLiteral("victime.zlm")));
             QFile::remove(d.filePath(zlm));
             ASSERT_TRUE(QFile::link(ailleurs + QStringLiteral("victime.zlm"), d.filePath(zlm)));
         },
         ReponseRecuperation::Recuperer, 0, QString::fromUtf8("illisible"), false},
        {"la liste nomme un fichier hors du dossier des conceptions",
         [&](const QDir &d) {
             remplace(d, QString::fromStdString(dossier) + QStringLiteral("Essai.zlm"),
                      ailleurs + QStringLiteral("victime.zlm"));
         },
         ReponseRecuperation::Recuperer, 1, QString::fromUtf8("n'est pas dans le dossier des conceptions"), false},
        {"la liste nomme un fichier d'une autre sorte",
         [&](const QDir &d) {
             remplace(d, QString::fromStdString(dossier) + QStringLiteral("Essai.cla"),
                      QString::fromStdString(dossier) + QStringLiteral("Essai.zlm"));
         },
         ReponseRecuperation::Recuperer, 1, QString::fromUtf8("n'est pas dans le dossier des conceptions"), false},
        {"un dossier qui n'est pas de Zelmaro",
         [&](const QDir &d) { QFile::remove(d.filePath(QStringLiteral("zelmaro-session"))); },
         ReponseRecuperation::Ignorer, 0, QString(), true},
        {"un dossier de session qui est un lien",
         [&](const QDir &d) {
             const QString vrai = ailleurs + QStringLiteral("session");
             ASSERT_TRUE(QDir().rename(d.absolutePath(), vrai));
             ASSERT_TRUE(QFile::link(vrai, d.absolutePath()));
         },
         ReponseRecuperation::Ignorer, 0, QString(), true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        QDir(recup).removeRecursively();
        QDir(ailleurs).removeRecursively();
        QDir().mkpath(ailleurs);
        {
            QFile v(ailleurs + QStringLiteral("victime.zlm"));
            ASSERT_TRUE(v.open(QIODevice::WriteOnly));
            v.write("le fichier de quelqu'un");
        }
        dlg.messages.clear();
        dlg.questionsRecuperation.clear();
        ASSERT_TRUE(demarreEssai());
        edite(*w, true);
        ASSERT_TRUE(copieAJour());
        const QDir s(QString::fromStdString(w->recuperation()->dossierSession()));
        w.reset(); // as a crash would
        c.trafique(s);
        const auto designs = empreinte(QString::fromStdString(dossier));
        const auto autres = empreinte(ailleurs);
        const auto copie = empreinte(s.absolutePath());

        dlg.reponsesRecuperation = {c.reponse};
        ASSERT_TRUE(fenetre());
        EXPECT_EQ(dlg.questionsRecuperation.size(), static_cast<std::size_t>(c.questions));
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dlg.messages.empty());
        } else {
            ASSERT_EQ(dlg.messages.size(), 1u);
            EXPECT_TRUE(QString::fromStdString(dlg.messages[0]).contains(c.message)) << dlg.messages[0];
        }
        EXPECT_FALSE(w->garde().modifie()) << "nothing recovered";
        EXPECT_EQ(D.CheminVielle, dossier + "Essai.zlm");
        if (c.dossierGarde) {
            EXPECT_TRUE(s.exists());
            EXPECT_EQ(empreinte(s.absolutePath()), copie) << "a folder not the program's is left alone";
        }
        // Saving now writes the design's own files only.
        w->action(QStringLiteral("Mnu_EnregVielle"))->trigger();
        w->recuperation()->attendEcritures();
        EXPECT_EQ(empreinte(ailleurs), autres);
        auto apres = empreinte(QString::fromStdString(dossier));
        for (auto &[f, h] : designs)
            if (f.find("Essai.zlm") == std::string::npos && f.find("Essai.cordes") == std::string::npos) {
                EXPECT_EQ(apres[f], h) << f;
            }
        w.reset();
        QFile::remove(s.absolutePath()); // the link, when it is one
    }
}

// A link put, while the program runs, under the name its next copy takes is
// replaced, never followed: its target keeps its bytes.
TEST_F(Recuperations, UnLienDansLaSessionEnCoursNEstPasSuivi) {
    ASSERT_TRUE(demarreEssai());
    edite(*w, false);
    ASSERT_TRUE(copieAJour());
    const QDir s(QString::fromStdString(w->recuperation()->dossierSession()));
    const QString victime = tmp.path() + QStringLiteral("/victime.txt");
    {
        QFile v(victime);
        ASSERT_TRUE(v.open(QIODevice::WriteOnly));
        v.write("le fichier de quelqu'un");
    }
    const QString zlm = s.entryList({QStringLiteral("*.zlm")}, QDir::Files).front();
    const qint64 n = zlm.mid(7, zlm.size() - 11).toLongLong(); // "vielle-N.zlm"
    ASSERT_GT(n, 0) << zlm.toStdString();
    for (const char *modele : {"vielle-%1.zlm", "recuperation.txt"}) {
        const QString nom = QString::fromLatin1(modele).arg(n + 1);
        if (nom == QStringLiteral("recuperation.txt")) QFile::remove(s.filePath(nom));
        ASSERT_TRUE(QFile::link(victime, s.filePath(nom)));
    }
    edite(*w, false);
    ASSERT_TRUE(copieAJour());
    QFile v(victime);
    ASSERT_TRUE(v.open(QIODevice::ReadOnly));
    EXPECT_EQ(v.readAll(), QByteArray("le fichier de quelqu'un"));
    EXPECT_FALSE(QFileInfo(s.filePath(QStringLiteral("recuperation.txt"))).isSymLink());
}

// When copies cannot be written, the status bar says where and why, once.
TEST_F(Recuperations, DesCopiesImpossiblesSontSignaleesUneFois) {
    QDir().mkpath(tmp.path() + QStringLiteral("/donnees/ZELMARO"));
    {
        QFile f(tmp.path() + QStringLiteral("/donnees/ZELMARO/recuperation")); // a file in the folder's place
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(demarreEssai());
    QStringList vus;
    const auto avertit = w->recuperation()->avertit;
    w->recuperation()->avertit = [&](const std::string &m) {
        vus << QString::fromStdString(m);
        avertit(m);
    };
    edite(*w, false);
    ASSERT_TRUE(attend([&] { return !vus.isEmpty(); }));
    // A second copy fails as well, and says nothing more.
    edite(*w, false);
    QThread::msleep(700);
    QApplication::processEvents();
    w->recuperation()->attendEcritures();
    QApplication::processEvents();
    ASSERT_EQ(vus.size(), 1) << vus.join(QLatin1Char('|')).toStdString();
    const QString attendu = QString::fromUtf8("Les copies de récupération ne peuvent pas être écrites dans « ") +
                            QDir::toNativeSeparators(recup) +
                            QString::fromUtf8(" » : un fichier occupe la place d'un dossier");
    EXPECT_EQ(vus[0], attendu);
    EXPECT_EQ(w->statusBar()->currentMessage(), attendu);
}

// Old copies go at start-up, on the writing thread: those older than 30 days
// and all but the 20 most recent; never a folder that is not the program's,
// and never a running program's. Leftover temporary files go with them.
TEST_F(Recuperations, LesVieillesCopiesSontRetirees) {
    QDir().mkpath(recup);
    const QDateTime maintenant = QDateTime::currentDateTime();
    auto session = [&](int k, int jours) {
        const QString d = recup + QStringLiteral("zelmaro-1-%1").arg(k);
        QDir().mkpath(d);
        QFile m(d + QStringLiteral("/zelmaro-session"));
        EXPECT_TRUE(m.open(QIODevice::WriteOnly));
        m.close();
        QFile t(d + QStringLiteral("/.vielle-3.zlm.tmp-zelmaro-99-0"));
        EXPECT_TRUE(t.open(QIODevice::WriteOnly));
        t.close();
        const QByteArray chemin = QFile::encodeName(d);
        const std::time_t quand = maintenant.addDays(-jours).addSecs(-k).toSecsSinceEpoch();
        const struct timespec ts[2] = {{quand, 0}, {quand, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, chemin.constData(), ts, 0), 0);
    };
    for (int k = 0; k < 3000; ++k)
        session(k, k < 10 ? 1 : 40); // ten recent, the rest older than 30 days
    QDir().mkpath(recup + QStringLiteral("etranger"));
    {
        QFile f(recup + QStringLiteral("etranger/notes.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("à garder");
    }
    ASSERT_TRUE(demarreEssai());
    w->recuperation()->attendEcritures();
    QStringList restes = sessions();
    EXPECT_TRUE(restes.contains(QStringLiteral("etranger")));
    EXPECT_TRUE(QFileInfo::exists(recup + QStringLiteral("etranger/notes.txt")));
    restes.removeAll(QStringLiteral("etranger"));
    // The ten recent ones were empty sessions (no copy was ever finished): removed too.
    EXPECT_TRUE(restes.isEmpty()) << restes.size();

    // Kept copies beyond the twenty most recent go; the others lose their temporary files.
    w.reset();
    QDir(recup).removeRecursively();
    QDir().mkpath(recup);
    ASSERT_TRUE(demarreEssai());
    edite(*w, false);
    ASSERT_TRUE(copieAJour());
    const QString modele = QString::fromStdString(w->recuperation()->dossierSession());
    w.reset();
    for (int k = 0; k < 25; ++k) {
        const QString d = recup + QStringLiteral("zelmaro-2-%1").arg(k);
        QDir().mkpath(d);
        for (const QString &f : QDir(modele).entryList(QDir::Files))
            if (f != QStringLiteral("verrou")) QFile::copy(modele + QLatin1Char('/') + f, d + QLatin1Char('/') + f);
        QFile t(d + QStringLiteral("/.vielle-3.zlm.tmp-zelmaro-99-0"));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.close();
        // Copy k was last written k minutes ago.
        const std::time_t quand = maintenant.addSecs(-60 * k).toSecsSinceEpoch();
        const struct timespec ts[2] = {{quand, 0}, {quand, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(d).constData(), ts, 0), 0);
    }
    QDir(modele).removeRecursively();
    dlg.questionsRecuperation.clear();
    ASSERT_TRUE(fenetre()); // "Plus tard" to every offer
    w->recuperation()->attendEcritures();
    EXPECT_EQ(dlg.questionsRecuperation.size(), 20u);
    QStringList gardes = sessions();
    QStringList attendus;
    for (int k = 0; k < 20; ++k) attendus << QStringLiteral("zelmaro-2-%1").arg(k);
    gardes.sort();
    attendus.sort();
    EXPECT_EQ(gardes, attendus) << "the twenty most recent";
    for (const QString &g : gardes)
        EXPECT_TRUE(QDir(recup + g).entryList({QStringLiteral(".*tmp*")}, QDir::Files | QDir::Hidden).isEmpty())
            << g.toStdString();
}

// A file saved after the copy was written (by another session) is what
// recovering would replace at the next save: the offer says so first.
TEST_F(Recuperations, UnFichierEnregistreDepuisLaCopieEstSignaleDansLOffre) {
    ASSERT_TRUE(demarreEssai());
    edite(*w, false);
    ASSERT_TRUE(copieAJour());
    w.reset();
    const QString zlm = QString::fromStdString(dossier + "Essai.zlm");
    const std::time_t plusTard = QDateTime::currentDateTime().addSecs(3600).toSecsSinceEpoch();
    const struct timespec ts[2] = {{plusTard, 0}, {plusTard, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(zlm).constData(), ts, 0), 0);
    ASSERT_TRUE(fenetre());
    ASSERT_EQ(dlg.questionsRecuperation.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(dlg.questionsRecuperation[0])
                    .startsWith(QString::fromUtf8("« Essai.zlm » a été enregistré depuis, le ")))
        << dlg.questionsRecuperation[0];
}

// The serial number in the records' names goes on past the largest int.
TEST_F(Recuperations, LeNumeroDesCopiesNeBouclePas) {
    ASSERT_TRUE(demarreEssai());
    edite(*w, false);
    ASSERT_TRUE(copieAJour());
    const QDir s(QString::fromStdString(w->recuperation()->dossierSession()));
    w.reset();
    QFile info(s.filePath(QStringLiteral("recuperation.txt")));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    QString t = QString::fromUtf8(info.readAll());
    info.close();
    for (const QString &f : s.entryList({QStringLiteral("*-*.*")}, QDir::Files)) {
        const QString nouveau = f.left(f.indexOf(QLatin1Char('-')) + 1) + QStringLiteral("2147483647") +
                                f.mid(f.lastIndexOf(QLatin1Char('.')));
        ASSERT_TRUE(QDir(s).rename(f, nouveau));
        t.replace(f, nouveau);
    }
    ASSERT_TRUE(info.open(QIODevice::WriteOnly | QIODevice::Truncate));
    info.write(t.toUtf8());
    info.close();
    dlg.reponsesRecuperation = {ReponseRecuperation::Recuperer};
    ASSERT_TRUE(fenetre());
    ASSERT_EQ(dlg.questionsRecuperation.size(), 1u);
    edite(*w, false);
    ASSERT_TRUE(copieAJour());
    EXPECT_EQ(s.entryList({QStringLiteral("*.zlm")}, QDir::Files),
              QStringList{QStringLiteral("vielle-2147483648.zlm")});
}

// The start-up, the window's open command and a recovery copy run the same
// chain once the files are read: the same files leave the same design,
// caption and handles.
TEST_F(Recuperations, LesChargementsLaissentLeMemeEtat) {
    auto poignees = [] {
        std::array<std::size_t, 3> n{};
        for (int o = OngletDessus; o <= OngletArriere; ++o)
            n[static_cast<std::size_t>(o)] = vueEditable(o).marqueurs.tous().size();
        return n;
    };
    ASSERT_TRUE(demarreEssai());
    const auto records = enregistrements();
    const QString legende = w->windowTitle();
    const auto marqueurs = poignees();

    const int touche = CL.ToucheCourante;

    // Opened again from the menu, after a change given up and another key chosen.
    edite(*w, false);
    SelectionneTouche(touche + 2);
    ASSERT_NE(CL.ToucheCourante, touche);
    ASSERT_NE(enregistrements(), records);
    dlg.reponsesOuvrir = {dossier + "Essai.zlm"};
    w->ouvrirVielle();
    EXPECT_EQ(CL.ToucheCourante, touche);
    EXPECT_EQ(enregistrements(), records);
    EXPECT_EQ(w->windowTitle(), legende);
    EXPECT_EQ(poignees(), marqueurs);

    // A change recovered after a crash: the state the copy was taken from.
    edite(*w, false);
    ASSERT_TRUE(copieAJour());
    const auto edites = enregistrements();
    const QString legendeEditee = w->windowTitle();
    ASSERT_NE(legendeEditee, legende);
    w.reset(); // as a crash would
    dlg.reponsesRecuperation = {ReponseRecuperation::Recuperer};
    ASSERT_TRUE(fenetre());
    EXPECT_EQ(enregistrements(), edites);
    EXPECT_EQ(w->windowTitle(), legendeEditee);
    EXPECT_EQ(poignees(), marqueurs);
}
