#pragma once
// The temperament the keyboard's tangents are set for: each of the twelve
// degrees above the tonic, in cents. Equal temperament is 100 cents a degree;
// the others come from a table of the program's or from a Scala file (.scl),
// the tuning-table format fret and tuning programs exchange.
#include <array>
#include <optional>
#include <string>

enum class ChoixTemperament : int {
    Egal = 0,
    Mesotonique4,
    Mesotonique6,
    Werckmeister3,
    Vallotti,
    Kirnberger3,
    Scala,
};
constexpr int NbChoixTemperament = 7;

struct Temperament {
    ChoixTemperament choix = ChoixTemperament::Egal;
    std::string nom;               // the Scala file's description, or the table's name
    std::string texteScala;        // the Scala file as read (choix Scala only)
    std::array<double, 12> cents{}; // degree d above the tonic, cents[0] = 0
    int tonique = -1;              // note index of NomNote (0 = SOL ... 11 = FA #), -1: the open string's

    bool egal() const { return choix == ChoixTemperament::Egal; }
    bool operator==(const Temperament &) const = default;
};

// The French caption of each choice, as the list shows it ("Égal", "Mésotonique 1/4 de comma"...).
const char *nomChoixTemperament(ChoixTemperament c);

// The temperament of a built-in choice (not Scala).
Temperament temperamentIntegre(ChoixTemperament c);

// A Scala file's text read: comments ('!' lines), description, count, then one
// pitch a line (cents with a '.', else a ratio "a/b" or a whole number), the
// last being the octave. Only twelve-note scales with a 2/1 octave map onto the
// keys, one degree a semitone. On a fault: the line (1-based) and the reason,
// in the interface's language.
struct LectureScala {
    std::optional<Temperament> temperament;
    int ligne = 0;
    std::string motif;
};
LectureScala litScala(const std::string &texte);

// The Scala text of a temperament (what a side file holds for it).
std::string ecritScala(const Temperament &t);
