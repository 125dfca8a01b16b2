#pragma once
// The DXF text of a 1:1 plan (Qt-free): what ecritPlanDxf writes.
#include "platform/plan_surface.h"

#include <functional>
#include <string>
#include <vector>

// Strokes whose ends lie this close (mm) are joined into one outline.
constexpr double JonctionDxf = 0.001;

// The layer of a stroke from the element it belongs to (UTF-8; stored as Windows-1252):
// an index of the "Dessin" colour list, or ElementAucun for the view's untagged strokes.
using CalquePlan = std::function<std::string(int element)>;

// The whole file: AutoCAD 2000, millimetres, one layer per element, guides on
// "Construction" (dashed), texts on "Textes", no fills.
std::string texteDxf(const PlanSurface &plan, const CalquePlan &calque);

// One part of a plan, as a cutter takes it: a closed outline of one layer,
// counter-clockwise in DXF millimetres (y up), each vertex with the bulge of the
// edge leaving it; or a whole circle or ellipse. Guides, dimensions, texts and
// frames are no part.
struct SommetPiece {
    double x, y, bombe;
};
struct PiecePlan {
    std::string calque; // UTF-8, as the layer function gave it
    std::vector<SommetPiece> sommets;
    bool ellipse = false; // whole: centre and radii
    double cx = 0, cy = 0, rx = 0, ry = 0;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0; // extent
    double aire = 0;                               // mm2
};
std::vector<PiecePlan> piecesPlan(const PlanSurface &plan, const CalquePlan &calque);
