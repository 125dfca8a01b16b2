#pragma once
#include <cstdint>
#include <functional>

// The derived design: every value that follows from the design's inputs and
// that the drawings, the exports and the saves read. It is brought up to date
// after a load, after every edit and before a save, so that no drawing ever
// has to change the design: drawing the views in any order gives the same
// pictures and the same file bytes.
//
// In dependency order:
//  1. the outline's ends on the centre line, the soundboard drop of each
//     outline point, the profile X of each point and point 11 on the outline;
//  2. the wheel cover's handles at the soundboard (PtPZ(12), DepPZ(12)), and
//     each key's width adjustment within what the key width allows;
//  3. AngleClavier, the slope of the melody strings, from the sliders;
//  4. the front block: profile point 11, PenteCale and, with the traditional
//     pegbox, pegbox point 0 on the block line;
//  5. the bridge outlines' ends snapped onto the soundboard, the melody
//     bridge's top circle and the keyboard's edge;
//  6. the side strings' layout and SilletXMin (the nut's snapped points count);
//  7. the keybox's attachment points (both stages of DebutCouvercle) and the
//     slope of its back edge;
//  8. the wheel cover's top edge on the melody strings' line;
//  9. the rear block from the shell template.
// Never throws; a degenerate design keeps what cannot be computed.
//
// The computation starts from the inputs alone, never from its own previous
// result: a computed value the user has not touched since the last computation
// is put back to what the user (or the file) had placed there before it is
// computed again. So a snapped bridge end starts from the user's placement, a
// value that cannot be computed keeps the input's, and a change followed by its
// inverse gives back the same design to the byte.
void calculeConception();

// Brings the derived design up to date when the inputs changed since the last
// computation (revisionEntrees(), generationConception(), or a computed value
// written directly). Called before anything reads the derived design: a redraw,
// an export, a save, a recovery copy, the tension table; and once per turn of
// the event loop, so that a burst of changes computes once. Does nothing while
// a load is in progress (D.Chargement != 0). True when it computed.
bool assureConception();

// The next assureConception() computes even if no change was declared: after a
// user gesture, which may have written the design anywhere.
void conceptionAVerifier();

// Counts the computations that found a change: a reader that keeps something derived from the
// design (a table, a caption) can tell whether it is still current.
uint64_t revisionConception();

// Told after every computation (the tension table, the wheel's caption).
int ajouteSuiviConception(std::function<void()> f);
void retireSuiviConception(int id);

// Derived values that live with a subsystem above this one (the key layout,
// the wheel's placement status): computed at the end of every computation, in
// the order registered, from the inputs and what the steps above settled.
int ajouteEtapeConception(std::function<void()> f);
void retireEtapeConception(int id);

// Before a save, once its file name is chosen: the design's values that the
// files hold as 32-bit floats are rounded as the file will hold them, then the
// derived design is computed from them. Opening the saved files and computing
// again then gives the same bytes.
void prepareEnregistrement();

// True when the nut and bridge heights leave the melody strings possible: the
// height difference no more than half the vibrating length ("OK" refuses the
// others). The wheel cover keeps its heights while they are not.
bool cordesPossibles();

// Step 8 alone: k3 and k7 of the wheel cover on the line through point 10 at
// the strings' slope, k2 and k6 keeping their heights relative to them.
void couvercleSurCorde();
