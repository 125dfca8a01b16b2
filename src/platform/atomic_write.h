#pragma once
// The one way the program reads and writes the user's files (design files,
// string settings, recovery copies, plans and parts).
//
// A read opens without waiting and takes a regular file only: a FIFO, a device
// or a folder under a design file's name is refused at once, never waited on,
// and a file longer than its format is refused before anything is read.
//
// A write never leaves half a file: the new content goes to a temporary file in
// the same folder, is flushed and synced, then renamed over the old name, and
// the folder is synced so the rename itself survives a power cut. On any failure
// the old file stays as it was and the temporary file is removed. A read-only
// file is refused, not replaced; so is anything that is not a regular file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Why a file could not be read or written.
enum class CauseFichier {
    Aucune,
    Introuvable,  // no such file, or its folder is missing
    PasUnFichier, // a FIFO, a device, a folder... where a file is expected
    PasUnDossier, // a file stands where a folder of the path should be
    TropGrand,    // longer than its format allows
    TropCourt,    // shorter than its format
    LectureSeule, // the file is read-only
    AccesRefuse,  // the system refuses access (permissions, read-only disk)
    DisquePlein,  // no space left, or over quota
    NomInvalide,  // empty or too long a name
    Systeme,      // any other system error (`erreurSysteme` holds errno)
};

struct ResultatFichier {
    CauseFichier cause = CauseFichier::Aucune;
    int erreurSysteme = 0; // errno when the system refused, else 0
    bool ok() const { return cause == CauseFichier::Aucune; }
};

// The whole content of the regular file `chemin`, at most `tailleMax` bytes.
ResultatFichier lisFichierRegulier(const std::string &chemin, std::size_t tailleMax,
                                   std::vector<uint8_t> &out);

// What a write does with a symbolic link standing under the file's name.
enum class Lien {
    Remplace, // the link gives way to the file; whatever it led to is untouched
    // Written through to what it leads to, when that is a regular file the user
    // may write (a read-only one is LectureSeule); the link stays a link. A link
    // leading nowhere, or to anything else, is PasUnFichier and stays as it was.
    Suit,
};

// Replaces the content of `chemin` by the `n` bytes at `data`, whole, or leaves it as it was.
ResultatFichier ecritAtomique(const std::string &chemin, const void *data, std::size_t n,
                              Lien lien = Lien::Remplace);

// While a lot is open (one at a time, in one thread), ecritAtomique leaves each
// file whole in its temporary file and answers at once (a file that already
// holds exactly the bytes asked for is left untouched); termine() puts them all
// on disk together (one flush for the lot rather than one per file) and only
// then gives each its name; the writes after it are each on their own again. A
// lot closed without termine(), or one that fails, removes the temporary files
// it holds and replaces nothing not yet renamed.
class LotAtomique {
  public:
    LotAtomique();
    ~LotAtomique();
    LotAtomique(const LotAtomique &) = delete;
    LotAtomique &operator=(const LotAtomique &) = delete;
    // On failure, `chemin` names the file that could not be put in place.
    ResultatFichier termine(std::string &chemin);

  private:
    bool proprietaire_ = false;
};

// Whether `nom` (a file name, no folder) is one of ecritAtomique's temporary
// files, left behind when the program was killed in the middle of a write.
bool estFichierTemporaire(const std::string &nom);

// A system error number (errno) as a cause.
ResultatFichier depuisErreurSysteme(int e);

// Why, in the user's language: "disque plein", "le fichier est en lecture seule"...
std::string texteCause(const ResultatFichier &r);
