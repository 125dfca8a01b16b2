/*
 * Scales a logical length by the widget's device pixel ratio (1 when there is no widget) and
 * rounds it.
 */
#include "ui/twips.h"

#include <QWidget>

int pixelsPhysiques(const QWidget *w, int logiques) {
    const double r = w ? w->devicePixelRatioF() : 1.0;
    return static_cast<int>(std::lround(logiques * r));
}
