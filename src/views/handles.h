#pragma once
// Handle editing of the top, profile and rear views: the press / live drag /
// release protocol with its curve previews, drag and drop of the drop families,
// and the step nudge. What each handle moves is read from its row in
// views/handle_table.h. Qt-free: the view widgets reach it through crochetsEdition().
#include "platform/surface.h"
#include "views/handle_table.h"

#include <functional>
#include <string>

struct Marqueur;

// Puts the focus marker of a view on a handle's node (vueEditable(onglet).placeFocus)
// and shows the position read-out (setLecturePosition); a kind with no label leaves
// both alone.
void placeFocus(int onglet, const std::string &type, int index, double x, double y);

// The current handle of a view (kind and index).
std::string &typeCourant(int onglet);
int &ptCourant(int onglet);

// Press, live drag, release and drop. Coordinates are the pointer's in user mm.
void pressePoignee(int onglet, const std::string &type, int index, double x, double y, int boutons, int modifs);
void deplacePoignee(int onglet, double x, double y, int boutons, int modifs);
void relachePoignee(int onglet, double x, double y, int boutons, int modifs);
// A release away from the view (`fond`: on the window's background): a drop family
// stores nothing; a live family stores as at any release.
void relachePoigneeHors(int onglet, double x, double y, int boutons, int modifs, bool fond);
// A drop family dropped at (x, y) (pointer position; the grab offset is removed here).
void deposePoignee(int onglet, const std::string &type, int index, double x, double y);
bool glisseEnCours();

// One step from (X1, Y1) towards the click (X, Y), along one axis.
void petitpas(double X1, double Y1, double X, double Y, double pas, double &NouvX, double &NouvY);
// The step of a plain click on a view for its buttons and modifiers; 0 for the middle button.
double pasDuClic(int onglet, int boutons, int modifs);
// Nudges the current handle of a view one step towards (x, y) and stores it. False
// when the view or the kind gives nothing to move. The caller redraws (the view
// widget's release always does).
bool nudgeCourant(int onglet, double x, double y, double pas);

// Installs the editing into crochetsEdition(). Called once at start-up.
void installeEditionPoignees();

// Hooks to other views' subsystems (set by the integrator); a missing one does nothing.
struct CrochetsPoignees {
    // Shell-template handle nudge (rear "Kal"): node index, new X, new Y.
    std::function<void(int index, double x, double y)> deplaceKal;
    // End of a drag of a shell-template handle: the markers become the handles.
    std::function<void(int index)> relacheKal;
};
CrochetsPoignees &crochetsPoignees();
