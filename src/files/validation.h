#pragma once
// The checks a load makes before it applies anything, and a save before it
// writes: every value of a record within what the design can hold. They touch
// nothing, so a refused file leaves the open design as it was.
#include "files/file_errors.h"
#include "state/params.h"
#include "state/records.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Checks bytes as the loads do, without touching the design (for fuzzing and
// tools). Returns 0, 62 for a short buffer, or 380.
int valideInstrumentOctets(const uint8_t *data, std::size_t n);
int valideClavierOctets(const uint8_t *data, std::size_t n);
int valideChevaletsOctets(const uint8_t *data, std::size_t n);
int valideConfigOctets(const uint8_t *data, std::size_t n);
// The same checks on decoded records.
// `motif`, when given, receives the French reason of a refusal: the value and its range.
int valideInstrument(const Instrument &r, std::string *motif = nullptr);
int valideClavier(const Clavier &r, std::string *motif = nullptr);
int valideChevalets(const Chevalets &r, std::string *motif = nullptr);
int valideConfig(const ConfigDessin &r);

// Whether a stored slider value lies in the parameter's range as the table sets
// it, not the current range: a file is judged the same whatever was open before.
bool dansPlageTable(Param p, int v);

// Whether a grid cell's text (axle or bridge grid) reads as a value a file can
// hold: a number between -BorneCelluleGrille and BorneCelluleGrille.
constexpr double BorneCelluleGrille = 10000;
bool celluleAdmise(const std::string &texte);
