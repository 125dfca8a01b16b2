#pragma once
// Frames, zoom, panning and re-origin of the view surfaces, the overlays drawn
// over them (zoom rectangle, axis lines, preview pieces), the read-outs of the
// zoom strip and the display toggles. Qt-free: the view widget turns mouse
// events into calls here and paints the overlay state kept here.
//
// Every surface has a user frame in millimetres: ScaleWidth = 280 / zoom, and
// the height either proportional to the surface (same millimetres per pixel
// both ways) or fixed at 180 / zoom (the 28:18 proportion of the zoom rectangle).
#include "platform/surface.h"

#include <array>
#include <functional>
#include <string>

// ---- views -----------------------------------------------------------------

// The caption of a tab ("Dessus", "Profil", "Arrière", "...3d...", "Clavier"),
// empty for the hidden tabs.
std::string legendeOnglet(int onglet);
// The zoom factor of a drawing tab (ZoomD, ZoomP, ZoomA, Zoom3D); nullptr otherwise.
double *zoomVue(int onglet);
// The three surfaces with the full mouse protocol (top, profile, rear).
inline bool estEditable(int onglet) { return onglet >= 0 && onglet <= 2; }
inline bool estVueDessin(int onglet) { return onglet >= 0 && onglet <= 3; }

// 1 while the profile is shown mirrored (set by the profile view). Rectangle
// zoom, Ctrl+click zoom and re-origin are then ignored on the profile.
extern int ProfilRetourne;

// The dotted bright-green 10 mm grid over the surface's whole frame.
void Quadrillage(Surface &s);

// ---- read-outs (the strip CadreZoomPos) -------------------------------------

struct Lectures {
    std::string zoom = "DZoom = 0.5"; // EtqZoom
    std::string position;              // EtqPosition: the pressed handle
    std::string souris;                // Etq_Souris: the pointer position
};
const Lectures &lectures();
void setLectureZoomTexte(const std::string &t);
void setLecturePosition(const std::string &t);
void setLectureSouris(const std::string &t);
// Listeners hear of every change of a read-out text.
int ajouteEcouteurLectures(std::function<void()> f);
void retireEcouteurLectures(int id);

// Where a zoom read-out is written from: each place has its own spelling of the
// rear prefix ("AZoom= ", "AZoom=", "AZoom = ", "Azoom = ").
enum class Contexte { Dispatcher, Onglet, Centrage, Souris };
std::string prefixeZoom(int onglet, Contexte c);
// Shows the prefix and the zoom rounded to two decimals; the rounding is stored
// back into the zoom factor, so the next step starts from the shown value.
void lectureZoom(int onglet, Contexte c);

// ---- overlays ------------------------------------------------------------------

struct Trait {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool visible = false;
};

// The pointer modes of a surface.
enum class Pointeur { Defaut, Panoramique, Origine, Reinitialise };

struct Surcouche {
    // Zoom rectangle, user mm (left, top, width, height).
    bool rectVisible = false;
    double rectX = 0, rectY = 0, rectL = 0.5, rectH = 0.5;
    // The red horizontal axis line, and the red line array: element 0 is the
    // vertical axis / origin line, 1..42 the curve-preview pieces.
    Trait ligneH;
    std::array<Trait, 43> ligneV{};
    Pointeur pointeur = Pointeur::Defaut;
};
// Overlay state of tabs 0..3 (top, profile, rear, 3D).
Surcouche &surcouche(int onglet);
// Asks the widget of a tab to repaint its overlays (set by the widget).
void setRafraichitSurcouche(int onglet, std::function<void()> f);
void rafraichitSurcouche(int onglet);

// The curve previews on the line pieces of the top, profile and rear views.
// iq comes back advanced by 21.
void minicourbeD(double X0, double Y0, double X1, double Y1, double X2, double Y2, double X3, double Y3, int &iq);
void minicourbeP(double X0, double Y0, double X1, double Y1, double X2, double Y2, double X3, double Y3, int &iq);
void minicourbeA(double X0, double Y0, double X1, double Y1, double X2, double Y2, double X3, double Y3, int &iq);
// Hides preview pieces premier..dernier of a view.
void cachePieces(int onglet, int premier = 1, int dernier = 42);

// ---- frames ----------------------------------------------------------------------

enum class Hauteur { Proportionnelle, Fixe };

// A surface with a usable size (both sides > 0). Frames of other surfaces are
// never touched.
bool surfaceUtilisable(const Surface *s);
// Sets ScaleWidth = 280 / zoom and the height in the given form, then the top
// and the left, then moves the overlays. Does nothing on an unusable surface or
// a frame that would not be finite.
bool rafraichitCadre(int onglet, Hauteur h, double haut, double gauche);
// Moves the horizontal axis line and line 0 to follow the frame.
void placeAxes(int onglet);
// The frame every surface gets from a window resize.
void cadreParDefaut(int onglet);

// Zoom buttons Cde_Zoomp / Cde_Zoomm on the visible tab.
void Cde_Zoomp();
void Cde_Zoomm();
// Centring button Cde_aucentre on the visible tab.
void Cde_aucentre();
void centrage(int onglet);
// The reset of the 3D frame (zoom 0.4, fixed height, left -100).
void reinitialise3D();
// The window's resize: default frames for every usable surface, centring of the
// visible tab, end of the start-up phase, redraw.
void formResize();

// ---- mouse protocol (buttons 1 left, 2 right, 4 middle; shift 1, ctrl 2, alt 4) ----

void sourisPresse(int onglet, int bouton, int shift, double x, double y);
void sourisDeplace(int onglet, int bouton, int shift, double x, double y);
void sourisRelache(int onglet, int bouton, int shift, double x, double y);
// The anchor of the last press, shared by the editable surfaces.
double AncreX();
double AncreY();
// The step of the nudge a plain click asks for on this view.
double pasNudge(int onglet, int bouton, int shift);

// ---- display toggles ---------------------------------------------------------------

void Cde_Grille();
void Cde_Touches();
void Cde_Cordes();
void Cde_pointil();

// ---- focus marker blink (the 2-s timer) ---------------------------------------------

void clignoteFocus();

// ---- keyboard view real size (Cde_ToutVoir) --------------------------------------------

// 12 divided by the screen's twips per pixel, 1440 / its logical dots per inch
// (15 twips per pixel at 96 dpi). The keyboard view tells the screen's dots per
// inch; an unusable value is refused.
double FacteurEcran();
void setPointsParPouceEcran(double dpi);
constexpr double LargeurRef = 12200; // twips
// The width, in twips, of the keyboard surface at real size.
double largeurReelleTwips();
const std::string &legendeToutVoir(); // "Grandeur Réelle" at start
struct GeometrieClavier {
    double largeurTwips = 0; // width of IM_CLA
    double gaucheTwips = 30; // left position of IM_CLA in its tab
    bool defilement = false; // the pan bar DefC_IM is shown
};
// Fit: LargeurRef / FacteurEcran wide, 30 twips from the left. Real size: the
// real-size width, panned by DefC_IM over LargeurRef.
// Toggles the caption and sets IM_CLA's ScaleWidth; returns the geometry the
// widget must take. The keyboard is then redrawn.
GeometrieClavier Cde_ToutVoir();
// The geometry for the current caption (used when a keyboard file is loaded).
GeometrieClavier tailleClavier();
