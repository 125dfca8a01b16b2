/*
 * Builds the floating parameter panel and turns background clicks into the clicFond signal. The
 * panel is a raised box frame with a bold caption above a margin-less content widget. The child
 * object names come from the panel's name plus _legende and _contenu. The panel starts hidden.
 */
#include "ui/floating_panel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

PanneauFlottant::PanneauFlottant(const QString &nom, const QString &legende, QWidget *parent) : QFrame(parent) {
    setObjectName(nom);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    legende_ = new QLabel(legende, this);
    legende_->setObjectName(nom + QStringLiteral("_legende"));
    QFont f = legende_->font();
    f.setBold(true);
    legende_->setFont(f);
    contenu_ = new QWidget(this);
    contenu_->setObjectName(nom + QStringLiteral("_contenu"));
    auto *lc = new QVBoxLayout(contenu_);
    lc->setContentsMargins(0, 0, 0, 0);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(6, 4, 6, 6);
    l->addWidget(legende_);
    l->addWidget(contenu_, 1);
    hide();
}

QString PanneauFlottant::legende() const { return legende_->text(); }

void PanneauFlottant::ajuste() {
    // Activating the layout first lets adjustSize work from the content's current size hint.
    if (layout()) layout()->activate();
    adjustSize();
}

void PanneauFlottant::mousePressEvent(QMouseEvent *e) {
    QWidget *w = childAt(e->position().toPoint());
    // A click on a real control goes to that control. A click on the frame, the caption or the
    // empty content area is consumed and reported instead.
    if (w == nullptr || w == legende_ || w == contenu_) {
        emit clicFond();
        e->accept();
        return;
    }
    QFrame::mousePressEvent(e);
}
