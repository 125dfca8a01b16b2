#pragma once
// The "Crosse" panel (Cadre_Crosse): the two pegbox forms and, with the
// traditional one, the pegbox point count with its label.
#include <QWidget>

class QLabel;
class QRadioButton;
class ParamScrollBar;

class PanneauCrosse : public QWidget {
    Q_OBJECT
  public:
    explicit PanneauCrosse(QWidget *parent = nullptr);
    ~PanneauCrosse() override;

    QRadioButton *ronde() const { return ronde_; }
    QRadioButton *trad() const { return trad_; }
    ParamScrollBar *barre() const { return barre_; }
    QLabel *etiquette() const { return etq_; }

  private:
    // The buttons, the label and the height follow the design state.
    void relit();

    QRadioButton *ronde_ = nullptr, *trad_ = nullptr;
    ParamScrollBar *barre_ = nullptr;
    QLabel *etq_ = nullptr;
    int ecouteur_ = -1;
    int nb_ = -1; // the count the label shows
};
