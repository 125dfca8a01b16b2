/*
 * Builds the keyboard table, one row per key, from the scale functions and the design's keyboard
 * settings. It also formats the rows as cells and as CSV, and writes the temperament caption. Each
 * row's note comes from the open string's pitch; ratio, position and offsets come from
 * keyboard_scale. The CSV is built from the same cells the table shows, so both carry the same
 * digits.
 */
#include "geometry/keyboard_table.h"
#include "geometry/keyboard_scale.h"
#include "state/design_state.h"
#include "state/textes.h"
#include "geometry/csv.h"

#include <algorithm>
#include <iomanip>
#include <locale>
#include <sstream>

namespace {
std::string decimal(double v, int decimales, char marque) {
    std::ostringstream o;
    // The classic locale always writes '.', which the next step then swaps for the requested mark.
    o.imbue(std::locale::classic());
    o << std::fixed << std::setprecision(decimales) << v;
    std::string s = o.str();
    std::replace(s.begin(), s.end(), '.', marque);
    // A small negative value that rounds to zero is written without its minus sign: -0.001 at two
    // places gives "0,00", not "-0,00".
    return s == "-0" + std::string(1, marque) + std::string(static_cast<std::size_t>(decimales), '0')
               ? s.substr(1)
               : s;
}

int modulo12(int n) { return ((n % 12) + 12) % 12; }
} // namespace

std::string nomClasseNote(int n) {
    static const char *const noms[12] = {"SOL", "SOL#", "LA", "LA #", "SI", "DO", "DO #", "RE", "RE #", "MI", "FA", "FA #"};
    static const char *const lettres[12] = {"G", "G#", "A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#"};
    return (notesEnLettres() ? lettres : noms)[modulo12(n)];
}

const char *const TitresClavier[NbTitresClavier] = {"Touche",        "Note",
                                                    "Rapport",       "Position (mm)",
                                                    "\xC3\x89" "cart (cents)", "D\xC3\xA9" "calage (mm)"};

std::vector<LigneClavier> tableClavier() {
    const int depart = val(Param::DefC_Nom);
    // The open string's octave is the melody string's when it sounds that note.
    const int corde = D.Cordes[0].note;
    // When the melody string sounds a different note, the open string takes that note class in the
    // octave starting at 24.
    const int base = modulo12(corde) == modulo12(depart) ? corde : 24 + modulo12(depart);
    std::vector<LigneClavier> t;
    // A negative note count gives an empty table instead of a negative reserve.
    const int n = std::max(0, static_cast<int>(val(Param::DefC_NbNotes)));
    t.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        LigneClavier l;
        l.touche = k + 1;
        l.note = base + k + 1;
        l.rapport = RapportTouche(k);
        l.position = PosTangente(k);
        l.ecartCents = EcartCents(k);
        l.decalageMm = DecalageMm(k);
        t.push_back(l);
    }
    return t;
}

std::vector<std::string> cellulesClavier(const LigneClavier &l, char marque) {
    return {std::to_string(l.touche),           nomNoteAffiche(l.note),
            decimal(l.rapport, 5, marque),      decimal(l.position, 2, marque),
            decimal(l.ecartCents, 2, marque),   decimal(l.decalageMm, 2, marque)};
}

std::string csvClavier(const std::vector<LigneClavier> &t, bool anglais) {
    const char sep = anglais ? ',' : ';', marque = anglais ? '.' : ',';
    std::string s = "\xEF\xBB\xBF";
    // Headings are translated first and then passed through champCsv. The separator goes before
    // every field except the first, here and in the rows below.
    for (int i = 0; i < NbTitresClavier; ++i) s += (i ? std::string(1, sep) : std::string()) + champCsv(traduit(TitresClavier[i]), sep);
    s += "\n";
    for (const LigneClavier &l : t) {
        const std::vector<std::string> c = cellulesClavier(l, marque);
        for (std::size_t i = 0; i < c.size(); ++i) s += (i ? std::string(1, sep) : std::string()) + champCsv(c[i], sep);
        s += "\n";
    }
    return s;
}

std::string csvClavier(const std::vector<LigneClavier> &t) { return csvClavier(t, notesEnLettres()); }

std::string legendeTemperament() {
    const Temperament &t = D.TemperamentClavier;
    if (t.egal()) return {};
    // A temperament with no tonic of its own uses the keyboard's first note, as RapportTouche
    // does.
    const int tonique = t.tonique >= 0 ? t.tonique : val(Param::DefC_Nom);
    // Scala names come from the loaded scale and are shown as they are; built-in names go through
    // the translation.
    const std::string nom = t.choix == ChoixTemperament::Scala ? t.nom : traduit(t.nom);
    return remplis(traduit("Temp\xC3\xA9rament : %1, tonique %2"), {nom, nomClasseNote(tonique)});
}
