#pragma once
// The strip of the 3D tab (Cadre_Rotations): the three rotation sliders and the
// label EtqNomRotations. A change of a slider sets its angle and the label; a
// drag only refreshes the label. Neither redraws: the new angles show at the
// next redraw of the 3D view.
#include <QWidget>

class QLabel;
class ParamScrollBar;

class RotationsPanel : public QWidget {
    Q_OBJECT
  public:
    explicit RotationsPanel(QWidget *parent = nullptr);
    ~RotationsPanel() override;
    QLabel *EtqNomRotations() const { return etq_; }
    ParamScrollBar *Def_Rot(int axe) const { return barres_[axe]; } // 0 X, 1 Y, 2 Z

  private:
    void montre(int x, int y, int z);
    QLabel *etq_ = nullptr;
    ParamScrollBar *barres_[3]{};
    int ecouteur_ = 0;
};
