/*
 * Writes, reads and acts on the record a parts export leaves in its folder. The record is a header
 * line, the design's path, then one tab-separated line per file with its size, its modification
 * time in nanoseconds and its name. releveFichiers takes a record of the files as they are now,
 * and texteManifeste turns it into text; manifesteDe and lisManifeste read an earlier record back.
 * retirePiecesPerimees then deletes the old entries that the new export does not keep. Names pass
 * nomSimple when read and again before any deletion, so only entries directly inside the folder
 * are touched.
 */
#include "files/pieces_manifest.h"
#include "platform/atomic_write.h"

#include <algorithm>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

const char *const NomManifestePieces = ".zelmaro-pieces";

namespace {
const char *const Entete = "zelmaro-pieces 1";

// A name that stays in the folder: no separator, not the folder itself nor its parent.
bool nomSimple(const std::string &n) {
    // The record is line-based, so a name holding '\n' would read back as two lines. A '\0' would
    // cut the path short at the C calls.
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos &&
           n.find('\0') == std::string::npos && n.find('\n') == std::string::npos;
}

std::string dans(const std::string &dossier, const std::string &nom) {
    // Joins without doubling the slash: "out" or "out/" with "p1" both give "out/p1". An empty
    // folder leaves the bare name.
    return dossier.empty() || dossier.back() == '/' ? dossier + nom : dossier + "/" + nom;
}

long long modifNs(const struct stat &st) {
    // Seconds and nanoseconds are folded into one count, so a single equality compares both. For
    // example, 12 s and 5 ns give 12000000005.
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}
} // namespace

std::string texteManifeste(const ManifestePieces &m) {
    std::string t = std::string(Entete) + "\n" + m.design + "\n";
    for (const FichierReleve &f : m.fichiers)
        t += std::to_string(f.taille) + "\t" + std::to_string(f.modifNs) + "\t" + f.nom + "\n";
    return t;
}

std::optional<ManifestePieces> lisManifeste(const std::string &texte) {
    std::istringstream in(texte);
    std::string ligne;
    ManifestePieces m;
    // A missing or different header, or no design line, refuses the whole text. Header and design
    // with no file lines is a valid, empty record.
    if (!std::getline(in, ligne) || ligne != Entete || !std::getline(in, m.design)) return std::nullopt;
    while (std::getline(in, ligne)) {
        // t2 is searched only after t1, so a line with fewer than two tabs is refused. The name is
        // everything after the second tab.
        const auto t1 = ligne.find('\t'), t2 = t1 == std::string::npos ? t1 : ligne.find('\t', t1 + 1);
        if (t2 == std::string::npos) return std::nullopt;
        FichierReleve f;
        try {
            std::size_t fin = 0;
            f.taille = std::stoll(ligne.substr(0, t1), &fin);
            // stoll stops at the first character it cannot use. Comparing the consumed length with
            // the field's length refuses text such as "12x".
            if (fin != t1) return std::nullopt;
            f.modifNs = std::stoll(ligne.substr(t1 + 1, t2 - t1 - 1), &fin);
            if (fin != t2 - t1 - 1) return std::nullopt;
        } catch (...) {
            // stoll throws when there are no digits or the number is out of range; either way the
            // record is refused, not partly read.
            return std::nullopt;
        }
        f.nom = ligne.substr(t2 + 1);
        // One bad line voids the whole record, so callers never get a partial file list.
        if (!nomSimple(f.nom)) return std::nullopt;
        m.fichiers.push_back(std::move(f));
    }
    return m;
}

std::optional<ManifestePieces> manifesteDe(const std::string &dossier) {
    std::vector<uint8_t> octets;
    // A missing, unreadable or oversized record gives nullopt, just as a malformed one does.
    if (!lisFichierRegulier(dans(dossier, NomManifestePieces), 1 << 20, octets).ok()) return std::nullopt;
    return lisManifeste(std::string(octets.begin(), octets.end()));
}

ManifestePieces releveFichiers(const std::string &dossier, const std::string &design,
                               const std::vector<std::string> &noms) {
    ManifestePieces m;
    m.design = design;
    for (const std::string &n : noms) {
        struct stat st {};
        // lstat does not follow a link, so a symbolic link is not a regular file here and is left
        // out.
        if (!nomSimple(n) || ::lstat(dans(dossier, n).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        m.fichiers.push_back({n, static_cast<long long>(st.st_size), modifNs(st)});
    }
    return m;
}

std::vector<std::string> retirePiecesPerimees(const std::string &dossier, const ManifestePieces &ancien,
                                              const std::string &design, const std::vector<std::string> &gardes) {
    std::vector<std::string> retires;
    // Another design's record removes nothing.
    if (ancien.design != design) return retires;
    for (const FichierReleve &f : ancien.fichiers) {
        // `ancien` may come from anywhere, not only lisManifeste, so names are checked again here.
        if (!nomSimple(f.nom) || std::find(gardes.begin(), gardes.end(), f.nom) != gardes.end()) continue;
        const std::string chemin = dans(dossier, f.nom);
        struct stat st {};
        // Only what this program wrote there and nobody touched since.
        if (::lstat(chemin.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            static_cast<long long>(st.st_size) != f.taille || modifNs(st) != f.modifNs)
            continue;
        // A failed unlink is not reported; only the names actually removed are returned.
        if (::unlink(chemin.c_str()) == 0) retires.push_back(f.nom);
    }
    return retires;
}
