#pragma once
// The wheel and its axle: where the wheel's rim touches the melody string, how
// far the axle must tilt for it, the rim shaped as a cone along the string, and
// the axle cut where it leaves the body. The axle grid's cells (D.GrilleAxe,
// rows 1 "Diamètre " and 2 "Longueur    ", columns 1..8) are the inputs and
// the outputs; AxePos / AxeRayon are rebuilt from them.
#include <functional>
#include <string>

// Caption shown while the wheel cannot be placed under the string.
inline constexpr const char *kMessageMauvaiseRoue = "Mauvais param\xC3\xA9trage de la roue!!!!";
// Last line of the read-out EtqAxeRoue in place of the inclination while the
// wheel cannot be placed.
inline constexpr const char *kMessageRoueHorsAtteinte = "Roue hors d'atteinte de la corde";

// Titles of the axle grid: row 0 (columns 1..8) and column 0 (rows 1, 2).
extern const char *const kTitresAxe[9];
extern const char *const kTitresLignesAxe[3];

// Cells computed by "OK": row 1 of "Roue1", row 2 of "Filet", row 2 of "Axe".
bool celluleCalculee(int ligne, int colonne);

// Contact of the wheel with the string for the current design (the shared
// first steps of "OK" and of a Def_Axe drag).
struct ContactRoue {
    bool valide = false;      // false: no contact can be computed (nothing may change)
    bool roueTropGrande = false; // the wheel's radius exceeds its distance to the contact point
    double theta = 0;         // string inclination
    double angleClavier = 0;  // slope of the melody strings
    double Xa = 0, Za = 0;    // axle reference point
    double Xc = 0, Zc = 0;    // contact point on the string
    double D = 0, R = 0;      // distance axle reference -> contact, wheel radius
    double A = 0;             // axle inclination
    double e = 0;             // how far the rim end moves towards the pivot
};
// The wheel is the one the axle grid describes (typed cells included).
ContactRoue contactRoue();
// The same for given Def_Axe(1..3) values (a slider being dragged).
ContactRoue contactRoue(int axe1, int axe2, int axe3);
// The same for a wheel whose rim ends at axial position pos4 with radius rayon4.
ContactRoue contactRoue(int axe1, int axe2, int axe3, double pos4, double rayon4);

// The read-out EtqAxeRoue for the axle inclination A (radians), lines separated
// by '\n'; the slider values are the current ones unless given. While the last
// computation found the wheel badly set, its last line is kMessageRoueHorsAtteinte.
std::string texteEtqAxeRoue(double A);
std::string texteEtqAxeRoue(double A, int axe1, int axe2, int axe3);

// "OK": returns 0 when the wheel touches the string, 1 for a bad wheel (the
// caller shows kMessageMauvaiseRoue). It starts from the axle as the grid holds
// it. A wheel larger than its distance to the string still lays the axle
// horizontal and fits the rest. Any impossible value, a computed part of
// negative length included, leaves the grid, AxePos / AxeRayon and both angles
// exactly as they were.
// Redraws through dessine() when D.Chargement is 0.
int CalculeAxeRoue();

// The drag preview of a Def_Axe slider: contact and angle only, the design
// left as it is; reports through the hook.
// Returns 0 or 1 like CalculeAxeRoue; *texte receives the read-out.
int ApercuAxeRoue(int axe1, int axe2, int axe3, std::string *texte = nullptr);

// Rebuilds AxePos(0..8) and AxeRayon(0..8) from the axle grid. Leaves them as
// they were (and returns false) when a cell would give a non-finite entry.
bool reconstruitAxe();

// The fine adjuster: adds v / 10 to the current cell (V.GrilleAxeLigne,
// V.GrilleAxeColonne) and updates that cell's derived entry only.
// Returns false when nothing was changed (v = 0, no editable current cell).
bool ajusteCelluleAxe(int v);

// Keys on the grid: only keypad keys edit a cell.
enum class ToucheGrille { Chiffre, Retour, Suppr, Point, Autre };
// Applies one key to a cell's text; false when the key does nothing.
bool appliqueTouche(std::string &cellule, ToucheGrille k, int chiffre = 0);

// Hook told of the wheel's state after each computation (true: bad wheel). The
// main window sets the caption from it: kMessageMauvaiseRoue, or the design
// file names when fine.
void setRapportRoue(std::function<void(bool mauvaise)> f);
bool roueMauvaise(); // the state of the last computation
// Whether "OK" would find the wheel badly set for the design as it stands (no
// contact with the string, a part of impossible length, a wheel larger than
// its distance to the string). Reads the design only.
bool roueMalPlacee();
// The derived design's step for the wheel: the state follows the inputs (an
// undo, a slider moved back), and the hook hears of every change of it.
void etatRoueDepuisConception();

// Listeners told after "OK" or the adjuster changed the grid or arrays (the
// panel refreshes its cells). Returns an id for retireEcouteurAxe.
int ajouteEcouteurAxe(std::function<void()> f);
void retireEcouteurAxe(int id);
