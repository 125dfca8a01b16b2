#pragma once
// A field of a table written as CSV for a spreadsheet: quoted when it holds the
// separator, a quote or a line break, with its quotes doubled.
#include <string>

inline std::string champCsv(const std::string &s, char separateur) {
    if (s.find_first_of(std::string(1, separateur) + "\"\n\r") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}
