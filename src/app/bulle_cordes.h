#pragma once
// The rear view's tooltip on a side string: its name, its speaking length and
// its tension, the same numbers as the "Tensions des cordes" table.
#include <QString>

class QWidget;

// The tooltip text for the point (y, z) of the rear view (its millimetres) with
// a tolerance in millimetres; empty when no drawn string passes there.
QString bulleCordeArriere(double y, double z, double tolerance);
// Shows that tooltip over the rear view's widget when the pointer rests on a string.
void installeBullesCordes(QWidget *vueArriere);
