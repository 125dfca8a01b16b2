#include "views/zoom_strip_widget.h"
#include "state/design_state.h"
#include "views/view_frame.h"
#include "views/view_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <cmath>
#include <utility>

namespace {
QToolButton *bouton(QWidget *parent, const char *nom, const char *texte, const char *bulle, bool bascule) {
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromUtf8(nom));
    b->setText(QString::fromUtf8(texte));
    if (bulle) b->setToolTip(QString::fromUtf8(bulle));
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
    disposition_->addStretch(1);
    connect(zoomp_, &QAbstractButton::clicked, this, [] { sur(Cde_Zoomp); });
    connect(zoomm_, &QAbstractButton::clicked, this, [] { sur(Cde_Zoomm); });
    connect(centre_, &QAbstractButton::clicked, this, [] { sur(Cde_aucentre); });
    // The toggles follow their checked state, however it changed: a click, the
    // keyboard or an assistive tool.
    const std::pair<QAbstractButton *, std::pair<int *, void (*)()>> bascules[] = {
        {grille_, {&D.AfficheGrille, Cde_Grille}},
        {touches_, {&D.AfficheTouches, Cde_Touches}},
        {cordes_, {&D.AfficheCordes, Cde_Cordes}},
        {pointil_, {&D.AfficheCoupes, Cde_pointil}},
    };
    for (const auto &[b, etat] : bascules) {
        const auto [affiche, commande] = etat;
        connect(b, &QAbstractButton::toggled, this, [this, affiche, commande](bool coche) {
            if ((*affiche == 1) != coche) sur(commande);
            synchronise();
        });
    }
    synchronise();
}

void ZoomStripWidget::ajouteBouton(QAbstractButton *b) {
    if (!b) return;
    b->setParent(this);
    disposition_->insertWidget(disposition_->count() - 1, b);
}

void ZoomStripWidget::synchronise() {
    const QSignalBlocker b1(grille_), b2(touches_), b3(cordes_), b4(pointil_);
    grille_->setChecked(D.AfficheGrille == 1);
    touches_->setChecked(D.AfficheTouches == 1);
    cordes_->setChecked(D.AfficheCordes == 1);
    pointil_->setChecked(D.AfficheCoupes == 1);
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
    ecouteur_ = ajouteEcouteurLectures([this] { relit(); });
    relit();
}

ZoomPosStripWidget::~ZoomPosStripWidget() { retireEcouteurLectures(ecouteur_); }

void ZoomPosStripWidget::relit() {
    const Lectures &l = lectures();
    zoom_->setText(QString::fromStdString(l.zoom));
    position_->setText(QString::fromStdString(l.position));
    souris_->setText(QString::fromStdString(l.souris));
}

void appliqueGeometrieClavier(ViewWidget *clavier) {
    if (!clavier) return;
    const GeometrieClavier t = tailleClavier();
    // 15 twips per pixel.
    const int w = static_cast<int>(std::lround(t.largeurTwips / 15));
    const int x = static_cast<int>(std::lround(t.gaucheTwips / 15));
    if (w > 0) {
        clavier->setFixedWidth(w);
        clavier->move(x, clavier->y());
    }
}

QPushButton *creeBoutonToutVoir(ViewWidget *clavier, QWidget *parent, std::function<void(bool)> montreDefilement) {
    auto *b = new QPushButton(QString::fromStdString(legendeToutVoir()), parent);
    b->setObjectName(QStringLiteral("Cde_ToutVoir"));
    QObject::connect(b, &QPushButton::clicked, b, [b, clavier, montreDefilement] {
        sur([&] {
            const GeometrieClavier t = Cde_ToutVoir();
            b->setText(QString::fromStdString(legendeToutVoir()));
            appliqueGeometrieClavier(clavier);
            if (montreDefilement) montreDefilement(t.defilement);
        });
    });
    return b;
}
