#pragma once
// The pull of each string on the instrument: T = mu (2 L f)^2, from its
// vibrating length L, its pitch f and its linear density mu (rho pi d^2 / 4 for
// a plain string, the maker's g/m for a wound one).
//
// Lengths: the chanterelles take the keyboard's vibrating length (DefC_LV, in
// half-millimetres). A side string runs straight from its bearing point on the
// bridge (CordeChevX/Y/Z) to its front end. The layout ends it twice, once in
// the plan (CordeAvDX, where its plan line meets the body's front curve or the
// pegbox flank) and once in the profile (CordeAvPX, the same in the X-Z plane);
// the string stops where it first meets the body coming from the bridge, so the
// front end is at the larger of the two X, taken on the string's straight line
// in three dimensions, and the length is the 3D distance between the two ends.
#include "state/string_settings.h"

#include <array>
#include <string>

constexpr double GraviteStandard = 9.80665; // N per kg-force

// kg/m: rho pi d^2 / 4, or the wound string's g/m.
double masseLineique(const ReglageCorde &r);
// Newtons, from kg/m, mm and Hz.
double tensionCorde(double masseKgParM, double longueurMm, double frequenceHz);

// Length (mm) of side string i (1..8) from the derived layout, with its two
// ends; 0 when the string is absent or its construction degenerate.
struct Point3 {
    double x = 0, y = 0, z = 0;
};
double longueurCordeLaterale(int i, Point3 *chevalet = nullptr, Point3 *avant = nullptr);

enum class FamilleCorde { Chanterelle, Trompette, Bourdon };

struct LigneTension {
    int corde = 0;        // index in ReglagesCordes
    const char *nom = ""; // "Chanterelle 1", "Trom.1", "Bour.4"
    FamilleCorde famille = FamilleCorde::Chanterelle;
    double frequence = 0;        // Hz
    double longueurCalculee = 0; // mm, from the drawing (0: none)
    double longueur = 0;         // mm, the one used
    bool longueurForcee = false; // the maker's own length
    double masse = 0;            // kg/m
    double tensionN = 0, tensionKg = 0;
};

// One row per string the design has: the two chanterelles, then each present
// side string, trumpets 1..4 and drones 1..4. Allocates nothing.
struct TableTensions {
    std::array<LigneTension, NbCordesTension> lignes{};
    int nombre = 0;
    double totalKg = 0, totalN = 0;
};
TableTensions calculeTensions();

// The column headings of the table, in French (the panel's columns; the CSV
// puts "Corde" before them), and its last line's model.
constexpr int NbTitresTensions = 8;
extern const char *const TitresTensions[NbTitresTensions];
extern const char *const ModeleTotalTensions; // "Total : %1 kg"

// The table as CSV: ';' between fields, decimal commas, headings in the
// interface's language, then "Total : … kg".
std::string csvTensions(const TableTensions &t);
