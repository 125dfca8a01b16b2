#pragma once
// The body in space: keel line, soundboard outline and arched surface, the ribs
// laid by dividing the widest cross-section into equal arc lengths, the
// cross-sections through the rib boundaries, and, with the traditional pegbox,
// the front block where the ribs end.
#include "view3d/projection.h"

#include <vector>

// The front block seen from the side: its line runs from point 10 through
// (PtDX(Pc), PtDZ(Pc)) and meets the body profile on segment Pc at profile point
// 11, as the derived design computed it for the profile; when it could not be
// found (fewer than two segments, or no finite result) the stored profile point
// 11 is used.
struct BlocAvant {
    double x11 = 0, z11 = 0; // profile point 11
    double PenteCale = 0;    // dZ/dX of the line from point 10 to profile point 11
    bool calcule = false;    // found on the outline rather than taken as stored
    // Where the front-block line reaches Z = 0; not finite when PenteCale is 0.
    double x9() const;
};
BlocAvant blocAvant3D();

// The rib network: boundary angles and, for each outline point, the node of each
// boundary on its cross-section with the handles of the boundary curve there.
struct ReseauCotes {
    bool valide = false;
    int n = 0, d = 0;          // ribs, boundaries on one side (1 + n / 2)
    std::vector<double> theta; // index 1..d + 1
    struct Noeud {
        P3 pt, dep, arr;
        bool ok = false;
    };
    // noeud[k][i], k = 1..d, i = 0..NbPts
    std::vector<std::vector<Noeud>> noeud;
    // The boundary curve k over outline segment i; false when a node is unusable.
    bool courbe(int k, int i, Segment3 &seg) const;
};
// Nothing valid when NbPts < 2 or the widest section has no length.
ReseauCotes reseauCotes();

// Depth of the arched soundboard at half-width y for table radius R, exact
// (R (1 - cos(arcsin(y / R)))) and as the profile approximates it
// (y sin(arcsin(y / R) / 2)). Not a number beyond the radius.
double chuteExacte(double R, double y);
double chuteApprochee(double R, double y);

void D3_FondeCoque(Vue3D &v);
void D3_ContourTable(Vue3D &v);
void D3_Table(Vue3D &v);
void D3_Cotes(Vue3D &v);
void D3_CoupesCoque(Vue3D &v);
void D3_CotesBIS(Vue3D &v); // accepted, draws nothing
