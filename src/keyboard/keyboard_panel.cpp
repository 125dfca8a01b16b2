#include "keyboard/keyboard_panel.h"
#include "keyboard/curve_box_widget.h"
#include "keyboard/keyboard_geometry.h"
#include "keyboard/keyboard_view.h"
#include "platform/traduction_qt.h"
#include "state/design_state.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
QString q(const std::string &s) {
    return traduitTexte(s);
}
} // namespace

QScrollBar *KeyboardPanel::lie(Param p, Qt::Orientation o, int ec) {
    auto *b = new QScrollBar(o, this);
    const ParamInfo &pi = paramInfo(p);
    b->setObjectName(QString::fromLatin1(pi.name));
    b->setRange(paramMin(p), paramMax(p));
    b->setSingleStep(pi.smallStep);
    b->setPageStep(pi.largeStep);
    b->setValue(val(p));
    // Dragging shows the value in the label (the Scroll event); the release sets it.
    b->setTracking(false);
    if (ec >= 0) {
        connect(b, &QScrollBar::sliderMoved, this, [this, ec, p](int v) {
            const std::string t = p == Param::DefC_Nom ? TexteEC11(val(Param::DefC_NbNotes), v) : TexteEC(ec, v);
            ec_[ec]->setText(q(t));
        });
    }
    connect(b, &QScrollBar::valueChanged, this, [b, p](int v) {
        try {
            if (!setParam(p, v)) {
                const QSignalBlocker bloque(b);
                b->setValue(val(p));
            }
        } catch (...) {
        }
    });
    barres_[p] = b;
    return b;
}

KeyboardPanel::KeyboardPanel(QWidget *parent) : QWidget(parent) {
    initVueClavier();
    MajEtiquettesClavier();
    auto *lay = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    lay->addLayout(g);
    for (int i = 0; i < 13; ++i) {
        ec_[i] = new QLabel(this);
        ec_[i]->setMinimumWidth(60);
    }
    struct Ligne {
        Param p;
        int ec;
    };
    const Ligne lignes[] = {{Param::DefC_LV, 0},  {Param::DefC_DS, 1}, {Param::DefC_HSC, 2}, {Param::DefC_Het, 3},
                            {Param::DefC_L, 4},   {Param::DefC_H, 5},  {Param::DefC_P, 6},   {Param::DefC_LC, 7},
                            {Param::DefC_LP, 8},  {Param::DefC_LD, 9}, {Param::DefC_NbNotes, 11}};
    int r = 0;
    for (const Ligne &l : lignes) {
        g->addWidget(ec_[l.ec], r, 0);
        g->addWidget(lie(l.p, Qt::Horizontal, l.ec), r, 1);
        ++r;
    }
    // EC(11) names both the number of keys and the open-string note: it spans both sliders.
    g->addWidget(ec_[11], r - 1, 0, 2, 1);
    g->addWidget(lie(Param::DefC_Nom, Qt::Horizontal, 11), r++, 1);
    g->setColumnMinimumWidth(1, 140);
    ec_[10]->setWordWrap(true);
    ec_[12]->setWordWrap(true);
    lay->addWidget(ec_[10]);
    lay->addWidget(ec_[12]);
    largEgal_ = new QPushButton(QCoreApplication::translate("Zelmaro", "Toutes largeurs identiques"), this);
    raz_ = new QPushButton(QCoreApplication::translate("Zelmaro", "R.A.Z D\xC3\xA9"
                                                                  "calages"),
                           this);
    lay->addWidget(largEgal_);
    lay->addWidget(raz_);
    connect(largEgal_, &QPushButton::clicked, this, [] {
        try {
            Cde_Largegal();
        } catch (...) {
        }
    });
    connect(raz_, &QPushButton::clicked, this, [] {
        try {
            Cde_RAZdecal();
        } catch (...) {
        }
    });

    // CadreBEZ: the curve box with its four sliders around it.
    auto *cadre = new QGroupBox(this);
    auto *gb = new QGridLayout(cadre);
    boite_ = new CurveBoxWidget(cadre);
    bez1_ = new QLabel(cadre);
    bez2_ = new QLabel(cadre);
    gb->addWidget(lie(Param::DefC_BEZX1, Qt::Horizontal, -1), 0, 1);
    gb->addWidget(bez1_, 0, 2);
    gb->addWidget(lie(Param::DefC_BEZY1, Qt::Vertical, -1), 1, 0);
    gb->addWidget(boite_, 1, 1);
    gb->addWidget(lie(Param::DefC_BEZY2, Qt::Vertical, -1), 1, 2, Qt::AlignLeft);
    gb->addWidget(bez2_, 2, 0);
    gb->addWidget(lie(Param::DefC_BEZX2, Qt::Horizontal, -1), 2, 1);
    // Déf_Translat: a small slider inside the box, top right.
    QScrollBar *tr = lie(Param::Def_Translat, Qt::Horizontal, -1);
    tr->setParent(boite_);
    tr->setFixedSize(50, 12);
    tr->move(boite_->width() - tr->width() - 2, 2);
    for (Param p : {Param::DefC_BEZX1, Param::DefC_BEZX2}) barres_[p]->setTracking(true);
    for (Param p : {Param::DefC_BEZY1, Param::DefC_BEZY2}) barres_[p]->setTracking(true);
    lay->addWidget(cadre);
    lay->addStretch(1);
    // Sliders whose label does not begin with their name (or that have none).
    const std::pair<Param, const char *> noms[] = {
        {Param::DefC_DS, QT_TRANSLATE_NOOP("Zelmaro", "1ère touche")},
        {Param::DefC_NbNotes, QT_TRANSLATE_NOOP("Zelmaro", "Nombre de notes")},
        {Param::DefC_Nom, QT_TRANSLATE_NOOP("Zelmaro", "Note à vide")},
        {Param::DefC_BEZX1, QT_TRANSLATE_NOOP("Zelmaro", "Largeur des têtes, première poignée X")},
        {Param::DefC_BEZY1, QT_TRANSLATE_NOOP("Zelmaro", "Largeur des têtes, première poignée Y")},
        {Param::DefC_BEZX2, QT_TRANSLATE_NOOP("Zelmaro", "Largeur des têtes, seconde poignée X")},
        {Param::DefC_BEZY2, QT_TRANSLATE_NOOP("Zelmaro", "Largeur des têtes, seconde poignée Y")},
        {Param::Def_Translat, QT_TRANSLATE_NOOP("Zelmaro", "Décalage de la première tête")}};
    for (const auto &[p, nom] : noms) barres_[p]->setAccessibleName(QCoreApplication::translate("Zelmaro", nom));

    ecouteur_ = addParamListener([this](Param p, int16_t v) {
        auto it = barres_.find(p);
        if (it != barres_.end()) {
            const QSignalBlocker bloque(it->second);
            it->second->setRange(paramMin(p), paramMax(p));
            it->second->setValue(v);
        }
        majEtiquettes();
    });
    setHookEtiquettes([this] { majEtiquettes(); });
    majEtiquettes();
}

KeyboardPanel::~KeyboardPanel() {
    removeParamListener(ecouteur_);
    setHookEtiquettes(nullptr);
}

QScrollBar *KeyboardPanel::barre(Param p) const {
    auto it = barres_.find(p);
    return it == barres_.end() ? nullptr : it->second;
}

QLabel *KeyboardPanel::etiquette(int i) const { return i >= 0 && i < 13 ? ec_[i] : nullptr; }

void KeyboardPanel::majEtiquettes() {
    for (int i = 0; i < 13; ++i) ec_[i]->setText(q(CL.EC[static_cast<std::size_t>(i)]));
    bez1_->setText(q(CL.EtiqBEZ1));
    bez2_->setText(q(CL.EtiqBEZ2));
}
