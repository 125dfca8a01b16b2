#include "app/recuperation.h"
#include "platform/atomic_write.h"
#include "geometry/derived_design.h"
#include "files/codecs.h"
#include "files/design_files.h"
#include "files/string_file.h"
#include "files/temperament_file.h"
#include "platform/dialogs.h"
#include "state/design_state.h"
#include "state/helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMetaObject>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>

#include <sys/stat.h>

namespace {

const QString NomInfo = QStringLiteral("recuperation.txt");
const QString NomVerrou = QStringLiteral("verrou");
const QString SuffixeEndommage = QStringLiteral(".endommagee");
// Written first in every session folder this program creates: only a folder
// holding it is ever offered, cleaned or removed.
const QString NomMarque = QStringLiteral("zelmaro-session");
// Copies older than this, or beyond the most recent ones, are removed at start-up.
constexpr qint64 AgeMaxJours = 30;
constexpr int CopiesGardees = 20;
// Serial numbers stay far below any overflow: the counter starts again past it.
constexpr qint64 NumeroMax = 1000000000000LL;
const QString EnTete = QStringLiteral("Zelmaro recuperation 1");
const QStringList MotifsEnregistrements = {QStringLiteral("*.zlm"), QStringLiteral("*.cla"),
                                           QStringLiteral("*.che"), QStringLiteral("*.cordes"),
                                           QStringLiteral("*.temperament")};
const char *const CleCordes = "fichier_cordes";
const char *const CleTemperament = "fichier_temperament";

// Per record: the key of its original path, the key of its file in the copy,
// the file's name without its serial number, and its size.
struct Genre {
    const char *cleChemin, *cleFichier, *prefixe, *extension;
    int taille;
    int (*valide)(const uint8_t *, std::size_t);
};
const Genre Genres[3] = {
    {"vielle", "fichier_vielle", "vielle-", ".zlm", TailleInstrument, &valideInstrumentOctets},
    {"clavier", "fichier_clavier", "clavier-", ".cla", TailleClavier, &valideClavierOctets},
    {"chevalets", "fichier_chevalets", "chevalets-", ".che", TailleChevalets, &valideChevaletsOctets},
};

QString q(const std::string &s) {
    return QString::fromStdString(s);
}

template <std::size_t N> std::vector<uint8_t> vecteur(const std::array<uint8_t, N> &a) {
    return {a.begin(), a.end()};
}

ResultatFichier ecritFichier(const QString &chemin, const QByteArray &contenu) {
    return ecritAtomique(QFile::encodeName(chemin).toStdString(), contenu.constData(),
                         static_cast<std::size_t>(contenu.size()));
}

// A regular file, not a link: a link put in a recovery folder is never followed.
bool fichierPropre(const QString &chemin) {
    struct stat st {};
    return ::lstat(QFile::encodeName(chemin).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// A folder of this program's: a real folder (not a link) holding the marker.
bool dossierDeSession(const QFileInfo &fi) {
    return fi.isDir() && !fi.isSymLink() && fichierPropre(fi.absoluteFilePath() + QLatin1Char('/') + NomMarque);
}

// The files this program writes in a session folder.
bool fichierDeSession(const QString &nom) {
    static const QStringList prefixes = {QStringLiteral("vielle-"), QStringLiteral("clavier-"),
                                         QStringLiteral("chevalets-"), QStringLiteral("cordes-"),
                                         QStringLiteral("temperament-")};
    if (nom == NomInfo || nom == NomMarque || estFichierTemporaire(nom.toStdString())) return true;
    for (const QString &p : prefixes)
        if (nom.startsWith(p) && QDir::match(MotifsEnregistrements, nom)) return true;
    return false;
}

// Leftovers of a write cut short, in a folder no running program writes to.
void retireTemporaires(const QString &dossier) {
    QDir d(dossier);
    for (const QString &f : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (estFichierTemporaire(f.toStdString())) d.remove(f);
}

std::unique_ptr<QLockFile> verrouDe(const QString &dossier) {
    auto v = std::make_unique<QLockFile>(dossier + QLatin1Char('/') + NomVerrou);
    v->setStaleLockTime(0); // only a lock whose program is gone is stale, however old
    return v;
}

// The serial number in "vielle-12.zlm"; 0 when it is not one this program could have written.
qint64 numeroDe(const QString &nom) {
    const qsizetype t = nom.lastIndexOf(QLatin1Char('-')), p = nom.lastIndexOf(QLatin1Char('.'));
    if (t < 0 || p <= t) return 0;
    bool ok = false;
    const qint64 n = nom.mid(t + 1, p - t - 1).toLongLong(&ok);
    return ok && n > 0 && n < NumeroMax ? n : 0;
}

// Removes a session folder: this program's files first, then the lock, so that
// another program finding it half-removed finds nothing to offer, and the folder
// itself only when nothing else is left in it: what is not ours stays.
void supprime(const QString &dossier, std::unique_ptr<QLockFile> &verrou) {
    QDir d(dossier);
    d.remove(NomInfo);
    for (const QString &f : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (f != NomVerrou && f != NomMarque && fichierDeSession(f)) d.remove(f);
    if (verrou) verrou->unlock();
    verrou.reset();
    d.remove(NomMarque);
    QDir().rmdir(dossier);
}

// Reads the file `nom` of a copy, a plain name inside its folder.
bool lisFichierCopie(const QDir &d, const QString &nom, QByteArray &contenu, std::string &raison) {
    const QString chemin = d.filePath(nom);
    if (nom.contains(QLatin1Char('/')) || nom.contains(QLatin1Char('\\')) || !QFileInfo(chemin).exists()) {
        raison = QCoreApplication::translate("Recuperation", "fichier %1 manquant").arg(nom).toStdString();
        return false;
    }
    std::vector<uint8_t> octets;
    if (!fichierPropre(chemin) ||
        !lisFichierRegulier(QFile::encodeName(chemin).toStdString(), 1 << 20, octets).ok()) {
        raison = QCoreApplication::translate("Recuperation", "fichier %1 illisible").arg(nom).toStdString();
        return false;
    }
    contenu = QByteArray(reinterpret_cast<const char *>(octets.data()), static_cast<qsizetype>(octets.size()));
    return true;
}

} // namespace

std::string dossierRecuperationUtilisateur() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) return {};
    return (base + QStringLiteral("/ZELMARO/recuperation/")).toStdString();
}

CopieRecuperation copieCourante(const QDateTime &modifie) {
    assureConception(); // the copy holds what a save would write now
    CopieRecuperation c;
    Instrument i;
    (void)recordInstrument(i); // a link too long to store still leaves a whole record
    Clavier k;
    recordClavier(k);
    Chevalets ch;
    recordChevalets(ch);
    c.octets = {vecteur(encodeInstrument(i)), vecteur(encodeClavier(k)), vecteur(encodeChevalets(ch))};
    c.chemins = {D.CheminVielle, D.CheminClavier, D.CheminChevalets};
    c.cordes = encodeCordes(D.Cordes);
    c.temperament = encodeTemperament(D.TemperamentClavier);
    c.modifie = modifie;
    return c;
}

bool lisCopie(const std::string &dossier, CopieRecuperation &copie, std::string &raison) {
    const QDir d(q(dossier));
    QStringList lignes;
    QByteArray info;
    std::string inutile;
    if (lisFichierCopie(d, NomInfo, info, inutile)) lignes = QString::fromUtf8(info).split(QLatin1Char('\n'));
    std::map<QString, QString> cles;
    for (const QString &l : lignes) {
        const qsizetype egal = l.indexOf(QLatin1Char('='));
        if (egal > 0) cles[l.left(egal)] = l.mid(egal + 1);
    }
    auto cle = [&cles](const char *c) {
        const auto it = cles.find(QString::fromLatin1(c));
        return it == cles.end() ? QString() : it->second;
    };
    bool complet = !lignes.isEmpty() && lignes.front() == EnTete;
    for (const Genre &g : Genres)
        complet = complet && !cle(g.cleChemin).isEmpty() && !cle(g.cleFichier).isEmpty();
    copie.modifie = QDateTime::fromString(cle("modifie"), Qt::ISODate);
    if (!complet || !copie.modifie.isValid()) {
        raison = QCoreApplication::translate("Recuperation", "description %1 illisible")
                     .arg(NomInfo)
                     .toStdString();
        return false;
    }
    for (std::size_t i = 0; i < 3; ++i)
        copie.chemins[i] = cle(Genres[i].cleChemin).toStdString();
    for (std::size_t i = 0; i < 3; ++i) {
        const Genre &g = Genres[i];
        const QString nom = cle(g.cleFichier);
        QByteArray b;
        if (!lisFichierCopie(d, nom, b, raison)) return false;
        if (b.size() != g.taille) {
            raison = QCoreApplication::translate("Recuperation", "fichier %1 de %2 octets au lieu de %3")
                         .arg(nom)
                         .arg(b.size())
                         .arg(g.taille)
                         .toStdString();
            return false;
        }
        copie.octets[i].assign(b.begin(), b.end());
        if (g.valide(copie.octets[i].data(), copie.octets[i].size()) != 0) {
            raison =
                QCoreApplication::translate("Recuperation", "valeur invalide dans %1").arg(nom).toStdString();
            return false;
        }
    }
    copie.cordes.reset();
    copie.temperament.reset();
    if (const QString nom = cle(CleCordes); !nom.isEmpty()) {
        QByteArray b;
        if (!lisFichierCopie(d, nom, b, raison)) return false;
        std::string texte(b.constData(), static_cast<std::size_t>(b.size()));
        ReglagesCordes essai = reglagesCordesDefaut();
        if (!decodeCordes(texte, essai).ok) {
            raison = QCoreApplication::translate("Recuperation", "valeur invalide dans %1").arg(nom).toStdString();
            return false;
        }
        copie.cordes = std::move(texte);
    }
    if (const QString nom = cle(CleTemperament); !nom.isEmpty()) {
        QByteArray b;
        if (!lisFichierCopie(d, nom, b, raison)) return false;
        std::string texte(b.constData(), static_cast<std::size_t>(b.size()));
        if (!texte.empty() && !decodeTemperament(texte).temperament) {
            raison = QCoreApplication::translate("Recuperation", "valeur invalide dans %1").arg(nom).toStdString();
            return false;
        }
        copie.temperament = std::move(texte);
    }
    return true;
}

// ---- the writing thread -----------------------------------------------------

class Recuperation::Depot {
  public:
    explicit Depot(QString base) : base_(std::move(base)) { pool_.setMaxThreadCount(1); }
    // A program ending without `efface` (killed, or a window closed by other
    // means) leaves its copy for the next start; only the lock goes.
    ~Depot() {
        arret_ = true;
        pool_.waitForDone();
    }

    void ecrit(CopieRecuperation c) {
        std::lock_guard<std::mutex> l(m_);
        enAttente_ = std::move(c);
        if (actif_) return;
        actif_ = true;
        pool_.start([this] { travaille(); });
    }
    void attend() { pool_.waitForDone(); }
    void efface() {
        {
            std::lock_guard<std::mutex> l(m_);
            enAttente_.reset();
        }
        attend();
        if (session_.isEmpty()) return;
        supprime(session_, verrou_);
        std::lock_guard<std::mutex> l(m_);
        session_.clear();
        serie_ = 0;
    }
    void adopte(QString session, std::unique_ptr<QLockFile> verrou, qint64 serie) {
        efface();
        std::lock_guard<std::mutex> l(m_);
        session_ = std::move(session);
        verrou_ = std::move(verrou);
        serie_ = serie;
    }
    QString session() {
        std::lock_guard<std::mutex> l(m_);
        return session_;
    }
    // Removes old copies on the writing thread, so that start-up never waits for it.
    void nettoie(QStringList dossiers) {
        pool_.start([this, dossiers = std::move(dossiers)] {
            for (const QString &dossier : dossiers) {
                if (arret_) return;
                if (!dossierDeSession(QFileInfo(dossier))) continue; // not the program's
                auto v = verrouDe(dossier);
                if (v->tryLock(0)) supprime(dossier, v); // never a running program's
            }
        });
    }
    // Called on the writing thread with the reason, when a copy could not be
    // written after the last one was (or none was yet).
    std::function<void(QString)> echec;

  private:
    void travaille() {
        for (;;) {
            std::optional<CopieRecuperation> c;
            {
                std::lock_guard<std::mutex> l(m_);
                if (!enAttente_) {
                    actif_ = false;
                    return;
                }
                c = std::move(enAttente_);
                enAttente_.reset();
            }
            // A failed copy leaves the previous one; the next try may succeed.
            const QString raison = ecritSurDisque(*c);
            if (raison.isEmpty()) {
                signale_ = false;
            } else if (!signale_) {
                signale_ = true;
                if (echec) echec(raison);
            }
        }
    }

    static QString raisonDe(const ResultatFichier &r) { return q(texteCause(r)); }

    // Empty when the session folder is ready, else why not.
    QString ouvreSession() {
        if (!session_.isEmpty()) return {};
        const QString s = base_ + QStringLiteral("zelmaro-%1-%2")
                                      .arg(QCoreApplication::applicationPid())
                                      .arg(QDateTime::currentMSecsSinceEpoch());
        std::error_code ec;
        std::filesystem::create_directories(QFile::encodeName(s).toStdString(), ec);
        // A file where a folder of the path should be reads "exists" to mkdir.
        if (ec) return raisonDe(depuisErreurSysteme(ec.value() == EEXIST ? ENOTDIR : ec.value()));
        auto v = verrouDe(s);
        if (!v->tryLock(0))
            return raisonDe(depuisErreurSysteme(v->error() == QLockFile::PermissionError ? EACCES : EIO));
        const ResultatFichier r = ecritFichier(QDir(s).filePath(NomMarque), QByteArrayLiteral("Zelmaro\n"));
        if (!r.ok()) {
            v->unlock();
            QDir().rmdir(s);
            return raisonDe(r);
        }
        std::lock_guard<std::mutex> l(m_);
        session_ = s;
        verrou_ = std::move(v);
        return {};
    }

    QString ecritSurDisque(const CopieRecuperation &c) {
        if (QString raison = ouvreSession(); !raison.isEmpty()) return raison;
        const QDir d(session_);
        const qint64 n = serie_ + 1 < NumeroMax ? serie_ + 1 : 1;
        QStringList noms;
        QString texte = EnTete + QLatin1Char('\n');
        texte += QStringLiteral("modifie=") + c.modifie.toString(Qt::ISODateWithMs) + QLatin1Char('\n');
        for (std::size_t i = 0; i < 3; ++i) {
            const Genre &g = Genres[i];
            const QString nom =
                QString::fromLatin1(g.prefixe) + QString::number(n) + QString::fromLatin1(g.extension);
            const QByteArray octets(reinterpret_cast<const char *>(c.octets[i].data()),
                                    static_cast<qsizetype>(c.octets[i].size()));
            if (const ResultatFichier r = ecritFichier(d.filePath(nom), octets); !r.ok()) return raisonDe(r);
            noms << nom;
            texte +=
                QString::fromLatin1(g.cleChemin) + QLatin1Char('=') + q(c.chemins[i]) + QLatin1Char('\n');
            texte += QString::fromLatin1(g.cleFichier) + QLatin1Char('=') + nom + QLatin1Char('\n');
        }
        if (c.cordes) {
            const QString nom = QStringLiteral("cordes-%1.cordes").arg(n);
            const QByteArray octets(c.cordes->data(), static_cast<qsizetype>(c.cordes->size()));
            if (const ResultatFichier r = ecritFichier(d.filePath(nom), octets); !r.ok()) return raisonDe(r);
            noms << nom;
            texte += QString::fromLatin1(CleCordes) + QLatin1Char('=') + nom + QLatin1Char('\n');
        }
        if (c.temperament) {
            const QString nom = QStringLiteral("temperament-%1.temperament").arg(n);
            const QByteArray octets(c.temperament->data(), static_cast<qsizetype>(c.temperament->size()));
            if (const ResultatFichier r = ecritFichier(d.filePath(nom), octets); !r.ok()) return raisonDe(r);
            noms << nom;
            texte += QString::fromLatin1(CleTemperament) + QLatin1Char('=') + nom + QLatin1Char('\n');
        }
        if (const ResultatFichier r = ecritFichier(d.filePath(NomInfo), texte.toUtf8()); !r.ok())
            return raisonDe(r);
        serie_ = n;
        // The previous copy's records are named no more.
        for (const QString &f : d.entryList(MotifsEnregistrements, QDir::Files | QDir::System))
            if (!noms.contains(f) && fichierDeSession(f)) QFile::remove(d.filePath(f));
        return {};
    }

    QString base_;
    QThreadPool pool_;
    std::mutex m_;
    std::optional<CopieRecuperation> enAttente_;
    bool actif_ = false;
    std::atomic<bool> arret_{false};
    bool signale_ = false; // on the writing thread only
    // Written by the writing thread, read by the window's once it is idle.
    QString session_;
    std::unique_ptr<QLockFile> verrou_;
    qint64 serie_ = 0;
};

struct Recuperation::Candidat {
    QString dossier;
    std::unique_ptr<QLockFile> verrou;
    QDateTime date;
    qint64 serie = 0;
};

// ---- the window's side ------------------------------------------------------

Recuperation::Recuperation(const std::string &dossier, DelaisRecuperation delais, QObject *parent)
    : QObject(parent), dossier_(dossier), delais_(delais) {
    if (!dossier_.empty() && dossier_.back() != '/') dossier_ += '/';
    depot_ = std::make_unique<Depot>(q(dossier_));
    // Said once, on the window's thread, until a copy is written again.
    depot_->echec = [this](QString raison) {
        QMetaObject::invokeMethod(
            this,
            [this, raison] {
                const QString message =
                    QCoreApplication::translate("Recuperation",
                                                "Les copies de r\xC3\xA9"
                                                "cup\xC3\xA9ration ne peuvent pas \xC3\xAAtre \xC3\xA9"
                                                "crites dans \xC2\xAB %1 \xC2\xBB : %2")
                        .arg(QDir::toNativeSeparators(q(dossier_)), raison);
                if (avertit) avertit(message.toStdString());
            },
            Qt::QueuedConnection);
    };
    minuterie_ = new QTimer(this);
    minuterie_->setSingleShot(true);
    connect(minuterie_, &QTimer::timeout, this, &Recuperation::echeance);
}

Recuperation::~Recuperation() = default;

std::string Recuperation::dossierSession() const {
    return depot_->session().toStdString();
}

void Recuperation::modification() {
    derniereModification_ = QDateTime::currentDateTime();
    planifie();
}

void Recuperation::planifie() {
    qint64 attente = delais_.calmeMs;
    if (depuisCopie_.isValid()) attente = std::max(attente, delais_.intervalleMs - depuisCopie_.elapsed());
    minuterie_->start(static_cast<int>(std::max<qint64>(attente, 0)));
}

void Recuperation::echeance() {
    if (occupe && occupe()) {
        // Not while a handle is dragged: its release is a change that plans again.
        minuterie_->start(delais_.calmeMs);
        return;
    }
    if (modifie && !modifie()) {
        efface(); // undone back to what the files hold
        return;
    }
    copieMaintenant();
}

bool Recuperation::copieMaintenant() {
    if (!derniereModification_.isValid()) derniereModification_ = QDateTime::currentDateTime();
    CopieRecuperation c = copieCourante(derniereModification_);
    // A path the description cannot hold on one line is no design file.
    for (const std::string &p : c.chemins)
        if (p.find_first_of("\r\n") != std::string::npos) return false;
    if (derniereEcrite_ && derniereEcrite_->octets == c.octets && derniereEcrite_->chemins == c.chemins &&
        derniereEcrite_->cordes == c.cordes && derniereEcrite_->temperament == c.temperament)
        return false;
    derniereEcrite_ = c;
    depuisCopie_.start();
    depot_->ecrit(std::move(c));
    return true;
}

void Recuperation::attendEcritures() {
    depot_->attend();
}

void Recuperation::etatEnregistre() {
    if (modifie && !modifie()) {
        efface();
        return;
    }
    if (derniereEcrite_) planifie();
}

void Recuperation::efface() {
    minuterie_->stop();
    derniereEcrite_.reset();
    depuisCopie_.invalidate();
    depot_->efface();
}

std::optional<CopieRecuperation> Recuperation::proposeAuDemarrage(Dialogues &dialogues) {
    if (dossier_.empty()) return std::nullopt;
    const QDir base(q(dossier_));
    if (!base.exists()) return std::nullopt;
    // Only this program's session folders, the most recent first; links and
    // folders of anyone else are neither offered nor touched. The most recent
    // are looked at now; the old ones go on the writing thread, which checks
    // them the same way: a start never waits for them.
    const QFileInfoList tous =
        base.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Time);
    const QDateTime limite = QDateTime::currentDateTime().addDays(-AgeMaxJours);
    QFileInfoList dossiers;
    QStringList anciens;
    for (const QFileInfo &fi : tous) {
        if (dossiers.size() < CopiesGardees && fi.lastModified() >= limite) {
            if (dossierDeSession(fi)) dossiers << fi;
        } else {
            anciens << fi.absoluteFilePath();
        }
    }
    if (!anciens.isEmpty()) depot_->nettoie(anciens);

    std::vector<std::unique_ptr<Candidat>> candidats;
    for (const QFileInfo &fi : dossiers) {
        if (fi.fileName().endsWith(SuffixeEndommage)) continue;
        auto c = std::make_unique<Candidat>();
        c->dossier = fi.absoluteFilePath();
        c->verrou = verrouDe(c->dossier);
        if (!c->verrou->tryLock(0)) continue; // its program is running
        retireTemporaires(c->dossier);
        QDir d(c->dossier);
        const QStringList enregistrements = d.entryList(MotifsEnregistrements, QDir::Files);
        if (!d.exists(NomInfo) && enregistrements.isEmpty()) {
            supprime(c->dossier, c->verrou); // a session that never finished a copy
            continue;
        }
        for (const QString &f : enregistrements)
            c->serie = std::max(c->serie, numeroDe(f));
        c->date = QFileInfo(d.exists(NomInfo) ? d.filePath(NomInfo) : c->dossier).lastModified();
        candidats.push_back(std::move(c));
    }
    std::sort(candidats.begin(), candidats.end(),
              [](const auto &a, const auto &b) { return a->date > b->date; });

    std::optional<CopieRecuperation> retenue;
    for (auto &c : candidats) {
        if (retenue) continue; // one design at a time: the others wait for the next start
        CopieRecuperation copie;
        std::string raison;
        if (!lisCopie(c->dossier.toStdString(), copie, raison)) {
            metDeCote(*c, dialogues, copie.chemins[0], raison);
            continue;
        }
        QString message =
            QCoreApplication::translate(
                "Recuperation",
                "Zelmaro s'est arrêté sans enregistrer « %1 » (modifié le %2). Récupérer ces modifications ?")
                .arg(q(NomFichier(copie.chemins[0])),
                     copie.modifie.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        // A file saved since the copy (by another session) is what recovering
        // would replace at the next save: the question says so first.
        for (const std::string &chemin : copie.chemins) {
            const QFileInfo original(q(chemin));
            if (original.exists() && original.lastModified() > copie.modifie) {
                message = QCoreApplication::translate("Recuperation",
                                                      "« %1 » a été enregistré depuis, le %2 : les modifications "
                                                      "récupérées le remplaceront au prochain enregistrement.")
                              .arg(q(NomFichier(chemin)),
                                   original.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm"))) +
                          QLatin1Char(' ') + message;
                break;
            }
        }
        switch (dialogues.questionRecuperation(message.toStdString())) {
        case ReponseRecuperation::Recuperer:
            retenue = std::move(copie);
            choisi_ = std::move(c);
            break;
        case ReponseRecuperation::Ignorer:
            supprime(c->dossier, c->verrou);
            break;
        case ReponseRecuperation::PlusTard:
            break;
        }
    }
    // Unlocking leaves each kept copy where the next start finds it.
    for (auto &c : candidats)
        if (c && c->verrou) c->verrou->unlock();
    return retenue;
}

void Recuperation::adopte() {
    if (!choisi_) return;
    depot_->adopte(choisi_->dossier, std::move(choisi_->verrou), choisi_->serie);
    choisi_.reset();
}

void Recuperation::refuse(Dialogues &dialogues, const std::string &raison) {
    if (!choisi_) return;
    CopieRecuperation copie;
    std::string inutile;
    (void)lisCopie(choisi_->dossier.toStdString(), copie, inutile);
    metDeCote(*choisi_, dialogues, copie.chemins[0], raison);
    choisi_.reset();
}

// A damaged copy is never opened half-read: it is renamed, out of the way of the
// next starts, and the user is told where it is.
void Recuperation::metDeCote(Candidat &c, Dialogues &dialogues, const std::string &nom,
                             const std::string &raison) {
    if (c.verrou) c.verrou->unlock();
    c.verrou.reset();
    QString cible = c.dossier + SuffixeEndommage;
    for (int k = 2; QFileInfo::exists(cible); ++k)
        cible = c.dossier + QStringLiteral("-%1").arg(k) + SuffixeEndommage;
    if (!QDir().rename(c.dossier, cible)) cible = c.dossier;
    const QString message =
        nom.empty()
            ? QCoreApplication::translate("Recuperation",
                                          "Une copie de récupération de Zelmaro est endommagée (%1) : "
                                          "elle n'est pas ouverte et reste de "
                                          "côté dans %2")
                  .arg(q(raison), cible)
            : QCoreApplication::translate("Recuperation",
                                          "La copie de récupération de « %1 » est endommagée (%2) : elle "
                                          "n'est pas ouverte et reste de "
                                          "côté dans %3")
                  .arg(q(NomFichier(nom)), q(raison), cible);
    dialogues.information(message.toStdString());
}
