#pragma once
// What the window and the views show of the design, not the design itself: the
// shown tab, each view's zoom and current handle, what the tool strips show,
// the screen's line widths and the grids' current cells. Never saved in a
// design file, never part of an undo step: undoing a change leaves the views
// where the maker put them.
#include <string>

// Visible tabs, by index of the tab control (4, 6 and 7 are hidden for good).
enum Onglet : int { OngletDessus = 0, OngletProfil = 1, OngletArriere = 2, Onglet3D = 3, OngletClavier = 5 };

struct EtatVues {
    int OngletCourant = OngletDessus;
    // The current handle of each 2D view: its index and kind.
    int PtCourantD = 1, PtCourantP = 1, PtCourantA = 1;
    std::string TypeCourantD = "Pt", TypeCourantP = "Pt", TypeCourantA = "D\xC3\xA9p"; // "Dép"
    double ZoomD = 0.4, ZoomP = 0.4, ZoomA = 0.75, Zoom3D = 0.4;
    int AfficheGrille = 0, AfficheTouches = 0, AfficheCordes = 0, AfficheCoupes = 0;
    // The keyboard view at real size (scrolled with its pan bar) rather than fitted.
    bool GrandeurReelle = false;
    // Line widths on the screen (the plans have their own).
    int EpTrait = 1;
    int EpTrait2 = 1;
    // The selected cell of the axle grid and of the bridge grid.
    int GrilleAxeLigne = 1, GrilleAxeColonne = 1;
    int GrilleBLigne = 1, GrilleBColonne = 1;

    bool operator==(const EtatVues &) const = default;
};

extern EtatVues V;
