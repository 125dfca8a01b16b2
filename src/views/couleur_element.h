#pragma once
// The colour each element of the drawing takes from the colour list.
#include "platform/surface.h"

// Element colour k of the colour list, as a drawable colour (a stored value that is
// not finite or lies outside 0..&HFFFFFF is read modulo 2^24, 0 when not finite).
Couleur couleurElement(int k);
