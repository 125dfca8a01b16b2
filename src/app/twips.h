#pragma once
// Sizes of the window's layout are given in twips: 15 twips per pixel at 96 dpi.
// Widget geometry is in Qt's device-independent pixels, which already carry the
// screen's device pixel ratio; images drawn for a widget use physical pixels.
#include <cmath>

class QWidget;

constexpr double TwipsParPixel = 15.0;

inline int twips(double t) { return static_cast<int>(std::lround(t / TwipsParPixel)); }

// Physical pixels of a logical length on the widget's screen.
int pixelsPhysiques(const QWidget *w, int logiques);
