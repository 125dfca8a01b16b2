/*
 * The drawing panel. On the left sit a 12-line checklist of drawing elements mirroring D.List1,
 * with a colour strip, plus the list of .3d configuration files of a folder and a save button. On
 * the right sit the 23 element colours of D.CouleurElt, with their strip and a frame holding red,
 * green and blue sliders. relit copies the state into the widgets, while checks, swaps, version
 * cycles and slider moves write back into D. Picking a colour only shows it, since montreCouleur
 * raises D.Chargement. Only a slider change made while not loading stores a colour, through
 * couleurS. Signal blockers and relecture_ keep updates made by the code from acting as user
 * edits.
 */
#include "app/dessin_panel.h"
#include "ui/param_scrollbar.h"
#include "files/couleur.h"
#include "files/design_files.h"
#include "platform/qt_colour.h"
#include "platform/traduction_qt.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "views/redraw.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

// The index of each name is the index into D.CouleurElt and the value of
// LigneElement::indexCouleur, so the order must match the stored colours.
const char *const NomsCouleurs[23] = {"Chevalet Chanterelles",
                                      "Chevalet Bourdons",
                                      "Chevalet Trompette",
                                      "Tirants Trompettes",
                                      "Sillets",
                                      "Cordes",
                                      "Flasques Clavier",
                                      "Têtes de Touche(Bas)",
                                      "Coulisses de touches",
                                      "Roue",
                                      "Axe",
                                      "Cache-Roue",
                                      "Coque",
                                      "Table(contour)",
                                      "Table(surface)",
                                      "Coupes",
                                      "Côtes (contour)",
                                      "Côtes (surface)",
                                      "Contours",
                                      "Cale avant",
                                      "Crosse",
                                      "Cordier",
                                      "Coupes pts contrôle"};

namespace {
// Twelve lines of 17 pixels each; the list heights below are computed from these values so every
// line shows with the scroll bars off.
constexpr int LignesListe = 12;
constexpr int HauteurLigne = 17;
} // namespace

// Turns a slider level 0..20 into a colour component. For example, 10 gives 10*256/20 = 128, and
// 20 gives 256, clamped to 255.
int composante(int v) { return std::min(255, v * 256 / 20); }

// ---- ListeElements --------------------------------------------------------

ListeElements::ListeElements(DessinPanel *panneau, QWidget *parent) : QListWidget(parent), panneau_(panneau) {}

// Drops the two leading characters that carry the version marks, so an untranslated " +AXE-ROUE"
// gives "AXE-ROUE". A missing item gives an empty string.
QString ListeElements::nomElement(int k) const {
    const QListWidgetItem *it = item(k);
    return it ? it->text().mid(2).simplified() : QString();
}

// Other buttons skip the base handling, so the list does not move its own current line;
// presseListe picks the line from y instead.
void ListeElements::mousePressEvent(QMouseEvent *e) {
    // The list's own behaviour (current line, check mark) comes first for the left button.
    if (e->button() == Qt::LeftButton) QListWidget::mousePressEvent(e);
    // Accepting the event keeps it from reaching the parent widget.
    panneau_->presseListe(e->button(), e->position().y(), e->modifiers().testFlag(Qt::AltModifier));
    e->accept();
}

// ---- BandesCouleurs -------------------------------------------------------

BandesCouleurs::BandesCouleurs(int n, std::function<Couleur(int)> couleur, QWidget *parent)
    : QWidget(parent), n_(n), couleur_(std::move(couleur)) {
    // The strip width is fixed, and its height is set by the caller to match the list it sits
    // beside.
    setFixedWidth(14);
}

// Fills n equal bands from top to bottom. With h = 204 and n = 12, band i spans 17i to 17(i+1).
void BandesCouleurs::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const double h = height();
    for (int i = 0; i < n_; ++i) {
        // Computing the bands in double leaves no gap or overlap when h is not a multiple of n.
        const double y1 = i * h / n_, y2 = (i + 1) * h / n_;
        p.fillRect(QRectF(0, y1, width(), y2 - y1), toQColor(couleur_(i)));
    }
}

// ---- DessinPanel ----------------------------------------------------------

DessinPanel::DessinPanel(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DessinPanel"));

    list1_ = new ListeElements(this, this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setUniformItemSizes(true);
    list1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is 12 rows of 17 pixels plus the frame on both sides.
    list1_->setFixedHeight(LignesListe * HauteurLigne + 2 * list1_->frameWidth());
    list1_->setMinimumWidth(190);
    for (int k = 0; k < LignesListe; ++k) {
        auto *it = new QListWidgetItem(list1_);
        // Each line is checkable; its check is written to D.List1[k].coche by the itemChanged
        // handler below.
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setSizeHint(QSize(0, HauteurLigne));
    }
    imc1_ = new BandesCouleurs(
        LignesListe,
        [](int k) {
            // The strip looks each line's colour up through its indexCouleur, so it follows both
            // swapped lines and edited colours.
            return couleurDe(
                D.CouleurElt[static_cast<std::size_t>(D.List1[static_cast<std::size_t>(k)].indexCouleur)]);
        },
        this);
    imc1_->setObjectName(QStringLiteral("IM_C1"));
    imc1_->setFixedHeight(LignesListe * HauteurLigne);

    fichier1_ = new QListWidget(this);
    fichier1_->setObjectName(QStringLiteral("Fichier1"));
    // Five file names are visible at a time.
    fichier1_->setFixedHeight(5 * HauteurLigne + 2 * fichier1_->frameWidth());
    enreg_ = new QPushButton(QCoreApplication::translate("Zelmaro", "Enreg.config."), this);
    enreg_->setObjectName(QStringLiteral("Cde_dessin3"));

    coulimp_ = new QListWidget(this);
    coulimp_->setObjectName(QStringLiteral("List_coulimp"));
    coulimp_->setUniformItemSizes(true);
    coulimp_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    coulimp_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const char *nom : NomsCouleurs) {
        auto *it = new QListWidgetItem(traduitTexte(nom), coulimp_);
        it->setSizeHint(QSize(0, HauteurLigne));
    }
    // All 23 colour names fit without scrolling.
    coulimp_->setFixedHeight(23 * HauteurLigne + 2 * coulimp_->frameWidth());
    coulimp_->setMinimumWidth(170);
    imc0_ = new BandesCouleurs(
        23, [](int i) { return couleurDe(D.CouleurElt[static_cast<std::size_t>(i)]); }, this);
    imc0_->setObjectName(QStringLiteral("IM_C0"));
    imc0_->setFixedHeight(23 * HauteurLigne);

    cadreCoulimp_ = new QFrame(this);
    cadreCoulimp_->setObjectName(QStringLiteral("Cadre_Coulimp"));
    cadreCoulimp_->setFrameShape(QFrame::Box);
    cadreCoulimp_->setAutoFillBackground(true);
    auto *lc = new QVBoxLayout(cadreCoulimp_);
    // Creates a label and its slider inside the colour frame and stacks them, label first.
    auto ajoute = [&](ParamScrollBar *&barre, QLabel *&etq, Param p, const char *nom) {
        etq = new QLabel(cadreCoulimp_);
        etq->setObjectName(QString::fromLatin1(nom));
        etq->setAutoFillBackground(true);
        // Readable whatever colour the frame behind it takes: the label keeps colours
        // of its own instead of inheriting the frame's.
        QPalette pal = etq->palette();
        pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
        pal.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
        etq->setPalette(pal);
        etq->setContentsMargins(4, 1, 4, 1);
        etq->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        barre = new ParamScrollBar(p, Qt::Horizontal, cadreCoulimp_, true);
        barre->setPageStep(5);
        lc->addWidget(etq);
        lc->addWidget(barre);
    };
    ajoute(dRouge_, eRouge_, Param::D_Rouge, "E_Rouge");
    ajoute(dVert_, eVert_, Param::D_Vert, "E_Vert");
    ajoute(dBleu_, eBleu_, Param::D_Bleu, "E_Bleu");

    auto *gauche = new QVBoxLayout;
    auto *l1 = new QHBoxLayout;
    l1->setSpacing(0);
    l1->addWidget(imc1_, 0, Qt::AlignTop);
    l1->addWidget(list1_, 1, Qt::AlignTop);
    gauche->addLayout(l1);
    gauche->addWidget(fichier1_);
    gauche->addWidget(enreg_);
    gauche->addStretch(1);
    auto *droite = new QVBoxLayout;
    auto *l2 = new QHBoxLayout;
    l2->setSpacing(0);
    l2->addWidget(imc0_, 0, Qt::AlignTop);
    l2->addWidget(coulimp_, 1, Qt::AlignTop);
    droite->addLayout(l2);
    droite->addWidget(cadreCoulimp_);
    droite->addStretch(1);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(gauche);
    l->addLayout(droite);

    // relitLigne sets the check state, which fires itemChanged; relecture_ stops that reread from
    // being written back into D.
    connect(list1_, &QListWidget::itemChanged, this, [this](QListWidgetItem *it) {
        if (relecture_) return;
        const int k = list1_->row(it);
        if (k >= 0 && k < LignesListe) D.List1[static_cast<std::size_t>(k)].coche = it->checkState() == Qt::Checked;
    });
    // A line reached with the arrow keys is picked as a clicked one is.
    connect(coulimp_, &QListWidget::itemClicked, this, [this](QListWidgetItem *it) { choisitElement(coulimp_->row(it)); });
    // itemClicked covers a click on the line that is already current, which does not change the
    // row.
    connect(coulimp_, &QListWidget::currentRowChanged, this, [this](int n) { choisitElement(n); });
    // The same for the file list; a click that has just made its file current has
    // loaded it already.
    connect(fichier1_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *it) {
        // A newly current item loads here and sets the flag, so the itemClicked that follows the
        // same click skips it and clears the flag. Becoming null sets it false.
        chargeParCourant_ = it != nullptr;
        cliqueFichier(it);
    });
    connect(fichier1_, &QListWidget::itemClicked, this, [this](QListWidgetItem *it) {
        // Reached with the flag false only when the click did not change the current item.
        if (!chargeParCourant_) cliqueFichier(it);
        chargeParCourant_ = false;
    });
    // The viewport filter clears the flag on each press, so a click on the already-current file
    // still loads it.
    fichier1_->viewport()->installEventFilter(this);
    connect(enreg_, &QPushButton::clicked, this, &DessinPanel::enregistreConfig);

    // The labels always follow the three colour parameters, but a colour is stored only when not
    // loading. montreCouleur relies on this when it sets the sliders.
    ecouteur_ = addParamListener([this](Param p, int16_t) {
        if (p != Param::D_Rouge && p != Param::D_Vert && p != Param::D_Bleu) return;
        etiquettes();
        if (D.Chargement == 0) couleurS();
    });
    etiquettes();
    relit();
}

DessinPanel::~DessinPanel() { removeParamListener(ecouteur_); }

void DessinPanel::etiquettes() {
    // The label shows level / 20, so level 10 shows 0.5 in FormatDouble's format.
    eRouge_->setText(QCoreApplication::translate("Zelmaro", "Rouge = ") +
                     QString::fromStdString(FormatDouble(valD(Param::D_Rouge) / 20.0)));
    eVert_->setText(QCoreApplication::translate("Zelmaro", "Vert = ") +
                    QString::fromStdString(FormatDouble(valD(Param::D_Vert) / 20.0)));
    eBleu_->setText(QCoreApplication::translate("Zelmaro", "Bleu = ") +
                    QString::fromStdString(FormatDouble(valD(Param::D_Bleu) / 20.0)));
}

void DessinPanel::relitLigne(int k) {
    // The flag stays raised only around the item updates that fire itemChanged.
    relecture_ = true;
    const LigneElement &e = D.List1[static_cast<std::size_t>(k)];
    QListWidgetItem *it = list1_->item(k);
    it->setText(traduitTexte(e.texte));
    it->setCheckState(e.coche ? Qt::Checked : Qt::Unchecked);
    relecture_ = false;
}

void DessinPanel::relit() {
    for (int k = 0; k < LignesListe; ++k) relitLigne(k);
    montreCouleurChoisie();
    imc0_->update();
    imc1_->update();
}

void DessinPanel::setDossier(const std::string &dossier) {
    dossier_ = dossier;
    rafraichitFichiers();
}

bool DessinPanel::eventFilter(QObject *o, QEvent *e) {
    if (o == fichier1_->viewport() && e->type() == QEvent::MouseButtonPress) chargeParCourant_ = false;
    return QWidget::eventFilter(o, e);
}

void DessinPanel::rafraichitFichiers() {
    // Re-reading the list loads nothing.
    const QSignalBlocker bloque(fichier1_);
    // The current name is kept so the same file is current again after the rebuild, if it still
    // exists.
    const QString choisi = fichier1_->currentItem() ? fichier1_->currentItem()->text() : QString();
    fichier1_->clear();
    // With no folder the list stays empty.
    if (dossier_.empty()) return;
    QDir dir(QString::fromStdString(dossier_));
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    // Only *.3d files are listed, sorted by name regardless of letter case.
    fichier1_->addItems(dir.entryList({QStringLiteral("*.3d")}, QDir::Files));
    const auto trouves = fichier1_->findItems(choisi, Qt::MatchExactly);
    if (!choisi.isEmpty() && !trouves.isEmpty()) fichier1_->setCurrentItem(trouves.front());
}

bool DessinPanel::chargeFichier(const QString &nom) {
    const auto trouves = fichier1_->findItems(nom, Qt::MatchFixedString); // letter case ignored
    if (trouves.isEmpty()) return false;
    {
        // The blocker stops currentItemChanged from loading too; the file is loaded once,
        // explicitly, just below.
        const QSignalBlocker bloque(fichier1_);
        fichier1_->setCurrentItem(trouves.front());
    }
    cliqueFichier(trouves.front());
    return true;
}

void DessinPanel::effaceSelectionFichier() {
    // The selection is cleared without loading anything or touching the design.
    const QSignalBlocker bloque(fichier1_);
    fichier1_->clearSelection();
    fichier1_->setCurrentItem(nullptr);
}

void DessinPanel::cliqueFichier(QListWidgetItem *it) {
    if (!it) return;
    // A bad file applies nothing and is not reported.
    ChargeConfig(dossier_ + it->text().toStdString());
    relit();
    montreCouleurChoisie();
    // During a load, the caller draws once everything is in place.
    if (D.Chargement == 0) dessine();
}

void DessinPanel::enregistreConfig() {
    // Without the host's save hook, the button does nothing. The proposed name is the current
    // file, or empty.
    if (!demandeEnregistrement) return;
    const std::string propose = fichier1_->currentItem() ? fichier1_->currentItem()->text().toStdString() : "";
    const auto chemin = demandeEnregistrement("config (*.3d)|*.3d", propose);
    if (!chemin) return;
    const int r = EnregConfig(*chemin);
    if (r != 0 && signaleErreur) signaleErreur(r);
    // The list is reread so a newly saved file appears.
    rafraichitFichiers();
}

// Cycles a line's version in place. AXE-ROUE toggles between + and -. CLAVIER goes none → G → D →
// none, with D.CoteClavier set to '0', 'G' or 'D'. The four COTES forms advance, and the last
// wraps to the first. Any other text stays unchanged.
void DessinPanel::changeVersion(int k) {
    LigneElement &e = D.List1[static_cast<std::size_t>(k)];
    static const char *const cycleCotes[4] = {"<+COTES 3D", "<-COTES 3D", ">+COTES 3D", ">-COTES 3D"};
    if (e.texte == " +AXE-ROUE") e.texte = " -AXE-ROUE";
    else if (e.texte == " -AXE-ROUE") e.texte = " +AXE-ROUE";
    else if (e.texte == "  CLAVIER") e.texte = "G CLAVIER", D.CoteClavier = 'G';
    else if (e.texte == "G CLAVIER") e.texte = "D CLAVIER", D.CoteClavier = 'D';
    else if (e.texte == "D CLAVIER") e.texte = "  CLAVIER", D.CoteClavier = '0';
    else {
        for (int i = 0; i < 4; ++i) {
            if (e.texte == cycleCotes[i]) {
                e.texte = cycleCotes[(i + 1) % 4];
                break;
            }
        }
    }
    relitLigne(k);
}

// A left press takes the row the base list has just made current as the grabbed line saisie_.
// Another button computes the row from y instead: with a viewport 204 high, y = 50 gives
// floor(12*50/204) = 2.
void DessinPanel::presseListe(Qt::MouseButton bouton, double y, bool alt) {
    if (bouton == Qt::LeftButton) {
        const int courante = list1_->currentRow();
        if (courante < 0 || courante >= LignesListe) return; // nothing under the pointer yet
        saisie_ = courante;
    } else {
        const double h = list1_->viewport()->height();
        int ligne = h > 0 ? static_cast<int>(std::floor(LignesListe * y / h)) : 0;
        ligne = std::clamp(ligne, 0, LignesListe - 1);
        list1_->setCurrentRow(ligne);
    }
    const int k = list1_->currentRow();
    if (k < 0) return;
    // The version changes on the line under the pointer, before any swap.
    if (alt) changeVersion(k);
    if (bouton == Qt::RightButton) {
        // A right press swaps line k with the grabbed line. The current row then moves to saisie_,
        // where the element that was under the pointer now sits.
        std::swap(D.List1[static_cast<std::size_t>(k)], D.List1[static_cast<std::size_t>(saisie_)]);
        relitLigne(k);
        relitLigne(saisie_);
        list1_->setCurrentRow(saisie_);
        imc1_->update();
    }
    // The element colour picked on the right is that of the current row after any swap.
    const int c = D.List1[static_cast<std::size_t>(list1_->currentRow())].indexCouleur;
    if (c >= 0 && c < 23) {
        choisitElement(c);
    }
}

void DessinPanel::setFondCoulimp(Couleur c) {
    fondCoulimp_ = c;
    // Only the frame changes; the labels keep their own palettes, as set in the constructor.
    QPalette pal = cadreCoulimp_->palette();
    pal.setColor(QPalette::Window, toQColor(c));
    cadreCoulimp_->setPalette(pal);
}

void DessinPanel::montreCouleurChoisie() {
    montreCouleur(coulimp_->currentRow());
}

// The frame and the sliders show the colour of element n. Nothing is stored: the
// sliders have only 21 levels, and writing them back would change the colour at
// every pick. Only the user's own slider moves give an element a colour.
void DessinPanel::montreCouleur(int n) {
    if (n < 0 || n >= 23) return;
    // With D.Chargement raised, the listener updates the labels but does not call couleurS. The
    // previous value is put back after.
    const double avant = D.Chargement;
    D.Chargement = 1;
    const Couleur c = couleurDe(D.CouleurElt[static_cast<std::size_t>(n)]);
    setFondCoulimp(c);
    // The colour holds red in the low byte, green in the next, blue in the third. A component of
    // 128 gives level 20*128/255 = 10.
    setParam(Param::D_Rouge, 20 * static_cast<int>(c % 256) / 255);
    setParam(Param::D_Vert, 20 * static_cast<int>(c / 256 % 256) / 255);
    setParam(Param::D_Bleu, 20 * static_cast<int>(c / 65536 % 256) / 255);
    D.Chargement = avant;
}

void DessinPanel::choisitElement(int n) {
    if (n < 0 || n >= 23) return;
    // The blocker avoids a second pass through the currentRowChanged handler.
    if (coulimp_->currentRow() != n) {
        const QSignalBlocker bloque(coulimp_);
        coulimp_->setCurrentRow(n);
    }
    montreCouleur(n);
}

void DessinPanel::couleurS() {
    const int n = coulimp_->currentRow();
    if (n < 0 || n >= 23) return;
    // Each level goes back to a component, so levels 10, 20, 0 give 128, 255, 0.
    const Couleur c = RGBc(composante(val(Param::D_Rouge)), composante(val(Param::D_Vert)),
                           composante(val(Param::D_Bleu)));
    setFondCoulimp(c);
    D.CouleurElt[static_cast<std::size_t>(n)] = static_cast<double>(c);
    imc0_->update();
    // Each checklist line using colour n makes the strip repaint and becomes current; when several
    // lines use it, the last one stays current.
    for (int k = 0; k < LignesListe; ++k) {
        if (D.List1[static_cast<std::size_t>(k)].indexCouleur == n) {
            imc1_->update();
            list1_->setCurrentRow(k);
        }
    }
}
