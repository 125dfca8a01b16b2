/*
 * Maps the design state D to the four file records, in both directions. Each applique function
 * starts a new design, copies a record already checked into sliders, grids and arrays, and keeps
 * the record itself in D. Each record function starts from that kept copy and overwrites only the
 * fields the design edits, so the other fields are written back unchanged. Keyboard and bridge
 * links are stored as 50-byte Windows-1252 text padded with blanks. The element-list lines are
 * stored as three-byte codes taken from kElements.
 */
#include "files/record_mapping.h"

#include "files/codecs.h"
#include "files/validation.h"
#include "state/cp1252.h"
#include "state/design_state.h"
#include "state/forme_crosse.h"
#include "state/helpers.h"
#include "state/temperament.h"
#include "state/textes.h"

#include <cmath>

namespace {

// ---- element codes ----
struct ElementConnu {
    const char *texte;
    const char *code;
    int couleur;
    char cote; // keyboard side set by the line, 0 when it is not a keyboard line
};
// Each known element-list text with its two-character code, colour index and keyboard side. The
// texts must match exactly, leading blanks and signs included, because codeElement compares whole
// strings. Lines coded 10, 21 and 22 also set D.CoteClavier.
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
    // Each of the 12 lines takes three bytes: its code, then 'X' when ticked or a blank when not.
    // For example, "  TABLE" ticked gives "04X". A text with no code is written "PS ". Bytes
    // 36..44 are not touched.
    for (std::size_t k = 0; k < 12; ++k) {
        const LigneElement &l = D.List1[k];
        const std::string c = codeElement(l.texte);
        const std::string e = c.empty() ? std::string("PS ") : c + (l.coche ? "X" : " ");
        for (std::size_t j = 0; j < 3; ++j) codes[3 * k + j] = static_cast<uint8_t>(e[j]);
    }
}

} // namespace

// ---- applying checked records to the design ----
void appliqueInstrument(Instrument r, const std::string &chemin) {
    nouvelleConception(); // what a file holds is input, however it was computed when saved
    // These arrays are not in the record, so they are cleared to keep nothing from the previous
    // design. Only CordeAvZ[1..8] is refilled below.
    for (Tab9 *t : {&D.CordeAvPX, &D.CordeAvDX, &D.CordeAvY, &D.CordeAvZ, &D.CordeChevX, &D.CordeChevY,
                    &D.CordeChevZ, &D.CordeArX, &D.CordeArY, &D.CordeArZ})
        t->fill(0);

    D.NbPts = r.NbPtsFichier;
    // The range is set from the new point count before PtCale is applied. PtCale is therefore set
    // against this file's range, not the previous design's.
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
    if (dansPlageTable(Param::DefHCouvercle, r.HCouvercle)) setParam(Param::DefHCouvercle, r.HCouvercle);

    // Kept as stored; the loaders re-root the link in D.CheminInitial.
    D.CheminClavier = decodeLien(r.FichierClavier);

    setParam(Def_Axe(1), r.AxeDecalX);
    setParam(Def_Axe(2), r.AxeDecalZ);
    setParam(DefCoque(1), r.NbCotes);
    setParam(DefCoque(2), r.PasCoupes);

    // Axle grid: the cells' texts, and the radii and end positions derived from them.
    D.AxePos[0] = 0;
    for (std::size_t i = 1; i <= 8; ++i) {
        D.GrilleAxe[1][i] = FormatNombre(r.AxeDiametre[i]);
        // The radius is read back from the formatted cell text, so it matches exactly what the
        // grid shows, rounding included.
        D.AxeRayon[i] = LitNombre(D.GrilleAxe[1][i]) / 2;
        D.GrilleAxe[2][i] = FormatNombre(r.AxeLongueur[i]);
        D.AxePos[i] = D.AxePos[i - 1] + LitNombre(D.GrilleAxe[2][i]);
    }
    // Position 0 takes the first section's radius.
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
    // Pull-string entries 1..4 fill grid rows 9..12.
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
    // Any stored value other than -1 reads as 0, so D.ChevaletsReglables is only ever -1 or 0.
    D.ChevaletsReglables = r.Reglables == -1 ? -1 : 0;

    setParam(Param::Def_Crosse, r.NbPtsCrosse);
    for (int k = 0; k < 9; ++k)
        for (std::size_t i = 0; i < 11; ++i) D.crosse(k)[i] = r.Crosse[static_cast<std::size_t>(k)][i];
    formeCrosseLue(r.CrosseTrad == -1);

    // A side count outside 1..30 becomes 0.
    setParam(DefCoque(3), (r.CoteFond >= 1 && r.CoteFond <= 30) ? r.CoteFond : 0);

    // Stored last, after the bridge fields were rounded, because later saves start from this copy.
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
    // The dereference relies on the checks having made every value convertible; that is a
    // precondition of this function.
    for (std::size_t k = 0; k < 14; ++k) setParam(kClavierFloats[k], *VersEntier(r.C[k]));
    // The lower bound comes from DefC_L, set just above. For example, DefC_L 100 allows widths
    // down to -20; a failed conversion gives 0.
    setParamRange(Param::DefC_Larg, VersEntier(-valD(Param::DefC_L) / 5).value_or(0), 32767);
    // The widths last: the sliders above may have applied their value to the current key.
    for (std::size_t i = 0; i < 63; ++i) D.LargToucheT[i] = r.LargTouche[i];
    D.RecClavier = r;
    D.CheminClavier = chemin;
}

void appliqueChevalets(const Chevalets &r, const std::string &chemin) {
    nouvelleConception(); // what a file holds is input, however it was computed when saved
    // The record is copied first, so the zeroing below clears the loaded file's own points beyond
    // its count.
    D.RecChevalets = r;
    for (int k = 0; k < 6; ++k) {
        // Each of the 6 bridges holds its points at 20 * k + i, with i counted from 1. `avant` is
        // the slider's count before this load. For example, k = 2 with avant 7 and c 4 zeroes
        // indices 45..47.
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
    // A non-finite colour shows as 0. recordConfig compares against the raw record so that it can
    // write such a colour back unchanged.
    for (std::size_t i = 0; i < 51; ++i) D.CouleurElt[i] = std::isfinite(r.Couleurs[i]) ? r.Couleurs[i] : 0.0;
    for (std::size_t k = 0; k < 12; ++k) {
        // Entry k uses bytes 3k and 3k+1 for the code and byte 3k+2 for the tick.
        const char c0 = static_cast<char>(r.CodesElements[3 * k]), c1 = static_cast<char>(r.CodesElements[3 * k + 1]);
        LigneElement l;
        l.coche = r.CodesElements[3 * k + 2] == 'X';
        bool connu = false;
        for (const auto &e : kElements) {
            if (e.code[0] == c0 && e.code[1] == c1) {
                l.texte = e.texte;
                l.indexCouleur = e.couleur;
                // The last keyboard line in list order decides the side. With none, D.CoteClavier
                // is left as it was.
                if (e.cote) D.CoteClavier = e.cote;
                connu = true;
                break;
            }
        }
        if (!connu) {
            // An unknown code shows its two bytes as text, with colour 0. ecritCodes finds no code
            // for that text, so a save writes "PS " for it.
            l.texte = depuisCp1252(&r.CodesElements[3 * k], 2);
            l.indexCouleur = 0;
        }
        D.List1[k] = l;
    }
    // As with the keyboard floats, the dereference relies on the record having passed its checks.
    setParam(Param::Def_RotX, *VersEntier(r.RotX));
    setParam(Param::Def_RotY, *VersEntier(r.RotY));
    setParam(Param::Def_RotZ, *VersEntier(r.RotZ));
    D.RecConfig = r;
}

// ---- the records a save writes ----
int recordInstrument(Instrument &r) {
    // Starting from the kept record carries every field that the design does not edit.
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
    // A link that cannot be stored does not stop the fill; the failure is reported only through
    // the result at the end.
    const bool lienClavier = encodeLien(D.CheminClavier, r.FichierClavier);
    r.AxeDecalX = val(Def_Axe(1));
    r.AxeDecalZ = val(Def_Axe(2));
    r.NbCotes = val(DefCoque(1));
    r.PasCoupes = val(DefCoque(2));
    r.HCouvercle = val(Param::DefHCouvercle);
    r.EpFlasque = val(Param::Def_Epflasq);
    for (std::size_t i = 1; i <= 8; ++i) {
        // The cells' text is written, not AxeRayon or AxePos, so a save stores what the grid
        // shows.
        r.AxeDiametre[i] = static_cast<float>(LitNombre(D.GrilleAxe[1][i]));
        r.AxeLongueur[i] = static_cast<float>(LitNombre(D.GrilleAxe[2][i]));
    }
    r.NbPtsFichier = static_cast<int16_t>(D.NbPts);
    ecritCodes(r.CodesElements);
    // The instrument record holds the rotations as raw bytes via octetsDe, whereas the
    // configuration record holds them as floats.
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
    // Stored as -1 for true and 0 for false, matching what appliqueInstrument tests.
    r.CrosseTrad = D.CrosseTrad ? -1 : 0;
    r.CoteFond = val(DefCoque(3));
    // AccesFichier when either link could not be encoded; the record is complete all the same.
    return lienClavier && lienChevalets ? Ok : AccesFichier;
}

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

void recordChevalets(Chevalets &r) {
    r = D.RecChevalets;
    // Only the six point counts come from the sliders; the points themselves are the kept
    // record's.
    for (int k = 0; k < 6; ++k) r.NbPtsChev[static_cast<std::size_t>(k)] = val(Def_a(k));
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
        // For example, a NaN stored with its colour still 0 is written back as NaN, while a colour
        // since set to 3 is written as 3.
        if (!inchange) r.Couleurs[i] = static_cast<float>(D.CouleurElt[i]);
    }
}

// ---- links and codes ----
bool encodeLien(const std::string &chemin, Bytes<50> &out) {
    // Tries the whole path, then the file name alone. A 70-byte path ending in "C1.zlc" stores
    // just "C1.zlc". The text is padded with blanks, which decodeLien strips.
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
    // encodeLien has failed. If the name still converts, its length is the cause; otherwise a
    // character is.
    return nom ? NomLien::TropLong : NomLien::Caractere;
}

std::string motifLien(const std::string &chemin) {
    if (verifieNomLien(chemin) == NomLien::Caractere)
        return remplis(
            traduit("le nom « %1 » contient un caractère qu'un fichier de vielle ne peut pas garder"),
            {NomFichier(chemin)});
    // Every result other than Caractere, Admis included, gets the length message.
    return remplis(traduit("le nom « %1 » dépasse %2 caractères"), {NomFichier(chemin), "50"});
}
std::string decodeLien(const Bytes<50> &b) {
    std::size_t n = b.size();
    while (n > 0 && b[n - 1] == ' ') --n;
    return depuisCp1252(b.data(), n);
}

std::string codeElement(const std::string &texte) {
    for (const auto &e : kElements)
        if (texte == e.texte) return e.code;
    // Any text not in kElements, such as an unknown code shown as text, gives "".
    return "";
}
