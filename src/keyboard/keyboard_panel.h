#pragma once
// The keyboard panel Cadre_Cla: the keyboard sliders with their labels, the
// note read-outs EC(10) and EC(12), the buttons "Toutes largeurs identiques" and
// "R.A.Z Décalages", and the frame CadreBEZ with the curve box, its four
// sliders, its two read-outs and the slider Déf_Translat.
#include "state/params.h"

#include <QWidget>

#include <map>

class QLabel;
class QPushButton;
class QScrollBar;
class CurveBoxWidget;

class KeyboardPanel : public QWidget {
  public:
    explicit KeyboardPanel(QWidget *parent = nullptr);
    ~KeyboardPanel() override;

    QScrollBar *barre(Param p) const;
    QLabel *etiquette(int i) const; // EC(i), i = 0..12
    QLabel *etiqBEZ1() const { return bez1_; }
    QLabel *etiqBEZ2() const { return bez2_; }
    QPushButton *boutonLargEgal() const { return largEgal_; }
    QPushButton *boutonRAZ() const { return raz_; }
    CurveBoxWidget *boiteCourbe() const { return boite_; }
    // Rewrites every label from the keyboard state.
    void majEtiquettes();

  private:
    QScrollBar *lie(Param p, Qt::Orientation o, int ec);
    std::map<Param, QScrollBar *> barres_;
    QLabel *ec_[13] = {};
    QLabel *bez1_ = nullptr, *bez2_ = nullptr;
    QPushButton *largEgal_ = nullptr, *raz_ = nullptr;
    CurveBoxWidget *boite_ = nullptr;
    int ecouteur_ = 0;
};
