/*
 * Keeps the installed translator and the letter-notes flag in file-level state that
 * installeTraducteur sets and the other functions read.
 */
#include "state/textes.h"

#include <vector>

namespace {
Traducteur traducteur = nullptr;
bool lettres = false;
} // namespace

void installeTraducteur(Traducteur t, bool notesEnLettres) {
    traducteur = t;
    lettres = notesEnLettres;
}

std::string traduit(const std::string &francais) {
    return traducteur ? traducteur(francais) : francais;
}

std::string remplis(const std::string &modele, std::initializer_list<std::string> valeurs) {
    const std::vector<std::string> v(valeurs);
    std::string r;
    for (std::size_t i = 0; i < modele.size(); ++i) {
        const char c = modele[i];
        // Only %1 to %9 are placeholders; any other '%', or one whose value is missing, is copied
        // as it is, and inserted text is not scanned again: remplis("%1 sur %2", {"11", "12"})
        // gives "11 sur 12".
        if (c == '%' && i + 1 < modele.size() && modele[i + 1] >= '1' && modele[i + 1] <= '9') {
            const auto k = static_cast<std::size_t>(modele[i + 1] - '1');
            if (k < v.size()) {
                r += v[k];
                ++i;
                continue;
            }
        }
        r += c;
    }
    return r;
}

bool notesEnLettres() {
    return lettres;
}
