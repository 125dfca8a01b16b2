// The DXF text of a plan, on small hand-made drawings: strokes joined into closed
// outlines, one layer per element, guides apart, nothing of zero length, fills
// left out, and a file whose structure holds together (owners, handles, code page).
#include "platform/plan_dxf.h"
#include "test_plan_lecture_dxf.h"
#include "platform/plan_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {
constexpr double kPi = 3.14159265358979323846;

const CalquePlan calques = [](int k) {
    if (k == 13) return std::string("Table(contour)");
    if (k == 7) return std::string("T\xC3\xAAtes de Touche(Bas)");
    if (k == 4) return std::string("Sillets");
    return std::string("Dessin");
};

LectureDxf lis(const PlanSurface &p) {
    LectureDxf l(texteDxf(p, calques));
    EXPECT_TRUE(l.valide);
    return l;
}

TEST(PlanDxf, StrokesMeetingEndToEndBecomeOneOutlineClosedWhenItCloses) {
    struct Cas {
        const char *nom;
        void (*dessine)(PlanSurface &);
        std::size_t sommets;
        bool fermee;
    };
    const Cas cas[] = {
        // A body outline drawn as the views draw it: each sample of the upper half
        // followed by its mirror, the two halves meeting on the centre line.
        {"mirrored halves",
         [](PlanSurface &s) {
             const int n = 50;
             for (int k = 0; k < n; ++k) {
                 const double a = kPi * k / n, b = kPi * (k + 1) / n;
                 s.line(100 * std::cos(a), 40 * std::sin(a), 100 * std::cos(b), 40 * std::sin(b), 1);
                 s.line(100 * std::cos(a), -40 * std::sin(a), 100 * std::cos(b), -40 * std::sin(b), 1);
             }
         },
         100, true},
        // A square, its sides in no order and either way round, one corner 0.0004 mm off.
        {"scrambled square",
         [](PlanSurface &s) {
             s.line(10, 0, 10, 10, 1);
             s.line(0, 0.0004, 0, 10, 1);
             s.line(10, 0, 0, 0, 1);
             s.line(10, 10, 0, 10, 1);
         },
         4, true},
        {"open chain, joined at both ends",
         [](PlanSurface &s) {
             s.line(5, 0, 10, 0, 1);
             s.line(0, 0, 5, 0, 1);
             s.line(10, 5, 10, 0, 1);
         },
         4, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        PlanSurface s;
        s.setElement(13);
        c.dessine(s);
        const LectureDxf l = lis(s);
        ASSERT_EQ(l.entites.size(), 1u);
        const EntiteDxf &e = l.entites[0];
        EXPECT_EQ(e.type, "LWPOLYLINE");
        EXPECT_EQ(e.calque, "Table(contour)");
        EXPECT_EQ(e.points.size(), c.sommets);
        EXPECT_EQ(e.fermee, c.fermee);
        // A closed outline does not repeat its first point.
        EXPECT_GT(std::hypot(e.points.front().x - e.points.back().x, e.points.front().y - e.points.back().y),
                  JonctionDxf);
    }
    // Ends 0.002 mm apart stay apart.
    PlanSurface s;
    s.line(0, 0, 10, 0, 1);
    s.line(10.002, 0, 20, 0, 1);
    EXPECT_EQ(lis(s).entites.size(), 2u);
}

TEST(PlanDxf, NothingOfZeroLengthNoFillAndNoDoubleCut) {
    PlanSurface s;
    s.line(0, 0, 0.0005, 0, 1);   // shorter than the joining tolerance
    s.box(5, 5, 5, 5, 1);         // an empty box
    s.circle(50, 50, 0, 1, 0, 1); // an arc of no radius
    s.line(20, 0, 30, 0, 1);
    s.line(30, 0, 20, 0, 1); // the same line again, the other way (a centre line and its mirror)
    // A filled box with its outline (the nut on screen), a box only filled, and a
    // box hatched: each one closed outline.
    s.setElement(4);
    s.setFillStyle(StyleRemplissage::Plein);
    s.setFillColor(0x1FCEED);
    s.box(40, -5, 50, 5, 2);
    s.setFillStyle(StyleRemplissage::Transparent);
    s.filledBox(60, -5, 70, 5, 3);
    s.setFillStyle(StyleRemplissage::CroixDiagonale);
    s.box(80, -5, 90, 5, 2);
    // Strokes that paint a fill on screen are no edge.
    {
        const ElementTrace fond(s, ElementRemplissage);
        for (double y = -4; y < 4; y += 0.5)
            s.line(41, y, 49, y, 0x1FCEED);
    }
    const LectureDxf l = lis(s);
    int boites = 0, lignes = 0;
    for (const EntiteDxf &e : l.entites) {
        SCOPED_TRACE(e.type + " on " + e.calque);
        if (e.type == "LINE" || e.type == "LWPOLYLINE") {
            EXPECT_GT(e.longueur(), JonctionDxf);
        }
        if (e.type == "ARC" || e.type == "CIRCLE") {
            EXPECT_GT(e.rayon, JonctionDxf);
        }
        if (e.type == "LWPOLYLINE" && e.fermee && e.calque == "Sillets") ++boites;
        if (e.type == "LINE") ++lignes;
    }
    EXPECT_EQ(boites, 3);
    EXPECT_EQ(lignes, 1); // the line drawn twice, once
    EXPECT_EQ(l.entites.size(), 4u);
}

TEST(PlanDxf, LayersByElementWithGuidesOnTheirOwnDashedLayer) {
    PlanSurface s;
    s.setElement(13);
    s.line(0, 0, 100, 0, 0x5A00);
    s.setDrawStyle(StyleTrait::Pointille); // a guide drawn in the element's colour
    s.line(0, 10, 100, 10, 0x5A00);
    s.setDrawStyle(StyleTrait::TiretPoint);
    s.line(0, 20, 100, 20, 0x5A00);
    s.setDrawStyle(StyleTrait::Plein);
    {
        const ElementTrace guide(s, ElementConstruction);
        s.line(0, 30, 100, 30, 0);
    }
    // Two elements of one colour stay apart: the element says the layer, not the colour.
    s.setElement(7);
    s.line(0, 40, 100, 40, 0x5A00);
    s.setElement(ElementAucun);
    s.line(0, 50, 100, 50, 0x5A00);
    s.setCurrent(0, 60);
    s.print("Note", 0);
    const LectureDxf l = lis(s);
    std::map<double, const EntiteDxf *> parY;
    for (const EntiteDxf &e : l.entites)
        parY[-e.points.at(0).y] = &e;
    ASSERT_EQ(parY.size(), 7u);
    EXPECT_EQ(parY[0]->calque, "Table(contour)");
    EXPECT_EQ(parY[0]->typeLigne, "");
    EXPECT_EQ(parY[10]->calque, "Construction");
    EXPECT_EQ(parY[10]->typeLigne, ""); // the layer's own: dashed
    EXPECT_EQ(parY[20]->calque, "Construction");
    EXPECT_EQ(parY[20]->typeLigne, "DASHDOT");
    EXPECT_EQ(parY[30]->calque, "Construction");
    EXPECT_EQ(parY[40]->calque, "T\xEAtes de Touche(Bas)"); // Windows-1252
    EXPECT_EQ(parY[50]->calque, "Dessin");
    EXPECT_EQ(l.calques.at("Construction"), "DASHED");
    EXPECT_EQ(l.calques.at("Table(contour)"), "Continuous");
    for (const char *lt : {"ByBlock", "ByLayer", "Continuous", "DASHED", "DASHDOT"})
        EXPECT_TRUE(l.typesLigne.count(lt)) << lt;
    const auto textes = l.sur("Textes");
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0]->type, "TEXT");
}

TEST(PlanDxf, WholeCirclesAndEllipsesStayWholeAtTheirPlace) {
    PlanSurface s;
    s.circle(10, 20, 5, 1);           // whole
    s.circle(0, 0, 10, 1, 0, 0, 2);   // an ellipse twice as tall as wide
    s.circle(0, 0, 10, 1, 0, 0, 0.5); // and one half as tall
    const LectureDxf l = lis(s);
    ASSERT_EQ(l.entites.size(), 3u);
    EXPECT_EQ(l.entites[0].type, "CIRCLE");
    EXPECT_NEAR(l.entites[0].points[0].x, 10, 1e-9);
    EXPECT_NEAR(l.entites[0].points[0].y, -20, 1e-9); // y up in DXF
    EXPECT_NEAR(l.entites[0].rayon, 5, 1e-9);
    for (int k : {1, 2}) {
        const EntiteDxf &e = l.entites[static_cast<std::size_t>(k)];
        ASSERT_EQ(e.type, "ELLIPSE");
        // The major axis end and the ratio give back the drawn radii.
        const double mx = std::atof(e.codes.find(11)->second.c_str()),
                     my = std::atof(e.codes.find(21)->second.c_str());
        const double ratio = std::atof(e.codes.find(40)->second.c_str());
        const double grand = std::hypot(mx, my), petit = grand * ratio;
        EXPECT_LE(ratio, 1);
        EXPECT_NEAR(std::fabs(mx) > 0 ? grand : petit, 10, 1e-9);              // across
        EXPECT_NEAR(std::fabs(my) > 0 ? grand : petit, k == 1 ? 20 : 5, 1e-9); // down
    }
}

// The extent of a closed outline read back, arcs included.
Emprise boite(const EntiteDxf &e) {
    Emprise b;
    for (const PointDxf &p : e.trace(512))
        b.ajoute(p.x, p.y);
    return b;
}

// Parts as the views draw them, each checked as a cutter reads it: one closed
// outline per part, its extent the part's size, its area positive.
TEST(PlanDxf, EveryPartIsOneClosedOutlineEvenWhereItMeetsAnother) {
    struct Piece {
        double largeur, hauteur, aire; // mm, mm, mm2
    };
    struct Cas {
        const char *nom;
        void (*dessine)(PlanSurface &);
        std::vector<Piece> pieces; // on layer "Table(contour)", any order
        int ouverts;               // open strokes left beside them
    };
    const Cas cas[] = {
        // Two boxes side by side: the edge they share belongs to both.
        {"two boxes sharing an edge",
         [](PlanSurface &s) {
             s.box(0, 0, 30, 20, 1);
             s.box(30, 0, 50, 20, 1);
         },
         {{30, 20, 600}, {20, 20, 400}},
         0},
        // Rib sections drawn as lines, the boundary between two drawn once.
        {"sections drawn as lines",
         [](PlanSurface &s) {
             s.line(0, 0, 40, 0, 1);
             s.line(40, 0, 40, 10, 1);
             s.line(40, 10, 0, 10, 1);
             s.line(0, 10, 0, 0, 1);
             s.line(20, 0, 20, 10, 1); // the split, ending on the long sides
         },
         {{20, 10, 200}, {20, 10, 200}},
         0},
        // A key head: a straight side, a rounded corner drawn as an arc apart,
        // the other side continuing it, the top closing it.
        {"key head with an arc apart",
         [](PlanSurface &s) {
             s.line(0, 10, 0, 2, 1);
             s.circle(2, 2, 2, 1, kPi / 2, kPi); // top-left corner, from the top to the side
             s.line(2, 0, 12, 0, 1);
             s.line(12, 0, 12, 10, 1);
             s.line(12, 10, 0, 10, 1);
         },
         {{12, 10, 120 - (4 - kPi)}},
         0},
        // A side continued past the corner (a nut drawn with a stroke too many),
        // and a corner overlapping the side it ends on: still one closed outline.
        {"branch and overlap",
         [](PlanSurface &s) {
             s.line(0, 0, 10, 0, 1);
             s.line(10, 0, 10, 10, 1);
             s.line(10, 10, 0, 10, 1);
             s.line(0, 10, 0, 0, 1);
             s.line(10, 10, 15, 15, 1); // branch
             s.line(10, 2, 10, -0.5, 1); // overlaps the side and runs past the corner
         },
         {{10, 10, 100}},
         2},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        PlanSurface s;
        s.setElement(13);
        c.dessine(s);
        const LectureDxf l = lis(s);
        std::vector<Piece> lues;
        int ouverts = 0;
        for (const EntiteDxf &e : l.entites) {
            ASSERT_EQ(e.calque, "Table(contour)");
            if (e.type == "LWPOLYLINE" && e.fermee) {
                const Emprise b = boite(e);
                lues.push_back({b.largeur(), b.hauteur(), e.aire()});
            } else {
                ++ouverts;
            }
            // No edge of zero length, and no edge twice in one outline.
            const auto a = e.aretes();
            for (std::size_t i = 0; i < a.size(); ++i) {
                EXPECT_GT(std::hypot(a[i].first.x - a[i].second.x, a[i].first.y - a[i].second.y), JonctionDxf);
                for (std::size_t j = i + 1; j < a.size(); ++j) {
                    const bool meme = std::hypot(a[i].first.x - a[j].first.x, a[i].first.y - a[j].first.y) +
                                          std::hypot(a[i].second.x - a[j].second.x, a[i].second.y - a[j].second.y) <
                                      1e-6;
                    const bool inverse =
                        std::hypot(a[i].first.x - a[j].second.x, a[i].first.y - a[j].second.y) +
                            std::hypot(a[i].second.x - a[j].first.x, a[i].second.y - a[j].first.y) <
                        1e-6;
                    EXPECT_FALSE(meme || inverse) << i << " " << j;
                }
            }
        }
        EXPECT_EQ(ouverts, c.ouverts);
        ASSERT_EQ(lues.size(), c.pieces.size());
        for (const Piece &p : c.pieces) {
            const bool trouvee = std::any_of(lues.begin(), lues.end(), [&](const Piece &q) {
                return std::fabs(q.largeur - p.largeur) < 0.01 && std::fabs(q.hauteur - p.hauteur) < 0.01 &&
                       std::fabs(q.aire - p.aire) < 0.01;
            });
            EXPECT_TRUE(trouvee) << p.largeur << " x " << p.hauteur << ", " << p.aire << " mm2";
        }
    }
}

TEST(PlanDxf, FileHoldsTogetherHandlesOwnersCodePage) {
    PlanSurface s;
    s.setElement(7);
    s.line(0, 0, 10, 0, 1);
    s.lineTo(10, 10, 1);
    s.circle(0, 0, 3, 1);
    s.setElement(13);
    s.line(0, 0, 0, 10, 2);
    const LectureDxf l = lis(s);
    EXPECT_EQ(l.entete.at("$ACADVER"), "AC1015");
    EXPECT_EQ(l.entete.at("$DWGCODEPAGE"), "ANSI_1252");
    EXPECT_EQ(l.entete.at("$INSUNITS"), "4");
    // Every handle once, below the seed; every owner an object of the file.
    std::set<unsigned long> handles;
    bool entete = false;
    for (const auto &[c, v] : l.paires) {
        if (c == 2 && (v == "HEADER" || v == "CLASSES" || v == "TABLES")) entete = v == "HEADER";
        if (!entete && (c == 5 || c == 105)) {
            EXPECT_TRUE(handles.insert(std::stoul(v, nullptr, 16)).second) << v;
        }
    }
    const unsigned long graine = std::stoul(l.entete.at("$HANDSEED"), nullptr, 16);
    EXPECT_GT(graine, *handles.rbegin());
    for (const auto &[c, v] : l.paires)
        if (c == 330 || c == 340 || c == 350) {
            const unsigned long h = std::stoul(v, nullptr, 16);
            EXPECT_TRUE(h == 0 || handles.count(h)) << c << " " << v;
        }
    for (const char *objet : {"ACAD_GROUP", "ACAD_LAYOUT"})
        EXPECT_TRUE(std::any_of(l.paires.begin(), l.paires.end(), [&](const auto &p) {
            return p.first == 3 && p.second == objet;
        })) << objet;
}

} // namespace
