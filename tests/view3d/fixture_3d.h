#pragma once
// The default design as the program opens it, and the segments a 3D drawing
// hands to the projection, by colour.
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "platform/recording_surface.h"
#include "state/design_state.h"
#include "top/top_view.h"
#include "view3d/view3d.h"
#include "views/redraw.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace f3d {

struct Seg {
    P3 a, b;
    Couleur c;
};

inline void chargeDefaut() {
    const std::filesystem::path data = std::filesystem::path(ZEL_SOURCE_DIR) / "data";
    ResetDesign();
    D.CheminInitial = (data / "").string();
    ASSERT_EQ(ChargeConfig((data / "DEFAUT.3d").string()), 0);
    ASSERT_EQ(OuvrirVielleComplete("Defaut.zlm"), 0);
    D.Chargement = 1;
    CalculeAxeRoue();
    D.Chargement = 0;
    // The dispatcher's derived values: soundboard drops and point 11.
    V.OngletCourant = 7;
    dessine();
    // Colours of their own, none black, so each element's segments can be told apart.
    for (std::size_t k = 0; k < D.CouleurElt.size(); ++k)
        D.CouleurElt[k] = static_cast<double>(100 + k);
}

// Checks only the named list lines (by their full text), in list order.
inline void coche(std::initializer_list<const char *> textes) {
    for (LigneElement &l : D.List1)
        l.coche = false;
    int k = 0;
    for (const char *t : textes) {
        D.List1[static_cast<std::size_t>(k)].texte = t;
        D.List1[static_cast<std::size_t>(k)].coche = true;
        ++k;
    }
}

// Draws the checked elements with every angle 0 and returns what reached ligne3D.
inline std::vector<Seg> trace(RecordingSurface *s = nullptr) {
    RecordingSurface local(1400, 900);
    RecordingSurface &surf = s ? *s : local;
    surf.setScale(-300, -300, 1400, 900);
    std::vector<Seg> r;
    D3_Dessine(surf, [&r](const P3 &a, const P3 &b, Couleur c) { r.push_back({a, b, c}); });
    return r;
}

inline std::vector<Seg> deCouleur(const std::vector<Seg> &v, Couleur c) {
    std::vector<Seg> r;
    for (const Seg &s : v)
        if (s.c == c) r.push_back(s);
    return r;
}

} // namespace f3d
