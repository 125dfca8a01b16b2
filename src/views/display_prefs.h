#pragma once
// The "Préférences" menu: how the views look, never the design. Nothing here is
// saved; every setting starts from its default at each start.
#include "platform/surface.h"

#include <string>

constexpr Couleur FondBeige = 0xE2FEFD; // &HE2FEFD, light beige
constexpr Couleur FondBlanc = 0xFFFFFF;

// The background of the five view surfaces.
Couleur couleurFond();
// The caption of the background item: "Fond blanc" on beige, "Fond beige clair" on white.
std::string legendeFond();

// F2 "Epaisseur trait (écran)": EpTrait 1, 2, 3, 4, 1 ...; EpTrait2 follows. Redraws.
void epaisseurTraitSuivante();
// F8: toggles the background of every view surface and the item's caption. Redraws.
void basculeFond();
// F11 / F12: markers (and focus markers) enlarged or shrunk by 1.2, six steps at
// most. Return false when nothing changed.
bool pointsPlusGros();
bool pointsPlusPetits();
// F1 "Coupes points de contrôle": the outline points' stations as dash-dot black
// lines over the current picture of the top or profile view.
void coupesPointsControle();
// Back to the start values (for tests and a new start).
void reinitialisePreferences();
