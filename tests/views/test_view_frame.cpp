// Frames, zoom, read-outs, centring and the redraw dispatcher, on recording
// surfaces (the widget-driven mouse protocol is in test_view_widget.cpp).
#include "platform/recording_surface.h"
#include "state/design_state.h"
#include "views/display_prefs.h"
#include "views/edit_hooks.h"
#include "views/markers.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {
// Attaches a 1000 × 500 recording surface and a draw counter to views 0, 1, 2, 3 and 5, so each
// test reads frames from s[tab] and redraws from dessins[tab]. Views 0 to 3 start on their default
// frames, with the editable views' focus at the origin.
class VuesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDesign();
        D.CrosseTrad = false; // the round pegbox
        D.Chargement = 0;
        V.OngletCourant = OngletDessus;
        ProfilRetourne = 0;
        reinitialisePreferences();
        for (int o : {0, 1, 2, 3, 5}) {
            setSurfaceVue(o, &s[static_cast<std::size_t>(o)]);
            dessins[static_cast<std::size_t>(o)] = 0;
            enregistreProcedureVue(o, [this, o](Surface &) { ++dessins[static_cast<std::size_t>(o)]; });
        }
        for (int o = 0; o <= 3; ++o) {
            surcouche(o) = Surcouche{};
            cadreParDefaut(o);
        }
        for (int o = 0; o <= 2; ++o) vueEditable(o).focusX = vueEditable(o).focusY = 0;
        crochetsEdition() = CrochetsEdition{};
    }
    // Detaches every surface and procedure, so no view keeps pointing into the fixture once it is
    // destroyed.
    void TearDown() override {
        for (int o : {0, 1, 2, 3, 5}) {
            setSurfaceVue(o, nullptr);
            enregistreProcedureVue(o, {});
        }
    }
    std::array<RecordingSurface, 6> s{RecordingSurface(1000, 500), RecordingSurface(1000, 500),
                                      RecordingSurface(1000, 500), RecordingSurface(1000, 500),
                                      RecordingSurface(1000, 500), RecordingSurface(1000, 500)};
    std::array<int, 6> dessins{};
};
} // namespace

TEST_F(VuesFixture, ZoomInSequenceFromPointFourThenNothingAboveFive) {
    const std::vector<std::string> attendu = {"0.48", "0.58", "0.7",  "0.84", "1.01", "1.21", "1.45",
                                              "1.74", "2.09", "2.51", "3.01", "3.61", "4.33", "5.2"};
    vueEditable(0).focusX = 120;
    vueEditable(0).focusY = -15;
    // Starting from 0.4, each press multiplies by 1.2, and the two-decimal rounding of the
    // read-out becomes the next start: 0.58 × 1.2 = 0.696 shows 0.7, and 4.33 × 1.2 = 5.196 shows
    // 5.2.
    for (const std::string &z : attendu) {
        Cde_Zoomp();
        EXPECT_EQ(lectures().zoom, "DZoom = " + z);
    }
    EXPECT_EQ(V.ZoomD, 5.2) << "the read-out stores its rounding back";
    // The frame is centred on the current node.
    const Surface &t = s[0];
    EXPECT_NEAR(t.ScaleLeft() + t.ScaleWidth() / 2, 120, 1e-9);
    EXPECT_NEAR(t.ScaleTop() + t.ScaleHeight() / 2, -15, 1e-9);
    // The surface is twice as wide as it is high in pixels, and the frame keeps that ratio.
    EXPECT_NEAR(t.ScaleHeight(), t.ScaleWidth() / 2, 1e-9) << "proportional height";
    const int avant = dessins[0];
    const double largeur = t.ScaleWidth();
    // One more step would pass the upper limit, so the zoom, the frame and the draw count all stay
    // as they were.
    Cde_Zoomp();
    EXPECT_EQ(V.ZoomD, 5.2);
    EXPECT_EQ(t.ScaleWidth(), largeur);
    EXPECT_EQ(dessins[0], avant);
}

TEST_F(VuesFixture, ZoomOutSettlesAtThreeHundredths) {
    for (int i = 0; i < 40; ++i) Cde_Zoomm();
    EXPECT_EQ(V.ZoomD, 0.03);
    EXPECT_EQ(lectures().zoom, "DZoom = 0.03");
    // The frame is 280 wide per unit of zoom, as with 560 at 0.5 elsewhere: 280 / 0.025 = 11200,
    // where 0.03 would give about 9333.
    EXPECT_NEAR(s[0].ScaleWidth(), 11200, 1e-6) << "the frame comes from 0.025, before the rounding";
}

TEST_F(VuesFixture, ZoomButtonsOn3DCentreTheOriginAndDoNothingOnTheKeyboard) {
    V.OngletCourant = Onglet3D;
    Cde_Zoomp();
    // On the 3D tab the read-out prefix is X, and the frame is centred on the origin.
    EXPECT_EQ(lectures().zoom, "XZoom = 0.48");
    EXPECT_NEAR(s[3].ScaleLeft(), -s[3].ScaleWidth() / 2, 1e-9);
    EXPECT_NEAR(s[3].ScaleTop(), -s[3].ScaleHeight() / 2, 1e-9);
    V.OngletCourant = OngletClavier;
    Cde_Zoomp();
    Cde_Zoomm();
    Cde_aucentre();
    dessine();
    EXPECT_EQ(lectures().zoom, "XZoom = 0.48") << "the keyboard leaves the read-out alone";
    EXPECT_EQ(dessins[5], 0) << "the dispatcher does not draw the keyboard";
}

TEST_F(VuesFixture, RearPrefixHasFourSpellings) {
    // The same value gets one of four prefixes, chosen by the path that writes the read-out.
    EXPECT_EQ(prefixeZoom(OngletArriere, Contexte::Dispatcher), "AZoom= ");
    EXPECT_EQ(prefixeZoom(OngletArriere, Contexte::Onglet), "AZoom=");
    EXPECT_EQ(prefixeZoom(OngletArriere, Contexte::Centrage), "AZoom = ");
    EXPECT_EQ(prefixeZoom(OngletArriere, Contexte::Souris), "Azoom = ");
    V.OngletCourant = OngletArriere;
    V.ZoomA = 0.6;
    Cde_Zoomp();
    // 0.6 × 1.2 = 0.72, written in the dispatcher's spelling.
    EXPECT_EQ(lectures().zoom, "AZoom= 0.72");
    Cde_aucentre();
    EXPECT_EQ(lectures().zoom, "AZoom = 0.75");
    // Centring the rear view returns it to 0.75, with its top-left corner at (−140, −80) in
    // unzoomed units.
    EXPECT_NEAR(s[2].ScaleTop(), -80 / 0.75, 1e-9);
    EXPECT_NEAR(s[2].ScaleLeft(), -140 / 0.75, 1e-9);
    // The release writes the read-out in the mouse spelling, with a lower-case z.
    sourisRelache(OngletArriere, 4, 0, 0, 0); // a middle click only redraws and shows the read-out
    EXPECT_EQ(lectures().zoom, "Azoom = 0.75");
}

TEST_F(VuesFixture, CentringFitsTheOutlineAndKeepsTheFrameWhenDegenerate) {
    D.NbPts = 3;
    D.PtDX = {};
    D.PtDX[0] = 20;
    D.PtDX[3] = 550;
    D.PtDX[10] = 0;
    D.Chargement = 2;
    // Only the first and last outline points set the span, since points 1, 2 and 10 sit at 0 here.
    // The frame starts 10 before the first point and is 30 wider than the span: left 20 − 10 = 10,
    // width 530 + 30 = 560, which is the width that goes with zoom 0.5.
    centrage(OngletDessus);
    EXPECT_DOUBLE_EQ(V.ZoomD, 0.5);
    EXPECT_EQ(lectures().zoom, "DZoom = 0.5");
    EXPECT_DOUBLE_EQ(s[0].ScaleLeft(), 10);
    EXPECT_DOUBLE_EQ(s[0].ScaleWidth(), 560);
    // Top −140 centres the 280-high frame on Y = 0.
    EXPECT_DOUBLE_EQ(s[0].ScaleTop(), -140);
    EXPECT_DOUBLE_EQ(s[1].ScaleLeft(), 10) << "first layout: the profile takes the top view's left";
    EXPECT_NEAR(s[2].ScaleTop(), -80 / 0.75, 1e-9);

    // Traditional pegbox: the frame starts at the pegbox's smallest X.
    D.CrosseTrad = true;
    ASSERT_TRUE(setParam(Param::Def_Crosse, 3));
    D.CrosseAX[2] = -130;
    D.CrosseDX[3] = -500; // beyond the pegbox points: ignored
    centrage(OngletDessus);
    // The span now runs from the pegbox's −130 to 550: left −130 − 10, width 680 + 30.
    EXPECT_DOUBLE_EQ(s[0].ScaleLeft(), -140);
    EXPECT_DOUBLE_EQ(s[0].ScaleWidth(), 550 + 130 + 30);

    // Degenerate outlines keep the frame and the zoom.
    D.CrosseTrad = false;
    struct Cas {
        double debut, fin;
    };
    // A zero span, a reversed outline, a span of 1e9 and a NaN end all leave the frame and zoom
    // untouched, and the zoom never becomes NaN.
    for (Cas c : {Cas{550, 550}, Cas{600, 550}, Cas{0, 1e9}, Cas{0, NAN}}) {
        const double zoom = V.ZoomD, gauche = s[0].ScaleLeft(), largeur = s[0].ScaleWidth();
        D.PtDX[0] = c.debut;
        D.PtDX[3] = c.fin;
        centrage(OngletDessus);
        EXPECT_EQ(V.ZoomD, zoom) << c.debut << " .. " << c.fin;
        EXPECT_EQ(s[0].ScaleLeft(), gauche);
        EXPECT_EQ(s[0].ScaleWidth(), largeur);
        EXPECT_TRUE(std::isfinite(V.ZoomD));
    }
}

TEST_F(VuesFixture, FormResizeGivesDefaultFramesAndEndsStartUp) {
    D.Chargement = 2;
    V.OngletCourant = OngletArriere;
    V.ZoomD = 0.5;
    // The default top frame is 560 wide at zoom 0.5 and starts a tenth of its width left of 0; the
    // current tab, here the rear one, is redrawn.
    formResize();
    EXPECT_EQ(D.Chargement, 0);
    EXPECT_DOUBLE_EQ(s[0].ScaleWidth(), 560);
    EXPECT_DOUBLE_EQ(s[0].ScaleLeft(), -56);
    EXPECT_DOUBLE_EQ(s[0].ScaleTop(), -140);
    EXPECT_DOUBLE_EQ(s[3].ScaleLeft(), -70);
    EXPECT_GE(dessins[2], 1);
    // A surface of zero size is left alone.
    RecordingSurface vide(0, 0);
    // A fresh surface starts with width 1, and the resize leaves it at that.
    setSurfaceVue(OngletProfil, &vide);
    formResize();
    EXPECT_EQ(vide.ScaleWidth(), 1);
}

TEST_F(VuesFixture, DispatcherUpdatesDerivedHeightsThenDrawsTheVisibleTab) {
    // With radius 500 the drop is R − √(R² − y²): y = 300 gives 500 − 400 = 100, y = 600 lies
    // beyond R and gives 500, and the lateral 400 of point 12 gives 200 for both of its Z values.
    ASSERT_TRUE(setParam(Param::DefCoque0, 500));
    D.NbPts = 3; // the tail (point 3) stays on the centre line
    D.PtDY[1] = 300;
    D.PtDY[2] = 600; // beyond the radius: the drop is R, never NaN
    D.PtPY[12] = 400;
    V.OngletCourant = OngletProfil;
    V.ZoomP = 0.456;
    dessine();
    EXPECT_DOUBLE_EQ(D.PtDZ[1], 100);
    EXPECT_DOUBLE_EQ(D.PtDZ[2], 500);
    EXPECT_DOUBLE_EQ(D.PtPZ[12], 200);
    EXPECT_DOUBLE_EQ(D.DepPZ[12], 200);
    // Only the profile, the current tab, is drawn, and its zoom is stored rounded to 0.46.
    EXPECT_EQ(dessins[1], 1);
    EXPECT_EQ(dessins[0], 0);
    EXPECT_EQ(lectures().zoom, "PZoom = 0.46");
    EXPECT_EQ(V.ZoomP, 0.46);
}

TEST_F(VuesFixture, TogglesFlipAndRedrawByTheirRules) {
    V.OngletCourant = OngletProfil;
    // The keys show only on the top view, so only that view is redrawn, even though the profile is
    // current.
    Cde_Touches();
    EXPECT_EQ(V.AfficheTouches, 1);
    EXPECT_EQ(dessins[0], 1) << "the keys redraw only the top view";
    EXPECT_EQ(dessins[1], 0);
    Cde_Touches();
    EXPECT_EQ(V.AfficheTouches, 0);
    Cde_Grille();
    EXPECT_EQ(V.AfficheGrille, 1);
    EXPECT_TRUE(surcouche(0).ligneH.visible) << "the grid shows the horizontal axis lines";
    EXPECT_EQ(dessins[1], 1);
    Cde_Grille();
    EXPECT_FALSE(surcouche(2).ligneH.visible);
    Cde_Cordes();
    Cde_pointil();
    EXPECT_EQ(V.AfficheCordes, 1);
    EXPECT_EQ(V.AfficheCoupes, 1);
    // Grid on, grid off, the chords and the sections each redraw the profile once: four in all.
    EXPECT_EQ(dessins[1], 4);
}

TEST_F(VuesFixture, MouseReadOutAndNudgeSteps) {
    sourisDeplace(OngletDessus, 0, 0, 12.346, -0.004);
    // Two decimals: 12.346 shows 12.35, and −0.004 shows 0 without a sign.
    EXPECT_EQ(lectures().souris, "X = 12.35 .. Y = 0");
    // Button 1 steps 1 and button 2 steps 5; the rear view divides its 0.5 by its zoom of 0.75,
    // and modifier 1 forces 0.1.
    EXPECT_DOUBLE_EQ(pasNudge(OngletDessus, 1, 0), 1);
    EXPECT_DOUBLE_EQ(pasNudge(OngletProfil, 2, 0), 5);
    EXPECT_DOUBLE_EQ(pasNudge(OngletArriere, 1, 0), 0.5 / 0.75);
    EXPECT_DOUBLE_EQ(pasNudge(OngletArriere, 2, 1), 0.1);
}

TEST_F(VuesFixture, ThreeDResetModeAndRectangle) {
    V.OngletCourant = Onglet3D;
    V.Zoom3D = 1.5;
    // Button 2 with modifiers 3 selects the reset pointer; its release sets zoom 0.4 and a frame
    // of fixed height 450.
    sourisPresse(Onglet3D, 2, 3, 0, 0);
    EXPECT_EQ(surcouche(3).pointeur, Pointeur::Reinitialise);
    sourisRelache(Onglet3D, 2, 3, 0, 0);
    EXPECT_EQ(V.Zoom3D, 0.4);
    EXPECT_DOUBLE_EQ(s[3].ScaleHeight(), 450) << "fixed height";
    EXPECT_DOUBLE_EQ(s[3].ScaleLeft(), -100);
    EXPECT_EQ(lectures().zoom, "XZoom = 0.4");
    // A rectangle of width 0 on the 3D view is dropped too.
    sourisPresse(Onglet3D, 1, 3, 10, 10);
    sourisDeplace(Onglet3D, 1, 3, 10, 80);
    const int avant = dessins[3];
    sourisRelache(Onglet3D, 1, 3, 10, 80);
    EXPECT_EQ(V.Zoom3D, 0.4);
    EXPECT_EQ(dessins[3], avant);
}

TEST_F(VuesFixture, PreviewWrappersFillTheirViewsPieces) {
    int iq = 1;
    minicourbeP(0, 0, 10, 5, 20, 5, 30, 0, iq);
    minicourbeP(30, 0, 40, -5, 50, -5, 60, 0, iq);
    // Each call fills 21 pieces, 1 … 21 and then 22 … 42, and the second continues where the first
    // ended, at X = 30.
    EXPECT_EQ(iq, 43);
    const auto &l = surcouche(OngletProfil).ligneV;
    EXPECT_TRUE(l[1].visible && l[42].visible);
    EXPECT_DOUBLE_EQ(l[21].x2, 30);
    EXPECT_DOUBLE_EQ(l[22].x1, 30);
    EXPECT_DOUBLE_EQ(l[42].x2, 60);
    EXPECT_FALSE(surcouche(OngletDessus).ligneV[1].visible);
    // The range is inclusive: piece 21 hides, and piece 22 stays.
    cachePieces(OngletProfil, 1, 21);
    EXPECT_FALSE(l[21].visible);
    EXPECT_TRUE(l[22].visible);
}

TEST_F(VuesFixture, FocusBlinksOnlyOnTheVisibleEditableView) {
    V.OngletCourant = OngletProfil;
    // Each blink swaps the current editable view's border between 0x00FFFF and 0x0080FF; the other
    // views keep 0x0080FF.
    clignoteFocus();
    EXPECT_EQ(vueEditable(1).focusBord, 0x00FFFFu);
    EXPECT_EQ(vueEditable(0).focusBord, 0x0080FFu);
    clignoteFocus();
    EXPECT_EQ(vueEditable(1).focusBord, 0x0080FFu);
    // Any other colour goes back to 0x0080FF, and on the 3D tab no border changes.
    vueEditable(1).focusBord = 0x123456;
    clignoteFocus();
    EXPECT_EQ(vueEditable(1).focusBord, 0x0080FFu);
    V.OngletCourant = Onglet3D;
    clignoteFocus();
    EXPECT_EQ(vueEditable(1).focusBord, 0x0080FFu);
}

TEST_F(VuesFixture, PreferencesCycleAndMarkerSizesDoNotDrift) {
    // From the reset width, four steps come back to 1 and a fifth gives 2; the second width and
    // the 3D surface follow at once.
    for (int i = 0; i < 4; ++i) epaisseurTraitSuivante();
    EXPECT_EQ(V.EpTrait, 1);
    epaisseurTraitSuivante();
    EXPECT_EQ(V.EpTrait, 2);
    EXPECT_EQ(V.EpTrait2, 2);
    EXPECT_EQ(s[3].drawWidth(), 2) << "the 3D surface takes the width at once";

    // Six enlargements by 1.2 are allowed, and six reductions bring size 7 back to exactly 7,
    // whatever the rounding on the way up.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(pointsPlusGros());
    EXPECT_FALSE(pointsPlusGros());
    EXPECT_EQ(TaillePoints, 6);
    EXPECT_EQ(tailleAffichee(7), 21); // round(7 x 1.2^6 = 20.9)
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(pointsPlusPetits());
    EXPECT_FALSE(pointsPlusPetits());
    EXPECT_EQ(tailleAffichee(7), 7);
    EXPECT_EQ(tailleAffichee(5), 5);

    // The legend names the background that the next toggle would switch to.
    basculeFond();
    EXPECT_EQ(s[5].backColor(), FondBlanc);
    EXPECT_EQ(legendeFond(), "Fond beige clair");
    basculeFond();
    EXPECT_EQ(s[1].backColor(), FondBeige);
    EXPECT_EQ(legendeFond(), "Fond blanc");
}

TEST_F(VuesFixture, StationLinesOnTopAndProfileOnly) {
    D.NbPts = 3;
    D.PtDX[0] = 0;
    D.PtDX[1] = 100;
    D.PtDX[2] = 200;
    D.PtDX[3] = 300;
    // On the top view, outline points 0 … NbPts − 1 each get a dash-dot line, here at X = 0, 100
    // and 200, as long as the frame is wide; the pen style returns to solid afterwards.
    coupesPointsControle();
    auto lignes = s[0].of(Primitive::Line);
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(lignes[2].x1, 200);
    EXPECT_EQ(lignes[0].style, StyleTrait::TiretPoint);
    EXPECT_DOUBLE_EQ(lignes[0].y2 - lignes[0].y1, s[0].ScaleWidth());
    EXPECT_EQ(s[0].drawStyle(), StyleTrait::Plein);
    V.OngletCourant = OngletProfil;
    coupesPointsControle();
    EXPECT_EQ(s[1].of(Primitive::Line).size(), 2u) << "profile: points 1 .. NbPts - 1";
    V.OngletCourant = OngletArriere;
    coupesPointsControle();
    // The rear view gets no station lines.
    EXPECT_TRUE(s[2].of(Primitive::Line).empty());
}

TEST(Quadrillage, LinesOnMultiplesOfTen) {
    RecordingSurface s(700, 500);
    s.setScale(-28, -50, 700, 100);
    // Lines sit on the multiples of ten, starting from the one at or below the frame's left edge:
    // X runs from −30 to 670, giving 71 lines, and Y runs from −50 to 50 inclusive.
    Quadrillage(s);
    std::set<double> xs, ys;
    for (const auto &p : s.of(Primitive::Line)) {
        EXPECT_EQ(p.couleur, RGBc(0, 255, 0));
        EXPECT_EQ(p.style, StyleTrait::Pointille);
        if (p.x1 == p.x2) xs.insert(p.x1);
        else ys.insert(p.y1);
    }
    EXPECT_EQ(*xs.begin(), -30);
    EXPECT_EQ(*xs.rbegin(), 670);
    EXPECT_EQ(xs.size(), 71u);
    EXPECT_EQ(*ys.begin(), -50);
    EXPECT_EQ(*ys.rbegin(), 50) << "the end value is included when it is a multiple of 10";
    EXPECT_EQ(s.drawStyle(), StyleTrait::Plein);
}

TEST(Quadrillage, MirroredFrameStillGetsItsGrid) {
    RecordingSurface s;
    s.setScale(100, -20, -100, 40);
    // A negative width runs X from 100 down to 0, which still gives 11 vertical lines, and Y from
    // −20 to 20 gives 5.
    Quadrillage(s);
    EXPECT_EQ(s.of(Primitive::Line).size(), 11u + 5u);
}
