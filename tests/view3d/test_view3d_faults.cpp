// The 3D items checked against the instrument they claim to draw: axle parts on a
// tilted axis, rim arcs over the top of the wheel, the bottom rib boundary on the
// keel, the round pegbox's neck on its rays, and the keys where the keyboard puts them.
#include "fixture_3d.h"
#include "keyboard/keyboard_geometry.h"
#include "view3d/body3d.h"
#include "view3d/keybox3d.h"
#include "view3d/projection.h"
#include "view3d/wheel3d.h"

#include <cmath>
#include <numbers>
#include <set>

using namespace f3d;

namespace {
constexpr double kDeg = std::numbers::pi / 180;

class Vue3DFautes : public ::testing::Test {
  protected:
    void SetUp() override { chargeDefaut(); }
    std::vector<Seg> observe(void (*f)(Vue3D &), char code = '0') {
        std::vector<Seg> r;
        RecordingSurface s(1400, 900);
        s.setScale(-300, -300, 1400, 900);
        Vue3D v(s, 0, 0, 0);
        v.CodeClavier = code;
        v.observateur = [&r](const P3 &a, const P3 &b, Couleur c) { r.push_back({a, b, c}); };
        f(v);
        return r;
    }
};

// A point in the axle's own terms: position along the axis, distance from it, and
// the angle about it (0 level with the axis on the +Y side, 90 on top).
struct SurAxe {
    double p, rayon, theta;
};
SurAxe surAxe(const P3 &q) {
    // The axis passes through the axle's reference point, point 10 + Def_Axe(1)
    // along and Def_Axe(2) / 2 deep, and runs down at AngleAxe towards the tail.
    const double X0 = D.PtDX[10] + valD(Param::Def_Axe1), Az = valD(Param::Def_Axe2) / 2;
    const double ca = std::cos(D.AngleAxe), sa = std::sin(D.AngleAxe);
    const double dx = q.x - X0, dz = q.z - Az;
    const double radial = -dx * sa + dz * ca; // below the axis
    return {dx * ca + dz * sa, std::hypot(radial, q.y), std::atan2(-radial, q.y) / kDeg};
}
} // namespace

// The eight parts of the axle as D3_AxeRoue draws them on a tilted axle: each a
// cone about the axis from its start radius to its end radius, with its own
// number of generators and rings, in its own colour; then the wheel in black.
TEST_F(Vue3DFautes, AxleAndWheelPartsAreTheirConesAboutATiltedAxis) {
    D.AngleAxe = 0.12;
    D.AxeRayon[0] = 99; // part 1 is a cylinder of AxeRayon(1), whatever this says
    const auto &P = D.AxePos;
    const auto &R = D.AxeRayon;
    const Couleur axe = couleurElement(10), roue = couleurElement(9);
    struct Partie {
        double p0, p1, r0, r1;
        int anneaux, generatrices;
        Couleur c;
    } parties[8] = {
        {P[0], P[1], R[1], R[1], 5, 10, axe},   {P[1], P[2], R[2], R[2], 9, 10, axe},
        {P[2], P[3], R[2], R[3], 8, 30, roue},  {P[3], P[4], R[3], R[4], 6, 30, roue},
        {P[4], P[5], R[4], R[5], 8, 30, roue},  {P[5], P[6], R[6], R[6], 9, 10, axe},
        {P[6], P[7], R[7], R[7], 9, 10, axe},   {P[7], P[8], R[8], R[8], 11, 10, axe},
    };
    const auto v = observe(D3_AxeRoue);
    std::size_t j = 0;
    for (int q = 0; q < 8; ++q) {
        const Partie &t = parties[q];
        ASSERT_GT(t.p1, t.p0) << "part " << q + 1 << " has a length in the default design";
        // Each generator, then the chord of each ring between two generators.
        const std::size_t nb = static_cast<std::size_t>(t.generatrices * (t.anneaux + 1));
        ASSERT_LE(j + nb, v.size()) << "part " << q + 1;
        std::set<long> anneaux;
        for (std::size_t k = j; k < j + nb; ++k) {
            EXPECT_EQ(v[k].c, t.c) << "part " << q + 1;
            for (const P3 &pt : {v[k].a, v[k].b}) {
                const SurAxe a = surAxe(pt);
                const double f = (a.p - t.p0) / (t.p1 - t.p0);
                ASSERT_GE(f, -1e-9) << "part " << q + 1;
                ASSERT_LE(f, 1 + 1e-9) << "part " << q + 1;
                EXPECT_NEAR(a.rayon, t.r0 + f * (t.r1 - t.r0), 1e-9) << "part " << q + 1 << " at " << a.p;
                anneaux.insert(std::lround(f * 1e6));
            }
        }
        EXPECT_EQ(anneaux.size(), static_cast<std::size_t>(t.anneaux)) << "part " << q + 1;
        j += nb;
    }
    ASSERT_LT(j, v.size());
    for (; j < v.size(); ++j)
        EXPECT_EQ(v[j].c, 0u) << "the wheel through the soundboard";
}

// Each face's rim arc climbs from where the rim meets the soundboard in 2-degree
// steps up to 92 degrees: over the top of the wheel.
TEST_F(Vue3DFautes, RimArcsRunOverTheTopOfTheWheel) {
    // A deep axle, so that the rim meets the soundboard below its top.
    ASSERT_TRUE(setParam(Param::Def_Axe2, 80));
    for (double a : {0.0, 0.08}) {
        D.AngleAxe = a;
        const auto v = observe(D3_Rouebis);
        const double pf[2] = {D.AxePos[3], D.AxePos[4]}, rf[2] = {D.AxeRayon[3], D.AxeRayon[4]};
        for (int f = 0; f < 2; ++f) {
            double haut = -1e9;
            int n = 0;
            // ligneMiroir draws each piece, then its mirror: the pieces are the even ones.
            for (std::size_t k = 0; k < v.size(); k += 2) {
                const SurAxe s = surAxe(v[k].b);
                if (std::fabs(s.p - pf[f]) > 1e-6 || std::fabs(s.rayon - rf[f]) > 1e-6) continue;
                haut = std::max(haut, s.theta);
                ++n;
            }
            ASSERT_GT(n, 5) << "face " << f << " at " << a;
            EXPECT_GT(haut, 90) << "face " << f << " at " << a;
            EXPECT_LE(haut, 92 + 1e-6) << "face " << f << " at " << a;
        }
    }
}

// At the bottom of each section (the keel) the rib boundary's handles are the
// profile's handles there: the depth weights give the keel the whole say.
TEST_F(Vue3DFautes, BottomRibBoundaryTakesTheKeelsHandles) {
    ASSERT_TRUE(setParam(DefCoque(1), 8)); // an even count: the last boundary is the keel
    const ReseauCotes r = reseauCotes();
    ASSERT_TRUE(r.valide);
    ASSERT_EQ(r.d, 5);
    int vus = 0;
    for (int i = 1; i <= D.NbPts - 1; ++i) {
        const ReseauCotes::Noeud &q = r.noeud[static_cast<std::size_t>(r.d)][static_cast<std::size_t>(i)];
        ASSERT_TRUE(q.ok) << i;
        ASSERT_NEAR(D.PtPY[i], 0, 1e-9) << "the section of point " << i << " ends on the centre line";
        EXPECT_NEAR(q.pt.z, D.PtPZ[i], 1e-3) << i;
        // The top outline's handles differ here, so a mix of the two would show.
        ASSERT_GT(std::fabs((D.DepDX[i] - D.PtDX[i]) - (D.DepPX[i] - D.PtPX[i])) +
                      std::fabs((D.ArrDX[i] - D.PtDX[i]) - (D.ArrPX[i] - D.PtPX[i])),
                  1)
            << i;
        EXPECT_NEAR(q.dep.x - q.pt.x, D.DepPX[i] - D.PtPX[i], 1e-2) << i;
        EXPECT_NEAR(q.dep.y - q.pt.y, 0, 1e-2) << i;
        EXPECT_NEAR(q.dep.z - q.pt.z, D.DepPZ[i] - D.PtPZ[i], 1e-2) << i;
        EXPECT_NEAR(q.arr.x - q.pt.x, D.ArrPX[i] - D.PtPX[i], 1e-2) << i;
        EXPECT_NEAR(q.arr.y - q.pt.y, 0, 1e-2) << i;
        EXPECT_NEAR(q.arr.z - q.pt.z, D.ArrPZ[i] - D.PtPZ[i], 1e-2) << i;
        ++vus;
    }
    EXPECT_GE(vus, 2);
}

// The round pegbox's neck network: direction j leaves the soundboard plane at
// -9 j degrees (upwards, Z negative), and both of its nodes lie on that ray.
TEST_F(Vue3DFautes, RoundPegboxNeckNodesLieOnTheirRaysAboveTheSoundboard) {
    D.CrosseTrad = false;
    const auto v = observe(D3_Crosse);
    // Front contour and front-block curve (51 pieces and their mirrors), the neck
    // profile (51), then 11 curves of 21 pieces, mirrored, twice.
    ASSERT_EQ(v.size(), 51u * 5 + 2u * 11 * 42);
    const std::size_t debut = 51 * 5;
    for (int j = 0; j <= 10; ++j) {
        const double phi = -9.0 * j * kDeg;
        const P3 n1 = v[debut + static_cast<std::size_t>(j) * 42 + 40].b;
        const P3 n1bis = v[debut + 11 * 42 + static_cast<std::size_t>(j) * 42].a;
        const P3 n2 = v[debut + 11 * 42 + static_cast<std::size_t>(j) * 42 + 40].b;
        EXPECT_NEAR(n1.x, n1bis.x, 1e-9) << j;
        for (const P3 &n : {n1, n2}) {
            // Across the ray (cos phi, sin phi) in the Y-Z plane, and along it.
            EXPECT_NEAR(n.y * std::sin(phi) - n.z * std::cos(phi), 0, 2e-3) << j;
            EXPECT_GE(n.y * std::cos(phi) + n.z * std::sin(phi), -1e-3) << j;
            EXPECT_LE(n.z, 1e-3) << j << ": above the soundboard plane";
        }
    }
}

// The keys in 3D: key k's tangent at L (1 - 2^(-(k+1)/12)) from the nut, its own
// width plus the common one, the raised (sharp) row above the lower row, on the
// side the keyboard line's version names.
TEST_F(Vue3DFautes, KeysStandAtTheirTangentsWithTheirWidthsRowsAndSide) {
    ASSERT_TRUE(setParam(Param::DefDecalateral, 0)); // both sides parallel to the centre line
    for (int k = 0; k < 24; ++k)
        D.LargTouche(k) = 0.75 * (k % 4);
    const double W = valD(Param::DefLargeurClavier), X10 = D.PtDX[10], Z10 = D.PtDZ[10];
    const double Hv = valD(Param::DefHCouvercle), Xs = X10 + valD(Param::DefDecalSillet);
    const double L = valD(Param::DefC_LV) / 2, h = valD(Param::DefC_H) / 10;
    const double hsc = valD(Param::DefC_HSC) / 2, het = valD(Param::DefC_Het) / 2;
    const int n = val(Param::DefC_NbNotes);
    ASSERT_GE(n, 12);
    struct Cas {
        char code;
        int cote;
    } cas[] = {{'0', -1}, {'G', -1}, {'D', 1}};
    for (const Cas &c : cas) {
        const auto v = observe(D3_Clavier, c.code);
        const double A = D.AngleClavier;
        auto coin = [&](double u, double w) {
            return P3{Xs + u * std::cos(A) + w * std::sin(A), c.cote * W / 2,
                      Z10 + Hv + w * std::cos(A) - u * std::sin(A)};
        };
        int dieses = 0;
        for (int k = 0; k < n; ++k) {
            const double pos = L * (1 - std::pow(2.0, -(k + 1) / 12.0));
            const double larg = D.LargTouche(k) + valD(Param::DefC_L) / 10;
            const bool diese = NomNote(1 + k + val(Param::DefC_Nom)).back() == '#';
            dieses += diese;
            const double haut = diese ? hsc : het + h + hsc;
            const P3 a = coin(pos - larg / 2, haut), b = coin(pos + larg / 2, haut);
            const P3 d = coin(pos - larg / 2, haut + h);
            // Outlined: edges a-b, b-c, c-d, d-a in the keybox colour. Filled: the
            // face's two edges a-d and b-c, in black, the last ones drawn.
            P3 e1, e2;
            if (c.code == '0') {
                const auto touches = deCouleur(v, couleurElement(6));
                ASSERT_EQ(touches.size(), 4u * static_cast<std::size_t>(n));
                e1 = touches[static_cast<std::size_t>(4 * k)].a;
                e2 = touches[static_cast<std::size_t>(4 * k)].b;
                EXPECT_NEAR(touches[static_cast<std::size_t>(4 * k + 3)].a.z, d.z, 1e-6) << k;
            } else {
                const std::size_t i = v.size() - 2 * static_cast<std::size_t>(n - k);
                e1 = v[i].a;
                e2 = v[i + 1].a;
                EXPECT_NEAR(v[i].b.z, d.z, 1e-6) << c.code << " " << k;
            }
            for (auto [e, attendu] : {std::pair{e1, a}, std::pair{e2, b}}) {
                EXPECT_NEAR(e.x, attendu.x, 1e-6) << c.code << " key " << k;
                EXPECT_NEAR(e.y, attendu.y, 1e-6) << c.code << " key " << k;
                EXPECT_NEAR(e.z, attendu.z, 1e-6) << c.code << " key " << k;
            }
        }
        EXPECT_GT(dieses, 0);
        EXPECT_LT(dieses, n);
    }
}
