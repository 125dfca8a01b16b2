#pragma once
// A small, realistic hurdy-gurdy for the wheel and string computations: a
// 480 mm body, a 350 mm melody string, a 150 mm wheel on an axle running from
// a pivot near the middle of the body to a crank outside the tail.
#include "state/design_state.h"

#include <cmath>
#include <string>

inline void chargeVielleTest() {
    ResetDesign();
    D.CrosseTrad = false; // the round pegbox: the body outline is the front
    D.Chargement = 1; // no redraw while testing the computations
    D.NbPts = 4;
    // Top outline (X, half-width), front (0) to tail (4); departure and arrival
    // handles a quarter of the way along each segment.
    const double X[5] = {0, 110, 250, 400, 480}, Y[5] = {0, 120, 105, 150, 0};
    for (int i = 0; i <= 4; ++i) {
        D.PtDX[i] = X[i];
        D.PtDY[i] = Y[i];
        D.PtPX[i] = X[i];
    }
    for (int i = 0; i < 4; ++i) {
        D.DepDX[i] = X[i] + (X[i + 1] - X[i]) / 4;
        D.DepDY[i] = Y[i] + (Y[i + 1] - Y[i]) / 4 + (i == 0 ? 40 : 0);
        D.ArrDX[i + 1] = X[i + 1] - (X[i + 1] - X[i]) / 4;
        D.ArrDY[i + 1] = Y[i + 1] - (Y[i + 1] - Y[i]) / 4 + (i == 3 ? 40 : 0);
    }
    // Profile: body depth 110 mm; the last segment rises from the bottom of
    // point 3 to the tail's top, square to the soundboard.
    const double Zp[5] = {90, 110, 110, 110, 100};
    for (int i = 0; i <= 4; ++i) {
        D.PtPZ[i] = Zp[i];
        D.PtDZ[i] = 400 - std::sqrt(400.0 * 400 - Y[i] * Y[i]); // drop of the 400 mm soundboard
    }
    D.DepPX[3] = 440;
    D.DepPZ[3] = 110;
    D.ArrAX[4] = 480;
    D.ArrAZ[4] = 60;
    // Front reference point 10 and the front contour up to point 11.
    D.PtDX[10] = 20;
    D.PtDY[10] = 0;
    D.ArrAX[10] = 22;
    D.ArrAY[10] = 15;
    D.PtDX[11] = 60;
    D.PtDY[11] = 70;
    D.ArrDX[11] = 45;
    D.ArrDY[11] = 60;
    D.PtDZ[11] = 400 - std::sqrt(400.0 * 400 - 70 * 70);
    D.PtPX[11] = 60;
    D.PtPZ[11] = -30;

    setParam(Param::DefC_LV, 700);     // L = 350
    setParam(Param::DefHSillet, 55);   // nut 55 mm above the soundboard
    setParam(Param::DefHChevalet, 62); // melody bridge 62 mm
    setParam(Param::DefDecalSillet, 30);
    setParam(Def_Axe(1), 250);
    setParam(Def_Axe(2), 20); // Za = 10
    setParam(Def_Axe(3), 20);
    setParam(Param::DefLargeurClavier, 62);
    setParam(Param::Def_DecalBo, 55);
    setParam(Param::Def_DecalTr, 45);

    // Axle grid: "Pivot", "Filet", "Roue1", "Roue2", "Cône2", "Axe", "Bague", "Maniv."
    const char *diam[9] = {"", "8", "10", "148", "150", "40", "10", "20", "12"};
    const char *longu[9] = {"", "20", "80", "4", "15", "4", "120", "10", "60"};
    for (int i = 1; i <= 8; ++i) {
        D.GrilleAxe[1][i] = diam[i];
        D.GrilleAxe[2][i] = longu[i];
    }
    D.AxePos[0] = 0;
    for (int i = 1; i <= 8; ++i) {
        D.AxePos[i] = D.AxePos[i - 1] + std::stod(longu[i]);
        D.AxeRayon[i] = std::stod(diam[i]) / 2;
    }
    D.AxeRayon[0] = D.AxeRayon[1];

    // Bridge grid: angles of trumpets 1..4 and drones 5..8 (0: absent), screw lengths.
    // The strings' front height is below the wheel's top (Z -65), so that each
    // passes over the rim.
    const char *angles[9] = {"", "60", "70", "0", "0", "60", "70", "80", "0"};
    for (int i = 1; i <= 8; ++i) {
        D.GrilleB[1][i] = angles[i];
        D.GrilleB[2][i] = "20";
        D.CordeAvZ[i] = -45;
    }
}
