// The window's side of the recovery copies: turning them on, and opening a
// recovered design at start-up.
#include "app/chargement.h"
#include "app/edit_history.h"
#include "app/zelmaro_window.h"
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "files/string_file.h"
#include "files/temperament_file.h"
#include "platform/traduction_qt.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "views/handles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

void Zelmaro::activeRecuperation(const std::string &dossier, DelaisRecuperation delais) {
    delete recuperation_;
    recuperation_ = nullptr;
    if (dossier.empty()) return;
    recuperation_ = new Recuperation(dossier, delais, this);
    recuperation_->modifie = [this] { return garde_.modifie(); };
    recuperation_->occupe = [] { return glisseEnCours(); };
    recuperation_->avertit = [this](const std::string &message) {
        statusBar()->showMessage(QString::fromStdString(message));
    };
}

namespace {
QString dossierReel(const QString &d) {
    const QFileInfo fi(d);
    const QString c = fi.canonicalFilePath();
    return QDir::cleanPath(c.isEmpty() ? fi.absoluteFilePath() : c);
}

// A copy only ever gives back the design files of the designs' folder, with
// the extension of their kind: a description edited to name any other file is
// refused. Empty when the paths are the design's own, else why not.
std::string cheminsHorsDossier(const CopieRecuperation &copie) {
    static const char *const extensions[3] = {"zlm", "cla", "che"};
    const QString initial = dossierReel(QString::fromStdString(D.CheminInitial));
    for (std::size_t i = 0; i < 3; ++i) {
        const QFileInfo fi(QString::fromStdString(copie.chemins[i]));
        if (NomFichier(copie.chemins[i]).empty() || fi.isRelative() ||
            fi.suffix().compare(QLatin1String(extensions[i]), Qt::CaseInsensitive) != 0 ||
            dossierReel(fi.absolutePath()) != initial)
            return QCoreApplication::translate("Recuperation", "le fichier %1 n'est pas dans le dossier des "
                                                               "conceptions %2")
                .arg(QDir::toNativeSeparators(fi.filePath()),
                     QDir::toNativeSeparators(QString::fromStdString(D.CheminInitial)))
                .toStdString();
    }
    return {};
}
} // namespace

// The recovered records under their original paths. The saved state of each
// file, which its '*' is measured against, is what a load of the original file
// gives, as in the session that left the copy; a file that is gone counts as
// modified; the instrument's saved state includes its ".cordes" file, as a load
// reads it. Nothing is written until the user saves.
void Zelmaro::ouvreRecuperation(const CopieRecuperation &copie) {
    if (const std::string raison = cheminsHorsDossier(copie); !raison.empty()) {
        recuperation_->refuse(dialogues_, raison);
        return;
    }
    const Design avant = D;
    D.Chargement = 1;
    const std::string &vielle = copie.chemins[0], &clavier = copie.chemins[1], &chevalets = copie.chemins[2];
    auto reference = [this, &avant](FichierConception f, bool lu) {
        if (lu)
            garde_.memorise(f);
        else
            garde_.oublie(f);
        D = avant;
        D.Chargement = 1;
    };
    const bool vielleLue = OuvrirVielleComplete(vielle) == 0 || OuvrirVielle(vielle) == 0;
    // The instrument alone still has its links as stored: re-rooted, as a load does.
    for (std::string *lien : {&D.CheminClavier, &D.CheminChevalets})
        *lien = D.CheminInitial + NomFichier(*lien);
    int ligne = 0;
    (void)litCordes(vielle, D.Cordes, ligne);
    reference(FichierVielle, vielleLue);
    reference(FichierClavier, OuvrirClavier(clavier) == 0);
    reference(FichierChevalets, ouvrirChevalets(chevalets) == 0);

    const int r =
        OuvrirConceptionOctets(copie.octets[0], copie.octets[1], copie.octets[2], vielle, clavier, chevalets);
    if (r != 0) {
        restaure(avant);
        garde_.memorise();
        recuperation_->refuse(dialogues_, traduitTexte(texteErreur(r)).toStdString());
        legende();
        return;
    }
    // The string settings of the copy; a copy without them takes the instrument's file.
    if (!copie.cordes || !decodeCordes(*copie.cordes, D.Cordes).ok) (void)litCordes(vielle, D.Cordes, ligne);
    // The temperament of the copy; a copy without one takes the keyboard's file.
    if (copie.temperament) {
        const LectureScala t = decodeTemperament(*copie.temperament);
        D.TemperamentClavier = t.temperament ? *t.temperament : Temperament{};
    } else {
        std::string raison;
        (void)litTemperament(clavier, D.TemperamentClavier, ligne, raison);
    }
    restaure(Design(D)); // every control reads the recovered design
    D.Chargement = 0;
    apresChargement();
    D.Chargement = 2;
    historique_->efface();
    if (!roueMauvaise()) legende();
    recuperation_->adopte();
}
