// The plans of random valid designs, read back as a cutter reads them: whatever
// the design (both pegbox forms), every part comes out as closed outlines only,
// every closed outline encloses something and turns one way, none runs along an
// edge twice or has an edge of zero length, nothing is non-finite, every entity
// is on a layer the file names, and the extent in the header holds every
// entity and text.
#include "platform/plan_dxf.h"
#include "platform/plan_surface.h"
#include "state/design_state.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include "../platform/test_plan_lecture_dxf.h"
#include "design_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

namespace {

TEST(PlanSweep, RandomDesignsGiveClosedOutlinesThatACutterAccepts) {
    const std::string data = (std::filesystem::path(ZEL_SOURCE_DIR) / "data").string();
    enregistreVuesSweep();
    std::mt19937 rng(34343434);
    const CalquePlan calque = [](int k) { return k >= 0 ? "E" + std::to_string(k) : std::string("Dessin"); };
    long fermees = 0;
    for (int essai = 0; essai < 40; ++essai) {
        SCOPED_TRACE(essai);
        ASSERT_TRUE(designAleatoire(rng, data, essai % 4 == 0));
        D.Chargement = 0;
        V.AfficheCoupes = essai % 2;
        for (int onglet : {OngletDessus, OngletProfil, OngletArriere, OngletClavier}) {
            SCOPED_TRACE(onglet);
            PlanSurface plan;
            ASSERT_TRUE(dessineVueSur(onglet, plan));
            const LectureDxf l(texteDxf(plan, calque));
            ASSERT_TRUE(l.valide);
            // The header's y values follow their x in the pairs.
            Boite ext;
            for (std::size_t i = 0; i + 2 < l.paires.size(); ++i) {
                if (l.paires[i].second == "$EXTMIN")
                    ext.ajoute(std::atof(l.paires[i + 1].second.c_str()), std::atof(l.paires[i + 2].second.c_str()));
                if (l.paires[i].second == "$EXTMAX")
                    ext.ajoute(std::atof(l.paires[i + 1].second.c_str()), std::atof(l.paires[i + 2].second.c_str()));
            }
            EXPECT_EQ(piecesOuvertes(onglet, plan), std::vector<std::string>{});
            for (const EntiteDxf &e : l.entites) {
                EXPECT_FALSE(e.calque.empty() || e.calque == "0");
                EXPECT_TRUE(l.calques.count(e.calque)) << e.calque;
                for (const PointDxf &p : e.points)
                    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << e.type << " on " << e.calque;
                const Boite b = etendue(e);
                EXPECT_TRUE(b.xmin >= ext.xmin - 1e-6 && b.xmax <= ext.xmax + 1e-6 && b.ymin >= ext.ymin - 1e-6 &&
                            b.ymax <= ext.ymax + 1e-6)
                    << e.type << " on " << e.calque << " outside the extent";
                if (e.type != "LWPOLYLINE" || !e.fermee) continue;
                ++fermees;
                EXPECT_GT(e.aire(), 0) << e.calque;
                const auto a = e.aretes();
                for (std::size_t i = 0; i < a.size(); ++i) {
                    EXPECT_GT(std::hypot(a[i].first.x - a[i].second.x, a[i].first.y - a[i].second.y),
                              JonctionDxf / 2);
                    for (std::size_t j = i + 1; j < a.size(); ++j) {
                        const bool inverse = std::hypot(a[i].first.x - a[j].second.x, a[i].first.y - a[j].second.y) +
                                                 std::hypot(a[i].second.x - a[j].first.x, a[i].second.y - a[j].first.y) <
                                             1e-9;
                        EXPECT_FALSE(inverse) << "edge run both ways on " << e.calque;
                    }
                }
            }
            // The parts are the plan's closed outlines and whole circles, each of some area.
            for (const PiecePlan &p : piecesPlan(plan, calque)) {
                EXPECT_GT(p.aire, 0);
                EXPECT_GT(p.xmax - p.xmin, 0);
            }
        }
    }
    EXPECT_GT(fermees, 400);
    ResetDesign();
}

} // namespace
