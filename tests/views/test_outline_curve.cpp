/*
 * Checks the outline's cubic segments, whose end tangents are four times the handle offset rather
 * than three, and the helpers built on them: sample counts, bisection for a given X, numbered
 * preview pieces, mirrored tracing, the point that follows the outline and the soundboard drop.
 * Expected values come from hand-traced straight segments, where a factor of four puts each handle
 * at a quarter of the chord.
 */
#include "platform/recording_surface.h"
#include "state/design_state.h"
#include "geometry/outline_curve.h"
#include "views/outline_draw.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(OutlineCurve, FactorFourTangents) {
    const Segment s(0, 0, 10, 0, 90, 0, 100, 0);
    EXPECT_DOUBLE_EQ(s.X(0.5), 50);
    EXPECT_DOUBLE_EQ(s.x.derivee(0), 40) << "a classic Bezier would give 30";
    EXPECT_DOUBLE_EQ(s.X(0), 0);
    EXPECT_DOUBLE_EQ(s.X(1), 100);
    // Handles on their points: zero end tangents.
    const Axe a = coefficients(0, 0, 100, 100);
    // With both handles on their points, x = 300 t² − 200 t³, which runs from 0 to 100 with zero
    // slope at t = 0 and t = 1.
    EXPECT_EQ(a.c, 0);
    EXPECT_EQ(a.b, 300);
    EXPECT_EQ(a.a, -200);
}

TEST(OutlineCurve, SampleCountsAreThoseOfTheLoops) {
    // The counts are those of t = 0, step, 2·step … kept while below the second bound: 0.04 up to
    // 1.02 gives 0 … 1.00, that is 26 values.
    EXPECT_EQ(nombreEchantillons(0.02, 1.02), 51);
    EXPECT_EQ(nombreEchantillons(0.05, 1.05), 21);
    EXPECT_EQ(nombreEchantillons(0.05, 1.02), 21);
    EXPECT_EQ(nombreEchantillons(0.04, 1.02), 26);
    const auto e = echantillons(Segment(0, 0, 10, 0, 90, 0, 100, 0), 0.02, 1.02);
    EXPECT_DOUBLE_EQ(e.back().x, 100) << "the last sample is t = 1, never extrapolated";
}

TEST(OutlineCurve, BisectionReturnsWhatItFound) {
    // x = 100 t (handles at thirds of the way with factor 4: c = 100 needs P1 at 25).
    const Segment lin(0, 0, 25, 0, 75, 0, 100, 0);
    ASSERT_NEAR(lin.X(0.3), 30, 1e-12);
    EXPECT_NEAR(lin.X(resoutX(lin, 25.00005)), 25.00005, 0.0001) << "a midpoint within tolerance is returned";
    EXPECT_NEAR(lin.X(resoutX(lin, 63.2)), 63.2, 0.001);
    EXPECT_EQ(resoutX(lin, 100.00001), 1) << "met at the first test";
}

TEST(OutlineCurve, PreviewPiecesAndIndexAdvance) {
    std::vector<int> used;
    double firstLen = -1;
    auto piece = [&](int k, double x1, double y1, double x2, double y2) {
        if (used.empty()) firstLen = std::hypot(x2 - x1, y2 - y1);
        used.push_back(k);
    };
    int iq = 1;
    minicourbe(piece, 0, 0, 10, 5, 20, 5, 30, 0, iq);
    EXPECT_EQ(iq, 22);
    EXPECT_EQ(used.front(), 1);
    EXPECT_EQ(used.back(), 21);
    // The first piece has zero length: its two ends coincide.
    EXPECT_EQ(firstLen, 0);
    used.clear();
    // A second call carries on from the advanced index, so its 21 pieces take 22 … 42.
    minicourbe(piece, 0, 0, 10, 5, 20, 5, 30, 0, iq);
    EXPECT_EQ(used.back(), 42);
    EXPECT_EQ(iq, 43);
}

TEST(OutlineCurve, TraceCourbeOffsetScaleMirror) {
    RecordingSurface r;
    TraceCourbe(r, 5, 1, 0, 0, 10, 0, 90, 0, 100, 0, 0.04, 0xFF, 1, 2);
    const auto lines = r.of(Primitive::Line);
    // The step 0.04 gives 26 samples, each drawn once with x and once with −x, so 52 lines; offset
    // 5 and scale 2 map x to 2 × (5 ± x).
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_DOUBLE_EQ(lines[0].x1, 10);  // 2 * (5 + 0)
    EXPECT_DOUBLE_EQ(lines[1].x1, 10);  // mirror: 2 * (5 - 0)
    EXPECT_DOUBLE_EQ(lines.back().x2, 2 * (5 - 100));
    EXPECT_DOUBLE_EQ(lines.back().y2, 2);
}

TEST(OutlineCurve, Point11FollowsTheOutline) {
    ResetDesign();
    D.NbPts = 2;
    // A straight outline from (0,0) to (100,40) then (200,0), handles on the chord thirds.
    const double px[] = {0, 100, 200}, py[] = {0, 40, 0};
    for (int i = 0; i <= 2; ++i) {
        D.PtDX[i] = px[i];
        D.PtDY[i] = py[i];
    }
    for (int i = 0; i < 2; ++i) {
        // A quarter of the chord makes each segment straight and uniform in t, so X = 50 lies
        // halfway along the first segment, where Y is 20.
        D.DepDX[i] = px[i] + (px[i + 1] - px[i]) / 4;
        D.DepDY[i] = py[i] + (py[i + 1] - py[i]) / 4;
        D.ArrDX[i + 1] = px[i + 1] - (px[i + 1] - px[i]) / 4;
        D.ArrDY[i + 1] = py[i + 1] - (py[i + 1] - py[i]) / 4;
    }
    D.PtDX[11] = 50;
    point11();
    EXPECT_NEAR(D.PtDY[11], 20, 1e-3);
    // The drop is that of a circle of radius 400: 400 − √(400² − 20²), about 0.5.
    EXPECT_NEAR(D.PtDZ[11], 400 - std::sqrt(400.0 * 400 - D.PtDY[11] * D.PtDY[11]), 1e-9);
    D.PtDX[11] = 250; // beyond the last point
    point11();
    EXPECT_NEAR(D.PtDY[11], 20, 1e-3);
}

TEST(OutlineCurve, SoundboardDropNeverNaN) {
    // A half-width of 500, beyond the radius 400, gives the radius, not the root of a negative
    // number.
    EXPECT_EQ(chuteTable(400, 500), 400);
    EXPECT_NEAR(chuteTable(400, 0), 0, 1e-12);
}

TEST(OutlineCurve, UnreachableTargetKeepsTheLastUpperBound) {
    // Below x(0): every halving moves hi down, 20 halvings at most.
    const Segment lin(0, 0, 25, 0, 75, 0, 100, 0);
    // The upper bound halves from 1 down to 2⁻²⁰, and that last bound is returned rather than 0.
    EXPECT_DOUBLE_EQ(resoutX(lin, -5), 1.0 / (1 << 20));
}

// The stopping test compares signed X: on a segment from -100 to 100, the
// target -100 is at t = 0, not at t = 1 where |X| is also 100.
TEST(OutlineCurve, SolveForXKeepsTheSignOfX) {
    const Segment lin(-100, 0, -50, 0, 50, 0, 100, 0); // x = -100 + 200 t
    ASSERT_NEAR(lin.X(0.25), -50, 1e-12);
    EXPECT_NEAR(lin.X(resoutX(lin, -100)), -100, 0.001);
    EXPECT_NEAR(lin.X(resoutX(lin, -50)), -50, 0.0001);
    EXPECT_EQ(resoutX(lin, 100), 1);
}
