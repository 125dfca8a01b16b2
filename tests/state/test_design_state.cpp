/*
 * Checks the global design state after ResetDesign: its start values, and that setParam refuses
 * out-of-range values without clamping and tells listeners only of accepted ones. It also checks
 * that narrowing a range pulls the current value inside it, that half-unit lengths read as
 * fractions, and that the file-order views alias the named arrays. SetUp resets D and V first,
 * because they are globals that would otherwise carry over between tests.
 */
#include "state/design_state.h"

#include <gtest/gtest.h>

class DesignStateTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetDesign(); }
};

TEST_F(DesignStateTest, DefaultsAndStartValues) {
    EXPECT_EQ(val(DefCoque(0)), 400);
    EXPECT_EQ(val(Param::DefC_LV), 700);
    EXPECT_EQ(val(Param::DefC_BEZX2), -1);
    EXPECT_EQ(D.FacteurBezier, 4);
    EXPECT_DOUBLE_EQ(V.ZoomA, 0.75);
    EXPECT_EQ(V.TypeCourantA, "Dép");
    EXPECT_EQ(D.Chargement, 1);
}

TEST_F(DesignStateTest, OutOfRangeIsRefusedNotClamped) {
    int heard = 0;
    const int id = addParamListener([&](Param p, int16_t v) {
        if (p == Param::DefHCouvercle) heard = v;
    });
    EXPECT_TRUE(setParam(Param::DefHCouvercle, 20));
    EXPECT_EQ(heard, 20);
    // 20 is accepted and 21 refused, so 20 is the upper bound here; the failed calls leave the
    // value at 20.
    EXPECT_FALSE(setParam(Param::DefHCouvercle, 21));
    EXPECT_FALSE(setParam(Param::DefHCouvercle, -1));
    EXPECT_EQ(val(Param::DefHCouvercle), 20);
    removeParamListener(id);
}

TEST_F(DesignStateTest, DynamicRangeFollowsOwner) {
    setParam(Param::DefPtCale, 5);
    setParamRange(Param::DefPtCale, 0, 3);
    // Narrowing to 0..3 pulls the current 5 down to 3.
    EXPECT_EQ(val(Param::DefPtCale), 3);
    EXPECT_FALSE(setParam(Param::DefPtCale, 4));
}

TEST_F(DesignStateTest, HalfUnitsReadAsFractions) {
    setParam(Param::DefC_LV, 701);
    EXPECT_DOUBLE_EQ(valD(Param::DefC_LV) / 2, 350.5);
}

TEST_F(DesignStateTest, FileOrderViewsNameTheRightArrays) {
    D.contour(12)[3] = 1.5; // PtDX
    D.contour(23)[2] = 2.5; // ArrAZ
    D.crosse(3)[4] = 7;     // CrosseDX
    EXPECT_EQ(D.PtDX[3], 1.5);
    EXPECT_EQ(D.ArrAZ[2], 2.5);
    EXPECT_EQ(D.CrosseDX[4], 7);
    // A key index of -12 lands on element 0 of LargToucheT.
    D.LargTouche(-12) = 4;
    EXPECT_EQ(D.LargToucheT[0], 4);
}
