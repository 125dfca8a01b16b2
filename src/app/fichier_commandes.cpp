// The design-file commands of the window: open, save and save as for the
// instrument, its keyboard and its bridge files, the recent list, the caption
// and the messages of a failed command.
#include "app/zelmaro_window.h"
#include "app/app_hooks.h"
#include "app/chargement.h"
#include "app/dessin_panel.h"
#include "app/edit_history.h"
#include "app/fenetre_interne.h"
#include "app/raccourcis.h"
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "files/string_file.h"
#include "geometry/derived_design.h"
#include "platform/dialogs.h"
#include "platform/traduction_qt.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "views/redraw.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>
#include <QTabWidget>
#include <QUndoStack>


namespace {

// Canonical form of a folder, for comparing where a file is being saved.
QString dossierCanonique(const QString &d) {
    QFileInfo fi(d);
    const QString c = fi.canonicalFilePath();
    return QDir::cleanPath(c.isEmpty() ? fi.absoluteFilePath() : c);
}

} // namespace

QString legendeErreur(int numero) {
    return QCoreApplication::translate("Zelmaro", "**************ERREUR********  %1").arg(numero);
}

namespace {
// "Impossible d'ouvrir « Essai.zlm » : disque plein.": the file and the reason
// of a failed load or save.
QString texteEchec(const char *modele, int numero, const EchecFichier &e) {
    const QString raison = e.raison.empty() ? traduitTexte(texteErreur(numero)) : q(e.raison);
    const QString nom = e.chemin.empty() ? q(NomFichier(D.CheminVielle)) : q(NomFichier(e.chemin));
    return QCoreApplication::translate("Zelmaro", modele).arg(nom, raison);
}

} // namespace

void montreEchecOuverture(QMainWindow &w, int numero, const EchecFichier &e) {
    w.setWindowTitle(legendeErreur(numero));
    w.statusBar()->showMessage(
        texteEchec(QT_TRANSLATE_NOOP("Zelmaro", "Impossible d'ouvrir \xC2\xAB %1 \xC2\xBB : %2."), numero, e));
}

// ---- caption, errors, recent list -----------------------------------------

void Zelmaro::legende() {
    // A '*' after each file whose content differs from what was last loaded or saved.
    auto nom = [this](const std::string &chemin, FichierConception f) {
        return q(NomFichier(chemin)) + (garde_.modifie(f) ? QStringLiteral("*") : QString());
    };
    setWindowTitle(
        QCoreApplication::translate("Zelmaro", "VIELLE: ") + nom(D.CheminVielle, FichierVielle) +
        QCoreApplication::translate("Zelmaro", "   CLAVIER: ") + nom(D.CheminClavier, FichierClavier) +
        QCoreApplication::translate("Zelmaro", "  CHEVALETS: ") + nom(D.CheminChevalets, FichierChevalets));
}

void Zelmaro::afficheErreur(int numero) { montreEchecOuverture(*this, numero, dernierEchec()); }

// A failed save: the caption gives the number; the message and the status bar
// say which file and why (for a refused value: which value and what it may be).
void Zelmaro::signaleRefus(int numero) {
    setWindowTitle(legendeErreur(numero));
    const QString message =
        texteEchec(QT_TRANSLATE_NOOP("Zelmaro", "Impossible d'enregistrer \xC2\xAB %1 \xC2\xBB : %2."),
                   numero, dernierEchec());
    statusBar()->showMessage(message);
    dialogues_.information(message.toStdString());
}

void Zelmaro::AjouteRecent() {
    recents_.AjouteRecent(D.CheminVielle);
    majMenuRecents();
}

void Zelmaro::RecentEnTete(int k) {
    recents_.RecentEnTete(k);
    majMenuRecents();
}

void Zelmaro::ecritRecents() { recents_.ecrit(reglages_); }

// ---- design-file commands --------------------------------------------------

std::optional<std::string> Zelmaro::demandeEnregistrement(const std::string &filtre, const std::string &proposition) {
    return demandeFichier(false, filtre, proposition);
}

// Every load re-roots a file in the initial folder, and a file saved elsewhere
// could never be opened again: the dialogs open there and only take a file there.
std::optional<std::string> Zelmaro::demandeFichier(bool ouvrir, const std::string &filtre,
                                                   const std::string &proposition) {
    std::string propose = proposition;
    const QString initial = dossierCanonique(q(D.CheminInitial));
    for (;;) {
        const DemandeFichier d{filtre, D.CheminInitial, propose};
        auto choisi = ouvrir ? dialogues_.ouvrirFichier(d) : dialogues_.enregistrerFichier(d);
        if (!choisi) return std::nullopt;
        if (dossierCanonique(QFileInfo(q(*choisi)).absolutePath()) == initial) return choisi;
        if (ouvrir)
            dialogues_.information(QCoreApplication::translate(
                                       "Zelmaro",
                                       "%1 est dans un autre répertoire. ZELMARO n'ouvre que les fichiers du "
                                       "répertoire %2 : copiez-y la conception (fichiers .zlm, .cla et "
                                       ".che), puis ouvrez-la de nouveau.")
                                       .arg(q(NomFichier(*choisi)), q(D.CheminInitial))
                                       .toStdString());
        else
            dialogues_.information(
                QCoreApplication::translate("Zelmaro", "Les fichiers de ZELMARO doivent \xC3\xAAtre "
                                                       "enregistr\xC3\xA9s dans le r\xC3\xA9pertoire %1")
                    .arg(q(D.CheminInitial))
                    .toStdString());
        propose = NomFichier(*choisi);
    }
}

// What the loaded files hold is the new saved state; no undo reaches across a load.
void Zelmaro::chargementTermine() {
    // A file whose stored derived values differ from the computed ones opens
    // with the computed ones and unmodified: its inputs are what was read.
    calculeConception();
    garde_.memorise();
    historique_->efface();
    if (!roueMauvaise()) legende();
    if (recuperation_) recuperation_->etatEnregistre();
}

bool Zelmaro::autoriseAbandon(std::initializer_list<FichierConception> fichiers) {
    historique_->termineGeste();
    return garde_.autorise(fichiers, dialogues_, [this](FichierConception f) {
        if (f == FichierVielle) enregistrerVielle();
        else if (f == FichierClavier) enregistrerClavier();
        else enregistrerChevalets();
    });
}

// The instrument, its keyboard and its bridges. All or nothing: a failure leaves
// the design, the paths and the recent list as they were, and shows the error.
int Zelmaro::chaineVielle(const std::string &chemin) {
    D.Chargement = 1;
    // An instrument opens on the top view, with no configuration file selected.
    tab_->setCurrentIndex(OngletDessus);
    dessin_->effaceSelectionFichier();
    // The caption comes before the wheel computation, which may replace it by its warning.
    const int r = chargeConception(chemin, [this] {
        garde_.memorise();
        legende();
    });
    if (r != 0) {
        afficheErreur(r);
        return r;
    }
    dessin_->effaceSelectionFichier();
    chargementTermine();
    if (!avertissementCordes().empty()) dialogues_.information(avertissementCordes());
    return 0;
}

void Zelmaro::ouvrirVielle() {
    if (!autoriseAbandon({FichierVielle, FichierClavier, FichierChevalets})) return;
    const auto choisi =
        demandeFichier(true, QT_TRANSLATE_NOOP("Zelmaro", "Vielle (*.zlm)|*.zlm"), D.CheminVielle);
    if (!choisi) return;
    if (chaineVielle(*choisi) != 0) return;
    recents_.AjouteRecent(*choisi);
    majMenuRecents();
    activateWindow();
    dessine();
    focusSurVue(*this);
}

void Zelmaro::choisitRecent(int k) {
    if (k < 1 || k > recents_.nombre()) return;
    if (!autoriseAbandon({FichierVielle, FichierClavier, FichierChevalets})) return;
    if (chaineVielle(recents_.item(k).chemin) != 0) return;
    RecentEnTete(k);
    if (crochetsApp().centreVue) crochetsApp().centreVue();
    dessine();
    focusSurVue(*this);
}

// What differs between saving an instrument, a keyboard and a bridge file.
struct GenreFichier {
    const char *defaut;  // the default file, never overwritten
    const char *filtre;  // filter of the save-as dialog
    std::string Design::*chemin;
    FichierConception fichier;
    int (*enreg)();
    int (*enregSous)(const std::string &);
    bool recent; // a save-as of an instrument enters the recent list
};

namespace {
const GenreFichier kVielle{"Defaut.zlm",
                           QT_TRANSLATE_NOOP("Zelmaro", "Vielle (*.zlm)|*.zlm"),
                           &Design::CheminVielle,
                           FichierVielle,
                           static_cast<int (*)()>(&EnregVielle),
                           static_cast<int (*)(const std::string &)>(&EnregVielle),
                           true};
const GenreFichier kClavier{"Defaut.cla",
                            QT_TRANSLATE_NOOP("Zelmaro", "Clavier (*.cla)|*.cla"),
                            &Design::CheminClavier,
                            FichierClavier,
                            static_cast<int (*)()>(&EnregClavier),
                            static_cast<int (*)(const std::string &)>(&EnregClavier),
                            false};
const GenreFichier kChevalets{"Defaut.che",
                              QT_TRANSLATE_NOOP("Zelmaro", "Chevalets (*.che)|*.che"),
                              &Design::CheminChevalets,
                              FichierChevalets,
                              static_cast<int (*)()>(&EnregChevalets),
                              static_cast<int (*)(const std::string &)>(&EnregChevalets),
                              false};

// The string settings go beside the instrument just written. When they cannot,
// the instrument stays marked unsaved: what is on disk is not the whole design.
bool enregistreCordes(Dialogues &dialogues, QStatusBar *barre) {
    EcritureCordes compte;
    const bool ecrit = ecritCordes(D.CheminVielle, D.Cordes, &compte) == 0;
    const QString fichier = q(NomFichier(cheminCordes(D.CheminVielle)));
    if (!compte.misDeCote.empty())
        dialogues.information(QCoreApplication::translate("Zelmaro",
                                                          "Le fichier %1, illisible, est gard\xC3\xA9 sous le nom %2.")
                                  .arg(fichier, q(NomFichier(compte.misDeCote)))
                                  .toStdString());
    if (ecrit) return true;
    const QString message =
        QCoreApplication::translate("Zelmaro", "Impossible d'enregistrer \xC2\xAB %1 \xC2\xBB : %2.")
            .arg(fichier, q(compte.raison));
    barre->showMessage(message);
    dialogues.information(message.toStdString());
    return false;
}

std::string refus(const GenreFichier &g) {
    return QCoreApplication::translate(
               "Zelmaro", "%1 ne peut \xC3\xAAtre modifi\xC3\xA9, enregistrer sous un nom diff\xC3\xA9rent")
        .arg(QString::fromLatin1(g.defaut))
        .toStdString();
}

// The name the save-as dialog proposes: the current file, unless it is the
// default file, which cannot be saved; then "Defaut (2).che" beside it (or the
// first such number not taken).
std::string nomPropose(const GenreFichier &g, const std::string &chemin) {
    if (NomFichier(chemin) != g.defaut) return chemin;
    const std::size_t sep = chemin.find_last_of("/\\");
    const std::string dossier = sep == std::string::npos ? D.CheminInitial : chemin.substr(0, sep + 1);
    const std::string nom(g.defaut);
    const std::size_t point = nom.rfind('.');
    for (int n = 2;; ++n) {
        const std::string p =
            dossier + nom.substr(0, point) + " (" + std::to_string(n) + ")" + nom.substr(point);
        if (!QFileInfo::exists(q(p))) return p;
    }
}
} // namespace

// The saved file is the new reference of its '*'; the stack is clean once nothing is left unsaved.
void Zelmaro::apresEnregistrement(const GenreFichier &g) {
    historique_->recale();
    garde_.memorise(g.fichier);
    if (!garde_.modifie()) historique_->pile().setClean();
    legende();
    if (recuperation_) recuperation_->etatEnregistre();
}

void Zelmaro::enregistre(const GenreFichier &g) {
    historique_->termineGeste(); // what was changed before the save is a step of its own
    if (NomFichier(D.*g.chemin) == g.defaut) {
        dialogues_.information(refus(g));
        enregistreSous(g);
        return;
    }
    // The file's own precision, and what follows from it, only once the save
    // goes ahead: no step of its own (the save makes the result the history's
    // starting point).
    prepareEnregistrement();
    historique_->recale(); // even when the write fails
    if (const int r = g.enreg(); r != 0) {
        signaleRefus(r);
        return;
    }
    if (g.fichier == FichierVielle && !enregistreCordes(dialogues_, statusBar())) return;
    apresEnregistrement(g);
}

void Zelmaro::enregistreSous(const GenreFichier &g) {
    historique_->termineGeste();
    for (;;) {
        const auto choisi = demandeEnregistrement(g.filtre, nomPropose(g, D.*g.chemin));
        if (!choisi) return; // a cancelled save changes nothing
        if (NomFichier(*choisi) == g.defaut) {
            dialogues_.information(refus(g)); // and the dialog again
            continue;
        }
        // An instrument names its keyboard and bridge files in a field of 50
        // characters: a name it cannot hold would make every later save of the
        // instrument fail. Refused here, before anything is written.
        if (const NomLien n = g.fichier == FichierVielle ? NomLien::Admis : verifieNomLien(*choisi);
            n != NomLien::Admis) {
            const QString nom = q(NomFichier(*choisi));
            dialogues_.information(
                (n == NomLien::TropLong
                     ? QCoreApplication::translate("Zelmaro", "Le nom \xC2\xAB %1 \xC2\xBB d\xC3\xA9passe %2 "
                                                              "caract\xC3\xA8res ; choisissez un nom plus court.")
                           .arg(nom, QString::number(50))
                     : QCoreApplication::translate("Zelmaro", "Le nom \xC2\xAB %1 \xC2\xBB contient un "
                                                              "caract\xC3\xA8re qu'un fichier de vielle ne peut "
                                                              "pas garder ; choisissez un autre nom.")
                           .arg(nom))
                    .toStdString());
            continue;
        }
        prepareEnregistrement();
        historique_->recale(); // even when the write fails
        if (const int r = g.enregSous(*choisi); r != 0) {
            signaleRefus(r);
            return;
        }
        if (g.fichier == FichierVielle && !enregistreCordes(dialogues_, statusBar())) return;
        apresEnregistrement(g);
        if (g.recent) AjouteRecent();
        return;
    }
}

void Zelmaro::enregistrerVielle() { enregistre(kVielle); }
void Zelmaro::enregistrerVielleSous() { enregistreSous(kVielle); }
void Zelmaro::enregistrerClavier() { enregistre(kClavier); }
void Zelmaro::enregistrerClavierSous() { enregistreSous(kClavier); }
void Zelmaro::enregistrerChevalets() { enregistre(kChevalets); }
void Zelmaro::enregistrerChevaletsSous() { enregistreSous(kChevalets); }

// Opening a keyboard or a bridge file alone: the file, then key 0 and a redraw.
void Zelmaro::ouvreSeul(FichierConception fichier, const char *filtre, const std::string &propose,
                        int (*ouvre)(const std::string &)) {
    if (!autoriseAbandon({fichier})) return;
    const auto choisi = demandeFichier(true, filtre, propose);
    if (!choisi) return;
    D.Chargement = 1;
    const int r = ouvre(*choisi);
    D.Chargement = 0; // on every path, failed loads included
    if (r != 0) {
        afficheErreur(r);
        return;
    }
    if (fichier == FichierClavier && !messageTemperament().empty()) dialogues_.information(messageTemperament());
    if (crochetsApp().selectionneTouche) crochetsApp().selectionneTouche(0);
    // The instrument's wheel cover follows the strings' slope, which a keyboard
    // brings: what changes there is a change of the instrument and is marked.
    calculeConception();
    garde_.memorise(fichier);
    historique_->efface();
    legende();
    if (recuperation_) recuperation_->etatEnregistre();
    dessine();
    activateWindow();
    focusSurVue(*this);
}

void Zelmaro::ouvrirClavierMenu() {
    ouvreSeul(FichierClavier, QT_TRANSLATE_NOOP("Zelmaro", "Vielle (*.cla)|*.cla"), D.CheminClavier,
              static_cast<int (*)(const std::string &)>(&OuvrirClavier));
}

void Zelmaro::ouvrirChevaletsMenu() {
    ouvreSeul(FichierChevalets, QT_TRANSLATE_NOOP("Zelmaro", "Chevalets (*.che)|*.che"), D.CheminChevalets,
              static_cast<int (*)(const std::string &)>(&ouvrirChevalets));
}
