// The window's start-up: the designs' folder (asked for on a first start and
// seeded with the default files), the settings, and the default-files chain
// that opens the last design, falling back on the default design.
#include "app/zelmaro_window.h"
#include "app/app_hooks.h"
#include "app/chargement.h"
#include "app/dessin_panel.h"
#include "app/fenetre_interne.h"
#include "files/design_files.h"
#include "platform/dialogs.h"
#include "platform/settings_store.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "ui/floating_panel.h"
#include "ui/twips.h"
#include "views/view_frame.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>


namespace {

const char *const NomsDefauts[4] = {"Defaut.zlm", "Defaut.cla", "Defaut.che", "DEFAUT.3d"};
const char *const CleCheminInitial = "Chemin_initial";

std::string &dossierConceptionsForce() {
    static std::string d;
    return d;
}

bool finitParSeparateur(const std::string &s) { return !s.empty() && (s.back() == '/' || s.back() == '\\'); }

// A design file is always taken from the initial folder.
std::string racineInitiale(const std::string &chemin) { return D.CheminInitial + NomFichier(chemin); }

} // namespace

// The built-in default files live in a static library: their resource must be
// registered by hand.
void initDefauts() {
    static const bool fait = [] {
        Q_INIT_RESOURCE(zelmaro_data);
        return true;
    }();
    (void)fait;
}

// ---- folders and settings --------------------------------------------------

void Zelmaro::setDossierConceptions(const std::string &dossier) { dossierConceptionsForce() = dossier; }

std::string Zelmaro::dossierConceptions() {
    if (!dossierConceptionsForce().empty()) return dossierConceptionsForce();
    QString base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return (QDir(base).filePath(QStringLiteral("Zelmaro")) + QLatin1Char('/')).toStdString();
}

bool Zelmaro::amorceDossier(const std::string &dossier, std::string *raison) {
    initDefauts();
    QDir d(q(dossier));
    auto echec = [raison](const std::string &r) {
        if (raison) *raison = r;
        return false;
    };
    if (!d.mkpath(QStringLiteral(".")))
        return echec(QCoreApplication::translate("Zelmaro", "le répertoire n'a pas pu être créé").toStdString());
    bool ok = true;
    for (const char *nom : NomsDefauts) {
        const QString source = QStringLiteral(":/defaults/") + QString::fromLatin1(nom);
        const QString cible = d.filePath(QString::fromLatin1(nom));
        if (!QFile::exists(source) || QFile::exists(cible)) continue;
        QFile f(source);
        if (!f.copy(cible)) {
            ok = echec((QFileInfo(d.path()).isWritable()
                            ? QCoreApplication::translate("Zelmaro", "l'écriture de %1 a échoué (%2)")
                                  .arg(QString::fromLatin1(nom), f.errorString())
                            : QCoreApplication::translate("Zelmaro",
                                                          "vous n'avez pas le droit d'écrire dans ce répertoire"))
                           .toStdString());
            continue;
        }
        // Copies of built-in files come out read-only.
        QFile::setPermissions(cible, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return ok;
}

void Zelmaro::nouveauChemin() {
    timer1_->stop();
    std::string propose = D.CheminInitial;
    if (propose.empty() || !QDir(q(propose)).exists()) propose = dossierConceptions();
    if (auto choisi = dialogues_.nouveauChemin(propose)) {
        std::string chemin = *choisi;
        if (!finitParSeparateur(chemin)) chemin += '/';
        // The confirmed folder, and only that one, receives the default files it
        // lacks, so that the next start finds a design there. It is kept only
        // then: a folder without a design would fail the next start anyway.
        std::string raison;
        if (amorceDossier(chemin, &raison))
            reglages_.ecrit(SectionDemarrage, CleCheminInitial, chemin);
        else
            dialogues_.information(QCoreApplication::translate(
                                       "Zelmaro",
                                       "Les fichiers de départ de ZELMARO n'ont pas pu être copiés dans "
                                       "le répertoire %1 : %2. Choisissez un répertoire où vous pouvez écrire.")
                                       .arg(q(chemin), q(raison))
                                       .toStdString());
    }
    // The window closes (writing the recent list) and the program ends; the new
    // folder takes effect at the next start.
    ecritRecents();
    termine_ = true;
    hide();
}

// ---- start-up --------------------------------------------------------------

bool Zelmaro::demarre() {
    try {
        D.CheminInitial = reglages_.lit(SectionDemarrage, CleCheminInitial);
        if (D.CheminInitial.empty()) {
            nouveauChemin();
            return false;
        }
        if (!finitParSeparateur(D.CheminInitial)) D.CheminInitial += '/';
        const QDir dossier(q(D.CheminInitial));
        bool utilisable = dossier.exists();
        for (int i = 0; i < 3 && utilisable; ++i) utilisable = dossier.exists(QString::fromLatin1(NomsDefauts[i]));
        if (!utilisable) {
            nouveauChemin();
            return false;
        }
        dessin_->setDossier(D.CheminInitial);

        apropos_->raise();
        for (QFrame *b : bandes_) b->lower();
        for (int i : {7, 6, 4}) tab_->setTabVisible(i, false);

        V.EpTrait = V.EpTrait2 = 1;
        dessin_->choisitElement(0);
        D.NbPtsCrosseAvant = 2;
        D.Chargement = 1;

        for (PanneauFlottant *p : {pDessin_, pFlasques_, pCoque_, pAxeRoue_, pCrosse_}) p->move(twips(60), hautPanneaux());

        V.PtCourantD = 1, V.TypeCourantD = "Pt";
        V.PtCourantP = 1, V.TypeCourantP = "Pt";
        V.PtCourantA = 1, V.TypeCourantA = "D\xC3\xA9p";
        D.FacteurBezier = 4;
        V.ZoomD = 0.4, V.Zoom3D = 0.4, V.ZoomP = 0.4, V.ZoomA = 0.75;
        setLectureZoomTexte("DZoom = 0.5");

        const std::string defaut = D.CheminInitial + "Defaut.zlm";
        D.CheminVielle = defaut;
        recents_.lit(reglages_);
        const bool premier = recents_.item(1).chemin.empty();
        if (premier) recents_.setItem(1, {"&1 Defaut.zlm", defaut});
        else D.CheminVielle = recents_.item(1).chemin;
        majMenuRecents();

        if (crochetsApp().prepareControles) crochetsApp().prepareControles();

        dessin_->chargeFichier(QStringLiteral("DEFAUT.3d"));
        dessin_->rafraichitFichiers();

        // A copy left by a run that ended without saving is offered before the design opens.
        const auto reprise = recuperation_ ? recuperation_->proposeAuDemarrage(dialogues_) : std::nullopt;
        if (!OuvrirDefauts(premier)) {
            nouveauChemin();
            return false;
        }
        if (reprise) ouvreRecuperation(*reprise);
        timer1_->start();
        montreAPropos();
        return true;
    } catch (...) {
        nouveauChemin();
        return false;
    }
}

void Zelmaro::restaure(const Design &avant) {
    D = avant;
    nouvelleConception(); // a whole state put back: what it holds is all inputs
    // Every control that shows a parameter reads it again, without redrawing.
    const double chargement = D.Chargement;
    D.Chargement = 1;
    for (int i = 0; i < ParamCount; ++i) setParamRange(paramAt(i), paramMin(paramAt(i)), paramMax(paramAt(i)));
    if (crochetsApp().rafraichitPanneaux) crochetsApp().rafraichitPanneaux();
    dessin_->relit();
    D.Chargement = chargement;
}

// Loads CheminVielle, then its keyboard and its bridge files. With `lieDefauts`
// the instrument is bound to the default keyboard and bridge files of the initial
// folder: in the file when it can be written, in memory in any case.
int Zelmaro::chaineDemarrage(bool lieDefauts, bool ecritLiens) {
    D.Chargement = 1;
    if (!lieDefauts) return OuvrirVielleComplete(D.CheminVielle);
    const std::string clavier = D.CheminInitial + "Defaut.cla", chevalets = D.CheminInitial + "Defaut.che";
    // A read-only default file keeps its old links on disk; that is not fatal.
    if (ecritLiens) (void)EcritLiensVielle(racineInitiale(D.CheminVielle), clavier, chevalets);
    const Design avant = D;
    const EtatVues vuesAvant = V;
    int r = OuvrirVielle(D.CheminVielle);
    if (r == 0) r = OuvrirClavier(clavier);
    if (r == 0) r = ouvrirChevalets(chevalets);
    if (r != 0) {
        V = vuesAvant;
        restaure(avant);
    }
    D.Chargement = 1;
    return r;
}

bool Zelmaro::OuvrirDefauts(bool premierDemarrage) {
    D.NbPts = 0;
    misePageFixe();
    int r = chaineDemarrage(premierDemarrage, premierDemarrage);
    int erreurRepli = 0;
    EchecFichier echecRepli; // what failed, shown once the default design is open
    if (r != 0) {
        echecRepli = dernierEchec();
        // A moved or damaged recent design must not lock the program out: open the
        // default design with the default links instead, and say so in the caption.
        if (NomFichier(D.CheminVielle) == "Defaut.zlm") return false;
        D.CheminVielle = D.CheminInitial + "Defaut.zlm";
        if (chaineDemarrage(true, false) != 0) return false;
        erreurRepli = r;
    }
    D.Chargement = 0;
    const std::string cordes = chargeCordes();
    garde_.memorise();
    legende(); // before the wheel computation, which may replace it by its warning
    apresChargement();
    D.Chargement = 2;
    chargementTermine();
    if (erreurRepli != 0) montreEchecOuverture(*this, erreurRepli, echecRepli);
    if (!cordes.empty()) dialogues_.information(cordes);
    return true;
}
