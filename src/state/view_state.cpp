/*
 * Defines the global view state V, shared by the window's views.
 */
#include "state/view_state.h"

EtatVues V;
