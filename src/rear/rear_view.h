#pragma once
// The instrument seen from the crank end ("Arrière"): a point (Y, Z) of the
// design is drawn at (Y, Z), the crown of the soundboard on the centre line at
// the origin. Sections at the outline points with their handles, the arched
// soundboard, the front contour, the keybox sides and the keys, the axle and
// wheel discs, the wheel cover, the bridges and side strings, the ribs at the
// widest section and the shell template. Boxes and circles are hatched.
#include "platform/surface.h"

// The two heights of the keys seen from the rear: z1 at the first natural key,
// z2 at the last. toucheAR also sets D.AngleClavier.
struct HauteursTouches {
    double z1 = 0, z2 = 0;
};
HauteursTouches toucheAR();

// The whole rear view, in its fixed order.
void AR_Dessine(Surface &s);
// The wheel cover: two segments mirrored, and their dotted handle lines.
void AR_cacheroue(Surface &s);
// The rib polygon at the widest section; each point (y, z) is drawn at
// ((y + dx0) * dz0, (z + dy0) * dz0) in colour c0. Draws nothing without a section
// (NbPts < 2).
void AR_COUPES(Surface &s, double dx0, double dy0, double dz0, Couleur c0);

// Rib boundaries of AR_COUPES: the angles, seen from the crown, of the points
// where the ribs meet on the widest section, from the soundboard edge down
// (d = 1 + n / 2 of them for n ribs), and the section's half-arc length.
struct Cotes {
    int d = 0;
    double theta[23] = {}; // index 1..d + 1; d <= 21
    double L = 0;
};
// False without a section.
bool anglesCotes(Cotes &c);

// Places the rear view's handle markers on their nodes (the string and bridge
// markers are placed by the strings and the bridges).
void AR_PlaceMarqueurs();

// Registers AR_Dessine for the rear tab and installs the shell-template hooks of
// the handle editing. Called once at start-up.
void initVueArriere();
