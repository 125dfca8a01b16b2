/*
 * Computes note names, equal-tempered frequencies and where each key's tangent stops the melody
 * string. A tangent's position is L(1 - 1/r), where r is the key's frequency ratio. Equal
 * temperament keeps its closed formula, and other temperaments build r from the cents of each
 * scale degree. placeTouche places each key's window around these positions.
 */
#include "geometry/keyboard_scale.h"
#include "state/design_state.h"

#include <cmath>

std::string NomNote(int n) {
    static const char *const k[12] = {"SOL ", "SOL#", "LA  ", "LA #", "SI  ", "DO  ",
                                      "DO #", "RE  ", "RE #", "MI  ", "FA  ", "FA #"};
    // Wraps negative indices too: n = -1 gives 11, "FA #".
    return k[((n % 12) + 12) % 12];
}

// Index 26 is 440 Hz and each step is a semitone, so n = 38 gives 880 Hz.
double FreqNote(int n) { return 440.0 * std::pow(2.0, (n - 26) / 12.0); }

double LongueurVibrante() { return valD(Param::DefC_LV) / 2; }

namespace {
// For k = 11 (twelve semitones) the tangent lands at L / 2, the half-way point of the string.
double positionEgale(int k) { return LongueurVibrante() * (1 - std::pow(0.5, (k + 1) / 12.0)); }
} // namespace

double RapportTouche(const Temperament &t, int noteDepart, int k) {
    if (t.egal()) return std::pow(2.0, (k + 1) / 12.0);
    const int tonique = t.tonique >= 0 ? t.tonique : ((noteDepart % 12) + 12) % 12;
    // Note n in cents above the tonic of its octave, octaves counted in.
    auto cents = [&](int n) {
        // Floor division by 12: d = -1 gives degree 11 in octave -1, so notes below the tonic
        // count from the octave beneath.
        const int d = n - tonique, degre = ((d % 12) + 12) % 12, octave = (d - degre) / 12;
        return t.cents[static_cast<std::size_t>(degre)] + 1200.0 * octave;
    };
    return std::pow(2.0, (cents(noteDepart + k + 1) - cents(noteDepart)) / 1200);
}

double RapportTouche(int k) { return RapportTouche(D.TemperamentClavier, val(Param::DefC_Nom), k); }

double PosTangente(int k) {
    // Equal temperament keeps its own formula, to the last digit.
    if (D.TemperamentClavier.egal()) return positionEgale(k);
    return LongueurVibrante() * (1 - 1 / RapportTouche(k));
}

double EcartCents(int k) { return 1200 * std::log2(RapportTouche(k)) - 100.0 * (k + 1); }

double DecalageMm(int k) { return PosTangente(k) - positionEgale(k); }

PlaceTouche placeTouche(int k, int noteDepart) {
    auto diese = [noteDepart](int j) { return NomNote(1 + j + noteDepart).back() == '#'; };
    const double L10 = valD(Param::DefC_L) / 10;
    double lt = D.LargTouche(k);
    if (!std::isfinite(lt)) lt = 0;
    // A negative adjustment can shrink the window to nothing but not below it.
    if (lt + L10 < 0) lt = -L10;
    PlaceTouche p;
    p.largeur = L10 + lt;
    p.diese = diese(k);
    p.gauche = PosTangente(k) - p.largeur / 2;
    if (!p.diese) {
        const double mL = (PosTangente(k - 1) + PosTangente(k)) / 2;
        const double mR = (PosTangente(k) + PosTangente(k + 1)) / 2;
        // Only a natural window whose neighbour is also natural is held back. The lower bound is
        // checked first and is skipped for the first two keys.
        if (k > 1 && !diese(k - 1) && p.gauche < mL) p.gauche = mL;
        else if (!diese(k + 1) && p.gauche + p.largeur > mR) p.gauche = mR - p.largeur;
    }
    return p;
}
