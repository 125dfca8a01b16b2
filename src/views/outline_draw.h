#pragma once
// Drawing the smooth outlines of geometry/outline_curve.h on a view's surface.
class Surface;

// Draws a sampled segment with offset (dx, dy), scale h and, when miroir is 1,
// its image with x negated before the offset.
void TraceCourbe(Surface &s, double dx, double dy, double x0, double y0, double x1, double y1, double x2,
                 double y2, double x3, double y3, double pas, unsigned couleur, int miroir, double h);
