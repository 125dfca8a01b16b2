#pragma once
// What the bridge panels do, without their widgets: the bridge grid's spinner,
// the point counts of the six outlines and their markers, the three display
// states, the bridges button, the choice of adjustable or traditional bridges,
// and the texts of the panels' labels. Qt-free; the panels in bridge_panel.cpp
// show the results.
#include <string>

// Point counts each outline had at its last count change (index 0..5; 6 spare).
int nbPtsChevPrec(int n);

// Start-up: markers of points 1..count of every outline (hidden), the counts
// remembered, every state 0, the bridges button not yet used. Also installs the
// parameter rules below, once.
void initialiseChevalets();
// Removes the parameter rules (tests that need a quiet design state).
void retireReglesChevalets();

// Point-count change of outline n to c (Def_a(n) listener; also run by every
// bridge-file load under Chargement = 1, when new points keep the file's values).
void changeNbPointsChevalet(int n, int c);
// Click on label E_a(n): next display state, then the rear view is redrawn.
void etatSuivantChevalet(int n);
// Bridges button Cde_Chevalets (the panel's visibility is the caller's).
void Cde_Chevalets();
// Selection of Option_ch_reg (true) or Option_ch_trad (false); redraws the rear
// view unless a file is being loaded.
void choisitTypeChevalets(bool reglables);

// The current cell of the bridge grid with v / 2 added, in its displayed form:
// a blank before a number that is not negative, at least 0 and at most 50.
std::string ajouteDemiValeur(const std::string &cellule, int v);
// Spinner Def_Bourd changed to v: the current cell takes v / 2, the spinner goes
// back to 0, and the rear view is redrawn when it is the current tab. False for
// v = 0 (the spinner's own reset) or a title cell.
bool changeDefBourd(int v);

// Where the grid click puts the spinner and the edit box, in the panel's twips.
struct PlaceGrilleB {
    int spinnerGauche, spinnerHaut, texteGauche, texteHaut, texteLargeur;
};
PlaceGrilleB placeGrilleB(int colonne, int ligne, int grilleHaut, int grilleHauteur, int largeurSpinner,
                          int largeurTexte);

// Texts of the panels.
std::string legendeContour(int n, int points, bool auDemarrage); // "Sillets: 2 points", "Bourdons: 4 Points"
std::string legendeDecalage(int p, int v, bool auDemarrage);     // p: 0 trumpets, 1 drones, 2 tirants
std::string etiquetteChien(bool largeur, int v);                 // "L:20 mm", "H:10 mm"
// The bridge grid's headings: row 0 column c (1..12), column 0 row r (0..2).
std::string titreColonneB(int c);
std::string titreLigneB(int r);
