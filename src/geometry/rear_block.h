#pragma once
// The rear block: the shell template's samples placed on the shell, which the
// profile draws in the X-Z plane. The template's handles K0..K6 live in KalX /
// KalY of the instrument record.
#include <array>

struct BlocArriere {
    // Sample j = 0..40 of the template (y, z) and the X where the shell passes through it.
    std::array<double, 41> CaleArX{}, CaleArY{}, CaleArZ{};
    // False while the outline has no section to follow (NbPts < 2): there is no
    // rear block, and the arrays keep their last values.
    bool calcule = false;
};
BlocArriere &blocArriere();

// Fills blocArriere() from the template handles.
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
