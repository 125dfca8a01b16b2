#pragma once
// The point commands of the "Cadre_Ctrl" tool strip: add a point, remove the
// current point, and the four alignment commands. Each acts on the current
// handle of the visible view (V.OngletCourant: 0 top, 1 profile, 2 rear) and
// redraws. Qt-free.

#include <string>

// "+": a new last point 20 mm beyond the old one; at most ten points (NbPts 9).
// False when refused.
bool Cde_Pointplus();
// "-": removes the current point of the visible view, when its current handle is an
// outline handle ("Pt", "Dép", "Ar") of index 1..NbPts and two points would remain.
bool CDE_PointMoins();
// Gives the current handle the vertical / horizontal coordinate of its point.
bool Cde_AlignH();
bool CDE_AlignV();
// Puts both handles of the current segment on its chord (thirds).
bool Cde_AlignPt();
// Makes the two handles of the current point collinear through it, each keeping its length.
bool Cde_AlignCTRL();

// A view whose current handle no longer exists (after a change of NbPts, of the
// pegbox or of a bridge point count) returns to its start-up handle: "Pt" 1, rear
// "Dép" 1; a pegbox handle beyond a shortened pegbox moves to its last point
// instead. Every redraw runs it, so every load does.
void verifieCourants();
// Runs verifieCourants whenever a point count held by a parameter changes, from
// any path. Installed once, at start-up.
void surveilleCourants();
// True when handle (type, index) exists on a view for the current design.
bool poigneeExiste(int onglet, const std::string &type, int index);
