#pragma once
// The traditional pegbox seen from the side, and the two pegbox forms: which
// handle markers each form shows, and the pegbox point count with the placement
// of added points. The option and the count are read by every view at each use.
#include <functional>
#include <string>

class Surface;
class Marqueurs;

// Pegbox pieces of the traditional profile redraw.
void crosseProfilMarqueurs(Marqueurs &mq);   // EP_cP, EP_cD, EP_cA on their nodes
void crosseProfilConstruction(Surface &s);    // dotted lines from each point to its handles
void crosseProfilContour(Surface &s);         // the outline and its closing segment to point 10
                                              // (on a plan, closed along the front block)

// "Crosse ronde" / "Crosse traditionnelle": sets the form, moves the current
// handles as the form asks and redraws when no file is loading.
void Option_CrosseRonde();
void Option_crossetrad();

// The pegbox point count changed from NbPtsCrosseAvant to m (2..10): new points
// are placed 10 mm beyond the previous one, the current profile handle of a
// removed point moves to the last point, and the view is redrawn when no file is
// loading. Run by the Def_Crosse rule for every change, loads included.
void changeNbCrosse(int m);

// "Crosse N points" for the label E_Crosse.
std::string texteECrosse(int m);

// Listeners hear of every change of the pegbox form or count (the panel follows).
int ajouteEcouteurCrosse(std::function<void()> f);
void retireEcouteurCrosse(int id);
void signaleCrosse();
