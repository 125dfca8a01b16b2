// The handle table against its users: the drawings that place the markers, the
// step nudge, the live drag and the drop, all on the default design.
#include "files/design_files.h"
#include "geometry/derived_design.h"
#include "platform/recording_surface.h"
#include "profile/profile_view.h"
#include "rear/bridge_controls.h"
#include "rear/rear_view.h"
#include "state/design_state.h"
#include "top/top_view.h"
#include "views/edit_hooks.h"
#include "views/handle_table.h"
#include "views/handles.h"
#include "views/point_commands.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

namespace {

struct TableDesPoignees : ::testing::Test {
    RecordingSurface s{1400, 800};
    void SetUp() override {
        const std::filesystem::path data = std::filesystem::path(ZEL_SOURCE_DIR) / "data";
        ResetDesign();
        crochetsDessus() = CrochetsDessus();
        for (int o = 0; o < 3; ++o) vueEditable(o) = VueEditable();
        initVueDessus();
        initVueProfil();
        initVueArriere();
        D.CheminInitial = (data / "").string();
        ASSERT_EQ(ChargeConfig((data / "DEFAUT.3d").string()), 0);
        ASSERT_EQ(OuvrirVielleComplete("Defaut.zlm"), 0);
        D.Chargement = 0;
        // The bridges' markers, each outline's points shown.
        initialiseChevalets();
        for (int n = 0; n <= 5; ++n)
            for (int k = 0; k < 2; ++k) etatSuivantChevalet(n);
        installeEditionPoignees();
        dessineTout();
    }
    void TearDown() override {
        for (int o = 0; o < 3; ++o) vueEditable(o) = VueEditable();
        crochetsEdition() = CrochetsEdition();
        retireReglesChevalets();
    }
    // The design put back whole, as an undo step does, and drawn again.
    void remet(const Design &d) {
        D = d;
        nouvelleConception();
        dessineTout();
    }
    // Every view drawn: each marker stands on the node its drawing chose.
    void dessineTout() {
        calculeConception();
        s.prims.clear();
        DE_Dessine(s);
        PR_Dessine(s);
        AR_Dessine(s);
    }
};

// The inputs a handle may move, in one list.
std::vector<double> entrees(Design &d) {
    std::vector<double> v;
    for (int a = 0; a < 24; ++a) v.insert(v.end(), d.contour(a).begin(), d.contour(a).end());
    for (int k = 0; k < 9; ++k) v.insert(v.end(), d.crosse(k).begin(), d.crosse(k).end());
    v.insert(v.end(), d.CordeAvZ.begin(), d.CordeAvZ.end());
    const Chevalets &c = d.RecChevalets;
    for (const auto *t : {&c.ChevPtX, &c.ChevPtY, &c.ChevDepX, &c.ChevDepY, &c.ChevArrX, &c.ChevArrY})
        v.insert(v.end(), t->begin(), t->end());
    return v;
}

// Where a handle's node stands in entrees().
std::set<std::size_t> placesDuNoeud(const Design &d, const Poignee &row, int i) {
    Design c = d;
    const std::vector<double> a = entrees(c);
    const NoeudPoignee n = noeud(c, row, i);
    if (n.x) n.x.ajoute(1000);
    if (n.y) n.y.ajoute(1000);
    const std::vector<double> b = entrees(c);
    std::set<std::size_t> r;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k] != b[k]) r.insert(k);
    return r;
}

struct Poseur {
    int onglet;
    Marqueur m;
};
std::vector<Poseur> marqueursPoses() {
    std::vector<Poseur> r;
    for (int o = 0; o < 3; ++o)
        for (const Marqueur &m : vueEditable(o).marqueurs.tous()) r.push_back({o, m});
    return r;
}

TEST_F(TableDesPoignees, EveryMarkerStandsOnTheNodeItsRowNames) {
    std::set<std::pair<int, std::string>> vus;
    for (const Poseur &p : marqueursPoses()) {
        SCOPED_TRACE(std::to_string(p.onglet) + " " + p.m.type + std::to_string(p.m.index));
        if (p.m.type == Kind::Kal) continue; // the template's panel owns its nodes
        const Poignee *row = poignee(p.onglet, p.m.type, p.m.index);
        ASSERT_NE(row, nullptr);
        const NoeudPoignee n = noeud(D, *row, p.m.index);
        ASSERT_TRUE(n.y);
        EXPECT_DOUBLE_EQ(p.m.y, n.y.lit());
        if (p.m.type != Kind::Corde) {
            ASSERT_TRUE(n.x);
            EXPECT_DOUBLE_EQ(p.m.x, n.x.lit());
        }
        vus.insert({p.onglet, p.m.type});
    }
    // The default design shows every family the table describes but the pegbox from above.
    for (const auto &[o, t] : std::set<std::pair<int, std::string>>{
             {0, Kind::Pt}, {0, Kind::Dep}, {0, Kind::Ar}, {0, Kind::CR}, {1, Kind::Pt}, {1, Kind::Dep},
             {1, Kind::Ar}, {1, Kind::CR}, {1, Kind::cP}, {1, Kind::cD}, {1, Kind::cA}, {2, Kind::Pt},
             {2, Kind::Dep}, {2, Kind::Ar}, {2, Kind::CR}, {2, Kind::Ver}, {2, Kind::Corde}, {2, Kind::aP},
             {2, Kind::aD}, {2, Kind::aA}})
        EXPECT_TRUE(vus.count({o, t})) << o << " " << t;
}

// A nudge of one step and a drag (or a drop) of the marker by the same step
// change the same inputs by the same amount.
TEST_F(TableDesPoignees, ANudgeAndADragOfTheSameStepMoveTheSameInputs) {
    const Design depart = D;
    int compares = 0;
    for (const Poseur &p : marqueursPoses()) {
        const std::string &t = p.m.type;
        const int i = p.m.index;
        SCOPED_TRACE(std::to_string(p.onglet) + " " + t + std::to_string(i));
        const Poignee *row = poignee(p.onglet, t, i);
        const FamillePoignees *f = famille(p.onglet, t);
        if (!row || !f || t == Kind::Kal || !p.m.visible) continue;
        const std::uint8_t stocke = f->live ? GesteRelache : GesteDepot;
        // A step along an axis both gestures change.
        const int commun = row->pas & row->depot;
        if (!(row->gestes & GestePas) || !(row->gestes & stocke) || !commun) continue;
        const bool enX = commun & AxeX;
        const double pas = 1;

        remet(depart);
        const std::vector<double> avant = entrees(D);
        typeCourant(p.onglet) = t;
        ptCourant(p.onglet) = i;
        ASSERT_TRUE(nudgeCourant(p.onglet, p.m.x + (enX ? 100 : 0), p.m.y + (enX ? 0 : 100), pas));
        dessineTout(); // as after any click on a view
        // A node the derived design places (a snapped bridge end, pegbox point 0)
        // may come back; the drag must then come back as well.
        const std::vector<double> pousse = entrees(D);

        remet(depart);
        const Marqueur *m = vueEditable(p.onglet).marqueurs.trouver(t, i);
        ASSERT_NE(m, nullptr);
        const double x0 = m->x, y0 = m->y, x1 = x0 + (enX ? pas : 0), y1 = y0 + (enX ? 0 : pas);
        pressePoignee(p.onglet, t, i, x0, y0, BoutonGauche, 0);
        deplacePoignee(p.onglet, x1, y1, BoutonGauche, 0);
        relachePoignee(p.onglet, x1, y1, BoutonGauche, 0);
        dessineTout();
        const std::vector<double> glisse = entrees(D);
        const std::set<std::size_t> noeudIci = placesDuNoeud(D, *row, i);
        for (std::size_t k = 0; k < avant.size(); ++k)
            if (pousse[k] != avant[k]) {
                EXPECT_NEAR(glisse[k], pousse[k], 1e-4) << "input " << k;
            } else if (glisse[k] != avant[k] && noeudIci.count(k)) {
                ADD_FAILURE() << "the drag moved input " << k << ", the nudge did not";
            }
        if (pousse != avant) ++compares;
    }
    EXPECT_GT(compares, 0);
}

// Each alignment writes what the handle's row names, and nothing else.
TEST_F(TableDesPoignees, AlignmentsWriteTheHandlesOwnInputs) {
    const int n = D.NbPts;
    auto &C = D.RecChevalets;
    struct Cas {
        int onglet;
        const std::string *type;
        int index;
        bool horizontal;
        std::vector<std::pair<Coord, Coord>> ecrit; // input, the value it takes
    };
    const Cas cas[] = {
        {0, &Kind::Dep, 2, true, {{Coord(&D.DepDY[2]), Coord(&D.PtDY[2])}}},
        {0, &Kind::Dep, 10, false, {{Coord(&D.ArrAX[10]), Coord(&D.PtDX[10])}, {Coord(&D.DepDX[10]), Coord(&D.PtDX[10])}}},
        {0, &Kind::CR, 6, false, {{Coord(&D.ArrAX[12]), Coord(&D.DepDX[12])}}},
        {0, &Kind::cD, 1, true, {{Coord(&D.CrosseDY[1]), Coord(&D.CrossePY[1])}}},
        {0, &Kind::CR, 1, true, {}},
        {0, &Kind::cA, 1, false, {}},
        {1, &Kind::Dep, 0, false, {{Coord(&D.ArrAX[0]), Coord(&D.PtDX[0])}, {Coord(&D.DepPX[0]), Coord(&D.PtPX[0])}}},
        {1, &Kind::Ar, n, true, {{Coord(&D.ArrAZ[n]), Coord(&D.PtDZ[n])}, {Coord(&D.ArrPZ[n]), Coord(&D.PtPZ[n])}}},
        {1, &Kind::Ar, 2, true, {{Coord(&D.ArrPZ[2]), Coord(&D.PtPZ[2])}}},
        {1, &Kind::CR, 5, false, {{Coord(&D.DepAX[12]), Coord(&D.DepPX[12])}}},
        {1, &Kind::cA, 1, false, {{Coord(&D.CrosseAX[1]), Coord(&D.CrossePX[1])}}},
        {1, &Kind::Pt, 2, true, {}},
        {2, &Kind::Dep, 3, true, {{Coord(&D.DepAZ[3]), Coord(&D.PtPZ[3])}}},
        {2, &Kind::Ar, 11, false, {{Coord(&D.ArrDY[11]), Coord(&D.PtDY[11])}, {Coord(&D.ArrAY[11]), Coord(&D.PtDY[11])}}},
        {2, &Kind::CR, 6, true, {{Coord(&D.ArrAZ[12]), Coord(&D.DepDZ[12])}}},
        {2, &Kind::Ver, 10, true, {{Coord(&D.ArrAZ[10]), Coord(&D.PtDZ[10])}}},
        {2, &Kind::aA, 5, false, {{Coord(&C.ChevArrX[5]), Coord(&C.ChevPtX[5])}}},
        {2, &Kind::Ar, 3, true, {}},
    };
    const Design depart = D;
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::to_string(c.onglet) + " " + *c.type + std::to_string(c.index) + (c.horizontal ? " H" : " V"));
        D = depart;
        for (const auto &[cible, source] : c.ecrit) cible.ecrit(source.lit() + 7); // off its place
        const Design ecarte = D;
        for (const auto &[cible, source] : c.ecrit) cible.ecrit(source.lit());
        const std::vector<double> attendu = entrees(D);
        D = ecarte;
        V.OngletCourant = c.onglet;
        typeCourant(c.onglet) = *c.type;
        ptCourant(c.onglet) = c.index;
        EXPECT_EQ(c.horizontal ? Cde_AlignH() : CDE_AlignV(), !c.ecrit.empty());
        EXPECT_EQ(entrees(D), attendu);
    }
}

// Smoothing in the profile: the moving handle turns to face the other through
// its point and keeps its length; the other stays.
TEST_F(TableDesPoignees, SmoothingInTheProfileMovesTheOtherHandleOfThePoint) {
    struct Cas {
        const std::string *type;
        int index;
        Tab13 *px, *pz;
        Tab11 *qx, *qz;
        // the handle that gives the direction, the one that moves
        double *fx, *fz, *mx, *mz;
    };
    const Cas cas[] = {
        {&Kind::Dep, 2, &D.PtPX, &D.PtPZ, nullptr, nullptr, &D.DepPX[2], &D.DepPZ[2], &D.ArrPX[2], &D.ArrPZ[2]},
        {&Kind::Ar, 2, &D.PtPX, &D.PtPZ, nullptr, nullptr, &D.ArrPX[2], &D.ArrPZ[2], &D.DepPX[2], &D.DepPZ[2]},
        {&Kind::cA, 1, nullptr, nullptr, &D.CrossePX, &D.CrossePZ, &D.CrosseAX[1], &D.CrosseAZ[1], &D.CrosseDX[1],
         &D.CrosseDZ[1]},
        {&Kind::cD, 1, nullptr, nullptr, &D.CrossePX, &D.CrossePZ, &D.CrosseDX[1], &D.CrosseDZ[1], &D.CrosseAX[1],
         &D.CrosseAZ[1]},
    };
    const Design depart = D;
    for (const Cas &c : cas) {
        SCOPED_TRACE(*c.type + std::to_string(c.index));
        D = depart;
        const auto k = static_cast<std::size_t>(c.index);
        const double px = c.px ? (*c.px)[k] : (*c.qx)[k], pz = c.pz ? (*c.pz)[k] : (*c.qz)[k];
        // A kink at the point: the moving handle straight below it.
        *c.mx = px;
        *c.mz = pz + 12;
        const double fx = *c.fx, fz = *c.fz;
        V.OngletCourant = 1;
        V.TypeCourantP = *c.type;
        V.PtCourantP = c.index;
        ASSERT_TRUE(Cde_AlignCTRL());
        EXPECT_EQ(*c.fx, fx);
        EXPECT_EQ(*c.fz, fz);
        const double lf = std::hypot(fx - px, fz - pz);
        ASSERT_GT(lf, 0);
        EXPECT_NEAR(*c.mx, px - 12 * (fx - px) / lf, 1e-9);
        EXPECT_NEAR(*c.mz, pz - 12 * (fz - pz) / lf, 1e-9);
    }
}

// Straightening in the profile: the outline runs from (PtDX(0), 0) through the
// profile points to the centre line at PtDX(NbPts); its end handles live in ArrA.
TEST_F(TableDesPoignees, StraighteningInTheProfileReachesTheOutlineEnds) {
    const int n = D.NbPts;
    ASSERT_GE(n, 3);
    const auto u = [](int i) { return static_cast<std::size_t>(i); };
    V.OngletCourant = 1;
    struct Cas {
        const std::string *type;
        int index;
        double x0, z0, x3, z3; // the segment's ends
        double *dx, *dz, *ax, *az;
    } cas[] = {
        {&Kind::Dep, 0, D.PtDX[0], 0, D.PtPX[1], D.PtPZ[1], &D.ArrAX[0], &D.ArrAZ[0], &D.ArrPX[1], &D.ArrPZ[1]},
        {&Kind::Ar, 2, D.PtPX[1], D.PtPZ[1], D.PtPX[2], D.PtPZ[2], &D.DepPX[1], &D.DepPZ[1], &D.ArrPX[2], &D.ArrPZ[2]},
        {&Kind::Ar, n, D.PtPX[u(n - 1)], D.PtPZ[u(n - 1)], D.PtDX[u(n)], 0, &D.DepPX[u(n - 1)], &D.DepPZ[u(n - 1)],
         &D.ArrAX[u(n)], &D.ArrAZ[u(n)]},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(*c.type + std::to_string(c.index));
        V.TypeCourantP = *c.type;
        V.PtCourantP = c.index;
        ASSERT_TRUE(Cde_AlignPt());
        EXPECT_DOUBLE_EQ(*c.dx, (c.x3 + 2 * c.x0) / 3);
        EXPECT_DOUBLE_EQ(*c.dz, (c.z3 + 2 * c.z0) / 3);
        EXPECT_DOUBLE_EQ(*c.ax, (2 * c.x3 + c.x0) / 3);
        EXPECT_DOUBLE_EQ(*c.az, (2 * c.z3 + c.z0) / 3);
    }
}

} // namespace
