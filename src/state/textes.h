#pragma once
// Texts the Qt-free code composes for the user (the reason a value is refused,
// the tension table on the command line), in the interface's language. The
// French is the source; the interface installs its translation at start-up.
// Only what is shown goes through here: files keep their French names.
#include <initializer_list>
#include <string>

using Traducteur = std::string (*)(const std::string &francais);

// `t` null: French, as written. `notesEnLettres`: note names shown as letters
// (C..B) with the octave numbers of scientific pitch (LA 3 = A4 = 440 Hz).
void installeTraducteur(Traducteur t, bool notesEnLettres);

// The text in the interface's language (the text itself until a translation is installed).
std::string traduit(const std::string &francais);

// `modele` with %1, %2... replaced by `valeurs`, in order (a translated model
// may move them).
std::string remplis(const std::string &modele, std::initializer_list<std::string> valeurs);

// Whether note names are shown as letters.
bool notesEnLettres();
