#pragma once
// Writing a 1:1 plan to a file: SVG (sized in millimetres, viewBox in drawing
// millimetres), PDF (tiled on sheets of paper with crop and registration marks,
// sheet labels, a 100 mm calibration ruler, the design's file names and the
// date on every sheet) and DXF (millimetres, one layer per element, lines,
// polylines, arcs). Every write goes to a temporary file renamed over the target
// at the end, so a failure never leaves a half-written plan. On failure the
// functions return false and set a French message.
#include "platform/plan_pages.h"
#include "platform/plan_surface.h"

#include <functional>
#include <string>

// What every printed sheet carries besides the drawing.
struct InfosPlan {
    std::string vue;      // "Dessus", "Clavier"...
    std::string fichiers; // "VIELLE: Defaut.zlm   CLAVIER: ..."
    std::string date;     // "13/12/2026"
};

bool ecritPlanSvg(const PlanSurface &plan, const std::string &chemin, std::string &erreur);
bool ecritPlanPdf(const PlanSurface &plan, const std::string &chemin, const Papier &papier,
                  const InfosPlan &infos, std::string &erreur);
// The layer of a stroke from its colour and style (UTF-8; stored as Windows-1252).
using CalquePlan = std::function<std::string(Couleur, StyleTrait)>;
bool ecritPlanDxf(const PlanSurface &plan, const std::string &chemin, const CalquePlan &calque,
                  std::string &erreur);

// The message of a plan that cannot be written at `chemin`.
std::string messageEcritureImpossible(const std::string &chemin);
