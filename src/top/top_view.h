#pragma once
// The instrument seen from above ("Dessus"): body outline with its mirror and
// sections, front contour, wheel and axle, keybox sides, nut and melody bridge,
// wheel cover, strings, and, with the traditional pegbox, the pegbox itself.
// Everything is drawn on the abstract Surface; the handles of the view are
// placed on the markers of vueEditable(0).
#include "geometry/keybox.h"
#include "platform/surface.h"
#include "views/couleur_element.h"

#include <functional>

// What the top view needs from subsystems built elsewhere. A missing hook is
// skipped: the view draws everything else.
struct CrochetsDessus {
    std::function<void(Surface &)> DE_Touches;    // the keys seen from above
};
CrochetsDessus &crochetsDessus();

// The whole top view, in its fixed order. Hands over to DE_dessine_crossetrad when
// the traditional pegbox is chosen. Never leaves a non-finite value in the state.
void DE_Dessine(Surface &s);
void DE_dessine_crossetrad(Surface &s);

void DE_Roue(Surface &s);
// indic 0: a line (X(p1), r1)-(X(Xfin), Zfin) and its mirror; 1: a line across
// the axle at X(p1); 3: as 0, p1 and Xfin being already X values of the view.
void DE_Axe(Surface &s, double p1, double r1, double Xfin, double Zfin, int indic, Couleur c);
void DE_CacheRoue(Surface &s);
void dessine_Cordes_dessus(Surface &s, double ex, double ey, Couleur c, double z);

// Places every handle marker of the top view on its node (visibility follows the
// point count and the pegbox form), then the read-out and the focus marker.
void DE_PlaceMarqueurs(Surface &s);

// Registers DE_Dessine for tab 0 and the parameter rule of the keybox width
// (CrossePY(0) = W / 2). Called once by the main window at start-up.
void initVueDessus();
