#pragma once
// The keys seen from above, drawn first on the top view when its keys toggle
// is on: shafts across the keybox, lower and raised heads, jacks, and the cuts
// where the keybox walls pass. Everything but the wall cuts is skewed by the
// keybox offset. At a zoom of 0.3 or less only outlines are drawn.
#include "platform/surface.h"

class Surface;

void DE_Touches(Surface &s);

// The keyboard line and arc primitives: both rotate about the view origin by the
// keybox skew theta before drawing.
void DE_CLAV(Surface &s, double theta, double x1, double y1, double x2, double y2, Couleur c);
void DE_ARC(Surface &s, double theta, double x, double y, double r, double arc1, double arc2, double aspect);
