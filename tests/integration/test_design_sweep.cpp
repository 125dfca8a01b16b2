// Random valid designs and slider extremes pushed through every view that is
// built: nothing may crash, hang, or leave a non-finite value in the design or
// on the drawing.
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "keyboard/keyboard_view.h"
#include "keyboard/top_keys.h"
#include "platform/recording_surface.h"
#include "profile/profile_view.h"
#include "rear/rear_view.h"
#include "rear/shell_template.h"
#include "rear/strings.h"
#include "state/design_state.h"
#include "top/top_view.h"
#include "views/handles.h"
#include "views/point_commands.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

namespace {

bool toutFini(const Design &d, std::string &ou) {
    auto tab = [&](const auto &a, const char *nom) {
        for (double v : a)
            if (!std::isfinite(v)) {
                ou = nom;
                return false;
            }
        return true;
    };
    auto tabF = [&](const auto &a, const char *nom) {
        for (float v : a)
            if (!std::isfinite(v)) {
                ou = nom;
                return false;
            }
        return true;
    };
    Design &m = const_cast<Design &>(d);
    for (int k = 0; k < 24; ++k)
        if (!tab(m.contour(k), "outline")) return false;
    for (int k = 0; k < 9; ++k)
        if (!tab(m.crosse(k), "pegbox")) return false;
    return tab(d.CordeAvPX, "CordeAvPX") && tab(d.CordeAvDX, "CordeAvDX") && tab(d.CordeAvY, "CordeAvY") &&
           tab(d.CordeAvZ, "CordeAvZ") && tab(d.CordeChevX, "CordeChevX") && tab(d.CordeChevY, "CordeChevY") &&
           tab(d.CordeChevZ, "CordeChevZ") && tab(d.CordeArX, "CordeArX") && tab(d.CordeArY, "CordeArY") &&
           tab(d.CordeArZ, "CordeArZ") && tab(d.CordeCrosseZ, "CordeCrosseZ") && tab(d.AxeRayon, "AxeRayon") &&
           tab(d.AxePos, "AxePos") && tab(d.DecalTouche, "DecalTouche") && tab(d.LargToucheT, "LargTouche") &&
           std::isfinite(d.AngleAxe) && std::isfinite(d.AngleClavier) && std::isfinite(d.SilletXMin) &&
           tabF(d.RecInstrument.KalX, "KalX") && tabF(d.RecInstrument.KalY, "KalY") &&
           tab(blocArriere().CaleArX, "CaleArX") && tab(blocArriere().CaleArY, "CaleArY") &&
           tab(blocArriere().CaleArZ, "CaleArZ");
}

void verifiePrimitives(const RecordingSurface &s, int essai) {
    for (const auto &p : s.prims) {
        ASSERT_TRUE(std::isfinite(p.x1) && std::isfinite(p.y1) && std::isfinite(p.x2) && std::isfinite(p.y2))
            << "non-finite primitive of kind " << p.kind << " at trial " << essai;
    }
}

} // namespace

TEST(DesignSweep, RandomDesignsAndExtremesRedrawSafely) {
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
        ResetDesign();
        D.CheminInitial = data.string() + "/";
        ASSERT_EQ(OuvrirVielleComplete(D.CheminInitial + "Defaut.zlm"), 0);
        D.Chargement = 0;
        D.AfficheCordes = 1;
        D.AfficheTouches = 1;
        D.AfficheGrille = essai % 2;
        D.AfficheCoupes = 1;
        D.CrosseTrad = essai % 3 == 0;
        // Every slider at a random value, or at one of its ends.
        for (int i = 0; i < ParamCount; ++i) {
            const Param p = paramAt(i);
            const int lo = paramMin(p), hi = std::min<int>(paramMax(p), lo + 2000);
            int v = lo;
            switch (rng() % 3) {
            case 0: v = lo; break;
            case 1: v = hi; break;
            default: v = lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1));
            }
            setParam(p, v);
        }
        // Outline and handles moved by up to 60 mm, sometimes onto each other.
        for (int k = 0; k < 24; ++k)
            for (int i = 0; i <= 12; ++i)
                D.contour(k)[static_cast<std::size_t>(i)] += (rng() % 5 == 0) ? 0 : uni(-60, 60);
        for (int k = 0; k < 9; ++k)
            for (auto &v : D.crosse(k)) v += uni(-40, 40);
        // Axle and bridge grid cells: plausible, degenerate or blank.
        for (int r = 1; r <= 2; ++r) {
            for (int c = 1; c <= 8; ++c) {
                const int choix = static_cast<int>(rng() % 4);
                D.GrilleAxe[r][c] = choix == 0 ? "" : choix == 1 ? "0" : std::to_string(uni(0, 200));
            }
            for (int c = 1; c <= 12; ++c) D.GrilleB[r][c] = std::to_string(uni(-10, 95));
        }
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
        D.ZoomD = essai % 2 ? 0.3 : 0.31 + uni(0, 2);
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
            D.OngletCourant = o;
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
        D.OngletCourant = OngletDessus;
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

        std::string ou;
        ASSERT_TRUE(toutFini(D, ou)) << ou << " holds a non-finite value at trial " << essai;
    }
}
