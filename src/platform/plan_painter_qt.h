#pragma once
// Painting a 1:1 plan with QPainter: the drawing itself in millimetres, and whole
// sheets of a tiled layout (used by the PDF writer and the printer).
#include "platform/plan_export.h"

#include <string>
#include <vector>

class QPainter;
class QPaintDevice;
class QPrinter;

// Sets the painter so that one unit is one millimetre of the device.
void echelleMillimetres(QPainter &p, const QPaintDevice &d);
// The plan's strokes, in drawing millimetres.
void peintPlan(QPainter &p, const PlanSurface &plan);
// What a sheet carries, to paint some of it only.
enum PieceFeuille : int {
    PieceDessin = 1,
    PieceCoupe = 2,     // crop marks
    PieceReperes = 4,   // registration marks
    PieceEtiquette = 8, // label line
    PieceRegle = 16,
    PieceLegende = 32, // the ruler's caption
    PiedFeuille = 64,  // file names and date
    ToutesPieces = 127
};
// Sheet i of the layout, the painter being in sheet millimetres from the sheet's corner.
void peintFeuille(QPainter &p, const PlanSurface &plan, const MiseEnPage &m, int i, const InfosPlan &infos,
                  int pieces = ToutesPieces);
// The footer's lines within `largeur` mm: the file names and the date always whole,
// wrapped over at most LignesPied lines, the text made smaller (`hauteur`, mm) when
// they would need more; names are shortened in the middle only when even that fails.
std::vector<std::string> lignesPied(const InfosPlan &infos, double largeur, double &hauteur);
// Every sheet on a printer set to full-page mode, in the printer's paper and orientation.
void imprimePlan(QPrinter &imprimante, const PlanSurface &plan, const InfosPlan &infos);
