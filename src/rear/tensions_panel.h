#pragma once
// "Tensions des cordes": one row per string of the design with its note,
// pitch, vibrating length, material, gauge and tension, the total, and a bar
// chart of the tensions. Edits go into D.Cordes; a refused value leaves the
// cell as it was and says what is allowed.
#include "geometry/string_tensions.h"
#include "platform/dialogs.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class BarresTensions : public QWidget {
    Q_OBJECT
  public:
    explicit BarresTensions(QWidget *parent = nullptr);
    void montre(const TableTensions &t);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *) override;

  private:
    TableTensions t_;
};

class PanneauTensions : public QWidget {
    Q_OBJECT
  public:
    enum Colonne {
        ColNote,
        ColFreq,
        ColLongueur,
        ColMateriau,
        ColDiametre,
        ColGm,
        ColKg,
        ColN,
        ColVisee,
        NbColonnes
    };

    explicit PanneauTensions(QWidget *parent = nullptr);
    ~PanneauTensions() override;

    // Computes the table again from the design and shows it.
    void rafraichit();

    QTableWidget *grille() const { return grille_; }
    QLabel *total() const { return total_; }
    QLabel *refus() const { return refus_; }
    BarresTensions *barres() const { return barres_; }
    QPushButton *boutonProposer() const { return proposer_; }
    QPushButton *boutonCsv() const { return exporter_; }
    // Where "Exporter en CSV…" asks for its file (the platform's save dialog
    // unless a test scripts it); nothing is a cancel.
    std::function<std::optional<std::string>(const DemandeFichier &)> demandeFichier;
    QComboBox *materiau(int ligne) const;
    const TableTensions &table() const { return table_; }

  signals:
    // The rows changed: the panel around may fit itself again.
    void tailleChangee();

  protected:
    void showEvent(QShowEvent *e) override;

  private:
    void construitLignes();
    void celluleModifiee(QTableWidgetItem *item);
    void materiauChoisi(int corde, int index);
    void refuse(const QString &message);
    void effaceRefus();
    void proposeDiametres();
    void exporteCsv();

    QTableWidget *grille_ = nullptr;
    QLabel *total_ = nullptr, *refus_ = nullptr;
    BarresTensions *barres_ = nullptr;
    QPushButton *proposer_ = nullptr, *exporter_ = nullptr;
    TableTensions table_;
    std::vector<int> cordes_; // the string index of each row
    bool miseAJour_ = false;
    int ecouteurParam_ = -1, ecouteurDessin_ = -1;
};
