/*
 * Converts between the string table's typed text and its values, and checks values against the
 * limits declared with the types. Notes are semitone numbers from SOL 1. A name is built from the
 * semitone within the octave, counted from SOL, and an octave that turns at DO. lisNote reads the
 * French form (SOL 3) or the letter form (G4) back to the same number. A wound string's grams per
 * metre become an equivalent density, so it meets the same limits as solid strings.
 */
#include "state/string_settings.h"
#include "state/textes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

namespace {
// Names by semitone from SOL, as on the keyboard.
constexpr const char *kNoms[12] = {"SOL",  "SOL#", "LA",   "LA #", "SI", "DO",
                                   "DO #", "RE",   "RE #", "MI",   "FA", "FA #"};
// Semitones above DO of each natural note, for reading.
struct Naturelle {
    const char *nom;
    int depuisDo;
};
constexpr Naturelle kNaturelles[] = {{"SOL", 7}, {"DO", 0}, {"RE", 2}, {"MI", 4},
                                     {"FA", 5},  {"LA", 9}, {"SI", 11}};
// The letters, by semitone from SOL, and for reading (their octave one higher).
constexpr const char *kLettres[12] = {"G", "G#", "A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#"};
constexpr Naturelle kNaturellesLettres[] = {{"C", 0}, {"D", 2}, {"E", 4}, {"F", 5},
                                            {"G", 7}, {"A", 9}, {"B", 11}};

// C++ % keeps the dividend's sign, so the second +12 brings negatives into 0..11: modulo12(-1) is
// 11, FA #, the semitone below SOL 1.
int modulo12(int n) {
    return ((n % 12) + 12) % 12;
}
// Octaves turn at DO, note 5: octave(5) is floor(0) + 2 = 2, octave(4), SI just below, is
// floor(-1/12) + 2 = 1, and octave(26), LA, is 1 + 2 = 3.
int octave(int n) {
    return static_cast<int>(std::floor((n - 5) / 12.0)) + 2;
}

std::string sansEspaces(const std::string &t) {
    std::string r;
    for (char c : t)
        if (!std::isspace(static_cast<unsigned char>(c))) r += c;
    return r;
}
} // namespace

double frequenceNote(int n) {
    return 440.0 * std::pow(2.0, (n - 26) / 12.0);
}

std::string nomNote(int n) {
    return std::string(kNoms[modulo12(n)]) + " " + std::to_string(octave(n));
}

std::string nomNoteLettres(int n) {
    return std::string(kLettres[modulo12(n)]) + std::to_string(octave(n) + 1);
}

std::string nomNoteAffiche(int n) {
    return notesEnLettres() ? nomNoteLettres(n) : nomNote(n);
}

// Blanks are removed first, so "do # 2" and "DO#2" read alike; after the name and an optional '#',
// exactly one digit must end the text.
std::optional<int> lisNote(const std::string &texte) {
    std::string t = sansEspaces(texte);
    // É (U+00C9) and é (U+00E9) in UTF-8: RÉ is RE.
    for (const char *e : {"\xC3\x89", "\xC3\xA9"})
        for (std::size_t p; (p = t.find(e)) != std::string::npos;)
            t.replace(p, 2, "E");
    for (char &c : t)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The French names first: "FA3" is FA 3, not F followed by A.
    bool lettre = false;
    const Naturelle *trouve = nullptr;
    for (const Naturelle &nat : kNaturelles)
        if (t.rfind(nat.nom, 0) == 0) trouve = &nat;
    // Letters are tried only when no French name matched, so a text starting with DO is never
    // taken as the letter D.
    if (!trouve)
        for (const Naturelle &nat : kNaturellesLettres)
            if (t.rfind(nat.nom, 0) == 0) {
                trouve = &nat;
                lettre = true;
            }
    if (trouve) {
        const Naturelle &nat = *trouve;
        const std::string nom = nat.nom;
        std::size_t p = nom.size();
        int demiTons = nat.depuisDo;
        if (p < t.size() && t[p] == '#') {
            if (nom == "MI" || nom == "SI" || nom == "E" || nom == "B") return std::nullopt; // no such key
            ++demiTons;
            ++p;
        }
        if (p >= t.size() || p + 1 != t.size() || !std::isdigit(static_cast<unsigned char>(t[p])))
            return std::nullopt;
        // Letter octaves count one higher, so "A4" gives oct 3; a letter followed by 0 gives -1
        // and is refused, and one followed by 8 gives 7.
        const int oct = t[p] - '0' - (lettre ? 1 : 0);
        // Worked: LA 3 is 5 + 12 × (3 − 2) + 9 = 26; the bounds give DO 0 = −19 and SI 7 = 76,
        // which are NoteMin and NoteMax.
        if (oct < 0 || oct > 7) return std::nullopt;
        // DO of octave o is 5 + 12 (o - 2).
        return 5 + 12 * (oct - 2) + demiTons;
    }
    return std::nullopt;
}

// Blanks go first, so "1 000,5" reads 1000.5; from_chars must consume the whole text and takes no
// leading '+', so "+2" and "2 mm" give nothing.
std::optional<double> lisNombre(const std::string &texte) {
    std::string t = sansEspaces(texte);
    std::replace(t.begin(), t.end(), ',', '.');
    if (t.empty()) return std::nullopt;
    double v = 0;
    const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || fin != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool diametreAdmis(double d) {
    return std::isfinite(d) && d >= DiametreMin && d <= DiametreMax;
}
bool noteAdmise(int n) {
    // The frequency bound, not NoteMax, limits the top: n = 52 is about 1976 Hz and passes, n = 53
    // is about 2093 Hz and fails.
    const double f = frequenceNote(n);
    return f >= FrequenceMin && f <= FrequenceMax;
}
bool masseLineiqueAdmise(double g) {
    return std::isfinite(g) && g > 0;
}
double densiteEquivalente(double gParM, double d) {
    // The gauge in mm is halved and turned into metres; g/m turned into kg/m and divided by the
    // section in m² gives kg/m³, so 3.5 g/m at 1.40 mm gives about 2274.
    const double rayon = d / 2000.0; // m
    return gParM / 1000.0 / (std::numbers::pi * rayon * rayon);
}
bool densiteAdmise(double rho) {
    return std::isfinite(rho) && rho >= DensiteMin && rho <= DensiteMax;
}
bool longueurAdmise(double mm) {
    return std::isfinite(mm) && mm > 0;
}
bool tensionViseeAdmise(double kg) {
    return std::isfinite(kg) && kg >= TensionViseeMin && kg <= TensionViseeMax;
}

const char *nomMateriau(Materiau m) {
    switch (m) {
    case Materiau::Boyau:
        return "Boyau";
    case Materiau::Nylon:
        return "Nylon";
    case Materiau::Fluorocarbone:
        return "Fluorocarbone";
    case Materiau::File:
        return "Fil\xC3\xA9";
    }
    return "Boyau";
}

std::optional<Materiau> lisMateriau(const std::string &texte) {
    // The comparison is exact and case-sensitive after blanks are removed, so "nylon" is refused
    // and "Filé" must match the UTF-8 bytes that nomMateriau returns.
    const std::string t = sansEspaces(texte);
    for (Materiau m : {Materiau::Boyau, Materiau::Nylon, Materiau::Fluorocarbone, Materiau::File})
        if (t == nomMateriau(m)) return m;
    return std::nullopt;
}

double densiteMateriau(Materiau m) {
    switch (m) {
    case Materiau::Boyau:
        return 1300;
    case Materiau::Nylon:
        return 1140;
    case Materiau::Fluorocarbone:
        return 1780;
    case Materiau::File:
        // A wound string has no material density of its own; its density comes from
        // densiteEquivalente over its g/m.
        return 0;
    }
    return 0;
}

const char *nomCorde(int k) {
    static constexpr const char *noms[NbCordesTension] = {
        "Chanterelle 1", "Chanterelle 2", "Trom.1", "Trom.2", "Trom.3",
        "Trom.4",        "Bour.1",        "Bour.2", "Bour.3", "Bour.4"};
    // An out-of-range k gives an empty heading instead of reading outside the table.
    return k >= 0 && k < NbCordesTension ? noms[k] : "";
}
