#pragma once
// Random valid designs and the invariants every redraw of them must keep. Shared
// by the sweep program (tools/sweep) and the test suite's short sweep.
//
// One trial: a design drawn from a seed (every slider within its range, outline,
// pegbox and template coordinates within +-1000 mm, a random pegbox form, point
// and key counts, string angles, bridge outlines), "OK" on the wheel, the side
// strings, every registered view redrawn on a recording surface, then a save,
// a reload and a second save. Each broken invariant is one line of the result.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

class PlanSurface;
class RecordingSurface;

// Loads the default design from `data` (a folder holding Defaut.*) and moves it
// to a random valid design. `large`: coordinates anywhere within +-1000 mm
// rather than near the default instrument.
bool designAleatoire(std::mt19937 &rng, const std::string &data, bool large);

// The views the sweep redraws (top, profile, rear, 3D, keyboard), registered once.
void enregistreVuesSweep();

// Every non-finite value of the design state, by name ("" when none).
std::string valeurNonFinie();
// The first primitive with a non-finite coordinate, described ("" when none).
std::string primitiveNonFinie(const RecordingSurface &s);

// The elements a view of the current design draws as parts to cut, by index of
// the "Dessin" list, that a plan of that view gives as closed outlines only,
// whatever the design.
std::vector<int> elementsPieces(int onglet);

// The strokes a plan of the view `onglet` leaves open on a part's layer, one
// line each ("Crosse: 2 open strokes"); empty when every part is closed.
std::vector<std::string> piecesOuvertes(int onglet, const PlanSurface &plan);

struct OptionsSweep {
    std::string data;    // folder of the default design files
    std::string travail; // a folder this process alone writes into
    int maxPrimitives = 400000; // one redraw must stay below this (a loop that never ends does not)
    long *cordesVerifiees = nullptr; // when given, counts the laid-out strings whose geometry was checked
    long *sansPointDeJante = nullptr; // ... and those laid out with no rim point at their slope
};

// Runs the trial of `graine`; returns the broken invariants, empty when all hold.
std::vector<std::string> essaiSweep(uint32_t graine, const OptionsSweep &o);
