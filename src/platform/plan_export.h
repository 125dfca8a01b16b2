#pragma once
// Writing a 1:1 plan: SVG (sized in millimetres, viewBox in drawing millimetres),
// PDF (tiled on sheets of paper with crop and registration marks, sheet labels, a
// 100 mm calibration ruler, the design's file names and the date on every sheet)
// and DXF (millimetres, one layer per element, see plan_dxf.h).
//
// A plan goes to a temporary file beside the target, every write and the final
// flush checked, and is renamed over the target only when all of it is on disk:
// a failure never leaves a half-written plan nor touches an older one. A plan
// never replaces a read-only file, and goes through a symbolic link only to a
// regular file the user may write (the link stays). On failure
// the functions return false and set a French message naming the file and the
// reason.
#include "platform/plan_dxf.h"
#include "platform/plan_pages.h"
#include "platform/plan_surface.h"

#include <functional>
#include <memory>
#include <string>

class QIODevice;
class LotAtomique;

enum class FormatPlan { Svg, Pdf, Dxf };

// What every printed sheet carries besides the drawing.
struct InfosPlan {
    std::string vue;      // "Dessus", "Clavier"...
    std::string fichiers; // "VIELLE: Defaut.zlm   CLAVIER: ..."
    std::string date;     // "13/12/2026"
};

struct OptionsPlan {
    Papier papier = papierA4(); // PDF
    InfosPlan infos;            // PDF
    CalquePlan calque;          // DXF
};

// The plan in `format` written to `sortie`, an open device; `nom` names it in the
// message when a write fails.
bool ecritPlan(FormatPlan format, const PlanSurface &plan, QIODevice &sortie, const std::string &nom,
               const OptionsPlan &options, std::string &erreur);
// The plan written to the file `chemin`, safely (see above).
bool ecritPlanFichier(FormatPlan format, const PlanSurface &plan, const std::string &chemin,
                      const OptionsPlan &options, std::string &erreur);

// Any other text file a plan command writes (an index), as safely.
bool ecritTexteFichier(const std::string &chemin, const std::string &texte, std::string &erreur);

// The atomic write's lot (platform/atomic_write.h) for plans: while one is
// open, the files written above wait whole in their temporary
// files; termine() puts them all on disk at once (one flush, not one per file)
// and only then gives each its name. Closed without termine(), or on a failure,
// it leaves no temporary file and replaces nothing not yet renamed.
class LotEcriture {
  public:
    LotEcriture();
    ~LotEcriture();
    LotEcriture(const LotEcriture &) = delete;
    LotEcriture &operator=(const LotEcriture &) = delete;
    bool termine(std::string &erreur);

  private:
    std::unique_ptr<LotAtomique> lot_;
};

bool ecritPlanSvg(const PlanSurface &plan, const std::string &chemin, std::string &erreur);
bool ecritPlanPdf(const PlanSurface &plan, const std::string &chemin, const Papier &papier,
                  const InfosPlan &infos, std::string &erreur);
bool ecritPlanDxf(const PlanSurface &plan, const std::string &chemin, const CalquePlan &calque,
                  std::string &erreur);

// "Impossible d'écrire le fichier « chemin » : raison."
std::string messageEcritureImpossible(const std::string &chemin, const std::string &raison);
// "Le fichier « chemin » est protégé en écriture."
std::string messageProtege(const std::string &chemin);

// For tests: every plan file is written through the device this returns around the
// temporary file (a device that fails part way, say); nothing restores the plain file.
using EnveloppeSortiePlan = std::function<std::unique_ptr<QIODevice>(QIODevice &fichier)>;
void setEnveloppeSortiePlan(EnveloppeSortiePlan e);
