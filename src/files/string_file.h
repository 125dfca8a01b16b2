#pragma once
// The string-tension settings beside an instrument: "<instrument>.cordes" in
// the instrument's folder, a UTF-8 text of "key = value" lines, one string a
// line (see the README):
//
//   Chanterelle 1 = SOL 3 ; Boyau ; 0.8 ; 0 ; auto
//   Bour.1 = SOL 1 ; Filé ; 1.4 ; 3.5 ; auto
//   Trom.2 = DO 3 ; Nylon ; 1.1 ; 0 ; 312.5
//
// The fields are the note, the material, the diameter (mm), the linear density
// of a wound string (g/m, 0 for the others) and the vibrating length (mm, or
// "auto" for the drawing's). Lines starting with '#' and blank lines are
// skipped; a string that has no line keeps its default.
#include "state/string_settings.h"

#include <string>

// "/d/Ma vielle.zlm" -> "/d/Ma vielle.cordes".
std::string cheminCordes(const std::string &cheminVielle);

std::string encodeCordes(const ReglagesCordes &r);

struct LectureCordes {
    bool ok = true;
    int ligne = 0; // first faulty line (1-based), 0 when the file could not be read at all
};
// Reads `texte` into `r`: all or nothing (`r` is left as it was on a fault).
LectureCordes decodeCordes(const std::string &texte, ReglagesCordes &r);

enum class EtatCordes { Lu, Absent, Illisible };
// Reads the file of an instrument. Absent: `r` gets the defaults. Illisible
// (unreadable or faulty): `r` gets the defaults, `ligne` says where (0 when the
// file could not be read at all) and `raison`, when given, why. Only a regular
// file is read, and never waited on. UTF-8, Latin-1 / Windows-1252 and CRLF
// line ends are all read.
EtatCordes litCordes(const std::string &cheminVielle, ReglagesCordes &r, int &ligne,
                     std::string *raison = nullptr);

// What a write of the settings did besides writing.
struct EcritureCordes {
    std::string misDeCote; // where an unreadable file found there was kept
    std::string raison;    // why the write failed, in the user's language
};
// Writes the file of an instrument, whole or not at all. A file there that
// cannot be read as settings is first renamed "<name>.cordes.illisible", so the
// maker's text is never lost; a read-only file is refused, not replaced.
// 0 when written, else a file error code.
int ecritCordes(const std::string &cheminVielle, const ReglagesCordes &r, EcritureCordes *compte = nullptr);
