#pragma once
// Loading and saving the four design files. Each load validates the whole file
// first and then applies it to the design state, so a bad file leaves the open
// design exactly as it was; each save writes a temporary file and renames it
// over the old one. Results are the classic error numbers (0 = success).
//
// These functions move data only: the callers own `Chargement`, the window
// caption, the handle markers, the recent list and the refusal of the default
// file names, and run the wheel and axle computation after an instrument load.
#include "files/file_errors.h"
#include "files/record_mapping.h"
#include "files/validation.h"
#include "state/records.h"

#include <cstdint>
#include <string>
#include <vector>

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

// Drawing configuration at a full path: a failed load applies nothing and
// reports nothing but its result.
int ChargeConfig(const std::string &path);
int EnregConfig(const std::string &path);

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
