#pragma once
// The "Clavier" tab: the plan of the keys seen from above on the keyboard
// surface (lower heads filled black, stems, raised heads, head widths, tangent
// ticks, the raised keys' dashed lines and markers, the key windows, the nut and
// the bridge), and the curve box in which the head-width curve is shaped.
// Qt-free: both draw on a Surface.
#include "platform/surface.h"

#include <functional>
#include <string>

// Frame of the keyboard surface: x from -10 over L + 30 mm, y from -52 over 95 mm.
constexpr double ClavierHaut = -52;
constexpr double ClavierHauteur = 95;
// Pixel height of the keyboard surface on screen (46.83269 twips per mm).
int HauteurClavierPixels();

// Fill colours of the keyboard surface (its background is every view's, couleurFond()).
constexpr Couleur RemplissageClavier = 0x1FCEED;
constexpr Couleur FondBEZ = 0xC0E0FF;
constexpr Couleur CouleurPoignee = 0x000080;

// The whole keyboard drawing (registered for tab 5): CL_dessine then CL_DessineTouche,
// then the controls that stand on the surface. Blank while files are loading.
void CL_Vue(Surface &s);
void CL_dessine(Surface &s);
void CL_DessineTouche(Surface &s);

// The curve box: the head-width curve, a tick per lower key, the two handle
// lines and their markers. Frame: x 1..99, y 99 (top) .. 1 (bottom).
void BEZ_Dessine(Surface &box);
// Markers BEZIM1 (i = 1) and BEZIM2 (i = 2): top-left corner in box units, side TailleBEZIM.
constexpr double TailleBEZIM = 4;
void PlaceBEZIM(int i, double &left, double &top);
// Drop of marker i with its top-left corner at (left, top): the four curve
// sliders follow both markers (values kept in their ranges), then BEZ.
void DeposeBEZIM(int i, double left, double top);

// Surfaces and refresh hooks of the widgets.
void setSurfaceBEZ(Surface *s);
void setRafraichitBEZ(std::function<void()> f);
void setRafraichitClavier(std::function<void()> f);

// Registers the keyboard view for tab 5 and installs the keyboard's change rules.
void initVueClavier();

// ---- real size ----------------------------------------------------------------
// The keyboard view at real size is view state (V.GrandeurReelle); its button
// then offers "Tout Voir..". Screen factor and widths: views/view_frame.h.
bool GrandeurReelle();
// Width of the keyboard surface at real size, in twips and in pixels (15 twips
// per pixel): the screen factor applies wherever it is computed.
double LargeurReelleTwips();
int LargeurReellePixels();
// Caption of the real-size button: "Grandeur Réelle" in fit mode, "Tout Voir.." at real size.
std::string TexteToutVoir();
