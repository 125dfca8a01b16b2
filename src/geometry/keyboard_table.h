#pragma once
// The keyboard as a maker sets it out: one row per key with its note, its
// pitch over the open string, where its tangent stops the string, and how far
// the temperament moves it from equal temperament. The table on the "Clavier"
// tab, its CSV and the command line's --clavier all read these rows.
#include <string>
#include <vector>

struct LigneClavier {
    int touche = 0;          // 1 for the first key
    int note = 0;            // the keyboard's semitone numbering (0 = SOL 1)
    double rapport = 1;      // frequency ratio to the open string
    double position = 0;     // tangent, mm from the nut
    double ecartCents = 0;   // from the equal-tempered pitch
    double decalageMm = 0;   // from the equal-tempered place, positive towards the bridge
};
// One row per key of the design's keyboard, in its temperament.
std::vector<LigneClavier> tableClavier();

// The column headings, in French.
constexpr int NbTitresClavier = 6;
extern const char *const TitresClavier[NbTitresClavier];

// The table as CSV, as the tension table writes it: UTF-8 with a byte-order
// mark, headings and note names in the interface's language; in French ';'
// between fields and decimal commas, in English ',' and decimal points.
std::string csvClavier(const std::vector<LigneClavier> &t, bool anglais);
std::string csvClavier(const std::vector<LigneClavier> &t);

// A row's cells as the table shows them, in the order of TitresClavier, with
// the given decimal mark.
std::vector<std::string> cellulesClavier(const LigneClavier &l, char marque);

// A note without its octave, as the interface shows it: "DO #" in French, "C#" in English.
std::string nomClasseNote(int n);

// What the keyboard view and its plans write of the temperament ("Tempérament :
// Werckmeister III, tonique DO"), in the interface's language; empty for equal
// temperament, which needs no saying.
std::string legendeTemperament();
