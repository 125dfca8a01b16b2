// The temperaments the tangents can be set for: the built-in tables against
// their published values, Scala files read and refused, and equal temperament
// giving the tangent positions it always gave.
#include "geometry/keyboard_scale.h"
#include "state/design_state.h"
#include "state/temperament.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
struct FinTemperament {
    ~FinTemperament() { ResetDesign(); }
};
} // namespace

// Cents above C, as the tables of the literature give them (0.001 cent).
TEST(Temperament, TheBuiltInTablesAreThePublishedOnes) {
    struct Cas {
        ChoixTemperament choix;
        double cents[12];
    };
    const Cas cas[] = {
        {ChoixTemperament::Werckmeister3,
         {0, 90.225, 192.180, 294.135, 390.225, 498.045, 588.270, 696.090, 792.180, 888.270, 996.090, 1092.180}},
        {ChoixTemperament::Vallotti,
         {0, 94.135, 196.090, 298.045, 392.180, 501.955, 592.180, 698.045, 796.090, 894.135, 1000.000, 1090.225}},
        {ChoixTemperament::Kirnberger3,
         {0, 90.225, 193.157, 294.135, 386.314, 498.045, 590.224, 696.578, 792.180, 889.735, 996.090, 1088.269}},
        {ChoixTemperament::Mesotonique4,
         {0, 76.049, 193.157, 310.265, 386.314, 503.422, 579.471, 696.578, 772.627, 889.735, 1006.843, 1082.892}},
        {ChoixTemperament::Mesotonique6,
         {0, 88.594, 196.741, 304.888, 393.482, 501.629, 590.224, 698.371, 786.965, 895.112, 1003.259, 1091.853}},
        {ChoixTemperament::Egal, {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100}},
    };
    for (const Cas &c : cas) {
        const Temperament t = temperamentIntegre(c.choix);
        for (int d = 0; d < 12; ++d) EXPECT_NEAR(t.cents[static_cast<std::size_t>(d)], c.cents[d], 0.001) << t.nom << " " << d;
    }
    // The quarter-comma meantone's fifth is the fourth root of 5.
    const Temperament m = temperamentIntegre(ChoixTemperament::Mesotonique4);
    EXPECT_NEAR(std::pow(2.0, m.cents[7] / 1200), std::pow(5.0, 0.25), 1e-12);
}

// Key k's tangent from the ratio of its note over the open string, the tonic
// the open string's note unless one is given.
TEST(Temperament, TangentsFollowTheRatiosAndEqualTemperamentIsUnchanged) {
    FinTemperament fin;
    ResetDesign();
    ASSERT_TRUE(setParam(Param::DefC_LV, 700)); // 350 mm
    const double L = LongueurVibrante();
    for (int k = 0; k < 24; ++k) {
        EXPECT_EQ(PosTangente(k), L * (1 - std::pow(0.5, (k + 1) / 12.0))) << k; // to the last digit
        EXPECT_EQ(DecalageMm(k), 0);
    }
    D.TemperamentClavier = temperamentIntegre(ChoixTemperament::Mesotonique4);
    // Key 6 is seven semitones up: the tonic's fifth, 5^(1/4); key 11 the octave.
    EXPECT_NEAR(RapportTouche(6), std::pow(5.0, 0.25), 1e-12);
    EXPECT_NEAR(PosTangente(6), L * (1 - 1 / std::pow(5.0, 0.25)), 1e-9);
    EXPECT_NEAR(RapportTouche(11), 2, 1e-12);
    EXPECT_NEAR(EcartCents(6), 696.578 - 700, 0.001);
    // A narrow fifth sits nearer the nut than the equal-tempered one.
    EXPECT_LT(DecalageMm(6), 0);
    EXPECT_NEAR(DecalageMm(6), PosTangente(6) - L * (1 - std::pow(0.5, 7 / 12.0)), 1e-12);
    // Another tonic: the fifth above it is the pure-ish one, wherever the keyboard starts.
    D.TemperamentClavier.tonique = (val(Param::DefC_Nom) + 2) % 12;
    EXPECT_NEAR(RapportTouche(8) / RapportTouche(1), std::pow(5.0, 0.25), 1e-12);
}

TEST(Temperament, ScalaFilesReadBackAndEqualTemperamentFromAFileIsEqual) {
    FinTemperament fin;
    for (ChoixTemperament c : {ChoixTemperament::Werckmeister3, ChoixTemperament::Vallotti,
                               ChoixTemperament::Mesotonique6}) {
        const Temperament t = temperamentIntegre(c);
        const LectureScala l = litScala(ecritScala(t));
        ASSERT_TRUE(l.temperament) << l.ligne << " " << l.motif;
        for (int d = 0; d < 12; ++d)
            EXPECT_NEAR(l.temperament->cents[static_cast<std::size_t>(d)], t.cents[static_cast<std::size_t>(d)], 1e-6);
    }
    const LectureScala ratios = litScala("! pythagore.scl\r\n!\r\nPythagore\r\n 12\r\n!\r\n 256/243\r\n 9/8\r\n 32/27\r\n"
                                         " 81/64 la tierce\r\n 4/3\r\n 729/512\r\n 3/2\r\n 128/81\r\n 27/16\r\n"
                                         " 16/9\r\n 243/128\r\n 2\r\n");
    ASSERT_TRUE(ratios.temperament) << ratios.ligne << " " << ratios.motif;
    EXPECT_EQ(ratios.temperament->nom, "Pythagore");
    EXPECT_NEAR(ratios.temperament->cents[7], 701.955, 0.001);
    EXPECT_NEAR(ratios.temperament->cents[4], 407.820, 0.001);

    std::string egal = "12-TET\n12\n";
    for (int d = 1; d <= 12; ++d) egal += std::to_string(100 * d) + ".0\n";
    const LectureScala e = litScala(egal);
    ASSERT_TRUE(e.temperament);
    ResetDesign();
    const double avant = PosTangente(9);
    D.TemperamentClavier = *e.temperament;
    EXPECT_NEAR(PosTangente(9), avant, 1e-9);
}

TEST(Temperament, FaultyScalaFilesNameTheLineAndTheReason) {
    struct Cas {
        const char *texte;
        int ligne;
        const char *motif;
    };
    const Cas cas[] = {
        {"", 0, "vide"},
        {"! rien\nDescription\n", 2, "nombre de notes manque"},
        {"D\nsept\n", 2, "nombre de notes manque"},
        {"D\n7\n100.0\n", 2, "7 notes"},
        {"D\n12\n100.0\n200.0\nabc\n", 5, "illisible"},
        {"D\n12\n100.0\n1/0\n", 4, "illisible"},
        {"D\n12\n100.0\n200.0\n", 4, "2 hauteurs sur 12"},
        {"D\n12\n100.\n200.\n300.\n400.\n500.\n600.\n700.\n800.\n900.\n1000.\n1100.\n3/1\n", 14, "octave"},
        {"D\n12\n200.\n100.\n300.\n400.\n500.\n600.\n700.\n800.\n900.\n1000.\n1100.\n2/1\n", 14, "montent"},
    };
    for (const Cas &c : cas) {
        const LectureScala l = litScala(c.texte);
        EXPECT_FALSE(l.temperament) << c.texte;
        EXPECT_EQ(l.ligne, c.ligne) << c.texte;
        EXPECT_NE(l.motif.find(c.motif), std::string::npos) << c.texte << " -> " << l.motif;
    }
}
