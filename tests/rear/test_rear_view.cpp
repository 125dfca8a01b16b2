// The rear view recorded on a RecordingSurface for a small fixture design, the
// ribs at the widest section, and the shell template with its rear block.
#include "rear/rear_view.h"
#include "rear/shell_template.h"
#include "platform/recording_surface.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "top/top_view.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "geometry/outline_curve.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double R = 400;

// Colour k of the element list, made distinct for the test: k + 1.
Couleur elt(int k) { return static_cast<Couleur>(k + 1); }

std::vector<Primitive> lignes(const RecordingSurface &s, Couleur c) {
    std::vector<Primitive> r;
    for (const auto &p : s.prims)
        if (p.kind == Primitive::Line && p.couleur == c) r.push_back(p);
    return r;
}
bool aLigne(const std::vector<Primitive> &v, double x1, double y1, double x2, double y2, double tol = 1e-6) {
    for (const auto &p : v) {
        const bool direct = std::fabs(p.x1 - x1) < tol && std::fabs(p.y1 - y1) < tol && std::fabs(p.x2 - x2) < tol &&
                            std::fabs(p.y2 - y2) < tol;
        const bool inverse = std::fabs(p.x1 - x2) < tol && std::fabs(p.y1 - y2) < tol &&
                             std::fabs(p.x2 - x1) < tol && std::fabs(p.y2 - y1) < tol;
        if (direct || inverse) return true;
    }
    return false;
}
bool touche(const std::vector<Primitive> &v, double x, double y, double tol = 1e-6) {
    for (const auto &p : v)
        if ((std::fabs(p.x1 - x) < tol && std::fabs(p.y1 - y) < tol) ||
            (std::fabs(p.x2 - x) < tol && std::fabs(p.y2 - y) < tol))
            return true;
    return false;
}

// Three outline points with two sections (lute back), the front contour from point
// 10 to point 11, a wheel cover, an axle, and a shell template from the soundboard
// edge down to the centre line.
void fixture() {
    ResetDesign();
    D.CrosseTrad = false; // the round pegbox
    for (int k = 0; k <= 22; ++k) D.CouleurElt[static_cast<std::size_t>(k)] = elt(k);
    D.NbPts = 3;
    D.Chargement = 0;
    setParam(DefCoque(0), static_cast<int>(R));
    const double X[4] = {0, 100, 200, 300}, Y[4] = {0, 100, 60, 0}, prof[4] = {0, 90, 80, 0};
    for (int i = 0; i <= 3; ++i) {
        D.PtDX[i] = D.PtPX[i] = X[i];
        D.PtDY[i] = Y[i];
        D.PtDZ[i] = chuteTable(R, Y[i]);
        D.DepDX[i] = X[i] + 20, D.DepDY[i] = Y[i];
        D.ArrDX[i] = X[i] - 20, D.ArrDY[i] = Y[i];
        D.PtPZ[i] = D.DepPZ[i] = D.ArrPZ[i] = prof[i];
        D.DepPX[i] = X[i] + 20, D.ArrPX[i] = X[i] - 20;
        D.ArrAY[i] = Y[i], D.ArrAZ[i] = D.PtDZ[i] + 0.4 * (prof[i] - D.PtDZ[i]);
        D.DepAY[i] = 0.4 * Y[i], D.DepAZ[i] = prof[i];
    }
    D.ArrAX[3] = 300, D.ArrAZ[3] = 20, D.ArrDX[3] = 280, D.ArrDY[3] = 30;
    D.PtDY[10] = 0, D.PtDZ[10] = -40, D.ArrAY[10] = 25, D.ArrAZ[10] = -40;
    D.ArrDY[11] = 40, D.ArrDZ[11] = -20, D.PtDY[11] = 45, D.PtDZ[11] = chuteTable(R, 45);
    // Wheel cover k0..k7.
    D.PtPY[12] = 60, D.PtPZ[12] = chuteTable(R, 60), D.ArrPY[12] = 60, D.ArrPZ[12] = -40;
    D.ArrDY[12] = 30, D.ArrDZ[12] = -90, D.PtDY[12] = 0, D.PtDZ[12] = -90;
    D.DepPY[12] = 60, D.DepPZ[12] = chuteTable(R, 60), D.DepAY[12] = 60, D.DepAZ[12] = -40;
    D.ArrAY[12] = 30, D.ArrAZ[12] = -90, D.DepDY[12] = 0, D.DepDZ[12] = -90;
    // Axle parts: 1 pivot, 3 and 4 the wheel faces, 7 ring, 8 crank.
    D.AxeRayon = {5, 5, 4, 70, 68, 6, 6, 8, 12};
    D.AxePos = {0, 10, 20, 40, 60, 80, 100, 120, 140};
    D.AngleAxe = 0;
    setParam(Def_Axe(2), 20); // Z0 = 10
    const double kx[7] = {90, 90, 70, 50, 30, 10, 0}, ky[7] = {0, 30, 60, 70, 78, 85, 85};
    for (std::size_t k = 0; k < 7; ++k) {
        D.RecInstrument.KalX[k] = static_cast<float>(kx[k]);
        D.RecInstrument.KalY[k] = static_cast<float>(ky[k]);
    }
    D.RecInstrument.KalY[0] = static_cast<float>(chuteTable(R, 90));
    D.RecClavier.C[4] = 700;
    VueEditable &v = vueEditable(OngletArriere);
    v.marqueurs = Marqueurs();
    v.poseLigne = nullptr;
    v.cacheLigne = nullptr;
    blocArriere() = BlocArriere();
    setSurfaceVue(OngletArriere, nullptr);
    initVueArriere();
}

struct RearView : ::testing::Test {
    RecordingSurface s{1000, 600};
    void SetUp() override {
        fixture();
        s.setScale(-150, -100, 300, 200);
    }
    void dessine() { AR_Dessine(s); }
    Segment section(int k) const {
        return Segment(D.PtDY[k], D.PtDZ[k], D.ArrAY[k], D.ArrAZ[k], D.DepAY[k], D.DepAZ[k], D.PtPY[k], D.PtPZ[k]);
    }
};

} // namespace

TEST_F(RearView, SectionsRunFromTheSoundboardEdgeToTheBottomMirroredUnderTheCrown) {
    dessine();
    const auto sec = lignes(s, elt(22));
    for (int k = 1; k <= 2; ++k) {
        for (double sg : {1.0, -1.0}) {
            EXPECT_TRUE(touche(sec, sg * D.PtDY[k], D.PtDZ[k])) << k;
            EXPECT_TRUE(touche(sec, 0, D.PtPZ[k])) << k;
            const Segment seg = section(k);
            EXPECT_TRUE(touche(sec, sg * seg.X(0.5), seg.Y(0.5), 1e-9)) << k;
        }
    }
    // The crown: a point a millimetre up to the widest section (100 mm), on the arch.
    const auto table = lignes(s, elt(13));
    EXPECT_EQ(table.size(), 2u * 100);
    EXPECT_TRUE(touche(table, 100, 100 * std::sin(0.5 * std::asin(100 / R)), 1e-9));
    EXPECT_TRUE(touche(table, -50, 50 * std::sin(0.5 * std::asin(50 / R)), 1e-9));
    // Handle lines: dotted, one pixel, not mirrored.
    std::vector<Primitive> pointilles;
    for (const auto &p : lignes(s, 0))
        if (p.style == StyleTrait::Pointille) pointilles.push_back(p);
    EXPECT_TRUE(aLigne(pointilles, D.PtDY[2], D.PtDZ[2], D.ArrAY[2], D.ArrAZ[2]));
    EXPECT_TRUE(aLigne(pointilles, D.PtPY[2], D.PtPZ[2], D.DepAY[2], D.DepAZ[2]));
    EXPECT_FALSE(aLigne(pointilles, -D.PtDY[2], D.PtDZ[2], -D.ArrAY[2], D.ArrAZ[2]));
    EXPECT_TRUE(aLigne(pointilles, D.PtDY[1], D.PtDZ[1], D.ArrAY[1], D.ArrAZ[1]));
}

TEST_F(RearView, RoundPegboxDrawsTheWholeFrontContourTraditionalCutsItAtTheKeyboxHalfWidth) {
    const double W = valD(Param::DefLargeurClavier); // 62: the contour reaches 31 before point 11 (45)
    for (bool trad : {false, true}) {
        D.CrosseTrad = trad;
        dessine();
        const auto contour = lignes(s, elt(18));
        double ymax = 0;
        for (const auto &p : contour) ymax = std::max({ymax, p.x1, p.x2});
        std::vector<Primitive> pointilles;
        for (const auto &p : lignes(s, 0))
            if (p.style == StyleTrait::Pointille) pointilles.push_back(p);
        EXPECT_TRUE(aLigne(pointilles, 0, -40, 25, -40)) << trad;
        EXPECT_EQ(aLigne(pointilles, 45, D.PtDZ[11], 40, -20), !trad) << trad;
        // Point 11's handle can only be dragged where its handle line is drawn.
        const Marqueur *ar11 = vueEditable(OngletArriere).marqueurs.trouver(Kind::Ar, 11);
        ASSERT_NE(ar11, nullptr);
        EXPECT_EQ(ar11->visible, !trad) << trad;
        const auto flasques = lignes(s, elt(6));
        ASSERT_EQ(flasques.size(), 2u) << trad;
        EXPECT_DOUBLE_EQ(flasques[0].x1, W / 2);
        EXPECT_DOUBLE_EQ(flasques[0].y2, chuteTable(R, W / 2));
        if (trad) {
            // Every drawn piece stays inside the half-width, and the keybox sides
            // are joined to the last point drawn.
            EXPECT_LE(ymax, W / 2);
            EXPECT_TRUE(touche(contour, W / 2, flasques[0].y1));
        } else {
            EXPECT_NEAR(ymax, 45, 1e-9);
        }
    }
}

TEST_F(RearView, HorizontalAxleGivesHatchedCirclesAndRoundWheelFacesAboutZ0) {
    D.AngleAxe = 0;
    dessine();
    std::vector<Primitive> cercles;
    for (const auto &p : s.of(Primitive::Circle)) cercles.push_back(p);
    ASSERT_EQ(cercles.size(), 3u);
    const double rayons[3] = {5, 8, 12};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(cercles[i].x1, 0);
        EXPECT_DOUBLE_EQ(cercles[i].y1, 10);
        EXPECT_DOUBLE_EQ(cercles[i].x2, rayons[i]);
        EXPECT_EQ(cercles[i].remplissage, StyleRemplissage::CroixDiagonale);
    }
    const auto roue = lignes(s, elt(9));
    ASSERT_EQ(roue.size(), 180u);
    for (const auto &p : roue) {
        const double r = std::hypot(p.x2, p.y2 - 10);
        EXPECT_TRUE(std::fabs(r - 70) < 1e-9 || std::fabs(r - 68) < 1e-9) << r;
    }
    // Tilted, the faces flatten and drop by sin(a) times their position.
    D.AngleAxe = 0.2;
    dessine();
    const auto incl = lignes(s, elt(9));
    const double phi = 88 * kPi / 180; // the samples are 4 degrees apart
    EXPECT_TRUE(touche(incl, 70 * std::cos(phi), 10 + 40 * std::sin(0.2) - 70 * std::sin(phi) * std::cos(0.2), 1e-9));
}

TEST_F(RearView, WithOnePointThereIsNoSectionRibOrRearBlock) {
    D.NbPts = 1;
    blocArriere().CaleArX.fill(7);
    dessine();
    EXPECT_TRUE(lignes(s, elt(13)).empty()) << "the crown is the single point (0, 0)";
    EXPECT_TRUE(lignes(s, elt(16)).empty()) << "no widest section, no ribs";
    EXPECT_FALSE(blocArriere().calcule);
    EXPECT_EQ(blocArriere().CaleArX[0], 7);
    EXPECT_EQ(CourbeCoqueKal(40, 40), D.PtDX[1]);
}

namespace {
// The rib polygon drawn for n ribs and the bottom offset c: the boundary points on
// the positive side in drawing order, and the closing bottom line.
struct Polygone {
    std::vector<Pt2> bords;
    Primitive fond;
};
Polygone polygone(RecordingSurface &s, int n, int c) {
    setParam(DefCoque(1), n);
    setParam(DefCoque(3), c);
    s.prims.clear();
    AR_COUPES(s, 0, 0, 1, 99);
    Polygone p;
    const auto l = lignes(s, 99);
    // The spokes from the origin end on the boundaries; each is drawn, then its mirror.
    bool direct = true;
    for (const auto &q : l) {
        if (q.x1 != 0 || q.y1 != 0) continue;
        if (direct) p.bords.push_back({q.x2, q.y2});
        direct = !direct;
    }
    if (!l.empty()) p.fond = l.back();
    return p;
}
// Arc length along a section from t = 0 to the point nearest (y, z).
double arc(const Segment &seg, double y, double z) {
    double L = 0, best = 1e300, Lbest = 0, px = seg.X(0), py = seg.Y(0);
    for (int i = 1; i <= 20000; ++i) {
        const double t = i / 20000.0, x = seg.X(t), yy = seg.Y(t);
        L += std::hypot(x - px, yy - py);
        px = x, py = yy;
        const double d = std::hypot(x - y, yy - z);
        if (d < best) best = d, Lbest = L;
    }
    return Lbest;
}
} // namespace

TEST_F(RearView, RibBoundariesAreOneRibWidthApartAlongTheWidestSection) {
    const Segment seg = section(1); // the widest point
    struct Cas {
        int n, c;
    };
    double fondImpair[2] = {0, 0};
    for (const Cas k : {Cas{8, 0}, Cas{9, 0}, Cas{9, 6}}) {
        const Polygone p = polygone(s, k.n, k.c);
        Cotes cotes;
        ASSERT_TRUE(anglesCotes(cotes));
        const double w = 2 * cotes.L / k.n - k.c;
        const int d = 1 + k.n / 2;
        ASSERT_EQ(static_cast<int>(p.bords.size()), d - 1) << k.n;
        for (int j = 0; j < d - 1; ++j) {
            // Within one sample (0.001 in t) past the rib width.
            const Pt2 b = p.bords[static_cast<std::size_t>(j)];
            EXPECT_NEAR(arc(seg, b.x, b.y), (j + 1) * w, 0.2) << "n " << k.n << " boundary " << j + 1;
        }
        // The closing line joins the last boundary to its mirror.
        EXPECT_NEAR(p.fond.x2, -p.fond.x1, 1e-12);
        EXPECT_NEAR(std::fabs(p.fond.x2), std::fabs(p.bords.back().x), 1e-12);
        EXPECT_EQ(p.fond.y1, p.bords.back().y);
        const double largeurFond = std::fabs(p.fond.x2 - p.fond.x1);
        if (k.n % 2 == 0) EXPECT_EQ(largeurFond, 0) << "the last boundary is on the centre line";
        else fondImpair[k.c > 0] = largeurFond;
    }
    // Odd: the closing line is the bottom rib, which the bottom offset widens.
    EXPECT_GT(fondImpair[0], 1);
    EXPECT_GT(fondImpair[1], fondImpair[0] + 1);
}

TEST_F(RearView, RibWidthNotPositiveMakesOneBottomRibWithinTheTable) {
    const Polygone p = polygone(s, 40, 30); // 2L/40 is far below 30 mm
    Cotes c;
    ASSERT_TRUE(anglesCotes(c));
    EXPECT_EQ(c.d, 21);
    EXPECT_NEAR(c.theta[1], std::atan2(D.PtDZ[1], D.PtDY[1]), 1e-12);
    for (int j = 2; j <= c.d; ++j) EXPECT_DOUBLE_EQ(c.theta[j], kPi / 2);
    // Every spoke goes to the bottom of the section; the closing line is empty.
    ASSERT_FALSE(p.bords.empty());
    for (const Pt2 &b : p.bords) {
        EXPECT_EQ(b.x, 0);
        EXPECT_NEAR(b.y, D.PtPZ[1], 0.01);
    }
    EXPECT_NEAR(p.fond.x2 - p.fond.x1, 0, 1e-9);
}

TEST_F(RearView, AKalCurrentHandleLeavesFocusAndReadOutAlone) {
    V.TypeCourantA = Kind::Kal;
    V.PtCourantA = 3;
    vueEditable(OngletArriere).placeFocus(-12, 34);
    setLecturePosition("avant");
    dessine();
    EXPECT_EQ(vueEditable(OngletArriere).focusX, -12);
    EXPECT_EQ(vueEditable(OngletArriere).focusY, 34);
    EXPECT_EQ(lectures().position, "avant");
    // Any other rear kind moves both onto its handle.
    V.TypeCourantA = Kind::Ar;
    V.PtCourantA = 2;
    dessine();
    EXPECT_EQ(vueEditable(OngletArriere).focusX, D.ArrAY[2]);
    EXPECT_EQ(lectures().position.rfind("Point Ar N\xC2\xB0" "2 X = ", 0), 0u) << lectures().position;
}

// ---- shell template -----------------------------------------------------------

namespace {
double kx(int i) { return D.RecInstrument.KalX[static_cast<std::size_t>(i)]; }
double ky(int i) { return D.RecInstrument.KalY[static_cast<std::size_t>(i)]; }
Marqueur &kal(int i) { return *vueEditable(OngletArriere).marqueurs.trouver(Kind::Kal, i); }
} // namespace

TEST_F(RearView, DraggingATemplateHandleMovesWhatItCarriesAndKeepsTheEndsInPlace) {
    struct Cas {
        int i;
        std::vector<int> suivent;
    };
    const Cas cas[] = {{0, {0, 1}}, {3, {2, 3, 4}}, {6, {5, 6}}, {1, {1}}, {2, {2}}, {4, {4}}, {5, {5}}};
    for (const Cas &c : cas) {
        fixture();
        AR_PlaceMarqueurs();
        int dernierePiece = 0;
        vueEditable(OngletArriere).poseLigne = [&](int k, double, double, double, double) {
            dernierePiece = std::max(dernierePiece, k);
        };
        const PointsKal avant = pointsKal();
        const double x0 = kal(c.i).x, y0 = kal(c.i).y;
        pressePoignee(OngletArriere, Kind::Kal, c.i, x0 + 1, y0 + 1, BoutonGauche, 0);
        EXPECT_EQ(typeCourant(OngletArriere), Kind::Kal);
        EXPECT_EQ(vueEditable(OngletArriere).focusX, x0) << "the focus goes to the pressed handle";
        deplacePoignee(OngletArriere, x0 + 6, y0 - 3, BoutonGauche, 0);
        // The segment of the handle previewed from piece 1; K3 shapes both, the second from piece 21.
        EXPECT_EQ(dernierePiece, c.i == 3 ? 41 : 21) << c.i;
        vueEditable(OngletArriere).poseLigne = nullptr;
        relachePoignee(OngletArriere, x0 + 6, y0 - 3, BoutonGauche, 0);
        for (int j = 0; j <= 6; ++j) {
            const bool suit = std::find(c.suivent.begin(), c.suivent.end(), j) != c.suivent.end();
            const double ex = avant.x[static_cast<std::size_t>(j)] + (suit ? 5 : 0);
            const double ey = avant.y[static_cast<std::size_t>(j)] + (suit ? -4 : 0);
            if (j == 6) EXPECT_EQ(kx(6), 0) << c.i;
            else EXPECT_NEAR(kx(j), ex, 1e-4) << "drag " << c.i << " handle " << j;
            if (j == 0) EXPECT_NEAR(ky(0), chuteTable(R, kx(0)), 1e-4) << "K0 stays on the soundboard";
            else EXPECT_NEAR(ky(j), ey, 1e-4) << "drag " << c.i << " handle " << j;
        }
    }
}

TEST_F(RearView, TemplateEndFarBeyondTheRadiusStaysFinite) {
    AR_PlaceMarqueurs();
    pressePoignee(OngletArriere, Kind::Kal, 0, kx(0), ky(0), BoutonGauche, 0);
    deplacePoignee(OngletArriere, 2000, 10, BoutonGauche, 0);
    relachePoignee(OngletArriere, 2000, 10, BoutonGauche, 0);
    EXPECT_EQ(kx(0), 2000);
    EXPECT_FLOAT_EQ(ky(0), R) << "clamped to the radius before the inverse sine";
    Cale_Arriere();
    for (double x : blocArriere().CaleArX) EXPECT_TRUE(std::isfinite(x));
}

TEST_F(RearView, KalNudgeMovesTheHandleWithWhatItCarriesUnderTheConstraints) {
    AR_PlaceMarqueurs();
    typeCourant(OngletArriere) = Kind::Kal;
    ptCourant(OngletArriere) = 3;
    const PointsKal avant = pointsKal();
    // A click far to the right of K3 moves it right by the step, with K2 and K4.
    ASSERT_TRUE(nudgeCourant(OngletArriere, 200, avant.y[3], 0.5));
    for (int j : {2, 3, 4}) EXPECT_NEAR(kx(j), avant.x[static_cast<std::size_t>(j)] + 0.5, 1e-5) << j;
    EXPECT_NEAR(kx(1), avant.x[1], 1e-9);
    ptCourant(OngletArriere) = 6;
    ASSERT_TRUE(nudgeCourant(OngletArriere, 200, avant.y[6], 0.5));
    EXPECT_EQ(kx(6), 0) << "K6 stays on the centre line";
    EXPECT_NEAR(kx(5), avant.x[5] + 0.5, 1e-5);
    EXPECT_EQ(kal(5).x, kx(5)) << "the marker follows";
}

TEST_F(RearView, RearBlockSamplesRunFromK0ThroughK3ToK6) {
    Cale_Arriere();
    const BlocArriere &b = blocArriere();
    ASSERT_TRUE(b.calcule);
    EXPECT_NEAR(b.CaleArY[0], kx(0), 1e-9);
    EXPECT_NEAR(b.CaleArZ[0], ky(0), 1e-9);
    EXPECT_NEAR(b.CaleArY[20], kx(3), 1e-9) << "segment 2 starts at sample 20";
    EXPECT_NEAR(b.CaleArZ[20], ky(3), 1e-9);
    EXPECT_NEAR(b.CaleArY[40], kx(6), 1e-6);
    EXPECT_NEAR(b.CaleArZ[40], ky(6), 1e-6);
    // Segment 1's last sample is t = 0.95, before K3.
    EXPECT_GT(std::hypot(b.CaleArY[19] - kx(3), b.CaleArZ[19] - ky(3)), 0.1);
    for (int j = 0; j <= 40; ++j) {
        EXPECT_TRUE(std::isfinite(b.CaleArX[static_cast<std::size_t>(j)])) << j;
        // The block lies in the back half of the body.
        EXPECT_GE(b.CaleArX[static_cast<std::size_t>(j)], D.PtDX[1] - 1) << j;
        EXPECT_LE(b.CaleArX[static_cast<std::size_t>(j)], D.PtDX[3] + 1) << j;
    }
}

TEST_F(RearView, ShellPointOnTheLastSectionIsFoundAtThatSectionsX) {
    // A point of the section of point 2 (the last before the back point) lies on
    // the shell at X = PtDX(2), whichever ray it is on.
    const Segment seg = section(2);
    for (double t : {0.2, 0.5, 0.8}) EXPECT_NEAR(CourbeCoqueKal(seg.X(t), seg.Y(t)), D.PtDX[2], 0.5) << t;
    // A zero-depth section uses its node as its handles and still gives a finite X.
    D.PtPZ[1] = D.PtDZ[1];
    EXPECT_TRUE(std::isfinite(CourbeCoqueKal(seg.X(0.5), seg.Y(0.5))));
    // A template point on the centre line (the bottom point K6) stays finite.
    EXPECT_TRUE(std::isfinite(CourbeCoqueKal(0, 85)));
}

TEST_F(RearView, WithTwoPointsOnlyTheLastSegmentIsSearched) {
    D.NbPts = 2;
    D.PtDX[2] = 300, D.PtDY[2] = 0, D.ArrAX[2] = 300, D.ArrDX[2] = 280, D.ArrDY[2] = 30, D.ArrAZ[2] = 20;
    const double avant = CourbeCoqueKal(40, 40), avant2 = CourbeCoqueKal(70, 70);
    // Point 0 is no node of the shell: a deep, wide section there, which a search
    // through it would bracket, changes nothing.
    D.PtDY[0] = 200, D.PtDZ[0] = chuteTable(R, 200), D.ArrAY[0] = 200, D.ArrAZ[0] = 60;
    D.DepAY[0] = 80, D.DepAZ[0] = 150, D.PtPZ[0] = 150, D.DepDX[0] = 20, D.DepPX[0] = 20;
    EXPECT_EQ(CourbeCoqueKal(40, 40), avant);
    EXPECT_EQ(CourbeCoqueKal(70, 70), avant2);
    EXPECT_GE(avant, D.PtDX[1] - 1);
    EXPECT_LE(avant, D.PtDX[2] + 1);
}

// Every rear handle family: dragged (or dropped) by a displacement, it stores that
// displacement into its own arrays, and the redraw puts its marker back there.
TEST_F(RearView, EachRearHandleStoresWhereItWasDraggedAndIsPlacedBackThere) {
    setSurfaceVue(OngletArriere, &s);
    struct Cas {
        std::string type;
        int i;
        Tab13 *y, *z;
        int j; // array index
    };
    const Cas cas[] = {
        {Kind::Dep, 1, &D.DepAY, &D.DepAZ, 1},  {Kind::Ar, 2, &D.ArrAY, &D.ArrAZ, 2},
        {Kind::Ar, 11, &D.ArrDY, &D.ArrDZ, 11}, {Kind::Ver, 10, &D.ArrAY, &D.ArrAZ, 10},
        {Kind::CR, 1, &D.ArrPY, &D.ArrPZ, 12},  {Kind::CR, 2, &D.ArrDY, &D.ArrDZ, 12},
        {Kind::CR, 5, &D.DepAY, &D.DepAZ, 12},  {Kind::CR, 6, &D.ArrAY, &D.ArrAZ, 12},
    };
    for (const Cas &c : cas) {
        AR_Dessine(s);
        Marqueur *m = vueEditable(OngletArriere).marqueurs.trouver(c.type, c.i);
        ASSERT_TRUE(m && m->visible) << c.type << c.i;
        const double y0 = (*c.y)[c.j], z0 = (*c.z)[c.j];
        ASSERT_EQ(m->x, y0) << c.type << c.i;
        ASSERT_EQ(m->y, z0) << c.type << c.i;
        pressePoignee(OngletArriere, c.type, c.i, y0, z0, BoutonGauche, 0);
        deplacePoignee(OngletArriere, y0 + 3, z0 - 2, BoutonGauche, 0);
        relachePoignee(OngletArriere, y0 + 3, z0 - 2, BoutonGauche, 0);
        EXPECT_NEAR((*c.y)[c.j], y0 + 3, 1e-9) << c.type << c.i;
        EXPECT_NEAR((*c.z)[c.j], z0 - 2, 1e-9) << c.type << c.i;
        m = vueEditable(OngletArriere).marqueurs.trouver(c.type, c.i);
        EXPECT_EQ(m->x, (*c.y)[c.j]) << c.type << c.i;
        EXPECT_EQ(m->y, (*c.z)[c.j]) << c.type << c.i;
    }
    // Point 10 keeps only its height and carries the front handle.
    const double z10 = D.PtDZ[10], vy = D.ArrAY[10], vz = D.ArrAZ[10];
    pressePoignee(OngletArriere, Kind::Pt, 10, 0, z10, BoutonGauche, 0);
    deplacePoignee(OngletArriere, 4, z10 + 5, BoutonGauche, 0);
    relachePoignee(OngletArriere, 4, z10 + 5, BoutonGauche, 0);
    EXPECT_EQ(D.PtDZ[10], z10 + 5);
    EXPECT_EQ(D.PtDY[10], 0);
    EXPECT_EQ(D.ArrAY[10], vy + 4);
    EXPECT_EQ(D.ArrAZ[10], vz + 5);
    // A string handle dropped higher sets the string's front height.
    Marqueur &corde = vueEditable(OngletArriere).marqueurs.obtenir(Kind::Corde, 5);
    corde.x = 31, corde.y = -60;
    pressePoignee(OngletArriere, Kind::Corde, 5, 31, -60, BoutonGauche, 0);
    deplacePoignee(OngletArriere, 31, -66, BoutonGauche, 0);
    relachePoignee(OngletArriere, 31, -66, BoutonGauche, 0);
    EXPECT_EQ(D.CordeAvZ[5], -66);
    setSurfaceVue(OngletArriere, nullptr);
}
