// The bounded searches return the parameter they found: a midpoint that meets the
// tolerance is the answer, not the upper bound of the step before it.
#include "state/design_state.h"
#include "top/top_view.h"
#include "geometry/outline_curve.h"

#include <gtest/gtest.h>

namespace {
// The front contour (point 10 to point 11) made straight with a uniform speed in
// each coordinate (handles at a quarter and three quarters of the way, factor 4):
// X = 100 t, Y = 100 t, Z = 40 t.
void contourAvantLineaire() {
    ResetDesign();
    D.Chargement = 1;
    D.PtDX[10] = 0, D.ArrAX[10] = 25, D.ArrDX[11] = 75, D.PtDX[11] = 100;
    D.PtDY[10] = 0, D.ArrAY[10] = 25, D.ArrDY[11] = 75, D.PtDY[11] = 100;
    D.PtDZ[10] = 0, D.ArrAZ[10] = 10, D.ArrDZ[11] = 30, D.PtDZ[11] = 40;
}
} // namespace

TEST(Recherches, KeyboxAndLidPointsAreTheMidpointsThatMetTheTarget) {
    contourAvantLineaire();
    const Segment y(0, 0, 25, 0, 75, 0, 100, 0);
    ASSERT_NEAR(y.X(0.3), 30, 1e-12) << "the contour really is uniform";
    ASSERT_TRUE(setParam(Param::DefLargeurClavier, 50)); // outer face at Y = 25: t = 0.25, the second midpoint
    ASSERT_TRUE(setParam(Param::Def_Epflasq, 8));        // inner face at Y = 21
    ASSERT_TRUE(setParam(Param::DefHCouvercle, 10));     // lid at Z = 10: t = 0.25 again
    DebutCouvercle();
    const PointsCouvercle &p = pointsCouvercle();
    // Returning the previous upper bound would put both at X = 50.
    EXPECT_NEAR(p.FlasqueExtX, 25, 1e-9);
    EXPECT_NEAR(p.FlasqueExtZ, 10, 1e-9);
    EXPECT_NEAR(p.FlasqueIntX, 21, 1e-3);
    EXPECT_NEAR(p.CouvercleX, 25, 1e-9);
    EXPECT_NEAR(p.CouvercleZ, 10, 1e-9);
}

TEST(Recherches, OutlineSolveReturnsAMidpointMetOnTheLowSide) {
    // x = 100 t: 25.00005 is met at t = 0.25 (25, 0.00005 below); the bound before was 0.5.
    const Segment lin(0, 0, 25, 0, 75, 0, 100, 0);
    EXPECT_DOUBLE_EQ(resoutX(lin, 25.00005), 0.25);
    EXPECT_DOUBLE_EQ(resoutX(lin, 74.99995), 0.75) << "met on the high side";
}
