#pragma once
// The six bridge outlines of the bridge record, drawn in the rear view: nut,
// drone, trumpet and melody-string bridges, the inner cut-out and the tirant
// bridge, with their feet on the arched soundboard, string notches, screws,
// the trumpet dog and the side strings.
//
// Outline n (0..5) has Def_a(n) points; point i is at index 20 n + i of the
// Chev* arrays of D.RecChevalets, in the rear-view plane (X across, Y down).
#include "geometry/bridge_geometry.h"
#include "platform/surface.h"

// Draws the outlines as their visibility allows; the rear-view redraw calls it
// once, after the wheel cover.
void AR_Bourdons(Surface &s);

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

// Puts every existing bridge marker (P, D, A) on its record values; their
// visibility is left alone.
void placeMarqueursChevalets();

// Bearing point of trumpet 1 in the rear view, from the design as it stands;
// `connu` false while that string is absent or has no bearing.
struct Appui1 {
    double y = 0, z = 0;
    bool connu = false;
};
Appui1 appuiTrompette1();

// Back to the start-up state of this module (states 0).
void reinitialiseEtatsChevalets();
