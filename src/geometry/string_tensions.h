#pragma once
// The pull of each string on the instrument: T = mu (2 L f)^2, from its
// speaking length L, its pitch f and its linear density mu (rho pi d^2 / 4 for
// a plain string, the maker's g/m for a wound one).
//
// Speaking lengths, as a maker measures them on the instrument:
// - a chanterelle from the nut's top to the melody bridge's top, the string's
//   own slope included (not the keyboard's horizontal length);
// - a side string from where it bears on its bridge (the bearing point on the
//   wheel's rim cone, the axle's tilt included) straight to where it first meets
//   the body coming from the bridge: its plan end (the front contour, the
//   outline beyond point 11, or the traditional pegbox's flank) or its profile
//   end, the one nearer the bridge, taken on its own 3D line.
// A side string that passes beside the body without meeting it has no
// speaking length, and so no tension; its row says why.
#include "state/string_settings.h"

#include <array>
#include <optional>
#include <string>

constexpr double GraviteStandard = 9.80665; // N per kg-force

// kg/m: rho pi d^2 / 4, or the wound string's g/m.
double masseLineique(const ReglageCorde &r);
// Newtons, from kg/m, mm and Hz.
double tensionCorde(double masseKgParM, double longueurMm, double frequenceHz);

struct Point3 {
    double x = 0, y = 0, z = 0;
};
struct LongueurParlante {
    double mm = 0;                // 0: none
    const char *raison = nullptr; // why there is none (French), or nothing
    Point3 chevalet, avant;       // its two ends
};
// Speaking length of string index k (0..9, as in ReglagesCordes) from the
// derived design. The one measure the table, the CSV and the rear view read.
LongueurParlante longueurParlante(int k);
// Side string i (1..8): the length in mm, 0 when it has none.
double longueurCordeLaterale(int i, Point3 *chevalet = nullptr, Point3 *avant = nullptr);

// The raison of a side string that meets no part of the body.
extern const char *const RaisonSansFin;

enum class FamilleCorde { Chanterelle, Trompette, Bourdon };

struct LigneTension {
    int corde = 0;        // index in ReglagesCordes
    const char *nom = ""; // "Chanterelle 1", "Trom.1", "Bour.4"
    FamilleCorde famille = FamilleCorde::Chanterelle;
    double frequence = 0;        // Hz
    double longueurCalculee = 0; // mm, from the drawing (0: none)
    double longueur = 0;         // mm, the one used
    bool longueurForcee = false; // the maker's own length
    const char *raison = nullptr; // why the drawing gives no length (French)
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

// The gauge that brings string `r` of speaking length `longueurMm` at
// `frequence` to `kg`, rounded to the step gauges are sold in. A plain string
// keeps its material's density; a wound one the density its g/m gives its
// present gauge, its g/m following the new gauge. Nothing when no admitted
// gauge (or density) reaches the target.
std::optional<ReglageCorde> proposeDiametre(const ReglageCorde &r, double longueurMm, double frequence,
                                            double kg);
// Gives every string of `t` that has a target its proposed gauge, in
// `reglages`; the number of strings changed.
int proposeDiametres(const TableTensions &t, ReglagesCordes &reglages);

// The column headings of the table, in French (the panel's columns; the CSV
// puts "Corde" before them and "Remarque" after), and its total's model.
constexpr int NbTitresTensions = 9;
extern const char *const TitresTensions[NbTitresTensions];
extern const char *const ModeleTotalTensions; // "Total : %1 kg"

// The table as CSV a spreadsheet reads: UTF-8 with a byte-order mark, the
// headings and names in the interface's language; in French ';' between fields
// and decimal commas, in English ',' and decimal points; the total on a line
// of its own after an empty line, so that sorting the rows leaves it out.
std::string csvTensions(const TableTensions &t, bool anglais);
// In the interface's language.
std::string csvTensions(const TableTensions &t);
