// libFuzzer target: a whole design from arbitrary bytes. The input is cut into an
// instrument, a keyboard and a bridge file (in that order, each at its file's
// size); the instrument's links are pointed at the two others, the three are
// opened as the program opens a design, and every view is redrawn on a recording
// surface. Nothing may crash, and no drawn coordinate may be non-finite.
#include "axle/wheel_axle.h"
#include "files/codecs.h"
#include "files/design_files.h"
#include "keyboard/keyboard_view.h"
#include "keyboard/top_keys.h"
#include "platform/recording_surface.h"
#include "profile/profile_view.h"
#include "rear/bridge_controls.h"
#include "rear/rear_view.h"
#include "rear/strings.h"
#include "state/design_state.h"
#include "top/top_view.h"
#include "view3d/view3d.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include <unistd.h>

namespace {

std::string dossier() {
    namespace fs = std::filesystem;
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path d = base / ("zel-fuzz-design-" + std::to_string(getpid()));
    fs::create_directories(d);
    return d.string() + "/";
}

void ecrit(const std::string &chemin, const uint8_t *data, std::size_t n) {
    std::FILE *f = std::fopen(chemin.c_str(), "wb");
    if (!f) std::abort();
    if (n) std::fwrite(data, 1, n, f);
    std::fclose(f);
}

// A recording surface that checks each primitive as it is drawn and keeps
// none: storing hundreds of thousands of primitives per run cost the target
// most of its time in the sanitizer's allocator.
class SurfaceVerifiee : public RecordingSurface {
  public:
    using RecordingSurface::RecordingSurface;
    void floodFill(double x, double y, Couleur, Couleur) override { verifie({x, y}); }
    void floodFillDans(double x, double y, Couleur, Couleur, double x1, double y1, double x2, double y2) override {
        verifie({x, y, x1, y1, x2, y2});
    }

  protected:
    void doLine(double x1, double y1, double x2, double y2, Couleur) override { verifie({x1, y1, x2, y2}); }
    void doBox(double x1, double y1, double x2, double y2, Couleur, bool) override { verifie({x1, y1, x2, y2}); }
    void doHatchedBox(double x1, double y1, double x2, double y2, Couleur) override { verifie({x1, y1, x2, y2}); }
    void doCircle(double x, double y, double r, Couleur, double debut, double fin, double aspect) override {
        verifie({x, y, r, debut, fin, aspect});
    }
    void doPoint(double x, double y, Couleur) override { verifie({x, y}); }
    void doText(double x, double y, const std::string &, Couleur) override { verifie({x, y}); }

  private:
    static void verifie(std::initializer_list<double> vs) {
        for (double v : vs)
            if (!std::isfinite(v)) std::abort();
    }
};

void redessine(int onglet, int largeur, int hauteur) {
    SurfaceVerifiee s(largeur, hauteur);
    setSurfaceVue(onglet, &s);
    V.OngletCourant = onglet;
    cadreParDefaut(onglet);
    // Centring redraws the view it centres; the keyboard is only drawn.
    if (onglet == OngletClavier) dessineOnglet(onglet);
    else centrage(onglet);
    setSurfaceVue(onglet, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const std::string dir = dossier();
    static const bool vues = [] {
        initVueDessus();
        initVueProfil();
        initVueArriere();
        initVue3D();
        initVueClavier();
        crochetsDessus().DE_Touches = [](Surface &s) { DE_Touches(s); };
        return true;
    }();
    (void)vues;

    // The three files, each as long as the bytes allow.
    std::size_t n1 = std::min<std::size_t>(size, TailleInstrument);
    std::size_t n2 = std::min<std::size_t>(size - n1, TailleClavier);
    std::size_t n3 = size - n1 - n2;
    Instrument r;
    if (decodeInstrument(data, n1, r)) {
        if (!encodeLien("f.cla", r.FichierClavier) || !encodeLien("f.che", r.FichierChevalets)) std::abort();
        const auto b = encodeInstrument(r);
        ecrit(dir + "f.zlm", b.data(), b.size());
    } else {
        ecrit(dir + "f.zlm", data, n1);
    }
    ecrit(dir + "f.cla", data + n1, n2);
    ecrit(dir + "f.che", data + n1 + n2, n3);

    ResetDesign();
    D.CheminInitial = dir;
    D.Chargement = 1;
    if (OuvrirVielleComplete("f.zlm") != 0) return 0;
    initialiseChevalets();
    V.AfficheGrille = V.AfficheCordes = V.AfficheTouches = V.AfficheCoupes = 1;
    for (LigneElement &l : D.List1) l.coche = true;
    V.OngletCourant = 7;
    dessine();
    CalculeAxeRoue();
    calcule1Corde();
    D.Chargement = 0;
    redessine(OngletDessus, 1920, 1080);
    redessine(OngletProfil, 1920, 1080);
    redessine(OngletArriere, 1920, 1080);
    redessine(Onglet3D, 1920, 1080);
    redessine(OngletClavier, 1920, 400);
    return 0;
}
