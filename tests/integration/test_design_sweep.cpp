// Random valid designs and slider extremes pushed through every view that is
// built: nothing may crash, hang, or leave a non-finite value in the design or
// on the drawing; laid-out strings and the wheel keep their geometry, and a
// saved design reloads to the same bytes.
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "keyboard/keyboard_view.h"
#include "keyboard/top_keys.h"
#include "platform/recording_surface.h"
#include "profile/profile_view.h"
#include "rear/bridge_controls.h"
#include "rear/rear_view.h"
#include "rear/shell_template.h"
#include "rear/strings.h"
#include "state/design_state.h"
#include "top/top_view.h"
#include "views/handles.h"
#include "views/point_commands.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include "design_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

#include <unistd.h>

namespace {

void verifiePrimitives(const RecordingSurface &s, int essai) {
    const std::string nf = primitiveNonFinie(s);
    ASSERT_TRUE(nf.empty()) << nf << " at trial " << essai;
}

std::string dossierTravail(const char *nom) {
    namespace fs = std::filesystem;
    const fs::path d = fs::temp_directory_path() / (std::string("zel-") + nom + "-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d.string();
}

// The sweep installs the bridges' parameter rules; the tests after it expect a quiet design.
struct FinSweep {
    ~FinSweep() {
        retireReglesChevalets();
        ResetDesign();
    }
};

OptionsSweep options(const char *nom) {
    OptionsSweep o;
    o.data = (std::filesystem::path(ZEL_SOURCE_DIR) / "data").string();
    o.travail = dossierTravail(nom);
    return o;
}

} // namespace

// Random valid designs through "OK", the strings, every view, a save and a reload.
TEST(DesignSweep, RandomDesignsKeepTheirGeometricInvariants) {
    FinSweep fin;
    enregistreVuesSweep();
    const OptionsSweep o = options("sweep");
    for (uint32_t g = 1; g <= 300; ++g)
        for (const std::string &f : essaiSweep(g, o)) ADD_FAILURE() << "seed " << g << ": " << f;
    std::filesystem::remove_all(o.travail);
}

// Seeds that each broke an invariant once, kept with what they showed.
TEST(DesignSweep, SeedsThatOnceBrokeAnInvariant) {
    FinSweep fin;
    enregistreVuesSweep();
    const OptionsSweep o = options("fixtures");
    const std::pair<uint32_t, const char *> graines[] = {
        {2, "OK tilted the axle for a contact behind its reference point: the rim missed the string"},
        {17, "a string bearing on a rim cone closed before its bridge, on the other side of the wheel"},
        {32, "a keyboard load gave the current key the width slider's value, not the file's"},
        {266, "the rim search stopped at the slope's tolerance, the string 3 mm off its rim point"},
        {1017, "a string almost level across the wheel, its front found from tiny height differences: 0.5 mm off"},
        {18593, "the same near-level string, 2.8 mm off its rim point"},
        {12540, "a nearly level front block put pegbox point 0 250 m away, and the save was refused"},
        {589, "a traditional pegbox whose block has no length took the trumpet strings away"},
        {953, "the same with the drone strings"},
    };
    for (const auto &[g, quoi] : graines) {
        SCOPED_TRACE(quoi);
        const auto fautes = essaiSweep(g, o);
        EXPECT_TRUE(fautes.empty()) << "seed " << g << ": " << fautes.front();
    }
    std::filesystem::remove_all(o.travail);
}

// Point commands, nudges and handle drags on random designs.
TEST(DesignSweep, RandomEditsOnRandomDesignsRedrawSafely) {
    FinSweep fin;
    namespace fs = std::filesystem;
    const fs::path data = fs::path(ZEL_SOURCE_DIR) / "data";
    initVueDessus();
    initVueProfil();
    initVueClavier();
    initVueArriere();
    crochetsDessus().DE_Touches = [](Surface &s) { DE_Touches(s); };

    std::mt19937 rng(20261212);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    for (int essai = 0; essai < 150; ++essai) {
        ASSERT_TRUE(designAleatoire(rng, data.string(), essai % 4 == 0));
        D.Chargement = 0;
        V.AfficheCordes = 1;
        V.AfficheTouches = 1;
        V.AfficheGrille = essai % 2;
        V.AfficheCoupes = 1;
        // Bridge grid cells past what a file load leaves in them.
        for (int c = 1; c <= 12; ++c) D.GrilleB[1][c] = std::to_string(uni(-10, 95));
        CalculeAxeRoue();
        // A Def_Axe slider dragged through random positions, its ends included.
        for (int k = 0; k < 3; ++k) {
            auto glisse = [&](Param p) {
                return rng() % 3 == 0 ? paramMin(p) : rng() % 2 ? paramMax(p)
                                                                 : paramMin(p) + static_cast<int>(rng() % static_cast<unsigned>(paramMax(p) - paramMin(p) + 1));
            };
            std::string texte;
            ApercuAxeRoue(glisse(Def_Axe(1)), glisse(Def_Axe(2)), glisse(Def_Axe(3)), &texte);
            EXPECT_EQ(texte.find("nan"), std::string::npos) << texte;
        }
        calcule1Corde();

        // The keys seen from above: outlines only at a zoom of 0.3 or less, filled above.
        V.ZoomD = essai % 2 ? 0.3 : 0.31 + uni(0, 2);
        RecordingSurface dessus(1920, 1080);
        dessus.setScale(-100, -250, 700, 400);
        DE_Dessine(dessus);
        EXPECT_GT(dessus.of(Primitive::Line).size(), 100u) << "the top view drew the instrument";
        verifiePrimitives(dessus, essai);

        // The profile, upright or mirrored, strings shown.
        ProfilRetourne = essai % 4 == 1 ? 1 : 0;
        RecordingSurface profil(1920, 1080);
        profil.setScale(-100, -250, 700, 400);
        PR_Dessine(profil);
        EXPECT_GT(profil.of(Primitive::Line).size(), 100u) << "the profile drew the instrument";
        verifiePrimitives(profil, essai);
        ProfilRetourne = 0;

        // Point commands and nudges on the editable views, from any current handle,
        // sometimes one that does not exist.
        static const std::string kinds[] = {Kind::Pt, Kind::Dep, Kind::Ar, Kind::CR, Kind::cP, Kind::cD,
                                            Kind::cA, Kind::Ver, Kind::Corde, Kind::aP, Kind::aD, Kind::aA,
                                            Kind::Kal, "?"};
        // The rear view, its template handles moved at random as well.
        for (std::size_t k = 0; k < 7; ++k) {
            D.RecInstrument.KalX[k] += static_cast<float>(uni(-80, 80));
            D.RecInstrument.KalY[k] += static_cast<float>(uni(-80, 80));
        }
        RecordingSurface arriere(1920, 1080);
        arriere.setScale(-187, -107, 373, 210);
        AR_Dessine(arriere);
        EXPECT_GT(arriere.of(Primitive::Line).size(), 100u) << "the rear view drew the instrument";
        verifiePrimitives(arriere, essai);

        setSurfaceVue(OngletDessus, &dessus);
        setSurfaceVue(OngletProfil, &profil);
        setSurfaceVue(OngletArriere, &arriere);
        for (int n = 0; n < 12; ++n) {
            const int o = static_cast<int>(rng() % 3);
            V.OngletCourant = o;
            typeCourant(o) = kinds[rng() % std::size(kinds)];
            ptCourant(o) = static_cast<int>(rng() % 14) - 1;
            bool nbPtsChange = false;
            switch (rng() % 8) {
            case 0: nbPtsChange = Cde_Pointplus(); break;
            case 1: nbPtsChange = CDE_PointMoins(); break;
            case 2: Cde_AlignH(); break;
            case 3: CDE_AlignV(); break;
            case 4: Cde_AlignPt(); break;
            case 5: Cde_AlignCTRL(); break;
            case 6: nudgeCourant(o, uni(-200, 700), uni(-250, 250), rng() % 2 ? 1 : 0.1); break;
            default: {
                // A handle grabbed, dragged with its previews, and released or dropped.
                const std::string t = typeCourant(o);
                const int i = ptCourant(o);
                pressePoignee(o, t, i, uni(-200, 700), uni(-250, 250), 1, 0);
                for (int m = 0; m < 3; ++m) deplacePoignee(o, uni(-200, 700), uni(-250, 250), 1, 0);
                relachePoignee(o, uni(-200, 700), uni(-250, 250), 1, 0);
            }
            }
            ASSERT_TRUE(D.NbPts >= 1 && D.NbPts <= 9) << "NbPts " << D.NbPts << " at trial " << essai;
            if (nbPtsChange) {
                for (int v = 0; v < 3; ++v) {
                    EXPECT_TRUE(poigneeExiste(v, typeCourant(v), ptCourant(v)))
                        << "view " << v << " kept handle " << typeCourant(v) << " " << ptCourant(v);
                }
            }
        }
        setSurfaceVue(OngletDessus, nullptr);
        setSurfaceVue(OngletProfil, nullptr);
        verifiePrimitives(profil, essai);
        setSurfaceVue(OngletArriere, nullptr);
        arriere.clear();
        AR_Dessine(arriere);
        verifiePrimitives(arriere, essai);
        V.OngletCourant = OngletDessus;
        dessus.clear();
        DE_Dessine(dessus);
        verifiePrimitives(dessus, essai);

        RecordingSurface clavier(1920, 400);
        clavier.setScale(0, 0, 400, 80);
        CL_Vue(clavier);
        EXPECT_FALSE(clavier.of(Primitive::Line).empty()) << "the keyboard view drew its keys";
        verifiePrimitives(clavier, essai);

        RecordingSurface courbe(200, 200);
        courbe.setScale(0, 100, 100, -100);
        BEZ_Dessine(courbe);
        EXPECT_FALSE(courbe.prims.empty()) << "the head-width curve box drew";
        verifiePrimitives(courbe, essai);

        const std::string ou = valeurNonFinie();
        ASSERT_TRUE(ou.empty()) << ou << " holds a non-finite value at trial " << essai;
    }
}
