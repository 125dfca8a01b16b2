#pragma once
// Handle editing of the top, profile and rear views: the families of markers
// (kind text, colour, protocol), the press / live drag / release protocol with
// its curve previews, drag and drop of the drop families, and the step nudge.
// Qt-free: the view widgets reach it through crochetsEdition().
#include "platform/surface.h"

#include <functional>
#include <string>

struct Marqueur;

// Kind texts, UTF-8.
namespace Kind {
inline const std::string Pt = "Pt";
inline const std::string Dep = "D\xC3\xA9p"; // "Dép"
inline const std::string Ar = "Ar";
inline const std::string CR = "CR";
inline const std::string cP = "cP";
inline const std::string cD = "cD";
inline const std::string cA = "cA";
inline const std::string Ver = "Ver";
inline const std::string Corde = "Corde";
inline const std::string aP = "\xC3\xA0P"; // "àP"
inline const std::string aD = "\xC3\xA0" "D"; // "àD"
inline const std::string aA = "\xC3\xA0" "A"; // "àA"
inline const std::string Kal = "Kal";
} // namespace Kind

// One family of markers on one view (0 top, 1 profile, 2 rear).
struct FamillePoignees {
    int onglet;
    const char *nom;    // ED_Pt, EP_cA, ...
    std::string type;   // kind text
    Couleur couleur;    // usual colour
    bool live;          // live drag with preview; otherwise drag and drop
};
// The family of a kind on a view, or nullptr.
const FamillePoignees *famille(int onglet, const std::string &type);
// Colour of marker (type, index) on a view, with the per-index exceptions.
Couleur couleurPoignee(int onglet, const std::string &type, int index);
// Label of the position read-out for a kind ("Point  N°", "C.Roue N°", ...); empty when none.
std::string etiquettePosition(const std::string &type);
// "Point  N°3 X = 120.5 Y = 64.3": label, index, and the position rounded to one decimal.
std::string textePosition(const std::string &type, int index, double x, double y);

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
