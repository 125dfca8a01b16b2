// The rotation strip of the 3D tab: the sliders set the angles and the label,
// a drag only refreshes the label, and neither redraws the view.
#include "ui/param_scrollbar.h"
#include "platform/recording_surface.h"
#include "state/design_state.h"
#include "view3d/rotations_panel.h"
#include "view3d/view3d.h"
#include "views/redraw.h"

#include <QLabel>

#include <gtest/gtest.h>

TEST(RotationsPanel, ChangeSetsAngleAndLabelDragOnlyTheLabelNoRedraw) {
    ResetDesign();
    D.Chargement = 0;
    D.OngletCourant = Onglet3D;
    RecordingSurface s;
    setSurfaceVue(Onglet3D, &s);
    int dessins = 0;
    enregistreProcedureVue(Onglet3D, [&dessins](Surface &) { ++dessins; });
    {
        RotationsPanel p;
        const QString zero = QString::fromUtf8("Rotation X: 0°     Rotation Y: 0°    Rotation Z: 0°");
        EXPECT_EQ(p.EtqNomRotations()->text(), zero);
        EXPECT_EQ(p.Def_Rot(0)->pageStep(), 9);
        EXPECT_EQ(p.Def_Rot(2)->minimum(), -36);
        EXPECT_EQ(p.Def_Rot(2)->maximum(), 36);

        p.Def_Rot(0)->setValue(9);
        EXPECT_EQ(val(Param::Def_RotX), 9);
        EXPECT_DOUBLE_EQ(anglesRotation().X, std::atan(1.0));
        EXPECT_EQ(p.EtqNomRotations()->text(),
                  QString::fromUtf8("Rotation X: 45°     Rotation Y: 0°    Rotation Z: 0°"));

        // Dragging Y shows the thumb's value; the parameter waits for the release.
        emit p.Def_Rot(1)->sliderMoved(-4);
        EXPECT_EQ(p.EtqNomRotations()->text(),
                  QString::fromUtf8("Rotation X: 45°     Rotation Y: -20°    Rotation Z: 0°"));
        EXPECT_EQ(val(Param::Def_RotY), 0);
        EXPECT_EQ(anglesRotation().Y, 0);

        // A file load sets the sliders: the label follows.
        setParam(Param::Def_RotZ, -36);
        EXPECT_EQ(p.Def_Rot(2)->value(), -36);
        EXPECT_TRUE(p.EtqNomRotations()->text().endsWith(QString::fromUtf8("Rotation Z: -180°")));
        EXPECT_EQ(dessins, 0) << "the angles show at the next redraw";
    }
    setSurfaceVue(Onglet3D, nullptr);
    enregistreProcedureVue(Onglet3D, {});
}
