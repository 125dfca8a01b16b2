#include "view3d/rotations_panel.h"
#include "app/param_scrollbar.h"
#include "platform/traduction_qt.h"
#include "state/design_state.h"
#include "view3d/view3d.h"

#include <QHBoxLayout>
#include <QLabel>

RotationsPanel::RotationsPanel(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Cadre_Rotations_contenu"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    etq_ = new QLabel(this);
    etq_->setObjectName(QStringLiteral("EtqNomRotations"));
    etq_->setMinimumWidth(etq_->fontMetrics().horizontalAdvance(traduitTexte(texteRotations(-36, -36, -36))));
    l->addWidget(etq_);
    const Param params[3] = {Param::Def_RotX, Param::Def_RotY, Param::Def_RotZ};
    for (int i = 0; i < 3; ++i) {
        barres_[i] = new ParamScrollBar(params[i], Qt::Horizontal, this);
        barres_[i]->setMinimumWidth(120);
        l->addWidget(barres_[i], 1);
        // A drag shows the value under the thumb, the others as they are.
        barres_[i]->glisse = [this, i](int v) {
            int r[3] = {val(Param::Def_RotX), val(Param::Def_RotY), val(Param::Def_RotZ)};
            r[i] = v;
            montre(r[0], r[1], r[2]);
        };
    }
    ecouteur_ = addParamListener([this](Param p, int16_t) {
        if (p == Param::Def_RotX || p == Param::Def_RotY || p == Param::Def_RotZ)
            montre(val(Param::Def_RotX), val(Param::Def_RotY), val(Param::Def_RotZ));
    });
    montre(val(Param::Def_RotX), val(Param::Def_RotY), val(Param::Def_RotZ));
}

RotationsPanel::~RotationsPanel() {
    removeParamListener(ecouteur_);
}

void RotationsPanel::montre(int x, int y, int z) {
    etq_->setText(traduitTexte(texteRotations(x, y, z)));
}
