#pragma once
// The "Flasques" panel (Cadre_Flasques): the keybox and jack sliders with their
// labels. Each scroll bar is a view of its design parameter; a change writes the
// label and redraws as the parameter asks.
#include "state/params.h"

#include <QLocale>
#include <QWidget>
#include <map>

class QLabel;
class QScrollBar;

class PanneauFlasques : public QWidget {
    Q_OBJECT
  public:
    explicit PanneauFlasques(QWidget *parent = nullptr);
    ~PanneauFlasques() override;

    // The label text of a parameter of this panel for value v (numbers in the locale's form).
    static QString texteEtiquette(Param p, int v, const QLocale &loc = QLocale());
    QScrollBar *barre(Param p) const;
    QLabel *etiquette(Param p) const;

  private:
    void surParametre(Param p, int16_t v);
    struct Ligne {
        QLabel *etq = nullptr;
        QScrollBar *barre = nullptr;
    };
    std::map<Param, Ligne> lignes_;
    int ecouteur_ = -1;
};

// Factory for the main window.
QWidget *creePanneauFlasques(QWidget *parent);
