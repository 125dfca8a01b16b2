/*
 * Opens and saves the instrument, keyboard, bridges and drawing-configuration files of the shared
 * design D. An open reads a file of exactly its record size, decodes it and validates it, and only
 * then applies it. The complete open checks all three linked files before applying any of them. A
 * save builds the record from D, validates it (except the configuration), writes it atomically,
 * and only then stores the record and path in D. Failures record the path and a worded reason in
 * the static EchecFichier returned by dernierEchec, and return one of the file error codes.
 */
#include "files/design_files.h"

#include "platform/atomic_write.h"
#include "files/codecs.h"
#include "files/temperament_file.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "state/textes.h"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---- files ----
std::string racine(const std::string &chemin) {
    // Joins NomFichier(chemin) to D.CheminInitial, adding the platform separator unless the folder
    // already ends in '/' or '\\'. An empty D.CheminInitial leaves the bare name.
    std::string r = D.CheminInitial;
    if (!r.empty() && r.back() != '/' && r.back() != '\\') r += static_cast<char>(fs::path::preferred_separator);
    return r + NomFichier(chemin);
}

// A function-local static, so the last failure's record exists before its first use.
EchecFichier &echec() {
    static EchecFichier e;
    return e;
}

// Stores the path and reason, then passes the code through, so callers can fail in one return
// statement.
int echoue(int code, const std::string &chemin, const std::string &raison) {
    echec() = {chemin, raison};
    return code;
}

// Every cause other than these four, a denied access or a full disk for instance, reads as
// AccesFichier.
int code(const ResultatFichier &r) {
    switch (r.cause) {
    case CauseFichier::Aucune: return Ok;
    case CauseFichier::Introuvable: return FichierIntrouvable;
    case CauseFichier::TropGrand: return LongueurFichier;
    case CauseFichier::TropCourt: return FinDeFichier;
    default: return AccesFichier;
    }
}

// A record file, read whole: exactly `taille` bytes of a regular file. Nothing
// is created when it does not exist, and nothing that is not a file is waited on.
int litFichier(const std::string &chemin, std::size_t taille, std::vector<uint8_t> &out) {
    if (NomFichier(chemin).empty())
        return echoue(FichierIntrouvable, chemin, traduit("nom de fichier invalide"));
    ResultatFichier r = lisFichierRegulier(chemin, taille, out);
    // lisFichierRegulier accepts a file shorter than the cap, so a short one becomes TropCourt
    // here. With the cap, this demands exactly taille bytes.
    if (r.ok() && out.size() < taille) r.cause = CauseFichier::TropCourt;
    if (!r.ok()) return echoue(code(r), chemin, texteCause(r));
    return Ok;
}

// Writes a record as the whole new content of a file, or leaves the old one as it was.
int ecritFichier(const std::string &chemin, const uint8_t *data, std::size_t n) {
    if (NomFichier(chemin).empty()) return echoue(AccesFichier, chemin, traduit("nom de fichier invalide"));
    const ResultatFichier r = ecritAtomique(chemin, data, n);
    if (!r.ok()) return echoue(AccesFichier, chemin, texteCause(r));
    return Ok;
}

// N comes from the encoder's array, so the byte count always matches the record.
template <std::size_t N> int ecrit(const std::string &chemin, const std::array<uint8_t, N> &a) {
    return ecritFichier(chemin, a.data(), N);
}

// ---- reading and checking whole files ----
int litInstrument(const std::string &chemin, Instrument &r) {
    std::vector<uint8_t> b;
    if (int e = litFichier(chemin, TailleInstrument, b)) return e;
    if (!decodeInstrument(b.data(), b.size(), r))
        return echoue(FinDeFichier, chemin, traduit("le fichier est incomplet"));
    std::string motif;
    if (int e = valideInstrument(r, &motif)) return echoue(e, chemin, motif);
    return Ok;
}
int litClavier(const std::string &chemin, Clavier &r) {
    std::vector<uint8_t> b;
    if (int e = litFichier(chemin, TailleClavier, b)) return e;
    if (!decodeClavier(b.data(), b.size(), r))
        return echoue(FinDeFichier, chemin, traduit("le fichier est incomplet"));
    std::string motif;
    if (int e = valideClavier(r, &motif)) return echoue(e, chemin, motif);
    return Ok;
}
int litChevalets(const std::string &chemin, Chevalets &r) {
    std::vector<uint8_t> b;
    if (int e = litFichier(chemin, TailleChevalets, b)) return e;
    if (!decodeChevalets(b.data(), b.size(), r))
        return echoue(FinDeFichier, chemin, traduit("le fichier est incomplet"));
    std::string motif;
    if (int e = valideChevalets(r, &motif)) return echoue(e, chemin, motif);
    return Ok;
}

// The temperament beside keyboard `chemin`: equal when there is none, and when
// it cannot be read (the keyboard opens all the same; echecTemperament() says why).
Temperament litTemperamentClavier(const std::string &chemin) {
    Temperament t;
    EchecTemperament &e = echecTemperament();
    e = {};
    if (litTemperament(chemin, t, e.ligne, e.raison) == EtatTemperament::Illisible)
        e.chemin = cheminTemperament(chemin);
    return t;
}

// Why the last save refused with ValeurInvalide.
std::string dernierMotif;

} // namespace

std::string motifRefus() {
    return dernierMotif;
}

const EchecFichier &dernierEchec() {
    return echec();
}

// ---- instrument ----
int OuvrirVielle() { return OuvrirVielle(D.CheminVielle); }

int OuvrirVielle(const std::string &chemin) {
    echec() = {};
    const std::string p = racine(chemin);
    Instrument r;
    if (int e = litInstrument(p, r)) return e;
    appliqueInstrument(r, p);
    return Ok;
}

int OuvrirVielleComplete() { return OuvrirVielleComplete(D.CheminVielle); }

// The links stored in the instrument record are resolved through racine too. Every file, and the
// keyboard's temperament, is read before the first apply, so a bad keyboard or bridges file leaves
// the current design whole.
int OuvrirVielleComplete(const std::string &chemin) {
    echec() = {};
    const std::string p = racine(chemin);
    Instrument ri;
    if (int e = litInstrument(p, ri)) return e;
    const std::string pc = racine(decodeLien(ri.FichierClavier));
    Clavier rc;
    if (int e = litClavier(pc, rc)) return e;
    const std::string pch = racine(decodeLien(ri.FichierChevalets));
    Chevalets rch;
    if (int e = litChevalets(pch, rch)) return e;
    const Temperament t = litTemperamentClavier(pc);
    appliqueInstrument(ri, p);
    appliqueClavier(rc, pc, t);
    appliqueChevalets(rch, pch);
    return Ok;
}

// Each buffer must have exactly its record size, otherwise FinDeFichier. No EchecFichier is
// recorded here, and the keyboard gets a default Temperament.
int OuvrirConceptionOctets(const std::vector<uint8_t> &vielle, const std::vector<uint8_t> &clavier,
                           const std::vector<uint8_t> &chevalets, const std::string &cheminVielle,
                           const std::string &cheminClavier, const std::string &cheminChevalets) {
    auto taille = [](const std::vector<uint8_t> &v, int n) { return v.size() == static_cast<std::size_t>(n); };
    if (!taille(vielle, TailleInstrument) || !taille(clavier, TailleClavier) || !taille(chevalets, TailleChevalets))
        return FinDeFichier;
    Instrument ri;
    Clavier rc;
    Chevalets rch;
    if (!decodeInstrument(vielle.data(), vielle.size(), ri) || !decodeClavier(clavier.data(), clavier.size(), rc) ||
        !decodeChevalets(chevalets.data(), chevalets.size(), rch))
        return FinDeFichier;
    if (int e = valideInstrument(ri)) return e;
    if (int e = valideClavier(rc)) return e;
    if (int e = valideChevalets(rch)) return e;
    appliqueInstrument(ri, cheminVielle);
    appliqueClavier(rc, cheminClavier, Temperament{});
    appliqueChevalets(rch, cheminChevalets);
    return Ok;
}

int EnregVielle() { return EnregVielle(D.CheminVielle); }


// recordInstrument fails when a linked path cannot be stored. The trial encoding into essai finds
// which one: the keyboard path when it does not fit, otherwise the bridges path.
int EnregVielle(const std::string &chemin) {
    echec() = {};
    Instrument r;
    if (int e = recordInstrument(r)) {
        Bytes<50> essai;
        const std::string &lien = encodeLien(D.CheminClavier, essai) ? D.CheminChevalets : D.CheminClavier;
        return echoue(e, chemin, motifLien(lien));
    }
    // Never write a file that could not be opened again.
    if (int e = valideInstrument(r, &dernierMotif)) return echoue(e, chemin, dernierMotif);
    // D.RecInstrument and D.CheminVielle change only after the write succeeded, so a failed save
    // keeps the previous file current.
    if (int e = ecrit(chemin, encodeInstrument(r))) return e;
    D.RecInstrument = r;
    D.CheminVielle = chemin;
    return Ok;
}

// Rewrites only the two links of an existing instrument file and keeps every other decoded byte.
// The path is used as given rather than through racine, and no validation runs.
int EcritLiensVielle(const std::string &cheminVielle, const std::string &lienClavier,
                     const std::string &lienChevalets) {
    echec() = {};
    std::vector<uint8_t> b;
    if (int e = litFichier(cheminVielle, TailleInstrument, b)) return e;
    Instrument r;
    if (!decodeInstrument(b.data(), b.size(), r)) return FinDeFichier;
    if (!encodeLien(lienClavier, r.FichierClavier))
        return echoue(AccesFichier, cheminVielle, motifLien(lienClavier));
    if (!encodeLien(lienChevalets, r.FichierChevalets))
        return echoue(AccesFichier, cheminVielle, motifLien(lienChevalets));
    return ecrit(cheminVielle, encodeInstrument(r));
}

// ---- keyboard ----
int OuvrirClavier() { return OuvrirClavier(D.CheminClavier); }

int OuvrirClavier(const std::string &chemin) {
    echec() = {};
    const std::string p = racine(chemin);
    Clavier r;
    if (int e = litClavier(p, r)) return e;
    appliqueClavier(r, p, litTemperamentClavier(p));
    return Ok;
}

int EnregClavier() { return EnregClavier(D.CheminClavier); }


int EnregClavier(const std::string &chemin) {
    echec() = {};
    Clavier r;
    recordClavier(r);
    if (int e = valideClavier(r, &dernierMotif)) return echoue(e, chemin, dernierMotif);
    // The temperament first: a keyboard written without it would reload equal-tempered.
    std::string raison;
    if (int e = ecritTemperament(chemin, D.TemperamentClavier, &raison))
        return echoue(e, cheminTemperament(chemin), raison);
    if (int e = ecrit(chemin, encodeClavier(r))) return e;
    D.RecClavier = r;
    D.CheminClavier = chemin;
    return Ok;
}

// ---- bridges ----
int ouvrirChevalets() { return ouvrirChevalets(D.CheminChevalets); }

int ouvrirChevalets(const std::string &chemin) {
    echec() = {};
    const std::string p = racine(chemin);
    Chevalets r;
    if (int e = litChevalets(p, r)) return e;
    appliqueChevalets(r, p);
    return Ok;
}

int EnregChevalets() { return EnregChevalets(D.CheminChevalets); }


// As with the instrument, D changes only after a successful write.
int EnregChevalets(const std::string &chemin) {
    echec() = {};
    Chevalets r;
    recordChevalets(r);
    if (int e = valideChevalets(r, &dernierMotif)) return echoue(e, chemin, dernierMotif);
    if (int e = ecrit(chemin, encodeChevalets(r))) return e;
    D.RecChevalets = r;
    D.CheminChevalets = chemin;
    return Ok;
}

// ---- drawing configuration ----
int ChargeConfig(const std::string &path) {
    echec() = {};
    std::vector<uint8_t> b;
    if (int e = litFichier(path, TailleConfig, b)) return e;
    ConfigDessin r;
    if (!decodeConfig(b.data(), b.size(), r))
        return echoue(FinDeFichier, path, traduit("le fichier est incomplet"));
    if (int e = valideConfig(r)) return echoue(e, path, traduit("Valeur incorrecte dans le fichier"));
    appliqueConfig(r);
    return Ok;
}


// Writes without validating first; D.RecConfig changes only after the write succeeded.
int EnregConfig(const std::string &path) {
    echec() = {};
    ConfigDessin r;
    recordConfig(r);
    if (int e = ecrit(path, encodeConfig(r))) return e;
    D.RecConfig = r;
    return Ok;
}

// Fixed messages that are not passed through traduit. An unknown code is shown with its number.
std::string texteErreur(int code) {
    switch (code) {
    case Ok: return "";
    case FichierIntrouvable: return "Fichier introuvable";
    case FinDeFichier: return "Fichier incomplet";
    case LongueurFichier: return "Fichier trop long";
    case AccesFichier: return "Erreur d'accès au fichier";
    case ValeurInvalide: return "Valeur incorrecte dans le fichier";
    default: return "Erreur " + std::to_string(code);
    }
}
