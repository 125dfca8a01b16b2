/*
 * Reads and writes the side file holding a keyboard's temperament. encodeTemperament writes three
 * heading lines (marker, choice name, tonic name) followed by ecritScala's text, and
 * decodeTemperament reads those heading lines back before handing the rest to a built-in
 * temperament or to litScala. litTemperament and ecritTemperament wrap these with a size-bounded
 * read of a regular file and an atomic write. An equal temperament is stored as no file at all, so
 * writing one removes the file. echecTemperament hands every caller the same static record.
 */
#include "files/temperament_file.h"
#include "platform/atomic_write.h"
#include "files/design_files.h"
#include "state/textes.h"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr std::size_t TailleMaxTemperament = 65536;
const std::string EnTete = "! Zelmaro : temp\xC3\xA9rament des tangentes";
const std::string CleChoix = "! choix = ";
const std::string CleTonique = "! tonique = ";
const std::string ToniqueAVide = "\xC3\xA0 vide";

// Trims spaces, tabs and CR from both ends; an all-blank string gives an empty one, since
// find_first_not_of then returns npos.
std::string sansBlancs(const std::string &s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The keyboard's note names, index 0 = SOL.
std::string nomTonique(int n) {
    // lisTonique compares against these very strings, so each entry is exactly what a file must
    // hold, spaces included. The index is taken modulo 12, and any negative n gives the
    // open-string name.
    static const char *const noms[12] = {"SOL", "SOL#", "LA", "LA #", "SI", "DO", "DO #", "RE", "RE #", "MI", "FA", "FA #"};
    return n < 0 ? ToniqueAVide : noms[n % 12];
}

// The note index of a tonic's name, -1 for the open string's; nothing when unknown.
std::optional<int> lisTonique(const std::string &s) {
    const std::string nom = sansBlancs(s);
    if (nom == ToniqueAVide) return -1;
    for (int n = 0; n < 12; ++n)
        if (nom == nomTonique(n)) return n;
    return std::nullopt;
}
} // namespace

std::string cheminTemperament(const std::string &cheminClavier) {
    const auto sep = cheminClavier.find_last_of("/\\");
    const auto point = cheminClavier.rfind('.');
    const bool extension = point != std::string::npos && (sep == std::string::npos || point > sep + 1);
    return (extension ? cheminClavier.substr(0, point) : cheminClavier) + ".temperament";
}

std::string encodeTemperament(const Temperament &t) {
    if (t.egal()) return {};
    return EnTete + "\n" + CleChoix + nomChoixTemperament(t.choix) + "\n" + CleTonique + nomTonique(t.tonique) +
           "\n" + ecritScala(t);
}

LectureScala decodeTemperament(const std::string &texte) {
    // The heading's lines, each at most once and in order, then the Scala text as it was.
    std::size_t debut = 0;
    int lignesEnTete = 0;
    std::string choix;
    std::optional<int> tonique = -1;
    // Yields the next line without its trailing CR, and the offset just past its '\n' (or the
    // text's end). It does not advance debut; only a matched key does.
    auto ligneSuivante = [&texte, &debut]() {
        const auto fin = texte.find('\n', debut);
        std::string l = texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        return std::make_pair(l, fin == std::string::npos ? texte.size() : fin + 1);
    };
    // Each key is tried against the current line. A line lacking the key is not consumed, so the
    // next key is tried on the same line: a plain Scala file passes all three and keeps the tonic
    // at -1. Should the tonic line be unknown, its line number is the count of heading lines read:
    // 3 with all three present, 2 without the choice line.
    for (const std::string *cle : {&EnTete, &CleChoix, &CleTonique}) {
        const auto [ligne, suite] = ligneSuivante();
        if (ligne.rfind(*cle, 0) != 0) continue;
        if (cle == &CleChoix) choix = sansBlancs(ligne.substr(cle->size()));
        if (cle == &CleTonique) tonique = lisTonique(ligne.substr(cle->size()));
        ++lignesEnTete;
        debut = suite;
        if (!tonique) {
            LectureScala r;
            r.ligne = lignesEnTete;
            r.motif = traduit("tonique inconnue");
            return r;
        }
    }
    const std::string scala = texte.substr(debut);
    // A choice naming a built-in temperament, such as "Werckmeister III", takes that temperament
    // with the file's tonic and ignores the Scala text after the heading.
    for (int c = 0; c < NbChoixTemperament; ++c) {
        const auto ch = static_cast<ChoixTemperament>(c);
        if (ch == ChoixTemperament::Scala || choix != nomChoixTemperament(ch)) continue;
        LectureScala r;
        r.temperament = temperamentIntegre(ch);
        r.temperament->tonique = *tonique;
        return r;
    }
    LectureScala r = litScala(scala);
    if (r.temperament)
        r.temperament->tonique = *tonique;
    else if (r.ligne > 0)
        r.ligne += lignesEnTete;
    return r;
}

EtatTemperament litTemperament(const std::string &cheminClavier, Temperament &t, int &ligne, std::string &raison) {
    // All outputs are reset first, so every return path leaves an equal temperament and a stale
    // reason never survives. A missing file returns Absent with no reason.
    t = Temperament{};
    ligne = 0;
    raison.clear();
    std::vector<uint8_t> octets;
    const ResultatFichier lu = lisFichierRegulier(cheminTemperament(cheminClavier), TailleMaxTemperament, octets);
    if (lu.cause == CauseFichier::Introuvable) return EtatTemperament::Absent;
    if (!lu.ok()) {
        raison = texteCause(lu);
        return EtatTemperament::Illisible;
    }
    const LectureScala r = decodeTemperament(std::string(octets.begin(), octets.end()));
    if (!r.temperament) {
        ligne = r.ligne;
        raison = r.motif;
        return EtatTemperament::Illisible;
    }
    t = *r.temperament;
    return EtatTemperament::Lu;
}

int ecritTemperament(const std::string &cheminClavier, const Temperament &t, std::string *raison) {
    const std::string chemin = cheminTemperament(cheminClavier);
    // symlink_status does not follow a link, so only a regular file under that name is removed. A
    // name already absent counts as done.
    if (t.egal()) {
        // Only a file goes: anything else under that name is not ours.
        std::error_code ec;
        if (fs::is_regular_file(fs::symlink_status(chemin, ec))) fs::remove(chemin, ec);
        if (ec && ec != std::errc::no_such_file_or_directory) {
            if (raison) *raison = texteCause(depuisErreurSysteme(ec.value()));
            return AccesFichier;
        }
        return Ok;
    }
    const std::string texte = encodeTemperament(t);
    const ResultatFichier e = ecritAtomique(chemin, texte.data(), texte.size());
    if (!e.ok()) {
        if (raison) *raison = texteCause(e);
        return AccesFichier;
    }
    return Ok;
}

// A function-local static, built on first call and shared by every caller for the program's life.
EchecTemperament &echecTemperament() {
    static EchecTemperament e;
    return e;
}
