#pragma once
// What the maker tells about each string for its tension: its pitch, its
// material and gauge, and, when the drawing's length is not the one to use, a
// vibrating length of its own. Ten strings: the two chanterelles (0, 1), then
// side strings 1..8 of the layout (1..4 trumpets, 5..8 drones) at 2..9.
#include <array>
#include <optional>
#include <string>

enum class Materiau : int { Boyau = 0, Nylon = 1, Fluorocarbone = 2, File = 3 };

struct ReglageCorde {
    int note = 24; // semitone, the keyboard's numbering: 0 = SOL 1, 26 = LA 3 (440 Hz)
    Materiau materiau = Materiau::Boyau;
    double diametre = 1.0;      // mm
    double grammesParMetre = 0; // linear density of a wound string ("Filé"), g/m
    double longueur = 0;        // vibrating length typed by the maker, mm; 0 = the drawing's
    double tensionVisee = 0;    // the tension the maker aims at, kg; 0 = none

    bool operator==(const ReglageCorde &) const = default;
};

constexpr int NbCordesTension = 10;
using ReglagesCordes = std::array<ReglageCorde, NbCordesTension>;

// Index in ReglagesCordes of side string i (1..8).
constexpr int indexCordeLaterale(int i) {
    return i + 1;
}

// A starting point for a G/C instrument: chanterelles SOL 3 gut 0.80 mm,
// trumpets DO 3 gut 1.10 mm, drones SOL 1 wound 3.5 g/m, DO 2 gut 1.60 mm and
// SOL 2 gut 1.30 mm for the other two.
inline ReglagesCordes reglagesCordesDefaut() {
    ReglagesCordes r{};
    const ReglageCorde chanterelle{24, Materiau::Boyau, 0.80, 0, 0};
    const ReglageCorde trompette{17, Materiau::Boyau, 1.10, 0, 0};
    r[0] = r[1] = chanterelle;
    for (int i = 1; i <= 4; ++i)
        r[indexCordeLaterale(i)] = trompette;
    r[indexCordeLaterale(5)] = {0, Materiau::File, 1.40, 3.5, 0};
    r[indexCordeLaterale(6)] = {5, Materiau::Boyau, 1.60, 0, 0};
    r[indexCordeLaterale(7)] = r[indexCordeLaterale(8)] = {12, Materiau::Boyau, 1.30, 0, 0};
    return r;
}

// Notes: the keyboard's semitone numbering, 0 = SOL 1 (98 Hz), 26 = LA 3 (440 Hz);
// octave numbers change at DO. The table accepts DO 0 .. SI 7.
constexpr int NoteMin = -19, NoteMax = 76;
double frequenceNote(int n); // equal temperament from LA 3 = 440 Hz
std::string nomNote(int n);  // "SOL 3", "DO # 2", "SOL# 1"
// The same note in letters with the octave of scientific pitch, which counts
// from C one higher: SOL 3 is "G4", DO # 2 is "C#3".
std::string nomNoteLettres(int n);
// As the interface shows it: nomNoteLettres() in English, nomNote() in French
// (files always hold nomNote()).
std::string nomNoteAffiche(int n);
// Reads a note as typed: a name (DO, DO #, RE, RE #, MI, FA, FA #, SOL, SOL #,
// LA, LA #, SI; any case, spaces optional, RÉ accepted) and an octave 0..7; or
// a letter (C, C#, D, D#, E, F, F#, G, G#, A, A#, B) and a scientific octave
// 1..8. The two never meet: no letter name starts like a French one.
std::optional<int> lisNote(const std::string &texte);

// A number as typed, with '.' or ',' for the decimal point; nothing when the
// text is not one finite number.
std::optional<double> lisNombre(const std::string &texte);

// Limits of what the maker may type: gauges a string maker sells, pitches a
// hurdy-gurdy string sounds, densities of real string materials (a wound
// string's by its g/m over its gauge's section), tensions a string bears.
constexpr double DiametreMin = 0.1, DiametreMax = 3.0;        // mm
constexpr double FrequenceMin = 20, FrequenceMax = 2000;      // Hz
constexpr double DensiteMin = 500, DensiteMax = 20000;        // kg/m^3
constexpr double TensionViseeMin = 0.5, TensionViseeMax = 50; // kg
constexpr double PasDiametre = 0.01;                          // mm, the step gauges are sold in
bool diametreAdmis(double d);
bool noteAdmise(int n);                 // its pitch within FrequenceMin..FrequenceMax
bool masseLineiqueAdmise(double gParM); // > 0
// kg/m^3 of a wound string of `gParM` g/m and gauge `d` mm.
double densiteEquivalente(double gParM, double d);
bool densiteAdmise(double kgParM3);
bool longueurAdmise(double mm); // > 0
bool tensionViseeAdmise(double kg);

const char *nomMateriau(Materiau m); // "Boyau", "Nylon", "Fluorocarbone", "Filé"
std::optional<Materiau> lisMateriau(const std::string &texte);
double densiteMateriau(Materiau m); // kg/m^3; 0 for a wound string

// The row heading of string index k (0..9): "Chanterelle 1", "Trom.1", "Bour.4".
const char *nomCorde(int k);
