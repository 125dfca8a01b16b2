// Snapshot of the top view of the example design, for a person to look at:
//   build/zel_tests_gui --gtest_also_run_disabled_tests --gtest_filter='*TopSnapshot*'
// writes /tmp/zelmaro_dessus_defaut.png and /tmp/zelmaro_dessus_defaut_cordes_touches.png (the
// default design, the second with strings and keys on; _ronde: with the round pegbox), /tmp/zelmaro_dessus_trad.png and
// /tmp/zelmaro_dessus_ronde.png (the example design).
#include "platform/raster_surface.h"
#include "state/design_state.h"
#include "top/exemple_dessus.h"
#include "top/top_view.h"
#include "views/edit_hooks.h"
#include "views/handles.h"

#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "keyboard/top_keys.h"

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {
void instantane(bool trad, const char *chemin, bool calculees) {
    chargeExempleDessus(trad);
    crochetsDessus() = CrochetsDessus();
    if (calculees) initVueDessus(); // the real string layout
    D.AfficheCordes = 1;
    D.AfficheCoupes = 1;
    RasterSurface s(1600, 900);
    const double w = 820, h = w * 900 / 1600;
    s.setScale(-210, -h / 2, w, h);
    DE_Dessine(s);
    // The widget draws the markers over the picture; do the same here.
    const double u = s.unitsPerPixelX();
    for (const Marqueur &m : vueEditable(0).marqueurs.tous()) {
        if (!m.visible) continue;
        s.setFillColor(m.couleur);
        s.filledBox(m.x, m.y, m.x + 7 * u, m.y + 7 * u, m.couleur);
        s.box(m.x, m.y, m.x + 7 * u, m.y + 7 * u, 0);
    }
    ASSERT_TRUE(s.image().save(chemin));
}

// The default design as the window shows it after start-up (centred), with the
// markers drawn over it; `avecTout` also turns the strings and the keys on.
void instantaneDefaut(const std::filesystem::path &data, const char *chemin, bool avecTout, bool ronde = false) {
    ResetDesign();
    D.CheminInitial = (data / "").string();
    ChargeConfig((data / "DEFAUT.3d").string());
    ASSERT_EQ(OuvrirVielleComplete("Defaut.zlm"), 0);
    CalculeAxeRoue();
    if (ronde) D.CrosseTrad = false;
    D.Chargement = 0;
    crochetsDessus() = CrochetsDessus();
    initVueDessus();
    crochetsDessus().DE_Touches = [](Surface &s) { DE_Touches(s); };
    vueEditable(0).marqueurs = Marqueurs();
    D.AfficheCordes = avecTout ? 1 : 0;
    D.AfficheTouches = avecTout ? 1 : 0;
    RasterSurface s(1600, 900);
    double xmin = D.PtDX[10];
    for (int k = 0; k < (D.CrosseTrad ? val(Param::Def_Crosse) : 0); ++k)
        xmin = std::min({xmin, D.CrossePX[k], D.CrosseAX[k], D.CrosseDX[k]});
    const double w = D.PtDX[static_cast<std::size_t>(D.NbPts)] - xmin + 30, h = w * 900 / 1600;
    D.ZoomD = 280 / w;
    s.setScale(xmin - 10, -h / 2, w, h);
    DE_Dessine(s);
    const double u = s.unitsPerPixelX();
    for (const Marqueur &m : vueEditable(0).marqueurs.tous()) {
        if (!m.visible) continue;
        s.filledBox(m.x, m.y, m.x + 7 * u, m.y + 7 * u, m.couleur);
        s.box(m.x, m.y, m.x + 7 * u, m.y + 7 * u, 0);
    }
    ASSERT_TRUE(s.image().save(chemin));
}
} // namespace

TEST(TopSnapshot, DISABLED_WritesPngs) {
    // The default design, when its files are there, with the real string layout.
    const std::filesystem::path data = std::filesystem::path(ZEL_SOURCE_DIR) / "data";
    if (std::filesystem::exists(data / "Defaut.zlm")) {
        instantaneDefaut(data, "/tmp/zelmaro_dessus_defaut.png", false);
        instantaneDefaut(data, "/tmp/zelmaro_dessus_defaut_cordes_touches.png", true);
        instantaneDefaut(data, "/tmp/zelmaro_dessus_defaut_ronde.png", true, true);
    }
    instantane(true, "/tmp/zelmaro_dessus_trad.png", false);
    instantane(false, "/tmp/zelmaro_dessus_ronde.png", false);
}
