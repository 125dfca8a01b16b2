/*
 * Tells whether each design file differs from its last loaded or saved state by comparing byte
 * records. octetsConception builds what a save would write now, and GardeModifications keeps one
 * reference copy per file, indexed by the enum value. memorise must run after each load or save so
 * that the comparison starts from the written state; oublie empties a reference instead. autorise
 * walks the requested files, asks about each modified one and stops at the first cancel or failed
 * save. gardeFinDeSession attaches the same question to the session manager's commit request.
 */
#include "app/unsaved_guard.h"
#include "files/codecs.h"
#include "files/design_files.h"
#include "geometry/derived_design.h"
#include "files/string_file.h"
#include "files/temperament_file.h"
#include "platform/dialogs.h"
#include "state/design_state.h"
#include "state/helpers.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace {
// Copies a fixed-size encoded record into a vector so that it can be compared and have text
// appended.
template <std::size_t N> std::vector<uint8_t> vecteur(const std::array<uint8_t, N> &a) { return {a.begin(), a.end()}; }

// Path named in the question; any value other than the instrument or the keyboard falls to the
// bridge path.
const std::string &chemin(FichierConception f) {
    return f == FichierVielle ? D.CheminVielle : f == FichierClavier ? D.CheminClavier : D.CheminChevalets;
}
} // namespace

std::vector<uint8_t> octetsConception(FichierConception f) {
    assureConception(); // what a save would write now
    switch (f) {
    case FichierVielle: {
        Instrument r;
        (void)recordInstrument(r); // a link too long to store still leaves a comparable record
        // Zeroing these fields in the compared copy makes two records differ only on the values
        // that are saved and read back.
        r.CodesElements = {};
        r.RotX = r.RotY = r.RotZ = {};
        // The string settings are saved with the instrument, in its .cordes file.
        std::vector<uint8_t> v = vecteur(encodeInstrument(r));
        // The strings text follows the record bytes, so a change to either one changes the
        // comparison.
        const std::string cordes = encodeCordes(D.Cordes);
        v.insert(v.end(), cordes.begin(), cordes.end());
        return v;
    }
    case FichierClavier: {
        Clavier r;
        recordClavier(r);
        // The temperament is saved with the keyboard, in its .temperament file.
        std::vector<uint8_t> v = vecteur(encodeClavier(r));
        const std::string temperament = encodeTemperament(D.TemperamentClavier);
        v.insert(v.end(), temperament.begin(), temperament.end());
        return v;
    }
    // Break rather than return, so the bridge case and any value outside the enum share the code
    // below.
    case FichierChevalets: break;
    }
    Chevalets r;
    recordChevalets(r);
    return vecteur(encodeChevalets(r));
}

void GardeModifications::memorise() {
    for (FichierConception f : {FichierVielle, FichierClavier, FichierChevalets}) memorise(f);
}

// The enum value, 0 to 2, is the index into references_.
void GardeModifications::memorise(FichierConception f) { references_[static_cast<std::size_t>(f)] = octetsConception(f); }

void GardeModifications::oublie(FichierConception f) { references_[static_cast<std::size_t>(f)].clear(); }

bool GardeModifications::modifie(FichierConception f) const {
    // The record is encoded again on every call; no modified mark is cached.
    return octetsConception(f) != references_[static_cast<std::size_t>(f)];
}

bool GardeModifications::modifie() const {
    return modifie(FichierVielle) || modifie(FichierClavier) || modifie(FichierChevalets);
}

bool GardeModifications::autorise(std::initializer_list<FichierConception> fichiers, Dialogues &dialogues,
                                  const std::function<void(FichierConception)> &enregistre) const {
    for (FichierConception f : fichiers) {
        if (!modifie(f)) continue;
        const std::string message =
            QCoreApplication::translate(
                "Zelmaro",
                "Le fichier %1 a \xC3\xA9t\xC3\xA9 modifi\xC3\xA9. Enregistrer les modifications ?")
                .arg(QString::fromStdString(NomFichier(chemin(f))))
                .toStdString();
        switch (dialogues.questionModifications(message)) {
        case ReponseModifications::Annuler: return false;
        case ReponseModifications::NePasEnregistrer: break;
        case ReponseModifications::Enregistrer:
            enregistre(f);
            // The save counts as done only if the reference now matches, which needs the save path
            // to have called memorise for f.
            if (modifie(f)) return false; // refused, failed or cancelled
            break;
        }
    }
    // True when every listed file was unmodified, saved or deliberately dropped; an empty list
    // allows at once.
    return true;
}

void gardeFinDeSession(QObject *contexte, std::function<bool()> autorise) {
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app) return;
    // The connection belongs to contexte and ends with it.
    QObject::connect(app, &QGuiApplication::commitDataRequest, contexte, [autorise](QSessionManager &m) {
        // Without interaction no dialog may be shown, so the session ends without asking.
        if (!m.allowsInteraction()) return;
        const bool ok = autorise();
        // Interaction is released before the verdict; cancel then stops the shutdown when the user
        // declined.
        m.release();
        if (!ok) m.cancel();
    });
}
