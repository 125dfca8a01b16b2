#pragma once
// The six bridge outlines of the bridge record, drawn in the rear view: nut,
// drone, trumpet and melody-string bridges, the inner cut-out and the tirant
// bridge, with their feet on the arched soundboard, string notches, screws,
// the trumpet dog and the side strings.
class Surface;

// Snaps the outline ends and draws the outlines as their visibility allows;
// the rear-view redraw calls it once, after the wheel cover.
void AR_Bourdons(Surface &s);
