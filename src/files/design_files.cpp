#include "files/design_files.h"

#include "files/atomic_write.h"
#include "files/codecs.h"
#include "files/temperament_file.h"
#include "state/cp1252.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "state/textes.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>


namespace fs = std::filesystem;

std::function<void(bool)> &crochetFormeCrosse() {
    static std::function<void(bool)> f;
    return f;
}

namespace {

// Interpreted floats further than this from the origin are not a design (a huge
// coordinate would make the section loops run for ever); grid cells have their own bound.
constexpr double kBorneMm = BorneCoordonneeMm;
constexpr double kBorneGrille = BorneCelluleGrille;

bool fini(float x, double borne) { return std::isfinite(x) && std::fabs(static_cast<double>(x)) <= borne; }

template <class A> bool finis(const A &a, std::size_t from, std::size_t to, double borne) {
    for (std::size_t i = from; i <= to; ++i)
        if (!fini(a[i], borne)) return false;
    return true;
}

// Ranges of the table, not the current ones: a file is judged the same whatever was open before.
bool dansPlage(Param p, int v) { return v >= paramInfo(p).min && v <= paramInfo(p).max; }

// A stored float slider value: rounded half to even, then within the slider's range.
std::optional<int> entierDans(Param p, float f) {
    const auto v = VersEntier(static_cast<double>(f));
    if (!v || !dansPlage(p, *v)) return std::nullopt;
    return v;
}

// Keyboard sliders stored as floats, in file order.
const Param kClavierFloats[14] = {Param::DefC_L,     Param::DefC_H,     Param::DefC_HSC,   Param::DefC_Het,
                                  Param::DefC_LV,    Param::DefC_DS,    Param::DefC_LP,    Param::DefC_LD,
                                  Param::DefC_P,     Param::DefC_BEZX1, Param::DefC_BEZY1, Param::DefC_BEZX2,
                                  Param::DefC_BEZY2, Param::DefC_LC};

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

// ---- element codes ----
struct ElementConnu {
    const char *texte;
    const char *code;
    int couleur;
    char cote; // keyboard side set by the line, 0 when it is not a keyboard line
};
const ElementConnu kElements[] = {
    {"  FOND DE COQUE", "01", 12, 0},   {"  CONTOUR TABLE", "02", 13, 0}, {" +AXE-ROUE", "03", 9, 0},
    {"  TABLE", "04", 14, 0},           {"  COTES", "05", 16, 0},         {"  COUPES PT CONTROLE", "06", 22, 0},
    {"  COUPES COQUE", "07", 15, 0},    {"  CACHE-ROUE", "08", 11, 0},    {"  CROSSE", "09", 20, 0},
    {"  CLAVIER", "10", 6, '0'},        {"<+COTES 3D", "11", 17, 0},      {"<-COTES 3D", "12", 17, 0},
    {">+COTES 3D", "13", 17, 0},        {">-COTES 3D", "14", 17, 0},      {" -AXE-ROUE", "15", 9, 0},
    {"  CALE AR CLAVIER", "16", 6, 0},  {"G CLAVIER", "21", 6, 'G'},      {"D CLAVIER", "22", 6, 'D'},
};

// Entries 0..11 of a code field from the element list; 12..14 stay as they are.
void ecritCodes(Bytes<45> &codes) {
    for (std::size_t k = 0; k < 12; ++k) {
        const LigneElement &l = D.List1[k];
        const std::string c = codeElement(l.texte);
        const std::string e = c.empty() ? std::string("PS ") : c + (l.coche ? "X" : " ");
        for (std::size_t j = 0; j < 3; ++j) codes[3 * k + j] = static_cast<uint8_t>(e[j]);
    }
}

// ---- files ----
std::string racine(const std::string &chemin) {
    std::string r = D.CheminInitial;
    if (!r.empty() && r.back() != '/' && r.back() != '\\') r += static_cast<char>(fs::path::preferred_separator);
    return r + NomFichier(chemin);
}

EchecFichier &echec() {
    static EchecFichier e;
    return e;
}

int echoue(int code, const std::string &chemin, const std::string &raison) {
    echec() = {chemin, raison};
    return code;
}

int code(const ResultatFichier &r) {
    switch (r.cause) {
    case CauseFichier::Aucune: return Ok;
    case CauseFichier::Introuvable: return FichierIntrouvable;
    case CauseFichier::TropGrand: return LongueurFichier;
    case CauseFichier::TropCourt: return FinDeFichier;
    default: return AccesFichier;
    }
}

// A record file, read whole: exactly `taille` bytes of a regular file. Nothing
// is created when it does not exist, and nothing that is not a file is waited on.
int litFichier(const std::string &chemin, std::size_t taille, std::vector<uint8_t> &out) {
    if (NomFichier(chemin).empty())
        return echoue(FichierIntrouvable, chemin, traduit("nom de fichier invalide"));
    ResultatFichier r = lisFichierRegulier(chemin, taille, out);
    if (r.ok() && out.size() < taille) r.cause = CauseFichier::TropCourt;
    if (!r.ok()) return echoue(code(r), chemin, texteCause(r));
    return Ok;
}

// Writes a record as the whole new content of a file, or leaves the old one as it was.
int ecritFichier(const std::string &chemin, const uint8_t *data, std::size_t n) {
    if (NomFichier(chemin).empty()) return echoue(AccesFichier, chemin, traduit("nom de fichier invalide"));
    const ResultatFichier r = ecritAtomique(chemin, data, n);
    if (!r.ok()) return echoue(AccesFichier, chemin, texteCause(r));
    return Ok;
}

template <std::size_t N> int ecrit(const std::string &chemin, const std::array<uint8_t, N> &a) {
    return ecritFichier(chemin, a.data(), N);
}

// ---- reading and checking whole files ----
int litInstrument(const std::string &chemin, Instrument &r) {
    std::vector<uint8_t> b;
    if (int e = litFichier(chemin, TailleInstrument, b)) return e;
    if (!decodeInstrument(b.data(), b.size(), r))
        return echoue(FinDeFichier, chemin, traduit("le fichier est incomplet"));
    std::string motif;
    if (int e = valideInstrument(r, &motif)) return echoue(e, chemin, motif);
    return Ok;
}
int litClavier(const std::string &chemin, Clavier &r) {
    std::vector<uint8_t> b;
    if (int e = litFichier(chemin, TailleClavier, b)) return e;
    if (!decodeClavier(b.data(), b.size(), r))
        return echoue(FinDeFichier, chemin, traduit("le fichier est incomplet"));
    std::string motif;
    if (int e = valideClavier(r, &motif)) return echoue(e, chemin, motif);
    return Ok;
}
int litChevalets(const std::string &chemin, Chevalets &r) {
    std::vector<uint8_t> b;
    if (int e = litFichier(chemin, TailleChevalets, b)) return e;
    if (!decodeChevalets(b.data(), b.size(), r))
        return echoue(FinDeFichier, chemin, traduit("le fichier est incomplet"));
    std::string motif;
    if (int e = valideChevalets(r, &motif)) return echoue(e, chemin, motif);
    return Ok;
}

// The temperament beside keyboard `chemin`: equal when there is none, and when
// it cannot be read (the keyboard opens all the same; echecTemperament() says why).
Temperament litTemperamentClavier(const std::string &chemin) {
    Temperament t;
    EchecTemperament &e = echecTemperament();
    e = {};
    if (litTemperament(chemin, t, e.ligne, e.raison) == EtatTemperament::Illisible)
        e.chemin = cheminTemperament(chemin);
    return t;
}

// ---- applying checked records to the design ----
void appliqueInstrument(Instrument r, const std::string &chemin) {
    nouvelleConception(); // what a file holds is input, however it was computed when saved
    for (Tab9 *t : {&D.CordeAvPX, &D.CordeAvDX, &D.CordeAvY, &D.CordeAvZ, &D.CordeChevX, &D.CordeChevY,
                    &D.CordeChevZ, &D.CordeArX, &D.CordeArY, &D.CordeArZ})
        t->fill(0);

    D.NbPts = r.NbPtsFichier;
    setParamRange(Param::DefPtCale, 0, D.NbPts);
    for (int k = 0; k < 24; ++k)
        for (std::size_t i = 0; i < 13; ++i) D.contour(k)[i] = r.Contour[static_cast<std::size_t>(k)][i];

    setParam(Param::DefPtCale, r.PtCale);
    setParam(Param::DefLgrFlasque, r.LgrFlasque);
    setParam(Param::DefBasdeFlasque, r.BasdeFlasque);
    setParam(Param::DefLargeurClavier, r.LargeurClavier);
    setParam(Param::DefDecalateral, r.Decalateral);
    setParam(Param::DefHChevalet, r.HChevalet);
    setParam(Param::DefHSillet, r.HSillet);
    setParam(Param::DefDecalSillet, r.DecalSillet);
    setParam(DefCoque(0), r.RayonTable);
    setParam(Param::Def_Epflasq, r.EpFlasque);
    // Any height the slider holds, 20 included, comes back as saved; a value out
    // of its range leaves the slider as it was.
    if (dansPlage(Param::DefHCouvercle, r.HCouvercle)) setParam(Param::DefHCouvercle, r.HCouvercle);

    D.CheminClavier = decodeLien(r.FichierClavier);

    setParam(Def_Axe(1), r.AxeDecalX);
    setParam(Def_Axe(2), r.AxeDecalZ);
    setParam(DefCoque(1), r.NbCotes);
    setParam(DefCoque(2), r.PasCoupes);

    // Axle grid: the cells' texts, and the radii and end positions derived from them.
    D.AxePos[0] = 0;
    for (std::size_t i = 1; i <= 8; ++i) {
        D.GrilleAxe[1][i] = FormatNombre(r.AxeDiametre[i]);
        D.AxeRayon[i] = LitNombre(D.GrilleAxe[1][i]) / 2;
        D.GrilleAxe[2][i] = FormatNombre(r.AxeLongueur[i]);
        D.AxePos[i] = D.AxePos[i - 1] + LitNombre(D.GrilleAxe[2][i]);
    }
    D.AxeRayon[0] = D.AxeRayon[1];

    // Bridge grid: the record's values are rounded to one decimal in place, the
    // cells show them capped at 50.
    auto cellule = [](float &champ) {
        double x = champ;
        Arrondi(x, 1);
        champ = static_cast<float>(x);
        return FormatDouble(Mini(x, 50));
    };
    for (std::size_t i = 1; i <= 8; ++i) {
        D.GrilleB[1][i] = cellule(r.AngleCorde[i]);
        D.GrilleB[2][i] = cellule(r.VisCorde[i]);
    }
    for (std::size_t i = 9; i <= 12; ++i) {
        D.GrilleB[1][i] = cellule(r.AngleTirant[i - 8]);
        D.GrilleB[2][i] = cellule(r.VisTirant[i - 8]);
    }

    for (std::size_t i = 1; i <= 8; ++i) D.CordeAvZ[i] = r.CordeAvZ[i];

    setParam(Param::Def_DecalTi, r.DecalTi);
    setParam(Param::Def_DecalTr, r.DecalTr);
    setParam(Param::Def_DecalBo, r.DecalBo);
    setParam(Def_Axe(3), r.AxeParam3);
    setParam(Param::Def_LFchien, r.LFchien);
    setParam(Param::Def_HFchien, r.HFchien);
    setParam(Param::Def_SautNb, r.SautNb);

    D.CheminChevalets = decodeLien(r.FichierChevalets);
    D.ChevaletsReglables = r.Reglables == -1 ? -1 : 0;

    setParam(Param::Def_Crosse, r.NbPtsCrosse);
    for (int k = 0; k < 9; ++k)
        for (std::size_t i = 0; i < 11; ++i) D.crosse(k)[i] = r.Crosse[static_cast<std::size_t>(k)][i];
    // The option's own handling: the form, and the current handles it moves.
    if (crochetFormeCrosse()) crochetFormeCrosse()(r.CrosseTrad == -1);
    else D.CrosseTrad = r.CrosseTrad == -1;

    setParam(DefCoque(3), (r.CoteFond >= 1 && r.CoteFond <= 30) ? r.CoteFond : 0);

    D.RecInstrument = r;
    D.CheminVielle = chemin;
}

void appliqueClavier(const Clavier &r, const std::string &chemin, const Temperament &temperament) {
    nouvelleConception(); // what a file holds is input, however it was computed when saved
    D.TemperamentClavier = temperament;
    for (std::size_t i = 0; i < 51; ++i) D.DecalTouche[i] = r.DecalTouche[i];
    D.ClavRes1 = r.ClavRes1;
    D.ClavRes2 = r.ClavRes2;
    D.ClavRes3 = r.ClavRes3;
    setParam(Param::DefC_Nom, r.C_Nom);
    setParam(Param::DefC_NbNotes, r.C_NbNotes);
    for (std::size_t k = 0; k < 14; ++k) setParam(kClavierFloats[k], *VersEntier(r.C[k]));
    setParamRange(Param::DefC_Larg, VersEntier(-valD(Param::DefC_L) / 5).value_or(0), 32767);
    // The widths last: the sliders above may have applied their value to the current key.
    for (std::size_t i = 0; i < 63; ++i) D.LargToucheT[i] = r.LargTouche[i];
    D.RecClavier = r;
    D.CheminClavier = chemin;
}

void appliqueChevalets(const Chevalets &r, const std::string &chemin) {
    nouvelleConception(); // what a file holds is input, however it was computed when saved
    D.RecChevalets = r;
    for (int k = 0; k < 6; ++k) {
        const int avant = val(Def_a(k));
        const int c = r.NbPtsChev[static_cast<std::size_t>(k)];
        // A lower count removes points: their values go to 0, as a user's change would do.
        for (int i = c + 1; i <= avant; ++i) {
            const auto j = static_cast<std::size_t>(20 * k + i);
            D.RecChevalets.ChevDepX[j] = D.RecChevalets.ChevDepY[j] = 0;
            D.RecChevalets.ChevPtX[j] = D.RecChevalets.ChevPtY[j] = 0;
            D.RecChevalets.ChevArrX[j] = D.RecChevalets.ChevArrY[j] = 0;
        }
        setParam(Def_a(k), c);
    }
    D.CheminChevalets = chemin;
}

void appliqueConfig(const ConfigDessin &r) {
    for (std::size_t i = 0; i < 51; ++i) D.CouleurElt[i] = std::isfinite(r.Couleurs[i]) ? r.Couleurs[i] : 0.0;
    for (std::size_t k = 0; k < 12; ++k) {
        const char c0 = static_cast<char>(r.CodesElements[3 * k]), c1 = static_cast<char>(r.CodesElements[3 * k + 1]);
        LigneElement l;
        l.coche = r.CodesElements[3 * k + 2] == 'X';
        bool connu = false;
        for (const auto &e : kElements) {
            if (e.code[0] == c0 && e.code[1] == c1) {
                l.texte = e.texte;
                l.indexCouleur = e.couleur;
                if (e.cote) D.CoteClavier = e.cote;
                connu = true;
                break;
            }
        }
        if (!connu) {
            l.texte = depuisCp1252(&r.CodesElements[3 * k], 2);
            l.indexCouleur = 0;
        }
        D.List1[k] = l;
    }
    setParam(Param::Def_RotX, *VersEntier(r.RotX));
    setParam(Param::Def_RotY, *VersEntier(r.RotY));
    setParam(Param::Def_RotZ, *VersEntier(r.RotZ));
    D.RecConfig = r;
}

} // namespace

// ---- checks ----
namespace {

std::string dernierMotif;

// Whole numbers in full: a maker reads "100000", not "1e+05".
std::string nombreLisible(double v) {
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return std::to_string(static_cast<long long>(v));
    return FormatDouble(v);
}
// "La valeur 12000 (diamètre de « Roue1 » …) est hors limites : …". Each piece
// is translated on its own (see state/textes.h; the models are listed for the
// translation tools in src/app/textes_calcules.cpp).
std::string horsLimites(const std::string &quoi, double v, double min, double max) {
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

const char *const kTitresColonnesAxe[9] = {"",      "Pivot", "Filet", "Roue1", "Roue2",
                                           "Cône2", "Axe",   "Bague", "Maniv."};

} // namespace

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
        const float angle = i <= 8 ? r.AngleCorde[i] : r.AngleTirant[i - 8];
        const float vis = i <= 8 ? r.VisCorde[i] : r.VisTirant[i - 8];
        for (int ligne = 1; ligne <= 2; ++ligne)
            c.valeur(ligne == 1 ? angle : vis, -kBorneGrille, kBorneGrille, [&] {
                return remplis(traduit("ligne %1 de la colonne %2 dans la grille des chevalets"),
                               {std::to_string(ligne), std::to_string(i)});
            });
    }
    c.valeur(r.NbPtsFichier, 1, 9, [] { return traduit("nombre de points du contour"); });
    if (c.ok) c.valeur(r.PtCale, 0, r.NbPtsFichier, [] { return traduit("point de la cale avant"); });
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

int valideConfig(const ConfigDessin &r) {
    // Colours are taken as stored (their readers reduce them); only the rotations are values with a range.
    if (!entierDans(Param::Def_RotX, r.RotX) || !entierDans(Param::Def_RotY, r.RotY) ||
        !entierDans(Param::Def_RotZ, r.RotZ))
        return ValeurInvalide;
    return Ok;
}

bool celluleAdmise(const std::string &texte) {
    return fini(static_cast<float>(LitNombre(texte)), kBorneGrille);
}

std::string motifRefus() {
    return dernierMotif;
}

int valideInstrumentOctets(const uint8_t *data, std::size_t n) {
    Instrument r;
    return decodeInstrument(data, n, r) ? valideInstrument(r) : FinDeFichier;
}
int valideClavierOctets(const uint8_t *data, std::size_t n) {
    Clavier r;
    return decodeClavier(data, n, r) ? valideClavier(r) : FinDeFichier;
}
int valideChevaletsOctets(const uint8_t *data, std::size_t n) {
    Chevalets r;
    return decodeChevalets(data, n, r) ? valideChevalets(r) : FinDeFichier;
}
int valideConfigOctets(const uint8_t *data, std::size_t n) {
    ConfigDessin r;
    return decodeConfig(data, n, r) ? valideConfig(r) : FinDeFichier;
}

// ---- links and codes ----
bool encodeLien(const std::string &chemin, Bytes<50> &out) {
    auto texte = versCp1252(chemin);
    if (!texte || texte->size() > 50) texte = versCp1252(NomFichier(chemin));
    if (!texte || texte->size() > 50) return false;
    out.fill(' ');
    for (std::size_t i = 0; i < texte->size(); ++i) out[i] = static_cast<uint8_t>((*texte)[i]);
    return true;
}

NomLien verifieNomLien(const std::string &chemin) {
    Bytes<50> b;
    if (encodeLien(chemin, b)) return NomLien::Admis;
    const auto nom = versCp1252(NomFichier(chemin));
    return nom ? NomLien::TropLong : NomLien::Caractere;
}

std::string motifLien(const std::string &chemin) {
    if (verifieNomLien(chemin) == NomLien::Caractere)
        return remplis(
            traduit("le nom « %1 » contient un caractère qu'un fichier de vielle ne peut pas garder"),
            {NomFichier(chemin)});
    return remplis(traduit("le nom « %1 » dépasse %2 caractères"), {NomFichier(chemin), "50"});
}

const EchecFichier &dernierEchec() {
    return echec();
}

std::string decodeLien(const Bytes<50> &b) {
    std::size_t n = b.size();
    while (n > 0 && b[n - 1] == ' ') --n;
    return depuisCp1252(b.data(), n);
}

std::string codeElement(const std::string &texte) {
    for (const auto &e : kElements)
        if (texte == e.texte) return e.code;
    return "";
}

// ---- instrument ----
int OuvrirVielle() { return OuvrirVielle(D.CheminVielle); }

int OuvrirVielle(const std::string &chemin) {
    echec() = {};
    const std::string p = racine(chemin);
    Instrument r;
    if (int e = litInstrument(p, r)) return e;
    appliqueInstrument(r, p);
    return Ok;
}

int OuvrirVielleComplete() { return OuvrirVielleComplete(D.CheminVielle); }

int OuvrirVielleComplete(const std::string &chemin) {
    echec() = {};
    const std::string p = racine(chemin);
    Instrument ri;
    if (int e = litInstrument(p, ri)) return e;
    const std::string pc = racine(decodeLien(ri.FichierClavier));
    Clavier rc;
    if (int e = litClavier(pc, rc)) return e;
    const std::string pch = racine(decodeLien(ri.FichierChevalets));
    Chevalets rch;
    if (int e = litChevalets(pch, rch)) return e;
    const Temperament t = litTemperamentClavier(pc);
    appliqueInstrument(ri, p);
    appliqueClavier(rc, pc, t);
    appliqueChevalets(rch, pch);
    return Ok;
}

int OuvrirConceptionOctets(const std::vector<uint8_t> &vielle, const std::vector<uint8_t> &clavier,
                           const std::vector<uint8_t> &chevalets, const std::string &cheminVielle,
                           const std::string &cheminClavier, const std::string &cheminChevalets) {
    auto taille = [](const std::vector<uint8_t> &v, int n) { return v.size() == static_cast<std::size_t>(n); };
    if (!taille(vielle, TailleInstrument) || !taille(clavier, TailleClavier) || !taille(chevalets, TailleChevalets))
        return FinDeFichier;
    Instrument ri;
    Clavier rc;
    Chevalets rch;
    if (!decodeInstrument(vielle.data(), vielle.size(), ri) || !decodeClavier(clavier.data(), clavier.size(), rc) ||
        !decodeChevalets(chevalets.data(), chevalets.size(), rch))
        return FinDeFichier;
    if (int e = valideInstrument(ri)) return e;
    if (int e = valideClavier(rc)) return e;
    if (int e = valideChevalets(rch)) return e;
    appliqueInstrument(ri, cheminVielle);
    appliqueClavier(rc, cheminClavier, Temperament{});
    appliqueChevalets(rch, cheminChevalets);
    return Ok;
}

int EnregVielle() { return EnregVielle(D.CheminVielle); }

int recordInstrument(Instrument &r) {
    r = D.RecInstrument;
    for (int k = 0; k < 24; ++k)
        for (std::size_t i = 0; i < 13; ++i)
            r.Contour[static_cast<std::size_t>(k)][i] = static_cast<float>(D.contour(k)[i]);
    r.PtCale = val(Param::DefPtCale);
    r.LgrFlasque = val(Param::DefLgrFlasque);
    r.BasdeFlasque = val(Param::DefBasdeFlasque);
    r.LargeurClavier = val(Param::DefLargeurClavier);
    r.Decalateral = val(Param::DefDecalateral);
    r.HChevalet = val(Param::DefHChevalet);
    r.HSillet = val(Param::DefHSillet);
    r.DecalSillet = val(Param::DefDecalSillet);
    r.RayonTable = val(DefCoque(0));
    const bool lienClavier = encodeLien(D.CheminClavier, r.FichierClavier);
    r.AxeDecalX = val(Def_Axe(1));
    r.AxeDecalZ = val(Def_Axe(2));
    r.NbCotes = val(DefCoque(1));
    r.PasCoupes = val(DefCoque(2));
    r.HCouvercle = val(Param::DefHCouvercle);
    r.EpFlasque = val(Param::Def_Epflasq);
    for (std::size_t i = 1; i <= 8; ++i) {
        r.AxeDiametre[i] = static_cast<float>(LitNombre(D.GrilleAxe[1][i]));
        r.AxeLongueur[i] = static_cast<float>(LitNombre(D.GrilleAxe[2][i]));
    }
    r.NbPtsFichier = static_cast<int16_t>(D.NbPts);
    ecritCodes(r.CodesElements);
    r.RotX = octetsDe(static_cast<float>(val(Param::Def_RotX)));
    r.RotY = octetsDe(static_cast<float>(val(Param::Def_RotY)));
    r.RotZ = octetsDe(static_cast<float>(val(Param::Def_RotZ)));
    for (std::size_t i = 1; i <= 8; ++i) {
        r.AngleCorde[i] = static_cast<float>(LitNombre(D.GrilleB[1][i]));
        r.VisCorde[i] = static_cast<float>(LitNombre(D.GrilleB[2][i]));
    }
    for (std::size_t i = 9; i <= 12; ++i) {
        r.AngleTirant[i - 8] = static_cast<float>(LitNombre(D.GrilleB[1][i]));
        r.VisTirant[i - 8] = static_cast<float>(LitNombre(D.GrilleB[2][i]));
    }
    for (std::size_t i = 1; i <= 8; ++i) r.CordeAvZ[i] = static_cast<float>(D.CordeAvZ[i]);
    r.DecalTi = val(Param::Def_DecalTi);
    r.DecalTr = val(Param::Def_DecalTr);
    r.DecalBo = val(Param::Def_DecalBo);
    r.AxeParam3 = val(Def_Axe(3));
    r.LFchien = val(Param::Def_LFchien);
    r.HFchien = val(Param::Def_HFchien);
    r.Reglables = static_cast<int16_t>(D.ChevaletsReglables);
    r.SautNb = val(Param::Def_SautNb);
    const bool lienChevalets = encodeLien(D.CheminChevalets, r.FichierChevalets);
    for (int k = 0; k < 9; ++k)
        for (std::size_t i = 0; i < 11; ++i)
            r.Crosse[static_cast<std::size_t>(k)][i] = static_cast<float>(D.crosse(k)[i]);
    r.NbPtsCrosse = val(Param::Def_Crosse);
    r.CrosseTrad = D.CrosseTrad ? -1 : 0;
    r.CoteFond = val(DefCoque(3));
    return lienClavier && lienChevalets ? Ok : AccesFichier;
}

int EnregVielle(const std::string &chemin) {
    echec() = {};
    Instrument r;
    if (int e = recordInstrument(r)) {
        Bytes<50> essai;
        const std::string &lien = encodeLien(D.CheminClavier, essai) ? D.CheminChevalets : D.CheminClavier;
        return echoue(e, chemin, motifLien(lien));
    }
    // Never write a file that could not be opened again.
    if (int e = valideInstrument(r, &dernierMotif)) return echoue(e, chemin, dernierMotif);
    if (int e = ecrit(chemin, encodeInstrument(r))) return e;
    D.RecInstrument = r;
    D.CheminVielle = chemin;
    return Ok;
}

int EcritLiensVielle(const std::string &cheminVielle, const std::string &lienClavier,
                     const std::string &lienChevalets) {
    echec() = {};
    std::vector<uint8_t> b;
    if (int e = litFichier(cheminVielle, TailleInstrument, b)) return e;
    Instrument r;
    if (!decodeInstrument(b.data(), b.size(), r)) return FinDeFichier;
    if (!encodeLien(lienClavier, r.FichierClavier))
        return echoue(AccesFichier, cheminVielle, motifLien(lienClavier));
    if (!encodeLien(lienChevalets, r.FichierChevalets))
        return echoue(AccesFichier, cheminVielle, motifLien(lienChevalets));
    return ecrit(cheminVielle, encodeInstrument(r));
}

// ---- keyboard ----
int OuvrirClavier() { return OuvrirClavier(D.CheminClavier); }

int OuvrirClavier(const std::string &chemin) {
    echec() = {};
    const std::string p = racine(chemin);
    Clavier r;
    if (int e = litClavier(p, r)) return e;
    appliqueClavier(r, p, litTemperamentClavier(p));
    return Ok;
}

int EnregClavier() { return EnregClavier(D.CheminClavier); }

void recordClavier(Clavier &r) {
    r = D.RecClavier;
    for (std::size_t i = 0; i < 51; ++i) r.DecalTouche[i] = static_cast<float>(D.DecalTouche[i]);
    for (std::size_t i = 0; i < 63; ++i) r.LargTouche[i] = static_cast<float>(D.LargToucheT[i]);
    r.ClavRes1 = D.ClavRes1;
    r.ClavRes2 = D.ClavRes2;
    r.ClavRes3 = D.ClavRes3;
    r.C_Nom = val(Param::DefC_Nom);
    r.C_NbNotes = val(Param::DefC_NbNotes);
    for (std::size_t k = 0; k < 14; ++k) r.C[k] = static_cast<float>(val(kClavierFloats[k]));
}

int EnregClavier(const std::string &chemin) {
    echec() = {};
    Clavier r;
    recordClavier(r);
    if (int e = valideClavier(r, &dernierMotif)) return echoue(e, chemin, dernierMotif);
    // The temperament first: a keyboard written without it would reload equal-tempered.
    std::string raison;
    if (int e = ecritTemperament(chemin, D.TemperamentClavier, &raison))
        return echoue(e, cheminTemperament(chemin), raison);
    if (int e = ecrit(chemin, encodeClavier(r))) return e;
    D.RecClavier = r;
    D.CheminClavier = chemin;
    return Ok;
}

// ---- bridges ----
int ouvrirChevalets() { return ouvrirChevalets(D.CheminChevalets); }

int ouvrirChevalets(const std::string &chemin) {
    echec() = {};
    const std::string p = racine(chemin);
    Chevalets r;
    if (int e = litChevalets(p, r)) return e;
    appliqueChevalets(r, p);
    return Ok;
}

int EnregChevalets() { return EnregChevalets(D.CheminChevalets); }

void recordChevalets(Chevalets &r) {
    r = D.RecChevalets;
    for (int k = 0; k < 6; ++k) r.NbPtsChev[static_cast<std::size_t>(k)] = val(Def_a(k));
}

int EnregChevalets(const std::string &chemin) {
    echec() = {};
    Chevalets r;
    recordChevalets(r);
    if (int e = valideChevalets(r, &dernierMotif)) return echoue(e, chemin, dernierMotif);
    if (int e = ecrit(chemin, encodeChevalets(r))) return e;
    D.RecChevalets = r;
    D.CheminChevalets = chemin;
    return Ok;
}

// ---- drawing configuration ----
int ChargeConfig(const std::string &path) {
    echec() = {};
    std::vector<uint8_t> b;
    if (int e = litFichier(path, TailleConfig, b)) return e;
    ConfigDessin r;
    if (!decodeConfig(b.data(), b.size(), r))
        return echoue(FinDeFichier, path, traduit("le fichier est incomplet"));
    if (int e = valideConfig(r)) return echoue(e, path, traduit("Valeur incorrecte dans le fichier"));
    appliqueConfig(r);
    return Ok;
}

void recordConfig(ConfigDessin &r) {
    r = D.RecConfig;
    ecritCodes(r.CodesElements);
    r.RotX = static_cast<float>(val(Param::Def_RotX));
    r.RotY = static_cast<float>(val(Param::Def_RotY));
    r.RotZ = static_cast<float>(val(Param::Def_RotZ));
    for (std::size_t i = 0; i < 51; ++i) {
        // A stored colour that is not a number reads as 0: it is written back as it
        // was until someone gives that element a colour.
        const bool inchange = !std::isfinite(D.RecConfig.Couleurs[i]) && D.CouleurElt[i] == 0;
        if (!inchange) r.Couleurs[i] = static_cast<float>(D.CouleurElt[i]);
    }
}

int EnregConfig(const std::string &path) {
    echec() = {};
    ConfigDessin r;
    recordConfig(r);
    if (int e = ecrit(path, encodeConfig(r))) return e;
    D.RecConfig = r;
    return Ok;
}

std::string texteErreur(int code) {
    switch (code) {
    case Ok: return "";
    case FichierIntrouvable: return "Fichier introuvable";
    case FinDeFichier: return "Fichier incomplet";
    case LongueurFichier: return "Fichier trop long";
    case AccesFichier: return "Erreur d'accès au fichier";
    case ValeurInvalide: return "Valeur incorrecte dans le fichier";
    default: return "Erreur " + std::to_string(code);
    }
}
