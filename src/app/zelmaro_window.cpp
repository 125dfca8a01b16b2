#include "app/zelmaro_window.h"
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
#include "files/string_file.h"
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
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>

namespace {

const char *const NomsDefauts[4] = {"Defaut.zlm", "Defaut.cla", "Defaut.che", "DEFAUT.3d"};
const char *const CleCheminInitial = "Chemin_initial";

std::string &dossierConceptionsForce() {
    static std::string d;
    return d;
}

QString q(const std::string &s) { return QString::fromStdString(s); }

bool finitParSeparateur(const std::string &s) { return !s.empty() && (s.back() == '/' || s.back() == '\\'); }

// A design file is always taken from the initial folder.
std::string racineInitiale(const std::string &chemin) { return D.CheminInitial + NomFichier(chemin); }

// Canonical form of a folder, for comparing where a file is being saved.
QString dossierCanonique(const QString &d) {
    QFileInfo fi(d);
    const QString c = fi.canonicalFilePath();
    return QDir::cleanPath(c.isEmpty() ? fi.absoluteFilePath() : c);
}

// The about picture: a painted card with the credits and the version.
QWidget *creeAPropos(QWidget *parent) {
    auto *w = new QLabel(parent);
    w->setObjectName(QStringLiteral("image1"));
    QPixmap pm(460, 250);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, pm.height());
        g.setColorAt(0, QColor(120, 72, 36));
        g.setColorAt(1, QColor(214, 170, 110));
        p.fillRect(pm.rect(), g);
        // A stylised hurdy-gurdy wheel.
        p.setPen(QPen(QColor(250, 236, 200), 3));
        p.drawEllipse(QPointF(370, 125), 55, 55);
        p.drawEllipse(QPointF(370, 125), 8, 8);
        for (int i = 0; i < 8; ++i) {
            const double a = i * 3.14159265358979 / 4;
            p.drawLine(QPointF(370 + 10 * std::cos(a), 125 + 10 * std::sin(a)),
                       QPointF(370 + 53 * std::cos(a), 125 + 53 * std::sin(a)));
        }
        QFont f = p.font();
        f.setPointSize(30);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(255, 248, 230));
        p.drawText(QRect(20, 40, 300, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZELMARO"));
        f.setPointSize(12);
        f.setBold(false);
        p.setFont(f);
        p.drawText(QRect(22, 100, 300, 30), Qt::AlignLeft,
                   QCoreApplication::translate("Zelmaro", "Conception de vielles à roue"));
    }
    w->setPixmap(pm);
    w->setFixedSize(pm.size());
    w->setFrameShape(QFrame::Box);
    auto *credits = new QLabel(
        QCoreApplication::translate("Zelmaro", "Dessin et calcul des vielles à roue,\npour les luthiers"), w);
    credits->setObjectName(QStringLiteral("Label_credits"));
    credits->setStyleSheet(QStringLiteral("color: #fff8e6;"));
    credits->setGeometry(22, 150, 300, 44);
    auto *version =
        new QLabel(QCoreApplication::translate("Zelmaro", "Version %1").arg(QStringLiteral("0.1")), w);
    version->setObjectName(QStringLiteral("Label_version"));
    version->setStyleSheet(QStringLiteral("color: #fff8e6;"));
    version->setGeometry(22, 210, 200, 24);
    return w;
}

} // namespace

// The built-in default files live in a static library: their resource must be
// registered by hand.
static void initDefauts() {
    static const bool fait = [] {
        Q_INIT_RESOURCE(zelmaro_data);
        return true;
    }();
    (void)fait;
}

QString legendeErreur(int numero) {
    return QCoreApplication::translate("Zelmaro", "**************ERREUR********  %1").arg(numero);
}

namespace {
// "Impossible d'ouvrir « Essai.zlm » : disque plein.": the file and the reason
// of a failed load or save.
QString texteEchec(const char *modele, int numero, const EchecFichier &e) {
    const QString raison = e.raison.empty() ? traduitTexte(texteErreur(numero)) : q(e.raison);
    const QString nom = e.chemin.empty() ? q(NomFichier(D.CheminVielle)) : q(NomFichier(e.chemin));
    return QCoreApplication::translate("Zelmaro", modele).arg(nom, raison);
}

// A failed load: the error number in the caption, the file and the reason in
// the status bar, which keeps them until the next message.
void montreEchecOuverture(QMainWindow &w, int numero, const EchecFichier &e) {
    w.setWindowTitle(legendeErreur(numero));
    w.statusBar()->showMessage(
        texteEchec(QT_TRANSLATE_NOOP("Zelmaro", "Impossible d'ouvrir \xC2\xAB %1 \xC2\xBB : %2."), numero, e));
}
} // namespace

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
    fond_->installEventFilter(this);

    // Tool strips first: they sit behind the tab control.
    static const char *const nomsBandes[4] = {"CadreZoomPos", "Cadre_Zoom", "Cadre_Ctrl", "Cadre_Rotations"};
    for (int i = 0; i < 4; ++i) {
        bandes_[i] = new QFrame(fond_);
        bandes_[i]->setObjectName(QString::fromLatin1(nomsBandes[i]));
        bandes_[i]->setFrameShape(QFrame::StyledPanel);
        auto *l = new QHBoxLayout(bandes_[i]);
        l->setContentsMargins(4, twips(100) + 1, 4, 1);
        l->setSpacing(4);
    }
    bandes_[3]->hide();

    tab_ = new QTabWidget(fond_);
    tab_->setObjectName(QStringLiteral("SSTab1"));
    static const char *const legendes[8] = {
        QT_TRANSLATE_NOOP("Zelmaro", "Dessus"),        QT_TRANSLATE_NOOP("Zelmaro", "Profil"),
        QT_TRANSLATE_NOOP("Zelmaro", "Arrière"),       QT_TRANSLATE_NOOP("Zelmaro", "...3d..."),
        QT_TRANSLATE_NOOP("Zelmaro", "Mise en pages"), QT_TRANSLATE_NOOP("Zelmaro", "Clavier"),
        QT_TRANSLATE_NOOP("Zelmaro", "Prédécoupe"),    QT_TRANSLATE_NOOP("Zelmaro", "Mécaniques")};
    for (int i = 0; i < 8; ++i) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("Onglet%1").arg(i));
        const bool vueVisible = i <= 3 || i == OngletClavier;
        if (vueVisible) vues_[i] = creeVueOnglet(i, page);
        tab_->addTab(page, QCoreApplication::translate("Zelmaro", legendes[i]));
        tab_->tabBar()->setTabData(i,
                                   QString::fromUtf8(legendes[i])); // the French caption, whatever is shown
    }
    for (int i : {7, 6, 4}) tab_->setTabVisible(i, false);
    connect(tab_, &QTabWidget::currentChanged, this, &Zelmaro::changeOnglet);
    setRafraichit([this](int onglet) {
        if (onglet >= 0 && onglet < 8 && vues_[onglet]) vues_[onglet]->update();
    });

    construitPanneaux();
    historique_ = new Historique([this](const Design &etat) { restaure(etat); }, this);
    historique_->changement = [this] {
        abandonAccepte_ = false;
        if (!roueMauvaise()) legende();
        if (recuperation_) recuperation_->modification();
    };
    gardeFinDeSession(this, [this] {
        abandonAccepte_ = autoriseAbandon({FichierVielle, FichierClavier, FichierChevalets});
        return abandonAccepte_;
    });
    construitMenus();

    apropos_ = creeAPropos(fond_);
    apropos_->installEventFilter(this);
    for (QObject *c : apropos_->children())
        if (c->isWidgetType()) c->installEventFilter(this);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(2000);
    connect(timer1_, &QTimer::timeout, this, [this] {
        const int o = tab_->currentIndex();
        if (o >= OngletDessus && o <= OngletArriere && crochetsApp().clignoteFocus) crochetsApp().clignoteFocus(o);
    });
    timer3_ = new QTimer(this);
    timer3_->setObjectName(QStringLiteral("Timer3"));
    timer3_->setInterval(5000);
    timer3_->setSingleShot(true);
    connect(timer3_, &QTimer::timeout, this, &Zelmaro::cacheAPropos);

    cableSousSystemes(*this);
    // A burst of changes is followed by one computation of the derived design,
    // on the next turn of the event loop, whatever tab is shown and whether or
    // not the change redrew anything.
    setSignaleModification([this] {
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

QWidget *Zelmaro::vue(int onglet) const { return onglet >= 0 && onglet < 8 ? vues_[onglet] : nullptr; }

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
    dessin_->demandeEnregistrement = [this](const std::string &f, const std::string &p) {
        return demandeEnregistrement(f, p);
    };
    dessin_->signaleErreur = [this](int r) { afficheErreur(r); };

    cadreCla_ = new QFrame(fond_);
    cadreCla_->setObjectName(QStringLiteral("Cadre_Cla"));
    cadreCla_->setFrameShape(QFrame::StyledPanel);
    cadreCla_->setAutoFillBackground(true);
    auto *lc = new QVBoxLayout(cadreCla_);
    lc->setContentsMargins(0, 0, 0, 0);
    defilementCla_ = new QScrollArea(cadreCla_);
    defilementCla_->setObjectName(QStringLiteral("Cadre_Cla_defilement"));
    defilementCla_->setFrameShape(QFrame::NoFrame);
    defilementCla_->setWidgetResizable(true);
    contenuCla_ = new QWidget;
    contenuCla_->setObjectName(QStringLiteral("Cadre_Cla_contenu"));
    new QVBoxLayout(contenuCla_);
    defilementCla_->setWidget(contenuCla_);
    lc->addWidget(defilementCla_);
    cadreCla_->hide();
}

void Zelmaro::construitMenus() {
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
    sepRecents_ = mFichier_->addSeparator();
    ajoute(mFichier_, "Mnu_Quitter", QT_TRANSLATE_NOOP("Zelmaro", "&Quitter"), &Zelmaro::quitter)
        ->setShortcuts(touchesStandard(QKeySequence::Quit));
    majMenuRecents();

    mEdition_ = menuBar()->addMenu(QCoreApplication::translate("Zelmaro", "&Edition"));
    mEdition_->setObjectName(QStringLiteral("Mnu_Edition"));
    mEdition_->addAction(historique_->actionAnnuler());
    mEdition_->addAction(historique_->actionRetablir());

    mElements_ = menuBar()->addMenu(QCoreApplication::translate("Zelmaro", "E&léments"));
    mElements_->setObjectName(QStringLiteral("Mnu_Elements"));
    struct Item {
        const char *nom, *texte;
        PanneauFlottant *p;
    };
    for (const Item &it : {Item{"Mnu_Flasques", QT_TRANSLATE_NOOP("Zelmaro", "C&lavier"), pFlasques_},
                           Item{"Mnu_AxeRoue", QT_TRANSLATE_NOOP("Zelmaro", "&Axe_Roue"), pAxeRoue_},
                           Item{"Mnu_Chevalets", QT_TRANSLATE_NOOP("Zelmaro", "C&hevalets"), pChevalets_},
                           Item{"Mnu_Crosse", QT_TRANSLATE_NOOP("Zelmaro", "C&rosse"), pCrosse_},
                           Item{"Mnu_Coque", QT_TRANSLATE_NOOP("Zelmaro", "Co&que"), pCoque_},
                           Item{"Mnu_Dessin", QT_TRANSLATE_NOOP("Zelmaro", "&Dessin"), pDessin_}}) {
        QAction *a = mElements_->addAction(QCoreApplication::translate("Zelmaro", it.texte));
        a->setObjectName(QString::fromLatin1(it.nom));
        PanneauFlottant *p = it.p;
        connect(a, &QAction::triggered, this, [this, p] { basculePanneau(p); });
    }

    mPreferences_ = menuBar()->addMenu(QCoreApplication::translate("Zelmaro", "&Préférences"));
    mPreferences_->setObjectName(QStringLiteral("Mnu_Preferences"));

    // Mirrors the profile left to right; offered only while the profile is shown.
    QAction *retourne = menuBar()->addAction(QCoreApplication::translate("Zelmaro", "&Retourner"));
    retourne->setObjectName(QStringLiteral("Mnu_Retourne"));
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
        a->setObjectName(QString()); // may be the action being triggered: delete later
        a->deleteLater();
    }
    actionsRecents_.clear();
    for (int k = 1; k <= recents_.nombre(); ++k) {
        auto *a = new QAction(q(recents_.item(k).legende), mFichier_);
        a->setObjectName(QStringLiteral("Mnu_recent%1").arg(k));
        a->setData(q(recents_.item(k).chemin));
        connect(a, &QAction::triggered, this, [this, k] { choisitRecent(k); });
        mFichier_->insertAction(sepRecents_, a);
        actionsRecents_.push_back(a);
    }
}

// ---- folders and settings --------------------------------------------------

void Zelmaro::setDossierConceptions(const std::string &dossier) { dossierConceptionsForce() = dossier; }

std::string Zelmaro::dossierConceptions() {
    if (!dossierConceptionsForce().empty()) return dossierConceptionsForce();
    QString base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return (QDir(base).filePath(QStringLiteral("Zelmaro")) + QLatin1Char('/')).toStdString();
}

bool Zelmaro::amorceDossier(const std::string &dossier, std::string *raison) {
    initDefauts();
    QDir d(q(dossier));
    auto echec = [raison](const std::string &r) {
        if (raison) *raison = r;
        return false;
    };
    if (!d.mkpath(QStringLiteral(".")))
        return echec(QCoreApplication::translate("Zelmaro", "le répertoire n'a pas pu être créé").toStdString());
    bool ok = true;
    for (const char *nom : NomsDefauts) {
        const QString source = QStringLiteral(":/defaults/") + QString::fromLatin1(nom);
        const QString cible = d.filePath(QString::fromLatin1(nom));
        if (!QFile::exists(source) || QFile::exists(cible)) continue;
        QFile f(source);
        if (!f.copy(cible)) {
            ok = echec((QFileInfo(d.path()).isWritable()
                            ? QCoreApplication::translate("Zelmaro", "l'écriture de %1 a échoué (%2)")
                                  .arg(QString::fromLatin1(nom), f.errorString())
                            : QCoreApplication::translate("Zelmaro",
                                                          "vous n'avez pas le droit d'écrire dans ce répertoire"))
                           .toStdString());
            continue;
        }
        // Copies of built-in files come out read-only.
        QFile::setPermissions(cible, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return ok;
}

void Zelmaro::ecritRecents() { recents_.ecrit(reglages_); }

void Zelmaro::nouveauChemin() {
    timer1_->stop();
    std::string propose = D.CheminInitial;
    if (propose.empty() || !QDir(q(propose)).exists()) propose = dossierConceptions();
    if (auto choisi = dialogues_.nouveauChemin(propose)) {
        std::string chemin = *choisi;
        if (!finitParSeparateur(chemin)) chemin += '/';
        // The confirmed folder, and only that one, receives the default files it
        // lacks, so that the next start finds a design there. It is kept only
        // then: a folder without a design would fail the next start anyway.
        std::string raison;
        if (amorceDossier(chemin, &raison))
            reglages_.ecrit(SectionDemarrage, CleCheminInitial, chemin);
        else
            dialogues_.information(QCoreApplication::translate(
                                       "Zelmaro",
                                       "Les fichiers de départ de ZELMARO n'ont pas pu être copiés dans "
                                       "le répertoire %1 : %2. Choisissez un répertoire où vous pouvez écrire.")
                                       .arg(q(chemin), q(raison))
                                       .toStdString());
    }
    // The window closes (writing the recent list) and the program ends; the new
    // folder takes effect at the next start.
    ecritRecents();
    termine_ = true;
    hide();
}

// ---- start-up --------------------------------------------------------------

bool Zelmaro::demarre() {
    try {
        D.CheminInitial = reglages_.lit(SectionDemarrage, CleCheminInitial);
        if (D.CheminInitial.empty()) {
            nouveauChemin();
            return false;
        }
        if (!finitParSeparateur(D.CheminInitial)) D.CheminInitial += '/';
        const QDir dossier(q(D.CheminInitial));
        bool utilisable = dossier.exists();
        for (int i = 0; i < 3 && utilisable; ++i) utilisable = dossier.exists(QString::fromLatin1(NomsDefauts[i]));
        if (!utilisable) {
            nouveauChemin();
            return false;
        }
        dessin_->setDossier(D.CheminInitial);

        apropos_->raise();
        for (QFrame *b : bandes_) b->lower();
        for (int i : {7, 6, 4}) tab_->setTabVisible(i, false);

        V.EpTrait = V.EpTrait2 = 1;
        dessin_->choisitElement(0);
        D.NbPtsCrosseAvant = 2;
        D.Chargement = 1;

        for (PanneauFlottant *p : {pDessin_, pFlasques_, pCoque_, pAxeRoue_, pCrosse_}) p->move(twips(60), hautPanneaux());

        V.PtCourantD = 1, V.TypeCourantD = "Pt";
        V.PtCourantP = 1, V.TypeCourantP = "Pt";
        V.PtCourantA = 1, V.TypeCourantA = "D\xC3\xA9p";
        D.FacteurBezier = 4;
        V.ZoomD = 0.4, V.Zoom3D = 0.4, V.ZoomP = 0.4, V.ZoomA = 0.75;
        setLectureZoomTexte("DZoom = 0.5");

        const std::string defaut = D.CheminInitial + "Defaut.zlm";
        D.CheminVielle = defaut;
        recents_.lit(reglages_);
        const bool premier = recents_.item(1).chemin.empty();
        if (premier) recents_.setItem(1, {"&1 Defaut.zlm", defaut});
        else D.CheminVielle = recents_.item(1).chemin;
        majMenuRecents();

        if (crochetsApp().prepareControles) crochetsApp().prepareControles();

        dessin_->chargeFichier(QStringLiteral("DEFAUT.3d"));
        dessin_->rafraichitFichiers();

        // A copy left by a run that ended without saving is offered before the design opens.
        const auto reprise = recuperation_ ? recuperation_->proposeAuDemarrage(dialogues_) : std::nullopt;
        if (!OuvrirDefauts(premier)) {
            nouveauChemin();
            return false;
        }
        if (reprise) ouvreRecuperation(*reprise);
        timer1_->start();
        montreAPropos();
        return true;
    } catch (...) {
        nouveauChemin();
        return false;
    }
}

void Zelmaro::restaure(const Design &avant) {
    D = avant;
    nouvelleConception(); // a whole state put back: what it holds is all inputs
    // Every control that shows a parameter reads it again, without redrawing.
    const double chargement = D.Chargement;
    D.Chargement = 1;
    for (int i = 0; i < ParamCount; ++i) setParamRange(paramAt(i), paramMin(paramAt(i)), paramMax(paramAt(i)));
    if (crochetsApp().rafraichitPanneaux) crochetsApp().rafraichitPanneaux();
    dessin_->relit();
    D.Chargement = chargement;
}

// Loads CheminVielle, then its keyboard and its bridge files. With `lieDefauts`
// the instrument is bound to the default keyboard and bridge files of the initial
// folder: in the file when it can be written, in memory in any case.
int Zelmaro::chaineDemarrage(bool lieDefauts, bool ecritLiens) {
    D.Chargement = 1;
    if (!lieDefauts) return OuvrirVielleComplete(D.CheminVielle);
    const std::string clavier = D.CheminInitial + "Defaut.cla", chevalets = D.CheminInitial + "Defaut.che";
    // A read-only default file keeps its old links on disk; that is not fatal.
    if (ecritLiens) (void)EcritLiensVielle(racineInitiale(D.CheminVielle), clavier, chevalets);
    const Design avant = D;
    const EtatVues vuesAvant = V;
    int r = OuvrirVielle(D.CheminVielle);
    if (r == 0) r = OuvrirClavier(clavier);
    if (r == 0) r = ouvrirChevalets(chevalets);
    if (r != 0) {
        V = vuesAvant;
        restaure(avant);
    }
    D.Chargement = 1;
    return r;
}

bool Zelmaro::OuvrirDefauts(bool premierDemarrage) {
    D.NbPts = 0;
    misePageFixe();
    int r = chaineDemarrage(premierDemarrage, premierDemarrage);
    int erreurRepli = 0;
    EchecFichier echecRepli; // what failed, shown once the default design is open
    if (r != 0) {
        echecRepli = dernierEchec();
        // A moved or damaged recent design must not lock the program out: open the
        // default design with the default links instead, and say so in the caption.
        if (NomFichier(D.CheminVielle) == "Defaut.zlm") return false;
        D.CheminVielle = D.CheminInitial + "Defaut.zlm";
        if (chaineDemarrage(true, false) != 0) return false;
        erreurRepli = r;
    }
    D.Chargement = 0;
    const std::string cordes = chargeCordes();
    garde_.memorise();
    legende(); // before the wheel computation, which may replace it by its warning
    if (crochetsApp().apresChargementVielle) crochetsApp().apresChargementVielle();
    if (crochetsApp().selectionneTouche) crochetsApp().selectionneTouche(0);
    if (crochetsApp().calculRoueAxe) crochetsApp().calculRoueAxe();
    D.Chargement = 2;
    chargementTermine();
    if (erreurRepli != 0) montreEchecOuverture(*this, erreurRepli, echecRepli);
    if (!cordes.empty()) dialogues_.information(cordes);
    return true;
}

// ---- layout ----------------------------------------------------------------

// The panels float 280 twips below the top of the window, or just below the tab
// captions when these are taller, so that a panel never hides a tab.
int Zelmaro::hautPanneaux() const { return std::max(twips(280), tab_->tabBar()->sizeHint().height() + 2); }

int Zelmaro::hauteurBande() const { return twips(500) + 2; }

// The strips run left to right and wrap onto a new row where the window is too
// narrow. Cadre_Ctrl and Cadre_Rotations, never shown together, share a place as
// wide as the wider of them, so that the rows stay the same from tab to tab.
int Zelmaro::placeBandes(int haut, bool place) {
    const int h = hauteurBande(), largeur = std::max(1, fond_->width());
    auto large = [largeur](QFrame *b) { return std::min(largeur, std::max(120, b->sizeHint().width())); };
    const int w[3] = {large(bandes_[0]), large(bandes_[1]), std::max(large(bandes_[2]), large(bandes_[3]))};
    int x = 0, rang = 0;
    for (int i = 0; i < 3; ++i) {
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
    int haut = twips(4800);
    if (QWidget *vue = vues_[OngletClavier]) {
        if (vue->layout()) vue->layout()->activate();
        if (auto *kw = dynamic_cast<KeyboardWidget *>(vue)) {
            QWidget *cadre = kw->toile()->parentWidget();
            haut = std::max(haut, cadre->mapTo(fond_, QPoint(0, cadre->height())).y());
        }
        if (auto *pan = vue->findChild<QScrollBar *>(QString::fromLatin1(paramInfo(Param::DefC_IM).name)))
            haut += pan->sizeHint().height() + (vue->layout() ? vue->layout()->spacing() : 0);
        haut += 4;
    }
    const int cadre = 2 * cadreCla_->frameWidth();
    const QSize voulu = contenuCla_->sizeHint() + QSize(cadre, cadre);
    const int place = std::max(60, tab_->height() - 4 - haut);
    int largeur = voulu.width();
    if (voulu.height() > place) largeur += defilementCla_->verticalScrollBar()->sizeHint().width();
    largeur = std::min(largeur, tab_->width() - 8);
    cadreCla_->setGeometry((tab_->width() - largeur) / 2, haut, largeur, std::min(voulu.height(), place));
}

void Zelmaro::misePageFixe() {
    pChevalets_->move(twips(2820), hautPanneaux());
    pChanterelles_->move(twips(60), hautPanneaux());
    const int tw = static_cast<int>(0.992 * width());
    const int th = static_cast<int>(0.885 * height()) - (placeBandes(0, false) - 1) * hauteurBande();
    tab_->setGeometry(0, 0, tw, th);
    cadreCla_->move(cadreCla_->x(), twips(4800));
    const int W = static_cast<int>(0.995 * tw), H = static_cast<int>(0.965 * th);
    for (QWidget *v : vues_)
        if (v) v->setGeometry(0, 0, W, H);
    placeBandes(static_cast<int>(0.99 * th));
}

void Zelmaro::miseEnPage() {
    apropos_->move((fond_->width() - apropos_->width()) / 2, (fond_->height() - apropos_->height()) / 2);
    if (fond_->height() <= 0) return; // minimised: nothing moves
    const int rangs = placeBandes(0, false);
    const int th = fond_->height() - twips(400) - (rangs - 1) * hauteurBande(), tw = width() - twips(100);
    if (th <= 0 || tw <= 0) return;
    tab_->setGeometry(0, 0, tw, th);
    const int W = tw - twips(60), H = th - twips(300);
    placeBandes(th - twips(100));
    for (QWidget *v : vues_)
        if (v && W > 0 && H > 0) v->setGeometry(0, 0, W, H);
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
    const double z = Arrondi(zoom, 2);
    setLectureZoomTexte((prefixe + q(FormatDouble(z))).toStdString());
}

void Zelmaro::cacheTousPanneaux() {
    for (PanneauFlottant *p : {pFlasques_, pAxeRoue_, pChevalets_, pChanterelles_, pCrosse_, pCoque_, pDessin_})
        p->hide();
    if (auto *w = fond_->findChild<QWidget *>(QStringLiteral("Cadre_DessinChevalets"))) w->hide();
}

void Zelmaro::changeOnglet(int index) {
    V.OngletCourant = index;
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
    const bool montrer = p->isHidden();
    QWidget *focus = QApplication::focusWidget();
    const bool focusDansPanneau = focus && !focus->isHidden() && fond_->isAncestorOf(focus) && !tab_->isAncestorOf(focus);
    cacheTousPanneaux();
    // The keyboard follows: into the panel shown, back to the view from a panel hidden.
    if (!montrer) {
        if (focusDansPanneau && !focus->isVisible()) focusSurVue(*this);
        return;
    }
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
        if (pChevalets_->x() < droite) pChevalets_->move(droite, pChevalets_->y());
    }
    apropos_->raise();
    if (p != pChevalets_ || !focusSurPanneau(pChanterelles_)) focusSurPanneau(p); // the left one first
}

void Zelmaro::cacheAPropos() {
    timer3_->stop();
    apropos_->hide();
}

void Zelmaro::montreAPropos() {
    apropos_->move((fond_->width() - apropos_->width()) / 2, (fond_->height() - apropos_->height()) / 2);
    apropos_->show();
    apropos_->raise();
    timer3_->start();
}

// ---- caption, errors, recent list -----------------------------------------

void Zelmaro::legende() {
    // A '*' after each file whose content differs from what was last loaded or saved.
    auto nom = [this](const std::string &chemin, FichierConception f) {
        return q(NomFichier(chemin)) + (garde_.modifie(f) ? QStringLiteral("*") : QString());
    };
    setWindowTitle(
        QCoreApplication::translate("Zelmaro", "VIELLE: ") + nom(D.CheminVielle, FichierVielle) +
        QCoreApplication::translate("Zelmaro", "   CLAVIER: ") + nom(D.CheminClavier, FichierClavier) +
        QCoreApplication::translate("Zelmaro", "  CHEVALETS: ") + nom(D.CheminChevalets, FichierChevalets));
}

void Zelmaro::afficheErreur(int numero) { montreEchecOuverture(*this, numero, dernierEchec()); }

// A failed save: the caption gives the number; the message and the status bar
// say which file and why (for a refused value: which value and what it may be).
void Zelmaro::signaleRefus(int numero) {
    setWindowTitle(legendeErreur(numero));
    const QString message =
        texteEchec(QT_TRANSLATE_NOOP("Zelmaro", "Impossible d'enregistrer \xC2\xAB %1 \xC2\xBB : %2."),
                   numero, dernierEchec());
    statusBar()->showMessage(message);
    dialogues_.information(message.toStdString());
}

void Zelmaro::AjouteRecent() {
    recents_.AjouteRecent(D.CheminVielle);
    majMenuRecents();
}

void Zelmaro::RecentEnTete(int k) {
    recents_.RecentEnTete(k);
    majMenuRecents();
}

// ---- design-file commands --------------------------------------------------

std::optional<std::string> Zelmaro::demandeEnregistrement(const std::string &filtre, const std::string &proposition) {
    return demandeFichier(false, filtre, proposition);
}

// Every load re-roots a file in the initial folder, and a file saved elsewhere
// could never be opened again: the dialogs open there and only take a file there.
std::optional<std::string> Zelmaro::demandeFichier(bool ouvrir, const std::string &filtre,
                                                   const std::string &proposition) {
    std::string propose = proposition;
    const QString initial = dossierCanonique(q(D.CheminInitial));
    for (;;) {
        const DemandeFichier d{filtre, D.CheminInitial, propose};
        auto choisi = ouvrir ? dialogues_.ouvrirFichier(d) : dialogues_.enregistrerFichier(d);
        if (!choisi) return std::nullopt;
        if (dossierCanonique(QFileInfo(q(*choisi)).absolutePath()) == initial) return choisi;
        if (ouvrir)
            dialogues_.information(QCoreApplication::translate(
                                       "Zelmaro",
                                       "%1 est dans un autre répertoire. ZELMARO n'ouvre que les fichiers du "
                                       "répertoire %2 : copiez-y la conception (fichiers .zlm, .cla et "
                                       ".che), puis ouvrez-la de nouveau.")
                                       .arg(q(NomFichier(*choisi)), q(D.CheminInitial))
                                       .toStdString());
        else
            dialogues_.information(
                QCoreApplication::translate("Zelmaro", "Les fichiers de ZELMARO doivent \xC3\xAAtre "
                                                       "enregistr\xC3\xA9s dans le r\xC3\xA9pertoire %1")
                    .arg(q(D.CheminInitial))
                    .toStdString());
        propose = NomFichier(*choisi);
    }
}

// What the loaded files hold is the new saved state; no undo reaches across a load.
void Zelmaro::chargementTermine() {
    // A file whose stored derived values differ from the computed ones opens
    // with the computed ones and unmodified: its inputs are what was read.
    calculeConception();
    garde_.memorise();
    historique_->efface();
    if (!roueMauvaise()) legende();
    if (recuperation_) recuperation_->etatEnregistre();
}

bool Zelmaro::autoriseAbandon(std::initializer_list<FichierConception> fichiers) {
    historique_->termineGeste();
    return garde_.autorise(fichiers, dialogues_, [this](FichierConception f) {
        if (f == FichierVielle) enregistrerVielle();
        else if (f == FichierClavier) enregistrerClavier();
        else enregistrerChevalets();
    });
}

// The instrument, its keyboard and its bridges. All or nothing: a failure leaves
// the design, the paths and the recent list as they were, and shows the error.
int Zelmaro::chaineVielle(const std::string &chemin) {
    D.Chargement = 1;
    // An instrument opens on the top view, with no configuration file selected.
    tab_->setCurrentIndex(OngletDessus);
    dessin_->effaceSelectionFichier();
    // The caption comes before the wheel computation, which may replace it by its warning.
    const int r = chargeConception(chemin, [this] {
        garde_.memorise();
        legende();
    });
    if (r != 0) {
        afficheErreur(r);
        return r;
    }
    dessin_->effaceSelectionFichier();
    chargementTermine();
    if (!avertissementCordes().empty()) dialogues_.information(avertissementCordes());
    return 0;
}

void Zelmaro::ouvrirVielle() {
    if (!autoriseAbandon({FichierVielle, FichierClavier, FichierChevalets})) return;
    const auto choisi =
        demandeFichier(true, QT_TRANSLATE_NOOP("Zelmaro", "Vielle (*.zlm)|*.zlm"), D.CheminVielle);
    if (!choisi) return;
    if (chaineVielle(*choisi) != 0) return;
    recents_.AjouteRecent(*choisi);
    majMenuRecents();
    activateWindow();
    dessine();
    focusSurVue(*this);
}

void Zelmaro::choisitRecent(int k) {
    if (k < 1 || k > recents_.nombre()) return;
    if (!autoriseAbandon({FichierVielle, FichierClavier, FichierChevalets})) return;
    if (chaineVielle(recents_.item(k).chemin) != 0) return;
    RecentEnTete(k);
    if (crochetsApp().centreVue) crochetsApp().centreVue();
    dessine();
    focusSurVue(*this);
}

// What differs between saving an instrument, a keyboard and a bridge file.
struct GenreFichier {
    const char *defaut;  // the default file, never overwritten
    const char *filtre;  // filter of the save-as dialog
    std::string Design::*chemin;
    FichierConception fichier;
    int (*enreg)();
    int (*enregSous)(const std::string &);
    bool recent; // a save-as of an instrument enters the recent list
};

namespace {
const GenreFichier kVielle{"Defaut.zlm",
                           QT_TRANSLATE_NOOP("Zelmaro", "Vielle (*.zlm)|*.zlm"),
                           &Design::CheminVielle,
                           FichierVielle,
                           static_cast<int (*)()>(&EnregVielle),
                           static_cast<int (*)(const std::string &)>(&EnregVielle),
                           true};
const GenreFichier kClavier{"Defaut.cla",
                            QT_TRANSLATE_NOOP("Zelmaro", "Clavier (*.cla)|*.cla"),
                            &Design::CheminClavier,
                            FichierClavier,
                            static_cast<int (*)()>(&EnregClavier),
                            static_cast<int (*)(const std::string &)>(&EnregClavier),
                            false};
const GenreFichier kChevalets{"Defaut.che",
                              QT_TRANSLATE_NOOP("Zelmaro", "Chevalets (*.che)|*.che"),
                              &Design::CheminChevalets,
                              FichierChevalets,
                              static_cast<int (*)()>(&EnregChevalets),
                              static_cast<int (*)(const std::string &)>(&EnregChevalets),
                              false};

// The string settings go beside the instrument just written. When they cannot,
// the instrument stays marked unsaved: what is on disk is not the whole design.
bool enregistreCordes(Dialogues &dialogues, QStatusBar *barre) {
    EcritureCordes compte;
    const bool ecrit = ecritCordes(D.CheminVielle, D.Cordes, &compte) == 0;
    const QString fichier = q(NomFichier(cheminCordes(D.CheminVielle)));
    if (!compte.misDeCote.empty())
        dialogues.information(QCoreApplication::translate("Zelmaro",
                                                          "Le fichier %1, illisible, est gard\xC3\xA9 sous le nom %2.")
                                  .arg(fichier, q(NomFichier(compte.misDeCote)))
                                  .toStdString());
    if (ecrit) return true;
    const QString message =
        QCoreApplication::translate("Zelmaro", "Impossible d'enregistrer \xC2\xAB %1 \xC2\xBB : %2.")
            .arg(fichier, q(compte.raison));
    barre->showMessage(message);
    dialogues.information(message.toStdString());
    return false;
}

std::string refus(const GenreFichier &g) {
    return QCoreApplication::translate(
               "Zelmaro", "%1 ne peut \xC3\xAAtre modifi\xC3\xA9, enregistrer sous un nom diff\xC3\xA9rent")
        .arg(QString::fromLatin1(g.defaut))
        .toStdString();
}

// The name the save-as dialog proposes: the current file, unless it is the
// default file, which cannot be saved; then "Defaut (2).che" beside it (or the
// first such number not taken).
std::string nomPropose(const GenreFichier &g, const std::string &chemin) {
    if (NomFichier(chemin) != g.defaut) return chemin;
    const std::size_t sep = chemin.find_last_of("/\\");
    const std::string dossier = sep == std::string::npos ? D.CheminInitial : chemin.substr(0, sep + 1);
    const std::string nom(g.defaut);
    const std::size_t point = nom.rfind('.');
    for (int n = 2;; ++n) {
        const std::string p =
            dossier + nom.substr(0, point) + " (" + std::to_string(n) + ")" + nom.substr(point);
        if (!QFileInfo::exists(q(p))) return p;
    }
}
} // namespace

// The saved file is the new reference of its '*'; the stack is clean once nothing is left unsaved.
void Zelmaro::apresEnregistrement(const GenreFichier &g) {
    historique_->recale();
    garde_.memorise(g.fichier);
    if (!garde_.modifie()) historique_->pile().setClean();
    legende();
    if (recuperation_) recuperation_->etatEnregistre();
}

void Zelmaro::enregistre(const GenreFichier &g) {
    historique_->termineGeste(); // what was changed before the save is a step of its own
    if (NomFichier(D.*g.chemin) == g.defaut) {
        dialogues_.information(refus(g));
        enregistreSous(g);
        return;
    }
    // The file's own precision, and what follows from it, only once the save
    // goes ahead: no step of its own (the save makes the result the history's
    // starting point).
    prepareEnregistrement();
    historique_->recale(); // even when the write fails
    if (const int r = g.enreg(); r != 0) {
        signaleRefus(r);
        return;
    }
    if (g.fichier == FichierVielle && !enregistreCordes(dialogues_, statusBar())) return;
    apresEnregistrement(g);
}

void Zelmaro::enregistreSous(const GenreFichier &g) {
    historique_->termineGeste();
    for (;;) {
        const auto choisi = demandeEnregistrement(g.filtre, nomPropose(g, D.*g.chemin));
        if (!choisi) return; // a cancelled save changes nothing
        if (NomFichier(*choisi) == g.defaut) {
            dialogues_.information(refus(g)); // and the dialog again
            continue;
        }
        // An instrument names its keyboard and bridge files in a field of 50
        // characters: a name it cannot hold would make every later save of the
        // instrument fail. Refused here, before anything is written.
        if (const NomLien n = g.fichier == FichierVielle ? NomLien::Admis : verifieNomLien(*choisi);
            n != NomLien::Admis) {
            const QString nom = q(NomFichier(*choisi));
            dialogues_.information(
                (n == NomLien::TropLong
                     ? QCoreApplication::translate("Zelmaro", "Le nom \xC2\xAB %1 \xC2\xBB d\xC3\xA9passe %2 "
                                                              "caract\xC3\xA8res ; choisissez un nom plus court.")
                           .arg(nom, QString::number(50))
                     : QCoreApplication::translate("Zelmaro", "Le nom \xC2\xAB %1 \xC2\xBB contient un "
                                                              "caract\xC3\xA8re qu'un fichier de vielle ne peut "
                                                              "pas garder ; choisissez un autre nom.")
                           .arg(nom))
                    .toStdString());
            continue;
        }
        prepareEnregistrement();
        historique_->recale(); // even when the write fails
        if (const int r = g.enregSous(*choisi); r != 0) {
            signaleRefus(r);
            return;
        }
        if (g.fichier == FichierVielle && !enregistreCordes(dialogues_, statusBar())) return;
        apresEnregistrement(g);
        if (g.recent) AjouteRecent();
        return;
    }
}

void Zelmaro::enregistrerVielle() { enregistre(kVielle); }
void Zelmaro::enregistrerVielleSous() { enregistreSous(kVielle); }
void Zelmaro::enregistrerClavier() { enregistre(kClavier); }
void Zelmaro::enregistrerClavierSous() { enregistreSous(kClavier); }
void Zelmaro::enregistrerChevalets() { enregistre(kChevalets); }
void Zelmaro::enregistrerChevaletsSous() { enregistreSous(kChevalets); }

// Opening a keyboard or a bridge file alone: the file, then key 0 and a redraw.
void Zelmaro::ouvreSeul(FichierConception fichier, const char *filtre, const std::string &propose,
                        int (*ouvre)(const std::string &)) {
    if (!autoriseAbandon({fichier})) return;
    const auto choisi = demandeFichier(true, filtre, propose);
    if (!choisi) return;
    D.Chargement = 1;
    const int r = ouvre(*choisi);
    D.Chargement = 0; // on every path, failed loads included
    if (r != 0) {
        afficheErreur(r);
        return;
    }
    if (fichier == FichierClavier && !messageTemperament().empty()) dialogues_.information(messageTemperament());
    if (crochetsApp().selectionneTouche) crochetsApp().selectionneTouche(0);
    // The instrument's wheel cover follows the strings' slope, which a keyboard
    // brings: what changes there is a change of the instrument and is marked.
    calculeConception();
    garde_.memorise(fichier);
    historique_->efface();
    legende();
    if (recuperation_) recuperation_->etatEnregistre();
    dessine();
    activateWindow();
    focusSurVue(*this);
}

void Zelmaro::ouvrirClavierMenu() {
    ouvreSeul(FichierClavier, QT_TRANSLATE_NOOP("Zelmaro", "Vielle (*.cla)|*.cla"), D.CheminClavier,
              static_cast<int (*)(const std::string &)>(&OuvrirClavier));
}

void Zelmaro::ouvrirChevaletsMenu() {
    ouvreSeul(FichierChevalets, QT_TRANSLATE_NOOP("Zelmaro", "Chevalets (*.che)|*.che"), D.CheminChevalets,
              static_cast<int (*)(const std::string &)>(&ouvrirChevalets));
}

// ---- ending ----------------------------------------------------------------

void Zelmaro::quitter() {
    if (!autoriseAbandon({FichierVielle, FichierClavier, FichierChevalets})) return;
    if (recuperation_) recuperation_->efface(); // saved, or given up
    ecritRecents();
    termine_ = true;
    hide();
    if (finProgramme) finProgramme();
}

void Zelmaro::closeEvent(QCloseEvent *e) {
    // After "Quitter" or an allowed session end the question has been answered.
    if (!termine_ && !abandonAccepte_ && !autoriseAbandon({FichierVielle, FichierClavier, FichierChevalets})) {
        e->ignore();
        return;
    }
    if (recuperation_) recuperation_->efface(); // saved, or given up
    ecritRecents();
    termine_ = true;
    e->accept();
}
