/*
 * Draws one sampled curve segment as straight pieces on a surface, with its image mirrored across
 * x = 0 before the offset when asked, all scaled by h.
 */
#include "views/outline_draw.h"
#include "geometry/outline_curve.h"
#include "platform/surface.h"
#include "state/design_state.h"

void TraceCourbe(Surface &s, double dx, double dy, double x0, double y0, double x1, double y1, double x2,
                 double y2, double x3, double y3, double pas, unsigned couleur, int miroir, double h) {
    const Segment seg(x0, y0, x1, y1, x2, y2, x3, y3, D.FacteurBezier);
    // Each piece starts where the previous sample ended, so the first runs from (x0, y0) to the
    // first sample.
    double qx = x0, qy = y0;
    for (const Pt2 &p : echantillons(seg, pas, 1.02)) {
        s.line(h * (dx + qx), h * (dy + qy), h * (dx + p.x), h * (dy + p.y), couleur);
        if (miroir == 1) s.line(h * (dx - qx), h * (dy + qy), h * (dx - p.x), h * (dy + p.y), couleur);
        qx = p.x;
        qy = p.y;
    }
}
