/*
 * Shows the side strings' tensions as an editable table and a bar chart, and writes cell edits
 * into D.Cordes. rafraichit is the one path from design to screen: it brings the derived design up
 * to date, computes the tension table, rebuilds the rows only when the list of strings changes,
 * and writes the cells while miseAJour_ is set so its own item signals are ignored.
 * celluleModifiee and materiauChoisi check the input, write D.Cordes and refresh, so a refused
 * value simply comes back from the design. A parameter listener and a design follower refresh only
 * while the panel is visible, and showEvent catches up. Refusals show in a red label, and every
 * change of the panel's size emits tailleChangee.
 */
#include "rear/tensions_panel.h"
#include "geometry/derived_design.h"
#include "platform/traduction_qt.h"
#include "state/design_state.h"
#include "views/redraw.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <numbers>

namespace {
QString nombre(double v, int decimales) {
    return QString::number(v, 'f', decimales);
}

QColor couleurFamille(FamilleCorde f) {
    switch (f) {
    case FamilleCorde::Chanterelle:
        return QColor(40, 90, 200);
    case FamilleCorde::Trompette:
        return QColor(200, 60, 40);
    case FamilleCorde::Bourdon:
        return QColor(40, 150, 70);
    }
    // Gray is used only for a family value outside the three listed.
    return Qt::gray;
}

// Combo index i is kMateriaux[i]. rafraichit selects static_cast<int>(materiau), so the enum
// values are taken to follow this same order.
constexpr Materiau kMateriaux[] = {Materiau::Boyau, Materiau::Nylon, Materiau::Fluorocarbone, Materiau::File};
} // namespace

// ---- bar chart -----------------------------------------------------------

BarresTensions::BarresTensions(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GraphiqueTensions"));
    setMinimumHeight(40);
}

void BarresTensions::montre(const TableTensions &t) {
    // sizeHint depends only on the row count, so the geometry is only invalidated when that count
    // changes.
    const bool autreTaille = t.nombre != t_.nombre;
    t_ = t;
    if (autreTaille) updateGeometry();
    // What the bars show, for screen readers: "Chanterelle 1 : 5.0 kg", one line a string.
    QStringList lignes;
    for (int i = 0; i < t_.nombre; ++i) {
        const LigneTension &l = t_.lignes[static_cast<std::size_t>(i)];
        lignes << tr("%1 : %2 kg").arg(traduitTexte(l.nom), nombre(l.tensionKg, 1));
    }
    setAccessibleDescription(lignes.join(QLatin1Char('\n')));
    update();
}

QSize BarresTensions::sizeHint() const {
    // This is 8 px of margin plus 18 px a row, at least one row: 5 strings ask for 98 px.
    return {420, 8 + 18 * std::max(1, t_.nombre)};
}

void BarresTensions::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    if (t_.nombre == 0) return;
    // Each bar is scaled to the largest tension, so the strongest string fills the bar width.
    double max = 0;
    for (int i = 0; i < t_.nombre; ++i)
        max = std::max(max, t_.lignes[static_cast<std::size_t>(i)].tensionKg);
    const QFontMetrics fm = p.fontMetrics();
    int gauche = 0;
    for (int i = 0; i < t_.nombre; ++i)
        gauche = std::max(gauche, fm.horizontalAdvance(traduitTexte(t_.lignes[static_cast<std::size_t>(i)].nom)));
    gauche += 8;
    // The right margin is measured on "000.0 kg", so a value up to that width fits after its bar.
    const int droite = fm.horizontalAdvance(QStringLiteral("000.0 kg")) + 8;
    const int largeur = std::max(10, width() - gauche - droite);
    // Rows share the height less 8 px of margin, with at least 6 px each.
    const int h = std::max(6, (height() - 8) / t_.nombre);
    for (int i = 0; i < t_.nombre; ++i) {
        const LigneTension &l = t_.lignes[static_cast<std::size_t>(i)];
        const int y = 4 + i * h;
        p.setPen(palette().text().color());
        p.drawText(QRect(2, y, gauche - 4, h), Qt::AlignVCenter | Qt::AlignLeft, traduitTexte(l.nom));
        // The width is rounded: with 300 px, a tension of 4.5 kg against a maximum of 9 gives 150
        // px. When every tension is 0, no bar is drawn.
        const int w = max > 0 ? static_cast<int>(largeur * l.tensionKg / max + 0.5) : 0;
        p.fillRect(QRect(gauche, y + 2, w, h - 4), couleurFamille(l.famille));
        p.drawText(QRect(gauche + w + 4, y, droite, h), Qt::AlignVCenter | Qt::AlignLeft,
                   nombre(l.tensionKg, 1) + QStringLiteral(" kg"));
    }
}

// ---- panel -------------------------------------------------------------------

PanneauTensions::PanneauTensions(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PanneauTensions"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // The table starts with no rows; the first rafraichit finds a count that differs and builds
    // them.
    grille_ = new QTableWidget(0, NbColonnes, this);
    grille_->setObjectName(QStringLiteral("GrilleTensions"));
    static_assert(NbColonnes == NbTitresTensions, "one heading a column");
    QStringList titres;
    for (const char *t : TitresTensions)
        titres << traduitTexte(t);
    grille_->setHorizontalHeaderLabels(titres);
    // Column widths are fitted when the rows are laid out, not at every value
    // shown: a slider step must not measure the whole table again.
    grille_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grille_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grille_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts on a double-click, the edit key, or any typed key.
    grille_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // With no scroll bars, rafraichit gives the table a fixed size that fits all of its rows and
    // columns.
    grille_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    grille_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grille_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->addWidget(grille_);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("EtqTotalTensions"));
    l->addWidget(total_);
    refus_ = new QLabel(this);
    refus_->setObjectName(QStringLiteral("EtqRefusTensions"));
    refus_->setStyleSheet(QStringLiteral("color: rgb(190, 0, 0);"));
    refus_->setWordWrap(true);
    refus_->hide();
    l->addWidget(refus_);
    auto *boutons = new QHBoxLayout;
    proposer_ = new QPushButton(tr("Proposer les diamètres"), this);
    proposer_->setObjectName(QStringLiteral("CdeProposerDiametres"));
    exporter_ = new QPushButton(tr("Exporter en CSV…"), this);
    exporter_->setObjectName(QStringLiteral("CdeExporterCsv"));
    boutons->addWidget(proposer_);
    boutons->addWidget(exporter_);
    boutons->addStretch(1);
    l->addLayout(boutons);
    barres_ = new BarresTensions(this);
    l->addWidget(barres_);
    connect(proposer_, &QPushButton::clicked, this, &PanneauTensions::proposeDiametres);
    connect(exporter_, &QPushButton::clicked, this, &PanneauTensions::exporteCsv);

    connect(grille_, &QTableWidget::itemChanged, this, &PanneauTensions::celluleModifiee);
    // The strings' lengths come with the derived design: the table follows
    // every computation of it, whatever changed and whatever tab is shown.
    ecouteurParam_ = addParamListener([this](Param, int16_t) {
        if (isVisible()) rafraichit();
    });
    ecouteurDessin_ = ajouteSuiviConception([this] {
        if (isVisible()) rafraichit();
    });
    rafraichit();
}

PanneauTensions::~PanneauTensions() {
    removeParamListener(ecouteurParam_);
    retireSuiviConception(ecouteurDessin_);
}

QComboBox *PanneauTensions::materiau(int ligne) const {
    // This returns null when the row has no combo box in the material column.
    return qobject_cast<QComboBox *>(grille_->cellWidget(ligne, ColMateriau));
}

void PanneauTensions::showEvent(QShowEvent *e) {
    // The listeners skip their refresh while the panel is hidden, so showing it brings the values
    // up to date.
    rafraichit();
    QWidget::showEvent(e);
}

void PanneauTensions::construitLignes() {
    grille_->setRowCount(table_.nombre);
    // cordes_ maps each row to its index in D.Cordes. rafraichit compares it to decide on a
    // rebuild, and celluleModifiee uses it to find the setting to edit.
    cordes_.assign(static_cast<std::size_t>(table_.nombre), 0);
    QStringList titres;
    for (int i = 0; i < table_.nombre; ++i) {
        const LigneTension &l = table_.lignes[static_cast<std::size_t>(i)];
        cordes_[static_cast<std::size_t>(i)] = l.corde;
        titres << traduitTexte(l.nom);
        for (int c = 0; c < NbColonnes; ++c) {
            if (c == ColMateriau) continue;
            auto *item = new QTableWidgetItem;
            // Only the note, length, diameter, g/m and target columns stay editable. The material
            // column holds a combo box instead of an item.
            if (c != ColNote && c != ColLongueur && c != ColDiametre && c != ColGm && c != ColVisee)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c != ColNote) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grille_->setItem(i, c, item);
        }
        auto *combo = new QComboBox(grille_);
        combo->setObjectName(QStringLiteral("Materiau_%1").arg(l.corde));
        for (Materiau m : kMateriaux)
            combo->addItem(traduitTexte(nomMateriau(m)));
        const int corde = l.corde;
        // activated is emitted for a user's choice, not for setCurrentIndex. The string is
        // captured by value, so the combo stays tied to its string.
        connect(combo, &QComboBox::activated, this,
                [this, corde](int index) { materiauChoisi(corde, index); });
        grille_->setCellWidget(i, ColMateriau, combo);
    }
    grille_->setVerticalHeaderLabels(titres);
}

void PanneauTensions::rafraichit() {
    assureConception(); // a change not yet followed counts
    table_ = calculeTensions();
    // The previous flag is restored at the end, so a call made while another is running leaves the
    // flag set until the outer one ends.
    const bool miseAJour = miseAJour_;
    miseAJour_ = true;
    // The rows are rebuilt only when the count or the order of the strings differs from the last
    // build.
    bool memes = static_cast<int>(cordes_.size()) == table_.nombre;
    for (int i = 0; memes && i < table_.nombre; ++i)
        memes = cordes_[static_cast<std::size_t>(i)] == table_.lignes[static_cast<std::size_t>(i)].corde;
    if (!memes) construitLignes();
    for (int i = 0; i < table_.nombre; ++i) {
        const LigneTension &l = table_.lignes[static_cast<std::size_t>(i)];
        const ReglageCorde &r = D.Cordes[static_cast<std::size_t>(l.corde)];
        auto texte = [&](int c, const QString &t) {
            // Text is set only when it differs, which spares an itemChanged signal and a repaint
            // for an unchanged cell.
            if (QTableWidgetItem *it = grille_->item(i, c); it && it->text() != t) it->setText(t);
        };
        texte(ColNote, QString::fromStdString(nomNoteAffiche(r.note)));
        texte(ColFreq, nombre(l.frequence, 1));
        // A string that meets no part of the body shows a dash, and why in its tooltip.
        texte(ColLongueur, l.longueur > 0 ? nombre(l.longueur, 1)
                           : l.raison     ? QStringLiteral("—")
                                          : QString());
        // Italics mark a length typed by the user instead of the one taken from the drawing.
        if (QTableWidgetItem *it = grille_->item(i, ColLongueur);
            it && it->font().italic() != l.longueurForcee) {
            QFont f = it->font();
            f.setItalic(l.longueurForcee);
            it->setFont(f);
        }
        if (QTableWidgetItem *it = grille_->item(i, ColLongueur)) {
            const QString bulle =
                l.longueurForcee
                    ? tr("Longueur saisie (dessin : %1 mm). Effacer la case pour "
                         "reprendre celle du dessin.")
                          .arg(l.longueurCalculee > 0 ? nombre(l.longueurCalculee, 1) : QStringLiteral("—"))
                : l.raison ? traduitTexte(l.raison)
                           : QString();
            if (it->toolTip() != bulle) it->setToolTip(bulle);
        }
        texte(ColVisee, r.tensionVisee > 0 ? nombre(r.tensionVisee, 1) : QString());
        texte(ColDiametre, nombre(r.diametre, 2));
        const bool file = r.materiau == Materiau::File;
        texte(ColGm, file ? nombre(r.grammesParMetre, 2) : QString());
        if (QTableWidgetItem *it = grille_->item(i, ColGm)) {
            // The g/m cell can be edited only for a wound string. For other materials it is
            // disabled and left empty.
            const Qt::ItemFlags f = file ? (it->flags() | Qt::ItemIsEditable | Qt::ItemIsEnabled)
                                         : (it->flags() & ~(Qt::ItemIsEditable | Qt::ItemIsEnabled));
            if (f != it->flags()) it->setFlags(f);
        }
        texte(ColKg, l.tensionN > 0 ? nombre(l.tensionKg, 1) : QString());
        texte(ColN, l.tensionN > 0 ? nombre(l.tensionN, 1) : QString());
        // The signal blocker keeps this programmatic selection from reaching materiauChoisi.
        if (QComboBox *c = materiau(i); c && c->currentIndex() != static_cast<int>(r.materiau)) {
            const QSignalBlocker b(c);
            c->setCurrentIndex(static_cast<int>(r.materiau));
        }
    }
    if (!memes) {
        grille_->resizeColumnsToContents();
        grille_->resizeRowsToContents();
        // Room for the widest values a column may come to show.
        for (int c = 0; c < NbColonnes; ++c)
            grille_->setColumnWidth(
                c, std::max(grille_->columnWidth(c),
                            grille_->fontMetrics().horizontalAdvance(QStringLiteral("0000.0")) + 12));
        grille_->setColumnWidth(ColMateriau, std::max(grille_->columnWidth(ColMateriau), 130));
        // The whole table shows, without scroll bars.
        int largeur = grille_->verticalHeader()->sizeHint().width() + 2 * grille_->frameWidth();
        for (int c = 0; c < NbColonnes; ++c)
            largeur += grille_->columnWidth(c);
        int hauteur = grille_->horizontalHeader()->sizeHint().height() + 2 * grille_->frameWidth();
        for (int i = 0; i < table_.nombre; ++i)
            hauteur += grille_->rowHeight(i);
        // The fixed size equals the content, so the table never needs scroll bars.
        grille_->setFixedSize(largeur, hauteur);
        barres_->setMinimumHeight(8 + 18 * std::max(1, table_.nombre));
        emit tailleChangee();
    }
    // The total is placed into the model text's %1.
    total_->setText(traduitTexte(ModeleTotalTensions).arg(nombre(table_.totalKg, 1)));
    barres_->montre(table_);
    miseAJour_ = miseAJour;
}

void PanneauTensions::refuse(const QString &message) {
    refus_->setText(message);
    refus_->show();
    // The panel fits the message below the table rather than over it.
    emit tailleChangee();
}

void PanneauTensions::effaceRefus() {
    // An already hidden label changes nothing, so no size change is emitted.
    if (refus_->isHidden()) return;
    refus_->hide();
    emit tailleChangee();
}

void PanneauTensions::celluleModifiee(QTableWidgetItem *item) {
    // Changes made by rafraichit's own writes, and rows outside the mapped strings, are ignored.
    if (miseAJour_ || !item) return;
    const int ligne = item->row();
    if (ligne < 0 || ligne >= static_cast<int>(cordes_.size())) return;
    ReglageCorde &r = D.Cordes[static_cast<std::size_t>(cordes_[static_cast<std::size_t>(ligne)])];
    const std::string texte = item->text().trimmed().toStdString();
    bool accepte = true;
    switch (item->column()) {
    case ColNote:
        if (const auto n = lisNote(texte); n && noteAdmise(*n))
            r.note = *n;
        else {
            accepte = false;
            refuse(tr(
                "Note refusée : un nom de note (DO, DO #, RE, RE #, MI, FA, FA #, SOL, SOL#, LA, LA #, SI) "
                "suivi d'une octave, par exemple SOL 3, de 20 à 2 000 Hz."));
        }
        break;
    case ColLongueur:
        // An empty cell or a dash clears the typed length (0), and the string takes its length
        // from the drawing again.
        if (texte.empty() || texte == "—")
            r.longueur = 0;
        else if (const auto v = lisNombre(texte); v && longueurAdmise(*v))
            r.longueur = *v;
        else {
            accepte = false;
            refuse(tr("Longueur refusée : plus de 0 mm. Effacer la case reprend la longueur du dessin."));
        }
        break;
    case ColDiametre:
        // A wound string keeps its density within what a winding weighs.
        if (const auto v = lisNombre(texte);
            v && diametreAdmis(*v) &&
            (r.materiau != Materiau::File || densiteAdmise(densiteEquivalente(r.grammesParMetre, *v))))
            r.diametre = *v;
        else {
            accepte = false;
            refuse(r.materiau == Materiau::File
                       ? tr("Diamètre refusé : de 0,1 à 3 mm, et la masse linéique de la corde filée doit "
                            "donner une densité de 500 à 20 000 kg/m³.")
                       : tr("Diamètre refusé : de 0,1 à 3 mm."));
        }
        break;
    case ColGm:
        if (const auto v = lisNombre(texte);
            v && masseLineiqueAdmise(*v) && densiteAdmise(densiteEquivalente(*v, r.diametre)))
            r.grammesParMetre = *v;
        else {
            accepte = false;
            refuse(tr("Masse linéique refusée : sur ce diamètre, elle doit donner une densité de 500 à "
                      "20 000 kg/m³ (%1 à %2 g/m).")
                       .arg(nombre(DensiteMin * std::numbers::pi * r.diametre * r.diametre / 4000.0, 2),
                            nombre(DensiteMax * std::numbers::pi * r.diametre * r.diametre / 4000.0, 2)));
        }
        break;
    case ColVisee:
        if (texte.empty())
            r.tensionVisee = 0;
        else if (const auto v = lisNombre(texte); v && tensionViseeAdmise(*v))
            r.tensionVisee = *v;
        else {
            accepte = false;
            refuse(tr("Tension visée refusée : de 0,5 à 50 kg. Effacer la case retire la cible."));
        }
        break;
    default:
        break;
    }
    // An accepted edit hides any earlier refusal message.
    if (accepte) effaceRefus();
    // A refused value leaves the cell as it was: the table is shown again from the design.
    rafraichit();
}

void PanneauTensions::proposeDiametres() {
    // The table is computed before the change, so the counts below use the same lengths and
    // frequencies as the proposal.
    const TableTensions t = calculeTensions();
    // One click, one undo step: the window records the gesture's change as a whole.
    ReglagesCordes r = D.Cordes;
    ::proposeDiametres(t, r);
    int sansCible = 0, horsGamme = 0;
    for (int i = 0; i < t.nombre; ++i) {
        const LigneTension &l = t.lignes[static_cast<std::size_t>(i)];
        const ReglageCorde &c = D.Cordes[static_cast<std::size_t>(l.corde)];
        // D.Cordes is still unchanged here. Each string with a target is tried again to count
        // those that cannot reach it.
        if (!(c.tensionVisee > 0))
            ++sansCible;
        else if (!proposeDiametre(c, l.longueur, l.frequence, c.tensionVisee))
            ++horsGamme;
    }
    D.Cordes = r;
    // Strings out of range are reported first. "No target" is shown only when no row has one.
    if (horsGamme > 0)
        refuse(tr("%n corde(s) ne peuvent atteindre leur tension visée avec un diamètre de 0,1 à 3 mm.", "",
                  horsGamme));
    else if (sansCible == t.nombre)
        refuse(tr("Aucune tension visée : saisir la colonne « Tension visée (kg) »."));
    else
        effaceRefus();
    rafraichit();
}

void PanneauTensions::exporteCsv() {
    DemandeFichier d;
    d.filtre = tr("Tableur CSV (*.csv)|*.csv").toStdString();
    d.dossier = D.CheminInitial;
    d.proposition = tr("tensions.csv").toStdString();
    d.titre = tr("Exporter en CSV…").toStdString();
    std::optional<std::string> chemin;
    // The demandeFichier hook, when set, is used instead of the Qt dialog.
    if (demandeFichier)
        chemin = demandeFichier(d);
    else
        chemin = dialoguesQt(this)->enregistrerFichier(d);
    // A cancelled dialog writes nothing and leaves the message as it was.
    if (!chemin) return;
    const std::string csv = csvTensions(calculeTensions());
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile f(QString::fromStdString(*chemin));
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size()) ||
        !f.commit())
        refuse(tr("Le fichier %1 ne peut être écrit.").arg(QString::fromStdString(*chemin)));
    else
        effaceRefus();
}

void PanneauTensions::materiauChoisi(int corde, int index) {
    // Indexes 0..3 are the four entries of kMateriaux.
    if (miseAJour_ || index < 0 || index >= 4) return;
    ReglageCorde &r = D.Cordes[static_cast<std::size_t>(corde)];
    const Materiau m = kMateriaux[index];
    if (m == r.materiau) return;
    // A string turned into a wound one starts from the weight it had.
    if (m == Materiau::File && !masseLineiqueAdmise(r.grammesParMetre)) {
        // A switch to wound keeps the string's current linear mass, ×1000 into grammesParMetre. If
        // that value is not admitted, 1 is used.
        const double g = masseLineique(r) * 1000;
        r.grammesParMetre = masseLineiqueAdmise(g) ? g : 1;
    }
    r.materiau = m;
    effaceRefus();
    rafraichit();
}
