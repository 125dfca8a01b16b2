#pragma once
// The redraw dispatcher. Each view's drawing procedure is registered for its
// tab; the widget layer gives each tab its surface and a way to show the new
// picture. A redraw computes nothing itself: it makes sure a change not yet
// followed by the derived design is (geometry/derived_design.h), and the
// drawing procedures only read the design.
#include <cstdint>
#include <functional>

class Surface;

using ProcedureVue = std::function<void(Surface &)>;

void enregistreProcedureVue(int onglet, ProcedureVue p);
void setSurfaceVue(int onglet, Surface *s);
Surface *surfaceVue(int onglet);
// Called after a tab has been drawn, so its widget can show the picture.
void setRafraichit(std::function<void(int onglet)> f);
// Told after every redraw of a tab, once the derived design is up to date (a
// panel that shows derived values follows the design with it).
int ajouteSuiviDessin(std::function<void(int onglet)> f);
void retireSuiviDessin(int id);

// Redraws the visible tab (V.OngletCourant). Never throws.
void dessine();
// The computation of the derived design (revisionConception()) that the
// visible tab last showed.
uint64_t revisionDessinee();
// Redraws one tab's view.
void dessineOnglet(int onglet);
// Draws a tab's view on another surface (an export), after the derived-value
// computation, with the grid left out. False when no view is registered for the tab
// or its drawing failed.
bool dessineVueSur(int onglet, Surface &s);
// Shows a tab's current picture again without drawing (after drawing over it).
void rafraichitOnglet(int onglet);
