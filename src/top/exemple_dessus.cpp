#include "top/exemple_dessus.h"
#include "state/design_state.h"

namespace {
void point(int i, double x, double y, double dx, double dy, double ax, double ay) {
    D.PtDX[i] = x, D.PtDY[i] = y;
    D.DepDX[i] = dx, D.DepDY[i] = dy;
    D.ArrDX[i] = ax, D.ArrDY[i] = ay;
    D.PtPX[i] = x;
}
void crosse(int k, double px, double py, double dx, double dy, double ax, double ay) {
    D.CrossePX[k] = px, D.CrossePY[k] = py;
    D.CrosseDX[k] = dx, D.CrosseDY[k] = dy;
    D.CrosseAX[k] = ax, D.CrosseAY[k] = ay;
}
} // namespace

void chargeExempleDessus(bool traditionnelle) {
    ResetDesign();
    D.NbPts = 4;
    setParamRange(Param::DefPtCale, 0, D.NbPts);
    setParam(Param::DefCoque0, 500);
    setParam(Param::DefCoque2, 60);
    setParam(Param::DefLargeurClavier, 62);
    setParam(Param::Def_Epflasq, 8);
    setParam(Param::DefLgrFlasque, 330);
    setParam(Param::DefDecalateral, 3);
    setParam(Param::DefHCouvercle, 10);
    setParam(Param::DefDecalSillet, 60);
    setParam(Param::DefC_LV, 700);
    setParam(Def_Axe(1), 200);
    setParam(Param::DefPtCale, 1);
    setParam(Param::Def_Crosse, 3);
    setParam(Def_a(1), 2);
    setParam(Def_a(2), 2);
    setParam(Def_a(3), 2);

    // Body outline, front (0) to tail (4), seen from above (half-widths).
    point(0, 20, 0, 20, 15, 20, 0);
    point(1, 70, 42, 85, 50, 58, 36);
    point(2, 300, 135, 345, 138, 255, 132);
    point(3, 490, 110, 525, 92, 455, 128);
    point(4, 580, 0, 580, 0, 580, 30);
    // Front reference point 10 and the front contour to point 11.
    D.PtDX[10] = 0, D.PtDY[10] = 0;
    D.ArrAX[10] = 6, D.ArrAY[10] = 22;
    D.PtDX[11] = 100;
    D.ArrDX[11] = 85, D.ArrDY[11] = 55;
    D.ArrDX[10] = -40;
    for (int i = 0; i <= 4; ++i) {
        D.ArrAY[i] = D.PtDY[i] * 0.8;
        D.ArrAZ[i] = 30;
        D.DepAY[i] = D.PtDY[i] * 0.4;
        D.DepAZ[i] = 60;
        D.PtPZ[i] = 80;
        D.DepPZ[i] = 80;
        D.ArrPZ[i] = 80;
        D.DepPX[i] = D.PtDX[i] + 20;
        D.ArrPX[i] = D.PtDX[i] - 20;
    }
    // Wheel cover k0..k7 (index 12 of the eight triples).
    D.PtPX[12] = 362, D.PtPY[12] = 0;   // k0
    D.ArrPX[12] = 362, D.ArrPY[12] = 30; // k1
    D.ArrDX[12] = 370, D.ArrDY[12] = 75; // k2
    D.PtDX[12] = 380, D.PtDY[12] = 92;   // k3
    D.DepPX[12] = 422, D.DepPY[12] = 0;  // k4
    D.DepAX[12] = 422, D.DepAY[12] = 30; // k5
    D.ArrAX[12] = 412, D.ArrAY[12] = 75; // k6
    D.DepDX[12] = 402, D.DepDY[12] = 92; // k7

    // Traditional pegbox, three points in front of the keybox.
    crosse(0, -5, 31, -5, 31, -35, 31);
    crosse(1, -120, 27, -90, 29, -150, 25);
    crosse(2, -190, 20, -175, 22, -170, 26);
    D.CrosseTrad = traditionnelle;

    // Wheel and axle: pivot, thread, front face, rim, back face, axle, ring, crank.
    const double pos[9] = {0, 10, 180, 182, 196, 198, 300, 315, 330};
    const double ray[9] = {4, 4, 6, 75, 74.5, 6, 6, 10, 4};
    for (int k = 0; k <= 8; ++k) D.AxePos[k] = pos[k], D.AxeRayon[k] = ray[k];
    D.AngleAxe = 0.06;

    // Bridge outlines: drone bridge (1), trumpet bridge (2), melody bridge (3).
    auto &C = D.RecChevalets;
    C.ChevPtX[21] = 12, C.ChevPtX[22] = 70;
    C.ChevPtX[41] = -60, C.ChevPtX[42] = -12;
    C.ChevPtX[61] = -15, C.ChevPtX[62] = 15;
    D.SilletXMin = -10;

    // Side strings as the layout would leave them: two trumpets, two drones.
    const double y0[9] = {0, -14, -18, 0, 0, 14, 18, 0, 0};
    const double yc[9] = {0, -40, -50, 0, 0, 80, 88, 0, 0};
    for (int k : {1, 2, 5, 6}) {
        D.CordeAvDX[k] = -150;
        D.CordeAvY[k] = y0[k];
        D.CordeChevX[k] = k <= 4 ? 450 : 440;
        D.CordeChevY[k] = yc[k];
        D.CordeArX[k] = 575;
        D.CordeArY[k] = yc[k] * 0.5;
    }

    // Angles and front heights the string layout starts from.
    const char *angles[9] = {"", "25", "35", "", "", "25", "35", "", ""};
    for (int k = 1; k <= 8; ++k) {
        D.GrilleB[1][static_cast<std::size_t>(k)] = angles[k];
        D.CordeAvZ[k] = -70;
    }

    // Element colours (&HBBGGRR).
    const struct { int k; double c; } coul[] = {
        {0, 0x000080}, {1, 0x804000}, {5, 0x404040}, {6, 0x004080}, {9, 0xC04000}, {10, 0x606060},
        {11, 0x800080}, {13, 0x003366}, {15, 0x008000}, {18, 0x000000}, {20, 0x205080},
    };
    for (const auto &c : coul) D.CouleurElt[static_cast<std::size_t>(c.k)] = c.c;
    D.Chargement = 0;
}
