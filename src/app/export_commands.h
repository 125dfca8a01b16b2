#pragma once
// Plans at 1:1 of the visible view: "Exporter la vue…" (SVG, PDF, DXF) and
// "Imprimer à l'échelle 1:1…" in the "Fichier" menu, and the export without a
// window (`zelmaro --export VUE FICHIER [--design CONCEPTION.zlm]`).
#include "platform/plan_export.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Zelmaro;

// The format named by the file's extension (any letter case).
std::optional<FormatPlan> formatPlan(const std::string &chemin);
// The tab of a view named on the command line: dessus, profil, arriere, 3d, clavier; -1 otherwise.
int ongletDeNom(const std::string &nom);

// The view of a tab drawn on a plan in design millimetres, as on screen (the
// profile turned over when it is), without the grid and the handles. Empty when
// no view is registered for the tab or it drew nothing.
std::unique_ptr<PlanSurface> planDeVue(int onglet);
// Sheet texts: the view's caption, the design's file names, today's date.
InfosPlan infosPlan(int onglet);
// The DXF layer of an element: its name in the "Dessin" panel's colour list;
// untagged strokes go to "Dessin", or "Clavier" in the keyboard view (guides and
// texts have layers of their own, see plan_dxf.h).
std::string calquePlan(int onglet, int element);
// A4, or Letter where the system measures in inches.
Papier papierParDefaut();

// Draws tab `onglet` and writes it to `chemin` in the format of its extension.
// Empty when written; otherwise the French message (nothing is left at `chemin`
// unless it was there before).
std::string exportePlan(int onglet, const std::string &chemin);

// Every part the views draw as a shape (top, profile, rear, keyboard), one DXF and
// one SVG each at 1:1, centred on its own origin and captioned with its name, the
// design's and the date, in `dossier` (made if missing), with their list in
// "pieces.csv". The parts an earlier export of the same design wrote there and
// this one does not are removed, if untouched since (see files/pieces_manifest.h).
// Empty when written, otherwise the French message; `nombre` receives the count
// written.
std::string exportePieces(const std::string &dossier, int *nombre = nullptr);
void exporterPieces(Zelmaro &w);

// Adds the two commands to the "Fichier" menu, below the save commands and above
// the recent files.
void installeCommandesExport(Zelmaro &w);
// The name proposed for a plan of tab `onglet`, without extension: the design's
// name and the view's in the interface's language ("Essai-dessus", "Essai-top").
std::string nomPlanPropose(int onglet);
void exporterVue(Zelmaro &w);
void imprimerVue(Zelmaro &w);

// Before the application object, for a run without a window: no display, and a
// private runtime folder when the session has none (Qt warns in English otherwise).
void prepareSansFenetre();

// The command line. Nothing when there is nothing to do without a window (no
// argument); otherwise the exit code, with messages on `sortie` and `erreurs`.
// Never reads or writes the user's settings unless no design is given, and then
// only reads them.
std::optional<int> lanceSansFenetre(const std::vector<std::string> &args, std::ostream &sortie,
                                    std::ostream &erreurs);
// The same command line read without Qt, before any display is opened: the exit
// code of the help and of a mistake in it (message written), nothing when it asks
// for the window or for an export.
std::optional<int> verifieLigneDeCommande(const std::vector<std::string> &args, std::ostream &sortie,
                                          std::ostream &erreurs);
