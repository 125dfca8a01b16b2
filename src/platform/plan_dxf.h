#pragma once
// The DXF text of a 1:1 plan (Qt-free): what ecritPlanDxf writes.
#include "platform/plan_surface.h"

#include <functional>
#include <string>

// Strokes whose ends lie this close (mm) are joined into one outline.
constexpr double JonctionDxf = 0.001;

// The layer of a stroke from the element it belongs to (UTF-8; stored as Windows-1252):
// an index of the "Dessin" colour list, or ElementAucun for the view's untagged strokes.
using CalquePlan = std::function<std::string(int element)>;

// The whole file: AutoCAD 2000, millimetres, one layer per element, guides on
// "Construction" (dashed), texts on "Textes", no fills.
std::string texteDxf(const PlanSurface &plan, const CalquePlan &calque);
