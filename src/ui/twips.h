#pragma once
// Sizes of the window's layout are given in twips: 15 twips per pixel at 96 dpi.
// Widget geometry is in Qt's device-independent pixels, which already carry the
// screen's device pixel ratio; images drawn for a widget use physical pixels.
#include "platform/twips.h"

#include <cmath>

class QWidget;

inline int twips(double t) { return static_cast<int>(std::lround(pixelsDeTwips(t))); }

// Physical pixels of a logical length on the widget's screen.
int pixelsPhysiques(const QWidget *w, int logiques);
