/*
 * Builds the Qt widgets of three bridge panels and the button that opens or closes the drawing
 * panel. Each scroll bar writes its parameter through setParam when moved. Each panel registers a
 * parameter listener in its constructor and removes it in its destructor; the listener pushes new
 * values back into bars and labels with signals blocked. The grid panel shows D.GrilleB in a table
 * and keeps V.GrilleBLigne/V.GrilleBColonne as the current cell, placing the spinner and edit box
 * from placeGrilleB in twips converted to pixels. The drawing panel colours its six labels from
 * etatContour and moves an outline to its next state when its label is clicked.
 */
#include "rear/bridge_panel.h"
#include "ui/twips.h"
#include "axle/wheel_axle.h"
#include "platform/traduction_qt.h"
#include "rear/bridge_controls.h"
#include "rear/bridges.h"
#include "state/design_state.h"
#include "state/helpers.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// Every text shown by these panels goes through traduitTexte.
QString qs(const std::string &s) {
    return traduitTexte(s);
}

// A horizontal scroll bar showing parameter p; moving it sets the parameter.
QScrollBar *barreParam(Param p, QWidget *parent, int pas = 0) {
    // Range and steps come from paramInfo; pas replaces the page step only when it is positive.
    // The bar is named after the parameter so that panels can find it again with findChild.
    auto *b = new QScrollBar(Qt::Horizontal, parent);
    b->setObjectName(QString::fromLatin1(paramInfo(p).name));
    b->setRange(paramMin(p), paramMax(p));
    b->setSingleStep(paramInfo(p).smallStep);
    b->setPageStep(pas > 0 ? pas : paramInfo(p).largeStep);
    b->setValue(val(p));
    b->setMinimumWidth(120);
    // Any value change calls setParam, including one made by code, so montreValeur blocks the
    // bar's signals before it sets a value.
    QObject::connect(b, &QScrollBar::valueChanged, b, [p](int v) { setParam(p, v); });
    return b;
}

// A null bar is ignored. The range is set first because the parameter's bounds may have moved and
// setValue clamps to the current range.
void montreValeur(QScrollBar *b, Param p, int v) {
    if (!b) return;
    const QSignalBlocker bl(b);
    b->setRange(paramMin(p), paramMax(p));
    b->setValue(v);
}

// Grid geometry, twips.
constexpr int kColonne0 = 1040, kColonne = 572, kLigne = 240, kLargeurTexte = 620;
} // namespace

// ---- Cadre_Chevalets -----------------------------------------------------------

PanneauChevalets::PanneauChevalets(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Cadre_Chevalets_contenu"));
    // Row 0 and column 0 hold headings; rows 1..2 and columns 1..12 show D.GrilleB with the same
    // indices.
    grille_ = new QTableWidget(3, 13, this);
    grille_->setObjectName(QStringLiteral("Grille_B"));
    grille_->horizontalHeader()->hide();
    grille_->verticalHeader()->hide();
    grille_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grille_->setSelectionMode(QAbstractItemView::SingleSelection);
    grille_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grille_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont petit = grille_->font();
    petit.setPointSizeF(petit.pointSizeF() * 0.85);
    grille_->setFont(petit);
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 13; ++c) {
            auto *it = new QTableWidgetItem;
            it->setTextAlignment(Qt::AlignCenter);
            // Heading items are only enabled, not selectable, and take the button colour.
            if (l == 0 || c == 0) {
                it->setText(qs(l == 0 ? titreColonneB(c) : titreLigneB(l)));
                it->setFlags(Qt::ItemIsEnabled);
                it->setBackground(palette().button());
            }
            grille_->setItem(l, c, it);
        }
    // The layout keeps the grid's proportions in twips (572 a column, 240 a row),
    // widened as a whole when the headings need more room.
    const QFontMetrics fm(petit);
    // Each data column is twips(572) or the widest heading plus 8 pixels, whichever is larger. For
    // example, a 50 px heading gives 58 px, and echelleX_ = 58/572 ≈ 0.101 px per twip.
    int colonne = twips(kColonne);
    for (int c = 1; c < 13; ++c)
        colonne = std::max(colonne, fm.horizontalAdvance(qs(titreColonneB(c))) + 8);
    // Column 0 (1040 twips) and Text1 (620 twips) are scaled by the same factors, so the layout
    // keeps its proportions.
    echelleX_ = colonne / double(kColonne);
    echelleY_ = std::max(twips(kLigne), fm.height() + 4) / double(kLigne);
    grille_->setColumnWidth(0, static_cast<int>(std::lround(kColonne0 * echelleX_)));
    for (int c = 1; c < 13; ++c)
        grille_->setColumnWidth(c, colonne);
    for (int l = 0; l < 3; ++l)
        grille_->setRowHeight(l, static_cast<int>(std::lround(kLigne * echelleY_)));
    // The frame is counted on both sides. With the scroll bars off, this size shows every cell.
    const int cadre = 2 * grille_->frameWidth();
    grille_->setGeometry(0, 0, grille_->columnWidth(0) + 12 * colonne + cadre,
                         3 * grille_->rowHeight(0) + cadre);

    // Def_Bourd moves 5 per page. Its minimum width is cleared so that it can be exactly one
    // column wide.
    bourd_ = barreParam(Param::Def_Bourd, this, 5);
    bourd_->setMinimumWidth(0);
    bourd_->resize(colonne, fm.height() + 4);
    text1_ = new QLineEdit(QStringLiteral("0"), this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setMaxLength(6);
    text1_->setAlignment(Qt::AlignCenter);
    text1_->setFont(petit);
    text1_->setStyleSheet(QStringLiteral("background-color: #FDFEE2; padding: 0px;"));
    text1_->resize(static_cast<int>(std::lround(kLargeurTexte * echelleX_)), grille_->rowHeight(0));
    // One extra column and the spinner's height are left beyond the grid, so the spinner and box
    // can be moved outside it.
    setMinimumSize(grille_->width() + colonne, grille_->height() + bourd_->height());

    // Records the new cell in V and places the spinner and box; changes to a heading cell or to no
    // cell (-1) are ignored.
    connect(grille_, &QTableWidget::currentCellChanged, this, [this](int l, int c, int, int) {
        if (l < 1 || l > 2 || c < 1 || c > 12) return; // the headings are never current
        V.GrilleBLigne = l;
        V.GrilleBColonne = c;
        clicGrille();
    });
    ecouteur_ = addParamListener([this](Param p, int16_t) {
        if (p != Param::Def_Bourd) return;
        // The spinner's rule sets it back to 0 from inside this same
        // notification; a listener called after that must not show the step.
        const int16_t v = val(p);
        montreValeur(bourd_, p, v);
        // The cells are reread from D.GrilleB only when the value is back at 0.
        if (v == 0) rafraichit();
    });
    // The widgets are already sized here, which clicGrille needs to place them over the stored
    // cell.
    rafraichit();
    clicGrille();
}

PanneauChevalets::~PanneauChevalets() {
    // Unregistering ensures that a notification never reaches a destroyed panel.
    removeParamListener(ecouteur_);
}

// Only the data cells are rewritten. Text1 follows only when V holds a valid cell.
void PanneauChevalets::rafraichit() {
    for (int l = 1; l <= 2; ++l)
        for (int c = 1; c <= 12; ++c)
            grille_->item(l, c)->setText(qs(D.GrilleB[l][c]));
    const int l = V.GrilleBLigne, c = V.GrilleBColonne;
    if (l >= 1 && l <= 2 && c >= 1 && c <= 12) text1_->setText(qs(D.GrilleB[l][c]));
}

void PanneauChevalets::clicGrille() {
    const int l = V.GrilleBLigne, c = V.GrilleBColonne;
    if (l < 1 || l > 2 || c < 1 || c > 12) return;
    if (grille_->currentRow() != l || grille_->currentColumn() != c) {
        // Blocked so that moving the selection does not fire currentCellChanged and re-enter
        // clicGrille.
        const QSignalBlocker b(grille_);
        grille_->setCurrentCell(l, c);
    }
    // Sizes are converted back to twips for placeGrilleB, and its results are scaled by px. For
    // example, with echelleY_ = 0.1, a 72 px grid is passed as 720 twips.
    auto vx = [this](double px) { return static_cast<int>(std::lround(px / echelleX_)); };
    auto vy = [this](double px) { return static_cast<int>(std::lround(px / echelleY_)); };
    const PlaceGrilleB p =
        placeGrilleB(c, l, vy(grille_->y()), vy(grille_->height()), vx(bourd_->width()), vx(text1_->width()));
    auto px = [](int t, double e) { return static_cast<int>(std::lround(t * e)); };
    bourd_->move(px(p.spinnerGauche, echelleX_), px(p.spinnerHaut, echelleY_));
    text1_->setText(qs(D.GrilleB[l][c]));
    // Only the position and width come from placeGrilleB; the box keeps its row height.
    text1_->setGeometry(px(p.texteGauche, echelleX_), px(p.texteHaut, echelleY_),
                        px(p.texteLargeur, echelleX_), text1_->height());
    // Raised so that both widgets stay above the grid they overlap.
    bourd_->raise();
    text1_->raise();
}

// ---- Cadre_Chanterelles ----------------------------------------------------------

PanneauChanterelles::PanneauChanterelles(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Cadre_Chanterelles_contenu"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->setSpacing(2);
    // Each row is a named label above its bar; change finds the label by that name.
    auto ligne = [this, lay](Param p, const char *nomEtq, const char *texte) {
        auto *e = new QLabel(qs(texte), this);
        e->setObjectName(QString::fromLatin1(nomEtq));
        lay->addWidget(e);
        lay->addWidget(barreParam(p, this));
    };
    ligne(Param::DefHChevalet, "EtqHChevalet", "Hauteur Chevalet : 75 mm");
    ligne(Param::DefHSillet, "EtqHsillet", "Hauteur Sillet : 50 mm");
    // These texts stand until the first change of the parameter replaces them.
    ligne(Param::DefDecalSillet, "EtqDecSillet",
          "D\xC3\xA9"
          "calage X = 0");
    // Each group box gets its own vertical layout; visible sets whether it shows at first.
    auto cadre = [this, lay](const char *nom, const QString &titre, bool visible) {
        auto *g = new QGroupBox(titre, this);
        g->setObjectName(QString::fromLatin1(nom));
        new QVBoxLayout(g);
        lay->addWidget(g);
        g->setVisible(visible);
        return g;
    };
    const Param decal[3] = {Param::Def_DecalTr, Param::Def_DecalBo, Param::Def_DecalTi};
    const char *const noms[3] = {"Cadre_Trompettes", "Cadre_Bourdons", "Cadre_Tirants"};
    for (int k = 0; k < 3; ++k) {
        // The legend is built from the parameter's default value. Only the first two boxes are
        // shown, so Cadre_Tirants starts hidden.
        QGroupBox *g = cadre(noms[k], qs(legendeDecalage(k, paramInfo(decal[k]).defaut, true)), k < 2);
        g->layout()->addWidget(barreParam(decal[k], g));
    }
    // The dogs' box starts hidden, with one label and one bar for each of its two parameters.
    QGroupBox *chiens = cadre("Cadre_Fenetres_chiens",
                              QCoreApplication::translate("Zelmaro", "Fen\xC3\xAAtres Chiens"), false);
    for (const auto &[p, nom, texte] : {std::tuple{Param::Def_LFchien, "Etq_LFchien", "L: 20 mm"},
                                        std::tuple{Param::Def_HFchien, "Etq_HFchien", "H:10 mm"}}) {
        auto *e = new QLabel(qs(texte), chiens);
        e->setObjectName(QString::fromLatin1(nom));
        chiens->layout()->addWidget(e);
        chiens->layout()->addWidget(barreParam(p, chiens));
    }
    // Every parameter change is forwarded; change keeps only those that have a bar in this panel.
    ecouteur_ = addParamListener([this](Param p, int16_t v) { change(static_cast<int>(p), v); });
}

PanneauChanterelles::~PanneauChanterelles() {
    removeParamListener(ecouteur_);
}

void PanneauChanterelles::change(int pi, int v) {
    const Param p = static_cast<Param>(pi);
    // findChild searches the whole subtree, so the bars inside the group boxes are found too.
    // Parameters of other panels stop here.
    auto *b = findChild<QScrollBar *>(QString::fromLatin1(paramInfo(p).name));
    if (!b) return;
    montreValeur(b, p, v);
    auto etiquette = [this](const char *nom, const QString &t) {
        if (auto *e = findChild<QLabel *>(QString::fromLatin1(nom))) e->setText(t);
    };
    auto cadre = [this](const char *nom, const std::string &t) {
        if (auto *g = findChild<QGroupBox *>(QString::fromLatin1(nom))) g->setTitle(qs(t));
    };
    // hauteurs marks the three parameters that refit the wheel instead of retitling a box.
    bool hauteurs = true;
    switch (p) {
    case Param::DefHChevalet:
        etiquette("EtqHChevalet", QCoreApplication::translate("Zelmaro", "HauteurChevalet: %1").arg(v));
        break;
    case Param::DefHSillet:
        etiquette("EtqHsillet", QCoreApplication::translate("Zelmaro", "Hauteur sillet: %1").arg(v));
        break;
    case Param::DefDecalSillet:
        etiquette("EtqDecSillet", QCoreApplication::translate("Zelmaro", "Décalage X: %1").arg(v));
        break;
    default:
        hauteurs = false;
    }
    // The heights fix the keyboard's slope: the wheel is fitted again, which redraws.
    if (hauteurs) {
        // The wheel is not refitted while D.Chargement is nonzero.
        if (D.Chargement == 0) CalculeAxeRoue();
        return;
    }
    // The offsets retitle their group box, and the dogs' sizes relabel their rows.
    switch (p) {
    case Param::Def_DecalTr:
        cadre("Cadre_Trompettes", legendeDecalage(0, v, false));
        break;
    case Param::Def_DecalBo:
        cadre("Cadre_Bourdons", legendeDecalage(1, v, false));
        break;
    case Param::Def_DecalTi:
        cadre("Cadre_Tirants", legendeDecalage(2, v, false));
        break;
    case Param::Def_LFchien:
        etiquette("Etq_LFchien", qs(etiquetteChien(true, v)));
        break;
    case Param::Def_HFchien:
        etiquette("Etq_HFchien", qs(etiquetteChien(false, v)));
        break;
    default:
        break;
    }
}

// ---- Cadre_DessinChevalets ---------------------------------------------------------

PanneauDessinChevalets::PanneauDessinChevalets(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Cadre_DessinChevalets"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // The title takes row 0, and outline n has its label and bar in row 1 + n.
    auto *lay = new QGridLayout(this);
    lay->setContentsMargins(3, 3, 3, 3);
    lay->setSpacing(1);
    auto *titre = new QLabel(QCoreApplication::translate("Zelmaro", "Dessin Chevalets"), this);
    lay->addWidget(titre, 0, 0);
    // Clicks pass through the title to the panel, whose mousePressEvent hides it.
    titre->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int n = 0; n < 6; ++n) {
        etq_[n] = new QLabel(qs(legendeContour(n, 2, true)), this);
        etq_[n]->setObjectName(QStringLiteral("E_a(%1)").arg(n));
        etq_[n]->setAutoFillBackground(true);
        etq_[n]->setFrameShape(QFrame::Panel);
        // tag mirrors the outline's state as text; rafraichitEtats keeps it in step.
        etq_[n]->setProperty("tag", QStringLiteral("0"));
        // The panel's eventFilter catches presses on the label.
        etq_[n]->installEventFilter(this);
        barres_[n] = barreParam(Def_a(n), this);
        barres_[n]->setMinimumWidth(70);
        lay->addWidget(etq_[n], 1 + n, 0);
        lay->addWidget(barres_[n], 1 + n, 1);
        // The tirant outline is never drawn in the rear view.
        etq_[n]->setVisible(n != Tirants);
        barres_[n]->setVisible(n != Tirants);
    }
    reglables_ = new QRadioButton(QCoreApplication::translate("Zelmaro", "Chevalets r\xC3\xA9glables"), this);
    reglables_->setObjectName(QStringLiteral("Option_ch_reg"));
    traditionnels_ =
        new QRadioButton(QCoreApplication::translate("Zelmaro", "Chevalets traditionnels"), this);
    traditionnels_->setObjectName(QStringLiteral("Option_ch_trad"));
    // Both options stay hidden. selectionneType still checks one of them on a load, and
    // traditionnels_ starts checked.
    traditionnels_->setChecked(true);
    reglables_->hide();
    traditionnels_->hide();
    // 2616 x 2030 twips, widened when the labels need more room.
    for (int n = 0; n < 6; ++n)
        etq_[n]->setMinimumWidth(
            etq_[n]->fontMetrics().horizontalAdvance(QString::fromUtf8("D\xC3\xA9"
                                                                       "coupe int.: 20 Points")) +
            6);
    // sizeHint is taken after the label widths are set, so the panel is never smaller than its
    // contents need.
    const QSize taille = sizeHint();
    setGeometry(0, 0, std::max(twips(2616), taille.width()), std::max(twips(2030), taille.height()));
    // Starts hidden; the Cde_Chevalets button shows it.
    hide();
    ecouteur_ = addParamListener([this](Param p, int16_t v) {
        // n is the offset from Def_a0; any other parameter gives an n outside 0..5 and is ignored.
        const int n = static_cast<int>(p) - static_cast<int>(Param::Def_a0);
        if (n < 0 || n > 5) return;
        montreValeur(barres_[n], p, v);
        etq_[n]->setText(qs(legendeContour(n, v, false)));
    });
    // Sets the first colours from the current outline states.
    rafraichitEtats();
}

PanneauDessinChevalets::~PanneauDessinChevalets() {
    removeParamListener(ecouteur_);
}

void PanneauDessinChevalets::rafraichitEtats() {
    for (int n = 0; n < 6; ++n) {
        const int e = etatContour(n);
        QPalette pal = etq_[n]->palette();
        // State 0 takes the button colour, state 1 magenta and any other state yellow.
        pal.setColor(QPalette::Window, e == 0   ? palette().color(QPalette::Button)
                                       : e == 1 ? QColor(255, 0, 255)
                                                : QColor(255, 255, 0));
        etq_[n]->setPalette(pal);
        etq_[n]->setProperty("tag", QString::number(e));
    }
}

void PanneauDessinChevalets::selectionneType() {
    // Only -1 means adjustable bridges; any other value selects traditional ones.
    const bool reg = D.ChevaletsReglables == -1;
    (reg ? reglables_ : traditionnels_)->setChecked(true);
    choisitTypeChevalets(reg);
}

void PanneauDessinChevalets::mousePressEvent(QMouseEvent *e) {
    // A click on the panel's own background hides it.
    if (e->button() == Qt::LeftButton) hide();
    QFrame::mousePressEvent(e);
}

bool PanneauDessinChevalets::eventFilter(QObject *o, QEvent *e) {
    // A press on one of the six labels advances that outline's state. Any exception is swallowed
    // so the colours are still refreshed.
    if (e->type() == QEvent::MouseButtonPress)
        for (int n = 0; n < 6; ++n)
            if (o == etq_[n]) {
                try {
                    etatSuivantChevalet(n);
                } catch (...) {
                }
                rafraichitEtats();
                // Returning true keeps the press from reaching the label, so it does not also
                // reach the panel and hide it.
                return true;
            }
    return QFrame::eventFilter(o, e);
}

QToolButton *creeBoutonChevalets(PanneauDessinChevalets *panneau, QWidget *parent) {
    auto *b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("Cde_Chevalets"));
    b->setText(QCoreApplication::translate("Zelmaro", "Chevalets"));
    b->setToolTip(QCoreApplication::translate("Zelmaro", "Dessine ou masque les chevalets"));
    QObject::connect(b, &QToolButton::clicked, b, [panneau] {
        // Toggles the panel and raises it over the rear view when it opens.
        panneau->setVisible(panneau->isHidden());
        if (panneau->isVisible()) panneau->raise();
        // Cde_Chevalets runs after the toggle; an exception is swallowed so the labels are still
        // recoloured.
        try {
            Cde_Chevalets();
        } catch (...) {
        }
        panneau->rafraichitEtats();
    });
    return b;
}
