#pragma once
// A fresh design with the keyboard module at its start-up values, as after a
// keyboard load: tables built, key 0 selected.
#include "keyboard/keyboard_geometry.h"
#include "keyboard/keyboard_view.h"
#include "state/design_state.h"

inline void clavierNeuf() {
    ResetDesign();
    resetClavier();
    initVueClavier();
    D.Chargement = 0;
    ApresChargementClavier();
}
