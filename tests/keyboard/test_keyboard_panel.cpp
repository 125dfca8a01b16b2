/*
 * Drives the keyboard panel, the curve box and the keyboard tab through their Qt widgets after
 * clavierNeuf, by sending mouse events straight to the widgets and by setting slider values. Each
 * test checks two things: that a widget change reaches the shared parameters, and that labels,
 * captions and slider positions follow when the keyboard state changes elsewhere. souris and clic
 * deliver events synchronously, so each check runs after the handler has finished.
 */
#include "fixture_clavier.h"
#include "keyboard/curve_box_widget.h"
#include "keyboard/keyboard_geometry.h"
#include "keyboard/keyboard_panel.h"
#include "keyboard/keyboard_view.h"
#include "keyboard/keyboard_widget.h"
#include "platform/raster_surface.h"
#include "state/design_state.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {
// Builds a mouse event at widget point p with its matching global position. The event's button is
// always the left one, and boutons gives the buttons held. sendEvent delivers it at once.
void souris(QWidget *w, QEvent::Type type, QPoint p, Qt::MouseButtons boutons = Qt::LeftButton) {
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, boutons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
// Press then release at the same point; the release carries no held button.
void clic(QWidget *w, QPoint p) {
    souris(w, QEvent::MouseButtonPress, p);
    souris(w, QEvent::MouseButtonRelease, p, Qt::NoButton);
}

struct PanneauClavierTest : ::testing::Test {
    void SetUp() override {
        clavierNeuf();
    }
};
} // namespace

TEST_F(PanneauClavierTest, SlidersLabelsAndButtons) {
    KeyboardPanel p;
    // Each slider takes its range from the parameter's own limits.
    for (Param q : {Param::DefC_LV, Param::DefC_NbNotes, Param::DefC_Nom, Param::DefC_BEZX2, Param::Def_Translat}) {
        ASSERT_NE(p.barre(q), nullptr);
        EXPECT_EQ(p.barre(q)->minimum(), paramMin(q));
        EXPECT_EQ(p.barre(q)->maximum(), paramMax(q));
    }
    EXPECT_EQ(p.etiquette(0)->text(), QString::fromUtf8("Longueur Vibrante350 mm"));
    EXPECT_EQ(p.etiqBEZ1()->text(), QStringLiteral("X=0.01 Y=0.01"));
    EXPECT_EQ(p.etiqBEZ2()->text(), QStringLiteral("X=0.01 Y=0.01"));
    EXPECT_EQ(p.boutonRAZ()->text(), QString::fromUtf8("R.A.Z Décalages"));
    EXPECT_EQ(p.boutonLargEgal()->text(), QString::fromUtf8("Toutes largeurs identiques"));
    // A slider change goes to the parameter, its label follows.
    p.barre(Param::DefC_HSC)->setValue(15);
    EXPECT_EQ(val(Param::DefC_HSC), 15);
    EXPECT_EQ(p.etiquette(2)->text(), QString::fromUtf8("Hauteur sous couvercle 7.5 mm"));
    // Only the Y part of the first handle's label changes.
    p.barre(Param::DefC_BEZY1)->setValue(37);
    EXPECT_EQ(p.etiqBEZ1()->text(), QStringLiteral("X=0.01 Y=0.37"));
    // Selecting key 11 writes the note read-outs.
    SelectionneTouche(11);
    EXPECT_EQ(p.etiquette(12)->text(), QString::fromUtf8("Pos: 175mm Long.Vib: 175mm Fréq: 392 Hz"));
    // The offset at index 45, past 40 keys, is cleared by the panel's button as well.
    D.DecalTouche[45] = 2;
    p.boutonRAZ()->click();
    EXPECT_EQ(D.DecalTouche[45], 0);
}

TEST_F(PanneauClavierTest, CurveMarkerDragAndDrop) {
    CurveBoxWidget b;
    b.show();
    double l = 0, t = 0;
    PlaceBEZIM(1, l, t);
    RasterSurface &s = b.surface();
    // The press lands 2 units from the marker's placed position, and the drop point is (50, 50) in
    // box units. The tolerance of 2 absorbs pixel rounding.
    const QPoint prise(static_cast<int>(s.toPixelX(l + 2)), static_cast<int>(s.toPixelY(t - 2)));
    const QPoint depot(static_cast<int>(s.toPixelX(50)), static_cast<int>(s.toPixelY(50)));
    souris(&b, QEvent::MouseButtonPress, prise);
    souris(&b, QEvent::MouseMove, depot);
    souris(&b, QEvent::MouseButtonRelease, depot, Qt::NoButton);
    EXPECT_NEAR(val(Param::DefC_BEZX1), 50, 2);
    EXPECT_NEAR(val(Param::DefC_BEZY1), 50, 2);
    // Dragging the first marker leaves the second handle at its start-up −1.
    EXPECT_EQ(val(Param::DefC_BEZX2), -1);
}

TEST_F(PanneauClavierTest, KeyboardTabSelectsKeysAndSwitchesToRealSize) {
    KeyboardWidget w;
    // The size and redimensionne come before CL_DessineTrous, so that window pixel positions are
    // final before the click.
    w.resize(1200, 420);
    w.show();
    w.redimensionne();
    CL_DessineTrous();
    EXPECT_EQ(w.boutonToutVoir()->text(), QString::fromUtf8("Grandeur Réelle"));
    EXPECT_FALSE(w.barrePan()->isVisibleTo(&w));
    // A click on window 4 selects key 4 and the width slider moves under it.
    RasterSurface &s = w.surface();
    const FenetreTouche &f = CL.Fenetre[4];
    // The centre of window 4 is mapped from user units to pixels of the tab's surface, and the
    // click goes to the toile widget.
    const QPoint centre(static_cast<int>(s.toPixelX(f.left + f.width / 2)), static_cast<int>(s.toPixelY(f.top + f.height / 2)));
    clic(w.toile(), centre);
    EXPECT_EQ(CL.ToucheCourante, 4);
    EXPECT_EQ(CL.Fenetre[4].couleur, 0x008080u);
    // The width slider is moved to sit under the selected window, within 2 pixels.
    EXPECT_NEAR(w.barreLargeur()->geometry().center().x(), centre.x(), 2);
    EXPECT_EQ(w.barreLargeur()->maximum(), 32767);
    // The width slider applies to that key.
    w.barreLargeur()->setValue(3);
    // On this tab, too, the slider value 3 stores 1.5 mm for the selected key.
    EXPECT_DOUBLE_EQ(D.LargTouche(4), 1.5);
    // Real size: the surface takes the real-size width, the pan slider shows.
    w.boutonToutVoir()->click();
    EXPECT_EQ(w.boutonToutVoir()->text(), QStringLiteral("Tout Voir.."));
    EXPECT_TRUE(w.barrePan()->isVisibleTo(&w));
    EXPECT_EQ(s.pixelWidth(), LargeurReellePixels());
    // A change of the vibrating length resizes it with the same screen factor.
    setParam(Param::DefC_LV, 900);
    EXPECT_EQ(s.pixelWidth(), LargeurReellePixels());
    w.boutonToutVoir()->click();
    EXPECT_EQ(w.boutonToutVoir()->text(), QString::fromUtf8("Grandeur Réelle"));
}
