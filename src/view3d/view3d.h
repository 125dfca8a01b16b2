#pragma once
// The "...3d..." tab: the wireframe of the elements checked in the element list,
// drawn in list order (later lines over earlier ones) through one projection,
// seen from the direction the three rotation sliders set (5 degrees a step).
#include "view3d/projection.h"

#include <string>

// The rotation angles, in radians, of the sliders Def_RotX, Def_RotY, Def_RotZ.
struct Angles3D {
    double X = 0, Y = 0, Z = 0;
};
Angles3D anglesRotation();
// The label EtqNomRotations for slider values x, y, z.
std::string texteRotations(int x, int y, int z);

// Draws one element by its name (the line's text without its two-character
// prefix); false for a name that draws nothing.
bool D3_Element(Vue3D &v, const std::string &nom);
// The whole view: clears the surface and draws every checked line of List1.
void D3_Dessine(Surface &s);
// The same, every segment also told to `observateur` (for checks of the geometry).
void D3_Dessine(Surface &s, const std::function<void(const P3 &, const P3 &, Couleur)> &observateur);

// Registers D3_Dessine for the 3D tab. Called once by the main window at start-up.
void initVue3D();
