#include "app/chargement.h"
#include "app/app_hooks.h"
#include "files/design_files.h"
#include "geometry/derived_design.h"
#include "state/design_state.h"

int chargeConception(const std::string &chemin, const std::function<void()> &avantCalculs) {
    D.Chargement = 1;
    const int r = OuvrirVielleComplete(chemin);
    D.Chargement = 0;
    if (r != 0) return r;
    if (avantCalculs) avantCalculs();
    if (crochetsApp().apresChargementVielle) crochetsApp().apresChargementVielle();
    if (crochetsApp().selectionneTouche) crochetsApp().selectionneTouche(0);
    if (crochetsApp().calculRoueAxe) crochetsApp().calculRoueAxe();
    // What the views draw and what a save writes follow from what was read.
    calculeConception();
    return 0;
}
