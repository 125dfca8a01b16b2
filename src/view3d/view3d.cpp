/*
 * Turns the slider values into angles, dispatches element names to their drawing functions, and
 * redraws the 3D tab. The redraw walks D.List1 in order with one Vue3D, so later lines draw over
 * earlier ones.
 */
#include "view3d/view3d.h"
#include "state/design_state.h"
#include "view3d/body3d.h"
#include "view3d/keybox3d.h"
#include "view3d/wheel3d.h"
#include "views/redraw.h"

#include <cmath>

Angles3D anglesRotation() {
    // value x 5 x atan(1) / 45: five degrees a step.
    const double k = 5 * std::atan(1.0) / 45;
    return {val(Param::Def_RotX) * k, val(Param::Def_RotY) * k, val(Param::Def_RotZ) * k};
}

std::string texteRotations(int x, int y, int z) {
    return "Rotation X: " + std::to_string(5 * x) + "\xC2\xB0     Rotation Y: " + std::to_string(5 * y) +
           "\xC2\xB0    Rotation Z: " + std::to_string(5 * z) + "\xC2\xB0";
}

bool D3_Element(Vue3D &v, const std::string &nom) {
    if (nom == "FOND DE COQUE")
        D3_FondeCoque(v);
    else if (nom == "CONTOUR TABLE")
        D3_ContourTable(v);
    else if (nom == "TABLE")
        D3_Table(v);
    else if (nom == "COTES")
        D3_Cotes(v);
    else if (nom == "COTES 3D")
        D3_CotesBIS(v);
    else if (nom == "COUPES COQUE")
        D3_CoupesCoque(v);
    else if (nom == "COUPES PT CONTROLE")
        D3_CTRL(v);
    else if (nom == "AXE-ROUE")
        D3_AxeRoue(v);
    else if (nom == "CACHE-ROUE")
        D3_CacheRoue(v);
    else if (nom == "CROSSE")
        D3_Crosse(v);
    else if (nom == "CLAVIER") {
        // The prefix is two characters, so "G " and "D " include their space. Any other prefix
        // gives '0'.
        v.CodeClavier = v.CodeElement == "G " ? 'G' : v.CodeElement == "D " ? 'D' : '0';
        D3_Clavier(v);
    } else
        return false;
    return true;
}

void D3_Dessine(Surface &s, const std::function<void(const P3 &, const P3 &, Couleur)> &observateur) {
    s.clear();
    // Thousands of thin crisp lines: drawn pixel by pixel rather than through the
    // painter, which keeps a full redraw within a few milliseconds.
    const bool lisse = s.antialias();
    // Antialiasing is switched off for the redraw, and the caller's setting is put back at the
    // end.
    s.setAntialias(false);
    const Angles3D a = anglesRotation();
    Vue3D v(s, a.X, a.Y, a.Z);
    v.observateur = observateur;
    for (const LigneElement &l : D.List1) {
        // Lines that are unchecked or shorter than the prefix are skipped.
        if (!l.coche || l.texte.size() < 2) continue;
        v.CodeElement = l.texte.substr(0, 2);
        const ElementTrace element(s, l.indexCouleur);
        try {
            // An unknown name returns false, which is ignored here: it simply draws nothing.
            D3_Element(v, l.texte.substr(2));
        } catch (...) {
            // A degenerate element must not keep the next ones from drawing.
        }
    }
    s.setAntialias(lisse);
}

void D3_Dessine(Surface &s) {
    D3_Dessine(s, nullptr);
}

void initVue3D() {
    // The lambda picks the overload that has no observer.
    enregistreProcedureVue(Onglet3D, [](Surface &s) { D3_Dessine(s); });
}
