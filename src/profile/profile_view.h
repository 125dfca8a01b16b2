#pragma once
// The instrument seen from the side ("Profil"): soundboard line and the edge of
// the arched soundboard, the body profile with the front block and point 11,
// the dotted sections, the wheel and axle, the wheel cover, the rear block and,
// last, the bridge and keybox profiles. X runs along the instrument and the
// surface's y carries Z, the depth below the soundboard (heights are negative).
// Handles are placed on the markers of vueEditable(1).
#include "platform/surface.h"

#include <string>

// Values the profile derives at each redraw and other drawings read.
struct ValeursProfil {
    // Slope dZ/dX of the front-block line from point 10 to profile point 11; only
    // a finite, non-zero slope is ever accepted, `penteCaleValide` says whether one was.
    double PenteCale = 0;
    bool penteCaleValide = false;
    // Slope dZ/dX of the back edge of the keybox side; 0 when the edge is horizontal
    // or vertical (nothing divides by it then).
    double PenteFlasque = 0;
    // Traditional pegbox: where the lid line starts on the front-block line.
    double CouvercleCaleX = 0, CouvercleCaleZ = 0;
};
ValeursProfil &valeursProfil();

// The whole profile, in its fixed order; hands over to PR_dessine_CrosseTrad with
// the traditional pegbox. Never leaves a non-finite value in the state.
void PR_Dessine(Surface &s);
void PR_dessine_CrosseTrad(Surface &s);
void PR_Roue(Surface &s);
// The axle part from axial position p1 at radius r1 to Xfin at radius Zfin (two
// silhouettes), or across the axle at p1 when Xfin equals p1.
void PR_Axe(Surface &s, double p1, double r1, double Xfin, double Zfin, Couleur c);
void PR_CacheRoue(Surface &s);

// Segment i of the body profile in (X, Z): it starts at (PtDX(0), 0) for i = 0 and
// ends at (PtDX, PtDZ)(NbPts) for the last one.
struct Segment;
Segment segmentProfil(int i);

// The profile's read-out label of a kind ("Point N°" with one space for "Pt");
// empty when the kind shows none in this form of the view.
std::string etiquetteProfil(const std::string &type);

// Front-block search on segment Pc: where the line from point 10 through
// (PtDX(Pc), PtDZ(Pc)) meets the body profile. False (nothing changed) when the
// line's ends have the same height or the result is not usable.
struct PointCale {
    double t = 0, x = 0, z = 0, pente = 0;
};
bool chercheCale(PointCale &r);

// "Retourner": mirrors the profile's frame left to right (toggles ProfilRetourne)
// and redraws the profile. The window hides or shows its zoom buttons.
void Mnu_Retourne();

// Registers PR_Dessine for the "Profil" tab, the second stage of DebutCouvercle and
// the pegbox count rule. Called once by the main window at start-up.
void initVueProfil();
