/*
 * Reads element colour k from D.CouleurElt; any k outside 0..50 gives 0.
 */
#include "views/couleur_element.h"
#include "files/couleur.h"
#include "state/design_state.h"

Couleur couleurElement(int k) {
    if (k < 0 || k > 50) return 0;
    return couleurDe(D.CouleurElt[static_cast<std::size_t>(k)]);
}
