#pragma once
// The keyboard's scale: note names, equal-tempered frequencies, the tangent
// positions along the melody strings for the vibrating-length slider, and
// where each key's window stands along the string. Positions are millimetres
// from the nut (x = 0); the bridge is at x = L.
#include <string>

struct Temperament;

// Note name of index n, exactly 4 characters, for any n (a 12-cycle, 0 = "SOL ").
std::string NomNote(int n);
// Equal-tempered frequency with FreqNote(26) = 440 Hz.
double FreqNote(int n);

// Vibrating length L in mm (DefC_LV is in half-millimetres).
double LongueurVibrante();
// Distance from the nut at which key k stops the string (k + 1 semitones up),
// in the design's temperament.
double PosTangente(int k);

// Key k's pitch over the open string, as a frequency ratio, in temperament t
// (its tonic counted from the open string's note when it has none), for a
// keyboard whose open string is NomNote(noteDepart).
double RapportTouche(const Temperament &t, int noteDepart, int k);
// The same, the design's temperament and keyboard.
double RapportTouche(int k);
// How far key k stands from its equal-tempered pitch, in cents, and its
// tangent from its equal-tempered place, in mm (positive: towards the bridge).
double EcartCents(int k);
double DecalageMm(int k);

// Key k of a keyboard whose first key is NomNote(1 + noteDepart): its window
// along the string (centred on its tangent, its width the common width plus
// its own adjustment, never below nothing; a lower-row window kept within the
// half-way points to its lower-row neighbours), and whether it is raised.
struct PlaceTouche {
    double gauche = 0, largeur = 0;
    bool diese = false;
};
PlaceTouche placeTouche(int k, int noteDepart);
