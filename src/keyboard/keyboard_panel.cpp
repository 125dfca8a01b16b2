/*
 * A Qt panel over the keyboard state: sliders bound one per parameter, the EC labels, temperament
 * and tonic lists, two command buttons, the curve box with its four handle sliders, and a
 * read-only key table with CSV export. Releasing a slider calls setParam; the geometry's listener
 * recomputes CL, and this panel's own listener then resets each slider's range and value with its
 * signals blocked and rewrites every label and the table from CL and D. The label hook also
 * refreshes the panel after commands that change no parameter. The optional callbacks informe,
 * demandeOuverture and demandeEnregistrement replace the Qt dialogs when set.
 */
#include "keyboard/keyboard_panel.h"
#include "keyboard/curve_box_widget.h"
#include "keyboard/keyboard_geometry.h"
#include "keyboard/keyboard_view.h"
#include "platform/atomic_write.h"
#include "geometry/keyboard_table.h"
#include "platform/traduction_qt.h"
#include "state/design_state.h"
#include "state/temperament.h"
#include "state/textes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <vector>

namespace {
// Every text taken from the state goes through the translation lookup before it is shown.
QString q(const std::string &s) {
    return traduitTexte(s);
}
} // namespace

// Builds a scrollbar with the parameter's range and steps, registers it in barres_ and returns it.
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
            // When setParam refuses the value, the slider goes back to the stored value with its
            // signals blocked, so the reset does not call setParam again.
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
    // The labels in CL are computed before the widgets exist; the majEtiquettes call at the end
    // copies them in.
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
    // Each slider row uses its label index from TexteEC; index 10 is missing because EC(10) is the
    // key read-out placed below.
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
    // The temperament the tangents are set for, and the note it is built from.
    auto *gt = new QGridLayout;
    temperament_ = new QComboBox(this);
    temperament_->setObjectName(QStringLiteral("ChoixTemperament"));
    for (int c = 0; c < NbChoixTemperament; ++c)
        temperament_->addItem(q(nomChoixTemperament(static_cast<ChoixTemperament>(c))));
    tonique_ = new QComboBox(this);
    tonique_->setObjectName(QStringLiteral("ChoixTonique"));
    // Tonic item n is pitch class n, 0..11.
    for (int n = 0; n < 12; ++n) tonique_->addItem(QString::fromStdString(nomClasseNote(n)));
    auto *et = new QLabel(QCoreApplication::translate("Zelmaro", "Temp\xC3\xA9rament"), this);
    auto *eto = new QLabel(QCoreApplication::translate("Zelmaro", "Tonique"), this);
    et->setBuddy(temperament_);
    eto->setBuddy(tonique_);
    temperament_->setAccessibleName(et->text());
    tonique_->setAccessibleName(eto->text());
    gt->addWidget(et, 0, 0);
    gt->addWidget(temperament_, 0, 1);
    gt->addWidget(eto, 1, 0);
    gt->addWidget(tonique_, 1, 1);
    gt->setColumnStretch(1, 1);
    lay->addLayout(gt);
    // activated fires only on the user's choice, not on setCurrentIndex, so majEtiquettes can set
    // the lists without re-entering these handlers.
    connect(temperament_, &QComboBox::activated, this, [this](int i) {
        try {
            temperamentChoisi(i);
        } catch (...) {
        }
    });
    connect(tonique_, &QComboBox::activated, this, [this](int i) {
        try {
            toniqueChoisie(i);
        } catch (...) {
        }
    });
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
    // The X sliders sit above and below the box and the Y sliders at its sides.
    gb->addWidget(lie(Param::DefC_BEZX1, Qt::Horizontal, -1), 0, 1);
    gb->addWidget(bez1_, 0, 2);
    gb->addWidget(lie(Param::DefC_BEZY1, Qt::Vertical, -1), 1, 0);
    gb->addWidget(boite_, 1, 1);
    gb->addWidget(lie(Param::DefC_BEZY2, Qt::Vertical, -1), 1, 2, Qt::AlignLeft);
    gb->addWidget(bez2_, 2, 0);
    gb->addWidget(lie(Param::DefC_BEZX2, Qt::Horizontal, -1), 2, 1);
    // Déf_Translat: a small slider inside the box, top right.
    QScrollBar *tr = lie(Param::Def_Translat, Qt::Horizontal, -1);
    // The offset slider is reparented into the box and moved to its top-right corner; the box has
    // a fixed size, so its width is already known here.
    tr->setParent(boite_);
    tr->setFixedSize(50, 12);
    tr->move(boite_->width() - tr->width() - 2, 2);
    // These four sliders track, so each drag step calls setParam and the curve follows the drag.
    for (Param p : {Param::DefC_BEZX1, Param::DefC_BEZX2}) barres_[p]->setTracking(true);
    for (Param p : {Param::DefC_BEZY1, Param::DefC_BEZY2}) barres_[p]->setTracking(true);
    lay->addWidget(cadre);

    // The keys as a maker sets them out, in the chosen temperament.
    table_ = new QTableWidget(0, NbTitresClavier, this);
    table_->setObjectName(QStringLiteral("TableTouches"));
    QStringList titres;
    for (const char *t : TitresClavier) titres << q(t);
    table_->setHorizontalHeaderLabels(titres);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    // The table height is eight rows plus the header.
    table_->setFixedHeight(table_->verticalHeader()->defaultSectionSize() * 8 + table_->horizontalHeader()->sizeHint().height() + 4);
    table_->setAccessibleName(QCoreApplication::translate("Zelmaro", "Table des touches"));
    lay->addWidget(table_);
    csv_ = new QPushButton(QCoreApplication::translate("Zelmaro", "Exporter en CSV\xE2\x80\xA6"), this);
    csv_->setObjectName(QStringLiteral("CdeCsvClavier"));
    lay->addWidget(csv_);
    connect(csv_, &QPushButton::clicked, this, [this] {
        try {
            exporteCsv();
        } catch (...) {
        }
    });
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
            // The range is set before the value, so the new value is not clamped to the old range;
            // the blocker keeps this resync from calling setParam.
            it->second->setRange(paramMin(p), paramMax(p));
            it->second->setValue(v);
        }
        majEtiquettes();
    });
    // Commands that change only CL (widths, read-outs) refresh the panel through this hook.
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

    const Temperament &t = D.TemperamentClavier;
    {
        const QSignalBlocker b1(temperament_), b2(tonique_);
        // Both lists are set with their signals blocked, so the refresh causes no selection.
        temperament_->setCurrentIndex(static_cast<int>(t.choix));
        // A Scala file is named after its description.
        temperament_->setItemText(static_cast<int>(ChoixTemperament::Scala),
                                  t.choix == ChoixTemperament::Scala && !t.nom.empty()
                                      ? QCoreApplication::translate("Zelmaro", "Scala : %1").arg(QString::fromStdString(t.nom))
                                      : q(nomChoixTemperament(ChoixTemperament::Scala)));
        temperament_->setToolTip(temperament_->currentText());
        // A negative tonic stands for the open-string note. The double modulo keeps the index in
        // 0..11 even for a negative value: -1 gives 11.
        tonique_->setCurrentIndex(((t.tonique >= 0 ? t.tonique : val(Param::DefC_Nom)) % 12 + 12) % 12);
        // The tonic list is disabled for an equal temperament, and toniqueChoisie refuses that
        // case as well.
        tonique_->setEnabled(!t.egal());
    }
    const std::vector<LigneClavier> lignes = tableClavier();
    // The decimal mark is '.' when notes are shown in letters and ',' otherwise.
    const char marque = notesEnLettres() ? '.' : ',';
    table_->setRowCount(static_cast<int>(lignes.size()));
    for (int r = 0; r < static_cast<int>(lignes.size()); ++r) {
        const std::vector<std::string> c = cellulesClavier(lignes[static_cast<std::size_t>(r)], marque);
        for (int k = 0; k < static_cast<int>(c.size()); ++k) {
            // Cells are created once and reused on later refreshes; column 1 is left-aligned and
            // the others right-aligned.
            QTableWidgetItem *it = table_->item(r, k);
            if (!it) {
                it = new QTableWidgetItem;
                it->setTextAlignment(k == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
                table_->setItem(r, k, it);
            }
            it->setText(QString::fromStdString(c[static_cast<std::size_t>(k)]));
        }
    }
}

void KeyboardPanel::message(const QString &m) {
    // When the informe callback is set it takes the message; otherwise a Qt dialog shows it.
    if (informe)
        informe(m.toStdString());
    else
        dialoguesQt(this)->information(m.toStdString());
}

// Builds the chosen temperament, carries over the current tonic, and applies it with
// Cde_Temperament. For Scala it asks for a file, reads it and parses it.
void KeyboardPanel::temperamentChoisi(int index) {
    if (index < 0 || index >= NbChoixTemperament) return;
    const auto choix = static_cast<ChoixTemperament>(index);
    Temperament t;
    if (choix == ChoixTemperament::Scala) {
        DemandeFichier d;
        d.filtre = QCoreApplication::translate("Zelmaro", "Gamme Scala (*.scl)|*.scl").toStdString();
        d.dossier = D.CheminInitial;
        d.titre = QCoreApplication::translate("Zelmaro", "Fichier Scala\xE2\x80\xA6").toStdString();
        const std::optional<std::string> chemin =
            demandeOuverture ? demandeOuverture(d) : dialoguesQt(this)->ouvrirFichier(d);
        if (!chemin) {
            // The list already shows the new choice after activated, so each early return
            // refreshes the panel to show the current temperament again.
            majEtiquettes(); // cancelled: the list shows the temperament there is
            return;
        }
        const QString nom = QDir::toNativeSeparators(QString::fromStdString(*chemin));
        std::vector<uint8_t> octets;
        if (const ResultatFichier r = lisFichierRegulier(*chemin, 65536, octets); !r.ok()) {
            majEtiquettes();
            message(QCoreApplication::translate("Zelmaro", "Le fichier Scala %1 ne peut \xC3\xAAtre lu : %2.")
                        .arg(nom, QString::fromStdString(texteCause(r))));
            return;
        }
        const LectureScala l = litScala(std::string(octets.begin(), octets.end()));
        if (!l.temperament) {
            majEtiquettes();
            // A refused file is reported with the line number and reason the parser gives.
            message(QCoreApplication::translate("Zelmaro", "Le fichier Scala %1 est refus\xC3\xA9, ligne %2 : %3.")
                        .arg(nom)
                        .arg(l.ligne)
                        .arg(QString::fromStdString(l.motif)));
            return;
        }
        t = *l.temperament;
    } else {
        t = temperamentIntegre(choix);
    }
    // Changing the temperament keeps the tonic already chosen.
    t.tonique = D.TemperamentClavier.tonique;
    Cde_Temperament(t);
    majEtiquettes();
}

void KeyboardPanel::toniqueChoisie(int index) {
    // Out-of-range indexes are ignored, and so are tonic changes under an equal temperament.
    if (index < 0 || index >= 12 || D.TemperamentClavier.egal()) return;
    Temperament t = D.TemperamentClavier;
    t.tonique = index;
    Cde_Temperament(t);
    majEtiquettes();
}

void KeyboardPanel::exporteCsv() {
    DemandeFichier d;
    d.filtre = QCoreApplication::translate("Zelmaro", "Tableur CSV (*.csv)|*.csv").toStdString();
    d.dossier = D.CheminInitial;
    d.proposition = QCoreApplication::translate("Zelmaro", "clavier.csv").toStdString();
    d.titre = QCoreApplication::translate("Zelmaro", "Exporter en CSV\xE2\x80\xA6").toStdString();
    const std::optional<std::string> chemin =
        demandeEnregistrement ? demandeEnregistrement(d) : dialoguesQt(this)->enregistrerFichier(d);
    // A cancelled dialog writes nothing.
    if (!chemin) return;
    const std::string csv = csvClavier(tableClavier());
    // The CSV is built from the same key table the panel shows and written with ecritAtomique; a
    // failure is reported with its path and cause.
    if (const ResultatFichier r = ecritAtomique(*chemin, csv.data(), csv.size()); !r.ok())
        message(QCoreApplication::translate("Zelmaro", "Impossible d'enregistrer \xC2\xAB %1 \xC2\xBB : %2.")
                    .arg(QDir::toNativeSeparators(QString::fromStdString(*chemin)),
                         QString::fromStdString(texteCause(r))));
}
