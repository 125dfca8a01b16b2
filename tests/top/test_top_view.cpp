// The top view recorded on a RecordingSurface, for the example design.
#include "geometry/derived_design.h"
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "keyboard/keyboard_geometry.h"
#include "keyboard/top_keys.h"
#include "platform/recording_surface.h"
#include "state/design_state.h"
#include "top/exemple_dessus.h"
#include "top/top_view.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "geometry/outline_curve.h"
#include "views/view_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

std::vector<Primitive> lignes(const RecordingSurface &s, Couleur c) {
    std::vector<Primitive> r;
    for (const auto &p : s.prims)
        if (p.kind == Primitive::Line && p.couleur == c) r.push_back(p);
    return r;
}

bool aLigne(const std::vector<Primitive> &v, double x1, double y1, double x2, double y2, double tol = 1e-6) {
    for (const auto &p : v)
        if (std::fabs(p.x1 - x1) < tol && std::fabs(p.y1 - y1) < tol && std::fabs(p.x2 - x2) < tol &&
            std::fabs(p.y2 - y2) < tol)
            return true;
    return false;
}

bool finDeLigneA(const std::vector<Primitive> &v, double x, double y, double tol = 1e-6) {
    for (const auto &p : v)
        if (std::fabs(p.x2 - x) < tol && std::fabs(p.y2 - y) < tol) return true;
    return false;
}

// Cubic Bézier with control points P0, P0 + k/3 (P1 - P0), P3 + k/3 (P2 - P3), P3.
double bezier(double p0, double p1, double p2, double p3, double k, double t) {
    const double c1 = p0 + k / 3 * (p1 - p0), c2 = p3 + k / 3 * (p2 - p3), u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p3;
}

struct TopView : ::testing::Test {
    RecordingSurface s{1000, 600};
    void SetUp() override {
        chargeExempleDessus(false);
        crochetsDessus() = CrochetsDessus(); // draw the example's own strings
        vueEditable(0).marqueurs = Marqueurs();
        s.setScale(-210, -230, 820, 492);
    }
    void dessine() {
        s.prims.clear();
        calculeConception();
        DE_Dessine(s);
    }
};

TEST_F(TopView, OutlinePassesThroughItsPointsWithFactorFourTangentsAndItsMirror) {
    dessine();
    const auto corps = lignes(s, couleurElement(13));
    ASSERT_FALSE(corps.empty());
    for (int i = 0; i < D.NbPts; ++i) {
        // Ends on point i + 1, and the midpoint is the factor-4 curve's, not the classic Bézier's.
        EXPECT_TRUE(finDeLigneA(corps, D.PtDX[i + 1], D.PtDY[i + 1])) << i;
        const double x4 = bezier(D.PtDX[i], D.DepDX[i], D.ArrDX[i + 1], D.PtDX[i + 1], 4, 0.5);
        const double y4 = bezier(D.PtDY[i], D.DepDY[i], D.ArrDY[i + 1], D.PtDY[i + 1], 4, 0.5);
        const double x3 = bezier(D.PtDX[i], D.DepDX[i], D.ArrDX[i + 1], D.PtDX[i + 1], 3, 0.5);
        const double y3 = bezier(D.PtDY[i], D.DepDY[i], D.ArrDY[i + 1], D.PtDY[i + 1], 3, 0.5);
        EXPECT_TRUE(finDeLigneA(corps, x4, y4, 1e-9)) << i;
        EXPECT_FALSE(finDeLigneA(corps, x3, y3, 1e-3)) << i;
    }
    for (const auto &p : corps) EXPECT_TRUE(aLigne(corps, p.x1, -p.y1, p.x2, -p.y2)) << p.x1 << "," << p.y1;
}

TEST_F(TopView, SectionLinesEverySpacingFromPointZeroTheFirstOfZeroLength) {
    V.AfficheCoupes = 1;
    dessine();
    const auto coupes = lignes(s, couleurElement(15));
    const double pas = valD(Param::DefCoque2);
    const int attendu = static_cast<int>(std::ceil((D.PtDX[D.NbPts] - D.PtDX[0]) / pas));
    ASSERT_EQ(static_cast<int>(coupes.size()), attendu);
    for (std::size_t k = 0; k < coupes.size(); ++k) {
        const auto &c = coupes[k];
        EXPECT_NEAR(c.x1, D.PtDX[0] + pas * static_cast<double>(k), 1e-9);
        EXPECT_EQ(c.x1, c.x2);
        EXPECT_NEAR(c.y1, -c.y2, 1e-12);
        EXPECT_EQ(c.style, StyleTrait::Pointille);
        EXPECT_EQ(c.largeur, 1);
    }
    EXPECT_NEAR(coupes[0].y1, 0, 0.1); // at point 0 the half-width is 0 (within the solve tolerance)
    EXPECT_GT(std::fabs(coupes[2].y2), 50);
    V.AfficheCoupes = 0;
    dessine();
    EXPECT_TRUE(lignes(s, couleurElement(15)).empty());
}

TEST_F(TopView, KeyboxSidesNutAndBridgeBoxesAtTheirCoordinates) {
    dessine();
    const double W = 62, e = 8, Lf = 330, d = 3, X10 = D.PtDX[10];
    const auto &pc = pointsCouvercle();
    const auto flasques = lignes(s, couleurElement(6));
    const double h = (W - e) / 2;
    EXPECT_TRUE(aLigne(flasques, pc.FlasqueIntX, -h, X10 + Lf, -d - h));
    EXPECT_TRUE(aLigne(flasques, pc.FlasqueIntX, h, X10 + Lf, -d + h));
    EXPECT_TRUE(aLigne(flasques, pc.FlasqueExtX, -W / 2, X10 + Lf, -d - W / 2));
    // The outer face starts on the front contour where its half-width is W / 2.
    const Segment avant(D.PtDX[10], 0, D.ArrAX[10], D.ArrAY[10], D.ArrDX[11], D.ArrDY[11], D.PtDX[11], D.PtDY[11]);
    double t = 0;
    for (double lo = 0, hi = 1, k = 0; k < 60; ++k) {
        t = (lo + hi) / 2;
        (avant.X(t) < pc.FlasqueExtX ? lo : hi) = t;
    }
    EXPECT_NEAR(avant.Y(t), W / 2, 1e-3);
    // Thicker sides move the inner faces inwards by half the change.
    const double ancien = pc.FlasqueIntX;
    setParam(Param::Def_Epflasq, 12);
    dessine();
    EXPECT_TRUE(aLigne(lignes(s, couleurElement(6)), pointsCouvercle().FlasqueIntX, -(W - 12) / 2, X10 + Lf,
                       -d - (W - 12) / 2));
    EXPECT_LT(pointsCouvercle().FlasqueIntX, ancien);

    const double Xn = X10 + 60, Lv = 350, b = D.RecChevalets.ChevPtX[62];
    const auto boites = s.of(Primitive::Box);
    auto aBoite = [&](double x1, double y1, double x2, double y2) {
        for (const auto &p : boites)
            if (p.x1 == x1 && p.y1 == y1 && p.x2 == x2 && p.y2 == y2 && p.couleur == couleurElement(0)) return true;
        return false;
    };
    EXPECT_TRUE(aBoite(Xn - 5, -(W - 12) / 2, Xn + 5, (W - 12) / 2));
    EXPECT_TRUE(aBoite(Xn + Lv - 5, -b, Xn + Lv + 5, b));
    // Boxes are filled with the view's fill colour first.
    const auto pleines = s.of(Primitive::FilledBox);
    ASSERT_FALSE(pleines.empty());
    EXPECT_EQ(pleines.front().couleur, 0x1FCEEDu);
}

TEST_F(TopView, KeysLeaveTheViewsFillSoTheNutAndBridgeBoxesKeepTheirs) {
    resetClavier();
    initClavier();
    ApresChargementClavier();
    crochetsDessus().DE_Touches = [](Surface &sf) { DE_Touches(sf); };
    V.ZoomD = 1;
    const double W = valD(Param::DefLargeurClavier), e = valD(Param::Def_Epflasq);
    const double Xn = D.PtDX[10] + valD(Param::DefDecalSillet), h = (W - e) / 2;
    auto silletRempli = [&] {
        for (const auto &p : s.of(Primitive::FilledBox))
            if (p.x1 == Xn - 5 && p.y1 == -h && p.x2 == Xn + 5 && p.y2 == h && p.couleur == 0x1FCEEDu) return true;
        return false;
    };
    for (int touches : {0, 1}) {
        V.AfficheTouches = touches;
        dessine();
        EXPECT_TRUE(silletRempli()) << "keys " << touches;
        EXPECT_EQ(s.fillStyle(), StyleRemplissage::Plein) << "keys " << touches;
        EXPECT_EQ(s.drawWidth(), V.EpTrait) << "keys " << touches;
    }
    crochetsDessus().DE_Touches = nullptr;
}

TEST_F(TopView, MarkersOnTheirNodesAndTheReadOut) {
    V.TypeCourantD = "Pt";
    V.PtCourantD = 2;
    dessine();
    const Marqueurs &mq = vueEditable(0).marqueurs;
    for (int i = 0; i <= D.NbPts; ++i) {
        const Marqueur *m = mq.trouver(Kind::Pt, i);
        ASSERT_TRUE(m) << i;
        EXPECT_EQ(m->x, D.PtDX[i]);
        EXPECT_EQ(m->y, D.PtDY[i]);
        EXPECT_TRUE(m->visible);
    }
    EXPECT_EQ(mq.trouver(Kind::Pt, 10)->couleur, 0xFF0000u);
    const Marqueur *d10 = mq.trouver(Kind::Dep, 10);
    ASSERT_TRUE(d10);
    EXPECT_EQ(d10->x, D.ArrAX[10]);
    EXPECT_EQ(d10->couleur, 0x00FFFFu);
    EXPECT_FALSE(mq.trouver(Kind::Dep, D.NbPts)->visible); // the last point has no departure marker
    const Marqueur *k3 = mq.trouver(Kind::CR, 3);
    ASSERT_TRUE(k3);
    EXPECT_EQ(k3->x, D.PtDX[12]);
    EXPECT_EQ(k3->y, D.PtDY[12]);
    EXPECT_EQ(mq.trouver(Kind::Pt, 11)->y, D.PtDY[11]);
    EXPECT_EQ(lectures().position, textePosition("Pt", 2, D.PtDX[2], D.PtDY[2]));
    EXPECT_EQ(textePosition("Pt", 3, 120.46, 64.25), "Point  N\xC2\xB0" "3 X = 120.5 Y = 64.3");
    EXPECT_EQ(vueEditable(0).focusX, D.PtDX[2]);
    EXPECT_TRUE(vueEditable(0).focusVisible);
    // Traditional pegbox: point 0 and the front handles hide, the pegbox markers show.
    D.CrosseTrad = true;
    dessine();
    EXPECT_FALSE(mq.trouver(Kind::Pt, 0)->visible);
    EXPECT_FALSE(mq.trouver(Kind::Pt, 11)->visible);
    EXPECT_TRUE(mq.trouver(Kind::cP, 2)->visible);
    EXPECT_FALSE(mq.trouver(Kind::cD, 0)->visible);
}

TEST_F(TopView, TraditionalPegboxDrawsNothingOfTheBodyInFrontOfTheFrontBlock) {
    D.CrosseTrad = true;
    V.AfficheCoupes = 1;
    dessine();
    const double xp = D.PtDX[1];
    for (Couleur c : {couleurElement(13), couleurElement(15)})
        for (const auto &p : lignes(s, c)) EXPECT_GE(std::fmin(p.x1, p.x2), xp - 1e-9);
    const auto flasques = lignes(s, couleurElement(6));
    EXPECT_TRUE(aLigne(flasques, D.PtDX[10], -31, D.PtDX[10] + 330, -3 - 31));
    // The pegbox: one cross line per point after the first, closing segments reach the keybox.
    const auto crosse = lignes(s, couleurElement(20));
    EXPECT_TRUE(finDeLigneA(crosse, D.PtDX[10], 31));
    EXPECT_TRUE(finDeLigneA(crosse, D.PtDX[10], -31));
    EXPECT_TRUE(aLigne(lignes(s, 0), D.CrossePX[1], D.CrossePY[1], D.CrossePX[1], -D.CrossePY[1]));
}

TEST_F(TopView, LidHeightZeroMeetsItsTargetAtOnceAndReturnsTheEnd) {
    setParam(Param::DefHCouvercle, 0);
    dessine();
    EXPECT_NEAR(pointsCouvercle().CouvercleX, D.PtDX[11], 1e-9);
}

TEST_F(TopView, OutlineWiderThanTheTableRadiusStoresNoNaN) {
    D.PtDY[2] = 650;
    D.DepDY[2] = 650;
    dessine();
    for (int i = 0; i <= 12; ++i) EXPECT_TRUE(std::isfinite(D.PtDZ[i])) << i;
}

// The visible half of each tilted wheel face runs in ten pieces a side from
// (X, r) to (X + r sin a, 0) on the axle line. With r = 102.43 the last
// piece's r^2 - u^2 rounds to -3.6e-12: its square root must still end the
// rim on the axle line, not drop the piece.
TEST_F(TopView, EachWheelFaceRimReachesTheAxleLine) {
    D.AxeRayon[4] = 102.43;
    dessine();
    const auto roue = lignes(s, couleurElement(9));
    const double a = D.AngleAxe, X0 = D.PtDX[10] + valD(Def_Axe(1));
    for (int j : {3, 4}) {
        SCOPED_TRACE(j);
        const double r = D.AxeRayon[j], x = X0 + std::cos(a) * D.AxePos[j];
        const double x1 = x + std::sin(a) * r / 10, y1 = std::sqrt(r * r - r * r / 100);
        EXPECT_TRUE(aLigne(roue, x, r, x1, y1)) << "first piece";
        EXPECT_TRUE(aLigne(roue, x, -r, x1, -y1)) << "its mirror";
        int fins = 0;
        for (const auto &p : roue)
            if (std::fabs(p.x2 - (x + std::sin(a) * r)) < 1e-6 && std::fabs(p.y2) < 1e-6 &&
                std::fabs(std::fabs(p.y1) - std::sqrt(r * r - 0.81 * r * r)) < 1e-6)
                ++fins;
        EXPECT_EQ(fins, 2) << "the last piece on each side ends on the axle line";
    }
}

TEST_F(TopView, StringsJackRowsAndTailpieceOnlyWhenAsked) {
    dessine();
    EXPECT_TRUE(lignes(s, couleurElement(5)).empty());
    V.AfficheCordes = 1;
    dessine();
    const auto cordes = lignes(s, couleurElement(5));
    // A string's lateral coordinates appear reversed.
    EXPECT_TRUE(aLigne(cordes, D.CordeAvDX[5], -D.CordeAvY[5], D.CordeChevX[5], -D.CordeChevY[5]));
    // Tailpiece closes on itself, 10 mm narrower than the keybox at the bridge end.
    const double Xb = D.PtDX[10] + 60 + 350;
    EXPECT_TRUE(aLigne(cordes, Xb + 15, 31 - 5, Xb + 15, 5 - 31));
    EXPECT_TRUE(finDeLigneA(cordes, Xb + 15, 31 - 5));
    D.CordeChevX[6] = 0; // an absent string is not drawn
    dessine();
    EXPECT_FALSE(aLigne(lignes(s, couleurElement(5)), D.CordeAvDX[6], -D.CordeAvY[6], 0, -D.CordeChevY[6]));
}

TEST_F(TopView, KeyboxWidthSetsThePegboxHalfWidth) {
    initVueDessus();
    ASSERT_TRUE(setParam(Param::DefLargeurClavier, 71));
    EXPECT_DOUBLE_EQ(D.CrossePY[0], 35.5);
}

// The default design seen from above is a closed body: with the traditional
// pegbox, the outline starts where the front block's face across the keybox ends;
// with the round one, the front contour reaches the keybox half-width in front of
// the nut, and the keybox starts on it.
TEST(TopViewDefault, TheBodyIsClosedAtTheFrontInBothPegboxForms) {
    const std::filesystem::path data = std::filesystem::path(ZEL_SOURCE_DIR) / "data";
    ResetDesign();
    D.CheminInitial = (data / "").string();
    ASSERT_EQ(ChargeConfig((data / "DEFAUT.3d").string()), 0);
    ASSERT_EQ(OuvrirVielleComplete("Defaut.zlm"), 0);
    D.Chargement = 1;
    ASSERT_EQ(CalculeAxeRoue(), 0);
    D.Chargement = 0;
    crochetsDessus() = CrochetsDessus();
    initVueDessus();
    vueEditable(0).marqueurs = Marqueurs();
    RecordingSurface s{1600, 900};
    s.setScale(-200, -200, 700, 400);
    ASSERT_TRUE(D.CrosseTrad);
    calculeConception();
    DE_Dessine(s);
    const double W2 = valD(Param::DefLargeurClavier) / 2;
    const int pc = val(Param::DefPtCale);
    const double xp = D.PtDX[static_cast<std::size_t>(pc)];
    const auto corps = lignes(s, couleurElement(13));
    ASSERT_FALSE(corps.empty());
    // The first piece of the outline and of its mirror start on the block's face ends.
    EXPECT_NEAR(corps[0].x1, xp, 1e-9);
    EXPECT_NEAR(std::fabs(corps[0].y1), W2, 1e-6);
    EXPECT_NEAR(corps[1].x1, xp, 1e-9);
    EXPECT_NEAR(std::fabs(corps[1].y1), W2, 1e-6);
    const auto flancs = lignes(s, couleurElement(1));
    EXPECT_TRUE(finDeLigneA(flancs, xp, W2));
    EXPECT_TRUE(finDeLigneA(flancs, xp, -W2));
    // Nothing of the outline lies outside the keybox in front of the block.
    for (const auto &p : corps) EXPECT_GE(std::fmin(p.x1, p.x2), xp - 1e-9);

    D.CrosseTrad = false;
    s.prims.clear();
    calculeConception();
    DE_Dessine(s);
    EXPECT_GT(D.PtDY[11], W2) << "point 11 lies beyond the keybox half-width";
    const auto &pc2 = pointsCouvercle();
    const Segment avant(D.PtDX[10], 0, D.ArrAX[10], D.ArrAY[10], D.ArrDX[11], D.ArrDY[11], D.PtDX[11], D.PtDY[11]);
    // The outer face's start is on the contour, at the half-width W / 2.
    double t = 0;
    for (double lo = 0, hi = 1, k = 0; k < 60; ++k) {
        t = (lo + hi) / 2;
        (avant.X(t) < pc2.FlasqueExtX ? lo : hi) = t;
    }
    EXPECT_NEAR(avant.Y(t), W2, 1e-3);
    EXPECT_LT(pc2.FlasqueExtX, D.PtDX[11]);
    // The nut box stands behind the front of the keybox.
    const double Xn = D.PtDX[10] + valD(Param::DefDecalSillet);
    EXPECT_LT(pc2.FlasqueIntX, Xn - 5);
}

} // namespace
