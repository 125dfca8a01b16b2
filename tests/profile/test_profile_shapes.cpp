// The profile of the default design checked against what it draws: the pegbox
// outline through its own handles to the keybox front, the keybox side as long
// as the slider says and parallel to the melody string, and the tailpiece's corners.
#include "geometry/derived_design.h"
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "platform/recording_surface.h"
#include "profile/profile_view.h"
#include "state/design_state.h"
#include "top/top_view.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "geometry/outline_curve.h"
#include "views/redraw.h"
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

// Whether some line of v joins (x1, y1) to (x2, y2), either way round.
bool joint(const std::vector<Primitive> &v, double x1, double y1, double x2, double y2, double tol = 1e-6) {
    auto pres = [tol](double a, double b) { return std::fabs(a - b) < tol; };
    for (const auto &p : v)
        if ((pres(p.x1, x1) && pres(p.y1, y1) && pres(p.x2, x2) && pres(p.y2, y2)) ||
            (pres(p.x1, x2) && pres(p.y1, y2) && pres(p.x2, x1) && pres(p.y2, y1)))
            return true;
    return false;
}

struct ProfilFormes : ::testing::Test {
    RecordingSurface s{1400, 800};
    void SetUp() override {
        const std::filesystem::path data = std::filesystem::path(ZEL_SOURCE_DIR) / "data";
        ResetDesign();
        crochetsDessus() = CrochetsDessus();
        initVueDessus();
        initVueProfil();
        D.CheminInitial = (data / "").string();
        ASSERT_EQ(ChargeConfig((data / "DEFAUT.3d").string()), 0);
        ASSERT_EQ(OuvrirVielleComplete("Defaut.zlm"), 0);
        CalculeAxeRoue();
        D.Chargement = 0;
        vueEditable(1).marqueurs = Marqueurs();
        valeursProfil() = ValeursProfil();
        ProfilRetourne = 0;
        for (std::size_t k = 0; k < D.CouleurElt.size(); ++k)
            D.CouleurElt[k] = static_cast<double>(100 + k);
        s.setScale(-200, -200, 700, 400);
    }
    void TearDown() override { setSurfaceVue(OngletProfil, nullptr); }
    void dessine() {
        s.prims.clear();
        calculeConception();
        PR_Dessine(s);
    }
};
} // namespace

// Pegbox segment k runs from point k with its own handle A(k) to point k + 1 with
// the handle D(k + 1); the last one closes on point 10 with point 10's handle on
// the keybox side. Every sample of each drawn piece is where that curve says.
TEST_F(ProfilFormes, PegboxOutlineFollowsEachPointsOwnHandles) {
    ASSERT_TRUE(D.CrosseTrad);
    // Handles that point elsewhere than their neighbours', so a swap would show.
    D.ArrAX[10] = D.ArrDX[10] + 25;
    D.ArrAZ[10] = D.ArrDZ[10] - 20;
    dessine();
    const int m = val(Param::Def_Crosse);
    ASSERT_GE(m, 3);
    const auto crosse = lignes(s, couleurElement(20));
    for (int k = 0; k < m; ++k) {
        const bool dernier = k == m - 1;
        // The departure handle of point k is not its arrival handle mirrored.
        ASSERT_GT(std::hypot(D.CrosseAX[k] - D.CrosseDX[k], D.CrosseAZ[k] - D.CrosseDZ[k]), 1) << k;
        const Segment seg(D.CrossePX[k], D.CrossePZ[k], D.CrosseAX[k], D.CrosseAZ[k],
                          dernier ? D.ArrDX[10] : D.CrosseDX[k + 1], dernier ? D.ArrDZ[10] : D.CrosseDZ[k + 1],
                          dernier ? D.PtDX[10] : D.CrossePX[k + 1], dernier ? D.PtDZ[10] : D.CrossePZ[k + 1],
                          D.FacteurBezier);
        const auto e = echantillons(seg, 0.04, 1.02);
        ASSERT_GE(e.size(), 26u);
        for (std::size_t j = 1; j < e.size(); ++j)
            EXPECT_TRUE(joint(crosse, e[j - 1].x, e[j - 1].y, e[j].x, e[j].y, 1e-6))
                << "segment " << k << " piece " << j;
    }
}

// The keybox side's top edge runs from point 10 along the melody string for the
// side's length; its back edge comes down from there to the soundboard at point 1
// plus the "bottom" slider.
TEST_F(ProfilFormes, KeyboxSideIsAsLongAsItsSliderAndParallelToTheString) {
    for (int h : {int{val(Param::DefHChevalet)}, val(Param::DefHChevalet) + 15}) {
        ASSERT_TRUE(setParam(Param::DefHChevalet, h));
        dessine();
        const double X10 = D.PtDX[10], Z10 = D.PtDZ[10], Lf = valD(Param::DefLgrFlasque);
        const double Xs = X10 + valD(Param::DefDecalSillet), L = valD(Param::DefC_LV) / 2;
        const double hS = valD(Param::DefHSillet), hC = valD(Param::DefHChevalet);
        // The melody string as drawn, from the nut apex to the bridge apex.
        const auto cordes = lignes(s, couleurElement(5));
        ASSERT_TRUE(joint(cordes, Xs, -hS, Xs + L, -hC));
        const double ux = L / std::hypot(L, hC - hS), uz = -(hC - hS) / std::hypot(L, hC - hS);
        const double Tx = X10 + Lf * ux, Tz = Z10 + Lf * uz;
        const auto flasque = lignes(s, couleurElement(6));
        EXPECT_TRUE(joint(flasque, X10, Z10, Tx, Tz, 1e-6)) << h;
        EXPECT_TRUE(joint(flasque, Tx, Tz, D.PtDX[1] + valD(Param::DefBasdeFlasque), 0, 1e-6)) << h;
    }
}

// The tailpiece: a 10 mm band from 15 mm behind the bridge to 2 mm and 27 mm
// before the tail, along the line from the bridge apex to the tail point, closed
// down to the soundboard at its rear.
TEST_F(ProfilFormes, TailpieceHasItsCornersWhereTheBridgeAndTheTailPutThem) {
    dessine();
    const int N = D.NbPts;
    const double XN = D.PtDX[N], ZN = D.PtDZ[N];
    const double hC = valD(Param::DefHChevalet);
    const double Xb = D.PtDX[10] + valD(Param::DefDecalSillet) + valD(Param::DefC_LV) / 2;
    const double pente = (ZN + hC) / (XN - Xb); // down from the apex (Xb, -hC) to (XN, ZN)
    const double Q = Xb + 15;
    auto bord = [&](double x, double dessous) { return -hC + dessous + pente * (x - Q); };
    const auto c0 = lignes(s, couleurElement(0));
    struct Arete {
        double x1, z1, x2, z2;
    } aretes[] = {
        {Q, bord(Q, 2), Q, bord(Q, 12)},
        {Q, bord(Q, 12), XN - 27, bord(XN - 27, 12)},
        {XN - 27, bord(XN - 27, 12), XN - 27, 0},
        {Q, bord(Q, 2), XN - 2, bord(XN - 2, 2)},
        {XN - 2, bord(XN - 2, 2), XN - 2, 0},
        {XN - 2, 0, XN - 27, 0},
    };
    for (const Arete &a : aretes)
        EXPECT_TRUE(joint(c0, a.x1, a.z1, a.x2, a.z2, 1e-6)) << a.x1 << "," << a.z1 << " - " << a.x2 << "," << a.z2;
    // The after-length runs down the same line to the tailpiece's front.
    EXPECT_TRUE(joint(lignes(s, couleurElement(5)), Xb, -hC, Q, -hC + 15 * pente, 1e-6));
}
