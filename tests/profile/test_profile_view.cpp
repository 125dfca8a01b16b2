// The profile view of the default design, recorded on a RecordingSurface.
#include "geometry/derived_design.h"
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "keyboard/keyboard_geometry.h"
#include "platform/recording_surface.h"
#include "profile/bridge_profiles.h"
#include "profile/pegbox_profile.h"
#include "profile/profile_view.h"
#include "rear/shell_template.h"
#include "state/design_state.h"
#include "state/helpers.h"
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

std::vector<Primitive> lignes(const RecordingSurface &s, Couleur c, StyleTrait st = StyleTrait::Plein) {
    std::vector<Primitive> r;
    for (const auto &p : s.prims)
        if (p.kind == Primitive::Line && p.couleur == c && p.style == st) r.push_back(p);
    return r;
}

bool aLigne(const std::vector<Primitive> &v, double x1, double y1, double x2, double y2, double tol = 1e-6) {
    for (const auto &p : v)
        if (std::fabs(p.x1 - x1) < tol && std::fabs(p.y1 - y1) < tol && std::fabs(p.x2 - x2) < tol &&
            std::fabs(p.y2 - y2) < tol)
            return true;
    return false;
}

bool toutFini(const RecordingSurface &s) {
    for (const auto &p : s.prims)
        if (!std::isfinite(p.x1 + p.y1 + p.x2 + p.y2)) return false;
    return true;
}

std::size_t u(int i) { return static_cast<std::size_t>(i); }

struct Profil : ::testing::Test {
    RecordingSurface s{1400, 800};
    void SetUp() override {
        const std::filesystem::path data = std::filesystem::path(ZEL_SOURCE_DIR) / "data";
        ResetDesign();
        // As at start-up: the views and their rules first, then the files.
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
        s.setScale(-200, -200, 700, 400);
    }
    void TearDown() override { setSurfaceVue(OngletProfil, nullptr); }
    void dessine() {
        s.prims.clear();
        calculeConception();
        PR_Dessine(s);
    }
    int Pc() const { return val(Param::DefPtCale); }
    int N() const { return D.NbPts; }
};

TEST_F(Profil, DefaultDesignIsTraditionalWithAFrontBlockOnASegmentInsideTheBody) {
    ASSERT_TRUE(D.CrosseTrad);
    ASSERT_GT(N(), Pc() + 1) << "segment Pc ends on a profile point";
    ASSERT_GT(Pc(), 0);
}

TEST_F(Profil, FrontBlockLineMeetsTheBodyProfileAndCarriesPegboxPointZero) {
    dessine();
    const double X10 = D.PtDX[10], Z10 = D.PtDZ[10], x11 = D.PtPX[11], z11 = D.PtPZ[11];
    // Point 11 is on segment Pc of the profile ...
    const Segment seg = segmentProfil(Pc());
    EXPECT_NEAR(seg.Y(resoutX(seg, x11)), z11, 1e-2);
    EXPECT_GT(x11, D.PtDX[u(Pc())]);
    // ... and on the line from point 10 through (PtDX, PtDZ)(Pc).
    const double k = (D.PtDX[u(Pc())] - X10) / (D.PtDZ[u(Pc())] - Z10);
    EXPECT_NEAR((x11 - X10) / (z11 - Z10), k, 1e-3);
    const ValeursProfil &v = valeursProfil();
    ASSERT_TRUE(v.penteCaleValide);
    EXPECT_DOUBLE_EQ(v.PenteCale, (z11 - Z10) / (x11 - X10));
    // Traditional: one solid block line, the soundboard from where that line reaches Z = 0.
    EXPECT_TRUE(aLigne(lignes(s, couleurElement(18)), X10, Z10, x11, z11));
    EXPECT_TRUE(aLigne(lignes(s, couleurElement(13)), X10 - Z10 / v.PenteCale, 0, D.PtDX[u(N())], 0));
    // Pegbox point 0 on the block line at its own height, its marker with it.
    EXPECT_NEAR(D.CrossePX[0], X10 + (D.CrossePZ[0] - Z10) / v.PenteCale, 1e-9);
    const Marqueur *m = vueEditable(1).marqueurs.trouver(Kind::cP, 0);
    ASSERT_NE(m, nullptr);
    EXPECT_DOUBLE_EQ(m->x, D.CrossePX[0]);
    // The body profile starts at point 11: nothing of segment Pc in front of it.
    for (const Primitive &p : lignes(s, couleurElement(18)))
        if (!(p.x1 == X10 && p.y1 == Z10)) {
            EXPECT_GE(p.x1, x11 - 1e-9);
        }
    // The soundboard edge is drawn only behind the front block.
    for (const Primitive &p : lignes(s, couleurElement(13)))
        if (p.y2 != 0) {
            EXPECT_GT(p.x2, D.PtDX[u(Pc())]);
        }
}

TEST_F(Profil, RoundFormDrawsTheBlockToPointPcThenDottedToPointElevenAndNoPegbox) {
    D.CrosseTrad = false;
    dessine();
    const double X10 = D.PtDX[10], Z10 = D.PtDZ[10], xP = D.PtDX[u(Pc())], zP = D.PtDZ[u(Pc())];
    EXPECT_TRUE(aLigne(lignes(s, couleurElement(18)), X10, Z10, xP, zP));
    EXPECT_TRUE(aLigne(lignes(s, couleurElement(18), StyleTrait::Pointille), xP, zP, D.PtPX[11], D.PtPZ[11]));
    EXPECT_TRUE(aLigne(lignes(s, couleurElement(13)), D.PtDX[0], 0, D.PtDX[u(N())], 0));
    EXPECT_TRUE(lignes(s, couleurElement(20)).empty());
    // The body profile starts at point 0 on the soundboard.
    const auto contours = lignes(s, couleurElement(18));
    EXPECT_TRUE(std::any_of(contours.begin(), contours.end(),
                            [](const Primitive &p) { return p.x1 == D.PtDX[0] && p.y1 == 0; }));
}

TEST_F(Profil, FrontBlockWithEqualHeightsHasNoSlopeAndDrawsWhatItCan) {
    dessine();
    ASSERT_TRUE(valeursProfil().penteCaleValide);
    // No block line: no slope, whatever an earlier design had; the pieces that
    // divide by it are skipped and point 0 keeps the place the file gave it.
    const float lu = D.RecInstrument.Crosse[0][0];
    D.PtDZ[10] = D.PtDZ[u(Pc())];
    dessine();
    EXPECT_FALSE(valeursProfil().penteCaleValide);
    EXPECT_TRUE(toutFini(s));
    EXPECT_EQ(D.CrossePX[0], lu);
    for (const Primitive &p : lignes(s, couleurElement(13))) EXPECT_FALSE(p.y1 == 0 && p.y2 == 0);
}

// Each section runs from the soundboard down to the body's lower edge at its X:
// the profile, or, in front of profile point 11, the front-block line where that
// is shallower. With the block after point 2 the block line cuts deep sections.
TEST_F(Profil, SectionsRunFromTheSoundboardDownToTheBodyBehindTheBlock) {
    V.AfficheCoupes = 1;
    for (int pc : {Pc(), 2}) {
        ASSERT_TRUE(setParam(Param::DefPtCale, pc));
        dessine();
        const auto coupes = lignes(s, couleurElement(15), StyleTrait::Pointille);
        ASSERT_GE(coupes.size(), 5u);
        const double pas = valD(DefCoque(2));
        const double X10 = D.PtDX[10], Z10 = D.PtDZ[10], x11 = D.PtPX[11], z11 = D.PtPZ[11];
        ASSERT_GT(x11, X10);
        int surCale = 0;
        for (const Primitive &p : coupes) {
            EXPECT_EQ(p.y1, 0);
            EXPECT_EQ(p.x1, p.x2);
            EXPECT_GT(p.x1, D.PtDX[u(Pc())]);
            const double k = (p.x1 - D.PtDX[0]) / pas;
            EXPECT_NEAR(k, std::round(k), 1e-9) << "every " << pas << " mm from point 0";
            int i = 0;
            while (i < N() - 1 && D.PtDX[u(i + 1)] <= p.x1) ++i;
            const Segment seg = segmentProfil(i);
            double fond = seg.Y(resoutX(seg, p.x1));
            if (p.x1 < x11) {
                // The block line through point 10 and profile point 11.
                const double cale = Z10 + (p.x1 - X10) * (z11 - Z10) / (x11 - X10);
                if (cale < fond) {
                    fond = cale;
                    ++surCale;
                }
            }
            EXPECT_NEAR(p.y2, fond, 1e-6) << "Pc " << pc << ": ends on the body at X = " << p.x1;
            EXPECT_GT(p.y2, 0) << "below the soundboard";
        }
        EXPECT_GE(surCale, 1) << "Pc " << pc << ": a section in front of point 11";
    }
}

TEST_F(Profil, WheelCoverTopFollowsTheStringSlopeThroughPointTen) {
    dessine();
    const double k2 = D.PtDZ[12] - D.ArrDZ[12], k6 = D.DepDZ[12] - D.ArrAZ[12];
    dessine();
    // On the line to within what the file holds (a height already there as a
    // float stays as it is).
    auto verifie = [&] {
        const double m = -std::tan(D.AngleClavier);
        EXPECT_NEAR(D.PtDZ[12], D.PtDZ[10] + m * (D.PtDX[12] - D.PtDX[10]), 1e-4);
        EXPECT_NEAR(D.DepDZ[12], D.PtDZ[10] + m * (D.DepDX[12] - D.PtDX[10]), 1e-4);
        EXPECT_NEAR(D.PtDZ[12] - D.ArrDZ[12], k2, 1e-9);
        EXPECT_NEAR(D.DepDZ[12] - D.ArrAZ[12], k6, 1e-9);
        EXPECT_TRUE(aLigne(lignes(s, couleurElement(11)), D.PtDX[12], D.PtDZ[12], D.DepDX[12], D.DepDZ[12]));
        const Marqueur *m3 = vueEditable(1).marqueurs.trouver(Kind::CR, 3);
        ASSERT_NE(m3, nullptr);
        EXPECT_EQ(m3->y, D.PtDZ[12]);
    };
    verifie();
    // A taller melody bridge steepens the strings and raises the cover's top.
    const double avant = D.DepDZ[12];
    ASSERT_TRUE(setParam(Param::DefHChevalet, val(Param::DefHChevalet) + 10));
    dessine();
    verifie();
    EXPECT_LT(D.DepDZ[12], avant - 1);
}

TEST_F(Profil, WheelStandsThroughTheSoundboardUnderTheCoverAndTouchesTheMelodyString) {
    dessine();
    double haut = 1e9, bas = -1e9;
    for (const Primitive &p : lignes(s, couleurElement(9))) {
        haut = std::min({haut, p.y1, p.y2});
        bas = std::max({bas, p.y1, p.y2});
    }
    EXPECT_LT(haut, -50);
    EXPECT_GT(bas, 50);
    EXPECT_LT(std::max(D.PtDZ[12], D.DepDZ[12]), haut) << "the cover's top stands over the wheel";
    // The melody string at the wheel is within a millimetre of the rim's top.
    const double Xs = D.PtDX[10] + valD(Param::DefDecalSillet), L = valD(Param::DefC_LV) / 2;
    const double hS = valD(Param::DefHSillet), hC = valD(Param::DefHChevalet);
    const double xc = D.PtDX[10] + valD(Def_Axe(1)) + std::cos(D.AngleAxe) * (D.AxePos[3] + D.AxePos[4]) / 2;
    const double zCorde = -hS - (hC - hS) * (xc - Xs) / L;
    EXPECT_NEAR(haut, zCorde, 1.5);
}

TEST_F(Profil, MelodyStringNutBridgeTailpieceAndTheAngleFromTheSliders) {
    D.RecClavier.C[4] = 500; // a saved vibrating length that the sliders no longer hold
    dessine();
    const double Xs = D.PtDX[10] + valD(Param::DefDecalSillet), L = valD(Param::DefC_LV) / 2;
    const double hS = valD(Param::DefHSillet), hC = valD(Param::DefHChevalet);
    EXPECT_DOUBLE_EQ(D.AngleClavier, std::atan((hC - hS) / L));
    const auto c0 = lignes(s, couleurElement(0)), c5 = lignes(s, couleurElement(5));
    EXPECT_TRUE(aLigne(c0, Xs - 5, 10 - hS, Xs, -hS));
    EXPECT_TRUE(aLigne(c0, Xs + L - 5, 0, Xs + L, -hC));
    EXPECT_TRUE(aLigne(c5, Xs, -hS, Xs + L, -hC));
    const double XN = D.PtDX[u(N())], ZN = D.PtDZ[u(N())], pente = (hC + ZN) / (XN - Xs - L);
    EXPECT_TRUE(aLigne(c5, Xs + L, -hC, Xs + L + 15, -hC + 15 * pente, 1e-9));
    // The after-length ends on the tailpiece's front face.
    EXPECT_TRUE(aLigne(c0, Xs + L + 15, 2 - hC, Xs + L + 15, 12 - hC));
    // A tail at the bridge's X: a flat after-length, nothing infinite.
    D.PtDX[u(N())] = Xs + L;
    dessine();
    EXPECT_TRUE(toutFini(s));
    EXPECT_TRUE(aLigne(lignes(s, couleurElement(5)), Xs + L, -hC, Xs + L + 15, -hC));
}

TEST_F(Profil, KeysHangBelowTheLidReferenceInTheirRowsAlongTheString) {
    dessine();
    const auto c6 = lignes(s, couleurElement(6));
    const int n = val(Param::DefC_NbNotes);
    // Top edge, back edge, lid line, lower edge, then four sides per key.
    ASSERT_EQ(c6.size(), u(4 + 4 * n));
    const double a = D.AngleClavier, Xs = D.PtDX[10] + valD(Param::DefDecalSillet);
    const double Zr = D.PtDZ[10] + valD(Param::DefHCouvercle);
    const double h = valD(Param::DefC_H) / 10, hsc = valD(Param::DefC_HSC) / 2, het = valD(Param::DefC_Het) / 2;
    CalculeFenetres();
    int dieses = 0;
    for (int k = 0; k < n; ++k) {
        const Primitive &p = c6[u(4 + 4 * k)];
        // Back to the string's frame: u along the string from the nut, v down from the reference.
        const double uu = (p.x1 - Xs) * std::cos(a) - (p.y1 - Zr) * std::sin(a);
        const double v = (p.x1 - Xs) * std::sin(a) + (p.y1 - Zr) * std::cos(a);
        EXPECT_NEAR(uu, CL.Fenetre[u(k)].left, 1e-9) << "key " << k;
        const bool diese = NomNote(1 + k + val(Param::DefC_Nom)).back() == '#';
        dieses += diese;
        EXPECT_NEAR(v, diese ? hsc : het + h + hsc, 1e-9) << "key " << k;
        const Primitive &q = c6[u(4 + 4 * k + 2)];
        EXPECT_NEAR((q.x1 - p.x1) * std::sin(a) + (q.y1 - p.y1) * std::cos(a), h, 1e-9) << "key height";
    }
    EXPECT_GT(dieses, 0);
}

struct CasCordes {
    int cordes, retourne, reglables;
    int cordesLaterales;     // side strings drawn (two lines each)
    int chevalet;            // which string's bridge X carries the trapezoid; 0 none
    bool tirants;
};

TEST_F(Profil, SideStringsAndBridgesFollowTheToggleTheMirrorAndTheBridgeType) {
    const CasCordes cas[] = {
        {0, 0, -1, 0, 0, false}, {1, 0, 0, 2, 1, false}, {1, 0, -1, 2, 1, true}, {1, 1, -1, 2, 5, false},
    };
    for (const CasCordes &c : cas) {
        SCOPED_TRACE(testing::Message() << "cordes " << c.cordes << " retourne " << c.retourne);
        V.AfficheCordes = c.cordes;
        ProfilRetourne = c.retourne;
        D.ChevaletsReglables = c.reglables;
        dessine();
        const auto c5 = lignes(s, couleurElement(5)), c0 = lignes(s, couleurElement(0));
        EXPECT_EQ(c5.size(), u(2 + 2 * c.cordesLaterales)) << "melody string, after-length, side strings";
        const int f0 = c.retourne ? 5 : 1;
        for (int f = f0; f < f0 + 4 && c.cordes; ++f) {
            if (D.CordeChevX[u(f)] == 0) continue;
            const double z0 = c.retourne ? D.CordeAvZ[u(f)] : D.CordeCrosseZ[u(f)];
            EXPECT_TRUE(aLigne(c5, D.CordeAvPX[u(f)], z0, D.CordeChevX[u(f)], D.CordeChevZ[u(f)])) << f;
        }
        if (c.chevalet) {
            const int k = c.chevalet == 5 ? 1 : 2;
            const auto &Y = D.RecChevalets.ChevPtY;
            const int np = val(Def_a(k));
            double haut = 0;
            for (int i = 1; i <= np; ++i) haut = std::min<double>(haut, Y[u(20 * k + i)]);
            const double Xb = D.CordeChevX[u(c.chevalet)];
            EXPECT_TRUE(aLigne(c0, Xb - 5, Y[u(20 * k + np)], Xb - 1, haut));
        }
        const double Xt = D.PtDX[10] + valD(Def_Axe(1)) + D.AxePos[4] + valD(Param::Def_DecalTi);
        const int q = val(Def_a(5));
        const auto &Y = D.RecChevalets.ChevPtY;
        EXPECT_EQ(aLigne(c0, Xt - 5, Y[u(100 + q)], Xt - 1, Y[u(100 + q - 1)]), c.tirants);
    }
}

TEST_F(Profil, TraditionalLidAndLowerEdgeStartOnTheFrontBlockParallelToTheString) {
    dessine();
    const ValeursProfil &v = valeursProfil();
    const PointsCouvercle &p = pointsCouvercle();
    const double X10 = D.PtDX[10], Z10 = D.PtDZ[10], a = D.AngleClavier, P = v.PenteCale;
    ASSERT_NE(v.PenteFlasque, 0);
    const PointT T = extremiteFlasque(a);
    const double Hv = valD(Param::DefHCouvercle);
    // Both starts lie on the front-block line.
    EXPECT_NEAR(v.CouvercleCaleX, X10 + (v.CouvercleCaleZ - Z10) / P, 1e-9);
    EXPECT_NEAR(p.FlasqueExtX, X10 + (p.FlasqueExtZ - Z10) / P, 1e-9);
    // From there the lid line runs to the back edge Hv below T, parallel to the top edge
    // as far as ten halvings of the block's height allow.
    const double Kx = T.x + Hv / v.PenteFlasque, Kz = T.z + Hv;
    const double pente = (Kz - v.CouvercleCaleZ) / (Kx - v.CouvercleCaleX);
    const double marge = std::fabs(D.PtDZ[u(Pc())] - Z10) / 1024 / (Kx - v.CouvercleCaleX) * 2;
    EXPECT_NEAR(pente, -std::tan(a), marge);
    EXPECT_TRUE(aLigne(lignes(s, couleurElement(6)), v.CouvercleCaleX, v.CouvercleCaleZ, Kx, Kz));
    // A horizontal back edge leaves the lid line and the lower edge out, and nothing else.
    D.PtDZ[10] = valD(Param::DefLgrFlasque) * std::sin(a);
    dessine();
    EXPECT_EQ(valeursProfil().PenteFlasque, 0);
    EXPECT_TRUE(toutFini(s));
    EXPECT_EQ(lignes(s, couleurElement(6)).size(), u(2 + 4 * val(Param::DefC_NbNotes)));
}

struct CasMarqueur {
    const std::string *type;
    int index;
    bool rond, trad;
};

TEST_F(Profil, MarkersShowAsThePegboxFormSaysAndTheReadOutHasOneSpace) {
    ASSERT_EQ(Pc(), 1);
    const int n = N();
    const CasMarqueur cas[] = {
        {&Kind::Pt, 11, true, false},   {&Kind::Ar, 11, true, false}, {&Kind::Ar, 0, true, false},
        {&Kind::Dep, 0, true, false},   {&Kind::Ar, 1, true, false},  {&Kind::Pt, 1, true, true},
        {&Kind::Dep, 1, true, true},    {&Kind::Ar, 2, true, true},   {&Kind::Pt, 10, true, true},
        {&Kind::Dep, 10, true, true},   {&Kind::Ar, n, true, true},   {&Kind::CR, 7, true, true},
        {&Kind::cP, 0, false, true},    {&Kind::cA, 3, false, true},  {&Kind::cD, 1, false, true},
        {&Kind::cD, 0, false, false},
    };
    for (bool trad : {false, true}) {
        D.CrosseTrad = trad;
        dessine();
        for (const CasMarqueur &c : cas) {
            const Marqueur *m = vueEditable(1).marqueurs.trouver(*c.type, c.index);
            ASSERT_NE(m, nullptr) << *c.type << c.index;
            EXPECT_EQ(m->visible, trad ? c.trad : c.rond) << *c.type << c.index << (trad ? " trad" : " ronde");
        }
        // No point marker on the last point, none on point 0.
        EXPECT_EQ(vueEditable(1).marqueurs.trouver(Kind::Pt, n), nullptr);
        EXPECT_EQ(vueEditable(1).marqueurs.trouver(Kind::Pt, 0), nullptr);
    }
    V.TypeCourantP = Kind::Pt;
    V.PtCourantP = 2;
    setLecturePosition("");
    dessine();
    EXPECT_EQ(lectures().position, "Point N\xC2\xB0" "2 X = " + FormatDouble(ArrondiV(D.PtPX[2], 1)) + " Y = " +
                                       FormatDouble(ArrondiV(D.PtPZ[2], 1)));
    EXPECT_EQ(vueEditable(1).focusX, D.PtPX[2]);
}

TEST_F(Profil, PegboxCountPlacesNewPointsAndMovesTheCurrentHandleOfARemovedOne) {
    const int m = val(Param::Def_Crosse);
    ASSERT_EQ(D.NbPtsCrosseAvant, m);
    D.CrosseAX[u(m)] = 999;
    ASSERT_TRUE(setParam(Param::Def_Crosse, m + 1));
    EXPECT_EQ(D.NbPtsCrosseAvant, m + 1);
    EXPECT_DOUBLE_EQ(D.CrossePX[u(m)], D.CrossePX[u(m - 1)] + 10);
    EXPECT_DOUBLE_EQ(D.CrossePY[u(m)], D.CrossePY[u(m - 1)] + 10);
    EXPECT_DOUBLE_EQ(D.CrossePZ[u(m)], D.CrossePZ[u(m - 1)] + 10);
    EXPECT_DOUBLE_EQ(D.CrosseAX[u(m)], D.CrossePX[u(m)] + 10);
    EXPECT_DOUBLE_EQ(D.CrosseDX[u(m)], D.CrossePX[u(m)] - 10);
    EXPECT_DOUBLE_EQ(D.CrosseAZ[u(m)], D.CrossePZ[u(m)]);
    EXPECT_DOUBLE_EQ(D.CrosseDY[u(m)], D.CrossePY[u(m)]);
    dessine();
    EXPECT_TRUE(vueEditable(1).marqueurs.trouver(Kind::cD, m)->visible);
    // Lower it again with the new point's handle current.
    V.TypeCourantP = Kind::cA;
    V.PtCourantP = m;
    D.CrossePZ[u(m)] = 555;
    ASSERT_TRUE(setParam(Param::Def_Crosse, m));
    EXPECT_EQ(V.TypeCourantP, Kind::cA);
    EXPECT_EQ(V.PtCourantP, m - 1);
    dessine();
    EXPECT_EQ(vueEditable(1).marqueurs.trouver(Kind::cA, m), nullptr);
    // Raising it places the point anew from its predecessor.
    ASSERT_TRUE(setParam(Param::Def_Crosse, m + 1));
    EXPECT_DOUBLE_EQ(D.CrossePZ[u(m)], D.CrossePZ[u(m - 1)] + 10);
    EXPECT_EQ(texteECrosse(m + 1), "Crosse " + std::to_string(m + 1) + " points");
    // With the round pegbox the new markers exist but stay hidden.
    Option_CrosseRonde();
    ASSERT_TRUE(setParam(Param::Def_Crosse, m + 2));
    dessine();
    ASSERT_NE(vueEditable(1).marqueurs.trouver(Kind::cP, m + 1), nullptr);
    EXPECT_FALSE(vueEditable(1).marqueurs.trouver(Kind::cP, m + 1)->visible);
}

TEST_F(Profil, PegboxOptionsMoveTheCurrentHandlesAndALoadRunsThem) {
    V.PtCourantP = 3;
    V.TypeCourantP = Kind::Ar;
    Option_CrosseRonde();
    EXPECT_FALSE(D.CrosseTrad);
    EXPECT_EQ(V.PtCourantP, 10);
    EXPECT_EQ(V.TypeCourantP, Kind::Pt);
    V.PtCourantD = 10;
    V.TypeCourantD = Kind::Dep;
    Option_crossetrad();
    EXPECT_TRUE(D.CrosseTrad);
    EXPECT_EQ(V.TypeCourantD, Kind::Pt);

    // An instrument saved with the round pegbox comes back round, point 10 current.
    Option_CrosseRonde();
    const std::filesystem::path dossier = std::filesystem::temp_directory_path() / "zelmaro_profil_rond";
    std::filesystem::create_directories(dossier);
    D.CheminInitial = (dossier / "").string();
    ASSERT_EQ(EnregVielle((dossier / "rond.zlm").string()), 0);
    Option_crossetrad();
    V.PtCourantP = 4;
    D.Chargement = 1;
    ASSERT_EQ(OuvrirVielle("rond.zlm"), 0);
    EXPECT_FALSE(D.CrosseTrad);
    EXPECT_EQ(V.PtCourantP, 10);
    std::filesystem::remove_all(dossier);
}

TEST_F(Profil, RetournerMirrorsTheFrameAndTheMirrorOutlivesResizeAndCentring) {
    setSurfaceVue(OngletProfil, &s);
    const double L = s.ScaleLeft(), W = s.ScaleWidth();
    Mnu_Retourne();
    EXPECT_EQ(ProfilRetourne, 1);
    EXPECT_DOUBLE_EQ(s.ScaleLeft(), L + W);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), -W);
    cadreParDefaut(OngletProfil);
    EXPECT_LT(s.ScaleWidth(), 0);
    centrage(OngletProfil);
    EXPECT_LT(s.ScaleWidth(), 0);
    const double largeur = -s.ScaleWidth();
    // Centring shows the same range of X as upright, from right to left.
    double xmin = D.PtDX[10];
    for (int k = 0; k < val(Param::Def_Crosse); ++k) xmin = std::min({xmin, D.CrossePX[u(k)], D.CrosseAX[u(k)], D.CrosseDX[u(k)]});
    EXPECT_NEAR(s.ScaleLeft() - largeur, xmin - 10, 1e-6);
    Mnu_Retourne();
    EXPECT_EQ(ProfilRetourne, 0);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), largeur);
    Mnu_Retourne();
    Mnu_Retourne();
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), largeur) << "twice gives the frame back";
}

} // namespace

namespace {
struct CasGlisse {
    const std::string *type;
    int index; // -1: the last outline point
    bool gardeX; // the sideways move lasts too
};

// Every live profile handle, dragged and released on the real profile: after the
// redraw its marker stands where it was dropped (its height; its X too where the
// node has one in the profile).
TEST_F(Profil, EveryLiveProfileHandleStaysWhereItWasDropped) {
    setSurfaceVue(OngletProfil, &s);
    installeEditionPoignees();
    const CasGlisse cas[] = {
        {&Kind::Pt, 2, false},  {&Kind::Dep, 2, false}, {&Kind::Ar, 2, false},  {&Kind::Ar, -1, false},
        {&Kind::Dep, 0, false}, {&Kind::Ar, 0, false},  {&Kind::Pt, 10, true},  {&Kind::Dep, 10, true},
        {&Kind::Ar, 11, false}, {&Kind::cP, 2, true},   {&Kind::cA, 1, true},   {&Kind::cD, 3, true},
    };
    for (const CasGlisse &c : cas) {
        const int i = c.index < 0 ? N() : c.index;
        SCOPED_TRACE(*c.type + std::to_string(i));
        dessine();
        const Marqueur *m = vueEditable(1).marqueurs.trouver(*c.type, i);
        ASSERT_NE(m, nullptr);
        const double x = m->x + 1, y = m->y + 1, dx = -3, dz = 4;
        pressePoignee(1, *c.type, i, x, y, BoutonGauche, 0);
        deplacePoignee(1, x + dx, y + dz, BoutonGauche, 0);
        const double xl = m->x, yl = m->y;
        relachePoignee(1, x + dx, y + dz, BoutonGauche, 0);
        m = vueEditable(1).marqueurs.trouver(*c.type, i);
        ASSERT_NE(m, nullptr);
        EXPECT_NEAR(m->y, yl, 1e-9);
        if (c.gardeX) {
            EXPECT_NEAR(m->x, xl, 1e-9);
        } else {
            EXPECT_NEAR(m->x, xl - dx, 1e-9) << "only the height is kept";
        }
        EXPECT_TRUE(toutFini(s));
    }
}
} // namespace

namespace {
TEST_F(Profil, RearBlockFromTheShellTemplateStandsInsideTheTail) {
    dessine();
    const BlocArriere &b = blocArriere();
    ASSERT_TRUE(b.calcule);
    const auto c22 = lignes(s, couleurElement(22));
    ASSERT_EQ(c22.size(), 39u) << "39 pieces, from sample 0 to sample 39";
    for (std::size_t k = 0; k <= 38; ++k)
        EXPECT_TRUE(aLigne(c22, b.CaleArX[k], b.CaleArZ[k], b.CaleArX[k + 1], b.CaleArZ[k + 1])) << k;
    // The default block: a face across the whole depth, a little in front of the tail.
    for (const Primitive &p : c22) {
        EXPECT_GT(p.x1, D.PtDX[u(N() - 1)]);
        EXPECT_LT(p.x1, D.PtDX[u(N())]);
    }
    // The round form draws it in the foreground colour.
    D.CrosseTrad = false;
    dessine();
    EXPECT_TRUE(aLigne(lignes(s, s.foreColor()), b.CaleArX[0], b.CaleArZ[0], b.CaleArX[1], b.CaleArZ[1]));
    EXPECT_TRUE(lignes(s, couleurElement(22)).empty());
}
} // namespace
