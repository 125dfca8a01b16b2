// The 3D view: projection, element dispatch, and the geometry of the body, the
// wheel and axle, the cover, the pegbox and the keybox checked in space (every
// segment handed to the projection is observed before it is projected).
#include "geometry/derived_design.h"
#include "fixture_3d.h"
#include "state/helpers.h"
#include "view3d/body3d.h"
#include "view3d/keybox3d.h"
#include "view3d/projection.h"
#include "view3d/wheel3d.h"
#include "views/view_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>

using namespace f3d;

namespace {
constexpr double kPi = std::numbers::pi;
double drop(double R, double y) {
    return R - std::sqrt(R * R - y * y);
}

std::vector<Primitive> lignes(const RecordingSurface &s) {
    return s.of(Primitive::Line);
}

class Vue3DDefaut : public ::testing::Test {
  protected:
    void SetUp() override { chargeDefaut(); }
};
} // namespace

// ---- projection ---------------------------------------------------------------------

TEST(Projection3D, RotatesAboutZThenXThenYAndDropsTheDepth) {
    struct Cas {
        double rx, ry, rz; // degrees
        P3 a, b;
        double u0, v0, u1, v1;
    };
    const Cas cas[] = {
        // The profile: Y is dropped.
        {0, 0, 0, {0, 50, 0}, {100, 50, 20}, 0, 0, 100, 20},
        // Looking along the instrument.
        {0, 0, 90, {100, 0, 0}, {0, 100, 0}, 0, 0, -100, 0},
        // About X: Y comes down the screen; about Y: X goes up it and Z to the right.
        {90, 0, 0, {0, 100, 0}, {0, 0, 30}, 0, 100, 0, 0},
        {0, 90, 0, {100, 0, 0}, {0, 0, 30}, 0, -100, 30, 0},
        // Z first, then X: (0, 100, 0) turns to -X, and X then does not move it down.
        {90, 0, 90, {0, 100, 0}, {100, 0, 0}, -100, 0, 0, 100},
        // X then Y: (0, 100, 0) goes down to +Z, which Y then turns to +X;
        // (100, 0, 0) is left alone by X and turned up the screen by Y.
        {90, 90, 0, {0, 100, 0}, {100, 0, 0}, 100, 0, 0, -100},
    };
    for (const Cas &c : cas) {
        RecordingSurface s;
        s.setScale(-500, -500, 1000, 1000);
        ligne3D(s, c.a.x, c.a.y, c.a.z, c.b.x, c.b.y, c.b.z, c.rx * kPi / 180, c.ry * kPi / 180,
                c.rz * kPi / 180, 7);
        const auto l = lignes(s);
        ASSERT_EQ(l.size(), 1u) << c.rx << " " << c.ry << " " << c.rz;
        EXPECT_NEAR(l[0].x1, c.u0, 1e-9);
        EXPECT_NEAR(l[0].y1, c.v0, 1e-9);
        EXPECT_NEAR(l[0].x2, c.u1, 1e-9);
        EXPECT_NEAR(l[0].y2, c.v1, 1e-9);
        EXPECT_EQ(l[0].couleur, 7u);
    }
}

TEST(Projection3D, SkipsASegmentWithAnyCoordinateBeyondAThousandOrNotANumber) {
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    struct Cas {
        P3 a, b;
        bool trace;
    };
    const Cas cas[] = {{{1000, -1000, 1000}, {0, 0, 0}, true},
                       {{1000.5, 0, 0}, {0, 0, 0}, false},
                       {{0, 0, 0}, {0, -1000.5, 0}, false},
                       {{0, 0, nan}, {0, 0, 0}, false},
                       {{0, 0, 0}, {inf, 0, 0}, false}};
    for (const Cas &c : cas) {
        RecordingSurface s;
        ligne3D(s, c.a.x, c.a.y, c.a.z, c.b.x, c.b.y, c.b.z, 0.3, 0.2, 0.1, 1);
        EXPECT_EQ(lignes(s).size(), c.trace ? 1u : 0u) << c.a.x << " " << c.b.y << " " << c.a.z;
    }
}

TEST(Projection3D, TriangleFillStaysInsideItsOutlineAndSkipsFlatParts) {
    // Vertices in any order; scan lines 0.28 apart from the lowest vertex up and
    // from the top vertex down, each reaching 0.3 past the edges.
    RecordingSurface s;
    s.setScale(0, 0, 100, 100);
    triangle3D(s, 10, 10, 40, 30, 20, 50, 5);
    const auto l = lignes(s);
    ASSERT_GT(l.size(), 100u);
    auto bords = [](double y, double &g, double &d) {
        // The triangle (10,10) (40,30) (20,50) across at height y.
        std::vector<double> xs;
        const double P[3][2] = {{10, 10}, {40, 30}, {20, 50}};
        for (int i = 0; i < 3; ++i) {
            const double *a = P[i], *b = P[(i + 1) % 3];
            if ((y - a[1]) * (y - b[1]) <= 0 && a[1] != b[1])
                xs.push_back(a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1]));
        }
        g = *std::min_element(xs.begin(), xs.end());
        d = *std::max_element(xs.begin(), xs.end());
    };
    for (const Primitive &p : l) {
        EXPECT_EQ(p.y1, p.y2);
        EXPECT_EQ(p.couleur, 5u);
        double g, d;
        bords(p.y1, g, d);
        EXPECT_NEAR(std::min(p.x1, p.x2), g - 0.3, 1e-9) << p.y1;
        EXPECT_NEAR(std::max(p.x1, p.x2), d + 0.3, 1e-9) << p.y1;
    }
    // A flat-topped triangle fills only its lower part; a flat one, nothing.
    RecordingSurface plat;
    triangle3D(plat, 0, 0, 10, 0, 5, 2.9, 1);
    const auto lp = lignes(plat);
    EXPECT_EQ(lp.size(), 11u); // y = 2.9 down to 0.1 in steps of 0.28
    for (const Primitive &p : lp)
        EXPECT_GE(p.y1, -1e-9);
    RecordingSurface nul;
    triangle3D(nul, 0, 3, 10, 3, 5, 3, 1);
    triangle3D(nul, 0, 0, std::numeric_limits<double>::quiet_NaN(), 1, 5, 3, 1);
    EXPECT_TRUE(lignes(nul).empty());
}

TEST(Projection3D, AFaceWithACornerOutOfBoundsIsSkippedWhole) {
    RecordingSurface s;
    Vue3D v(s, 0, 0, 0);
    Quadrilatere3D(v, {0, 0, 0}, {10, 0, 0}, {0, 0, 10}, {10, 0, 1200}, 1, 2);
    EXPECT_TRUE(lignes(s).empty());
    Quadrilatere3D(v, {0, 0, 0}, {10, 0, 0}, {0, 0, 10}, {10, 0, 10}, 1, 2);
    const auto l = lignes(s);
    ASSERT_GE(l.size(), 2u);
    // The fill first, then the edges 1-3 and 2-4.
    EXPECT_EQ(l[l.size() - 2].couleur, 1u);
    EXPECT_DOUBLE_EQ(l[l.size() - 2].x1, 0);
    EXPECT_DOUBLE_EQ(l[l.size() - 2].y2, 10);
    EXPECT_DOUBLE_EQ(l.back().x1, 10);
}

// ---- rotation sliders and dispatch ------------------------------------------------------

TEST(Vue3D, RotationSlidersSetTheAnglesAndTheLabelWithoutRedrawing) {
    ResetDesign();
    D.Chargement = 0;
    int dessins = 0;
    RecordingSurface s;
    setSurfaceVue(Onglet3D, &s);
    enregistreProcedureVue(Onglet3D, [&dessins](Surface &) { ++dessins; });
    ASSERT_TRUE(setParam(Param::Def_RotX, 9));
    ASSERT_TRUE(setParam(Param::Def_RotZ, -36));
    EXPECT_EQ(dessins, 0);
    const Angles3D a = anglesRotation();
    EXPECT_DOUBLE_EQ(a.X, kPi / 4);
    EXPECT_DOUBLE_EQ(a.Y, 0);
    EXPECT_DOUBLE_EQ(a.Z, -kPi);
    EXPECT_EQ(texteRotations(9, 0, 0),
              "Rotation X: 45\xC2\xB0     Rotation Y: 0\xC2\xB0    Rotation Z: 0\xC2\xB0");
    EXPECT_EQ(texteRotations(-36, 1, 36),
              "Rotation X: -180\xC2\xB0     Rotation Y: 5\xC2\xB0    Rotation Z: 180\xC2\xB0");
    EXPECT_EQ(paramInfo(Param::Def_RotY).largeStep, 9) << "45 degrees a large step";
    setSurfaceVue(Onglet3D, nullptr);
    enregistreProcedureVue(Onglet3D, {});
}

TEST_F(Vue3DDefaut, DrawsTheCheckedLinesInListOrderAndNothingForOtherNames) {
    const Couleur cTable = couleurElement(13), cCtrl = couleurElement(22);
    coche({"  CONTOUR TABLE", "  COUPES PT CONTROLE"});
    auto v = trace();
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.front().c, cTable);
    EXPECT_EQ(v.back().c, cCtrl);
    coche({"  COUPES PT CONTROLE", "  CONTOUR TABLE"});
    v = trace();
    EXPECT_EQ(v.front().c, cCtrl);
    EXPECT_EQ(v.back().c, cTable);
    // Unchecked, "COTES 3D" in any version, unknown names and wrong letter case: an empty view.
    for (const char *t : {"<+COTES 3D", ">-COTES 3D", "  CALE AR CLAVIER", "  cotes", "PS", "  TABLEX"}) {
        coche({t});
        RecordingSurface s;
        EXPECT_TRUE(trace(&s).empty()) << t;
        ASSERT_EQ(s.prims.size(), 1u);
        EXPECT_EQ(s.prims[0].kind, Primitive::Clear);
    }
    coche({"  TABLE"});
    D.List1[0].coche = false;
    EXPECT_TRUE(trace().empty());
}

TEST_F(Vue3DDefaut, EveryElementDrawsOnTheDefaultDesignInBothPegboxForms) {
    for (bool trad : {true, false}) {
        D.CrosseTrad = trad;
        for (const char *t : {"  FOND DE COQUE", "  CONTOUR TABLE", " +AXE-ROUE", "  TABLE", "  COTES",
                              "  COUPES PT CONTROLE", "  COUPES COQUE", "  CACHE-ROUE", "  CROSSE",
                              "  CLAVIER", "G CLAVIER", "D CLAVIER"}) {
            coche({t});
            RecordingSurface s;
            const auto v = trace(&s);
            EXPECT_GT(v.size(), 20u) << t << " trad " << trad;
            // Everything observed is drawn: nothing of the default design is out of bounds.
            std::size_t dedans = 0;
            for (const Seg &g : v)
                dedans += dansBornes3D(g.a) && dansBornes3D(g.b);
            EXPECT_EQ(dedans, v.size()) << t;
            EXPECT_GE(lignes(s).size(), v.size()) << t;
        }
    }
}

// ---- body ---------------------------------------------------------------------------------

TEST_F(Vue3DDefaut, TraditionalBodyStartsOnTheFrontBlock) {
    ASSERT_TRUE(D.CrosseTrad);
    const BlocAvant b = blocAvant3D();
    ASSERT_TRUE(b.calcule);
    const int Pc = val(Param::DefPtCale);
    // Profile point 11 lies on the line from point 10 through (PtDX(Pc), PtDZ(Pc)).
    EXPECT_NEAR((b.x11 - D.PtDX[10]) * (D.PtDZ[Pc] - D.PtDZ[10]),
                (b.z11 - D.PtDZ[10]) * (D.PtDX[Pc] - D.PtDX[10]), 0.05 * std::fabs(D.PtDX[Pc] - D.PtDX[10]));
    EXPECT_GT(b.z11, D.PtDZ[Pc]) << "below the soundboard, on the body profile";
    const double x9 = b.x9();
    auto devant = [&](const P3 &p) { return p.z > b.PenteCale * (p.x - x9) + 0.01; };

    coche({"  FOND DE COQUE", "  CONTOUR TABLE", "  COTES"});
    const auto v = trace();
    // The keel: on the centre plane, starting at profile point 11.
    const auto quille = deCouleur(v, couleurElement(11));
    ASSERT_FALSE(quille.empty());
    EXPECT_NEAR(quille.front().a.x, b.x11, 1e-9);
    EXPECT_NEAR(quille.front().a.z, b.z11, 1e-9);
    for (const Seg &g : quille) {
        EXPECT_EQ(g.a.y, 0);
        EXPECT_GE(g.b.x, b.x11);
    }
    // The soundboard outline lies on the arch, except the ten pieces that close it
    // from the front-block line at Z = 0 up to point Pc.
    const auto table = deCouleur(v, couleurElement(13));
    const double R = valD(Param::DefCoque0);
    ASSERT_GT(table.size(), 40u);
    const auto fin = table.end() - 20;
    for (auto it = table.begin(); it != fin; ++it)
        EXPECT_NEAR(it->b.z, drop(R, it->b.y), 1e-9);
    EXPECT_NEAR(fin->a.x, x9, 1e-9);
    EXPECT_EQ(fin->a.z, 0);
    EXPECT_NEAR(table.back().b.x, D.PtDX[Pc], 1e-9);
    EXPECT_NEAR(std::fabs(table.back().b.y), D.PtDY[Pc], 1e-3);
    // No rib piece lies in front of the front-block plane, and the block's line runs
    // along it.
    const auto cotes = deCouleur(v, couleurElement(16));
    ASSERT_GT(cotes.size(), 100u);
    for (const Seg &g : cotes)
        EXPECT_FALSE(devant(g.a) || devant(g.b)) << g.a.x << " " << g.a.z;
    const auto cale = deCouleur(v, couleurElement(19));
    ASSERT_FALSE(cale.empty());
    for (const Seg &g : cale)
        EXPECT_NEAR(g.b.z, b.PenteCale * (g.b.x - x9), 0.01);
    // Each rib starts on the plane: the first piece of every boundary curve of
    // segment Pc begins at a cut point.
    std::set<std::pair<long, long>> coupes;
    for (const Seg &g : cale)
        coupes.insert({std::lround(g.b.x * 1e6), std::lround(g.b.y * 1e6)});
    int departs = 0;
    for (const Seg &g : cotes)
        departs += coupes.count({std::lround(g.a.x * 1e6), std::lround(g.a.y * 1e6)}) > 0;
    EXPECT_GE(departs, 2 * (1 + val(Param::DefCoque1) / 2 - 1) - 1);
}

TEST_F(Vue3DDefaut, BottomBoundaryOfAnEvenRibCountIsDrawnOnce) {
    D.CrosseTrad = false;
    const int N = D.NbPts;
    for (int n : {10, 9}) {
        ASSERT_TRUE(setParam(Param::DefCoque1, n));
        coche({"  COTES"});
        const auto v = trace();
        // Every boundary but the first is mirrored, except the bottom line of an
        // even count: that one is drawn once, along the centre line.
        std::set<std::array<long, 6>> traces;
        auto cle = [](const Seg &g, double sy) {
            return std::array<long, 6>{std::lround(g.a.x * 1e4),      std::lround(sy * g.a.y * 1e4),
                                       std::lround(g.a.z * 1e4),      std::lround(g.b.x * 1e4),
                                       std::lround(sy * g.b.y * 1e4), std::lround(g.b.z * 1e4)};
        };
        for (const Seg &g : v)
            traces.insert(cle(g, 1));
        int seuls = 0;
        for (const Seg &g : v) {
            // The first piece of each curve has no length; the others are counted.
            if (g.a.x == g.b.x && g.a.y == g.b.y && g.a.z == g.b.z) continue;
            if (traces.count(cle(g, -1)) > 0) continue;
            ++seuls;
            EXPECT_LT(std::fabs(g.b.y), 1) << n;
        }
        EXPECT_EQ(seuls, n % 2 == 0 ? 20 * N : 0) << n;
        EXPECT_EQ(static_cast<int>(v.size()), 21 * N * (2 * (n / 2) - (n % 2 == 0 ? 1 : 0))) << n;
        const ReseauCotes r = reseauCotes();
        ASSERT_TRUE(r.valide);
        EXPECT_EQ(r.d, 1 + n / 2);
        // Boundaries step down the section; with an even count the last is the bottom.
        for (int k = 2; k <= r.d; ++k)
            EXPECT_GT(r.theta[static_cast<std::size_t>(k)], r.theta[static_cast<std::size_t>(k - 1)]);
        if (n % 2 == 0) {
            EXPECT_NEAR(r.theta[static_cast<std::size_t>(r.d)], kPi / 2, 0.02);
        }
    }
}

TEST_F(Vue3DDefaut, CrossSectionsArePlanarClosedAndStopBeforeTheTail) {
    D.CrosseTrad = false;
    // 2 + 6 x 73 = 440 = PtDX(NbPts): that last position is not drawn.
    ASSERT_EQ(D.PtDX[0], 2);
    ASSERT_EQ(D.PtDX[D.NbPts], 440);
    ASSERT_TRUE(setParam(Param::DefCoque2, 73));
    coche({"  COUPES COQUE", "  TABLE"});
    const auto v = trace();
    std::set<long> xs;
    for (const Seg &g : deCouleur(v, couleurElement(15))) {
        EXPECT_EQ(g.a.x, g.b.x);
        xs.insert(std::lround(g.a.x));
    }
    EXPECT_EQ(xs, (std::set<long>{75, 148, 221, 294, 367}));
    std::set<long> xt;
    for (const Seg &g : deCouleur(v, couleurElement(14)))
        xt.insert(std::lround(g.a.x));
    EXPECT_EQ(xt, xs) << "the soundboard arcs at the same positions";
    // Each section closes with a line across the centre line.
    int travers = 0;
    for (const Seg &g : deCouleur(v, couleurElement(15)))
        travers += g.a.y == -g.b.y && g.a.z == g.b.z && g.a.y != 0;
    EXPECT_GE(travers, 5);
}

TEST_F(Vue3DDefaut, RibsAndSectionsAreSkippedWithoutTwoSegmentsOrAWidestSection) {
    coche({"  COTES", "  COUPES COQUE", "  COUPES PT CONTROLE"});
    D.NbPts = 1;
    EXPECT_TRUE(trace().empty());
    EXPECT_FALSE(reseauCotes().valide);
    chargeDefaut();
    coche({"  COTES", "  COUPES COQUE"});
    // The widest section collapsed to a point.
    for (int i = 1; i < D.NbPts; ++i) {
        D.ArrAY[i] = D.DepAY[i] = D.PtPY[i] = D.PtDY[i];
        D.ArrAZ[i] = D.DepAZ[i] = D.PtPZ[i] = D.PtDZ[i];
    }
    EXPECT_TRUE(trace().empty());
    // Many ribs: never more boundaries than the count asks.
    chargeDefaut();
    ASSERT_TRUE(setParam(Param::DefCoque1, 40));
    const ReseauCotes r = reseauCotes();
    ASSERT_TRUE(r.valide);
    EXPECT_EQ(r.theta.size(), static_cast<std::size_t>(r.d + 2));
}

TEST(Vue3DDegenere, AFlatDesignDrawsWhatItCanAndNothingOutOfBounds) {
    ResetDesign();
    D.NbPts = 4;
    for (LigneElement &l : D.List1)
        l.coche = true;
    const char *textes[12] = {
        "  FOND DE COQUE", "  CONTOUR TABLE", " +AXE-ROUE", "  TABLE",   "  COTES",   "  COUPES PT CONTROLE",
        "  COUPES COQUE",  "  CACHE-ROUE",    "  CROSSE",   "G CLAVIER", "  CLAVIER", "D CLAVIER"};
    for (int k = 0; k < 12; ++k)
        D.List1[static_cast<std::size_t>(k)].texte = textes[k];
    for (bool trad : {true, false}) {
        D.CrosseTrad = trad;
        RecordingSurface s;
        s.setScale(-300, -300, 1400, 900);
        D3_Dessine(s);
        for (const Primitive &p : lignes(s))
            for (double c : {p.x1, p.y1, p.x2, p.y2})
                EXPECT_TRUE(std::isfinite(c) && std::fabs(c) < 2000);
    }
}

// ---- wheel, axle, cover, control curves ---------------------------------------------------

TEST_F(Vue3DDefaut, FastRimSearchFindsTheSameAngleAsThePlainWalk) {
    struct Cas {
        int axe2;     // axle depth, half-millimetres
        double angle; // axle inclination, radians
        double p, r;  // face position and radius
    };
    const Cas cas[] = {
        {20, D.AngleAxe, D.AxePos[3], D.AxeRayon[3]}, // the default: the rim starts above the soundboard
        {80, 0, 180, 75},                             // deep axle: the crossing lies below 90 degrees
        {80, 0.1, 190, 60},
        {80, -0.05, 180, 20}, // a wheel that never reaches the soundboard
        {0, 0.3, 0, 590},     // a rim near the table radius: the plain walk
        {60, 0, 180, 0},
    };
    for (const Cas &c : cas) {
        ASSERT_TRUE(setParam(Param::Def_Axe2, c.axe2));
        D.AngleAxe = c.angle;
        const CroisementJante a = croisementJante(c.p, c.r), b = croisementJanteParcours(c.p, c.r);
        EXPECT_EQ(a.trouve, b.trouve) << c.axe2 << " " << c.r;
        EXPECT_EQ(a.pas, b.pas) << c.axe2 << " " << c.r;
        EXPECT_EQ(a.theta0, b.theta0);
        EXPECT_EQ(a.Yf, b.Yf);
    }
    ASSERT_TRUE(setParam(Param::Def_Axe2, 80));
    D.AngleAxe = -0.05;
    const CroisementJante jamais = croisementJante(180, 20);
    EXPECT_FALSE(jamais.trouve);
    EXPECT_EQ(jamais.theta0, 360);
    EXPECT_NEAR(jamais.Yf, 20, 1e-9) << "the rim point at the last angle";
}

TEST_F(Vue3DDefaut, TheWheelRisesThroughTheSoundboardOnlyAboveIt) {
    // A deep axle: the rim arcs are drawn above the soundboard from the crossing up.
    ASSERT_TRUE(setParam(Param::Def_Axe2, 80));
    D.AngleAxe = 0;
    coche({" +AXE-ROUE"});
    const double R = valD(Param::DefCoque0);
    const auto noirs = deCouleur(trace(), 0);
    ASSERT_GT(noirs.size(), 40u);
    const double r3 = LitNombre(D.GrilleAxe[1][3]) / 2;
    const double Xa = D.PtDX[10] + valD(Param::Def_Axe1);
    const double r4 = LitNombre(D.GrilleAxe[1][4]) / 2;
    auto surJante = [&](const P3 &p) {
        const double rho = std::hypot(p.y, p.z - 40);
        return p.x > Xa && (std::fabs(rho - r3) < 1e-6 || std::fabs(rho - r4) < 1e-6);
    };
    int dessus = 0;
    for (const Seg &g : noirs) {
        if (!surJante(g.b)) continue;
        // From just before the crossing (within a step of it) up over the top.
        const double S = g.b.y * std::sin(0.5 * std::asin(g.b.y / R));
        EXPECT_LT(g.b.z, S + 0.2);
        dessus += g.b.z < S;
    }
    EXPECT_GT(dessus, 30);
    // The slot's points lie on the soundboard.
    for (const Seg &g : noirs) {
        if (!surJante(g.b)) {
            EXPECT_NEAR(g.b.z, g.b.y * std::sin(0.5 * std::asin(g.b.y / R)), 1e-9);
        }
    }
}

TEST_F(Vue3DDefaut, AxlePartsAreConesAboutTheAxisAndPartOneACylinder) {
    D.AngleAxe = 0;
    D.AxeRayon[0] = 99; // not used: part 1 keeps the radius of AxeRayon(1)
    RecordingSurface s;
    Vue3D v(s, 0, 0, 0);
    std::vector<Seg> seg;
    v.observateur = [&seg](const P3 &a, const P3 &b, Couleur c) { seg.push_back({a, b, c}); };
    // Part 1, the first the axle and wheel drawing hands over: 10 generators and 5
    // polygons of 10 sides.
    D3_AxeRoue(v);
    ASSERT_GT(seg.size(), 10u * 5 + 10);
    seg.resize(10u * 5 + 10);
    const double Az = valD(Param::Def_Axe2) / 2;
    for (const Seg &g : seg) {
        EXPECT_EQ(g.c, couleurElement(10));
        for (const P3 &p : {g.a, g.b}) {
            EXPECT_NEAR(std::hypot(p.y, p.z - Az), D.AxeRayon[1], 1e-9);
            EXPECT_LE(p.x, D.PtDX[10] + valD(Param::Def_Axe1) + D.AxePos[1] + 1e-9);
        }
    }
    // A cone's radius grows along it.
    seg.clear();
    D3_AxeCone(v, 0, 10, 5, 15, 5, 12, 3);
    EXPECT_EQ(seg.size(), 30u * 6 + 30);
    for (const Seg &g : seg) {
        const double x = g.a.x - D.PtDX[10] - valD(Param::Def_Axe1);
        EXPECT_NEAR(std::hypot(g.a.y, g.a.z - Az), 5 + x, 1e-9);
    }
}

TEST_F(Vue3DDefaut, CoverIsARuledSurfaceClosedWithoutMirrorAndControlCurvesLieInTheirPlanes) {
    coche({"  CACHE-ROUE", "  COUPES PT CONTROLE"});
    const auto v = trace();
    const auto cache = deCouleur(v, couleurElement(11));
    ASSERT_EQ(cache.size(), 51u * 6 + 1);
    // The last line joins k7 to k3, once.
    EXPECT_NEAR(cache.back().a.x, D.DepDX[12], 1e-9);
    EXPECT_NEAR(cache.back().a.z, D.DepDZ[12], 1e-9);
    EXPECT_NEAR(cache.back().b.x, D.PtDX[12], 1e-9);
    EXPECT_NEAR(cache.back().b.y, D.PtDY[12], 1e-9);
    // The first rung runs from k4 to k0.
    EXPECT_NEAR(cache[4].a.x, D.DepPX[12], 1e-9);
    EXPECT_NEAR(cache[4].b.x, D.PtPX[12], 1e-9);
    const auto ctrl = deCouleur(v, couleurElement(22));
    EXPECT_EQ(ctrl.size(), static_cast<std::size_t>(2 * 51 * (D.NbPts - 1)));
    std::set<long> plans;
    for (const Seg &g : ctrl) {
        EXPECT_EQ(g.a.x, g.b.x);
        plans.insert(std::lround(g.a.x));
    }
    EXPECT_EQ(plans.size(), static_cast<std::size_t>(D.NbPts - 1));
}

// ---- pegbox and keybox ------------------------------------------------------------------------

TEST_F(Vue3DDefaut, TraditionalPegboxOfTwoPointsHasFiftyOneRungsPerSegment) {
    ASSERT_TRUE(setParam(Param::Def_Crosse, 2));
    coche({"  CROSSE"});
    const auto v = trace();
    int rungs = 0;
    for (const Seg &g : deCouleur(v, couleurElement(20)))
        rungs += g.a.x == g.b.x && g.a.y == -g.b.y && g.a.y != 0;
    EXPECT_EQ(rungs, 2 * 51);
    const auto face = deCouleur(v, couleurElement(19));
    EXPECT_EQ(face.size(), 2u + 21u) << "two edges and 21 rungs of the front-block face";
    // The closing segment ends on point 10 at the keybox half-width.
    const double W = valD(Param::DefLargeurClavier);
    EXPECT_NEAR(face.front().a.x, D.PtDX[10], 1e-9);
    EXPECT_NEAR(face.front().a.y, W / 2, 1e-9);
}

TEST_F(Vue3DDefaut, RoundPegboxNeckReachesFromTheTipToTheFrontContour) {
    D.CrosseTrad = false;
    coche({"  CROSSE"});
    const auto v = deCouleur(trace(), couleurElement(20));
    // Front contour and front-block curve mirrored, the neck profile once, and
    // 2 x 11 network curves of 21 samples, mirrored.
    EXPECT_EQ(v.size(), 51u * 2 + 51 + 51 * 2 + 2u * 11 * 21 * 2);
    // The network's second curves are straight (both handles on their nodes).
    const auto debut = v.begin() + 51 * 5 + 11 * 21 * 2;
    for (int j = 0; j < 11; ++j) {
        const Seg &a = *(debut + j * 42), &z = *(debut + j * 42 + 40);
        const P3 u{z.b.x - a.a.x, z.b.y - a.a.y, z.b.z - a.a.z};
        for (int m = 0; m < 42; m += 2) {
            const P3 &p = (debut + j * 42 + m)->b;
            const P3 w{p.x - a.a.x, p.y - a.a.y, p.z - a.a.z};
            const double cx = u.y * w.z - u.z * w.y, cy = u.z * w.x - u.x * w.z, cz = u.x * w.y - u.y * w.x;
            EXPECT_NEAR(std::sqrt(cx * cx + cy * cy + cz * cz), 0, 1e-6 * (1 + std::hypot(u.x, u.y, u.z)));
        }
    }
}

TEST_F(Vue3DDefaut, KeyboxSidesFollowTheLateralOffsetAndKeysTheirSide) {
    for (int dl : {0, 6}) {
        ASSERT_TRUE(setParam(Param::DefDecalateral, dl));
        coche({"  CLAVIER"});
        const auto v = trace();
        const auto noirs = deCouleur(v, 0);
        // The first two lines are the feet F1 -> F2 of side +1 then side -1.
        ASSERT_GE(noirs.size(), 2u);
        const Seg &pied = noirs[0], &piedM = noirs[1];
        EXPECT_GT(pied.a.y, 0);
        EXPECT_LT(piedM.a.y, 0);
        if (dl == 0) {
            EXPECT_NEAR(pied.a.y, -piedM.a.y, 1e-9);
            EXPECT_NEAR(pied.b.y, -piedM.b.y, 1e-9);
        } else {
            EXPECT_LT(pied.b.y, pied.a.y) << "towards -Y as X grows";
            EXPECT_GT(-piedM.b.y, pied.b.y) << "the -1 foot further from the centre";
        }
        // The feet stand on the arched soundboard.
        const double R = valD(Param::DefCoque0);
        EXPECT_NEAR(pied.b.z, drop(R, pied.b.y), 1e-9);
        // Outlined keys, on side -1.
        const auto touches = deCouleur(v, couleurElement(6));
        EXPECT_EQ(touches.size(), 4u * val(Param::DefC_NbNotes));
        for (const Seg &g : touches)
            EXPECT_LT(g.a.y, 0);
    }
}

TEST_F(Vue3DDefaut, KeyboardSlopeComesFromTheVibratingLengthSliderAsInTheProfile) {
    coche({"  CLAVIER"});
    ASSERT_TRUE(setParam(Param::DefHChevalet, 80));
    ASSERT_TRUE(setParam(Param::DefHSillet, 45));
    ASSERT_TRUE(setParam(Param::DefC_LV, 700)); // 350 mm
    // The keyboard record last saved says another length: the slider counts.
    D.RecClavier.C[4] = 600;
    calculeConception();
    EXPECT_NEAR(D.AngleClavier, std::atan(35 / 350.0), 1e-12);
    // Outlined keys run along the strings: the upper edge of a key has that slope.
    const auto touches = deCouleur(trace(), couleurElement(6));
    ASSERT_FALSE(touches.empty());
    EXPECT_NEAR((touches[0].a.z - touches[0].b.z) / (touches[0].b.x - touches[0].a.x), 35 / 350.0, 1e-9);
    // Drawing leaves the slope alone.
    D.AngleClavier = 0.05;
    EXPECT_GT(trace().size(), 100u);
    EXPECT_EQ(D.AngleClavier, 0.05);
}

TEST_F(Vue3DDefaut, KeyboxFrontDrawsAtMostFifteenSamplesAlongTheContour) {
    // The black lines: 52 for the sides, feet, cross lines, edges and lid, then six
    // for each sample of the keybox front.
    coche({"  CLAVIER"});
    auto echantillons = [] { return (static_cast<int>(deCouleur(trace(), 0).size()) - 52) / 6; };
    EXPECT_EQ(echantillons(), 11) << "t = tc ... 1 in tenths of the rest, and one more below 1.04";
    // A contour that keeps clear of the keybox half-width until close to point 10:
    // the steps shrink and the count stops at 15.
    for (double h : {200.0, 2000.0}) {
        D.ArrAY[10] = h;
        const int n = echantillons();
        EXPECT_LE(n, 15) << h;
        EXPECT_GE(n, 11) << h;
    }
    D.ArrAY[10] = 2000;
    EXPECT_EQ(echantillons(), 15);
}

TEST_F(Vue3DDefaut, FilledKeyboxVersionsPutTheirFrontSideLast) {
    // Looking along the instrument, side +1 projects to the left (x = -Y).
    struct Cas {
        const char *texte;
        bool plusDabord; // the +1 face filled first
    };
    for (const Cas &c : {Cas{"G CLAVIER", true}, Cas{"D CLAVIER", false}}) {
        coche({c.texte});
        ASSERT_TRUE(setParam(Param::Def_RotZ, 18));
        RecordingSurface s;
        s.setScale(-300, -300, 1400, 900);
        D3_Dessine(s);
        std::vector<Primitive> fond;
        for (const Primitive &p : lignes(s))
            if (p.couleur == couleurElement(6)) fond.push_back(p);
        ASSERT_GT(fond.size(), 50u) << c.texte;
        const double premier = (fond.front().x1 + fond.front().x2) / 2,
                     dernier = (fond.back().x1 + fond.back().x2) / 2;
        if (c.plusDabord) {
            EXPECT_LT(premier, 0) << c.texte;
            EXPECT_GT(dernier, 0) << c.texte;
        } else {
            EXPECT_GT(premier, 0) << c.texte;
            EXPECT_LT(dernier, 0) << c.texte;
        }
    }
}

// ---- mouse ---------------------------------------------------------------------------------------

TEST(Vue3DSouris, CtrlClickCentresTheReleasedPointAndAltDragPans) {
    ResetDesign();
    D.Chargement = 0;
    V.OngletCourant = Onglet3D;
    RecordingSurface s(1000, 500);
    setSurfaceVue(Onglet3D, &s);
    int dessins = 0;
    enregistreProcedureVue(Onglet3D, [&dessins](Surface &) { ++dessins; });
    surcouche(Onglet3D) = Surcouche{};
    reinitialise3D();
    sourisPresse(Onglet3D, 1, 2, 10, 10);
    sourisRelache(Onglet3D, 1, 2, 50, -20);
    EXPECT_EQ(V.Zoom3D, 0.48);
    EXPECT_NEAR(s.ScaleLeft() + s.ScaleWidth() / 2, 50, 1e-9);
    EXPECT_NEAR(s.ScaleTop() + s.ScaleHeight() / 2, -20, 1e-9);
    EXPECT_NEAR(s.ScaleHeight(), 180 / (0.4 * 1.2), 1e-9) << "fixed height";
    const double L = s.ScaleLeft(), T = s.ScaleTop();
    sourisPresse(Onglet3D, 1, 4, 30, 30);
    sourisRelache(Onglet3D, 1, 4, 20, 45);
    EXPECT_NEAR(s.ScaleLeft(), L + 10, 1e-9);
    EXPECT_NEAR(s.ScaleTop(), T - 15, 1e-9);
    EXPECT_EQ(dessins, 2);
    EXPECT_EQ(lectures().zoom, "XZoom = 0.48");
    setSurfaceVue(Onglet3D, nullptr);
    enregistreProcedureVue(Onglet3D, {});
}
