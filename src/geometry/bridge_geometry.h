#pragma once
// Where the bridge outlines of the bridge record meet the rest of the
// instrument: their ends snapped onto the arched soundboard, the melody
// bridge's top circle and the keyboard's edge, and the drone strings' wheel cone.
//
// Outline n (0..5) has Def_a(n) points; point i is at index 20 n + i of the
// Chev* arrays of D.RecChevalets, in the rear-view plane (X across, Y down).

#include <cstddef>

// Outlines, by number.
enum ContourChevalet : int {
    Sillets = 0,
    Bourdons = 1,
    Trompettes = 2,
    Chanterelles = 3,
    Decoupe = 4,
    Tirants = 5
};

// Number of points of outline n (its slider Def_a(n), kept within 2..20) and
// the index of its point i in the record's arrays.
int nbPointsContour(int n);
std::size_t indexPointContour(int n, int i);

// Projects (x, y) onto the soundboard circle (centre (0, R), radius R), on the
// positive side (cote = +1) or the negative side (cote = -1). A point on the
// centre line goes to angle 0 (the circle's side) with `gardeX0`; without it,
// it goes to the crown when above the centre and is left alone otherwise.
// False (and the point left alone) when nothing finite comes out.
bool projetteTable(double x, double y, double R, int cote, bool gardeX0, double &ox, double &oy);

// Moves the outline ends onto the soundboard, the melody bridge's top circle and
// the keyboard's edge, in the record.
void aimanteChevalets();

// Height of the axle under the drone bridges.
double hauteurAxeBourdons();

// Where the drone strings' wheel cone meets the soundboard (positive side).
struct PointW {
    double x = 0, y = 0;
};
PointW pointConeTable();

