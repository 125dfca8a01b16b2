// The rear view of the default design checked against what it claims to show:
// the keys seen from the rear at the heights of the first and last lower keys,
// the wheel cover through its eight control points, and the shell followed along
// the keel by the rear block's ray curve.
#include "geometry/derived_design.h"
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "keyboard/keyboard_geometry.h"
#include "platform/recording_surface.h"
#include "rear/rear_view.h"
#include "rear/shell_template.h"
#include "state/design_state.h"
#include "top/top_view.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "geometry/outline_curve.h"
#include "views/redraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

bool joint(const std::vector<Primitive> &v, double x1, double y1, double x2, double y2, double tol = 1e-6) {
    auto pres = [tol](double a, double b) { return std::fabs(a - b) < tol; };
    for (const auto &p : v)
        if ((pres(p.x1, x1) && pres(p.y1, y1) && pres(p.x2, x2) && pres(p.y2, y2)) ||
            (pres(p.x1, x2) && pres(p.y1, y2) && pres(p.x2, x1) && pres(p.y2, y1)))
            return true;
    return false;
}

std::vector<Primitive> lignes(const RecordingSurface &s, Couleur c, StyleTrait st) {
    std::vector<Primitive> r;
    for (const auto &p : s.prims)
        if (p.kind == Primitive::Line && p.couleur == c && p.style == st) r.push_back(p);
    return r;
}

struct ArriereDefaut : ::testing::Test {
    RecordingSurface s{1000, 700};
    void SetUp() override {
        const std::filesystem::path data = std::filesystem::path(ZEL_SOURCE_DIR) / "data";
        ResetDesign();
        D.CheminInitial = (data / "").string();
        ASSERT_EQ(OuvrirVielleComplete("Defaut.zlm"), 0);
        D.Chargement = 1;
        ASSERT_EQ(CalculeAxeRoue(), 0);
        calculeConception(); // the strings' slope and the cover, as a load leaves them
        for (std::size_t k = 0; k < D.CouleurElt.size(); ++k)
            D.CouleurElt[k] = static_cast<double>(100 + k);
        vueEditable(OngletArriere).marqueurs = Marqueurs();
        setSurfaceVue(OngletArriere, nullptr);
        s.setScale(-150, -120, 300, 240);
    }
    void dessine() {
        s.prims.clear();
        AR_Dessine(s);
    }
};
} // namespace

// Seen from the rear the keys show between the bottom of the first lower key's
// front corner and the top of the last lower key's back corner, both taken on the
// keys hanging below the lid along the melody string.
TEST_F(ArriereDefaut, KeysSeenFromTheRearSpanTheFirstAndLastLowerKeys) {
    for (int k = 0; k < 30; ++k)
        D.LargTouche(k) = 0.5 * (k % 3);
    dessine();
    const double A = std::atan((valD(Param::DefHChevalet) - valD(Param::DefHSillet)) / (D.RecClavier.C[4] / 2));
    const double Lv = valD(Param::DefC_LV) / 2, Hk = valD(Param::DefC_H) / 10;
    const double haut = valD(Param::DefC_Het) / 2 + Hk + valD(Param::DefC_HSC) / 2; // a lower key's top
    const double Zc = D.PtDZ[10] + valD(Param::DefHCouvercle);
    // A point u along the string from the nut and v below the lid line, in depth.
    auto z = [&](double u, double v) { return Zc + v * std::cos(A) - u * std::sin(A); };
    int premiere = -1, derniere = -1;
    for (int k = 0; k < val(Param::DefC_NbNotes); ++k)
        if (NomNote(1 + k + val(Param::DefC_Nom)).back() != '#') {
            if (premiere < 0) premiere = k;
            derniere = k;
        }
    ASSERT_GE(premiere, 0);
    ASSERT_GT(derniere, premiere);
    auto tangente = [&](int k) { return Lv * (1 - std::pow(2.0, -(k + 1) / 12.0)); };
    auto demi = [&](int k) { return (D.LargTouche(k) + valD(Param::DefC_L) / 10) / 2; };
    const double z1 = z(tangente(premiere) - demi(premiere), haut + Hk);
    const double z2 = z(tangente(derniere) + demi(derniere), haut);
    const double W = valD(Param::DefLargeurClavier);
    const double xb = -W / 2 + valD(Param::DefC_LC) + valD(Param::DefC_P) / 10;
    const auto pointilles = lignes(s, 0, StyleTrait::Pointille);
    for (double zz : {z1, z2, z2 + Hk})
        EXPECT_TRUE(joint(pointilles, -W / 2, zz, W / 2, zz)) << zz;
    bool boite = false;
    for (const Primitive &p : s.of(Primitive::Box))
        boite = boite || (std::fabs(p.x1 - W / 2) < 1e-6 && std::fabs(p.y1 - z1) < 1e-6 &&
                          std::fabs(p.x2 - xb) < 1e-6 && std::fabs(p.y2 - z2) < 1e-6);
    EXPECT_TRUE(boite);
    EXPECT_TRUE(joint(lignes(s, 0, StyleTrait::Plein), W / 2, z2 + Hk, xb, z2 + Hk));
}

// The wheel cover: curve 1 from k0 through k1 and k2 to k3, curve 2 from k4
// through k5 and k6 to k7, each drawn mirrored, with the dotted handle lines.
TEST_F(ArriereDefaut, WheelCoverRunsThroughItsEightControlPoints) {
    // Eight distinct points, so that any two swapped show.
    D.ArrPY[12] += 3;
    D.DepAY[12] -= 4;
    D.ArrDY[12] += 5;
    D.ArrAY[12] -= 6;
    D.DepDY[12] += 2;
    dessine();
    struct P {
        double y, z;
    };
    const P k[8] = {{D.PtPY[12], D.PtPZ[12]}, {D.ArrPY[12], D.ArrPZ[12]}, {D.ArrDY[12], D.ArrDZ[12]},
                    {D.PtDY[12], D.PtDZ[12]}, {D.DepPY[12], D.DepPZ[12]}, {D.DepAY[12], D.DepAZ[12]},
                    {D.ArrAY[12], D.ArrAZ[12]}, {D.DepDY[12], D.DepDZ[12]}};
    const auto cache = lignes(s, couleurElement(11), StyleTrait::Plein);
    for (int c = 0; c < 2; ++c) {
        const P *q = k + 4 * c;
        const Segment seg(q[0].y, q[0].z, q[1].y, q[1].z, q[2].y, q[2].z, q[3].y, q[3].z, D.FacteurBezier);
        const auto e = echantillons(seg, 0.02, 1.02);
        ASSERT_EQ(e.size(), 51u);
        EXPECT_NEAR(e.front().x, q[0].y, 1e-9);
        for (std::size_t j = 1; j < e.size(); ++j)
            for (double sg : {1.0, -1.0})
                EXPECT_TRUE(joint(cache, sg * e[j - 1].x, e[j - 1].y, sg * e[j].x, e[j].y))
                    << "curve " << c + 1 << " piece " << j << " side " << sg;
    }
    const auto poignees = lignes(s, 0, StyleTrait::Pointille);
    for (auto [a, b] : {std::pair{1, 0}, std::pair{2, 3}, std::pair{5, 4}, std::pair{6, 7}})
        EXPECT_TRUE(joint(poignees, k[a].y, k[a].z, k[b].y, k[b].z)) << a << "-" << b;
}

// Straight down the centre line the shell is the keel: the ray curve there must
// give, at each depth of the tail, the X where the profile's last segments reach
// that depth.
TEST_F(ArriereDefaut, ShellRayStraightDownFollowsTheKeelToTheTail) {
    const int N = D.NbPts;
    ASSERT_GE(N, 3);
    for (int k : {N - 2, N - 1})
        ASSERT_NEAR(D.PtPY[k], 0, 1e-9) << "the sections end on the centre line";
    // The keel leaves point N - 1 rising towards the tail, so that its handle has
    // a depth of its own to carry along the ray.
    D.DepPZ[N - 1] = D.PtPZ[N - 1] - 12;
    // The keel's last two segments, as the profile draws them.
    const Segment avant(D.PtPX[N - 2], D.PtPZ[N - 2], D.DepPX[N - 2], D.DepPZ[N - 2], D.ArrPX[N - 1],
                        D.ArrPZ[N - 1], D.PtPX[N - 1], D.PtPZ[N - 1], D.FacteurBezier);
    const Segment queue(D.PtPX[N - 1], D.PtPZ[N - 1], D.DepPX[N - 1], D.DepPZ[N - 1], D.ArrAX[N], D.ArrAZ[N],
                        D.PtDX[N], 0, D.FacteurBezier);
    // Where a segment whose depth runs monotonically reaches depth z.
    auto xA = [](const Segment &seg, double z) {
        double lo = 0, hi = 1;
        const bool descend = seg.Y(1) > seg.Y(0);
        for (int n = 0; n < 60; ++n) {
            const double t = (lo + hi) / 2;
            ((seg.Y(t) < z) == descend ? lo : hi) = t;
        }
        return seg.X((lo + hi) / 2);
    };
    const double zq = D.PtPZ[N - 1];
    ASSERT_GT(zq, 20);
    int vus = 0;
    for (double f : {0.2, 0.5, 0.8}) {
        const double z = f * zq;
        // The segment before the tail must not reach that depth, or the search would stop there.
        const double z0 = avant.Y(0), z1 = avant.Y(1);
        if (z > std::min(z0, z1) && z < std::max(z0, z1)) continue;
        EXPECT_NEAR(CourbeCoqueKal(1e-6, z), xA(queue, z), 0.05) << "depth " << z;
        ++vus;
    }
    EXPECT_GE(vus, 2);
}
