/*
 * Builds two horizontal tool strips: one of buttons that run the view commands, and one of three
 * labels filled from the readings. In ZoomStripWidget, the four display toggles are bound to flags
 * in V. A toggle runs its command only when the new checked state differs from its flag.
 * synchronise then re-checks all four buttons from V with their signals blocked, so a command that
 * leaves its flag unchanged puts the button back. ZoomPosStripWidget registers a readings listener
 * when built and removes it when destroyed; each callback re-reads all three texts.
 */
#include "views/zoom_strip_widget.h"
#include "platform/traduction_qt.h"
#include "state/design_state.h"
#include "views/view_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

#include <utility>

namespace {
// The button is checkable only when bascule is true; a null bulle leaves it with no tooltip.
QToolButton *bouton(QWidget *parent, const char *nom, const char *texte, const char *bulle, bool bascule) {
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromUtf8(nom));
    b->setText(traduitTexte(texte));
    if (bulle) b->setToolTip(traduitTexte(bulle));
    b->setCheckable(bascule);
    b->setAutoRaise(false);
    return b;
}

// Runs a command from a click: nothing may escape an event handler.
template <class F> void sur(F f) {
    try {
        f();
    } catch (...) {
    }
}
} // namespace

ZoomStripWidget::ZoomStripWidget(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Cadre_Zoom"));
    disposition_ = new QHBoxLayout(this);
    disposition_->setContentsMargins(2, 2, 2, 2);
    disposition_->setSpacing(2);
    zoomp_ = bouton(this, "Cde_Zoomp", "Zoom +", "Zoom +", false);
    zoomm_ = bouton(this, "Cde_Zoomm", "Zoom -", "Zoom -", false);
    centre_ = bouton(this, "Cde_aucentre", "Centrer", "Place le dessin au centre de la feuille.", false);
    grille_ = bouton(this, "Cde_Grille", "Grille", "Quadrillage tous les centimètres", true);
    touches_ = bouton(this, "Cde_Touches", "Touches", "Dessine ou masque les touches / sauteraux", true);
    cordes_ = bouton(this, "Cde_Cordes", "Cordes", "Dessine ou masque les cordes", true);
    pointil_ = bouton(this, "Cde_pointil", "Coupes", "Dessine ou masque lignes de coupes en pointillés", true);
    for (QAbstractButton *b : {zoomp_, zoomm_, centre_, grille_, touches_, cordes_, pointil_}) disposition_->addWidget(b);
    // The stretch must stay the last layout item, because ajouteBouton inserts new buttons just
    // before it.
    disposition_->addStretch(1);
    connect(zoomp_, &QAbstractButton::clicked, this, [] { sur(Cde_Zoomp); });
    connect(zoomm_, &QAbstractButton::clicked, this, [] { sur(Cde_Zoomm); });
    connect(centre_, &QAbstractButton::clicked, this, [] { sur(Cde_aucentre); });
    // The toggles follow their checked state, however it changed: a click, the
    // keyboard or an assistive tool.
    const std::pair<QAbstractButton *, std::pair<int *, void (*)()>> bascules[] = {
        {grille_, {&V.AfficheGrille, Cde_Grille}},
        {touches_, {&V.AfficheTouches, Cde_Touches}},
        {cordes_, {&V.AfficheCordes, Cde_Cordes}},
        {pointil_, {&V.AfficheCoupes, Cde_pointil}},
    };
    // Each entry binds a button to the flag it mirrors and the command that flips that flag.
    for (const auto &[b, etat] : bascules) {
        const auto [affiche, commande] = etat;
        connect(b, &QAbstractButton::toggled, this, [this, affiche, commande](bool coche) {
            // A flag counts as shown only when it equals 1. Example: with AfficheGrille 0 and the
            // button now checked, (0 == 1) != true holds, so Cde_Grille runs; with AfficheGrille
            // already 1, nothing runs.
            if ((*affiche == 1) != coche) sur(commande);
            // Runs even when no command ran, so the button always ends up matching the flag that
            // the command left.
            synchronise();
        });
    }
    // Gives the toggles their start-up checked state from V.
    synchronise();
}

void ZoomStripWidget::ajouteBouton(QAbstractButton *b) {
    if (!b) return;
    b->setParent(this);
    // count() - 1 is the index of the stretch, so added buttons stay in call order after the
    // built-in ones and ahead of the stretch.
    disposition_->insertWidget(disposition_->count() - 1, b);
}

void ZoomStripWidget::synchronise() {
    // The blockers keep these setChecked calls from emitting toggled, which would send the
    // handlers back into synchronise.
    const QSignalBlocker b1(grille_), b2(touches_), b3(cordes_), b4(pointil_);
    grille_->setChecked(V.AfficheGrille == 1);
    touches_->setChecked(V.AfficheTouches == 1);
    cordes_->setChecked(V.AfficheCordes == 1);
    pointil_->setChecked(V.AfficheCoupes == 1);
}

ZoomPosStripWidget::ZoomPosStripWidget(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CadreZoomPos"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(4, 2, 4, 2);
    l->setSpacing(12);
    zoom_ = new QLabel(this);
    zoom_->setObjectName(QStringLiteral("EtqZoom"));
    position_ = new QLabel(this);
    position_->setObjectName(QStringLiteral("EtqPosition"));
    souris_ = new QLabel(this);
    souris_->setObjectName(QStringLiteral("Etq_Souris"));
    zoom_->setMinimumWidth(110);
    position_->setMinimumWidth(220);
    souris_->setMinimumWidth(200);
    l->addWidget(zoom_);
    l->addWidget(position_);
    l->addWidget(souris_);
    l->addStretch(1);
    // The returned id is kept so that the destructor can remove exactly this listener.
    ecouteur_ = ajouteEcouteurLectures([this] { relit(); });
    relit();
}

// Removes the listener so that no reading change calls relit on a destroyed widget.
ZoomPosStripWidget::~ZoomPosStripWidget() { retireEcouteurLectures(ecouteur_); }

void ZoomPosStripWidget::relit() {
    const Lectures &l = lectures();
    zoom_->setText(traduitTexte(l.zoom));
    position_->setText(traduitTexte(l.position));
    souris_->setText(traduitTexte(l.souris));
}
