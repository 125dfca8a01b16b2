#pragma once
// The "Axe-Roue" panel: the axle grid (diameter and length of the eight axle
// parts), its floating edit box and fine adjuster, the three sliders that place
// the axle, the "OK" button that fits the wheel under the strings, and the
// read-out of the axle's offsets and inclination.
#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;

class AxlePanel : public QWidget {
    Q_OBJECT
  public:
    explicit AxlePanel(QWidget *parent = nullptr);
    ~AxlePanel() override;

    // Shows the design state again (grid cells, sliders, read-out): after a load.
    void rafraichit();
    // Told after every computation whether the wheel is badly set (the caption).
    void setRapportRoue(std::function<void(bool mauvaise)> f);
    // Shows an information message (a refused entry).
    std::function<void(const std::string &)> informe;
    // Runs "OK" as the button does.
    int calcule();

    QTableWidget *grille() const { return grille_; }
    QLineEdit *texte2() const { return texte2_; }
    QScrollBar *defRoue() const { return defRoue_; }
    QScrollBar *defAxe(int k) const { return defAxe_[k - 1]; }
    QPushButton *boutonOK() const { return ok_; }
    QLabel *etqAxeRoue() const { return etq_; }

  protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

  private:
    void celluleCourante(int ligne, int colonne);
    bool admise(const std::string &texte);
    void placeEditeurs();
    void dimensionneGrille();
    void ecritCellule(int ligne, int colonne, const std::string &texte);
    void changementParametre(int p, int v);
    void majEtiquettesAxe();

    QTableWidget *grille_ = nullptr;
    QLineEdit *texte2_ = nullptr;
    QScrollBar *defRoue_ = nullptr;
    QScrollBar *defAxe_[3] = {nullptr, nullptr, nullptr};
    QLabel *etqAxe_[3] = {nullptr, nullptr, nullptr};
    QPushButton *ok_ = nullptr;
    QLabel *etq_ = nullptr;
    int ecouteurParam_ = 0;
    int ecouteurAxe_ = 0;
    bool miseAJour_ = false;
};
