/*
 * Lays a drawing's extent out over overlapping sheets. miseEnPage builds the layout in both
 * orientations with miseEnPageOrientee and keeps the one with fewer sheets. miseEnPageOrientee
 * places the drawing cell inside the margins, counts columns and rows with nombreTuiles, centres
 * the covered area on the drawing, and emits sheets row by row labelled through lettreColonne.
 * reperes reads a finished layout to place registration marks in the shared strips.
 */
#include "platform/plan_pages.h"

#include <algorithm>
#include <cmath>

Papier papierA4() {
    return {"A4", 210, 297};
}
Papier papierLetter() {
    return {"Letter", 215.9, 279.4};
}

// Bijective base 26: c=0 gives "A", c=25 "Z", c=26 gives n=27, so 'A' then n=1 gives another 'A':
// "AA". A negative c yields an empty string.
std::string lettreColonne(int c) {
    std::string s;
    for (int n = c + 1; n > 0; n = (n - 1) / 26)
        s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
    return s;
}

namespace {
// Sheets needed along one side: n cells of `cellule` overlapping by the overlap cover
// cellule + (n - 1) * pas.
int nombreTuiles(double longueur, double cellule) {
    const double pas = cellule - RecouvrementTuiles;
    // One sheet when the step is not positive, the length is not finite, or the extent fits in a
    // single cell.
    if (!(pas > 0) || !std::isfinite(longueur) || longueur <= cellule) return 1;
    // A4 portrait cell 182 mm, step 172: length 400 gives 390/172 = 2.27, so 3 sheets. The 1e-9
    // keeps an exact fit such as 354 at 2.
    return static_cast<int>(std::ceil((longueur - RecouvrementTuiles) / pas - 1e-9));
}
} // namespace

MiseEnPage miseEnPageOrientee(const Emprise &dessin, double largeur, double hauteur) {
    MiseEnPage m;
    m.largeur = largeur;
    m.hauteur = hauteur;
    m.paysage = largeur > hauteur;
    m.cadreX = MargeFeuille;
    m.cadreY = MargeFeuille;
    m.cadreL = largeur - 2 * MargeFeuille;
    // A4 portrait: 297 - 28 - 30 = 239 mm of cell height.
    m.cadreH = hauteur - 2 * MargeFeuille - BandeBasFeuille;
    // The ruler starts clear of the bottom-left crop mark; the label clear of the top-left one.
    m.regleX = m.cadreX + 6;
    // Twelve millimetres below the cell's bottom edge: 265 mm on A4 portrait.
    m.regleY = m.cadreY + m.cadreH + MargeFeuille - BordImprimable + 4;
    m.etiquetteX = m.cadreX + 6;
    m.etiquetteY = BordImprimable;
    m.piedX = m.cadreX;
    m.piedY = m.regleY + 1.5;
    m.piedL = m.cadreL;
    const double w = dessin.largeur(), h = dessin.hauteur();
    m.colonnes = nombreTuiles(w, m.cadreL);
    m.rangees = nombreTuiles(h, m.cadreH);
    const double pasX = m.cadreL - RecouvrementTuiles, pasY = m.cadreH - RecouvrementTuiles;
    const double couvertL = m.cadreL + (m.colonnes - 1) * pasX, couvertH = m.cadreH + (m.rangees - 1) * pasY;
    // Half the excess cover goes on each side: 526 mm covering 400 shifts x0 63 mm left of xmin.
    const double x0 = dessin.xmin - (couvertL - w) / 2, y0 = dessin.ymin - (couvertH - h) / 2;
    for (int r = 0; r < m.rangees; ++r)
        for (int c = 0; c < m.colonnes; ++c)
            m.feuilles.push_back(
                {c, r, lettreColonne(c) + std::to_string(r + 1), x0 + c * pasX, y0 + r * pasY});
    return m;
}

MiseEnPage miseEnPage(const Emprise &dessin, const Papier &papier) {
    const MiseEnPage portrait = miseEnPageOrientee(dessin, papier.largeur, papier.hauteur);
    const MiseEnPage paysage = miseEnPageOrientee(dessin, papier.hauteur, papier.largeur);
    // Strict comparison, so equal sheet counts keep portrait.
    return paysage.feuilles.size() < portrait.feuilles.size() ? paysage : portrait;
}

std::vector<Repere> MiseEnPage::reperes(int i) const {
    std::vector<Repere> r;
    const Feuille &f = feuilles[static_cast<std::size_t>(i)];
    // Half the overlap, the middle of the strip shared with the neighbour.
    const double mi = RecouvrementTuiles / 2;
    const double ys[2] = {cadreY + cadreH / 4, cadreY + 3 * cadreH / 4};
    const double xs[2] = {cadreX + cadreL / 4, cadreX + 3 * cadreL / 4};
    // Two marks per shared edge, at a quarter and three quarters along it; a lone sheet gets none.
    if (f.colonne > 0)
        for (double y : ys)
            r.push_back({cadreX + mi, y});
    if (f.colonne < colonnes - 1)
        for (double y : ys)
            r.push_back({cadreX + cadreL - mi, y});
    if (f.rangee > 0)
        for (double x : xs)
            r.push_back({x, cadreY + mi});
    if (f.rangee < rangees - 1)
        for (double x : xs)
            r.push_back({x, cadreY + cadreH - mi});
    return r;
}
