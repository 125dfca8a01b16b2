/*
 * Builds and lays out the main window: a background widget holding the tab control, four tool
 * strips, seven floating panels, the keyboard frame and the about picture. The constructor builds
 * the views, panels, edit history, menus and timers in that order, because the menus take their
 * actions from the history and the panels; cableSousSystemes then fills the hooks, and the
 * destructor empties them. Each resize of the background runs miseEnPage, which sizes the tab
 * control from the number of strip rows and places the strips and views. changeOnglet picks
 * strips, panels and read-outs by the tab's French caption kept as tab data. Quitting or closing
 * goes through the unsaved-changes question first.
 */
#include "app/zelmaro_window.h"
#include "app/fenetre_interne.h"
#include "geometry/derived_design.h"
#include "app/accessibilite.h"
#include "app/app_hooks.h"
#include "app/chargement.h"
#include "app/coque_panel.h"
#include "app/dessin_panel.h"
#include "app/edit_history.h"
#include "app/guide_window.h"
#include "app/raccourcis.h"
#include "ui/floating_panel.h"
#include "app/tab_view.h"
#include "ui/twips.h"
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "keyboard/keyboard_widget.h"
#include "platform/dialogs.h"
#include "platform/settings_store.h"
#include "platform/traduction_qt.h"
#include "profile/profile_view.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>


// ---------------------------------------------------------------------------

Zelmaro::Zelmaro(Reglages &reglages, Dialogues &dialogues, QWidget *parent)
    : QMainWindow(parent), reglages_(reglages), dialogues_(dialogues) {
    initDefauts();
    setObjectName(QStringLiteral("Zelmaro"));
    setWindowTitle(QStringLiteral("Zelmaro"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    finProgramme = [] { QCoreApplication::quit(); };

    fond_ = new QWidget(this);
    fond_->setObjectName(QStringLiteral("fond"));
    setCentralWidget(fond_);
    // The children are placed by hand rather than by layouts, so the window watches the
    // background's resizes to lay everything out again.
    fond_->installEventFilter(this);

    // Tool strips first: they sit behind the tab control.
    static const char *const nomsBandes[4] = {"CadreZoomPos", "Cadre_Zoom", "Cadre_Ctrl", "Cadre_Rotations"};
    // Slot order matters: the accessors CadreZoomPos, Cadre_Zoom, Cadre_Ctrl and Cadre_Rotations
    // read slots 0 to 3.
    for (int i = 0; i < 4; ++i) {
        bandes_[i] = new QFrame(fond_);
        bandes_[i]->setObjectName(QString::fromLatin1(nomsBandes[i]));
        bandes_[i]->setFrameShape(QFrame::StyledPanel);
        auto *l = new QHBoxLayout(bandes_[i]);
        // twips(100) is 7 pixels, so the top margin is 8 while the sides are 4.
        l->setContentsMargins(4, twips(100) + 1, 4, 1);
        l->setSpacing(4);
    }
    // Only the 3d tab shows the rotations strip, in the place that Cadre_Ctrl takes on the other
    // view tabs.
    bandes_[3]->hide();

    tab_ = new QTabWidget(fond_);
    tab_->setObjectName(QStringLiteral("SSTab1"));
    // The NOOP marks only let lupdate find the captions; the translation happens when each tab is
    // added.
    static const char *const legendes[8] = {
        QT_TRANSLATE_NOOP("Zelmaro", "Dessus"),        QT_TRANSLATE_NOOP("Zelmaro", "Profil"),
        QT_TRANSLATE_NOOP("Zelmaro", "Arrière"),       QT_TRANSLATE_NOOP("Zelmaro", "...3d..."),
        QT_TRANSLATE_NOOP("Zelmaro", "Mise en pages"), QT_TRANSLATE_NOOP("Zelmaro", "Clavier"),
        QT_TRANSLATE_NOOP("Zelmaro", "Prédécoupe"),    QT_TRANSLATE_NOOP("Zelmaro", "Mécaniques")};
    for (int i = 0; i < 8; ++i) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("Onglet%1").arg(i));
        // Only tabs 0 to 3 and the keyboard tab get a view; the other pages stay empty and their
        // vues_ slot stays null, which vue() and the refresh hook check.
        const bool vueVisible = i <= 3 || i == OngletClavier;
        if (vueVisible) vues_[i] = creeVueOnglet(i, page);
        tab_->addTab(page, QCoreApplication::translate("Zelmaro", legendes[i]));
        // changeOnglet compares against this untranslated text, so it works in any interface
        // language.
        tab_->tabBar()->setTabData(i,
                                   QString::fromUtf8(legendes[i])); // the French caption, whatever is shown
    }
    // Tabs 4, 6 and 7 are built but hidden, so the tab indices stay aligned with the caption
    // table.
    for (int i : {7, 6, 4}) tab_->setTabVisible(i, false);
    connect(tab_, &QTabWidget::currentChanged, this, &Zelmaro::changeOnglet);
    // The refresh hook ignores out-of-range tabs and tabs without a view.
    setRafraichit([this](int onglet) {
        if (onglet >= 0 && onglet < 8 && vues_[onglet]) vues_[onglet]->update();
    });

    construitPanneaux();
    // The history gets restaure as its way back to a stored state when undoing or redoing.
    historique_ = new Historique([this](const Design &etat) { restaure(etat); }, this);
    historique_->changement = [this] {
        // Any edit withdraws an earlier permission to drop the changes, so a later close asks
        // again.
        abandonAccepte_ = false;
        if (!roueMauvaise()) legende();
        if (recuperation_) recuperation_->modification();
    };
    // A yes at session end is kept in abandonAccepte_ so that the close that follows does not ask
    // a second time.
    gardeFinDeSession(this, [this] {
        abandonAccepte_ = autoriseAbandon({FichierVielle, FichierClavier, FichierChevalets});
        return abandonAccepte_;
    });
    // The menus come after the panels and the history, whose objects their actions use.
    construitMenus();

    apropos_ = creeAPropos(fond_);
    apropos_->installEventFilter(this);
    // The picture's direct widget children get the filter too, so a click anywhere on it hides it.
    for (QObject *c : apropos_->children())
        if (c->isWidgetType()) c->installEventFilter(this);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // Every 2 seconds, on the tabs from Dessus to Arrière only, the focus-blink hook runs when it
    // is set.
    timer1_->setInterval(2000);
    connect(timer1_, &QTimer::timeout, this, [this] {
        const int o = tab_->currentIndex();
        if (o >= OngletDessus && o <= OngletArriere && crochetsApp().clignoteFocus) crochetsApp().clignoteFocus(o);
    });
    timer3_ = new QTimer(this);
    timer3_->setObjectName(QStringLiteral("Timer3"));
    timer3_->setInterval(5000);
    // Hides the about picture once, 5 seconds after the timer is started.
    timer3_->setSingleShot(true);
    connect(timer3_, &QTimer::timeout, this, &Zelmaro::cacheAPropos);

    cableSousSystemes(*this);
    // A burst of changes is followed by one computation of the derived design,
    // on the next turn of the event loop, whatever tab is shown and whether or
    // not the change redrew anything.
    setSignaleModification([this] {
        // The flag merges a burst: signals before the timer fires schedule nothing more. It is
        // cleared before suitConception, so a change made during the computation schedules
        // another.
        if (suiviPlanifie_) return;
        suiviPlanifie_ = true;
        QTimer::singleShot(0, this, [this] {
            suiviPlanifie_ = false;
            suitConception();
        });
    });
    rendAccessible(fond_);
    installeRaccourcis(*this);
    resize(1024, 700);
}

Zelmaro::~Zelmaro() {
    // The hooks hold this window and its panels: nothing may call them afterwards.
    setRafraichit(nullptr);
    setRapportRoue(nullptr);
    setSignaleModification(nullptr);
    crochetsApp() = CrochetsApp{};
}

// Null for an index out of range or for a tab built without a view.
QWidget *Zelmaro::vue(int onglet) const { return onglet >= 0 && onglet < 8 ? vues_[onglet] : nullptr; }

// Searches all descendants by object name; the menus and strips set those names, such as
// Mnu_Retourne.
QAction *Zelmaro::action(const QString &nom) const { return findChild<QAction *>(nom); }

void Zelmaro::construitPanneaux() {
    auto cree = [this](const char *nom, const char *leg) {
        auto *p =
            new PanneauFlottant(QString::fromLatin1(nom), QCoreApplication::translate("Zelmaro", leg), fond_);
        return p;
    };
    pFlasques_ = cree("Cadre_Flasques", QT_TRANSLATE_NOOP("Zelmaro", "Flasques"));
    pAxeRoue_ = cree("Cadre_AxeRoue", QT_TRANSLATE_NOOP("Zelmaro", "Axe-Roue"));
    pChevalets_ = cree("Cadre_Chevalets", QT_TRANSLATE_NOOP("Zelmaro", "Chevalets"));
    pChanterelles_ = cree("Cadre_Chanterelles", QT_TRANSLATE_NOOP("Zelmaro", "Chevalet-Sillet Chanterelles"));
    pCrosse_ = cree("Cadre_Crosse", QT_TRANSLATE_NOOP("Zelmaro", "Crosse"));
    pCoque_ = cree("Cadre_Coque", QT_TRANSLATE_NOOP("Zelmaro", "Coque"));
    pDessin_ = cree("Cadre_Dessin", QT_TRANSLATE_NOOP("Zelmaro", "Dessin"));
    // A click on the background hides the panel; the bridge panel is left out here and handled
    // below.
    for (PanneauFlottant *p : {pFlasques_, pAxeRoue_, pChanterelles_, pCrosse_, pCoque_, pDessin_})
        connect(p, &PanneauFlottant::clicFond, p, &QWidget::hide);
    // The bridge grid panel takes its companion with it.
    connect(pChevalets_, &PanneauFlottant::clicFond, this, [this] {
        pChevalets_->hide();
        pChanterelles_->hide();
    });

    coque_ = new CoquePanel(pCoque_->contenu());
    pCoque_->contenu()->layout()->addWidget(coque_);
    dessin_ = new DessinPanel(pDessin_->contenu());
    pDessin_->contenu()->layout()->addWidget(dessin_);
    // The drawing panel saves through the window's dialog, which keeps the file in the initial
    // folder.
    dessin_->demandeEnregistrement = [this](const std::string &f, const std::string &p) {
        return demandeEnregistrement(f, p);
    };
    dessin_->signaleErreur = [this](int r) { afficheErreur(r); };

    cadreCla_ = new QFrame(fond_);
    cadreCla_->setObjectName(QStringLiteral("Cadre_Cla"));
    cadreCla_->setFrameShape(QFrame::StyledPanel);
    // The filled background keeps the view behind from showing through the keyboard frame.
    cadreCla_->setAutoFillBackground(true);
    auto *lc = new QVBoxLayout(cadreCla_);
    lc->setContentsMargins(0, 0, 0, 0);
    defilementCla_ = new QScrollArea(cadreCla_);
    defilementCla_->setObjectName(QStringLiteral("Cadre_Cla_defilement"));
    defilementCla_->setFrameShape(QFrame::NoFrame);
    // With widgetResizable the content follows the viewport's width; placeCadreCla sizes the frame
    // from the content's size hint.
    defilementCla_->setWidgetResizable(true);
    contenuCla_ = new QWidget;
    contenuCla_->setObjectName(QStringLiteral("Cadre_Cla_contenu"));
    // The layout belongs to contenuCla_; other subsystems add the keyboard controls to it through
    // contenuCla().
    new QVBoxLayout(contenuCla_);
    defilementCla_->setWidget(contenuCla_);
    lc->addWidget(defilementCla_);
    // Stays hidden until the keyboard tab is chosen.
    cadreCla_->hide();
}

void Zelmaro::construitMenus() {
    // Adds a translated action under the object name nom, so that action() can find it, and
    // connects it to a member command.
    auto ajoute = [this](QMenu *m, const char *nom, const char *texte, void (Zelmaro::*f)()) {
        QAction *a = m->addAction(QCoreApplication::translate("Zelmaro", texte));
        a->setObjectName(QString::fromLatin1(nom));
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    mFichier_ = menuBar()->addMenu(QCoreApplication::translate("Zelmaro", "&Fichier"));
    mFichier_->setObjectName(QStringLiteral("Mnu_Fichier"));
    ajoute(mFichier_, "Mnu_OuvrirVielle", QT_TRANSLATE_NOOP("Zelmaro", "&Ouvrir Vielle"), &Zelmaro::ouvrirVielle)
        ->setShortcuts(touchesStandard(QKeySequence::Open));
    ajoute(mFichier_, "Mnu_EnregVielle", QT_TRANSLATE_NOOP("Zelmaro", "&Enregistrer Vielle"), &Zelmaro::enregistrerVielle)
        ->setShortcuts(touchesStandard(QKeySequence::Save));
    ajoute(mFichier_, "Mnu_EnregVielleSous", QT_TRANSLATE_NOOP("Zelmaro", "Enregistrer Vielle &Sous"),
           &Zelmaro::enregistrerVielleSous)
        ->setShortcuts(touchesStandard(QKeySequence::SaveAs));
    mFichier_->addSeparator();
    ajoute(mFichier_, "Mnu_OuvrirClavier", QT_TRANSLATE_NOOP("Zelmaro", "Ouvrir &Clavier"),
           &Zelmaro::ouvrirClavierMenu);
    ajoute(mFichier_, "Mnu_EnregClavier", QT_TRANSLATE_NOOP("Zelmaro", "Enregistrer C&lavier"),
           &Zelmaro::enregistrerClavier);
    ajoute(mFichier_, "Mnu_EnregClavierSous", QT_TRANSLATE_NOOP("Zelmaro", "Enregistrer Clavier So&us"),
           &Zelmaro::enregistrerClavierSous);
    mFichier_->addSeparator();
    ajoute(mFichier_, "Mnu_OuvrirChevalets", QT_TRANSLATE_NOOP("Zelmaro", "Ouvrir C&hevalets"),
           &Zelmaro::ouvrirChevaletsMenu);
    ajoute(mFichier_, "Mnu_EnregChevalets", QT_TRANSLATE_NOOP("Zelmaro", "Enregistrer Che&valets"),
           &Zelmaro::enregistrerChevalets);
    ajoute(mFichier_, "Mnu_EnregChevaletsSous", QT_TRANSLATE_NOOP("Zelmaro", "Enregistrer Chevale&ts sous"),
           &Zelmaro::enregistrerChevaletsSous);
    mFichier_->addSeparator();
    // The recent entries are inserted before this separator, between the bridge commands and
    // Quitter.
    sepRecents_ = mFichier_->addSeparator();
    ajoute(mFichier_, "Mnu_Quitter", QT_TRANSLATE_NOOP("Zelmaro", "&Quitter"), &Zelmaro::quitter)
        ->setShortcuts(touchesStandard(QKeySequence::Quit));
    majMenuRecents();

    mEdition_ = menuBar()->addMenu(QCoreApplication::translate("Zelmaro", "&Edition"));
    mEdition_->setObjectName(QStringLiteral("Mnu_Edition"));
    // The undo and redo actions belong to the history, which must already exist here.
    mEdition_->addAction(historique_->actionAnnuler());
    mEdition_->addAction(historique_->actionRetablir());

    mElements_ = menuBar()->addMenu(QCoreApplication::translate("Zelmaro", "E&léments"));
    mElements_->setObjectName(QStringLiteral("Mnu_Elements"));
    struct Item {
        const char *nom, *texte;
        PanneauFlottant *p;
    };
    // Each entry toggles its own panel; the Chanterelles panel has no entry and comes with the
    // bridge panel.
    for (const Item &it : {Item{"Mnu_Flasques", QT_TRANSLATE_NOOP("Zelmaro", "C&lavier"), pFlasques_},
                           Item{"Mnu_AxeRoue", QT_TRANSLATE_NOOP("Zelmaro", "&Axe_Roue"), pAxeRoue_},
                           Item{"Mnu_Chevalets", QT_TRANSLATE_NOOP("Zelmaro", "C&hevalets"), pChevalets_},
                           Item{"Mnu_Crosse", QT_TRANSLATE_NOOP("Zelmaro", "C&rosse"), pCrosse_},
                           Item{"Mnu_Coque", QT_TRANSLATE_NOOP("Zelmaro", "Co&que"), pCoque_},
                           Item{"Mnu_Dessin", QT_TRANSLATE_NOOP("Zelmaro", "&Dessin"), pDessin_}}) {
        QAction *a = mElements_->addAction(QCoreApplication::translate("Zelmaro", it.texte));
        a->setObjectName(QString::fromLatin1(it.nom));
        PanneauFlottant *p = it.p;
        // p is captured by value, because the loop variable ends with each pass.
        connect(a, &QAction::triggered, this, [this, p] { basculePanneau(p); });
    }

    mPreferences_ = menuBar()->addMenu(QCoreApplication::translate("Zelmaro", "&Préférences"));
    mPreferences_->setObjectName(QStringLiteral("Mnu_Preferences"));

    // Mirrors the profile left to right; offered only while the profile is shown.
    QAction *retourne = menuBar()->addAction(QCoreApplication::translate("Zelmaro", "&Retourner"));
    retourne->setObjectName(QStringLiteral("Mnu_Retourne"));
    // changeOnglet makes it visible on the Profil tab only.
    retourne->setVisible(false);
    connect(retourne, &QAction::triggered, this, &Zelmaro::retourneProfil);

    // F1 belongs to "Préférences"; the guide takes Ctrl+F1.
    QMenu *aide = menuBar()->addMenu(QStringLiteral("&?"));
    aide->setObjectName(QStringLiteral("Mnu_Aide"));
    QAction *guide = aide->addAction(QCoreApplication::translate("Zelmaro", "&Guide de l'utilisateur"));
    guide->setObjectName(QStringLiteral("Mnu_Guide"));
    guide->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    connect(guide, &QAction::triggered, this, [this] { montreGuide(*this); });
    ajoute(aide, "Mnu_APropos", QT_TRANSLATE_NOOP("Zelmaro", "\xC3\x80 &propos"), &Zelmaro::montreAPropos);
}

void Zelmaro::majMenuRecents() {
    for (QAction *a : actionsRecents_) {
        mFichier_->removeAction(a);
        // Clearing the name also keeps action() from finding an old entry before it is deleted.
        a->setObjectName(QString()); // may be the action being triggered: delete later
        a->deleteLater();
    }
    actionsRecents_.clear();
    // Entries are numbered from 1, as recents_.item takes them; each action keeps its path as data
    // and calls choisitRecent with its number.
    for (int k = 1; k <= recents_.nombre(); ++k) {
        auto *a = new QAction(q(recents_.item(k).legende), mFichier_);
        a->setObjectName(QStringLiteral("Mnu_recent%1").arg(k));
        a->setData(q(recents_.item(k).chemin));
        connect(a, &QAction::triggered, this, [this, k] { choisitRecent(k); });
        mFichier_->insertAction(sepRecents_, a);
        actionsRecents_.push_back(a);
    }
}

// ---- layout ----------------------------------------------------------------

// The panels float 280 twips below the top of the window, or just below the tab
// captions when these are taller, so that a panel never hides a tab.
int Zelmaro::hautPanneaux() const { return std::max(twips(280), tab_->tabBar()->sizeHint().height() + 2); }

// 500 twips is 33 pixels, plus 2, so each strip row is 35 pixels high.
int Zelmaro::hauteurBande() const { return twips(500) + 2; }

// The strips run left to right and wrap onto a new row where the window is too
// narrow. Cadre_Ctrl and Cadre_Rotations, never shown together, share a place as
// wide as the wider of them, so that the rows stay the same from tab to tab.
int Zelmaro::placeBandes(int haut, bool place) {
    const int h = hauteurBande(), largeur = std::max(1, fond_->width());
    // Each strip is at least 120 pixels wide but never wider than the background.
    auto large = [largeur](QFrame *b) { return std::min(largeur, std::max(120, b->sizeHint().width())); };
    const int w[3] = {large(bandes_[0]), large(bandes_[1]), std::max(large(bandes_[2]), large(bandes_[3]))};
    int x = 0, rang = 0;
    for (int i = 0; i < 3; ++i) {
        // A strip starts a new row only when it would overflow and is not first on its row; with a
        // width of 500 and strips of 200, 200 and 150, the third starts row 2 at x 0 and 2 is
        // returned.
        if (x > 0 && x + w[i] > largeur) x = 0, ++rang;
        if (place) {
            const int y = haut + rang * h;
            if (i < 2) bandes_[i]->setGeometry(x, y, w[i], h);
            else
                for (QFrame *b : {bandes_[2], bandes_[3]}) b->setGeometry(x, y, large(b), h);
        }
        x += w[i];
    }
    return rang + 1;
}

// The keyboard panel stands under the keyboard drawing and the room its pan bar
// takes at real size, centred; when the window is too low for it, it scrolls.
void Zelmaro::placeCadreCla() {
    // 4800 twips is 320 pixels, the highest the keyboard panel may start.
    int haut = twips(4800);
    if (QWidget *vue = vues_[OngletClavier]) {
        // Activating the layout first gives the canvas its final geometry before it is read.
        if (vue->layout()) vue->layout()->activate();
        if (auto *kw = dynamic_cast<KeyboardWidget *>(vue)) {
            QWidget *cadre = kw->toile()->parentWidget();
            // The bottom of the canvas's frame, mapped into the background, pushes the panel lower
            // when it is below 320.
            haut = std::max(haut, cadre->mapTo(fond_, QPoint(0, cadre->height())).y());
        }
        // The pan bar is found by the parameter's name; its height and the layout's spacing are
        // added below the canvas.
        if (auto *pan = vue->findChild<QScrollBar *>(QString::fromLatin1(paramInfo(Param::DefC_IM).name)))
            haut += pan->sizeHint().height() + (vue->layout() ? vue->layout()->spacing() : 0);
        haut += 4;
    }
    const int cadre = 2 * cadreCla_->frameWidth();
    const QSize voulu = contenuCla_->sizeHint() + QSize(cadre, cadre);
    // At least 60 pixels are left for the panel, however low the tab control is.
    const int place = std::max(60, tab_->height() - 4 - haut);
    int largeur = voulu.width();
    // When the content is taller than the room, the scroll bar's width is added so that the
    // content is not cut.
    if (voulu.height() > place) largeur += defilementCla_->verticalScrollBar()->sizeHint().width();
    largeur = std::min(largeur, tab_->width() - 8);
    // Centred across the tab control; the height is the content's, capped at the room left.
    cadreCla_->setGeometry((tab_->width() - largeur) / 2, haut, largeur, std::min(voulu.height(), place));
}

// Proportional layout: the tab control takes 99.2 % of the width and 88.5 % of the height less the
// extra strip rows; the views take 99.5 % by 96.5 % of it, and the strips start at 99 % of its
// height.
void Zelmaro::misePageFixe() {
    // twips(2820) is 188 pixels and twips(60) is 4.
    pChevalets_->move(twips(2820), hautPanneaux());
    pChanterelles_->move(twips(60), hautPanneaux());
    const int tw = static_cast<int>(0.992 * width());
    const int th = static_cast<int>(0.885 * height()) - (placeBandes(0, false) - 1) * hauteurBande();
    tab_->setGeometry(0, 0, tw, th);
    // Keeps the keyboard frame's x and sets its top to 320 pixels.
    cadreCla_->move(cadreCla_->x(), twips(4800));
    const int W = static_cast<int>(0.995 * tw), H = static_cast<int>(0.965 * th);
    for (QWidget *v : vues_)
        if (v) v->setGeometry(0, 0, W, H);
    placeBandes(static_cast<int>(0.99 * th));
}

void Zelmaro::miseEnPage() {
    // The about picture is centred before the early returns below, so it is centred even when
    // nothing else moves.
    apropos_->move((fond_->width() - apropos_->width()) / 2, (fond_->height() - apropos_->height()) / 2);
    if (fond_->height() <= 0) return; // minimised: nothing moves
    const int rangs = placeBandes(0, false);
    // With a 700-pixel background and one strip row, th is 700 − 27 = 673, and tw is the window
    // width less 7.
    const int th = fond_->height() - twips(400) - (rangs - 1) * hauteurBande(), tw = width() - twips(100);
    if (th <= 0 || tw <= 0) return;
    tab_->setGeometry(0, 0, tw, th);
    // twips(60) is 4 and twips(300) is 20, so each view is 4 pixels narrower and 20 pixels lower
    // than the tab control.
    const int W = tw - twips(60), H = th - twips(300);
    // The strips start 7 pixels above the tab control's bottom edge.
    placeBandes(th - twips(100));
    for (QWidget *v : vues_)
        if (v && W > 0 && H > 0) v->setGeometry(0, 0, W, H);
    // Only while it is shown; changeOnglet places it again when the keyboard tab opens.
    if (!cadreCla_->isHidden()) placeCadreCla();
    // Default frames, centring of the visible view, end of the start-up phase, redraw.
    formResize();
}

bool Zelmaro::eventFilter(QObject *o, QEvent *e) {
    if (o == fond_ && e->type() == QEvent::Resize) {
        miseEnPage();
    } else if (e->type() == QEvent::MouseButtonPress &&
               (o == apropos_ || (o->parent() == apropos_ && o->isWidgetType()))) {
        cacheAPropos();
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

// ---- tabs, panels, about ---------------------------------------------------

void Zelmaro::afficheZoom(const QString &prefixe, double &zoom) {
    // Rounded to two decimals for the read-out.
    const double z = Arrondi(zoom, 2);
    setLectureZoomTexte((prefixe + q(FormatDouble(z))).toStdString());
}

void Zelmaro::cacheTousPanneaux() {
    for (PanneauFlottant *p : {pFlasques_, pAxeRoue_, pChevalets_, pChanterelles_, pCrosse_, pCoque_, pDessin_})
        p->hide();
    // The bridge drawing frame is not one of the panel fields, so it is found by name.
    if (auto *w = fond_->findChild<QWidget *>(QStringLiteral("Cadre_DessinChevalets"))) w->hide();
}

void Zelmaro::changeOnglet(int index) {
    V.OngletCourant = index;
    // The choice rests on the French caption kept in the tab data, not on the index or the
    // translated text.
    const QString legende = tab_->tabBar()->tabData(index).toString();
    if (QAction *a = action(QStringLiteral("Mnu_Retourne"))) a->setVisible(legende == QStringLiteral("Profil"));
    auto montre = [this](const char *nom, bool visible) {
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(nom))) w->setVisible(visible);
    };
    auto active = [this](const char *nom, bool actif) {
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(nom))) w->setEnabled(actif);
    };
    auto elements = [this](bool actif) {
        for (QAction *a : mElements_->actions()) a->setEnabled(actif);
    };
    const bool dessus = legende == QStringLiteral("Dessus"), profil = legende == QStringLiteral("Profil"),
               arriere = legende == QString::fromUtf8("Arrière");
    // The three flat views share the control, zoom and position strips and the grid button; each
    // shows its own zoom, only Dessus shows the keys button and only Arrière the bridges button.
    if (dessus || profil || arriere) {
        elements(true);
        Cadre_Ctrl()->show();
        CadreZoomPos()->show();
        Cadre_Zoom()->show();
        Cadre_Rotations()->hide();
        cadreCla_->hide();
        active("Cde_Grille", true);
        if (dessus) afficheZoom(QStringLiteral("DZoom = "), V.ZoomD);
        else if (profil) afficheZoom(QStringLiteral("PZoom = "), V.ZoomP);
        else afficheZoom(QStringLiteral("AZoom="), V.ZoomA);
        montre("Cde_Touches", dessus);
        montre("Cde_Chevalets", arriere);
    } else if (legende == QStringLiteral("...3d...")) {
        elements(true);
        Cadre_Rotations()->show();
        CadreZoomPos()->show();
        Cadre_Zoom()->show();
        Cadre_Ctrl()->hide();
        cadreCla_->hide();
        active("Cde_Grille", false);
        montre("Cde_Touches", false);
        montre("Cde_Chevalets", false);
        afficheZoom(QStringLiteral("XZoom = "), V.Zoom3D);
        setLecturePosition("");
    } else if (legende == QStringLiteral("Clavier")) {
        cacheTousPanneaux();
        Cadre_Ctrl()->hide();
        Cadre_Zoom()->hide();
        CadreZoomPos()->hide();
        Cadre_Rotations()->hide();
        elements(false);
        if (crochetsApp().reselectionneTouche) crochetsApp().reselectionneTouche();
        placeCadreCla();
        cadreCla_->show();
        cadreCla_->raise();
    }
    // Every tab change ends with a redraw, even on a tab that no branch matches, where the strips
    // stay as they were.
    dessine();
}

void Zelmaro::retourneProfil() {
    Mnu_Retourne();
    // Zooming and centring work on an upright frame only.
    const bool droit = ProfilRetourne == 0;
    for (const char *nom : {"Cde_Zoomm", "Cde_Zoomp", "Cde_aucentre"})
        if (auto *b = findChild<QWidget *>(QString::fromLatin1(nom))) b->setVisible(droit);
}

void Zelmaro::basculePanneau(PanneauFlottant *p) {
    // A hidden panel is shown and a shown one is hidden; either way all panels are hidden first,
    // so at most one, or the bridge pair, is visible.
    const bool montrer = p->isHidden();
    QWidget *focus = QApplication::focusWidget();
    // Focus counts as inside a panel when it lies in the background but not in the tab control.
    const bool focusDansPanneau = focus && !focus->isHidden() && fond_->isAncestorOf(focus) && !tab_->isAncestorOf(focus);
    cacheTousPanneaux();
    // The keyboard follows: into the panel shown, back to the view from a panel hidden.
    if (!montrer) {
        // Focus goes back to the view only when the focused widget has just been hidden.
        if (focusDansPanneau && !focus->isVisible()) focusSurVue(*this);
        return;
    }
    // The drawing panel's picture is repainted before it appears.
    if (p == pDessin_) dessin_->IM_C(0)->update();
    auto place = [this](PanneauFlottant *x) {
        x->ajuste();
        x->show();
        x->raise();
    };
    place(p);
    if (p == pChevalets_) {
        place(pChanterelles_);
        // The two bridge panels stand side by side, never one over the other.
        const int droite = pChanterelles_->geometry().right() + 4;
        // The bridge panel moves to 4 pixels right of its companion, and only when it would
        // overlap it.
        if (pChevalets_->x() < droite) pChevalets_->move(droite, pChevalets_->y());
    }
    // The about picture stays above any panel.
    apropos_->raise();
    // Focus goes to the companion panel first, and to the bridge panel when the companion takes
    // none.
    if (p != pChevalets_ || !focusSurPanneau(pChanterelles_)) focusSurPanneau(p); // the left one first
}

// ---- ending ----------------------------------------------------------------

void Zelmaro::quitter() {
    // Stops here when the user cancels or a save fails.
    if (!autoriseAbandon({FichierVielle, FichierClavier, FichierChevalets})) return;
    if (recuperation_) recuperation_->efface(); // saved, or given up
    ecritRecents();
    // termine_ lets closeEvent skip the question afterwards.
    termine_ = true;
    hide();
    if (finProgramme) finProgramme();
}

void Zelmaro::closeEvent(QCloseEvent *e) {
    // After "Quitter" or an allowed session end the question has been answered.
    if (!termine_ && !abandonAccepte_ && !autoriseAbandon({FichierVielle, FichierClavier, FichierChevalets})) {
        // Ignoring the event keeps the window open.
        e->ignore();
        return;
    }
    // The same ending as quitter, except that finProgramme is not called; accepting lets the
    // window close.
    if (recuperation_) recuperation_->efface(); // saved, or given up
    ecritRecents();
    termine_ = true;
    e->accept();
}
