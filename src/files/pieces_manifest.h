#pragma once
// What a parts export wrote into a folder, kept beside the parts, so that the
// next export of the same design into that folder removes the parts it no
// longer writes (a bridge taken away, fewer keys) and never anything else: not
// another design's parts, not a file the user changed or put there, not a link.
#include <optional>
#include <string>
#include <vector>

// The record's name in the parts' folder.
extern const char *const NomManifestePieces;

struct FichierReleve {
    std::string nom;        // in the folder, no folder of its own
    long long taille = 0;   // bytes, when written
    long long modifNs = 0;  // its modification time, ns
};

struct ManifestePieces {
    std::string design; // the design file the parts came from
    std::vector<FichierReleve> fichiers;
};

std::string texteManifeste(const ManifestePieces &m);
// The record in `dossier`, when there is one that reads.
std::optional<ManifestePieces> manifesteDe(const std::string &dossier);
// Nothing for a text that is not such a record.
std::optional<ManifestePieces> lisManifeste(const std::string &texte);

// The files `noms` of `dossier` as they are now; a file that cannot be looked at is left out.
ManifestePieces releveFichiers(const std::string &dossier, const std::string &design,
                               const std::vector<std::string> &noms);

// Removes from `dossier` the files `ancien` recorded that `gardes` does not
// name, when `ancien` was an export of `design`, each only if it is still a
// regular file of the size and time recorded. Returns the names removed.
std::vector<std::string> retirePiecesPerimees(const std::string &dossier, const ManifestePieces &ancien,
                                              const std::string &design, const std::vector<std::string> &gardes);
