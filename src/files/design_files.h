#pragma once
// Loading and saving the four design files. Each load validates the whole file
// first and then applies it to the design state, so a bad file leaves the open
// design exactly as it was; each save writes a temporary file and renames it
// over the old one. Results are the classic error numbers (0 = success).
//
// These functions move data only: the callers own `Chargement`, the window
// caption, the handle markers, the recent list and the refusal of the default
// file names, and run the wheel and axle computation after an instrument load.
#include "state/records.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// How an instrument load applies the pegbox form it read (true: traditional):
// the pegbox's own option handling, which also moves the current handles. Left
// empty, the load sets D.CrosseTrad alone.
std::function<void(bool traditionnelle)> &crochetFormeCrosse();

enum ErreurFichier : int {
    Ok = 0,
    FichierIntrouvable = 53, // file not found
    FinDeFichier = 62,       // input past end of file (file too short)
    LongueurFichier = 59,    // the file is longer than its format
    AccesFichier = 75,       // path or file access error (write failure, bad name)
    ValeurInvalide = 380,    // a stored value outside its range, not finite, ...
};

// Instrument file D.CheminVielle, re-rooted in D.CheminInitial. On success
// D.CheminVielle, D.CheminClavier and D.CheminChevalets take the new paths (the
// links as stored; OuvrirClavier / ouvrirChevalets re-root them).
int OuvrirVielle();
// The same for a chosen path; D.CheminVielle changes only when the load succeeds.
int OuvrirVielle(const std::string &chemin);
// The refusal of "Defaut.zlm" is the caller's (it needs a dialog). Writes to
// D.CheminVielle, or to `chemin`, which becomes D.CheminVielle once written.
int EnregVielle();
int EnregVielle(const std::string &chemin);

// Keyboard file D.CheminClavier (or `chemin`), re-rooted in D.CheminInitial.
int OuvrirClavier();
int OuvrirClavier(const std::string &chemin);
int EnregClavier();
int EnregClavier(const std::string &chemin);

// Bridge file D.CheminChevalets (or `chemin`), re-rooted in D.CheminInitial.
int ouvrirChevalets();
int ouvrirChevalets(const std::string &chemin);
int EnregChevalets();
int EnregChevalets(const std::string &chemin);

// The whole "open an instrument" chain: the instrument file (D.CheminVielle or
// `chemin`, re-rooted), then the keyboard and bridge files it links to. All three
// are read and checked before anything is applied: when any of them is missing
// or bad, nothing changes and the error is returned.
int OuvrirVielleComplete();
int OuvrirVielleComplete(const std::string &chemin);

// A design held in memory as the three records a save writes (a recovery copy):
// all three are checked before anything is applied, as a file load checks them;
// the paths become the current ones as given (not re-rooted). 62 when a record
// has the wrong size, 380 when a value is out of range.
int OuvrirConceptionOctets(const std::vector<uint8_t> &vielle, const std::vector<uint8_t> &clavier,
                           const std::vector<uint8_t> &chevalets, const std::string &cheminVielle,
                           const std::string &cheminClavier, const std::string &cheminChevalets);

// First start: binds an instrument file to the given keyboard and bridge files
// (stored as the full paths when they fit in 50 bytes, else the file names).
// Only the two links change; the rest of the file is kept byte for byte.
int EcritLiensVielle(const std::string &cheminVielle, const std::string &lienClavier,
                     const std::string &lienChevalets);

// The records a save would write from the design state, without writing them
// (what the window compares to tell unsaved changes). recordInstrument returns
// AccesFichier, the record filled all the same, when a link cannot be stored.
int recordInstrument(Instrument &r);
void recordClavier(Clavier &r);
void recordChevalets(Chevalets &r);
void recordConfig(ConfigDessin &r);

// Drawing configuration at a full path: a failed load applies nothing and
// reports nothing but its result.
int ChargeConfig(const std::string &path);
int EnregConfig(const std::string &path);

// Checks bytes as the loads do, without touching the design (for fuzzing and
// tools). Returns 0, 62 for a short buffer, or 380.
int valideInstrumentOctets(const uint8_t *data, std::size_t n);
int valideClavierOctets(const uint8_t *data, std::size_t n);
int valideChevaletsOctets(const uint8_t *data, std::size_t n);
int valideConfigOctets(const uint8_t *data, std::size_t n);
// The same checks on decoded records.
// `motif`, when given, receives the French reason of a refusal: the value and its range.
int valideInstrument(const Instrument &r, std::string *motif = nullptr);
int valideClavier(const Clavier &r, std::string *motif = nullptr);
int valideChevalets(const Chevalets &r, std::string *motif = nullptr);
int valideConfig(const ConfigDessin &r);

// A file link as it is stored in FichierClavier / FichierChevalets: the full path
// when its Windows-1252 form fits in 50 bytes, otherwise the file name alone.
// False when the name holds a character Windows-1252 cannot store or is itself
// longer than 50 bytes.
bool encodeLien(const std::string &chemin, Bytes<50> &out);
// Whether a keyboard or bridge file of that name can be linked from an instrument.
enum class NomLien { Admis, TropLong, Caractere };
NomLien verifieNomLien(const std::string &chemin);
// Why a link cannot be stored, in the user's language (the name and the limit).
std::string motifLien(const std::string &chemin);

// The stored link as UTF-8 text, trailing blanks removed.
std::string decodeLien(const Bytes<50> &b);

// The code of an element-list line ("01".."16", "21", "22") or "" for any other text.
std::string codeElement(const std::string &texte);

// Whether a grid cell's text (axle or bridge grid) reads as a value a file can
// hold: a number between -BorneCelluleGrille and BorneCelluleGrille.
constexpr double BorneCelluleGrille = 10000;
bool celluleAdmise(const std::string &texte);
// Why the last save refused with ValeurInvalide: the value and its range, in French.
std::string motifRefus();

// The file and the reason (in the user's language) of the last load or save
// that failed, for the messages that name them.
struct EchecFichier {
    std::string chemin, raison;
};
const EchecFichier &dernierEchec();

// A short French explanation of an error number, for messages.
std::string texteErreur(int code);
