/*
 * Builds the twelve-degree cents table of each built-in temperament, and reads and writes Scala
 * text. Each built-in table stacks fifths of chosen sizes from a starting degree and folds every
 * sum into one octave, with the tonic, degree 0, forced to 0. litScala walks the text line by line
 * through three stages: description, note count, pitches. It refuses with the line and a
 * translated reason. ecritScala returns a read file's text unchanged, or writes text that litScala
 * reads back.
 */
#include "state/temperament.h"
#include "state/textes.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {
constexpr double kQuinteJuste = 701.955000865387; // 1200 log2(3/2)

// A meantone: the twelve degrees from E flat to G sharp, a chain of equal
// fifths of `quinte` cents around the tonic.
std::array<double, 12> mesotonique(double quinte) {
    std::array<double, 12> c{};
    // q runs over twelve consecutive fifths, and because 7 and 12 share no factor, 7q mod 12
    // reaches each degree once: q = −3 lands on 3 (E flat), q = 8 on 8 (G sharp). At a quarter
    // comma the fifth is about 696.578 cents, and q = 4 gives 2786.31 − 2400 = 386.31, a pure
    // third.
    for (int q = -3; q <= 8; ++q) {
        double v = q * quinte;
        // Folds v into [0, 1200), negative q included: −3 × 696.578 = −2089.73 becomes 310.27.
        v -= 1200 * std::floor(v / 1200);
        c[static_cast<std::size_t>(((q * 7) % 12 + 12) % 12)] = v;
    }
    c[0] = 0;
    return c;
}

std::string sansBlancs(const std::string &s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// One pitch of a Scala line, in cents; nothing when it is not one.
std::optional<double> hauteur(const std::string &ligne) {
    std::string mot = sansBlancs(ligne);
    mot = mot.substr(0, mot.find_first_of(" \t"));
    if (mot.empty()) return std::nullopt;
    char *fin = nullptr;
    // A '.' makes the word a number of cents, read whole by strtod; without one the word is a
    // ratio or a whole number, so "100" means 100/1, not 100 cents.
    if (mot.find('.') != std::string::npos) {
        const double v = std::strtod(mot.c_str(), &fin);
        if (*fin != '\0' || !std::isfinite(v)) return std::nullopt;
        return v;
    }
    const auto barre = mot.find('/');
    const std::string n = mot.substr(0, barre), d = barre == std::string::npos ? "1" : mot.substr(barre + 1);
    auto entier = [](const std::string &t) -> std::optional<double> {
        // Digits only and at most 15 of them, so each value is held exactly in a double; zero is
        // refused below.
        if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 15) return std::nullopt;
        return std::strtod(t.c_str(), nullptr);
    };
    const auto a = entier(n), b = entier(d);
    if (!a || !b || *a <= 0 || *b <= 0) return std::nullopt;
    return 1200 * std::log2(*a / *b);
}
} // namespace

const char *nomChoixTemperament(ChoixTemperament c) {
    switch (c) {
    case ChoixTemperament::Egal: return "\xC3\x89gal";
    case ChoixTemperament::Mesotonique4: return "M\xC3\xA9sotonique 1/4 de comma";
    case ChoixTemperament::Mesotonique6: return "M\xC3\xA9sotonique 1/6 de comma";
    case ChoixTemperament::Werckmeister3: return "Werckmeister III";
    case ChoixTemperament::Vallotti: return "Vallotti";
    case ChoixTemperament::Kirnberger3: return "Kirnberger III";
    case ChoixTemperament::Scala: return "Fichier Scala\xE2\x80\xA6";
    }
    return "";
}

Temperament temperamentIntegre(ChoixTemperament c) {
    Temperament t;
    t.choix = c;
    t.nom = nomChoixTemperament(c);
    // The syntonic comma 81/80 and the Pythagorean comma, in cents.
    const double syntonique = 1200 * std::log2(81.0 / 80.0);
    const double pythagoricien = 1200 * std::log2(531441.0 / 524288.0);
    switch (c) {
    case ChoixTemperament::Mesotonique4: t.cents = mesotonique(kQuinteJuste - syntonique / 4); break;
    case ChoixTemperament::Mesotonique6: t.cents = mesotonique(kQuinteJuste - syntonique / 6); break;
    case ChoixTemperament::Werckmeister3: {
        // C-G-D-A and B-F# narrowed by a quarter of the Pythagorean comma, the others pure.
        const double n = kQuinteJuste - pythagoricien / 4, p = kQuinteJuste;
        const double quintes[11] = {n, n, n, p, p, n, p, p, p, p, p}; // C G D A E B F# C# G# Eb Bb F
        static const int ordre[12] = {0, 7, 2, 9, 4, 11, 6, 1, 8, 3, 10, 5};
        double v = 0;
        // Eleven fifths are stacked from C, and each sum goes to the degree given by ordre; the
        // twelfth fifth, F–C, is what remains. Four fifths narrowed by a quarter comma each take
        // one whole Pythagorean comma, so the circle closes on exactly seven octaves and F–C comes
        // out pure.
        for (int i = 1; i < 12; ++i) {
            v += quintes[i - 1];
            t.cents[static_cast<std::size_t>(ordre[i])] = v - 1200 * std::floor(v / 1200);
        }
        break;
    }
    case ChoixTemperament::Vallotti: {
        // F-C-G-D-A-E-B narrowed by a sixth of the Pythagorean comma, the others pure.
        const double n = kQuinteJuste - pythagoricien / 6, p = kQuinteJuste;
        static const int ordre[12] = {5, 0, 7, 2, 9, 4, 11, 6, 1, 8, 3, 10}; // F C G D A E B F# C# G# Eb Bb
        const double quintes[11] = {n, n, n, n, n, n, p, p, p, p, p};
        double v = 0;
        std::array<double, 12> depuisFa{};
        for (int i = 1; i < 12; ++i) {
            v += quintes[i - 1];
            // The chain starts from F, so depuisFa holds each degree above F; F itself, degree 5,
            // stays 0.
            depuisFa[static_cast<std::size_t>(ordre[i])] = v;
        }
        // From F to the tonic C: every degree shifted by C's place above F.
        const double c0 = depuisFa[0];
        for (int d = 0; d < 12; ++d) {
            // Shifting by C's place makes C the tonic: with a narrowed fifth of about 698.045, F
            // becomes −698.045, which folds to 501.955.
            const double x = (d == 5 ? 0 : depuisFa[static_cast<std::size_t>(d)]) - c0;
            t.cents[static_cast<std::size_t>(d)] = x - 1200 * std::floor(x / 1200);
        }
        break;
    }
    case ChoixTemperament::Kirnberger3: {
        // C-G-D-A-E narrowed by a quarter of the syntonic comma; E-B-F#-C# pure,
        // and from C downwards F, Bb, Eb, Ab, Db pure; F#-Db takes the schisma.
        const double n = kQuinteJuste - syntonique / 4, p = kQuinteJuste;
        auto place = [&](int degre, double v) { t.cents[static_cast<std::size_t>(degre)] = v - 1200 * std::floor(v / 1200); };
        place(7, n);
        place(2, 2 * n);
        place(9, 3 * n);
        place(4, 4 * n);
        // E is four narrowed fifths, 4 × 696.578 − 2400 = 386.31, a pure third; B and F# each add
        // a pure fifth above it.
        place(11, 4 * n + p);
        place(6, 4 * n + 2 * p);
        place(5, -p);
        place(10, -2 * p);
        place(3, -3 * p);
        place(8, -4 * p);
        place(1, -5 * p);
        break;
    }
    case ChoixTemperament::Egal:
    case ChoixTemperament::Scala:
        // A Scala choice gets equal steps here; its real degrees come only from litScala.
        for (int d = 0; d < 12; ++d) t.cents[static_cast<std::size_t>(d)] = 100.0 * d;
        break;
    }
    t.cents[0] = 0;
    return t;
}

LectureScala litScala(const std::string &texte) {
    LectureScala r;
    std::istringstream in(texte);
    std::string ligne;
    // etape 0 waits for the description, 1 for the note count and 2 for the pitches; numero counts
    // every line read, comments included, so a refusal names the file's own line.
    int numero = 0, etape = 0, nombre = 0;
    Temperament t;
    t.choix = ChoixTemperament::Scala;
    t.texteScala = texte;
    // h[0] stays 0 as the unison, so the rising check below can compare degree 1 with it.
    std::array<double, 13> h{};
    int lus = 0;
    auto refuse = [&](const std::string &motif) {
        r.ligne = numero;
        r.motif = motif;
        r.temperament.reset();
        return r;
    };
    while (std::getline(in, ligne)) {
        ++numero;
        // A trailing '\r' is dropped, and a '!' marks a comment only in the first column.
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        if (!ligne.empty() && ligne[0] == '!') continue;
        if (etape == 0) { // the description, which may be empty
            t.nom = sansBlancs(ligne);
            etape = 1;
            continue;
        }
        if (etape == 1) {
            // Only the first word counts, digits only and at most six of them, so atoi cannot
            // overflow and "012" reads as 12.
            const std::string n = sansBlancs(ligne).substr(0, sansBlancs(ligne).find_first_of(" \t"));
            if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos || n.size() > 6)
                return refuse(traduit("le nombre de notes manque"));
            nombre = std::atoi(n.c_str());
            if (nombre != 12)
                return refuse(remplis(traduit("la gamme a %1 notes ; seules les gammes de 12 notes vont sur les "
                                              "touches, une note par demi-ton"),
                                      {std::to_string(nombre)}));
            etape = 2;
            continue;
        }
        if (sansBlancs(ligne).empty()) continue;
        if (lus >= nombre) break;
        const auto v = hauteur(ligne);
        if (!v) return refuse(traduit("hauteur illisible (des cents avec un point, ou un rapport a/b)"));
        h[static_cast<std::size_t>(++lus)] = *v;
    }
    if (etape < 2) return refuse(etape == 0 ? traduit("le fichier est vide") : traduit("le nombre de notes manque"));
    // Here numero is the last line read, so a file that runs short is reported at its end.
    if (lus < nombre)
        return refuse(remplis(traduit("%1 hauteurs sur %2"), {std::to_string(lus), std::to_string(nombre)}));
    // "2/1" and "1200.0" pass; "1200.01" is off by more than 0.001 and fails.
    if (std::fabs(h[12] - 1200) > 0.001) return refuse(traduit("la dernière hauteur n'est pas l'octave 2/1"));
    for (int d = 1; d < 12; ++d) {
        // Each degree must lie strictly above the one before it, degree 1 above the unison, and
        // below the octave, so repeated or reversed pitches are refused.
        if (!(h[static_cast<std::size_t>(d)] > h[static_cast<std::size_t>(d - 1)]) || h[static_cast<std::size_t>(d)] >= 1200)
            return refuse(traduit("les hauteurs ne montent pas de l'unisson à l'octave"));
        t.cents[static_cast<std::size_t>(d)] = h[static_cast<std::size_t>(d)];
    }
    t.cents[0] = 0;
    r.temperament = t;
    return r;
}

std::string ecritScala(const Temperament &t) {
    // A temperament read from a Scala file gives back its text as read, comments included.
    if (t.choix == ChoixTemperament::Scala && !t.texteScala.empty()) return t.texteScala;
    std::ostringstream o;
    o.precision(6);
    // std::fixed always prints a '.', which makes litScala read the degrees as cents; without it,
    // 100 would print as "100" and read back as the ratio 100/1.
    o << std::fixed;
    // An empty name gives an empty description line, which litScala accepts.
    o << "! " << t.nom << "\n" << t.nom << "\n 12\n";
    for (int d = 1; d < 12; ++d) o << " " << t.cents[static_cast<std::size_t>(d)] << "\n";
    o << " 2/1\n";
    return o.str();
}
