#pragma once
// The six bridge outlines of the bridge record, drawn in the rear view: nut,
// drone, trumpet and melody-string bridges, the inner cut-out and the tirant
// bridge, with their feet on the arched soundboard, string notches, screws,
// the trumpet dog and the side strings.
//
// Outline n (0..5) has Def_a(n) points; point i is at index 20 n + i of the
// Chev* arrays of D.RecChevalets, in the rear-view plane (X across, Y down).
#include "platform/surface.h"

// Snaps the outline ends and draws the outlines as their visibility allows;
// the rear-view redraw calls it once, after the wheel cover.
void AR_Bourdons(Surface &s);

// Outlines, by number.
enum ContourChevalet : int {
    Sillets = 0,
    Bourdons = 1,
    Trompettes = 2,
    Chanterelles = 3,
    Decoupe = 4,
    Tirants = 5
};

// Display state of outline n: 0 hidden, 1 drawn, 2 drawn with its handles and
// handle lines. Not stored in any file; all start at 0.
int etatContour(int n);
void setEtatContour(int n, int etat);

// The five drawing routines: each point (x, y) is drawn at ((x + dx) h, (y + dy) h)
// in colour c; f scales the thick strokes of the three that draw side strings
// (500 / the target's ScaleWidth in the rear view).
void Dessin_ChevCh(Surface &s, double dx, double dy, Couleur c, double h);
void Dessin_ChevChint(Surface &s, double dx, double dy, Couleur c, double h);
void Dessin_ChevSI(Surface &s, double dx, double dy, Couleur c, double h);
void dessin_ChevTR(Surface &s, double dx, double dy, Couleur c, double h, double f);
void dessin_ChevBo(Surface &s, double dx, double dy, Couleur c, double h, double f);

// Projects (x, y) onto the soundboard circle (centre (0, R), radius R), on the
// positive side (cote = +1) or the negative side (cote = -1). A point on the
// centre line goes to angle 0 (the circle's side) with `gardeX0`; without it,
// it goes to the crown when above the centre and is left alone otherwise.
// False (and the point left alone) when nothing finite comes out.
bool projetteTable(double x, double y, double R, int cote, bool gardeX0, double &ox, double &oy);

// Moves the outline ends onto the soundboard, the melody bridge's top circle and
// the keyboard's edge, in the record; the point markers follow.
void aimanteChevalets();

// Height of the axle under the drone bridges.
double hauteurAxeBourdons();

// Where the drone strings' wheel cone meets the soundboard (positive side).
struct PointW {
    double x = 0, y = 0;
};
PointW pointConeTable();

// Puts every existing bridge marker (P, D, A) on its record values; their
// visibility is left alone.
void placeMarqueursChevalets();

// Bearing point of trumpet 1 in the rear view, kept from the last drawing in
// which that string was present; `connu` false before the first.
struct Appui1 {
    double y = 0, z = 0;
    bool connu = false;
};
const Appui1 &appuiTrompette1();

// Back to the start-up state of this module (states 0, no trumpet-1 bearing).
void reinitialiseEtatsChevalets();
