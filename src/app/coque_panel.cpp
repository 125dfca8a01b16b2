/*
 * Builds the body panel: a four-line label on the left and a column of four sliders on the right,
 * each bound to the parameter DefCoque(i). Each slider is one text line high so it sits beside its
 * own line. While a thumb is dragged, the label shows that thumb's value in place of the stored
 * parameter. Once a DefCoque parameter changes, the listener rewrites the label from the
 * parameters and redraws unless a load is under way. The listener registered in the constructor is
 * removed in the destructor.
 */
#include "app/coque_panel.h"
#include "ui/param_scrollbar.h"
#include "platform/traduction_qt.h"
#include "state/design_state.h"
#include "views/redraw.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CoquePanel::CoquePanel(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CoquePanel"));
    // The four lines of the label on the left, each slider beside its own line.
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    etq_ = new QLabel(this);
    etq_->setObjectName(QStringLiteral("Etqcoque"));
    etq_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The minimum width fits the widest expected line, with 8 pixels to spare, so the label does
    // not wrap when the values grow.
    etq_->setMinimumWidth(etq_->fontMetrics().horizontalAdvance(QString::fromUtf8("Coupes tous les 100 mm")) + 8);
    l->addWidget(etq_, 0, Qt::AlignTop);
    auto *colonne = new QVBoxLayout;
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    // One line spacing per slider makes the four sliders line up with the four lines of the label.
    const int ligne = etq_->fontMetrics().lineSpacing();
    static const char *const bulles[4] = {"Rayon de la table bombée", "Nombre de côtes de la coque",
                                          "Pas des coupes de la coque", "Côte du fond"};
    for (int i = 0; i < 4; ++i) {
        barres_[i] = new ParamScrollBar(::DefCoque(i), Qt::Horizontal, this);
        barres_[i]->setObjectName(QStringLiteral("DefCoque%1").arg(i));
        barres_[i]->setMinimumWidth(180);
        barres_[i]->setFixedHeight(ligne);
        barres_[i]->setToolTip(traduitTexte(bulles[i]));
        // Dragging updates only the label text, from the thumb value passed in; the parameter
        // itself is not read here.
        barres_[i]->glisse = [this, i](int v) { etiquette(i, v); };
        colonne->addWidget(barres_[i]);
    }
    colonne->addStretch(1);
    l->addLayout(colonne);
    etiquette();
    // Only the four DefCoque parameters are handled; the loop returns at the first match.
    ecouteur_ = addParamListener([this](Param p, int16_t) {
        for (int i = 0; i < 4; ++i) {
            if (p == ::DefCoque(i)) {
                etiquette();
                // During a load (D.Chargement non-zero) the label still follows but nothing is
                // redrawn.
                if (D.Chargement == 0) dessine();
                return;
            }
        }
    });
}

// Without this removal the listener would still call back into a destroyed panel.
CoquePanel::~CoquePanel() { removeParamListener(ecouteur_); }

QString CoquePanel::texte(int rayon, int cotes, int pas, int fond) {
    return QCoreApplication::translate("Zelmaro", "Rayon Table %1 mm\n").arg(rayon) +
           QCoreApplication::translate("Zelmaro", "Nombre côtes: %1\n").arg(cotes) +
           QCoreApplication::translate("Zelmaro", "Coupes tous les %1 mm\n").arg(pas) +
           QCoreApplication::translate("Zelmaro", "Côte du fond + %1 mm").arg(fond);
}

void CoquePanel::etiquette(int indexGlisse, int valeurGlisse) {
    int v[4];
    // The default index -1 matches no slider, so all four values come from the parameters. For
    // example, indexGlisse 2 with valeurGlisse 50 puts 50 on the third line and keeps the stored
    // values for the others.
    for (int i = 0; i < 4; ++i) v[i] = i == indexGlisse ? valeurGlisse : val(::DefCoque(i));
    etq_->setText(texte(v[0], v[1], v[2], v[3]));
}
