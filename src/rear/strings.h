#pragma once
// The path of the eight side strings (1..4 trumpets, 5..8 drones): where each
// leaves its bridge on the prolonged rim cone of the wheel, where it passes the
// front reference point, where it ends at the tail and at the front of the body
// (or at the traditional pegbox). Results go into the Corde* arrays of D;
// CordeChevX(i) = 0 marks a string that is not laid out.
class Surface;

// Teal of the rear view's string handles ("Corde" markers).
constexpr unsigned kCouleurMarqueurCorde = 0x808000;

// Angle (degrees) of string i read from row 1 of the bridge grid; 0 for blank or text.
double angleCorde(int i);

// Bearing point of string f (1..8) for the bridge grid angle and the current
// wheel and axle. False when the string is absent (angle <= 0) or its
// construction is degenerate. The trumpets' y1 is on the trumpet side.
struct PointAppui {
    double x1 = 0, y1 = 0, z1 = 0;
};
bool pointAppuiCorde(int f, PointAppui &p);

// Places the rear view's handle "Corde" f: top at CordeAvZ(f), left at W/2 for
// a drone, at -W/2 minus the handle's width for a trumpet. Its visibility is
// left alone (a new handle starts hidden).
void placeMarqueurCorde(int f);

// Lays out string f from its bearing point. When `arriere` is given and the
// rear tab is current, also draws the string there (dessineCordeArriere).
// A degenerate construction leaves the string absent (CordeChevX(f) = 0) and
// every other entry of f as it was. Returns true when the string was laid out.
bool CalculeCorde(int f, double x1cord, double y1cord, double z1cord, Surface *arriere = nullptr);

// Lays out all eight side strings (drones 8..5, then trumpets 4..1).
void calcule1Corde(Surface *arriere = nullptr);

// The rear view's red string line from the bearing point to (yA, zF), and the
// dotted line from there to the handle's top-left corner (hx, hy). yDepart is
// y1 for a drone and -y1 for a trumpet.
void dessineCordeArriere(Surface &s, double yDepart, double z1, double yA, double zF, double hx, double hy);
