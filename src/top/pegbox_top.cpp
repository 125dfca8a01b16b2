#include "top/pegbox_top.h"
#include "platform/surface.h"
#include "state/design_state.h"
#include "top/top_view.h"
#include "geometry/outline_curve.h"

#include <algorithm>

namespace {
int nbCrosse() { return std::clamp<int>(val(Param::Def_Crosse), 2, 10); }
} // namespace

void crosseDessusConstruction(Surface &s) {
    const Couleur fg = s.foreColor();
    for (int k = 0; k < nbCrosse(); ++k) {
        s.line(D.CrossePX[k], D.CrossePY[k], D.CrosseAX[k], D.CrosseAY[k], fg);
        if (k > 0) s.line(D.CrossePX[k], D.CrossePY[k], D.CrosseDX[k], D.CrosseDY[k], fg);
    }
}

void crosseDessusContour(Surface &s) {
    const int m = nbCrosse();
    const Couleur c = couleurElement(20);
    const ElementTrace element(s, 20);
    for (int k = 0; k <= m - 2; ++k) {
        for (double sg : {1.0, -1.0}) {
            TraceCourbe(s, 0, 0, D.CrossePX[k], sg * D.CrossePY[k], D.CrosseAX[k], sg * D.CrosseAY[k],
                        D.CrosseDX[k + 1], sg * D.CrosseDY[k + 1], D.CrossePX[k + 1], sg * D.CrossePY[k + 1], 0.04, c,
                        0, 1);
        }
    }
    const double W2 = valD(Param::DefLargeurClavier) / 2;
    for (double sg : {1.0, -1.0}) {
        TraceCourbe(s, 0, 0, D.CrossePX[m - 1], sg * D.CrossePY[m - 1], D.CrosseAX[m - 1], sg * D.CrosseAY[m - 1],
                    D.ArrDX[10], sg * W2, D.PtDX[10], sg * W2, 0.04, c, 0, 1);
    }
    const Couleur fg = s.foreColor();
    s.setElement(ElementConstruction);
    for (int k = 1; k <= m - 1; ++k) s.line(D.CrossePX[k], D.CrossePY[k], D.CrossePX[k], -D.CrossePY[k], fg);
}

void crosseDessusFlancs(Surface &s) {
    const int Pc = std::clamp<int>(val(Param::DefPtCale), 0, D.NbPts);
    const double X10 = D.PtDX[10], Xp = D.PtDX[static_cast<std::size_t>(Pc)], Xm = (X10 + Xp) / 2;
    const double s0 = D.SilletXMin, W2 = valD(Param::DefLargeurClavier) / 2;
    const Couleur c = couleurElement(1);
    const ElementTrace element(s, 20); // the pegbox's flanks
    for (double sg : {1.0, -1.0}) {
        s.line(X10, sg * W2, Xp, sg * s0, c);
        s.lineTo(Xp, sg * W2, c);
        s.line(Xm, sg * W2, Xp, sg * s0, c);
    }
}
