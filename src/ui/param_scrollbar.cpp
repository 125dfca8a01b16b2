/*
 * Ties a scroll bar to one Param in both directions. The design-state listener refreshes the bar's
 * range and value, and user changes are written back through setParam.
 */
#include "ui/param_scrollbar.h"
#include "state/design_state.h"

ParamScrollBar::ParamScrollBar(Param p, Qt::Orientation o, QWidget *parent, bool suitLePouce)
    : QScrollBar(o, parent), p_(p) {
    setObjectName(QString::fromLatin1(paramInfo(p).name));
    setSingleStep(paramInfo(p).smallStep);
    setPageStep(paramInfo(p).largeStep);
    setTracking(suitLePouce);
    relit();
    ecouteur_ = addParamListener([this](Param q, int16_t) {
        if (q == p_) relit();
    });
    connect(this, &QScrollBar::valueChanged, this, [this](int v) {
        if (!miseAJour_) setParam(p_, v);
    });
    connect(this, &QScrollBar::sliderMoved, this, [this](int v) {
        if (glisse) glisse(v);
    });
}

ParamScrollBar::~ParamScrollBar() { removeParamListener(ecouteur_); }

void ParamScrollBar::relit() {
    // miseAJour_ stops the valueChanged signals that setRange and setValue emit from being written
    // back as user changes.
    miseAJour_ = true;
    setRange(paramMin(p_), paramMax(p_));
    setValue(val(p_));
    miseAJour_ = false;
}
