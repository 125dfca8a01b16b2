#pragma once
// Contents of the "Dessin" panel: the element list List1 with its swatch strip
// IM_C(1), the drawing-configuration file list Fichier1 and "Enreg.config.", and
// the colour list List_coulimp with its swatch strip IM_C(0) and the three
// colour sliders of Cadre_Coulimp.
#include "platform/surface.h"

#include <QListWidget>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QFrame;
class QLabel;
class QPushButton;
class ParamScrollBar;
class DessinPanel;

// Colour component of a slider value 0..20: Int(v * 256 / 20), 256 counting as 255.
int composante(int v);

// The element list: its mouse presses go to the panel's protocol.
class ListeElements : public QListWidget {
    Q_OBJECT
  public:
    ListeElements(DessinPanel *panneau, QWidget *parent);
    // The element of line k, without the two characters of its code ("CROSSE").
    QString nomElement(int k) const;

  protected:
    void mousePressEvent(QMouseEvent *e) override;

  private:
    DessinPanel *panneau_;
};

// A narrow strip of n colour bands, each 1/n of its height.
class BandesCouleurs : public QWidget {
    Q_OBJECT
  public:
    BandesCouleurs(int n, std::function<Couleur(int)> couleur, QWidget *parent);
    int nombre() const { return n_; }
    Couleur couleurBande(int i) const { return couleur_(i); }

  protected:
    void paintEvent(QPaintEvent *) override;

  private:
    int n_;
    std::function<Couleur(int)> couleur_;
};

class DessinPanel : public QWidget {
    Q_OBJECT
  public:
    explicit DessinPanel(QWidget *parent = nullptr);
    ~DessinPanel() override;

    // Asks where to save a configuration (filter, proposal); nothing when cancelled.
    std::function<std::optional<std::string>(const std::string &filtre, const std::string &proposition)>
        demandeEnregistrement;
    // Reports a failed save by its error number.
    std::function<void(int)> signaleErreur;

    // The folder whose "*.3d" files Fichier1 lists (ends with a separator).
    void setDossier(const std::string &dossier);
    // Re-reads the file list.
    void rafraichitFichiers();
    // Selects a file of Fichier1 by name and loads it, as a click does. False when absent.
    bool chargeFichier(const QString &nom);
    void effaceSelectionFichier();
    // Re-reads the element list and the colours from the design state.
    void relit();

    // The mouse protocol of List1 (button: Qt::MouseButton; y in the list's viewport).
    void presseListe(Qt::MouseButton bouton, double y, bool alt);
    // Picks element n of the colour list and shows its colour on the sliders.
    void choisitElement(int n);
    // Builds the colour from the three sliders and gives it to the picked element.
    void couleurS();
    // Clicks "Enreg.config.".
    void enregistreConfig();

    QListWidget *List1() const { return list1_; }
    QListWidget *Fichier1() const { return fichier1_; }
    QListWidget *List_coulimp() const { return coulimp_; }
    BandesCouleurs *IM_C(int i) const { return i == 0 ? imc0_ : imc1_; }
    QFrame *Cadre_Coulimp() const { return cadreCoulimp_; }
    Couleur couleurCadreCoulimp() const { return fondCoulimp_; }
    QLabel *E_Rouge() const { return eRouge_; }
    QLabel *E_Vert() const { return eVert_; }
    QLabel *E_Bleu() const { return eBleu_; }
    ParamScrollBar *D_Rouge() const { return dRouge_; }
    ParamScrollBar *D_Vert() const { return dVert_; }
    ParamScrollBar *D_Bleu() const { return dBleu_; }
    int ligneSaisie() const { return saisie_; }

  protected:
    bool eventFilter(QObject *o, QEvent *e) override;

  private:
    void montreCouleur(int n);
    void cliqueFichier(QListWidgetItem *it);
    void relitLigne(int k);
    void etiquettes();
    void setFondCoulimp(Couleur c);
    // After a configuration load: the picked element's colour in the frame and the sliders.
    void montreCouleurChoisie();
    void changeVersion(int k);

    ListeElements *list1_ = nullptr;
    QListWidget *fichier1_ = nullptr;
    QListWidget *coulimp_ = nullptr;
    BandesCouleurs *imc0_ = nullptr, *imc1_ = nullptr;
    QFrame *cadreCoulimp_ = nullptr;
    QLabel *eRouge_ = nullptr, *eVert_ = nullptr, *eBleu_ = nullptr;
    ParamScrollBar *dRouge_ = nullptr, *dVert_ = nullptr, *dBleu_ = nullptr;
    QPushButton *enreg_ = nullptr;
    Couleur fondCoulimp_ = 0;
    std::string dossier_;
    int saisie_ = 0; // the grabbed line of List1
    int ecouteur_ = 0;
    bool relecture_ = false;
    bool chargeParCourant_ = false; // Fichier1's current file has just been loaded
};

// The 23 element names of the colour list, in the order of CouleurElt.
extern const char *const NomsCouleurs[23];
