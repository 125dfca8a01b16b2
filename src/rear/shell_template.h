#pragma once
// The shell template: a two-segment curve the maker draws across the half
// section in the rear view, from the soundboard edge (K0) down to the centre
// line (K6). Its samples placed on the shell give the rear block, which the
// profile view draws in the X-Z plane. The handles live in KalX/KalY of the
// instrument record.
#include <array>

class Surface;

struct BlocArriere {
    // Sample j = 0..40 of the template (y, z) and the X where the shell passes through it.
    std::array<double, 41> CaleArX{}, CaleArY{}, CaleArZ{};
    // False while the outline has no section to follow (NbPts < 2): there is no
    // rear block, and the arrays keep their last values.
    bool calcule = false;
};
BlocArriere &blocArriere();

// Fills blocArriere() from the template handles; run by the rear and profile redraws.
void Cale_Arriere();

// The X at which the shell passes through the rear-view point (y9, z9). Always finite.
double CourbeCoqueKal(double y9, double z9);

// ---- the template's handles K0..K6 (KalX, KalY) ----------------------------

struct PointsKal {
    std::array<double, 7> x{}, y{};
};
PointsKal pointsKal(); // read from the instrument record
// K6 on the centre line, K0 on the soundboard circle (radius R, centre R below
// the crown); K0's lateral position is taken within [-R, R] for its height.
void contraintesKal(PointsKal &k, double R);
// Writes the handles into the instrument record.
void stockeKal(const PointsKal &k);
// Moves handle i to (x, y) with the handles it carries (K0 carries K1, K3 carries
// K2 and K4, K6 carries K5), applies the constraints and stores: the step nudge.
void deplaceKal(int i, double x, double y);

// Puts the rear view's markers E_Kal(0..6) on the stored handles.
void placeMarqueursKal();
// The end of a drag of E_Kal: the seven markers, constrained, become the handles,
// and the focus marker goes to the dragged one.
void relacheKal(int i);

// The rear view's last step: dotted handle lines, the two segments mirrored, then
// the rear block (Cale_Arriere).
void AR_Gabarit(Surface &s);
