#pragma once
// The main window: the view tabs, the tool strips along the bottom, the floating
// parameter panels, the menus, the about picture and the two timers; start-up,
// the design-file commands, the recent list and shutdown. Written in one file
// per job: zelmaro_window.cpp (the window, its layout, tabs and panels),
// demarrage.cpp (start-up and the default files), fichier_commandes.cpp (open,
// save, save as, the recent list, the caption) and a_propos.cpp (the about box).
#include "app/recent_files.h"
#include "app/recuperation.h"
#include "app/unsaved_guard.h"

#include <QMainWindow>
#include <functional>
#include <optional>
#include <string>

class CoquePanel;
class Zelmaro;
class DessinPanel;
class Dialogues;
class Historique;
class PanneauFlottant;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QScrollArea;
class QTabWidget;
class QTimer;
class Reglages;
struct Design;
struct GenreFichier;

// Puts the other subsystems' widgets into the window and fills the hooks.
void cableSousSystemes(Zelmaro &w);

// Error numbers shown in the caption after a failed file command.
QString legendeErreur(int numero);

class Zelmaro : public QMainWindow {
    Q_OBJECT
  public:
    Zelmaro(Reglages &reglages, Dialogues &dialogues, QWidget *parent = nullptr);
    ~Zelmaro() override;

    // The window's load: settings, folder, design files. False when the program must
    // end (the folder request was shown); the window is then closed.
    bool demarre();

    // Folder proposed by the folder request on a first start (seeded with the
    // default files). Tests point it elsewhere; empty restores the user's.
    static void setDossierConceptions(const std::string &dossier);
    static std::string dossierConceptions();
    // Creates the folder if needed and copies the built-in default files into it,
    // never replacing a file already there. On failure `raison`, if given, says why.
    static bool amorceDossier(const std::string &dossier, std::string *raison = nullptr);

    // Recovery copies of unsaved changes in `dossier`, offered back at start-up.
    // Off unless turned on before `demarre`: tools and tests never touch the
    // user's data folder by accident.
    void activeRecuperation(const std::string &dossier, DelaisRecuperation delais = {});
    Recuperation *recuperation() const { return recuperation_; }

    // Ends the program ("Quitter"); by default quits the application.
    std::function<void()> finProgramme;
    bool termine() const { return termine_; }

    // ---- what other parts of the program plug their widgets into
    QTabWidget *SSTab1() const { return tab_; }
    QWidget *vue(int onglet) const;
    QFrame *CadreZoomPos() const { return bandes_[0]; }
    QFrame *Cadre_Zoom() const { return bandes_[1]; }
    QFrame *Cadre_Ctrl() const { return bandes_[2]; }
    QFrame *Cadre_Rotations() const { return bandes_[3]; }
    // The read-outs of CadreZoomPos (the view strip's labels), when it is in place.
    QLabel *EtqZoom() const;
    QLabel *EtqPosition() const;
    PanneauFlottant *Cadre_Flasques() const { return pFlasques_; }
    PanneauFlottant *Cadre_AxeRoue() const { return pAxeRoue_; }
    PanneauFlottant *Cadre_Chevalets() const { return pChevalets_; }
    PanneauFlottant *Cadre_Chanterelles() const { return pChanterelles_; }
    PanneauFlottant *Cadre_Crosse() const { return pCrosse_; }
    PanneauFlottant *Cadre_Coque() const { return pCoque_; }
    PanneauFlottant *Cadre_Dessin() const { return pDessin_; }
    QFrame *Cadre_Cla() const { return cadreCla_; }
    // Where the keyboard panel's controls go (it has a QVBoxLayout); it scrolls
    // inside Cadre_Cla when the window is too low for it.
    QWidget *contenuCla() const { return contenuCla_; }
    CoquePanel *coque() const { return coque_; }
    DessinPanel *dessin() const { return dessin_; }
    QMenu *menuFichier() const { return mFichier_; }
    QMenu *menuEdition() const { return mEdition_; }
    QMenu *menuElements() const { return mElements_; }
    QMenu *menuPreferences() const { return mPreferences_; }
    QAction *action(const QString &nom) const;
    QWidget *image1() const { return apropos_; }
    QTimer *Timer1() const { return timer1_; }
    QTimer *Timer3() const { return timer3_; }
    Dialogues &dialogues() const { return dialogues_; }
    Reglages &reglages() const { return reglages_; }
    const ListeRecents &recents() const { return recents_; }
    Historique *historique() const { return historique_; }
    const GardeModifications &garde() const { return garde_; }

    // ---- commands of the "&Fichier" menu
    void ouvrirVielle();
    void enregistrerVielle();
    void enregistrerVielleSous();
    void ouvrirClavierMenu();
    void enregistrerClavier();
    void enregistrerClavierSous();
    void ouvrirChevaletsMenu();
    void enregistrerChevalets();
    void enregistrerChevaletsSous();
    void choisitRecent(int k);
    void quitter();

    // ---- shell
    void changeOnglet(int index);
    void retourneProfil(); // "Retourner"
    void basculePanneau(PanneauFlottant *p);
    void cacheAPropos();
    void montreAPropos();
    void legende();               // "VIELLE: …   CLAVIER: …  CHEVALETS: …"
    void afficheErreur(int numero);
    void signaleRefus(int numero); // a failed save: the caption, and why when a value is refused
    void AjouteRecent();          // the current instrument at the top of the list
    void RecentEnTete(int k);
    // A save dialog that opens in the initial folder and only accepts a file there.
    std::optional<std::string> demandeEnregistrement(const std::string &filtre, const std::string &proposition);
    // The same for an open dialog (`ouvrir`) or a save dialog.
    std::optional<std::string> demandeFichier(bool ouvrir, const std::string &filtre,
                                              const std::string &proposition);

  protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

  private:
    void enregistre(const GenreFichier &g);
    void apresEnregistrement(const GenreFichier &g);
    void ouvreSeul(FichierConception fichier, const char *filtre, const std::string &propose,
                   int (*ouvre)(const std::string &));
    void enregistreSous(const GenreFichier &g);
    void construitMenus();
    void construitPanneaux();
    void majMenuRecents();
    void ecritRecents();
    void nouveauChemin();
    bool OuvrirDefauts(bool premierDemarrage);
    int chaineDemarrage(bool lieDefauts, bool ecritLiens);
    int chaineVielle(const std::string &chemin);
    void restaure(const Design &avant);
    void ouvreRecuperation(const CopieRecuperation &copie);
    void chargementTermine();
    bool autoriseAbandon(std::initializer_list<FichierConception> fichiers);
    void misePageFixe();
    void miseEnPage();
    // Lays the tool strips out from `haut` down, in as many rows as the width
    // needs; with `place` false only counts the rows.
    int placeBandes(int haut, bool place = true);
    int hauteurBande() const;
    void placeCadreCla();
    int hautPanneaux() const;
    void cacheTousPanneaux();
    void afficheZoom(const QString &prefixe, double &zoom);

    Reglages &reglages_;
    Dialogues &dialogues_;
    ListeRecents recents_;
    bool termine_ = false;
    bool suiviPlanifie_ = false; // a computation of the derived design waits for the event loop
    bool premierRedimensionnement_ = true;

    QWidget *fond_ = nullptr;
    QTabWidget *tab_ = nullptr;
    QWidget *vues_[8] = {};
    QFrame *bandes_[4] = {};
    PanneauFlottant *pFlasques_ = nullptr, *pAxeRoue_ = nullptr, *pChevalets_ = nullptr,
                    *pChanterelles_ = nullptr, *pCrosse_ = nullptr, *pCoque_ = nullptr, *pDessin_ = nullptr;
    QFrame *cadreCla_ = nullptr;
    QScrollArea *defilementCla_ = nullptr;
    QWidget *contenuCla_ = nullptr;
    CoquePanel *coque_ = nullptr;
    DessinPanel *dessin_ = nullptr;
    Historique *historique_ = nullptr;
    GardeModifications garde_;
    bool abandonAccepte_ = false; // the session end was allowed to drop the changes
    Recuperation *recuperation_ = nullptr;
    QMenu *mFichier_ = nullptr, *mEdition_ = nullptr, *mElements_ = nullptr, *mPreferences_ = nullptr;
    QAction *sepRecents_ = nullptr;
    std::vector<QAction *> actionsRecents_;
    QWidget *apropos_ = nullptr;
    QTimer *timer1_ = nullptr, *timer3_ = nullptr;
};
