#pragma once
// Contents of the "Coque" panel: the four body sliders DefCoque(0..3) and the
// four-line label Etqcoque.
#include <QWidget>

class QLabel;
class ParamScrollBar;

class CoquePanel : public QWidget {
    Q_OBJECT
  public:
    explicit CoquePanel(QWidget *parent = nullptr);
    ~CoquePanel() override;
    QLabel *Etqcoque() const { return etq_; }
    ParamScrollBar *DefCoque(int i) const { return barres_[i]; }
    // The label's text for these four values (thumb positions or parameters).
    static QString texte(int rayon, int cotes, int pas, int fond);

  private:
    void etiquette(int indexGlisse = -1, int valeurGlisse = 0);
    QLabel *etq_ = nullptr;
    ParamScrollBar *barres_[4] = {};
    int ecouteur_ = 0;
};
