#pragma once
// The shell template: a two-segment curve the maker draws across the half
// section in the rear view, from the soundboard edge (K0) down to the centre
// line (K6). Its samples placed on the shell give the rear block, which the
// profile view draws in the X-Z plane. The handles live in KalX/KalY of the
// instrument record.
#include <array>

struct BlocArriere {
    // Sample j = 0..40 of the template (y, z) and the X where the shell passes through it.
    std::array<double, 41> CaleArX{}, CaleArY{}, CaleArZ{};
};
BlocArriere &blocArriere();

// Fills blocArriere() from the template handles; run by the rear and profile redraws.
void Cale_Arriere();

// The X at which the shell passes through the rear-view point (y9, z9). Always finite.
double CourbeCoqueKal(double y9, double z9);
