/*
 * Keeps the three views' hooks and the editing hooks in function-local statics; an out-of-range
 * tab maps to view 0.
 */
#include "views/edit_hooks.h"

#include <array>

VueEditable &vueEditable(int onglet) {
    static std::array<VueEditable, 3> vues;
    if (onglet < 0 || onglet > 2) onglet = 0;
    return vues[static_cast<std::size_t>(onglet)];
}

CrochetsEdition &crochetsEdition() {
    static CrochetsEdition c;
    return c;
}
