/*
 * Checks decoded records against bounds before a load applies them or a save writes them. Each
 * valide* function walks a record's float arrays, grid cells and slider values through a Controle.
 * Controle stops at the first value out of range and, when given a motif string, writes a
 * translated reason naming the value, what it is and its range. Slider values are judged against
 * the table ranges through dansPlageTable. The *Octets entry points decode raw bytes first and
 * return FinDeFichier when decoding fails.
 */
#include "files/validation.h"

#include "files/codecs.h"
#include "files/record_mapping.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "state/textes.h"

#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace {

// Interpreted floats further than this from the origin are not a design (a huge
// coordinate would make the section loops run for ever); grid cells have their own bound.
constexpr double kBorneMm = BorneCoordonneeMm;
constexpr double kBorneGrille = BorneCelluleGrille;

// Finite, and within ±borne, compared as double.
bool fini(float x, double borne) { return std::isfinite(x) && std::fabs(static_cast<double>(x)) <= borne; }

// A stored float slider value: rounded half to even, then within the slider's range.
std::optional<int> entierDans(Param p, float f) {
    const auto v = VersEntier(static_cast<double>(f));
    if (!v || !dansPlageTable(p, *v)) return std::nullopt;
    return v;
}

// The file-name part of a stored link must be a plain name in the initial folder.
bool lienValide(const Bytes<50> &b) {
    const std::string brut(b.begin(), b.end());
    const std::string nom = NomFichier(brut);
    if (nom.empty() || nom == "." || nom == "..") return false;
    for (const char ch : nom) {
        const auto c = static_cast<uint8_t>(ch);
        if (c < 0x20 || c == 0x7F || c == ':' || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
            return false;
    }
    return true;
}

// Whole numbers in full: a maker reads "100000", not "1e+05".
std::string nombreLisible(double v) {
    // A finite whole value under 1e15 in magnitude prints through long long, so 100000.0 gives
    // "100000". The bound keeps the cast within range; fractions, infinities and NaN go to
    // FormatDouble.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return std::to_string(static_cast<long long>(v));
    return FormatDouble(v);
}
// "La valeur 12000 (diamètre de « Roue1 » …) est hors limites : …". Each piece
// is translated on its own (see state/textes.h; the models are listed for the
// translation tools in src/app/textes_calcules.cpp).
std::string horsLimites(const std::string &quoi, double v, double min, double max) {
    // A NaN or infinite value shows as the translated "non numérique" in place of a number.
    const std::string valeur = std::isfinite(v) ? nombreLisible(v) : traduit("non numérique");
    return remplis(traduit("La valeur %1 (%2) est hors limites : elle doit être comprise entre %3 et %4."),
                   {valeur, quoi, nombreLisible(min), nombreLisible(max)});
}
std::string enMm(const std::string &quoi) {
    return remplis(traduit("%1, en mm"), {quoi});
}

// A check that keeps, when asked, the French reason of the first value refused.
struct Controle {
    std::string *motif;
    bool ok = true;
    bool valeur(double v, double min, double max, const std::function<std::string()> &quoi) {
        if (!ok) return false;
        // Inclusive range; NaN fails the isfinite test.
        if (std::isfinite(v) && v >= min && v <= max) return true;
        ok = false;
        if (motif) *motif = horsLimites(quoi(), v, min, max);
        return false;
    }
    template <class A>
    void tableau(const A &a, std::size_t de, std::size_t a_, double borne, const std::string &quoi) {
        for (std::size_t i = de; i <= a_ && ok; ++i)
            valeur(static_cast<double>(a[i]), -borne, borne,
                   [&] { return remplis(traduit("%1, élément %2"), {quoi, std::to_string(i)}); });
    }
    void curseur(Param p, int v) {
        valeur(v, paramInfo(p).min, paramInfo(p).max,
               [&] { return remplis(traduit("réglage %1"), {paramInfo(p).name}); });
    }
    int resultat() const { return ok ? Ok : ValeurInvalide; }
};

// Index 0 is empty so that grid columns 1..8 index the titles directly.
const char *const kTitresColonnesAxe[9] = {"",      "Pivot", "Filet", "Roue1", "Roue2",
                                           "Cône2", "Axe",   "Bague", "Maniv."};
} // namespace

bool dansPlageTable(Param p, int v) { return v >= paramInfo(p).min && v <= paramInfo(p).max; }

// The order of the checks decides which refusal motif reports, since only the first one is kept.
int valideInstrument(const Instrument &r, std::string *motif) {
    Controle c{motif};
    static const char *const nomsContour[24] = {"PtPX",  "PtPY",  "PtPZ",  "DepPX", "DepPY", "DepPZ",
                                                "ArrPX", "ArrPY", "ArrPZ", "DepAX", "DepAY", "DepAZ",
                                                "PtDX",  "PtDY",  "PtDZ",  "DepDX", "DepDY", "DepDZ",
                                                "ArrDX", "ArrDY", "ArrDZ", "ArrAX", "ArrAY", "ArrAZ"};
    for (std::size_t k = 0; k < 24; ++k)
        c.tableau(r.Contour[k], 0, 12, kBorneMm, enMm(remplis(traduit("contour %1"), {nomsContour[k]})));
    for (std::size_t k = 0; k < 9; ++k)
        c.tableau(r.Crosse[k], 0, 10, kBorneMm, enMm(traduit("crosse")));
    c.tableau(r.KalX, 0, 6, kBorneMm, enMm(remplis(traduit("gabarit de coque %1"), {"KalX"})));
    c.tableau(r.KalY, 0, 6, kBorneMm, enMm(remplis(traduit("gabarit de coque %1"), {"KalY"})));
    c.tableau(r.CordeAvZ, 1, 8, kBorneMm, enMm(remplis(traduit("corde %1"), {"CordeAvZ"})));
    for (std::size_t i = 1; i <= 8; ++i) {
        const std::string col = traduit(kTitresColonnesAxe[i]);
        c.valeur(r.AxeDiametre[i], -kBorneGrille, kBorneGrille,
                 [&] { return remplis(traduit("diamètre de « %1 » dans la grille Axe-Roue"), {col}); });
        c.valeur(r.AxeLongueur[i], -kBorneGrille, kBorneGrille,
                 [&] { return remplis(traduit("longueur de « %1 » dans la grille Axe-Roue"), {col}); });
    }
    for (std::size_t i = 1; i <= 12; ++i) {
        // The bridge grid has twelve columns: 1..8 come from the string arrays, and 9..12 from the
        // drawbar arrays at i - 8, so column 10 reads AngleTirant[2].
        const float angle = i <= 8 ? r.AngleCorde[i] : r.AngleTirant[i - 8];
        const float vis = i <= 8 ? r.VisCorde[i] : r.VisTirant[i - 8];
        for (int ligne = 1; ligne <= 2; ++ligne)
            c.valeur(ligne == 1 ? angle : vis, -kBorneGrille, kBorneGrille, [&] {
                return remplis(traduit("ligne %1 de la colonne %2 dans la grille des chevalets"),
                               {std::to_string(ligne), std::to_string(i)});
            });
    }
    c.valeur(r.NbPtsFichier, 1, 9, [] { return traduit("nombre de points du contour"); });
    // The wedge point may run from 0 to the point count just checked; with 7 points, 0..7.
    if (c.ok) c.valeur(r.PtCale, 0, r.NbPtsFichier, [] { return traduit("point de la cale avant"); });
    // Each stored int16 slider value, checked against its parameter's table range.
    const std::pair<Param, int16_t> sliders[] = {
        {Param::DefLgrFlasque, r.LgrFlasque},   {Param::DefBasdeFlasque, r.BasdeFlasque},
        {Param::DefLargeurClavier, r.LargeurClavier}, {Param::DefDecalateral, r.Decalateral},
        {Param::DefHChevalet, r.HChevalet},     {Param::DefHSillet, r.HSillet},
        {Param::DefDecalSillet, r.DecalSillet}, {DefCoque(0), r.RayonTable},
        {Param::Def_Epflasq, r.EpFlasque},      {Def_Axe(1), r.AxeDecalX},
        {Def_Axe(2), r.AxeDecalZ},              {DefCoque(1), r.NbCotes},
        {DefCoque(2), r.PasCoupes},             {Param::Def_DecalTi, r.DecalTi},
        {Param::Def_DecalTr, r.DecalTr},        {Param::Def_DecalBo, r.DecalBo},
        {Def_Axe(3), r.AxeParam3},              {Param::Def_LFchien, r.LFchien},
        {Param::Def_HFchien, r.HFchien},        {Param::Def_SautNb, r.SautNb},
        {Param::Def_Crosse, r.NbPtsCrosse},
    };
    for (const auto &[p, v] : sliders)
        c.curseur(p, v);
    // Link names are checked only once every value has passed, so a value's reason is never
    // overwritten. A bad link gets its own message.
    if (c.ok && (!lienValide(r.FichierClavier) || !lienValide(r.FichierChevalets))) {
        if (motif)
            *motif = traduit(
                "Le nom du fichier clavier ou du fichier chevalets n'est pas un nom de fichier utilisable.");
        return ValeurInvalide;
    }
    return c.resultat();
}

int valideClavier(const Clavier &r, std::string *motif) {
    Controle c{motif};
    c.tableau(r.DecalTouche, 0, 50, kBorneMm, enMm(traduit("décalage de touche")));
    c.tableau(r.LargTouche, 0, 62, kBorneMm, enMm(traduit("largeur de touche")));
    c.curseur(Param::DefC_Nom, r.C_Nom);
    c.curseur(Param::DefC_NbNotes, r.C_NbNotes);
    // Each of the 14 float settings is checked as the whole number VersEntier gives, or as the raw
    // float when it gives none, which lets a NaN fail.
    for (std::size_t k = 0; k < 14 && c.ok; ++k) {
        const Param p = kClavierFloats[k];
        const auto v = VersEntier(static_cast<double>(r.C[k]));
        c.valeur(v ? *v : static_cast<double>(r.C[k]), paramInfo(p).min, paramInfo(p).max,
                 [&] { return remplis(traduit("réglage %1"), {paramInfo(p).name}); });
    }
    return c.resultat();
}

int valideChevalets(const Chevalets &r, std::string *motif) {
    Controle c{motif};
    // Outline k's count is checked before its points. A count out of range stops the loop before
    // it is used for indices; outline 2 with 5 points checks indices 41..45 in each of the six
    // arrays.
    for (std::size_t k = 0; k < 6 && c.ok; ++k) {
        const int n = r.NbPtsChev[k];
        c.curseur(Def_a(static_cast<int>(k)), n);
        if (!c.ok) break;
        // Points beyond the count are carried through, not drawn: only the outline's own are checked.
        const std::size_t a = 20 * k + 1, b = 20 * k + static_cast<std::size_t>(n);
        const std::string quoi = enMm(remplis(traduit("contour de chevalet %1"), {std::to_string(k)}));
        for (const auto *t : {&r.ChevDepX, &r.ChevDepY, &r.ChevPtX, &r.ChevPtY, &r.ChevArrX, &r.ChevArrY})
            c.tableau(*t, a, b, kBorneMm, quoi);
    }
    return c.resultat();
}

// Gives no motif; a refusal only returns ValeurInvalide.
int valideConfig(const ConfigDessin &r) {
    // Colours are taken as stored (their readers reduce them); only the rotations are values with a range.
    if (!entierDans(Param::Def_RotX, r.RotX) || !entierDans(Param::Def_RotY, r.RotY) ||
        !entierDans(Param::Def_RotZ, r.RotZ))
        return ValeurInvalide;
    return Ok;
}

bool celluleAdmise(const std::string &texte) {
    // The text read as a number is narrowed to float, as a file stores it, before the grid bound
    // is applied.
    return fini(static_cast<float>(LitNombre(texte)), kBorneGrille);
}

namespace {
// A record's bytes decoded, then checked: a buffer too short for the record is FinDeFichier.
template <class Record, class Valide>
int valideOctets(const uint8_t *data, std::size_t n, bool (*decode)(const uint8_t *, std::size_t, Record &),
                 Valide valide) {
    Record r;
    return decode(data, n, r) ? valide(r) : FinDeFichier;
}
} // namespace

int valideInstrumentOctets(const uint8_t *data, std::size_t n) {
    return valideOctets(data, n, decodeInstrument, [](const Instrument &r) { return valideInstrument(r); });
}
int valideClavierOctets(const uint8_t *data, std::size_t n) {
    return valideOctets(data, n, decodeClavier, [](const Clavier &r) { return valideClavier(r); });
}
int valideChevaletsOctets(const uint8_t *data, std::size_t n) {
    return valideOctets(data, n, decodeChevalets, [](const Chevalets &r) { return valideChevalets(r); });
}
int valideConfigOctets(const uint8_t *data, std::size_t n) {
    // valideConfig takes only the record, so it is passed directly. The others are wrapped in
    // lambdas because a defaulted motif argument is not supplied through a call on a function
    // object.
    return valideOctets(data, n, decodeConfig, valideConfig);
}
