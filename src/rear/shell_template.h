#pragma once
// The shell template: a two-segment curve the maker draws across the half
// section in the rear view, from the soundboard edge (K0) down to the centre
// line (K6). Its samples placed on the shell give the rear block, which the
// profile view draws in the X-Z plane. The handles live in KalX/KalY of the
// instrument record.
#include "geometry/rear_block.h"

class Surface;

// Moves handle i to (x, y) with the handles it carries (K0 carries K1, K3 carries
// K2 and K4, K6 carries K5), applies the constraints and stores: the step nudge.
void deplaceKal(int i, double x, double y);

// Puts the rear view's markers E_Kal(0..6) on the stored handles.
void placeMarqueursKal();
// The end of a drag of E_Kal: the seven markers, constrained, become the handles,
// and the focus marker goes to the dragged one.
void relacheKal(int i);

// The rear view's last step: dotted handle lines and the two segments mirrored.
void AR_Gabarit(Surface &s);
