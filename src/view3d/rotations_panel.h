#pragma once
// The strip of the 3D tab (Cadre_Rotations): the three rotation sliders, each
// after its label ("Rotation X: 45°"). A slider follows its thumb: every step
// sets its angle and its label and, outside a load, redraws the view.
#include <QWidget>

class QLabel;
class ParamScrollBar;

class RotationsPanel : public QWidget {
    Q_OBJECT
  public:
    explicit RotationsPanel(QWidget *parent = nullptr);
    ~RotationsPanel() override;
    QLabel *EtqRotation(int axe) const { return etq_[axe]; } // 0 X, 1 Y, 2 Z
    ParamScrollBar *Def_Rot(int axe) const { return barres_[axe]; }

  private:
    void montre();
    QLabel *etq_[3]{};
    ParamScrollBar *barres_[3]{};
    int ecouteur_ = 0;
};
