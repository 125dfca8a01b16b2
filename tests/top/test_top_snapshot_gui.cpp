// Snapshot of the top view of the example design, for a person to look at:
//   build/zel_tests_gui --gtest_also_run_disabled_tests --gtest_filter='*TopSnapshot*'
// writes /tmp/zelmaro_dessus_trad.png and /tmp/zelmaro_dessus_ronde.png.
#include "platform/raster_surface.h"
#include "state/design_state.h"
#include "top/exemple_dessus.h"
#include "top/top_view.h"
#include "views/edit_hooks.h"
#include "views/handles.h"

#include "files/design_files.h"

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
} // namespace

TEST(TopSnapshot, DISABLED_WritesPngs) {
    // The default design, when its files are there, with the real string layout.
    const std::filesystem::path data = std::filesystem::path(ZEL_SOURCE_DIR) / "data";
    if (std::filesystem::exists(data / "Defaut.zlm")) {
        ResetDesign();
        D.CheminInitial = (data / "").string();
        ChargeConfig((data / "DEFAUT.3d").string());
        ASSERT_EQ(OuvrirVielleComplete("Defaut.zlm"), 0);
        D.Chargement = 0;
        crochetsDessus() = CrochetsDessus();
        initVueDessus();
        D.AfficheCordes = 1;
        D.AfficheCoupes = 1;
        RasterSurface s(1600, 900);
        double xmin = D.PtDX[10];
        for (int k = 0; k < val(Param::Def_Crosse); ++k) xmin = std::min(xmin, D.CrossePX[k]);
        const double w = D.PtDX[static_cast<std::size_t>(D.NbPts)] - xmin + 30, h = w * 900 / 1600;
        s.setScale(xmin - 10, -h / 2, w, h);
        DE_Dessine(s);
        ASSERT_TRUE(s.image().save("/tmp/zelmaro_dessus_defaut.png"));
    }
    instantane(true, "/tmp/zelmaro_dessus_trad.png", false);
    instantane(false, "/tmp/zelmaro_dessus_ronde.png", false);
}
