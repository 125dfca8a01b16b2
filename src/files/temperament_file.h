#pragma once
// The temperament of a keyboard, kept beside it: "<keyboard>.temperament" in
// the keyboard file's folder, so that the keyboard file itself keeps the bytes
// every other program reads. The side file is a Scala file (.scl) any tuning
// program opens, headed by comment lines this program reads back:
//
//   ! Zelmaro : tempérament des tangentes
//   ! choix = Werckmeister III
//   ! tonique = DO
//   (the Scala text: description, count, the twelve pitches)
//
// "tonique = à vide" means the open string's note. A keyboard without a side
// file is equal-tempered; an equal-tempered keyboard has none.
#include "state/temperament.h"

#include <string>

// "/d/Ma vielle.cla" -> "/d/Ma vielle.temperament".
std::string cheminTemperament(const std::string &cheminClavier);

// The side file's text; empty for equal temperament (no file).
std::string encodeTemperament(const Temperament &t);
// Reads a side file's text (a plain Scala file, without the heading, is read
// too: its tonic is the open string's note). On a fault, the line (1-based,
// counted in the whole text) and the reason, as litScala gives them.
LectureScala decodeTemperament(const std::string &texte);

enum class EtatTemperament { Lu, Absent, Illisible };
// Reads the side file of keyboard `cheminClavier` into `t`. Absent or
// Illisible: `t` is equal temperament, `ligne` (0 when the file could not be
// read at all) and `raison` say why it could not be read.
EtatTemperament litTemperament(const std::string &cheminClavier, Temperament &t, int &ligne,
                               std::string &raison);

// Writes the side file of keyboard `cheminClavier`, whole or not at all; for
// equal temperament removes the one there. 0 when done, else a file error
// code with `raison` saying why in the user's language.
int ecritTemperament(const std::string &cheminClavier, const Temperament &t, std::string *raison = nullptr);

// What the last keyboard load found wrong with its side file: its path (empty
// when all went well), the line (0 when it could not be read at all) and why.
struct EchecTemperament {
    std::string chemin;
    int ligne = 0;
    std::string raison;
};
EchecTemperament &echecTemperament();
