#pragma once
// What stands on and above the soundboard, seen from the side: nut, melody
// string and bridge, tailpiece and after-length, keybox side with its lid line
// and lower edge, the keys, and, while strings are shown, the side strings with
// their bridge and the bridge of the tirants. Last step of the profile redraw.
class Surface;

void PR_Chevalet(Surface &s);

// Second stage of DebutCouvercle with the traditional pegbox: the starts of the
// keybox's lower edge and of the lid line on the front-block line. Skipped when
// the front-block or back-edge slope is unusable.
void DebutCouvercleTrad();

// The far end T of the top edge of the keybox side for keyboard angle a.
struct PointT {
    double x, z;
};
PointT extremiteFlasque(double a);
// Slope dZ/dX of the back edge of the keybox side for angle a; 0 when unusable.
double penteFlasque(double a);
