/*
 * Reads and writes the string settings kept beside an instrument file. The path is the
 * instrument's with ".cordes" in place of its extension. Each line reads "name = note ; material ;
 * diameter ; g/m ; length", optionally followed by "; tension", and lines starting with '#' are
 * comments. decodeCordes parses onto the defaults and stops at the first bad line. litCordes adds
 * reading the file and the reason reported for a failure. ecritCordes moves aside an existing file
 * that does not parse before writing the new text.
 */
#include "files/string_file.h"
#include "platform/atomic_write.h"
#include "files/design_files.h"
#include "state/cp1252.h"
#include "state/textes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::string nombre(double v) {
    char b[32];
    const auto [fin, ec] = std::to_chars(b, b + sizeof b, v);
    // to_chars with no format gives the shortest text that reads back the same value, such as
    // "0.5". On error it writes "0".
    return ec == std::errc() ? std::string(b, fin) : std::string("0");
}

std::string nettoie(const std::string &s) {
    // Only blanks, tabs and '\r' are trimmed, so a CRLF line loses its '\r'.
    const auto debut = s.find_first_not_of(" \t\r");
    if (debut == std::string::npos) return {};
    const auto fin = s.find_last_not_of(" \t\r");
    return s.substr(debut, fin - debut + 1);
}

// Empty fields are kept: "a;;b" gives three fields and "" gives one. This keeps the field counts
// exact.
std::vector<std::string> champs(const std::string &s) {
    std::vector<std::string> r;
    std::size_t debut = 0;
    for (;;) {
        const auto p = s.find(';', debut);
        r.push_back(nettoie(s.substr(debut, p == std::string::npos ? std::string::npos : p - debut)));
        if (p == std::string::npos) return r;
        debut = p + 1;
    }
}

int indexDeNom(const std::string &nom) {
    for (int k = 0; k < NbCordesTension; ++k)
        if (nom == nomCorde(k)) return k;
    return -1;
}

std::optional<ReglageCorde> lisValeur(const std::string &valeur) {
    const auto c = champs(valeur);
    // A sixth field, when there, is the tension aimed at (kg).
    if (c.size() != 5 && c.size() != 6) return std::nullopt;
    ReglageCorde r;
    const auto note = lisNote(c[0]);
    const auto materiau = lisMateriau(c[1]);
    const auto diametre = lisNombre(c[2]);
    const auto gm = lisNombre(c[3]);
    if (!note || !noteAdmise(*note) || !materiau || !diametre || !diametreAdmis(*diametre) || !gm || *gm < 0)
        return std::nullopt;
    r.note = *note;
    r.materiau = *materiau;
    r.diametre = *diametre;
    r.grammesParMetre = *gm;
    // A wound string must also have a g/m in range and an equivalent density, derived from its g/m
    // and diameter, in range.
    if (r.materiau == Materiau::File && (!masseLineiqueAdmise(r.grammesParMetre) ||
                                         !densiteAdmise(densiteEquivalente(r.grammesParMetre, r.diametre))))
        return std::nullopt;
    if (c.size() == 6) {
        const auto kg = lisNombre(c[5]);
        if (!kg || !tensionViseeAdmise(*kg)) return std::nullopt;
        r.tensionVisee = *kg;
    }
    // Exactly "auto", case included, stores 0, which encodeCordes writes back as "auto".
    if (c[4] == "auto")
        r.longueur = 0;
    else {
        const auto l = lisNombre(c[4]);
        if (!l || !longueurAdmise(*l)) return std::nullopt;
        r.longueur = *l;
    }
    return r;
}

constexpr std::size_t TailleMaxCordes = 65536;

bool utf8Valide(const std::string &s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<uint8_t>(s[i]);
        // The lead byte gives the sequence length: 0xxxxxxx is 1 byte, 110xxxxx 2, 1110xxxx 3 and
        // 11110xxx 4. Every following byte must be 10xxxxxx.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<uint8_t>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

} // namespace

std::string cheminCordes(const std::string &cheminVielle) {
    const auto sep = cheminVielle.find_last_of("/\\");
    const auto point = cheminVielle.rfind('.');
    // A dot that starts the name or sits in a folder does not mark an extension. "/a/v.zlm" gives
    // "/a/v.cordes", "/a/.v" gives "/a/.v.cordes" and "/a.b/v" gives "/a.b/v.cordes".
    const bool extension = point != std::string::npos && (sep == std::string::npos || point > sep + 1);
    return (extension ? cheminVielle.substr(0, point) : cheminVielle) + ".cordes";
}

std::string encodeCordes(const ReglagesCordes &r) {
    std::string s = "# Zelmaro : tensions des cordes\n"
                    "# corde = note ; mat\xC3\xA9riau ; diam\xC3\xA8tre (mm) ; g/m (fil\xC3\xA9) ; "
                    "longueur vibrante (mm, auto = celle du dessin)\n";
    for (int k = 0; k < NbCordesTension; ++k) {
        const ReglageCorde &c = r[static_cast<std::size_t>(k)];
        // Length 0 is written as "auto". The tension field appears only when it is positive, so
        // such a line has five fields.
        s += std::string(nomCorde(k)) + " = " + nomNote(c.note) + " ; " + nomMateriau(c.materiau) + " ; " +
             nombre(c.diametre) + " ; " + nombre(c.grammesParMetre) + " ; " +
             (c.longueur > 0 ? nombre(c.longueur) : std::string("auto")) +
             (c.tensionVisee > 0 ? " ; " + nombre(c.tensionVisee) : std::string()) + "\n";
    }
    return s;
}

LectureCordes decodeCordes(const std::string &brut, ReglagesCordes &sortie) {
    // A file saved by an editor in Latin-1 or Windows-1252 reads as the same text.
    const std::string texte = utf8Valide(brut) ? brut : depuisCp1252(brut);
    // Strings missing from the file keep their defaults; a name given twice refuses the file.
    ReglagesCordes r = reglagesCordesDefaut();
    std::array<bool, NbCordesTension> vu{};
    std::size_t debut = 0;
    // A byte-order mark may start a file saved by a text editor.
    if (texte.rfind("\xEF\xBB\xBF", 0) == 0) debut = 3;
    // `<=` reads a last line with no newline. A trailing '\n' yields one empty line, which is
    // skipped.
    for (int ligne = 1; debut <= texte.size(); ++ligne) {
        auto fin = texte.find('\n', debut);
        if (fin == std::string::npos) fin = texte.size();
        const std::string l = nettoie(texte.substr(debut, fin - debut));
        debut = fin + 1;
        if (l.empty() || l[0] == '#') continue;
        const auto egal = l.find('=');
        // The number of the failing line is returned for the message.
        if (egal == std::string::npos) return {false, ligne};
        const int k = indexDeNom(nettoie(l.substr(0, egal)));
        if (k < 0 || vu[static_cast<std::size_t>(k)]) return {false, ligne};
        const auto c = lisValeur(l.substr(egal + 1));
        if (!c) return {false, ligne};
        vu[static_cast<std::size_t>(k)] = true;
        r[static_cast<std::size_t>(k)] = *c;
    }
    // `sortie` is assigned only on success, so a failure leaves the caller's settings untouched.
    sortie = r;
    return {};
}

EtatCordes litCordes(const std::string &cheminVielle, ReglagesCordes &r, int &ligne, std::string *raison) {
    // The outputs are reset first, so every return leaves either the defaults or the values read,
    // and `ligne` stays 0 unless a line is bad.
    ligne = 0;
    r = reglagesCordesDefaut();
    std::vector<uint8_t> octets;
    // A settings file is a few hundred bytes; anything huge is not one.
    const ResultatFichier lu = lisFichierRegulier(cheminCordes(cheminVielle), TailleMaxCordes, octets);
    // A missing file is not an error: the defaults stand.
    if (lu.cause == CauseFichier::Introuvable) return EtatCordes::Absent;
    if (!lu.ok()) {
        if (raison) *raison = texteCause(lu);
        return EtatCordes::Illisible;
    }
    const LectureCordes l = decodeCordes(std::string(octets.begin(), octets.end()), r);
    if (!l.ok) {
        ligne = l.ligne;
        r = reglagesCordesDefaut();
        if (raison) *raison = remplis(traduit("ligne %1 incorrecte"), {std::to_string(l.ligne)});
        return EtatCordes::Illisible;
    }
    return EtatCordes::Lu;
}

int ecritCordes(const std::string &cheminVielle, const ReglagesCordes &r, EcritureCordes *compte) {
    const std::string chemin = cheminCordes(cheminVielle);
    // A file the maker wrote that this program cannot read is kept aside, never
    // written over: it may hold the only copy of the maker's settings.
    std::vector<uint8_t> ancien;
    ReglagesCordes essai;
    // Only a file that reads but does not parse is moved. A missing or unreadable one goes
    // straight to the write.
    if (lisFichierRegulier(chemin, TailleMaxCordes, ancien).ok() &&
        !decodeCordes(std::string(ancien.begin(), ancien.end()), essai).ok) {
        // For "v.cordes" the aside name is "v.cordes.illisible", then "v (2).cordes.illisible", "v
        // (3)…". symlink_status counts a dangling link as taken.
        const std::string base = chemin.substr(0, chemin.size() - std::string(".cordes").size());
        std::string cote = chemin + ".illisible";
        std::error_code ec;
        for (int k = 2; fs::exists(fs::symlink_status(cote, ec)); ++k)
            cote = base + " (" + std::to_string(k) + ").cordes.illisible";
        fs::rename(chemin, cote, ec);
        // If the rename fails, nothing is written and the old file stays in place.
        if (ec) {
            if (compte) compte->raison = traduit("le fichier illisible n'a pu être mis de côté");
            return AccesFichier;
        }
        if (compte) compte->misDeCote = cote;
    }
    const std::string texte = encodeCordes(r);
    const ResultatFichier e = ecritAtomique(chemin, texte.data(), texte.size());
    if (!e.ok()) {
        // A write failure reports its cause in `compte`, as the set-aside failure does.
        if (compte) compte->raison = texteCause(e);
        return AccesFichier;
    }
    return Ok;
}
