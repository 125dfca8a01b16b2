/*
 * Checks the keyboard's geometry against the design that clavierNeuf sets up before each test:
 * tangent positions, note names and frequencies, read-out strings, window and head placement,
 * per-key widths, the curve handles and the key offsets. Each test changes the design through
 * setParam or SelectionneTouche and then reads the shared state in CL and D. Order matters within
 * a test, because the width slider applies to whichever key was selected last. The handle sliders
 * and the common widths reach the heads only once CalculeFenetres and CalculeTetes have run, or
 * calculeConception for the stored widths.
 */
#include "geometry/derived_design.h"
#include "fixture_clavier.h"
#include "keyboard/keyboard_geometry.h"
#include "keyboard/keyboard_view.h"
#include "state/design_state.h"
#include "views/view_frame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
struct ClavierTest : ::testing::Test {
    void SetUp() override {
        clavierNeuf();
    }
    // Linear search from a key number to its index in the lower row CL.ToucheBasse; it returns -1
    // for a raised key or for any key not among the first CL.NbBasses.
    static int basseDe(int k) {
        for (int j = 0; j < CL.NbBasses; ++j)
            if (CL.ToucheBasse[static_cast<std::size_t>(j)] == k) return j;
        return -1;
    }
};
} // namespace

TEST_F(ClavierTest, TangentsNamesAndFrequencies) {
    // The slider holds the vibrating length in half-millimetres, so 700 is the 350 mm string that
    // the tangents below are measured on.
    ASSERT_EQ(val(Param::DefC_LV), 700);
    // Key 11 is twelve semitones up, so its tangent halves the string: 350 × (1 − 2^(−12/12)) =
    // 175 mm.
    EXPECT_NEAR(PosTangente(11), 175, 1e-12);
    EXPECT_NEAR(PosTangente(0), 350 * (1 - std::pow(2.0, -1.0 / 12)), 1e-12);
    EXPECT_NEAR(PosTangente(0), 19.64, 0.005);
    // Names are four characters, padded with spaces or ending in '#'. With the start-up design,
    // keys 0 and 2 are the raised ones.
    const char *noms[5] = {"SOL#", "LA  ", "LA #", "SI  ", "DO  "};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(NomTouche(k), noms[k]) << k;
        EXPECT_EQ(EstDiese(k), k == 0 || k == 2) << k;
    }
    // The three values fit FreqNote(n) = 55 × 2^((n + 10) / 12): n = −10 gives 55 Hz, n = 38 gives
    // 55 × 16 = 880 Hz, and n = 0 gives about 97.999 Hz.
    EXPECT_NEAR(FreqNote(0), 97.9988589954373, 1e-9);
    EXPECT_NEAR(FreqNote(-10), 55, 1e-12);
    EXPECT_NEAR(FreqNote(38), 880, 1e-12);
    // The 12-cycle holds beyond the table's ends: 40 keys from "SOL " ask for NomNote(41).
    EXPECT_EQ(NomNote(41), "DO  ");
    // Negative indices wrap round the 12-cycle as well.
    EXPECT_EQ(NomNote(-13), "FA #");
    EXPECT_EQ(NomNote(1000), NomNote(1000 % 12));
}

TEST_F(ClavierTest, ReadOutsOfTheOctaveAndTheFirstKey) {
    // Selecting a key rewrites the read-outs EC[10] and EC[12]. At the octave, the position and
    // the remaining vibrating length are both 175 mm, and the frequency is twice the open
    // string's.
    SelectionneTouche(11);
    EXPECT_EQ(CL.EC[12], "Pos: 175mm Long.Vib: 175mm Fr\xC3\xA9q: 392 Hz");
    // Key 11 reads as note 12, so notes are numbered from 1. The 7.5 mm width is the common width,
    // because this key has no width of its own.
    EXPECT_EQ(CL.EC[10], "Note n\xC2\xB0" "12: SOL    175 mm, largeur 7.5 mm");
    SelectionneTouche(0);
    // Values are shown to one decimal: 19.64 becomes 19.6 and 350 − 19.64 = 330.36 becomes 330.4.
    EXPECT_EQ(CL.EC[12], "Pos: 19.6mm Long.Vib: 330.4mm Fr\xC3\xA9q: 207.7 Hz");
    // Key 0 was selected last and its window takes 0x008080, while the others stay 0xC0C0C0.
    EXPECT_EQ(CL.Fenetre[0].couleur, 0x008080u);
    EXPECT_EQ(CL.Fenetre[11].couleur, 0xC0C0C0u);
}

TEST_F(ClavierTest, LabelsShowFractionalValues) {
    // Each case pairs a label index with a raw slider value and its text. Half-millimetre sliders
    // halve (701 → 350.5, 15 → 7.5), tenth sliders divide by ten (287 → 28.7), and label 7 shows
    // its value as it stands.
    struct Cas {
        int ec, v;
        const char *texte;
    } cas[] = {{0, 701, "Longueur Vibrante350.5 mm"},
               {1, 30, "1\xC3\xA8re touche \xC3\xA0 30 mm du sillet"},
               {2, 15, "Hauteur sous couvercle 7.5 mm"},
               {3, 5, "Hauteur entre touches 2.5 mm"},
               {4, 75, "Largeur 7.5 mm"},
               {6, 205, "Profondeur 20.5 mm"},
               {7, 35, "Longueur Coulisse 35mm"},
               {8, 287, "Largeur Premi\xC3\xA8re 28.7 mm"},
               {9, 131, "Largeur Derni\xC3\xA8re 13.1 mm"},
               {11, 10, "10 Notes \xC3\xA0 partir du SOL "}};
    for (const Cas &c : cas) EXPECT_EQ(TexteEC(c.ec, c.v), c.texte) << c.ec;
    // A start name of −11 turns the first note into "SOL#", and label 11 is rewritten through
    // CL.EC[11] without calling TexteEC.
    setParam(Param::DefC_Nom, -11);
    EXPECT_EQ(CL.EC[11], "10 Notes \xC3\xA0 partir du SOL#");
    EXPECT_EQ(CL.EtiqBEZ1, "X=0.01 Y=0.01");
    EXPECT_EQ(CL.EtiqBEZ2, "X=0.01 Y=0.01");
}

TEST_F(ClavierTest, WindowsAreCentredAndWideLowerWindowsMeetAtTheMidpoint) {
    // A window is centred on its key's tangent.
    const FenetreTouche &f0 = CL.Fenetre[0];
    EXPECT_NEAR(f0.left + f0.width / 2, PosTangente(0), 1e-9);
    EXPECT_NEAR(f0.top, 7, 1e-12);
    // SI (key 3) and DO (key 4), both lower, made 17.5 mm wide.
    SelectionneTouche(3);
    setParam(Param::DefC_Larg, 20);
    SelectionneTouche(4);
    setParam(Param::DefC_Larg, 20);
    const int j3 = basseDe(3), j4 = basseDe(4);
    // The midpoint rule only binds two neighbours in the lower row, so SI and DO must be
    // consecutive there.
    ASSERT_EQ(j4, j3 + 1);
    const double milieu = (PosTangente(3) + PosTangente(4)) / 2;
    // Two windows too wide to fit side by side each stop at the midpoint between their tangents
    // instead of overlapping.
    EXPECT_NEAR(CL.FenDroite[static_cast<std::size_t>(j3)], milieu, 1e-9);
    EXPECT_NEAR(CL.FenGauche[static_cast<std::size_t>(j4)], milieu, 1e-9);
    EXPECT_NEAR(CL.Fenetre[3].width, 17.5, 1e-12);
    EXPECT_NEAR(CL.Fenetre[3].top, 7 + 6 + 2.5, 1e-12);
}

TEST_F(ClavierTest, OddWidthSliderValuesKeepTheirHalf) {
    // A slider value of 3 stores 1.5 mm, and the window becomes 7.5 + 1.5 = 9 mm, shown without a
    // decimal.
    SelectionneTouche(1);
    setParam(Param::DefC_Larg, 3);
    EXPECT_DOUBLE_EQ(D.LargTouche(1), 1.5);
    EXPECT_DOUBLE_EQ(CL.Fenetre[1].width, 9);
    EXPECT_EQ(CL.Fenetre[1].caption, "9");
    // Another key and back: the slider follows the stored width.
    SelectionneTouche(2);
    EXPECT_EQ(val(Param::DefC_Larg), 0);
    SelectionneTouche(1);
    EXPECT_EQ(val(Param::DefC_Larg), 3);
}

TEST_F(ClavierTest, WidthAtTheSliderMinimumIsZero) {
    SelectionneTouche(2);
    // −15 stores −7.5 mm, which cancels the common 7.5 mm exactly.
    ASSERT_EQ(paramMin(Param::DefC_Larg), -15);
    setParam(Param::DefC_Larg, paramMin(Param::DefC_Larg));
    EXPECT_DOUBLE_EQ(CL.Fenetre[2].width, 0);
    EXPECT_EQ(CL.Fenetre[2].caption, "0");
    // An odd common width: the minimum -15 would give -0.2 mm, drawn as 0 and
    // stored as 0 once the design's derived values follow the change.
    setParam(Param::DefC_L, 73);
    EXPECT_EQ(paramMin(Param::DefC_Larg), -15);
    EXPECT_DOUBLE_EQ(CL.Fenetre[2].width, 0);
    calculeConception();
    // After calculeConception, the stored width is −7.3 and cancels the new common width exactly.
    EXPECT_DOUBLE_EQ(D.LargTouche(2), -7.3);
    EXPECT_EQ(CL.Fenetre[2].caption, "0");
}

TEST_F(ClavierTest, FortyKeysShowFortyWindows) {
    // Windows 0 to 39 show and every one after them up to NbFenetres is hidden.
    setParam(Param::DefC_NbNotes, 40);
    for (int k = 0; k < NbFenetres; ++k) EXPECT_EQ(CL.Fenetre[static_cast<std::size_t>(k)].visible, k < 40) << k;
    EXPECT_EQ(CL.NbDieses, CompteDieses());
    setParam(Param::DefC_Nom, -11);
    for (int k = 0; k < 40; ++k) EXPECT_EQ(NomTouche(k).size(), 4u);
    // The markers of raised keys start at Dek[26], one per raised key, matching the offsets from
    // DecalTouche[26] on.
    for (int s = 0; s < CL.NbDieses; ++s) EXPECT_TRUE(CL.Dek[static_cast<std::size_t>(26 + s)].visible);
}

TEST_F(ClavierTest, HeadWidthsFollowTheCurve) {
    setParam(Param::DefC_NbNotes, 24);
    // The first and last head widths from labels 8 and 9.
    const double LP = 28.7, LD = 13.1;
    const double p2 = PosTangente(1), pN = PosTangente(23);
    // Recomputes windows and heads, then returns the largest gap between each head's width (from j
    // = 1) and a straight line from LP to LD. Here u is the key's tangent position between key 1
    // (u = 0) and key 23 (u = 1). The loop also checks that each head starts exactly where the
    // previous one ends.
    auto lineaire = [&] {
        CalculeFenetres();
        CalculeTetes();
        double ecart = 0;
        for (int j = 1; j < CL.NbBasses; ++j) {
            const auto J = static_cast<std::size_t>(j);
            const double u = (PosTangente(CL.ToucheBasse[J]) - p2) / (pN - p2);
            ecart = std::fmax(ecart, std::fabs(CL.TeteFin[J] - CL.TeteDebut[J] - (LP + (LD - LP) * u)));
            EXPECT_DOUBLE_EQ(CL.TeteDebut[J], CL.TeteFin[J - 1]);
        }
        return ecart;
    };
    EXPECT_LT(lineaire(), 0.01);
    // The first head starts at the nut distance, 30 mm here.
    EXPECT_DOUBLE_EQ(CL.TeteDebut[0], 30);
    // Equal odd handles stay on the diagonal too.
    setParam(Param::DefC_BEZX1, 37);
    setParam(Param::DefC_BEZY1, 37);
    setParam(Param::DefC_BEZX2, -23);
    setParam(Param::DefC_BEZY2, -23);
    EXPECT_LT(lineaire(), 0.01);
    EXPECT_EQ(CL.EtiqBEZ1, "X=0.37 Y=0.37");
    EXPECT_EQ(CL.EtiqBEZ2, "X=0.23 Y=0.23");
    // A handle off the diagonal bends the spread (a cut 50/100 would leave it straight).
    setParam(Param::DefC_BEZX1, 50);
    EXPECT_GT(lineaire(), 0.5);
    // The shift of the first head moves every head.
    setParam(Param::Def_Translat, 3);
    CalculeTetes();
    EXPECT_DOUBLE_EQ(CL.TeteDebut[0], 33);
}

TEST_F(ClavierTest, DroppingTheCurveMarkersSetsTheSliders) {
    // PlaceBEZIM writes the marker's position into l and t, and DeposeBEZIM turns a drop point
    // into slider values.
    double l = 0, t = 0;
    PlaceBEZIM(2, l, t);
    // For the second handle, the dropped 40.4 rounds and is stored negated as −40.
    DeposeBEZIM(2, l, 40.4);
    EXPECT_EQ(val(Param::DefC_BEZY2), -40);
    PlaceBEZIM(1, l, t);
    DeposeBEZIM(1, 48.5, t);
    EXPECT_EQ(val(Param::DefC_BEZX1), 50); // CInt(50.5), half to even
    // The first handle's Y and the whole second handle keep their start-up values of 1 and −1.
    EXPECT_EQ(val(Param::DefC_BEZY1), 1);
    EXPECT_EQ(val(Param::DefC_BEZX2), -1);
    // A drop beyond the box keeps the sliders in their ranges.
    DeposeBEZIM(1, 500, -500);
    EXPECT_EQ(val(Param::DefC_BEZX1), 99);
    EXPECT_EQ(val(Param::DefC_BEZY1), 99);
}

TEST_F(ClavierTest, OffsetsNudgeAndReset) {
    // The markers are drawn first. An offset of 0 goes to 1 with one nudge, then two nudges with
    // TailleDekPixels − 1 take it through 0 to −1.
    CL_DessineTrous();
    EXPECT_FALSE(NudgeMarqueur(26, 1, 3)) << "Shift with Ctrl does nothing";
    EXPECT_TRUE(NudgeMarqueur(26, 1, 1));
    EXPECT_DOUBLE_EQ(D.DecalTouche[26], 1);
    EXPECT_TRUE(NudgeMarqueur(26, CL.TailleDekPixels - 1, 1));
    EXPECT_TRUE(NudgeMarqueur(26, CL.TailleDekPixels - 1, 1));
    EXPECT_DOUBLE_EQ(D.DecalTouche[26], -1);
    // Every offset goes back to 0, also those of raised keys beyond 40.
    for (auto &d : D.DecalTouche) d = 3;
    Cde_RAZdecal();
    for (std::size_t i = 0; i < D.DecalTouche.size(); ++i) EXPECT_EQ(D.DecalTouche[i], 0) << i;
    // Equal widths.
    SelectionneTouche(4);
    setParam(Param::DefC_Larg, 6);
    // This clears every per-key width: key 4 falls back to the common 7.5 mm and the width
    // read-out EC[10] is emptied.
    Cde_Largegal();
    EXPECT_EQ(D.LargTouche(4), 0);
    EXPECT_TRUE(CL.EC[10].empty());
    EXPECT_DOUBLE_EQ(CL.Fenetre[4].width, 7.5);
}

TEST_F(ClavierTest, RealSizeWidthUsesTheScreenFactor) {
    // The real-size width spans the 350 mm string plus 30 mm. Twips are divided by the screen
    // factor, and pixels take 15 twips each, rounded.
    const double L = 350;
    EXPECT_NEAR(LargeurReelleTwips(), 42.3 * (L + 30) / FacteurEcran(), 1e-9);
    EXPECT_EQ(LargeurReellePixels(), static_cast<int>(std::lround(42.3 * (L + 30) / FacteurEcran() / 15)));
    EXPECT_EQ(TexteToutVoir(), "Grandeur R\xC3\xA9" "elle");
    // The view starts in the whole-keyboard mode, so the button offers real size.
    EXPECT_FALSE(GrandeurReelle());
}
