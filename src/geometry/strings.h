#pragma once
// The path of the eight side strings (1..4 trumpets, 5..8 drones): where each
// leaves its bridge on the prolonged rim cone of the wheel, where it passes the
// front reference point, where it ends at the tail and at the front of the body
// (or at the traditional pegbox). Results go into the Corde* arrays of D;
// CordeChevX(i) = 0 marks a string that is not laid out.

// Angle (degrees) of string i read from row 1 of the bridge grid; 0 for blank or text.
double angleCorde(int i);

// Bearing point of string f (1..8) for the bridge grid angle and the current
// wheel and axle. False when the string is absent (angle <= 0) or its
// construction is degenerate. The trumpets' y1 is on the trumpet side.
struct PointAppui {
    double x1 = 0, y1 = 0, z1 = 0;
};
bool pointAppuiCorde(int f, PointAppui &p);

// One string laid out from a bearing point, without touching the design.
struct TraceCorde {
    double avPX = 0, avDX = 0, avY = 0;     // front ends (profile X, plan X, plan Y)
    double chevX = 0, chevY = 0, chevZ = 0; // bearing point on the bridge
    double arX = 0, arY = 0, arZ = 0;       // tail end
    double crosseZ = 0;                     // height where it meets the traditional pegbox's block line
    double silletXMin = 0;                  // the nut's innermost point
    double yA = 0, zF = 0;                  // seen from the rear: lateral position at the front height zF
    // Whether the string meets the body (or the pegbox) in the plan and in the
    // profile; when not, the front ends above are the searches' last estimates.
    bool finTrouvee = false;
};
// Lays out string f from the bearing point (x1, y1, z1); false when the
// construction is degenerate (the string is then absent).
bool calculeCorde(int f, double x1, double y1, double z1, TraceCorde &r);

// Whether laid-out string f (1..8) has a real front end: false when it is
// absent or passes beside the body without meeting it.
bool finCordeTrouvee(int f);

// Lays out string f and stores it; a degenerate construction leaves the string
// absent (CordeChevX(f) = 0) and every other entry of f as it was. Returns true
// when the string was laid out.
bool CalculeCorde(int f, double x1, double y1, double z1);

// Lays out all eight side strings (drones 8..5, then trumpets 4..1), and SilletXMin.
void calcule1Corde();
