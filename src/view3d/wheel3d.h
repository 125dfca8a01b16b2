#pragma once
// The mechanics around the wheel in space: the eight axle parts as cones, the
// part of the wheel that rises through the soundboard with its slot, the wheel
// cover as a ruled surface, and the cross-section control curve of every inner
// outline point.
#include "view3d/projection.h"

// One axle part: the cone (or cylinder) from axial position PosD, radius r0, to
// Posfin, radius Rfin, shown as 360 / angledeg generators and Faisceaucercles + 1
// polygons.
void D3_AxeCone(Vue3D &v, double PosD, double Posfin, double r0, double Rfin, int Faisceaucercles,
                double angledeg, Couleur c);
void D3_AxeRoue(Vue3D &v);
void D3_Rouebis(Vue3D &v);
void D3_CacheRoue(Vue3D &v);
void D3_CTRL(Vue3D &v);

// Where the rim of a wheel face (axial position p, radius r) first meets the
// arched soundboard, scanning the rim in steps of 0.01 degree from level with the
// axis (0) over the top (90) to 360. `trouve` false when it never does.
struct CroisementJante {
    bool trouve = false;
    int pas = 36000;   // index of the angle where the scan stopped (angle = pas / 100 degrees)
    double theta0 = 0; // the angle before it, degrees (the last angle tried when none meets)
    double Yf = 0;     // lateral position of the rim point where the scan stopped
};
// The scan skips runs of angles that provably cannot meet the soundboard, so it
// finds the same first angle as a plain walk over all 36 001 angles.
CroisementJante croisementJante(double p, double r);
// The plain walk, kept as the reference the fast scan must agree with.
CroisementJante croisementJanteParcours(double p, double r);
