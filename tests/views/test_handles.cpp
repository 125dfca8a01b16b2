// Handle editing through the hooks the view widgets call: press, live drag with
// previews, release, drop, the step nudge and the point commands.
#include "geometry/derived_design.h"
#include "platform/recording_surface.h"
#include "state/design_state.h"
#include "top/exemple_dessus.h"
#include "top/top_view.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "views/point_commands.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

struct Edition : ::testing::Test {
    RecordingSurface s{1000, 600};
    std::map<int, std::array<double, 4>> pieces; // visible preview pieces
    int redessins[3] = {0, 0, 0};

    void SetUp() override {
        chargeExempleDessus(false);
        crochetsDessus() = CrochetsDessus();
        for (int o = 0; o < 3; ++o) vueEditable(o) = VueEditable();
        s.setScale(-210, -230, 820, 492);
        setSurfaceVue(0, &s);
        setSurfaceVue(1, &s);
        setSurfaceVue(2, &s);
        enregistreProcedureVue(0, [this](Surface &sf) {
            ++redessins[0];
            DE_Dessine(sf);
        });
        enregistreProcedureVue(1, [this](Surface &) { ++redessins[1]; });
        enregistreProcedureVue(2, [this](Surface &) { ++redessins[2]; });
        for (int o = 0; o < 3; ++o) {
            vueEditable(o).poseLigne = [this, o](int k, double x1, double y1, double x2, double y2) {
                if (o == 0 || o == 1) pieces[k] = {x1, y1, x2, y2};
            };
            vueEditable(o).cacheLigne = [this](int k) { pieces.erase(k); };
        }
        installeEditionPoignees();
        V.OngletCourant = 0;
        DE_Dessine(s);
        redessins[0] = 0;
    }
    void TearDown() override {
        for (int o = 0; o < 3; ++o) {
            setSurfaceVue(o, nullptr);
            enregistreProcedureVue(o, nullptr);
            vueEditable(o) = VueEditable(); // nothing may keep pointing into this fixture
        }
        crochetsEdition() = CrochetsEdition();
    }
    Marqueur &m(int o, const std::string &t, int i) {
        Marqueur *p = vueEditable(o).marqueurs.trouver(t, i);
        EXPECT_TRUE(p) << t << i;
        return *p;
    }
    void presse(int o, const std::string &t, int i, double dx, double dy) {
        Marqueur &k = m(o, t, i);
        crochetsEdition().presse(o, k, k.x + dx, k.y + dy, BoutonGauche, 0);
    }
};

TEST_F(Edition, DraggingAnOutlinePointCarriesItsHandlesAndTheSectionHandle) {
    const double x0 = D.PtDX[2], y0 = D.PtDY[2], dep = D.DepDX[2], arr = D.ArrDY[2], ay = D.ArrAY[2];
    presse(0, Kind::Pt, 2, 0.3, 0.2); // grabbed off its corner
    EXPECT_EQ(V.TypeCourantD, "Pt");
    EXPECT_EQ(V.PtCourantD, 2);
    EXPECT_EQ(lectures().position.rfind("Point  N\xC2\xB0" "2 X = ", 0), 0u);
    EXPECT_EQ(vueEditable(0).focusX, D.PtDX[2]);
    const std::size_t avant = s.prims.size();
    crochetsEdition().deplace(0, x0 + 10.3, y0 + 5.2, BoutonGauche, 0);
    // The grabbed spot stays under the pointer; companions move by the same amount.
    EXPECT_NEAR(m(0, Kind::Pt, 2).x, x0 + 10, 1e-9);
    EXPECT_NEAR(m(0, Kind::Dep, 2).x, dep + 10, 1e-9);
    EXPECT_NEAR(m(0, Kind::Ar, 2).y, arr + 5, 1e-9);
    EXPECT_NEAR(D.ArrAY[2], ay + 5, 1e-9); // live
    EXPECT_EQ(D.PtDX[2], x0);                // stored only at release
    // Two previewed segments, both starting on the moved point; no surface redraw.
    ASSERT_EQ(pieces.size(), 42u);
    EXPECT_NEAR(pieces[1][0], x0 + 10, 1e-9);
    EXPECT_NEAR(pieces[22][1], y0 + 5, 1e-9);
    EXPECT_NEAR(pieces[21][2], D.PtDX[3], 1e-9);
    EXPECT_EQ(s.prims.size(), avant);
    EXPECT_EQ(redessins[0], 0);
    // A move with another button, or no button, does nothing.
    crochetsEdition().deplace(0, x0 + 50, y0, BoutonDroit, 0);
    EXPECT_NEAR(m(0, Kind::Pt, 2).x, x0 + 10, 1e-9);

    crochetsEdition().relache(0, x0 + 10.3, y0 + 5.2, BoutonGauche, 0);
    EXPECT_TRUE(pieces.empty());
    EXPECT_NEAR(D.PtDX[2], x0 + 10, 1e-9);
    EXPECT_NEAR(D.PtDY[2], y0 + 5, 1e-9);
    EXPECT_NEAR(D.DepDX[2], dep + 10, 1e-9);
    EXPECT_NEAR(D.ArrDY[2], arr + 5, 1e-9);
    EXPECT_EQ(redessins[0], 1);
    EXPECT_EQ(m(0, Kind::Pt, 2).x, D.PtDX[2]); // the redraw placed it again
}

TEST_F(Edition, FrontHandleOfPointTenStoresIntoTheRearArrays) {
    presse(0, Kind::Dep, 10, 0, 0);
    crochetsEdition().deplace(0, D.ArrAX[10] + 4, D.ArrAY[10] + 2, BoutonGauche, 0);
    EXPECT_EQ(pieces.size(), 21u); // a single segment, the front contour
    const double x = D.ArrAX[10] + 4, dx = D.DepDX[10];
    crochetsEdition().relache(0, 0, 0, BoutonGauche, 0);
    EXPECT_NEAR(D.ArrAX[10], x, 1e-9);
    EXPECT_EQ(D.DepDX[10], dx);
}

TEST_F(Edition, ReleaseOfAProfilePointAboveElevenStoresNothing) {
    Marqueur &p = vueEditable(1).marqueurs.obtenir(Kind::Pt, 12);
    p.visible = true;
    const Design avant = D;
    crochetsEdition().presse(1, p, 0, 0, BoutonGauche, 0);
    crochetsEdition().deplace(1, 5, 5, BoutonGauche, 0);
    crochetsEdition().relache(1, 5, 5, BoutonGauche, 0);
    EXPECT_EQ(redessins[1], 0);
    EXPECT_EQ(D.PtPZ, avant.PtPZ);
    EXPECT_EQ(D.PtDX, avant.PtDX);
    EXPECT_EQ(D.DepAZ, avant.DepAZ);
}

TEST_F(Edition, DroppedWheelCoverHandles) {
    // k3 in the top view: only its X changes.
    const double y = D.PtDY[12];
    presse(0, Kind::CR, 3, 1, 1);
    crochetsEdition().relache(0, 401, 51, BoutonGauche, 0);
    EXPECT_NEAR(D.PtDX[12], 400, 1e-9);
    EXPECT_EQ(D.PtDY[12], y);
    EXPECT_EQ(redessins[0], 1);
    // k0 and k4 share one lateral position.
    presse(0, Kind::CR, 0, 0, 0);
    crochetsEdition().relache(0, 360, 7, BoutonGauche, 0);
    EXPECT_EQ(D.PtPY[12], 7);
    EXPECT_EQ(D.DepPY[12], 7);
    // A pegbox point moves its handles sideways with it.
    D.CrosseTrad = true;
    DE_Dessine(s);
    const double a = D.CrosseAY[1], x = D.CrossePX[1];
    presse(0, Kind::cP, 1, 0, 0);
    crochetsEdition().relache(0, x + 30, D.CrossePY[1] + 2, BoutonGauche, 0);
    EXPECT_NEAR(D.CrosseAY[1], a + 2, 1e-9);
    EXPECT_EQ(D.CrossePX[1], x);
}

TEST(Petitpas, MovesAlongOneAxisTowardsTheClickTiesGoHorizontal) {
    struct Cas {
        double X, Y;
        double nx, ny;
    } cas[] = {
        {-10, 0, 9, 0},  // left
        {20, 3, 11, 0},  // right
        {10, 3, 10, 1},  // straight below
        {1, -10, 10, -1}, // above (y grows downward)
        {1, 10, 10, 1},  // below
        {-5, -5, 9, 0},  // upper left at equal distances: left, not up
        {15, 5, 11, 0},  // lower right tie: right
        {10, 0, 9, 0},   // on the node itself: left
    };
    for (const auto &c : cas) {
        double nx, ny;
        petitpas(10, 0, c.X, c.Y, 1, nx, ny);
        EXPECT_EQ(nx, c.nx) << c.X << "," << c.Y;
        EXPECT_EQ(ny, c.ny) << c.X << "," << c.Y;
    }
}

TEST_F(Edition, NudgeStepsAndWhatMoves) {
    EXPECT_EQ(pasDuClic(0, BoutonGauche, 0), 1);
    EXPECT_EQ(pasDuClic(1, BoutonDroit, 0), 5);
    EXPECT_EQ(pasDuClic(0, BoutonGauche, ModShift), 0.1);
    EXPECT_EQ(pasDuClic(0, BoutonMilieu, 0), 0);
    V.ZoomA = 0.75;
    EXPECT_NEAR(pasDuClic(2, BoutonGauche, 0), 0.5 / 0.75, 1e-12);
    EXPECT_NEAR(pasDuClic(2, BoutonDroit, 0), 2.5 / 0.75, 1e-12);
    EXPECT_EQ(pasDuClic(2, BoutonDroit, ModShift), 0.1);

    // Top "Pt": the point and both its handles move.
    V.TypeCourantD = "Pt";
    V.PtCourantD = 2;
    const double x = D.PtDX[2], d = D.DepDX[2], a = D.ArrDX[2], y = D.PtDY[2];
    crochetsEdition().clicSurface(0, x + 100, y, BoutonDroit, 0);
    EXPECT_EQ(D.PtDX[2], x + 5);
    EXPECT_EQ(D.DepDX[2], d + 5);
    EXPECT_EQ(D.ArrDX[2], a + 5);
    crochetsEdition().clicSurface(0, 0, 0, BoutonMilieu, 0); // middle: nothing
    EXPECT_EQ(D.PtDX[2], x + 5);
    // Top "cA": only its Y.
    V.TypeCourantD = "cA";
    V.PtCourantD = 1;
    const double ax = D.CrosseAX[1], ay = D.CrosseAY[1];
    EXPECT_TRUE(nudgeCourant(0, ax - 50, ay, 1)); // a click on the left moves nothing sideways
    EXPECT_EQ(D.CrosseAX[1], ax);
    EXPECT_TRUE(nudgeCourant(0, ax, ay + 50, 0.1));
    EXPECT_NEAR(D.CrosseAY[1], ay + 0.1, 1e-12);
    // Profile point 10 moves its height and the section handle's.
    V.TypeCourantP = "Pt";
    V.PtCourantP = 10;
    const double z = D.PtDZ[10], az = D.ArrAZ[10];
    EXPECT_TRUE(nudgeCourant(1, D.PtDX[10], z - 40, 1));
    EXPECT_EQ(D.PtDZ[10], z - 1);
    EXPECT_EQ(D.ArrAZ[10], az - 1);
    // Profile point 11: its marker stands on (PtDX, PtDZ)(11); a click level with
    // it on the right moves it right, whatever the profile height PtPZ(11) holds.
    V.TypeCourantP = "Pt";
    V.PtCourantP = 11;
    D.PtPZ[11] = D.PtDZ[11] + 45;
    const double x11 = D.PtDX[11];
    EXPECT_TRUE(nudgeCourant(1, x11 + 10, D.PtDZ[11], 1));
    EXPECT_DOUBLE_EQ(D.PtDX[11], x11 + 1);
    // Rear "Pt": the point's half-width returns to 0.
    V.TypeCourantA = "Pt";
    V.PtCourantA = 10;
    D.PtDY[10] = 3;
    EXPECT_TRUE(nudgeCourant(2, 50, D.PtDZ[10], 1));
    EXPECT_EQ(D.PtDY[10], 0);
}

struct Commandes : Edition {};

TEST_F(Commandes, AddAPointBeyondTheLastUpToTen) {
    const double x = D.PtDX[4];
    ASSERT_TRUE(Cde_Pointplus());
    EXPECT_EQ(D.NbPts, 5);
    EXPECT_EQ(D.PtDX[5], x + 20);
    EXPECT_EQ(D.DepDY[5], -20);
    EXPECT_EQ(D.ArrPZ[5], 30);
    EXPECT_EQ(paramMax(Param::DefPtCale), 5);
    EXPECT_TRUE(vueEditable(1).marqueurs.trouver(Kind::Ar, 5));
    D.NbPts = 9;
    const Design avant = D;
    EXPECT_FALSE(Cde_Pointplus());
    EXPECT_EQ(D.NbPts, 9);
    EXPECT_EQ(D.PtDX, avant.PtDX);
    EXPECT_EQ(D.PtDX[10], avant.PtDX[10]); // point 10 is never an outline slot
}

TEST_F(Commandes, RemovingPointTwoShiftsThePointsBehindDown) {
    ASSERT_EQ(D.NbPts, 4);
    calculeConception(); // the drops and point 11 as any edit leaves them
    const Design avant = D;
    V.TypeCourantD = "Dép";
    V.PtCourantD = 2;
    ASSERT_TRUE(CDE_PointMoins());
    EXPECT_EQ(D.NbPts, 3);
    for (int a = 0; a < 24; ++a) {
        if (a == 0 || a == 1) continue; // PtPX, PtPY are rebuilt
        EXPECT_EQ(D.contour(a)[2], const_cast<Design &>(avant).contour(a)[3]) << a;
        EXPECT_EQ(D.contour(a)[1], const_cast<Design &>(avant).contour(a)[1]) << a;
    }
    EXPECT_EQ(D.PtDX[3], avant.PtDX[4]);
    EXPECT_EQ(D.PtPX[2], D.PtDX[2]);
    EXPECT_EQ(D.PtPY[2], 0);
    EXPECT_EQ(D.PtDZ[3], 0);
    EXPECT_EQ(V.TypeCourantD, "Pt");
    EXPECT_EQ(paramMax(Param::DefPtCale), 3);
    DE_Dessine(s);
    EXPECT_FALSE(vueEditable(0).marqueurs.trouver(Kind::Pt, 4));
}

TEST_F(Commandes, RemoveActsOnlyOnAnOutlineHandleAndNeverPointZeroOrTheLastSegment) {
    const Design avant = D;
    struct Cas {
        const char *type;
        int index;
    } refus[] = {{"CR", 3}, {"cA", 1}, {"Pt", 0}, {"Pt", 10}, {"Ar", 11}};
    for (const auto &c : refus) {
        V.TypeCourantD = c.type;
        V.PtCourantD = c.index;
        EXPECT_FALSE(CDE_PointMoins()) << c.type << c.index;
        EXPECT_EQ(D.NbPts, 4);
        EXPECT_EQ(D.PtDX, avant.PtDX);
    }
    D.NbPts = 1;
    V.TypeCourantD = "Pt";
    V.PtCourantD = 1;
    EXPECT_FALSE(CDE_PointMoins());
    EXPECT_EQ(D.NbPts, 1);
}

TEST_F(Commandes, CurrentHandlesThatNoLongerExistReturnToTheStartUpHandle) {
    V.TypeCourantP = "Ar";
    V.PtCourantP = 4;
    V.TypeCourantA = "Dép";
    V.PtCourantA = 4;
    V.TypeCourantD = "Pt";
    V.PtCourantD = 4;
    ASSERT_TRUE(CDE_PointMoins()); // removes point 4, the last
    EXPECT_EQ(V.PtCourantP, 3);
    EXPECT_EQ(V.PtCourantA, 3);
    // A change of the pegbox or of a bridge point count, from whatever path,
    // resets the handles it takes away; no redraw is needed for that.
    V.TypeCourantD = "cA";
    V.PtCourantD = 2;
    ASSERT_TRUE(setParam(Param::Def_Crosse, 3));
    EXPECT_EQ(V.TypeCourantD, "cA") << "point 2 of a three-point pegbox exists";
    ASSERT_TRUE(setParam(Param::Def_Crosse, 2));
    EXPECT_EQ(V.TypeCourantD, "cA") << "the pegbox handle slides to the last pegbox point";
    EXPECT_EQ(V.PtCourantD, 1);
    V.TypeCourantD = "cD";
    V.PtCourantD = 1;
    D.NbPts = 3;
    V.TypeCourantP = "Pt";
    V.PtCourantP = 4;
    verifieCourants();
    EXPECT_EQ(V.TypeCourantD, "cD") << "point 1 of a two-point pegbox exists";
    EXPECT_EQ(V.TypeCourantP, "Pt");
    EXPECT_EQ(V.PtCourantP, 1) << "an outline point that is gone returns to the start-up handle";
    V.TypeCourantA = "àP"; // point 5 of bridge outline 1
    V.PtCourantA = 25;
    ASSERT_TRUE(setParam(Def_a(1), 5));
    EXPECT_EQ(V.PtCourantA, 25);
    ASSERT_TRUE(setParam(Def_a(1), 3));
    EXPECT_EQ(V.TypeCourantA, "Dép");
    EXPECT_EQ(V.PtCourantA, 1);
    DE_Dessine(s); // the read-out never reads a removed marker
    EXPECT_FALSE(vueEditable(0).marqueurs.trouver(Kind::cA, 2));
}

TEST_F(Commandes, Alignments) {
    V.TypeCourantD = "Ar";
    V.PtCourantD = 2;
    ASSERT_TRUE(Cde_AlignH());
    EXPECT_EQ(D.ArrDY[2], D.PtDY[2]);
    ASSERT_TRUE(CDE_AlignV());
    EXPECT_EQ(D.ArrDX[2], D.PtDX[2]);
    // Straightening puts both handles of the segment on its chord, at the thirds.
    V.TypeCourantD = "Dép";
    V.PtCourantD = 1;
    ASSERT_TRUE(Cde_AlignPt());
    EXPECT_NEAR(D.DepDX[1], (D.PtDX[2] + 2 * D.PtDX[1]) / 3, 1e-12);
    EXPECT_NEAR(D.ArrDY[2], (2 * D.PtDY[2] + D.PtDY[1]) / 3, 1e-12);
    // No segment beyond the outline, and in the top view no handle of the last
    // point names one either.
    const Design avant = D;
    for (const char *t : {"Dép", "Ar", "Pt"}) {
        V.TypeCourantD = t;
        V.PtCourantD = D.NbPts;
        EXPECT_FALSE(Cde_AlignPt()) << t;
        EXPECT_EQ(D.DepDX, avant.DepDX) << t;
        EXPECT_EQ(D.ArrDX, avant.ArrDX) << t;
        EXPECT_EQ(D.DepDY, avant.DepDY) << t;
    }
}

TEST_F(Commandes, SmoothingKeepsLengthsAndLeavesZeroLengthHandlesAlone) {
    V.TypeCourantD = "Pt";
    V.PtCourantD = 3;
    const double la = std::hypot(D.ArrDX[3] - D.PtDX[3], D.ArrDY[3] - D.PtDY[3]);
    D.DepDX[3] = D.PtDX[3] + 30;
    D.DepDY[3] = D.PtDY[3];
    ASSERT_TRUE(Cde_AlignCTRL());
    EXPECT_NEAR(D.ArrDX[3], D.PtDX[3] - la, 1e-9);
    EXPECT_NEAR(D.ArrDY[3], D.PtDY[3], 1e-9);
    // The handle that gives the direction on its point: nothing changes.
    D.DepDX[3] = D.PtDX[3];
    D.DepDY[3] = D.PtDY[3];
    const Design avant = D;
    EXPECT_FALSE(Cde_AlignCTRL());
    EXPECT_EQ(D.ArrDX, avant.ArrDX);
    EXPECT_EQ(D.ArrDY, avant.ArrDY);
    for (int i = 0; i <= 12; ++i) EXPECT_TRUE(std::isfinite(D.ArrDX[i]) && std::isfinite(D.DepDX[i]));
    // The moving handle on its point stays there.
    V.TypeCourantD = "Ar";
    D.DepDX[3] = D.PtDX[3];
    D.ArrDX[3] = D.PtDX[3] - 10;
    ASSERT_TRUE(Cde_AlignCTRL());
    EXPECT_EQ(D.DepDX[3], D.PtDX[3]);
    EXPECT_EQ(D.DepDY[3], D.PtDY[3]);
}

} // namespace
