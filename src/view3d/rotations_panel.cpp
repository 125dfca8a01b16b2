/*
 * Builds the three rotation sliders and their labels, and ties each slider to a redraw of the
 * view. A parameter listener, registered in the constructor and removed in the destructor,
 * rewrites the labels whenever a Def_Rot parameter changes.
 */
#include "view3d/rotations_panel.h"
#include "ui/param_scrollbar.h"
#include "platform/traduction_qt.h"
#include "state/design_state.h"
#include "views/redraw.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr Param kParams[3] = {Param::Def_RotX, Param::Def_RotY, Param::Def_RotZ};
const char *const kAxes[3] = {"X", "Y", "Z"};

QString nomAxe(int axe) {
    return QStringLiteral("Rotation ") + QLatin1String(kAxes[axe]);
}

// "Rotation X: 45°" for a slider value of 9 (5 degrees a step).
QString texteAxe(int axe, int valeur) {
    // Each slider unit is 5 degrees, so valeur -36 reads "-180°".
    return nomAxe(axe) + QStringLiteral(": ") + QString::number(5 * valeur) + QString::fromUtf8("°");
}

} // namespace

RotationsPanel::RotationsPanel(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Cadre_Rotations_contenu"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        etq_[i] = new QLabel(this);
        etq_[i]->setObjectName(QStringLiteral("EtqRotation") + QLatin1String(kAxes[i]));
        // The label is sized on the text for value -36, so its width does not follow the slider.
        etq_[i]->setMinimumWidth(etq_[i]->fontMetrics().horizontalAdvance(texteAxe(i, -36)));
        l->addWidget(etq_[i]);
        // The view is redrawn at every step (about a millisecond), so the slider
        // follows its thumb rather than waiting for the release.
        barres_[i] = new ParamScrollBar(kParams[i], Qt::Horizontal, this, true);
        barres_[i]->setMinimumWidth(120);
        barres_[i]->setAccessibleName(nomAxe(i));
        etq_[i]->setBuddy(barres_[i]);
        l->addWidget(barres_[i], 1);
        // No redraw happens while D.Chargement is nonzero.
        connect(barres_[i], &QScrollBar::valueChanged, this, [] {
            if (D.Chargement == 0) dessine();
        });
    }
    // The new value passed in is ignored: montre reads all three parameters again with val.
    ecouteur_ = addParamListener([this](Param p, int16_t) {
        if (p == Param::Def_RotX || p == Param::Def_RotY || p == Param::Def_RotZ) montre();
    });
    // Fills the labels once, before any change is heard.
    montre();
}

RotationsPanel::~RotationsPanel() {
    // The listener captures this, so it must not outlive the panel.
    removeParamListener(ecouteur_);
}

void RotationsPanel::montre() {
    for (int i = 0; i < 3; ++i)
        etq_[i]->setText(texteAxe(i, val(kParams[i])));
}
