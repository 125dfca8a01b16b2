#pragma once
// The front block seen from the side: its line runs from point 10 through
// (PtDX(Pc), PtDZ(Pc)) and meets the body profile on segment Pc at profile
// point 11. Pc is the "point de cale" slider.
struct Segment;

// Values derived from the front block and the keybox side that the drawings read.
struct ValeursProfil {
    // Slope dZ/dX of the front-block line from point 10 to profile point 11; only
    // a finite, non-zero slope is ever accepted, `penteCaleValide` says whether one was.
    double PenteCale = 0;
    bool penteCaleValide = false;
    // Slope dZ/dX of the back edge of the keybox side; 0 when the edge is horizontal
    // or vertical (nothing divides by it then).
    double PenteFlasque = 0;
    // Traditional pegbox: where the lid line starts on the front-block line.
    double CouvercleCaleX = 0, CouvercleCaleZ = 0;
};
ValeursProfil &valeursProfil();

// Segment i of the body profile in (X, Z): it starts at (PtDX(0), 0) for i = 0 and
// ends at (PtDX, PtDZ)(NbPts) for the last one.
Segment segmentProfil(int i);

// Front-block search on segment Pc: where the line from point 10 through
// (PtDX(Pc), PtDZ(Pc)) meets the body profile. False (nothing changed) when the
// line's ends have the same height or the result is not usable.
struct PointCale {
    double t = 0, x = 0, z = 0, pente = 0;
};
bool chercheCale(PointCale &r);

// The point count and the block's point, as the drawings clamp them.
int nbPtsProfil();
int pointCale();

// Brings profile point 11 and PenteCale up to date (the search runs when the
// block's point starts a segment of a body of two or more segments); with the
// traditional pegbox, puts pegbox point 0 on the block line at its own height.
void calculeBlocAvant();
