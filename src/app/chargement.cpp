/*
 * Opens a design and builds the warning that the window shows afterwards. chargeConception raises
 * D.Chargement while OuvrirVielleComplete reads the files. On success it rebuilds the stored
 * warning from the .cordes and .temperament messages, then runs the caller's step, the app hooks
 * and the derived computation, in that order. The warning is a function-local static.
 * avertissementCordes reads it, and only a successful load replaces it.
 */
#include "app/chargement.h"
#include "app/app_hooks.h"
#include "files/design_files.h"
#include "files/string_file.h"
#include "files/temperament_file.h"
#include "geometry/derived_design.h"
#include "state/design_state.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// The static is created on first call and outlives every load, so the reference handed out by
// avertissementCordes stays valid.
std::string &avertissement() {
    static std::string a;
    return a;
}
} // namespace

const std::string &avertissementCordes() { return avertissement(); }

std::string chargeCordes() {
    int ligne = 0;
    std::string raison;
    const EtatCordes e = litCordes(D.CheminVielle, D.Cordes, ligne, &raison);
    // Any state other than Illisible gives an empty message.
    if (e != EtatCordes::Illisible) return {};
    const QString fichier = QDir::toNativeSeparators(QString::fromStdString(cheminCordes(D.CheminVielle)));
    // A known line number is shown, for example ligne 7 gives " (ligne 7)". With no line number,
    // the reason given by litCordes goes in parentheses.
    const QString ou = ligne > 0 ? QCoreApplication::translate("Zelmaro", " (ligne %1)").arg(ligne)
                                 : QStringLiteral(" (%1)").arg(QString::fromStdString(raison));
    return QCoreApplication::translate("Zelmaro", "Le fichier %1 ne peut être lu%2 : les cordes reprennent "
                                                  "leurs réglages par défaut.")
        .arg(fichier, ou)
        .toStdString();
}

std::string messageTemperament() {
    const EchecTemperament &e = echecTemperament();
    // An empty path means the last keyboard load recorded no temperament failure.
    if (e.chemin.empty()) return {};
    const QString fichier = QDir::toNativeSeparators(QString::fromStdString(e.chemin));
    const QString raison = QString::fromStdString(e.raison);
    const QString ou = e.ligne > 0 ? QCoreApplication::translate("Zelmaro", "ligne %1 : %2").arg(e.ligne).arg(raison)
                                   : raison;
    return QCoreApplication::translate("Zelmaro", "Le fichier %1 ne peut \xC3\xAAtre lu (%2) : le clavier reprend "
                                                  "le temp\xC3\xA9rament \xC3\xA9gal.")
        .arg(fichier, ou)
        .toStdString();
}

void apresChargement() {
    const CrochetsApp &c = crochetsApp();
    // Each hook may be empty (as it is without a window), so each is tested before the call.
    if (c.apresChargementVielle) c.apresChargementVielle();
    if (c.selectionneTouche) c.selectionneTouche(0);
    if (c.calculRoueAxe) c.calculRoueAxe();
}

int chargeConception(const std::string &chemin, const std::function<void()> &avantCalculs) {
    // While D.Chargement is non-zero, parameter listeners such as the body panel's do not redraw
    // during the read.
    D.Chargement = 1;
    const int r = OuvrirVielleComplete(chemin);
    D.Chargement = 0;
    // A failure returns before the warning is touched, so the previous load's text stays readable.
    if (r != 0) return r;
    avertissement() = chargeCordes();
    // Both messages present gives "cordes text", a blank line, then "temperament text". Only one
    // present gives that one alone.
    if (const std::string t = messageTemperament(); !t.empty())
        avertissement() += (avertissement().empty() ? "" : "\n\n") + t;
    if (avantCalculs) avantCalculs();
    apresChargement();
    // What the views draw and what a save writes follow from what was read.
    calculeConception();
    return 0;
}
