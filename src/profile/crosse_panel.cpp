/*
 * Builds the pegbox panel: two radio buttons for the form, and a label with a scroll bar for the
 * point count. Clicks call Option_CrosseRonde and Option_crossetrad. The panel learns of changes
 * only through the listener it registers, which runs relit to bring the buttons, the label and
 * their visibility into line with the design state. The destructor removes that listener so that
 * no callback reaches a destroyed panel.
 */
#include "profile/crosse_panel.h"
#include "ui/floating_panel.h"
#include "ui/param_scrollbar.h"
#include "platform/traduction_qt.h"
#include "profile/pegbox_profile.h"
#include "state/design_state.h"

#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

PanneauCrosse::PanneauCrosse(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Cadre_Crosse_options"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->setSpacing(2);
    ronde_ = new QRadioButton(QCoreApplication::translate("Zelmaro", "Crosse ronde"), this);
    ronde_->setObjectName(QStringLiteral("Option_CrosseRonde"));
    trad_ = new QRadioButton(QCoreApplication::translate("Zelmaro", "Crosse traditionnelle"), this);
    trad_->setObjectName(QStringLiteral("Option_crossetrad"));
    etq_ = new QLabel(this);
    etq_->setObjectName(QStringLiteral("E_Crosse"));
    barre_ = new ParamScrollBar(Param::Def_Crosse, Qt::Horizontal, this);
    lay->addWidget(ronde_);
    lay->addWidget(trad_);
    lay->addWidget(etq_);
    lay->addWidget(barre_);
    lay->addStretch(1);
    // Dragging the thumb only shows the count it would give.
    barre_->glisse = [this](int v) { etq_->setText(traduitTexte(texteECrosse(v))); };
    connect(ronde_, &QRadioButton::clicked, this, [] {
        // Any exception from the handler is swallowed so that none leaves the Qt slot.
        try {
            Option_CrosseRonde();
        } catch (...) {
        }
    });
    connect(trad_, &QRadioButton::clicked, this, [] {
        try {
            Option_crossetrad();
        } catch (...) {
        }
    });
    // The listener is registered before the first relit, so every later change of form or count
    // reaches the panel.
    ecouteur_ = ajouteEcouteurCrosse([this] { relit(); });
    relit();
    // This text replaces the one relit just wrote. With nb_ set right after, relit rewrites the
    // label only once the count changes.
    etq_->setText(QCoreApplication::translate("Zelmaro", "Crosse: ") +
                  QString::number(val(Param::Def_Crosse)) +
                  QCoreApplication::translate("Zelmaro", " points"));
    nb_ = val(Param::Def_Crosse);
}

PanneauCrosse::~PanneauCrosse() {
    if (ecouteur_ >= 0) retireEcouteurCrosse(ecouteur_);
}

void PanneauCrosse::relit() {
    {
        // Signals are blocked so that setting the checks from the state emits no toggled signal.
        QSignalBlocker a(ronde_), b(trad_);
        trad_->setChecked(D.CrosseTrad);
        ronde_->setChecked(!D.CrosseTrad);
    }
    if (val(Param::Def_Crosse) != nb_) {
        nb_ = val(Param::Def_Crosse);
        etq_->setText(traduitTexte(texteECrosse(nb_)));
    }
    // The round pegbox leaves only the two option buttons in sight.
    etq_->setVisible(D.CrosseTrad);
    barre_->setVisible(D.CrosseTrad);
    // Walks up to the nearest floating panel and, if it is shown, lets it refit after the label
    // and bar have been shown or hidden.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *p = qobject_cast<PanneauFlottant *>(w)) {
            if (p->isVisible()) p->ajuste();
            break;
        }
}
