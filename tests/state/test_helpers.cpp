/*
 * Pins down the numeric and text helpers. Arrondi rounds half away from zero, writes the result
 * back into its argument and never gives negative zero. ArcSin and ArcCos clamp rounding noise
 * just past ±1 but return no value further out or for NaN. VersEntier rounds half to even and
 * refuses out-of-range values. NomFichier returns the trimmed last part after either separator,
 * LitNombre reads only a leading number, and FormatNombre writes text that reads back to the same
 * float.
 */
#include "state/helpers.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Arrondi, RoundsHalfAwayFromZeroAndStoresBack) {
    struct Case {
        double x;
        int n;
        double expect;
    } cases[] = {{2.5, 0, 3}, {-2.5, 0, -3}, {0.125, 2, 0.13}, {0, 2, 0}, {-0.004, 2, 0},
                 {1.23456, 2, 1.23}, {0.48, 2, 0.48}, {-1.5, 0, -2}, {1.4999, 0, 1}};
    // Cases such as -0.004 to two places round to zero, which the last check requires to be
    // positive zero.
    for (const auto &c : cases) {
        double x = c.x;
        const double r = Arrondi(x, c.n);
        EXPECT_DOUBLE_EQ(r, c.expect) << c.x << " to " << c.n;
        EXPECT_DOUBLE_EQ(x, c.expect) << "the variable passed is rounded in place";
        EXPECT_FALSE(std::signbit(r) && r == 0) << "no negative zero";
    }
}

TEST(ArcSinCos, ClosedIntervalAndNoValueBeyond) {
    const double pi = 3.14159265358979323846;
    EXPECT_NEAR(*ArcCos(0), pi / 2, 1e-15);
    EXPECT_NEAR(*ArcSin(0.5), pi / 6, 1e-15);
    EXPECT_NEAR(*ArcCos(1), 0, 1e-15);
    EXPECT_NEAR(*ArcCos(-1), pi, 1e-15);
    EXPECT_NEAR(*ArcSin(-1), -pi / 2, 1e-15);
    EXPECT_NEAR(*ArcSin(1 + 1e-13), pi / 2, 1e-15) << "rounding noise is clamped";
    EXPECT_FALSE(ArcSin(1.001).has_value());
    EXPECT_FALSE(ArcCos(-1.5).has_value());
    EXPECT_FALSE(ArcSin(std::nan("")).has_value());
}

TEST(VersEntier, HalfToEvenAndRange) {
    EXPECT_EQ(*VersEntier(74.5), 74);
    EXPECT_EQ(*VersEntier(75.5), 76);
    EXPECT_EQ(*VersEntier(-2.5), -2);
    EXPECT_EQ(*VersEntier(3.5), 4);
    EXPECT_FALSE(VersEntier(40000).has_value());
    EXPECT_FALSE(VersEntier(INFINITY).has_value());
}

TEST(NomFichier, LastPartTrimmedEitherSeparator) {
    EXPECT_EQ(NomFichier("C:\\Vielles\\ Ma vielle.zlm  "), "Ma vielle.zlm");
    EXPECT_EQ(NomFichier("/home/luthier/vielles/a.cla"), "a.cla");
    EXPECT_EQ(NomFichier("  seul.che "), "seul.che");
    EXPECT_EQ(NomFichier("D:\\mix/de\\sep.zlm"), "sep.zlm");
    // A trailing separator leaves an empty last part, so the name is empty.
    EXPECT_EQ(NomFichier("dossier\\"), "");
}

TEST(LitNombre, LeadingNumberWithPointOrComma) {
    struct Case {
        const char *t;
        double v;
    } cases[] = {{"12.5", 12.5}, {"12,5", 12.5}, {"", 0}, {"abc", 0}, {"-3.25mm", -3.25},
                 {" 7", 7}, {"1.2.3", 1.2}, {"4e1", 40}, {"4e", 4}, {".5", 0.5}, {"-", 0}};
    // Reading stops at the first character that cannot continue the number: "1.2.3" gives 1.2 and
    // "4e" gives 4. A lone "-", or text with no number, gives 0.
    for (const auto &c : cases) EXPECT_DOUBLE_EQ(LitNombre(c.t), c.v) << c.t;
}

TEST(FormatNombre, ShortestTextThatReadsBack) {
    EXPECT_EQ(FormatNombre(12.3f), "12.3");
    EXPECT_EQ(FormatNombre(0.1f), "0.1");
    EXPECT_EQ(FormatNombre(-0.0f), "0");
    EXPECT_EQ(FormatNombre(150.0f), "150");
    // Each value goes through text and back to float and must compare equal, not just close.
    for (float f : {12.3f, 0.1f, 1e-3f, 333.33f, -45.125f})
        EXPECT_EQ(static_cast<float>(LitNombre(FormatNombre(f))), f);
}
