// The rotation strip of the 3D tab: every step of a slider sets its angle and
// the label beside it and redraws the view with the new angle; a load only
// updates the labels.
#include "ui/param_scrollbar.h"
#include "platform/recording_surface.h"
#include "state/design_state.h"
#include "view3d/rotations_panel.h"
#include "view3d/view3d.h"
#include "views/redraw.h"

#include <QHBoxLayout>
#include <QLabel>

#include <gtest/gtest.h>
#include <vector>

TEST(RotationsPanel, EveryStepRedrawsWithTheNewAngleAndTheLabelBesideItsSlider) {
    ResetDesign();
    D.Chargement = 0;
    V.OngletCourant = Onglet3D;
    RecordingSurface s;
    setSurfaceVue(Onglet3D, &s);
    std::vector<Angles3D> dessins; // the angles each redraw saw
    enregistreProcedureVue(Onglet3D, [&dessins](Surface &) { dessins.push_back(anglesRotation()); });
    {
        RotationsPanel p;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(p.EtqRotation(i)->text(), QStringLiteral("Rotation %1: 0°").arg(QChar(u"XYZ"[i])));
            EXPECT_EQ(p.Def_Rot(i)->accessibleName(), QStringLiteral("Rotation %1").arg(QChar(u"XYZ"[i])));
            EXPECT_EQ(p.EtqRotation(i)->buddy(), p.Def_Rot(i));
            // The label sits just before its own slider.
            auto *l = static_cast<QHBoxLayout *>(p.layout());
            EXPECT_EQ(l->indexOf(p.EtqRotation(i)) + 1, l->indexOf(p.Def_Rot(i)));
        }
        EXPECT_EQ(p.Def_Rot(0)->pageStep(), 9);
        EXPECT_EQ(p.Def_Rot(2)->minimum(), -36);
        EXPECT_EQ(p.Def_Rot(2)->maximum(), 36);

        // A click on the arrow: one step, one redraw at 5 degrees.
        p.Def_Rot(0)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        ASSERT_EQ(dessins.size(), 1u);
        EXPECT_DOUBLE_EQ(dessins.back().X, 5 * std::atan(1.0) / 45);
        EXPECT_EQ(p.EtqRotation(0)->text(), QStringLiteral("Rotation X: 5°"));

        // A drag of the thumb: the view follows each position, not only the release.
        p.Def_Rot(1)->setSliderDown(true);
        for (int v : {-1, -2, -4}) {
            p.Def_Rot(1)->setSliderPosition(v);
            EXPECT_EQ(val(Param::Def_RotY), v);
            EXPECT_DOUBLE_EQ(dessins.back().Y, v * 5 * std::atan(1.0) / 45);
            EXPECT_EQ(p.EtqRotation(1)->text(), QStringLiteral("Rotation Y: %1°").arg(5 * v));
        }
        p.Def_Rot(1)->setSliderDown(false);
        EXPECT_EQ(dessins.size(), 4u);

        // A file load sets the sliders: the labels follow, nothing is drawn yet.
        D.Chargement = 1;
        setParam(Param::Def_RotZ, -36);
        EXPECT_EQ(p.Def_Rot(2)->value(), -36);
        EXPECT_EQ(p.EtqRotation(2)->text(), QStringLiteral("Rotation Z: -180°"));
        EXPECT_EQ(dessins.size(), 4u);
        D.Chargement = 0;
    }
    setSurfaceVue(Onglet3D, nullptr);
    enregistreProcedureVue(Onglet3D, {});
}
