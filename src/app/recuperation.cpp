#include "app/recuperation.h"
#include "geometry/derived_design.h"
#include "files/codecs.h"
#include "files/design_files.h"
#include "files/string_file.h"
#include "platform/dialogs.h"
#include "state/design_state.h"
#include "state/helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <map>
#include <mutex>

namespace {

const QString NomInfo = QStringLiteral("recuperation.txt");
const QString NomVerrou = QStringLiteral("verrou");
const QString SuffixeEndommage = QStringLiteral(".endommagee");
const QString EnTete = QStringLiteral("Zelmaro recuperation 1");
const QStringList MotifsEnregistrements = {QStringLiteral("*.zlm"), QStringLiteral("*.cla"),
                                           QStringLiteral("*.che"), QStringLiteral("*.cordes")};
const char *const CleCordes = "fichier_cordes";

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

bool ecritFichier(const QString &chemin, const QByteArray &contenu) {
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(contenu) != contenu.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

std::unique_ptr<QLockFile> verrouDe(const QString &dossier) {
    auto v = std::make_unique<QLockFile>(dossier + QLatin1Char('/') + NomVerrou);
    v->setStaleLockTime(0); // only a lock whose program is gone is stale, however old
    return v;
}

// The serial number in "vielle-12.zlm".
int numeroDe(const QString &nom) {
    const qsizetype t = nom.lastIndexOf(QLatin1Char('-')), p = nom.lastIndexOf(QLatin1Char('.'));
    return t >= 0 && p > t ? nom.mid(t + 1, p - t - 1).toInt() : 0;
}

// Removes a session folder: its files first, then the lock, so that another
// program finding it half-removed finds nothing to offer.
void supprime(const QString &dossier, std::unique_ptr<QLockFile> &verrou) {
    QDir d(dossier);
    d.remove(NomInfo);
    for (const QString &f : d.entryList(QDir::Files | QDir::Hidden))
        if (f != NomVerrou) d.remove(f);
    if (verrou) verrou->unlock();
    verrou.reset();
    d.removeRecursively();
}

// Reads the file `nom` of a copy, a plain name inside its folder.
bool lisFichierCopie(const QDir &d, const QString &nom, QByteArray &contenu, std::string &raison) {
    QFile r(d.filePath(nom));
    if (nom.contains(QLatin1Char('/')) || nom.contains(QLatin1Char('\\')) || !r.exists()) {
        raison = QCoreApplication::translate("Recuperation", "fichier %1 manquant").arg(nom).toStdString();
        return false;
    }
    if (!r.open(QIODevice::ReadOnly)) {
        raison = QCoreApplication::translate("Recuperation", "fichier %1 illisible").arg(nom).toStdString();
        return false;
    }
    contenu = r.readAll();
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
    c.modifie = modifie;
    return c;
}

bool lisCopie(const std::string &dossier, CopieRecuperation &copie, std::string &raison) {
    const QDir d(q(dossier));
    QFile f(d.filePath(NomInfo));
    QStringList lignes;
    if (f.open(QIODevice::ReadOnly)) lignes = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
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
    const QString nom = cle(CleCordes);
    if (nom.isEmpty()) return true;
    QByteArray b;
    if (!lisFichierCopie(d, nom, b, raison)) return false;
    std::string texte(b.constData(), static_cast<std::size_t>(b.size()));
    ReglagesCordes essai = reglagesCordesDefaut();
    if (!decodeCordes(texte, essai).ok) {
        raison = QCoreApplication::translate("Recuperation", "valeur invalide dans %1").arg(nom).toStdString();
        return false;
    }
    copie.cordes = std::move(texte);
    return true;
}

// ---- the writing thread -----------------------------------------------------

class Recuperation::Depot {
  public:
    explicit Depot(QString base) : base_(std::move(base)) { pool_.setMaxThreadCount(1); }
    // A program ending without `efface` (killed, or a window closed by other
    // means) leaves its copy for the next start; only the lock goes.
    ~Depot() { pool_.waitForDone(); }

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
    void adopte(QString session, std::unique_ptr<QLockFile> verrou, int serie) {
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
            (void)ecritSurDisque(*c); // a failed copy leaves the previous one; the next try may succeed
        }
    }

    bool ouvreSession() {
        if (!session_.isEmpty()) return true;
        const QString s = base_ + QStringLiteral("zelmaro-%1-%2")
                                      .arg(QCoreApplication::applicationPid())
                                      .arg(QDateTime::currentMSecsSinceEpoch());
        if (!QDir().mkpath(s)) return false;
        auto v = verrouDe(s);
        if (!v->tryLock(0)) return false;
        std::lock_guard<std::mutex> l(m_);
        session_ = s;
        verrou_ = std::move(v);
        return true;
    }

    bool ecritSurDisque(const CopieRecuperation &c) {
        if (!ouvreSession()) return false;
        const QDir d(session_);
        const int n = serie_ + 1;
        QStringList noms;
        QString texte = EnTete + QLatin1Char('\n');
        texte += QStringLiteral("modifie=") + c.modifie.toString(Qt::ISODateWithMs) + QLatin1Char('\n');
        for (std::size_t i = 0; i < 3; ++i) {
            const Genre &g = Genres[i];
            const QString nom =
                QString::fromLatin1(g.prefixe) + QString::number(n) + QString::fromLatin1(g.extension);
            const QByteArray octets(reinterpret_cast<const char *>(c.octets[i].data()),
                                    static_cast<qsizetype>(c.octets[i].size()));
            if (!ecritFichier(d.filePath(nom), octets)) return false;
            noms << nom;
            texte +=
                QString::fromLatin1(g.cleChemin) + QLatin1Char('=') + q(c.chemins[i]) + QLatin1Char('\n');
            texte += QString::fromLatin1(g.cleFichier) + QLatin1Char('=') + nom + QLatin1Char('\n');
        }
        if (c.cordes) {
            const QString nom = QStringLiteral("cordes-%1.cordes").arg(n);
            const QByteArray octets(c.cordes->data(), static_cast<qsizetype>(c.cordes->size()));
            if (!ecritFichier(d.filePath(nom), octets)) return false;
            noms << nom;
            texte += QString::fromLatin1(CleCordes) + QLatin1Char('=') + nom + QLatin1Char('\n');
        }
        if (!ecritFichier(d.filePath(NomInfo), texte.toUtf8())) return false;
        serie_ = n;
        // The previous copy's records are named no more.
        for (const QString &f : d.entryList(MotifsEnregistrements, QDir::Files))
            if (!noms.contains(f)) QFile::remove(d.filePath(f));
        return true;
    }

    QString base_;
    QThreadPool pool_;
    std::mutex m_;
    std::optional<CopieRecuperation> enAttente_;
    bool actif_ = false;
    // Written by the writing thread, read by the window's once it is idle.
    QString session_;
    std::unique_ptr<QLockFile> verrou_;
    int serie_ = 0;
};

struct Recuperation::Candidat {
    QString dossier;
    std::unique_ptr<QLockFile> verrou;
    QDateTime date;
    int serie = 0;
};

// ---- the window's side ------------------------------------------------------

Recuperation::Recuperation(const std::string &dossier, DelaisRecuperation delais, QObject *parent)
    : QObject(parent), dossier_(dossier), delais_(delais) {
    if (!dossier_.empty() && dossier_.back() != '/') dossier_ += '/';
    depot_ = std::make_unique<Depot>(q(dossier_));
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
        derniereEcrite_->cordes == c.cordes)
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
    std::vector<std::unique_ptr<Candidat>> candidats;
    for (const QFileInfo &fi : base.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (fi.fileName().endsWith(SuffixeEndommage)) continue;
        auto c = std::make_unique<Candidat>();
        c->dossier = fi.absoluteFilePath();
        c->verrou = verrouDe(c->dossier);
        if (!c->verrou->tryLock(0)) continue; // its program is running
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
        const QString message =
            QCoreApplication::translate(
                "Recuperation",
                "Zelmaro s'est arrêté sans enregistrer « %1 » (modifié le %2). Récupérer ces modifications ?")
                .arg(q(NomFichier(copie.chemins[0])),
                     copie.modifie.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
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
