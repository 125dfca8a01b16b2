// Snapshots of the profile of the default design, for a person to look at:
//   build/zel_tests_gui --gtest_also_run_disabled_tests --gtest_filter='*ProfileSnapshot*'
// writes /tmp/zelmaro_profil_trad.png (strings and sections shown), /tmp/zelmaro_profil_ronde.png
// (the round pegbox) and /tmp/zelmaro_profil_retourne.png (mirrored: the drones' side).
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "platform/raster_surface.h"
#include "profile/pegbox_profile.h"
#include "profile/profile_view.h"
#include "state/design_state.h"
#include "top/top_view.h"
#include "views/edit_hooks.h"
#include "views/markers.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>

namespace {
// Builds the default design as at start-up, draws its profile on a 1600×900 raster and saves it to
// chemin; ronde switches to the round pegbox and retourne mirrors the view.
void instantane(const char *chemin, bool ronde, bool retourne) {
    const std::filesystem::path data = std::filesystem::path(ZEL_SOURCE_DIR) / "data";
    ResetDesign();
    crochetsDessus() = CrochetsDessus();
    initVueDessus();
    initVueProfil();
    D.CheminInitial = (data / "").string();
    ChargeConfig((data / "DEFAUT.3d").string());
    ASSERT_EQ(OuvrirVielleComplete("Defaut.zlm"), 0);
    CalculeAxeRoue();
    D.Chargement = 0;
    if (ronde) Option_CrosseRonde();
    vueEditable(1).marqueurs = Marqueurs();
    D.AfficheCordes = D.AfficheCoupes = 1;
    RasterSurface s(1600, 900);
    // Registering the surface as the profile view's lets the framing, centring and mirror calls
    // act on it.
    setSurfaceVue(OngletProfil, &s);
    ProfilRetourne = 0;
    cadreParDefaut(OngletProfil);
    centrage(OngletProfil);
    if (retourne) Mnu_Retourne();
    PR_Dessine(s);
    // Units per pixel, so each marker is a 7-by-7-pixel square whatever the frame; a mirrored
    // frame makes u negative.
    const double u = s.unitsPerPixelX(), v = s.unitsPerPixelY();
    for (const Marqueur &m : vueEditable(1).marqueurs.tous()) {
        if (!m.visible) continue;
        s.filledBox(m.x, m.y, m.x + 7 * u, m.y + 7 * v, m.couleur);
        s.box(m.x, m.y, m.x + 7 * u, m.y + 7 * v, 0);
    }
    ASSERT_TRUE(s.image().save(chemin));
    // Unregistering before s is destroyed and resetting the mirror leave the next snapshot
    // upright.
    setSurfaceVue(OngletProfil, nullptr);
    ProfilRetourne = 0;
}
} // namespace

// Disabled, so it runs only when asked, as in the command above.
TEST(ProfileSnapshot, DISABLED_WritesPngs) {
    instantane("/tmp/zelmaro_profil_trad.png", false, false);
    instantane("/tmp/zelmaro_profil_ronde.png", true, false);
    instantane("/tmp/zelmaro_profil_retourne.png", false, true);
}
