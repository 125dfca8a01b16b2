#include "geometry/derived_design.h"
#include "geometry/bridge_geometry.h"
#include "geometry/front_block.h"
#include "geometry/keybox.h"
#include "geometry/outline_curve.h"
#include "geometry/rear_block.h"
#include "geometry/strings.h"
#include "state/design_state.h"

#include <algorithm>
#include <cmath>

namespace {
// The files hold floats: a height that a save would write unchanged is left as
// it is, so that running the computation on a design just read from its files
// changes no byte of them.
bool memeFlottant(double a, double b) { return static_cast<float>(a) == static_cast<float>(b); }

void contourEtChutes() {
    const int n = std::clamp(D.NbPts, 0, 9);
    const auto un = static_cast<std::size_t>(n);
    D.PtDY[0] = 0;
    D.PtDY[un] = 0;
    D.PtDY[10] = 0;
    const double R = valD(Param::DefCoque0);
    for (std::size_t i = 0; i <= un; ++i) D.PtDZ[i] = chuteTable(R, D.PtDY[i]);
    for (std::size_t i = 0; i < un; ++i) D.PtPX[i] = D.PtDX[i];
    point11();
    D.PtPZ[12] = chuteTable(R, D.PtPY[12]);
    D.DepPZ[12] = D.PtPZ[12];
}

void angleClavier() {
    const double a = angleClavierConception();
    if (std::isfinite(a)) D.AngleClavier = a;
}

// A key's width adjustment is finite and never makes the key narrower than nothing.
void largeursTouches() {
    const double L10 = valD(Param::DefC_L) / 10;
    for (int k = 0; k <= 50; ++k) {
        double &lt = D.LargTouche(k);
        if (!std::isfinite(lt)) lt = 0;
        if (lt + L10 < 0) lt = -L10;
    }
}

void caisseClavier() {
    DebutCouvercle();
    valeursProfil().PenteFlasque = penteFlasque(D.AngleClavier);
    if (D.CrosseTrad) DebutCouvercleTrad();
}
} // namespace

void couvercleSurCorde() {
    const double m = -std::tan(D.AngleClavier);
    const double k3z = D.PtDZ[10] + m * (D.PtDX[12] - D.PtDX[10]);
    const double k7z = D.PtDZ[10] + m * (D.DepDX[12] - D.PtDX[10]);
    if (!std::isfinite(k3z) || !std::isfinite(k7z)) return;
    if (!memeFlottant(k3z, D.PtDZ[12])) {
        D.ArrDZ[12] += k3z - D.PtDZ[12];
        D.PtDZ[12] = k3z;
    }
    if (!memeFlottant(k7z, D.DepDZ[12])) {
        D.ArrAZ[12] += k7z - D.DepDZ[12];
        D.DepDZ[12] = k7z;
    }
}

void prepareEnregistrement() {
    auto arrondi = [](double &v) {
        if (std::isfinite(v) && std::fabs(v) <= 3.0e38) v = static_cast<float>(v);
    };
    for (int k = 0; k < 24; ++k)
        for (double &v : D.contour(k)) arrondi(v);
    for (int k = 0; k < 9; ++k)
        for (double &v : D.crosse(k)) arrondi(v);
    for (double &v : D.CordeAvZ) arrondi(v);
    calculeConception();
}

void calculeConception() {
    try {
        contourEtChutes();
        largeursTouches();
        angleClavier();
        calculeBlocAvant();
        aimanteChevalets();
        calcule1Corde();
        caisseClavier();
        couvercleSurCorde();
        Cale_Arriere();
    } catch (...) {
        // A degenerate design keeps the values that could not be computed.
    }
}
