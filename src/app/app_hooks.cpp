/*
 * Holds the single application-wide hook table and, each event-loop turn, refreshes the derived
 * design and redraws when stale.
 */
#include "app/app_hooks.h"
#include "geometry/derived_design.h"
#include "state/design_state.h"
#include "views/redraw.h"

CrochetsApp &crochetsApp() {
    static CrochetsApp c;
    return c;
}

void suitConception() {
    try {
        assureConception();
        if (D.Chargement == 0 && revisionConception() != revisionDessinee()) dessine();
    } catch (...) {
    }
}
