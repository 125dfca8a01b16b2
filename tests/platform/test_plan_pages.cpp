// Tiling a 1:1 plan on sheets: the sheets cover the drawing, neighbours share
// exactly 10 mm, and the registration marks fall on the same drawing point on
// both sheets of a pair.
#include "platform/plan_pages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Emprise emprise(double x0, double y0, double l, double h) {
    Emprise e;
    e.ajoute(x0, y0);
    e.ajoute(x0 + l, y0 + h);
    return e;
}

const Feuille *feuille(const MiseEnPage &m, int c, int r) {
    for (const Feuille &f : m.feuilles)
        if (f.colonne == c && f.rangee == r) return &f;
    return nullptr;
}

TEST(PlanPages, SheetsCoverTheDrawingAndNeighboursOverlapByTenMillimetres) {
    struct Cas {
        const char *nom;
        Emprise e;
        Papier papier;
        std::size_t feuilles;
        bool paysage;
    };
    const std::vector<Cas> cas = {
        {"small part", emprise(-10, -20, 60, 40), papierA4(), 1, false},
        {"top view", emprise(-187, -145, 692, 290), papierA4(), 6, true},
        {"keyboard strip", emprise(-10, -52, 420, 95), papierA4(), 2, true},
        {"long thin strip on Letter", emprise(0, 0, 1000, 20), papierLetter(), 5, true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const MiseEnPage m = miseEnPage(c.e, c.papier);
        EXPECT_EQ(m.feuilles.size(), c.feuilles);
        EXPECT_EQ(m.paysage, c.paysage);
        EXPECT_EQ(m.feuilles.size(), static_cast<std::size_t>(m.colonnes * m.rangees));
        // The other orientation never needs fewer sheets.
        const MiseEnPage autre = miseEnPageOrientee(c.e, m.hauteur, m.largeur);
        EXPECT_GE(autre.feuilles.size(), m.feuilles.size());
        // Coverage: the first sheet starts before the drawing, the last ends after it.
        const Feuille &premiere = m.feuilles.front(), &derniere = m.feuilles.back();
        EXPECT_LE(premiere.fenetreX, c.e.xmin);
        EXPECT_LE(premiere.fenetreY, c.e.ymin);
        EXPECT_GE(derniere.fenetreX + m.cadreL, c.e.xmax);
        EXPECT_GE(derniere.fenetreY + m.cadreH, c.e.ymax);
        for (const Feuille &f : m.feuilles) {
            if (const Feuille *d = feuille(m, f.colonne + 1, f.rangee)) {
                EXPECT_NEAR(f.fenetreX + m.cadreL - d->fenetreX, 10, 1e-9);
            }
            if (const Feuille *b = feuille(m, f.colonne, f.rangee + 1)) {
                EXPECT_NEAR(f.fenetreY + m.cadreH - b->fenetreY, 10, 1e-9);
            }
        }
        // The ruler and the texts fit under the cell, inside the sheet.
        EXPECT_LE(m.regleX + LongueurRegle, m.largeur - MargeFeuille);
        EXPECT_GT(m.regleY, m.cadreY + m.cadreH);
        EXPECT_LT(m.regleY, m.hauteur - MargeFeuille);
    }
}

TEST(PlanPages, RegistrationMarksMatchAcrossNeighboursAndLabelsNameColumnAndRow) {
    const MiseEnPage m = miseEnPage(emprise(0, 0, 700, 400), papierA4());
    ASSERT_GE(m.colonnes, 2);
    ASSERT_GE(m.rangees, 2);
    int paires = 0;
    for (int i = 0; i < static_cast<int>(m.feuilles.size()); ++i)
        for (int j = 0; j < static_cast<int>(m.feuilles.size()); ++j) {
            const Feuille &a = m.feuilles[i], &b = m.feuilles[j];
            if (std::abs(a.colonne - b.colonne) + std::abs(a.rangee - b.rangee) != 1) continue;
            // Every mark of a that lies on the strip shared with b is also a mark of b.
            for (const Repere &r : m.reperes(i)) {
                const double x = m.versDessinX(i, r.x), y = m.versDessinY(i, r.y);
                const double bx = x - b.fenetreX + m.cadreX, by = y - b.fenetreY + m.cadreY;
                if (bx < m.cadreX || bx > m.cadreX + m.cadreL || by < m.cadreY || by > m.cadreY + m.cadreH)
                    continue;
                bool trouve = false;
                for (const Repere &s : m.reperes(j))
                    trouve = trouve || (std::fabs(m.versDessinX(j, s.x) - x) < 1e-9 &&
                                        std::fabs(m.versDessinY(j, s.y) - y) < 1e-9);
                EXPECT_TRUE(trouve) << a.etiquette << " -> " << b.etiquette;
                ++paires;
            }
        }
    EXPECT_GT(paires, 0);
    EXPECT_EQ(feuille(m, 1, 1)->etiquette, "B2");
    EXPECT_EQ(lettreColonne(0), "A");
    EXPECT_EQ(lettreColonne(25), "Z");
    EXPECT_EQ(lettreColonne(26), "AA");
    // A lone sheet has no neighbour to register with.
    EXPECT_TRUE(miseEnPage(emprise(0, 0, 20, 20), papierA4()).reperes(0).empty());
}

} // namespace
