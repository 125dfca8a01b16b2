#pragma once
// The design state and the records of the four files, both ways: what a save
// writes from the design, and how a checked record is applied to it. Applying
// assumes the record passed the checks of files/validation.h.
#include "state/params.h"
#include "state/records.h"

#include <string>

struct Temperament;

// Keyboard sliders stored as floats, in file order.
inline constexpr Param kClavierFloats[14] = {
    Param::DefC_L,     Param::DefC_H,     Param::DefC_HSC,   Param::DefC_Het, Param::DefC_LV,
    Param::DefC_DS,    Param::DefC_LP,    Param::DefC_LD,    Param::DefC_P,   Param::DefC_BEZX1,
    Param::DefC_BEZY1, Param::DefC_BEZX2, Param::DefC_BEZY2, Param::DefC_LC};

// Checked records into the design state; the path becomes the file's current one.
// Each starts a new design generation: what a file holds is input.
void appliqueInstrument(Instrument r, const std::string &chemin);
void appliqueClavier(const Clavier &r, const std::string &chemin, const Temperament &temperament);
void appliqueChevalets(const Chevalets &r, const std::string &chemin);
void appliqueConfig(const ConfigDessin &r);

// The records a save would write from the design state, without writing them
// (what the window compares to tell unsaved changes). recordInstrument returns
// AccesFichier, the record filled all the same, when a link cannot be stored.
int recordInstrument(Instrument &r);
void recordClavier(Clavier &r);
void recordChevalets(Chevalets &r);
void recordConfig(ConfigDessin &r);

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
