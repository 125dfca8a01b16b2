#pragma once
// The folder request: where the design files (*.zlm, *.cla, *.che) live. A
// folder tree stands in for the drive and folder lists; the file list shows the
// design files of the chosen folder.
#include <QDialog>

class QFileSystemModel;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeView;

class NouveauChemin : public QDialog {
    Q_OBJECT
  public:
    explicit NouveauChemin(const QString &dossierPropose, QWidget *parent = nullptr);
    // The folder of the file list.
    QString chemin() const { return chemin_; }
    void setChemin(const QString &dossier);
    QTreeView *arbre() const { return dossiers_; }
    QListWidget *listeFichiers() const { return fichiers_; }
    QPushButton *Command1() const { return ok_; }

  protected:
    void showEvent(QShowEvent *e) override;

  private:
    // Selects the proposed folder in the tree, opens the branches down to it and
    // scrolls it into view. The tree fills in the background, so this runs again
    // as each folder on the way is read, until the user picks another folder.
    void montrePropose();

    QFileSystemModel *modele_ = nullptr;
    QTreeView *dossiers_ = nullptr;
    QListWidget *fichiers_ = nullptr;
    QPushButton *ok_ = nullptr;
    QString chemin_;
    QString propose_;
    bool suitPropose_ = true;
    bool placement_ = false;
};
