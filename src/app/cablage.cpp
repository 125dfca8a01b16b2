// What the main window receives from the other subsystems: the view widgets of
// the tabs, the two view tool strips, the items of "Préférences", the "Axe-Roue"
// panel, and the hooks of the wheel and axle computation and the focus blink.
#include "app/app_hooks.h"
#include "app/chargement.h"
#include "app/export_commands.h"
#include "ui/floating_panel.h"
#include "app/langue.h"
#include "app/tab_view.h"
#include "app/zelmaro_window.h"
#include "axle/axle_panel.h"
#include "axle/wheel_axle.h"
#include "keyboard/keyboard_geometry.h"
#include "keyboard/keyboard_panel.h"
#include "keyboard/keyboard_view.h"
#include "keyboard/keyboard_widget.h"
#include "keyboard/top_keys.h"
#include "platform/dialogs.h"
#include "platform/traduction_qt.h"
#include "profile/crosse_panel.h"
#include "profile/pegbox_profile.h"
#include "profile/profile_view.h"
#include "rear/bridge_controls.h"
#include "rear/bridge_panel.h"
#include "rear/rear_view.h"
#include "rear/shell_template.h"
#include "state/design_state.h"
#include "top/keybox_panel.h"
#include "top/top_view.h"
#include "rear/tensions_panel.h"
#include "view3d/rotations_panel.h"
#include "view3d/view3d.h"
#include "views/ctrl_strip_widget.h"
#include "views/display_prefs_qt.h"
#include "views/handles.h"
#include "views/view_frame.h"
#include "views/view_widget.h"
#include "views/zoom_strip_widget.h"

#include <QCoreApplication>
#include <algorithm>
#include <QFrame>
#include <QMenu>
#include <QLabel>
#include <QToolButton>
#include <QLayout>

void installeVuesEtCalculs() {
    // The views that draw, and the handle editing.
    initVueDessus();
    initVueProfil();
    initVueArriere();
    initVueClavier();
    initVue3D();
    installeEditionPoignees();
    crochetsDessus().DE_Touches = [](Surface &s) { DE_Touches(s); };

    CrochetsApp &c = crochetsApp();
    c.calculRoueAxe = [] { CalculeAxeRoue(); };
    // After a load the keyboard module takes the new key count and note, the
    // width adjuster's range and the surface size, then selects key 0.
    c.selectionneTouche = [](int k) {
        if (k == 0) ApresChargementClavier();
        else SelectionneTouche(k);
    };
}

void cableSousSystemes(Zelmaro &w) {
    auto *zoomPos = new ZoomPosStripWidget(w.CadreZoomPos());
    zoomPos->setObjectName(QStringLiteral("CadreZoomPos_contenu"));
    w.CadreZoomPos()->layout()->addWidget(zoomPos);
    auto *zoom = new ZoomStripWidget(w.Cadre_Zoom());
    zoom->setObjectName(QStringLiteral("Cadre_Zoom_contenu"));
    w.Cadre_Zoom()->layout()->addWidget(zoom);

    remplitMenuPreferences(w.menuPreferences());
    installeMenuLangue(w);

    installeVuesEtCalculs();
    installeCommandesExport(w);

    w.Cadre_Flasques()->contenu()->layout()->addWidget(creePanneauFlasques(w.Cadre_Flasques()->contenu()));
    w.Cadre_Crosse()->contenu()->layout()->addWidget(new PanneauCrosse(w.Cadre_Crosse()->contenu()));
    auto *clavier = new KeyboardPanel(w.contenuCla());
    w.contenuCla()->layout()->addWidget(clavier);
    clavier->demandeOuverture = [&w](const DemandeFichier &d) { return w.dialogues().ouvrirFichier(d); };
    clavier->demandeEnregistrement = [&w](const DemandeFichier &d) { return w.dialogues().enregistrerFichier(d); };
    clavier->informe = [&w](const std::string &m) { w.dialogues().information(m); };

    auto *rotations = new RotationsPanel(w.Cadre_Rotations());
    w.Cadre_Rotations()->layout()->addWidget(rotations);

    // Point commands along the bottom of the three editable views.
    w.Cadre_Ctrl()->layout()->addWidget(creeBandeCtrl(w.Cadre_Ctrl()));

    auto *axe = new AxlePanel(w.Cadre_AxeRoue()->contenu());
    w.Cadre_AxeRoue()->contenu()->layout()->addWidget(axe);
    axe->informe = [&w](const std::string &m) { w.dialogues().information(m); };
    setRapportRoue([&w](bool mauvaise) {
        if (mauvaise)
            w.setWindowTitle(traduitTexte(kMessageMauvaiseRoue));
        else
            w.legende();
    });

    CrochetsApp &c = crochetsApp();
    c.clignoteFocus = [](int) { clignoteFocus(); };
    c.centreVue = [] { centrage(V.OngletCourant); };
    c.reselectionneTouche = [] { SelectionneTouche(CL.ToucheCourante); };

    // The bridge panels, the rear view's bridge drawing panel and its button.
    auto *chevalets = new PanneauChevalets(w.Cadre_Chevalets()->contenu());
    w.Cadre_Chevalets()->contenu()->layout()->addWidget(chevalets);
    w.Cadre_Chanterelles()->contenu()->layout()->addWidget(new PanneauChanterelles(w.Cadre_Chanterelles()->contenu()));
    auto *dessinChevalets = new PanneauDessinChevalets(w.vue(OngletArriere));
    QToolButton *boutonChevalets = creeBoutonChevalets(dessinChevalets, zoom);
    zoom->ajouteBouton(boutonChevalets);
    boutonChevalets->setVisible(V.OngletCourant == OngletArriere);
    c.prepareControles = [avant = c.prepareControles] {
        if (avant) avant();
        initialiseChevalets();
    };
    // "Eléments › Tensions des cordes": a panel of its own at the right of the
    // views, left open on every tab so that the keyboard's length can be
    // watched at work on the melody strings.
    auto *pTensions = new PanneauFlottant(QStringLiteral("Cadre_Tensions"),
                                          QCoreApplication::translate("Zelmaro", "Tensions des cordes"),
                                          w.Cadre_Chevalets()->parentWidget());
    auto *tensions = new PanneauTensions(pTensions->contenu());
    pTensions->contenu()->layout()->addWidget(tensions);
    QObject::connect(pTensions, &PanneauFlottant::clicFond, pTensions, &QWidget::hide);
    QObject::connect(tensions, &PanneauTensions::tailleChangee, pTensions, [pTensions] {
        if (pTensions->isVisible()) pTensions->ajuste();
    });
    QAction *mnuTensions = w.menuElements()->addAction(QCoreApplication::translate("Zelmaro", "&Tensions des cordes"));
    mnuTensions->setObjectName(QStringLiteral("Mnu_Tensions"));
    QObject::connect(mnuTensions, &QAction::triggered, pTensions, [pTensions, &w] {
        if (!pTensions->isHidden()) {
            pTensions->hide();
            return;
        }
        pTensions->ajuste();
        QWidget *fond = pTensions->parentWidget();
        pTensions->move(std::max(0, fond->width() - pTensions->width() - 8), w.Cadre_Chevalets()->y());
        pTensions->show();
        pTensions->raise();
    });

    // After every load and every undo step: the markers that follow the file
    // (the shell-template handles), the bridge panels and the tension table.
    c.apresChargementVielle = [chevalets, dessinChevalets, tensions] {
        placeMarqueursKal();
        const double chargement = D.Chargement;
        D.Chargement = 1;
        dessinChevalets->hide();
        chevalets->rafraichit();
        dessinChevalets->selectionneType();
        dessinChevalets->rafraichitEtats();
        D.Chargement = chargement;
        tensions->rafraichit();
    };
    c.rafraichitPanneaux = [axe, zoom, clavier, chevalets, tensions] {
        axe->rafraichit();
        clavier->majEtiquettes();
        zoom->synchronise();
        signaleCrosse(); // the pegbox form's buttons
        chevalets->rafraichit();
        tensions->rafraichit();
    };
}

QLabel *Zelmaro::EtqZoom() const { return CadreZoomPos()->findChild<QLabel *>(QStringLiteral("EtqZoom")); }
QLabel *Zelmaro::EtqPosition() const { return CadreZoomPos()->findChild<QLabel *>(QStringLiteral("EtqPosition")); }
