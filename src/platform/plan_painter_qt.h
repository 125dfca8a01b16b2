#pragma once
// Painting a 1:1 plan with QPainter: the drawing itself in millimetres, and whole
// sheets of a tiled layout (used by the PDF writer and the printer).
#include "platform/plan_export.h"

class QPainter;
class QPaintDevice;
class QPrinter;

// Sets the painter so that one unit is one millimetre of the device.
void echelleMillimetres(QPainter &p, const QPaintDevice &d);
// The plan's strokes, in drawing millimetres.
void peintPlan(QPainter &p, const PlanSurface &plan);
// Sheet i of the layout, the painter being in sheet millimetres from the sheet's corner.
void peintFeuille(QPainter &p, const PlanSurface &plan, const MiseEnPage &m, int i, const InfosPlan &infos);
// Every sheet on a printer set to full-page mode, in the printer's paper and orientation.
void imprimePlan(QPrinter &imprimante, const PlanSurface &plan, const InfosPlan &infos);
