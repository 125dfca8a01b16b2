/*
 * Builds the keybox and jack panel: one label and one horizontal scroll bar per row of kEntrees,
 * stacked in that order. The bar's range and steps come from the parameter's own info, and its
 * start value from val(). Moving a bar asks setParam to store the value and puts the bar back if
 * the value is refused. A parameter listener, registered once every row exists, rewrites the bar
 * and label whenever the parameter changes, from this panel or elsewhere. It then redraws the top
 * tab, the whole design or nothing, depending on the parameter.
 */
#include "top/keybox_panel.h"
#include "state/design_state.h"
#include "views/redraw.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// One row of the panel: the parameter its scroll bar edits.
struct Entree {
    Param p;
    bool cache; // kept in the panel but not shown
};
// Rows in display order. Hidden rows are still built and kept in lignes_, so the listener keeps
// their bars and labels current and barre() still returns them.
const Entree kEntrees[] = {
    {Param::DefLargeurClavier, false}, {Param::DefLgrFlasque, false}, {Param::DefBasdeFlasque, false},
    {Param::DefDecalateral, false},    {Param::DefHCouvercle, false}, {Param::Def_Epflasq, false},
    {Param::Def_SautNb, false},        {Param::Def_SautEp, false},    {Param::Def_SautLarg, false},
    {Param::Def_EpFeutre, true},       {Param::DefPtCale, true},
};

// Up to 15 significant digits, written with the locale's decimal sign.
QString nombre(double v, const QLocale &loc) { return loc.toString(v, 'g', 15); }
} // namespace

// The stored integer is scaled per parameter before it is shown: Def_SautEp is divided by ten, and
// Def_SautLarg, Def_Epflasq and Def_EpFeutre are halved. For example, Def_Epflasq at 17 gives
// "épaisseur flasques 8.5 mm". A parameter this switch does not list gets an empty string.
QString PanneauFlasques::texteEtiquette(Param p, int v, const QLocale &loc) {
    // Converted first so the divisions keep their fraction: 17 / 2 gives 8.5, not 8.
    const double d = v;
    switch (p) {
    case Param::Def_SautNb:
        return nombre(d, loc) + QCoreApplication::translate("Zelmaro", " Rangées");
    case Param::Def_SautEp:
        return QCoreApplication::translate("Zelmaro", "Epaisseur : ") + nombre(d / 10, loc);
    case Param::Def_SautLarg:
        return QCoreApplication::translate("Zelmaro", "Largeur : ") + nombre(d / 2, loc) +
               QStringLiteral(" mm");
    case Param::Def_Epflasq:
        return QCoreApplication::translate("Zelmaro", "épaisseur flasques ") + nombre(d / 2, loc) +
               QStringLiteral(" mm");
    case Param::Def_EpFeutre:
        return QCoreApplication::translate("Zelmaro", "épaisseur feutre ") + nombre(d / 2, loc) +
               QStringLiteral(" mm");
    case Param::DefPtCale:
        return QCoreApplication::translate("Zelmaro", "Cale après le point n°") + nombre(d, loc);
    case Param::DefBasdeFlasque:
        return QCoreApplication::translate("Zelmaro", "Bas de flasque ") + nombre(d, loc) +
               QStringLiteral(" mm");
    case Param::DefLgrFlasque:
        return QCoreApplication::translate("Zelmaro", "Longueur Flasque ") + nombre(d, loc) +
               QStringLiteral(" mm");
    case Param::DefDecalateral:
        return QCoreApplication::translate("Zelmaro", "Décalage Latéral ") + nombre(d, loc) +
               QStringLiteral(" mm");
    case Param::DefHCouvercle:
        return QCoreApplication::translate("Zelmaro", "Hauteur Couvercle : ") + nombre(d, loc) +
               QStringLiteral(" mm");
    case Param::DefLargeurClavier:
        return QCoreApplication::translate("Zelmaro", "Largeur Clavier ") + nombre(d, loc) +
               QStringLiteral(" mm");
    default: return QString();
    }
}

PanneauFlasques::PanneauFlasques(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Cadre_Flasques"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->setSpacing(2);
    for (const Entree &e : kEntrees) {
        Ligne l;
        l.etq = new QLabel(texteEtiquette(e.p, val(e.p)), this);
        l.barre = new QScrollBar(Qt::Horizontal, this);
        l.barre->setObjectName(QString::fromLatin1(paramInfo(e.p).name));
        l.barre->setRange(paramMin(e.p), paramMax(e.p));
        l.barre->setSingleStep(paramInfo(e.p).smallStep);
        l.barre->setPageStep(paramInfo(e.p).largeStep);
        // Set before the valueChanged connection exists, so building the panel never calls
        // setParam.
        l.barre->setValue(val(e.p));
        lay->addWidget(l.etq);
        lay->addWidget(l.barre);
        if (e.cache) {
            l.etq->hide();
            l.barre->hide();
        }
        const Param p = e.p;
        // p is captured by value, one per row. Any exception from setParam is swallowed so it
        // never leaves the slot.
        connect(l.barre, &QScrollBar::valueChanged, this, [this, p](int v) {
            try {
                // The scroll bar only proposes; the parameter decides (its range may be narrower).
                if (!setParam(p, v)) {
                    // The row for p is already in lignes_ by the time a user can move the bar. The
                    // blocker stops the reset from calling this slot again.
                    QSignalBlocker b(lignes_[p].barre);
                    lignes_[p].barre->setValue(val(p));
                }
            } catch (...) {
            }
        });
        // Stored after connect, before any signal can arrive.
        lignes_[e.p] = l;
    }
    lay->addStretch(1);
    // Registered last, so surParametre finds every row. The id is kept for the destructor.
    ecouteur_ = addParamListener([this](Param p, int16_t v) { surParametre(p, v); });
}

PanneauFlasques::~PanneauFlasques() {
    // Unregistered here so the listener never calls into a destroyed panel.
    if (ecouteur_ >= 0) removeParamListener(ecouteur_);
}

// Null for a parameter that has no row in this panel.
QScrollBar *PanneauFlasques::barre(Param p) const {
    auto it = lignes_.find(p);
    return it == lignes_.end() ? nullptr : it->second.barre;
}
QLabel *PanneauFlasques::etiquette(Param p) const {
    auto it = lignes_.find(p);
    return it == lignes_.end() ? nullptr : it->second.etq;
}

// Called for every parameter change in the design; parameters without a row are ignored.
void PanneauFlasques::surParametre(Param p, int16_t v) {
    auto it = lignes_.find(p);
    if (it == lignes_.end()) return;
    {
        // Blocked so writing the bar does not go back through setParam. The range is set before
        // the value, since the limits can change and the value would otherwise be clamped to the
        // old range.
        QSignalBlocker b(it->second.barre);
        it->second.barre->setRange(paramMin(p), paramMax(p));
        it->second.barre->setValue(v);
    }
    it->second.etq->setText(texteEtiquette(p, v));
    try {
        // Jack and flank-thickness parameters only change the keys, so only the top tab is
        // redrawn, and only when keys are shown. Felt thickness triggers no redraw. Every other
        // parameter redraws the whole design. Exceptions from drawing are swallowed.
        switch (p) {
        case Param::Def_SautNb:
        case Param::Def_SautEp:
        case Param::Def_SautLarg:
        case Param::Def_Epflasq:
            // Nothing is drawn while a file loads: its chain ends with a redraw.
            if (V.AfficheTouches == 1 && D.Chargement == 0) dessineOnglet(OngletDessus);
            break;
        case Param::Def_EpFeutre: break;
        default:
            if (D.Chargement == 0) dessine();
            break;
        }
    } catch (...) {
    }
}

QWidget *creePanneauFlasques(QWidget *parent) { return new PanneauFlasques(parent); }
