#pragma once
// The keyboard panel Cadre_Cla: the keyboard sliders with their labels, the
// note read-outs EC(10) and EC(12), the buttons "Toutes largeurs identiques" and
// "R.A.Z Décalages", and the frame CadreBEZ with the curve box, its four
// sliders, its two read-outs and the slider Déf_Translat; the temperament the
// tangents are set for ("Tempérament", "Tonique") and the table of the keys.
#include "platform/dialogs.h"
#include "state/params.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QTableWidget;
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
    QComboBox *choixTemperament() const { return temperament_; }
    QComboBox *choixTonique() const { return tonique_; }
    QTableWidget *tableTouches() const { return table_; }
    QPushButton *boutonCsv() const { return csv_; }
    // Rewrites every label, the temperament's choice and the table from the keyboard state.
    void majEtiquettes();

    // The window's dialogs (the platform's own when left empty): the Scala file
    // to open, the CSV file to write, and the messages.
    std::function<std::optional<std::string>(const DemandeFichier &)> demandeOuverture, demandeEnregistrement;
    std::function<void(const std::string &)> informe;

  private:
    QScrollBar *lie(Param p, Qt::Orientation o, int ec);
    void temperamentChoisi(int index);
    void toniqueChoisie(int index);
    void exporteCsv();
    void message(const QString &m);
    QComboBox *temperament_ = nullptr, *tonique_ = nullptr;
    QTableWidget *table_ = nullptr;
    QPushButton *csv_ = nullptr;
    std::map<Param, QScrollBar *> barres_;
    QLabel *ec_[13] = {};
    QLabel *bez1_ = nullptr, *bez2_ = nullptr;
    QPushButton *largEgal_ = nullptr, *raz_ = nullptr;
    CurveBoxWidget *boite_ = nullptr;
    int ecouteur_ = 0;
};
