/*
 * Holds the view-only display settings and applies them. The background colour lives in a
 * function-local static, the marker size in TaillePoints and the line width in V.EpTrait. Each
 * setter changes its value, pushes it to the view surfaces or overlays, then asks for a redraw.
 * coupesPointsControle draws straight onto the current surface and only refreshes it, so the next
 * full redraw wipes its lines.
 */
#include "views/display_prefs.h"
#include "state/design_state.h"
#include "views/edit_hooks.h"
#include "views/markers.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include <algorithm>

namespace {
Couleur &fond() {
    static Couleur f = FondBeige;
    return f;
}

void appliqueFond() {
    for (int o : {OngletDessus, OngletProfil, OngletArriere, Onglet3D, OngletClavier})
        if (Surface *s = surfaceVue(o)) s->setBackColor(fond());
}

void rafraichitMarqueurs() {
    // Only the three editable views (top, profile, rear) carry markers; each gets its widget's
    // overlay hook, when set, then the shared overlay refresh.
    for (int o = 0; o <= 2; ++o) {
        if (vueEditable(o).rafraichitSurcouche) vueEditable(o).rafraichitSurcouche();
        rafraichitSurcouche(o);
    }
}
} // namespace

Couleur couleurFond() { return fond(); }
std::string legendeFond() { return fond() == FondBeige ? "Fond blanc" : "Fond beige clair"; }

void epaisseurTraitSuivante() {
    // Cycles 1 to 4 and also repairs any out-of-range value: 2 gives 3, 4 gives 1, 0 or 7 gives 1.
    V.EpTrait = V.EpTrait >= 4 || V.EpTrait < 1 ? 1 : V.EpTrait + 1;
    V.EpTrait2 = V.EpTrait;
    if (Surface *s = surfaceVue(Onglet3D)) s->setDrawWidth(V.EpTrait);
    dessine();
}

void basculeFond() {
    fond() = fond() == FondBeige ? FondBlanc : FondBeige;
    appliqueFond();
    dessine();
    // The keyboard view is not drawn by the dispatcher.
    if (V.OngletCourant == OngletClavier) dessineOnglet(OngletClavier);
}

bool pointsPlusGros() {
    if (TaillePoints >= 6) return false;
    ++TaillePoints;
    rafraichitMarqueurs();
    return true;
}

bool pointsPlusPetits() {
    if (TaillePoints <= 0) return false;
    --TaillePoints;
    rafraichitMarqueurs();
    return true;
}

void coupesPointsControle() {
    const int o = V.OngletCourant;
    if (o != OngletDessus && o != OngletProfil) return;
    Surface *s = surfaceVue(o);
    if (!s) return;
    const int premier = o == OngletDessus ? 0 : 1;
    // Clamped so at most points 0..8 get a line; on the profile view point 0 gets none.
    const int n = std::clamp(D.NbPts, 0, 9);
    s->setDrawStyle(StyleTrait::TiretPoint);
    s->setDrawWidth(1);
    // From the top edge down by the frame's width, which reaches past the bottom.
    for (int i = premier; i <= n - 1; ++i)
        s->line(D.PtDX[i], s->ScaleTop(), D.PtDX[i], s->ScaleTop() + s->ScaleWidth(), 0);
    s->setDrawStyle(StyleTrait::Plein);
    s->setDrawWidth(V.EpTrait);
    // Show the marked picture without redrawing it.
    rafraichitOnglet(o);
}

void reinitialisePreferences() {
    fond() = FondBeige;
    TaillePoints = 0;
    V.EpTrait = V.EpTrait2 = 1;
    appliqueFond();
}
