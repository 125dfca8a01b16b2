#pragma once
// Colours are held as red + 256 green + 65536 blue in float fields of the files.
// A stored value may be anything a float can hold; whoever splits or draws a
// colour reads it through couleurDe, and the stored value is left as it is.
#include <cmath>
#include <cstdint>

// The colour value modulo 2^24 (rounded half to even first); 0 when not finite.
inline uint32_t couleurDe(double v) {
    if (!std::isfinite(v)) return 0;
    double r = std::fmod(std::nearbyint(v), 16777216.0);
    if (r < 0) r += 16777216.0;
    return static_cast<uint32_t>(r) & 0xFFFFFFu;
}
