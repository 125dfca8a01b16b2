#pragma once
// The two line settings the views alternate between: dotted construction lines
// one pixel wide, and solid lines at the user's line width.
#include "platform/surface.h"
#include "state/design_state.h"

inline void pointille(Surface &s) {
    s.setDrawStyle(StyleTrait::Pointille);
    s.setDrawWidth(1);
}

inline void plein(Surface &s) {
    s.setDrawStyle(StyleTrait::Plein);
    s.setDrawWidth(V.EpTrait);
}
