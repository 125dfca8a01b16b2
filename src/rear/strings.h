#pragma once
// The side strings as the rear view shows them: their "Corde" handles and the
// red line of each string from its bearing point. The layout itself is computed
// with the rest of the derived design (geometry/strings.h).
#include "geometry/strings.h"

class Surface;

// Teal of the rear view's string handles ("Corde" markers).
constexpr unsigned kCouleurMarqueurCorde = 0x808000;

// Places the rear view's handle "Corde" f: top at CordeAvZ(f), left at W/2 for
// a drone, at -W/2 minus the handle's width for a trumpet. Its visibility is
// left alone (a new handle starts hidden).
void placeMarqueurCorde(int f);
// The handle of every string whose angle is set.
void placeMarqueursCordes();

// The rear view's red string line from the bearing point to (yA, zF), and the
// dotted line from there to the handle's top-left corner (hx, hy). yDepart is
// y1 for a drone and -y1 for a trumpet.
void dessineCordeArriere(Surface &s, double yDepart, double z1, double yA, double zF, double hx, double hy);

// String f drawn in the rear view from the bearing point (x1, y1, z1) as the
// bridge drawing passes it (a trumpet's mirrored to the drone side); the
// design's string arrays are left alone.
void dessineCordeVueArriere(Surface &s, int f, double x1, double y1, double z1);

// Where the rear view on screen last drew each side string (1..8), for the
// tooltip that names a string under the pointer. Forgotten at the start of each
// drawing of the view, so a string no longer drawn is not found.
void oublieCordesDessinees();
// The side string (1..8) whose drawn line passes within `tolerance` of (y, z),
// in the rear view's millimetres, the nearest one; 0 when none does.
int cordeDessineeSous(double y, double z, double tolerance);
