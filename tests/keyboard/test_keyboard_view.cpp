#include "fixture_clavier.h"
#include "keyboard/keyboard_geometry.h"
#include "keyboard/keyboard_view.h"
#include "keyboard/top_keys.h"
#include "platform/recording_surface.h"
#include "state/design_state.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
struct VueClavierTest : ::testing::Test {
    void SetUp() override {
        clavierNeuf();
    }
    RecordingSurface s{1400, 297};
};

bool contient(const std::vector<Primitive> &v, double x1, double y1) {
    for (const Primitive &p : v)
        if (std::fabs(p.x1 - x1) < 1e-9 && std::fabs(p.y1 - y1) < 1e-9) return true;
    return false;
}
} // namespace

TEST_F(VueClavierTest, BlankWhileLoading) {
    D.Chargement = 1;
    CL_Vue(s);
    ASSERT_EQ(s.prims.size(), 1u);
    EXPECT_EQ(s.prims[0].kind, Primitive::Clear);
}

TEST_F(VueClavierTest, PlanOfTheKeys) {
    setParam(Param::DefC_DS, 100);
    CL_Vue(s);
    // The first raised head starts at 5.5 whatever the nut distance.
    EXPECT_TRUE(contient(s.of(Primitive::Line), 5.5, -8.5));
    // The first lower head's width, 1 mm right of its start.
    bool texte = false;
    for (const Primitive &p : s.of(Primitive::Text))
        if (p.texte == "28.7") texte = std::fabs(p.x1 - 101) < 1e-9 && std::fabs(p.y1 + 51) < 1e-9;
    EXPECT_TRUE(texte);
    // The frame and one fill per head: raised in the fill colour, lower in black.
    int raised = 0, lower = 0;
    for (const Primitive &p : s.of(Primitive::Flood)) (p.couleur == 0 ? lower : raised)++;
    EXPECT_EQ(raised, CL.NbDieses);
    EXPECT_EQ(lower, CL.NbBasses);
    // Tangent ticks between the rows, one per key.
    int ticks = 0;
    for (const Primitive &p : s.of(Primitive::Line))
        if (p.y1 == 13 && p.y2 == 15.5) ++ticks;
    EXPECT_EQ(ticks, 10);
    // The dashed lines of the last two raised keys stand at the end of the last lower head.
    setParam(Param::DefC_NbNotes, 12); // keys 10 (FA) and 11 (FA#) ... key 11 is "SOL ", key 10 "FA #"
    CL_Vue(s);
    const int derniere = CL.NbDieses - 1;
    ASSERT_GE(CL.ToucheDiese[static_cast<std::size_t>(derniere)], 10);
    EXPECT_DOUBLE_EQ(CL.PosDiese[static_cast<std::size_t>(derniere)], CL.TeteFin[static_cast<std::size_t>(CL.NbBasses - 1)]);
}

TEST_F(VueClavierTest, CurveBoxOnTheDiagonal) {
    RecordingSurface b(160, 160);
    BEZ_Dessine(b);
    std::vector<Primitive> bleu;
    for (const Primitive &p : b.of(Primitive::Line))
        if (p.couleur == 0xFF0000) bleu.push_back(p);
    ASSERT_EQ(bleu.size(), 20u);
    EXPECT_DOUBLE_EQ(bleu.back().x2, 100);
    EXPECT_DOUBLE_EQ(bleu.back().y2, 0);
    for (const Primitive &p : bleu) EXPECT_NEAR(p.x2 + p.y2, 100, 1e-9); // y shown = 100 - x
}

TEST_F(VueClavierTest, NotchDepthStaysInsideTheHead) {
    // Wide windows everywhere, so neighbouring lower windows touch; sliding the heads
    // along passes through overhangs near 0, where 9.5 - 5.5 / overhang would plunge.
    setParam(Param::DefC_NbNotes, 24);
    for (int k = 0; k < 24; ++k) D.LargTouche(k) = 6;
    bool presque = false;
    for (int ds = 1; ds <= 200; ds += 1) {
        setParam(Param::DefC_DS, ds);
        s.clear();
        CL_Vue(s);
        for (int j = 0; j + 1 < CL.NbBasses; ++j) {
            const auto J = static_cast<std::size_t>(j);
            const double b = CL.FenDroite[J], g = CL.FenGauche[J + 1], he = CL.TeteFin[J] - 0.5;
            if (CL.TeteFin[J] > g && b > g - 1 && he - b > 0 && he - b < 0.5) presque = true;
        }
        for (const Primitive &p : s.prims) {
            if (p.kind != Primitive::Line) continue;
            ASSERT_TRUE(std::isfinite(p.y1) && std::isfinite(p.y2));
            ASSERT_GE(std::fmin(p.y1, p.y2), -52) << "ds " << ds;
        }
    }
    EXPECT_TRUE(presque) << "the sweep never met a tiny overhang";
}

TEST_F(VueClavierTest, DegenerateHeadsAreNotFilled) {
    setParam(Param::DefC_LP, 0);
    setParam(Param::DefC_LD, 0);
    SelectionneTouche(0);
    setParam(Param::DefC_Larg, paramMin(Param::DefC_Larg));
    D.DecalTouche[27] = -300;
    CL_Vue(s);
    for (const Primitive &p : s.of(Primitive::Flood)) EXPECT_NE(p.couleur, 0u) << "a lower head of width 0 was filled";
    int raised = 0;
    for (const Primitive &p : s.of(Primitive::Flood)) raised += p.couleur != 0;
    EXPECT_LT(raised, CL.NbDieses) << "a raised head running backwards was filled";
}

TEST(ToucheDessus, NothingFilledAtSmallZoom) {
    ResetDesign();
    resetClavier();
    initVueClavier();
    D.Chargement = 0;
    setParam(Param::DefC_NbNotes, 20);
    ApresChargementClavier();
    auto dessine = [](double zoom) {
        RecordingSurface r(1600, 600);
        r.setScale(-20, -60, 500, 150);
        V.ZoomD = zoom;
        DE_Touches(r);
        int floods = 0, hachures = 0;
        for (const Primitive &p : r.prims) {
            floods += p.kind == Primitive::Flood;
            hachures += p.kind == Primitive::Line && p.couleur == 0x1FCEED;
        }
        return std::make_pair(floods, hachures);
    };
    const auto petit = dessine(0.3);
    EXPECT_EQ(petit.first, 0);
    EXPECT_EQ(petit.second, 0);
    const auto grand = dessine(0.31);
    EXPECT_GT(grand.first, 0);
    EXPECT_GT(grand.second, 0);
}

TEST(ToucheDessus, NoSkewWithoutOffset) {
    clavierNeuf();
    setParam(Param::DefDecalateral, 0);
    RecordingSurface r(1600, 600);
    r.setScale(-20, -60, 500, 150);
    DE_Touches(r);
    int coupes = 0;
    for (const Primitive &p : r.of(Primitive::Line))
        if (p.couleur == r.backColor()) { // the wall cuts
            ++coupes;
            EXPECT_DOUBLE_EQ(p.y1, p.y2);
        }
    EXPECT_EQ(coupes, 2);
    // Two corner arcs per head, and two arcs per jack: a jack per row per key.
    EXPECT_EQ(static_cast<int>(r.of(Primitive::Circle).size()),
              10 * val(Param::Def_SautNb) * 2 + 2 * CL.NbBasses + 2 * CL.NbDieses);
}
