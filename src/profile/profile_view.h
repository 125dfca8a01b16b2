#pragma once
// The instrument seen from the side ("Profil"): soundboard line and the edge of
// the arched soundboard, the body profile with the front block and point 11,
// the dotted sections, the wheel and axle, the wheel cover, the rear block and,
// last, the bridge and keybox profiles. X runs along the instrument and the
// surface's y carries Z, the depth below the soundboard (heights are negative).
// Handles are placed on the markers of vueEditable(1).
#include "geometry/front_block.h"
#include "platform/surface.h"

#include <string>

// The whole profile, in its fixed order; hands over to PR_dessine_CrosseTrad with
// the traditional pegbox. Never leaves a non-finite value in the state.
void PR_Dessine(Surface &s);
void PR_dessine_CrosseTrad(Surface &s);
void PR_Roue(Surface &s);
// The axle part from axial position p1 at radius r1 to Xfin at radius Zfin (two
// silhouettes), or across the axle at p1 when Xfin equals p1.
void PR_Axe(Surface &s, double p1, double r1, double Xfin, double Zfin, Couleur c);
void PR_CacheRoue(Surface &s);

// The profile's read-out label of a kind ("Point N°" with one space for "Pt");
// empty when the kind shows none in this form of the view.
std::string etiquetteProfil(const std::string &type);

// "Retourner": mirrors the profile's frame left to right (toggles ProfilRetourne)
// and redraws the profile. The window hides or shows its zoom buttons.
void Mnu_Retourne();

// Registers PR_Dessine for the "Profil" tab and the pegbox count rule. Called
// once by the main window at start-up.
void initVueProfil();
