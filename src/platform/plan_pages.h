#pragma once
// Laying a 1:1 plan out on sheets of paper: the sheet's orientation, the tiles
// (each sheet shows a window of the drawing, neighbours overlapping by 10 mm),
// the sheet labels ("A1", "B2": column letter, row number), and where the crop
// marks, the registration marks and the 100 mm calibration ruler go. All in
// millimetres: sheet millimetres from the sheet's top-left corner, drawing
// millimetres in the plan's own frame (y downward). Qt-free.
#include "platform/plan_surface.h"

#include <string>
#include <vector>

constexpr double RecouvrementTuiles = 10; // shared by neighbouring sheets
// Nothing is printed closer than this to the paper's edge: most printers cannot
// print the outer few millimetres.
constexpr double BordImprimable = 6;
constexpr double MargeFeuille = 14;    // the drawing cell from the sides and the top of the sheet
constexpr double BandeBasFeuille = 30; // crop marks, ruler and up to three footer lines under the cell
constexpr double LongueurRegle = 100;
// Crop marks run from this far outside the cell's corners to BordImprimable from the edge.
constexpr double DebutCoupe = 2;
constexpr double HauteurEtiquette = 5; // the bold sheet label ("B2")
constexpr double HauteurPied = 2.8;    // footer text: file names and date
constexpr double InterlignePied = 3.3;
constexpr int LignesPied = 3;

struct Papier {
    std::string nom;
    double largeur = 210, hauteur = 297; // portrait, mm
};
Papier papierA4();
Papier papierLetter();

struct Feuille {
    int colonne = 0, rangee = 0;
    std::string etiquette;             // "B2"
    double fenetreX = 0, fenetreY = 0; // drawing mm shown at the cell's top-left corner
};

struct Repere {
    double x = 0, y = 0; // sheet mm
};

struct MiseEnPage {
    double largeur = 0, hauteur = 0; // the sheet as laid, mm
    bool paysage = false;
    double cadreX = 0, cadreY = 0, cadreL = 0, cadreH = 0; // the drawing cell, sheet mm
    int colonnes = 1, rangees = 1;
    std::vector<Feuille> feuilles;         // row by row
    double regleX = 0, regleY = 0;         // left end of the ruler; it runs 100 mm to the right, ticks upward
    double etiquetteX = 0, etiquetteY = 0; // top-left corner of the label line
    double piedX = 0, piedY = 0, piedL = 0; // footer: top-left corner of its first line, width it may take

    // Drawing mm of a sheet point, on sheet i.
    double versDessinX(int i, double xFeuille) const { return feuilles[i].fenetreX + xFeuille - cadreX; }
    double versDessinY(int i, double yFeuille) const { return feuilles[i].fenetreY + yFeuille - cadreY; }
    // Registration marks of sheet i: in the middle of every strip it shares with a
    // neighbour, so each one falls on the same drawing point on both sheets.
    std::vector<Repere> reperes(int i) const;
};

// Tiles for the drawing's extent on this paper, in the orientation that needs the
// fewer sheets (portrait on a tie). The tiles together cover the extent, centred.
MiseEnPage miseEnPage(const Emprise &dessin, const Papier &papier);
// The same for a fixed orientation.
MiseEnPage miseEnPageOrientee(const Emprise &dessin, double largeur, double hauteur);

// Column label: A..Z, then AA, AB...
std::string lettreColonne(int c);
