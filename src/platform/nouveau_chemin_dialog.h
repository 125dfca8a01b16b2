#pragma once
// The folder request: where the design files (*.zlm, *.cla, *.che) live. The
// path field holds the folder that "OK" takes, the proposed one at first, even
// when it does not exist yet; the folder tree (which stands in for the drive and
// folder lists) opens at it or at its nearest existing parent, and a folder picked
// there goes into the field. The file list shows the design files of the folder.
#include <QDialog>

#include <functional>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

class NouveauChemin : public QDialog {
    Q_OBJECT
  public:
    explicit NouveauChemin(const QString &dossierPropose, QWidget *parent = nullptr);
    // The folder in the path field, cleaned (no trailing separator).
    QString chemin() const;
    void setChemin(const QString &dossier);
    QLineEdit *champ() const { return champ_; }
    QTreeView *arbre() const { return dossiers_; }
    QListWidget *listeFichiers() const { return fichiers_; }
    QPushButton *Command1() const { return ok_; }
    QPushButton *boutonAnnuler() const { return annuler_; }
    QPushButton *boutonNouveauDossier() const { return nouveau_; }

    // Asked before "OK" creates a folder that does not exist; told why a folder
    // could not be made. Message boxes by default; a test may answer instead.
    std::function<bool(const QString &question)> confirme;
    std::function<void(const QString &message)> informe;

  protected:
    void showEvent(QShowEvent *e) override;

  private:
    // Selects the folder the tree should show (the field's folder, else its
    // nearest existing parent), opens the branches down to it and scrolls it into
    // view. The tree fills in the background, so this runs again as each folder
    // on the way is read, until the user picks a folder in the tree.
    void montreCible();
    void cibleChamp();
    void listeFichiersDe(const QString &dossier);
    void nouveauDossier();
    void valide();

    QFileSystemModel *modele_ = nullptr;
    QLineEdit *champ_ = nullptr;
    QTreeView *dossiers_ = nullptr;
    QListWidget *fichiers_ = nullptr;
    QPushButton *ok_ = nullptr, *annuler_ = nullptr, *nouveau_ = nullptr;
    QString cible_; // the folder to show in the tree
    bool suitCible_ = true;
    bool placement_ = false;
};
