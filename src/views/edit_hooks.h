#pragma once
// The meeting point of the view widgets (which own the mouse) and the handle
// editing (which knows what each handle stands for). Both sides are Qt-free here.
#include "views/markers.h"

#include <functional>

// What an editable view (top 0, profile 1, rear 2) offers to the handle editing:
// its markers, its preview line pieces 1..42 and its focus marker.
struct VueEditable {
    Marqueurs marqueurs;
    // Moves line piece k (1..42) and shows it; hides it. Set by the view widget.
    std::function<void(int k, double x1, double y1, double x2, double y2)> poseLigne;
    std::function<void(int k)> cacheLigne;
    // Asks the widget to repaint its overlays (markers, pieces) without redrawing the surface.
    std::function<void()> rafraichitSurcouche;

    // The focus marker: an orange square drawn around the current handle. Its
    // position is the current node (the top-left corner of the current handle);
    // the widget draws it offset up and left by a quarter of its width, so the
    // zoom buttons centre on the node itself.
    double focusX = 0, focusY = 0;
    bool focusVisible = false;
    Couleur focusBord = 0x0080FF; // &H0080FF, blinking with yellow &H00FFFF
    void placeFocus(double x, double y) {
        focusX = x;
        focusY = y;
        focusVisible = true;
        if (rafraichitSurcouche) rafraichitSurcouche();
    }
};

VueEditable &vueEditable(int onglet);

// Modifier keys and buttons as the editing sees them.
enum Modif : int { ModShift = 1, ModCtrl = 2, ModAlt = 4 };
enum Bouton : int { BoutonGauche = 1, BoutonDroit = 2, BoutonMilieu = 4 };

// Filled by the handle editing; called by the view widgets. Coordinates are the
// pointer's position in the view's user millimetres. A missing hook does nothing.
struct CrochetsEdition {
    // Press on a marker: grab it (the grab offset is the editing's business).
    std::function<void(int onglet, Marqueur &m, double x, double y, int boutons, int modifs)> presse;
    // Pointer moves with the button held after a press on a marker.
    std::function<void(int onglet, double x, double y, int boutons, int modifs)> deplace;
    // Release after a press on a marker.
    std::function<void(int onglet, double x, double y, int boutons, int modifs)> relache;
    // Release after a press on a marker, away from the surface: over the window's
    // background (`fond` true) or over a control lying on the view, such as a
    // floating panel. A drop that lands there is no drop on the view.
    std::function<void(int onglet, double x, double y, int boutons, int modifs, bool fond)> relacheHors;
    // A plain click on the surface, not on a marker: the step nudge.
    std::function<void(int onglet, double x, double y, int boutons, int modifs)> clicSurface;
};

CrochetsEdition &crochetsEdition();
