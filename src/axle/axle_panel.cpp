/*
 * Builds the axle panel: a 3×9 grid of axle part sizes, a line edit laid over the current cell, a
 * fine adjuster laid over that column's title, three sliders for the axle offsets, an "OK" button
 * and a read-out label. Typed text reaches the shared design D through ecritCellule, the fine
 * adjuster through the parameter Def_Roue, and the sliders through Def_Axe(k). Parameter changes
 * come back through changementParametre, and axle changes through rafraichit. The current cell is
 * kept in V.GrilleAxeLigne/Colonne, and placeEditeurs must run whenever it or the widget size
 * changes so the overlays follow the cell.
 */
#include "axle/axle_panel.h"
#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "platform/traduction_qt.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "views/redraw.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include <algorithm>
#include <cmath>

namespace {
QString qs(const std::string &s) {
    return traduitTexte(s);
}
QString qs(const char *s) {
    return traduitTexte(s);
}

// Draws only while D.Chargement is zero; during a load nothing is drawn from here.
void redessine() {
    if (D.Chargement == 0) dessine();
}

// The bar leaves here already set to the parameter's range, steps and current value; signals are
// connected only after it returns, so this first setValue reaches no handler of the panel.
QScrollBar *barre(QWidget *parent, Param p) {
    auto *b = new QScrollBar(Qt::Horizontal, parent);
    const ParamInfo &pi = paramInfo(p);
    b->setRange(paramMin(p), paramMax(p));
    b->setSingleStep(pi.smallStep);
    b->setPageStep(pi.largeStep);
    b->setValue(val(p));
    return b;
}
} // namespace

AxlePanel::AxlePanel(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Cadre_AxeRoue"));
    setWindowTitle(QCoreApplication::translate("Zelmaro", "Axe-Roue"));
    auto *lay = new QVBoxLayout(this);

    // Row 0 holds the column titles and column 0 the row titles; rows 1–2 by columns 1–8 are the
    // cells, row 1 read as diameters and row 2 as part lengths.
    grille_ = new QTableWidget(3, 9, this);
    grille_->setObjectName(QStringLiteral("Grille_Axe"));
    grille_->horizontalHeader()->hide();
    grille_->verticalHeader()->hide();
    grille_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grille_->setSelectionMode(QAbstractItemView::SingleSelection);
    grille_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grille_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 9; ++c) {
            auto *it = new QTableWidgetItem;
            // Title cells get only ItemIsEnabled, so they cannot be selected or edited.
            if (l == 0 || c == 0) {
                it->setText(l == 0 ? qs(kTitresAxe[c]) : qs(kTitresLignesAxe[l]));
                it->setFlags(Qt::ItemIsEnabled);
                it->setBackground(palette().button());
            }
            grille_->setItem(l, c, it);
        }
    // The grid's filter receives key presses for cell editing; the viewport's filter receives
    // mouse presses that make OK the default button.
    grille_->installEventFilter(this);
    // Tab leaves the grid for the next control; the arrow keys move between cells.
    grille_->setTabKeyNavigation(false);
    grille_->viewport()->installEventFilter(this);
    // Wide enough for every title and number to be read whole once the columns take
    // their shares (1/5.8 of the width for the row titles, the rest in eight), and
    // no taller than its three rows.
    {
        const QFontMetrics fm(grille_->font());
        int titre = 0, colonne = fm.horizontalAdvance(QStringLiteral("000.00"));
        for (int c = 1; c < 9; ++c) colonne = std::max(colonne, fm.horizontalAdvance(qs(kTitresAxe[c])));
        for (int l = 1; l < 3; ++l) titre = std::max(titre, fm.horizontalAdvance(qs(kTitresLignesAxe[l]).trimmed()));
        colonne += 14;
        titre += 14;
        // The eight part columns share 1 − 1/5.8 of the width. With colonne 50 and titre 80: 400 /
        // 0.8276 ≈ 483.3 gives 484, and 80 × 5.8 gives 464, so the width is 484.
        const int largeur = std::max(static_cast<int>(std::ceil(colonne * 8 / (1 - 1 / 5.8))),
                                     static_cast<int>(std::ceil(titre * 5.8)));
        grille_->setMinimumWidth(largeur + 2 * grille_->frameWidth());
        grille_->setFixedHeight(3 * grille_->rowHeight(0) + 2 * grille_->frameWidth());
    }
    lay->addWidget(grille_);

    // A child of the viewport, so the visualRect given to it in placeEditeurs is already in its
    // parent's coordinates.
    texte2_ = new QLineEdit(grille_->viewport());
    texte2_->setObjectName(QStringLiteral("Text2"));
    texte2_->setMaxLength(6);
    texte2_->setAlignment(Qt::AlignCenter);
    // Only what the user types goes back into the cell: a text the program sets
    // may have been cut to six characters.
    connect(texte2_, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int l = V.GrilleAxeLigne, c = V.GrilleAxeColonne;
        // Refused text puts back the cell's stored text, or empty text when no data cell is
        // current; D is not written.
        if (!admise(t.toStdString())) {
            texte2_->setText(qs(l >= 1 && l <= 2 && c >= 1 && c <= 8 ? D.GrilleAxe[l][c] : std::string()));
            return;
        }
        ecritCellule(l, c, t.toStdString());
    });

    // The fine adjuster floats over the title of the current cell's column.
    defRoue_ = barre(grille_->viewport(), Param::Def_Roue);
    defRoue_->setObjectName(QStringLiteral("Def_Roue"));
    // Each nonzero value is taken by changementParametre as a step of that many tenths on the
    // current cell.
    connect(defRoue_, &QScrollBar::valueChanged, this, [](int v) { setParam(Param::Def_Roue, v); });

    defRoue_->setAccessibleName(QCoreApplication::translate("Zelmaro", "Réglage fin de la cellule"));
    grille_->setAccessibleName(QCoreApplication::translate("Zelmaro", "Grille Axe-Roue"));
    static const char *const kNoms[3] = {"Def_Axe(1)", "Def_Axe(2)", "Def_Axe(3)"};
    static const char *const kNomsAccessibles[3] = {"Décalage X", "Décalage Z",
                                                    "Distance de la roue au chevalet"};
    auto *g = new QGridLayout;
    for (int k = 1; k <= 3; ++k) {
        etqAxe_[k - 1] = new QLabel(this);
        defAxe_[k - 1] = barre(this, Def_Axe(k));
        defAxe_[k - 1]->setObjectName(QString::fromLatin1(kNoms[k - 1]));
        defAxe_[k - 1]->setAccessibleName(qs(kNomsAccessibles[k - 1]));
        // While dragged: a preview of the angle; the change on release computes.
        defAxe_[k - 1]->setTracking(false);
        // With tracking off, this fires only on release or step clicks, and setParam then reaches
        // changementParametre, which recomputes.
        connect(defAxe_[k - 1], &QScrollBar::valueChanged, this, [k](int v) { setParam(Def_Axe(k), v); });
        // The preview uses the dragged value for slider k and the stored values for the other two;
        // ApercuAxeRoue reports the wheel state through the report callback but does not change
        // the design.
        connect(defAxe_[k - 1], &QScrollBar::sliderMoved, this, [this, k](int v) {
            int a[3] = {val(Def_Axe(1)), val(Def_Axe(2)), val(Def_Axe(3))};
            a[k - 1] = v;
            std::string texte;
            ApercuAxeRoue(a[0], a[1], a[2], &texte);
            etq_->setText(qs(texte));
        });
        g->addWidget(etqAxe_[k - 1], k - 1, 0);
        g->addWidget(defAxe_[k - 1], k - 1, 1);
    }
    lay->addLayout(g);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Cde_AxeRoue"));
    connect(ok_, &QPushButton::clicked, this, [this] { calcule(); });
    lay->addWidget(ok_, 0, Qt::AlignLeft);

    etq_ = new QLabel(this);
    etq_->setObjectName(QStringLiteral("EtqAxeRoue"));
    lay->addWidget(etq_);

    connect(grille_, &QTableWidget::currentCellChanged, this,
            [this](int l, int c, int, int) { celluleCourante(l, c); });
    // With OK the default button, Return or Enter in the grid runs calcule through eventFilter.
    connect(grille_, &QTableWidget::cellClicked, this, [this](int, int) { ok_->setDefault(true); });

    // Must run after ok_ exists, since it sets the button's width.
    dimensionneGrille();

    // Both callbacks capture this; their ids are kept so the destructor can remove them.
    ecouteurParam_ = addParamListener([this](Param p, int16_t v) { changementParametre(static_cast<int>(p), v); });
    ecouteurAxe_ = ajouteEcouteurAxe([this] { rafraichit(); });
    rafraichit();
    celluleCourante(V.GrilleAxeLigne, V.GrilleAxeColonne);
}

AxlePanel::~AxlePanel() {
    // Removing both listeners here stops any later parameter or axle change from calling into a
    // destroyed panel.
    removeParamListener(ecouteurParam_);
    retireEcouteurAxe(ecouteurAxe_);
}

void AxlePanel::setRapportRoue(std::function<void(bool)> f) { ::setRapportRoue(std::move(f)); }

// Returns CalculeAxeRoue's result: 1 when the computation fails or the wheel is too large, 0
// otherwise. On failure the design is unchanged and no axle listener runs, so the rafraichit below
// is what updates the read-out.
int AxlePanel::calcule() {
    defRoue_->hide();
    const int r = CalculeAxeRoue();
    defRoue_->show();
    rafraichit();
    return r;
}

void AxlePanel::rafraichit() {
    miseAJour_ = true;
    for (int l = 1; l <= 2; ++l)
        for (int c = 1; c <= 8; ++c) grille_->item(l, c)->setText(qs(D.GrilleAxe[l][c]));
    for (int k = 1; k <= 3; ++k) {
        // Blocked so setting the range and value does not emit valueChanged, which would call
        // setParam and start a recomputation.
        const QSignalBlocker b(defAxe_[k - 1]);
        defAxe_[k - 1]->setRange(paramMin(Def_Axe(k)), paramMax(Def_Axe(k)));
        defAxe_[k - 1]->setValue(val(Def_Axe(k)));
    }
    majEtiquettesAxe();
    // Shows the stored angle D.AngleAxe, or the out-of-reach message while the wheel is reported
    // bad.
    etq_->setText(qs(texteEtqAxeRoue(D.AngleAxe)));
    const int l = V.GrilleAxeLigne, c = V.GrilleAxeColonne;
    if (l >= 1 && l <= 2 && c >= 1 && c <= 8) texte2_->setText(qs(D.GrilleAxe[l][c]));
    miseAJour_ = false;
}

void AxlePanel::majEtiquettesAxe() {
    // The Z offset is stored doubled and shown halved, so a stored 7 shows as 3.5.
    etqAxe_[0]->setText(QCoreApplication::translate("Zelmaro", "Décalage X = %1").arg(val(Def_Axe(1))));
    etqAxe_[1]->setText(QCoreApplication::translate("Zelmaro", "Décalage Z = %1")
                            .arg(qs(FormatDouble(valD(Def_Axe(2)) / 2))));
    etqAxe_[2]->setText(
        QCoreApplication::translate("Zelmaro", "Roue à %1 mm du chevalet").arg(val(Def_Axe(3))));
}

void AxlePanel::changementParametre(int pi, int v) {
    const Param p = static_cast<Param>(pi);
    if (p == Param::Def_Roue) {
        if (v != 0) {
            const int l0 = V.GrilleAxeLigne, c0 = V.GrilleAxeColonne;
            // The fine adjuster cannot take a cell beyond what a file holds either.
            if (l0 >= 1 && l0 <= 2 && c0 >= 1 && c0 <= 8 &&
                !admise(FormatDouble(LitNombre(D.GrilleAxe[l0][c0]) + v / 10.0))) {
                setParam(Param::Def_Roue, 0);
                return;
            }
            const bool change = ajusteCelluleAxe(v);
            setParam(Param::Def_Roue, 0);
            if (change) {
                const int l = V.GrilleAxeLigne, c = V.GrilleAxeColonne;
                // ajusteCelluleAxe has already updated D and the derived AxeRayon or AxePos, so
                // only the grid item and the edit box are refreshed here.
                grille_->item(l, c)->setText(qs(D.GrilleAxe[l][c]));
                texte2_->setText(qs(D.GrilleAxe[l][c]));
                redessine();
            }
        } else {
            const QSignalBlocker b(defRoue_);
            defRoue_->setValue(0);
        }
        return;
    }
    // Handles a Def_Axe(k) change from any source. The slider is moved silently, the labels are
    // updated, and the read-out first shows angle 0. Outside a load the axle is recomputed and the
    // new angle shown; during a load the angle stays at 0.
    for (int k = 1; k <= 3; ++k) {
        if (p != Def_Axe(k)) continue;
        {
            const QSignalBlocker b(defAxe_[k - 1]);
            defAxe_[k - 1]->setRange(paramMin(p), paramMax(p));
            defAxe_[k - 1]->setValue(v);
        }
        majEtiquettesAxe();
        etq_->setText(qs(texteEtqAxeRoue(0)));
        if (D.Chargement == 0) {
            CalculeAxeRoue();
            etq_->setText(qs(texteEtqAxeRoue(D.AngleAxe)));
        }
    }
}

void AxlePanel::ecritCellule(int l, int c, const std::string &texte) {
    // Cells outside rows 1–2 and columns 1–8 are ignored. D is written before the item so the
    // stored text and the grid agree.
    if (l < 1 || l > 2 || c < 1 || c > 8) return;
    D.GrilleAxe[l][c] = texte;
    grille_->item(l, c)->setText(qs(texte));
}

// A cell holds only what an instrument file can hold; anything else is refused
// as it is typed, with the allowed range, and the cell keeps its text.
bool AxlePanel::admise(const std::string &texte) {
    // When the text is refused, informe is called only if it has been set; otherwise the refusal
    // is silent.
    if (celluleAdmise(texte)) return true;
    const std::string borne = FormatDouble(BorneCelluleGrille);
    if (informe)
        informe(QCoreApplication::translate("Zelmaro",
                                            "La valeur %1 est hors limites : une cellule de la grille "
                                            "Axe-Roue doit être comprise entre -%2 et %2.")
                    .arg(QString::fromStdString(texte), QString::fromStdString(borne))
                    .toStdString());
    return false;
}

void AxlePanel::celluleCourante(int l, int c) {
    if (l < 1 || l > 2 || c < 1 || c > 8) return; // the title cells are never current
    V.GrilleAxeLigne = l;
    V.GrilleAxeColonne = c;
    // Blocked so that setting the current cell does not come back here through currentCellChanged.
    if (grille_->currentRow() != l || grille_->currentColumn() != c) {
        const QSignalBlocker b(grille_);
        grille_->setCurrentCell(l, c);
    }
    texte2_->setText(qs(D.GrilleAxe[l][c]));
    placeEditeurs();
}

void AxlePanel::placeEditeurs() {
    const int l = V.GrilleAxeLigne, c = V.GrilleAxeColonne;
    if (l < 1 || l > 2 || c < 1 || c > 8) return;
    const QRect r = grille_->visualRect(grille_->model()->index(l, c));
    texte2_->setGeometry(r);
    texte2_->show();
    texte2_->raise();
    // The fine adjuster takes the title cell of the same column in row 0.
    defRoue_->setGeometry(grille_->visualRect(grille_->model()->index(0, c)));
    defRoue_->raise();
}

// The grid is as wide as its nine columns need: the title column takes a 5.8th
// of it and each part a 9.8th, each part column wide enough for its title and
// a number such as "148.55"; the grid never shrinks below its 5645 twips.
void AxlePanel::dimensionneGrille() {
    // Worked example with partie 50 and titres 70: w = max(490, 406, lround(5645 / 15) = 376) =
    // 490. Then col0 = lround(490 / 5.8) = 84 and col = lround(490 / 9.8) = 50, so the grid is 84
    // + 400 wide plus its frame.
    const QFontMetrics fm = grille_->fontMetrics();
    int partie = fm.horizontalAdvance(QStringLiteral("0000.00"));
    for (int c = 1; c <= 8; ++c) partie = std::max(partie, fm.horizontalAdvance(qs(kTitresAxe[c])));
    partie += 8;
    const int titres =
        std::max(fm.horizontalAdvance(qs(kTitresLignesAxe[1])), fm.horizontalAdvance(qs(kTitresLignesAxe[2]))) + 8;
    const int w = std::max({static_cast<int>(std::ceil(partie * 9.8)), static_cast<int>(std::ceil(titres * 5.8)),
                            static_cast<int>(std::lround(5645 / 15.0))});
    const int col0 = static_cast<int>(std::lround(w / 5.8)), col = static_cast<int>(std::lround(w / 9.8));
    grille_->setColumnWidth(0, col0);
    for (int c = 1; c <= 8; ++c) grille_->setColumnWidth(c, col);
    const int ligne = fm.height() + 6;
    for (int l = 0; l < 3; ++l) grille_->setRowHeight(l, ligne);
    const int cadre = 2 * grille_->frameWidth();
    grille_->setFixedSize(col0 + 8 * col + cadre, 3 * ligne + cadre);
    // "OK" stands under the title column, a little narrower than it.
    ok_->setFixedWidth(std::max(col0 - 2, ok_->minimumSizeHint().width()));
}

void AxlePanel::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // Keeps the edit box and fine adjuster over their cells after a resize.
    placeEditeurs();
}

bool AxlePanel::eventFilter(QObject *o, QEvent *e) {
    if (o == grille_ && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const int key = k->key();
        // Return or Enter runs calcule only after a cell click or viewport press has made OK the
        // default button.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ok_->isDefault()) {
            calcule();
            return true;
        }
        // Moving between cells stays the grid's own business.
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down ||
            key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return false;
        const int l = V.GrilleAxeLigne, c = V.GrilleAxeColonne;
        // Computed cells (row 1 column 3, row 2 columns 2 and 6) are the ones CalculeAxeRoue
        // rewrites, so every other key is swallowed there. Keys are also swallowed when no data
        // cell is current.
        if (l < 1 || l > 2 || c < 1 || c > 8 || celluleCalculee(l, c)) return true;
        const bool pave = k->modifiers() & Qt::KeypadModifier;
        ToucheGrille t = ToucheGrille::Autre;
        int chiffre = 0;
        // Only keypad digits and the keypad point or comma insert text; other printable keys
        // become Autre, appliqueTouche refuses them, and the key is still consumed. For example,
        // "12" followed by keypad 5 gives "125", and a second point is refused.
        if (pave && key >= Qt::Key_0 && key <= Qt::Key_9) {
            t = ToucheGrille::Chiffre;
            chiffre = key - Qt::Key_0;
        } else if (pave && (key == Qt::Key_Period || key == Qt::Key_Comma)) {
            t = ToucheGrille::Point;
        } else if (key == Qt::Key_Backspace) {
            t = ToucheGrille::Retour;
        } else if (key == Qt::Key_Delete) {
            t = ToucheGrille::Suppr;
        }
        // The key is applied to a copy, so a result that appliqueTouche or admise refuses leaves
        // the stored cell untouched.
        std::string cell = D.GrilleAxe[l][c];
        if (appliqueTouche(cell, t, chiffre) && admise(cell)) {
            ecritCellule(l, c, cell);
            texte2_->setText(qs(cell));
        }
        return true;
    }
    // A mouse press in the viewport also makes OK the default; the event is still passed on to the
    // grid.
    if (o == grille_->viewport() && e->type() == QEvent::MouseButtonPress) ok_->setDefault(true);
    return QWidget::eventFilter(o, e);
}
