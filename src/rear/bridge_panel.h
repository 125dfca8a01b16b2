#pragma once
// The bridge panels: the grid of string angles and screw lengths with its
// spinner (Cadre_Chevalets), the heights and offsets of the bridges
// (Cadre_Chanterelles), and the floating "Dessin Chevalets" panel of the rear
// view with the point counts and display states of the six outlines. The rules
// behind them are in bridge_controls.h.
#include <QFrame>
#include <QWidget>

class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QTableWidget;
class QToolButton;

// Content of Cadre_Chevalets.
class PanneauChevalets : public QWidget {
    Q_OBJECT
  public:
    explicit PanneauChevalets(QWidget *parent = nullptr);
    ~PanneauChevalets() override;
    // Shows the grid's cells again and the current cell in Text1 (after a load).
    void rafraichit();
    // The grid click: the spinner under the column, the box over the cell.
    void clicGrille();

    QTableWidget *grille() const { return grille_; }
    QScrollBar *defBourd() const { return bourd_; }
    QLineEdit *text1() const { return text1_; }

  private:
    QTableWidget *grille_ = nullptr;
    QScrollBar *bourd_ = nullptr;
    QLineEdit *text1_ = nullptr;
    double echelleX_ = 1, echelleY_ = 1; // pixels per twip of the grid's layout
    int ecouteur_ = -1;
};

// Content of Cadre_Chanterelles.
class PanneauChanterelles : public QWidget {
    Q_OBJECT
  public:
    explicit PanneauChanterelles(QWidget *parent = nullptr);
    ~PanneauChanterelles() override;

  private:
    void change(int p, int v);
    int ecouteur_ = -1;
};

// Cadre_DessinChevalets, over the rear view's top-left corner.
class PanneauDessinChevalets : public QFrame {
    Q_OBJECT
  public:
    explicit PanneauDessinChevalets(QWidget *parent = nullptr);
    ~PanneauDessinChevalets() override;
    // Label colours from the outline states.
    void rafraichitEtats();
    // Step of an instrument load: select the option of the loaded bridge type and
    // run its handling.
    void selectionneType();

    QLabel *etiquette(int n) const { return etq_[n]; }
    QScrollBar *barre(int n) const { return barres_[n]; }

  protected:
    void mousePressEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

  private:
    QLabel *etq_[6] = {};
    QScrollBar *barres_[6] = {};
    QRadioButton *reglables_ = nullptr, *traditionnels_ = nullptr;
    int ecouteur_ = -1;
};

// The rear view's button Cde_Chevalets: opens or closes the panel, then runs the
// button's rules.
QToolButton *creeBoutonChevalets(PanneauDessinChevalets *panneau, QWidget *parent);
