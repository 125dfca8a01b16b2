#pragma once
// The keybox seen from the side and where it meets the front contour: the
// slope of the melody strings (AngleClavier), the far end and back edge of the
// keybox side, and the attachment points of its lower edge and lid.

// Keybox attachment points on the front contour, recomputed by DebutCouvercle.
struct PointsCouvercle {
    double FlasqueExtX = 0, FlasqueExtZ = 0; // outer face of a keybox side (half-width W / 2)
    double FlasqueIntX = 0;                  // inner face (half-width (W - e) / 2)
    double CouvercleX = 0, CouvercleZ = 0;   // lid height PtDZ(10) + Hc
};
PointsCouvercle &pointsCouvercle();

// The slope of the melody strings from the nut and bridge heights and the
// vibrating length of the "Longueur vibrante" slider: the one source of AngleClavier.
double angleClavierConception();

// The far end T of the top edge of the keybox side for keyboard angle a.
struct PointT {
    double x, z;
};
PointT extremiteFlasque(double a);
// Slope dZ/dX of the back edge of the keybox side for angle a; 0 when unusable.
double penteFlasque(double a);

// First stage: where the front contour reaches the keybox's outer and inner
// half-widths and the lid height.
void DebutCouvercle();
// Second stage with the traditional pegbox: the starts of the keybox's lower
// edge and of the lid line on the front-block line. Skipped when the
// front-block or back-edge slope is unusable.
void DebutCouvercleTrad();
