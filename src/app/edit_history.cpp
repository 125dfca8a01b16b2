#include "app/edit_history.h"
#include "app/raccourcis.h"
#include "app/accessibilite.h"
#include "app/app_hooks.h"
#include "app/dessin_panel.h"
#include "files/codecs.h"
#include "geometry/derived_design.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "views/redraw.h"
#include "views/view_widget.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>

namespace {

// Sliders that follow a selection (the current grid cell, key or colour) or
// pan a view: moving them is either no design change or shows up elsewhere.
constexpr Param kSuiveurs[] = {Param::Def_Roue, Param::Def_Bourd, Param::DefC_Larg, Param::DefC_IM,
                               Param::D_Rouge,  Param::D_Vert,    Param::D_Bleu};

qint64 maintenant() {
    static QElapsedTimer t;
    if (!t.isValid()) t.start();
    return t.elapsed();
}


// "Ajouter un point" -> "ajouter un point"; "OK" stays.
QString minuscule(QString s) {
    s.remove(QLatin1Char('&'));
    s = s.trimmed();
    if (s.size() >= 2 && s[0].isUpper() && !s[1].isUpper()) s[0] = s[0].toLower();
    return s;
}

// The handle a drag or a nudge moved, for "déplacement du point 3".
QString poignee(const std::string &type, int i) {
    const QString n = QString::number(i);
    if (const char *nom = nomDansAnnulation(type)) return QCoreApplication::translate("Zelmaro", nom) + n;
    return QCoreApplication::translate("Zelmaro", "de la poignée ") + QString::fromStdString(type) +
           QLatin1Char(' ') + n;
}

QString nomCurseur(QAbstractSlider *s) {
    const QString nom = s->objectName();
    static const struct {
        const char *objet, *texte;
    } kNoms[] = {{"DefC_Larg", QT_TRANSLATE_NOOP("Zelmaro", "largeur de la touche")},
                 {"D_Rouge", QT_TRANSLATE_NOOP("Zelmaro", "couleur (rouge)")},
                 {"D_Vert", QT_TRANSLATE_NOOP("Zelmaro", "couleur (vert)")},
                 {"D_Bleu", QT_TRANSLATE_NOOP("Zelmaro", "couleur (bleu)")},
                 {"Def_Roue", QT_TRANSLATE_NOOP("Zelmaro", "réglage fin de la grille Axe-Roue")},
                 {"Def_Bourd", QT_TRANSLATE_NOOP("Zelmaro", "réglage fin de la grille des chevalets")},
                 {"DefC_IM", QT_TRANSLATE_NOOP("Zelmaro", "défilement du clavier")}};
    for (const auto &k : kNoms)
        if (nom == QLatin1String(k.objet)) return QCoreApplication::translate("Zelmaro", k.texte);
    // Its caption as the user sees it (the accessible name falls back on the
    // internal name only when nothing else names the slider).
    const QString e = legendeCurseur(s);
    return e.isEmpty() || e == nom ? QCoreApplication::translate("Zelmaro", "réglage") : e;
}

// " (Axe-Roue)" when the widget sits in a titled panel.
QString titrePanneau(QWidget *w) {
    for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (!p->windowTitle().isEmpty()) return QStringLiteral(" (") + p->windowTitle() + QLatin1Char(')');
    return {};
}

QString texteBouton(QAbstractButton *b) {
    if (!b->accessibleName().isEmpty()) return minuscule(b->accessibleName());
    if (!b->text().isEmpty()) return minuscule(b->text());
    return minuscule(b->toolTip());
}

QString cle(const char *genre, const QObject *o) {
    return QString::fromLatin1(genre) + QString::number(reinterpret_cast<quintptr>(o), 16);
}

bool toucheModificatrice(int k) {
    return k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt || k == Qt::Key_Meta ||
           k == Qt::Key_AltGr || k == Qt::Key_CapsLock || k == Qt::Key_NumLock;
}

// "modification de la case Pivot Diamètre": the grid's current cell by its headings.
Designation designeCase(QTableWidget *t) {
    const int l = t->currentRow(), c = t->currentColumn();
    QString nom = QCoreApplication::translate("Zelmaro", "modification de la grille");
    if (l > 0 && c > 0 && t->item(0, c) && t->item(l, 0))
        nom = QCoreApplication::translate("Zelmaro", "modification de la case ") + t->item(0, c)->text().trimmed() + QLatin1Char(' ') +
              t->item(l, 0)->text().trimmed();
    return {nom, cle("g", t) + QStringLiteral(":%1:%2").arg(l).arg(c), 0};
}

} // namespace

void copieEtatVue(const Design &de, Design &vers) {
    vers.Chargement = de.Chargement;
    vers.FacteurBezier = de.FacteurBezier;
    vers.CheminInitial = de.CheminInitial;
    vers.CheminVielle = de.CheminVielle;
    vers.CheminClavier = de.CheminClavier;
    vers.CheminChevalets = de.CheminChevalets;
    vers.RecConfig = de.RecConfig;
    for (Param p : kSuiveurs) {
        const auto i = static_cast<std::size_t>(p);
        vers.valeurs[i] = de.valeurs[i];
        vers.minis[i] = de.minis[i];
        vers.maxis[i] = de.maxis[i];
    }
}

bool memeConception(const Design &a, const Design &b) {
    if (encodeInstrument(a.RecInstrument) != encodeInstrument(b.RecInstrument) ||
        encodeClavier(a.RecClavier) != encodeClavier(b.RecClavier) ||
        encodeChevalets(a.RecChevalets) != encodeChevalets(b.RecChevalets))
        return false;
    Design x = a;
    copieEtatVue(b, x);
    x.RecInstrument = b.RecInstrument;
    x.RecClavier = b.RecClavier;
    x.RecChevalets = b.RecChevalets;
    return x == b;
}

Designation designe(QWidget *w) {
    for (QWidget *x = w; x; x = x->parentWidget()) {
        if (auto *v = qobject_cast<ViewWidget *>(x)) {
            const int o = v->onglet();
            if (o >= OngletDessus && o <= OngletArriere)
                return {QCoreApplication::translate("Zelmaro", "déplacement ") +
                            poignee(typeCourant(o), ptCourant(o)),
                        {},
                        -1};
            if (o == OngletClavier)
                return {QCoreApplication::translate("Zelmaro", "modification du clavier"), {}, -1};
            return {QCoreApplication::translate("Zelmaro", "modification de la vue 3D"), {}, -1};
        }
        if (auto *s = qobject_cast<QAbstractSlider *>(x)) return {nomCurseur(s), cle("c", s), 1000};
        if (auto *t = qobject_cast<QTableWidget *>(x)) return designeCase(t);
        // A list of its own in a panel (a list in a grid's cell is named after the cell).
        if (auto *c = qobject_cast<QComboBox *>(x);
            c && !c->accessibleName().isEmpty() && !qobject_cast<QTableWidget *>(c->parentWidget()) &&
            !(c->parentWidget() && qobject_cast<QTableWidget *>(c->parentWidget()->parentWidget())))
            return {QCoreApplication::translate("Zelmaro", "choix de ") + c->accessibleName().toLower(), {}, -1};
        if (auto *e = qobject_cast<QLineEdit *>(x)) {
            // An editor floating over a grid cell, inside the grid or beside it in
            // its panel, is named after the cell.
            bool dansGrille = false;
            for (QWidget *p = e->parentWidget(); p && !dansGrille; p = p->parentWidget())
                dansGrille = qobject_cast<QTableWidget *>(p) != nullptr;
            if (dansGrille) continue;
            if (QWidget *p = e->parentWidget())
                for (QTableWidget *t : p->findChildren<QTableWidget *>(Qt::FindDirectChildrenOnly))
                    if (t->geometry().intersects(e->geometry())) return designeCase(t);
            const QString nom = e->accessibleName().isEmpty() ? e->toolTip() : e->accessibleName();
            return {nom.isEmpty() ? QCoreApplication::translate("Zelmaro", "saisie") : QCoreApplication::translate("Zelmaro", "saisie ") + nom, cle("e", e), 0};
        }
        if (auto *b = qobject_cast<QAbstractButton *>(x)) return {texteBouton(b) + titrePanneau(b), {}, -1};
        if (auto *m = qobject_cast<QMenu *>(x)) {
            if (QAction *a = m->activeAction()) return {minuscule(a->text()), {}, -1};
            continue;
        }
        if (auto *l = qobject_cast<QListWidget *>(x)) {
            // Named after the line the gesture was on, as the list shows it.
            const QListWidgetItem *it = l->currentItem();
            if (!it) return {QCoreApplication::translate("Zelmaro", "modification de la liste"), {}, -1};
            if (auto *e = qobject_cast<ListeElements *>(l))
                return {QCoreApplication::translate("Zelmaro", "modification de l'élément ") + e->nomElement(l->row(it)), {}, -1};
            return {QCoreApplication::translate("Zelmaro", "choix de ") + it->text().simplified(), {}, -1};
        }
    }
    return {QCoreApplication::translate("Zelmaro", "modification"), {}, -1};
}

// ---------------------------------------------------------------------------

class Historique::Etape : public QUndoCommand {
  public:
    Etape(Historique &h, std::shared_ptr<const Design> avant, std::shared_ptr<const Design> apres,
          const Designation &d, quint64 serie)
        : QUndoCommand(d.nom), h_(h), avant_(std::move(avant)), apres_(std::move(apres)), cle_(d.cle),
          fenetre_(d.fenetreMs), serie_(serie), temps_(maintenant()) {}

    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand *autre) override {
        const auto *e = static_cast<const Etape *>(autre);
        // The same slider or cell, in the very next gesture, soon enough.
        if (cle_.isEmpty() || e->cle_ != cle_ || e->serie_ != serie_ + 1 || fenetre_ < 0) return false;
        if (fenetre_ > 0 && e->temps_ - temps_ > fenetre_) return false;
        apres_ = e->apres_;
        serie_ = e->serie_;
        temps_ = e->temps_;
        // Back where it started: the step disappears.
        if (memeConception(*avant_, *apres_)) setObsolete(true);
        return true;
    }
    void undo() override { h_.applique(*avant_); }
    void redo() override {
        // Pushed once the change is already made.
        if (premier_) premier_ = false;
        else h_.applique(*apres_);
    }

  private:
    Historique &h_;
    std::shared_ptr<const Design> avant_, apres_;
    QString cle_;
    int fenetre_;
    quint64 serie_;
    qint64 temps_;
    bool premier_ = true;
};

Historique::Historique(std::function<void(const Design &)> restaure, QObject *parent)
    : QObject(parent), restaure_(std::move(restaure)) {
    setObjectName(QStringLiteral("Historique"));
    pile_ = new QUndoStack(this);
    pile_->setUndoLimit(Limite);
    annuler_ = new QAction(this);
    annuler_->setObjectName(QStringLiteral("Mnu_Annuler"));
    annuler_->setShortcuts(touchesStandard(QKeySequence::Undo));
    retablir_ = new QAction(this);
    retablir_->setObjectName(QStringLiteral("Mnu_Retablir"));
    retablir_->setShortcuts(touchesStandard(QKeySequence::Redo));
    connect(annuler_, &QAction::triggered, this, &Historique::annule);
    connect(retablir_, &QAction::triggered, this, &Historique::retablit);
    connect(pile_, &QUndoStack::indexChanged, this, &Historique::majTextes);
    connect(pile_, &QUndoStack::cleanChanged, this, &Historique::majTextes);
    majTextes();
    reference_ = std::make_shared<const Design>(D);
    QCoreApplication::instance()->installEventFilter(this);
}

Historique::~Historique() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void Historique::majTextes() {
    annuler_->setEnabled(pile_->canUndo());
    retablir_->setEnabled(pile_->canRedo());
    const QString a = pile_->undoText(), r = pile_->redoText();
    // "Annuler" here undoes a change; the "Annuler" of a dialog button is another
    // word in English ("Cancel"), hence the disambiguation.
    annuler_->setText(a.isEmpty() ? QCoreApplication::translate("Zelmaro", "&Annuler", "undo")
                                  : QCoreApplication::translate("Zelmaro", "&Annuler : ", "undo") + a);
    retablir_->setText(r.isEmpty() ? QCoreApplication::translate("Zelmaro", "&Rétablir", "redo")
                                   : QCoreApplication::translate("Zelmaro", "&Rétablir : ", "redo") + r);
}

void Historique::efface() {
    pile_->clear();
    reference_ = std::make_shared<const Design>(D);
    enCours_ = finEnAttente_ = false;
    widget_ = nullptr;
    majTextes();
}

void Historique::recale() {
    reference_ = std::make_shared<const Design>(D);
}

void Historique::enregistre(const Designation &d) {
    if (memeConception(*reference_, D)) return;
    auto apres = std::make_shared<const Design>(D);
    pile_->push(new Etape(*this, reference_, apres, d, serie_));
    reference_ = std::move(apres);
    if (changement) changement();
}

void Historique::termineGeste() {
    // While a gesture is held, its changes wait for its end.
    if (restauration_ || enCours_) return;
    // A gesture may have written the design anywhere: the derived design
    // follows before the step records it, so that undo puts back a whole state.
    conceptionAVerifier();
    suitConception();
    const Designation d = finEnAttente_
                              ? designation_
                              : Designation{QCoreApplication::translate("Zelmaro", "modification"), {}, -1};
    finEnAttente_ = false;
    enregistre(d);
}

void Historique::annule() {
    termineGeste();
    ++serie_; // nothing merges across an undo
    pile_->undo();
}

void Historique::retablit() {
    termineGeste();
    ++serie_;
    pile_->redo();
}

void Historique::applique(const Design &etat) {
    restauration_ = true;
    Design x = etat;
    copieEtatVue(D, x);
    restaure_(x);
    // The state put back is whole: its inputs are what it holds.
    nouvelleConception();
    // The keyboard geometry and the template handles follow the arrays they show.
    if (crochetsApp().reselectionneTouche) crochetsApp().reselectionneTouche();
    if (crochetsApp().apresChargementVielle) crochetsApp().apresChargementVielle();
    dessine();
    // The focus marker goes back onto the current handle, wherever it now is.
    const int o = V.OngletCourant;
    if (o >= OngletDessus && o <= OngletArriere && vueEditable(o).focusVisible)
        if (const Marqueur *m = vueEditable(o).marqueurs.trouver(typeCourant(o), ptCourant(o)); m && m->visible)
            placeFocus(o, m->type, m->index, m->x, m->y);
    reference_ = std::make_shared<const Design>(D);
    restauration_ = false;
    if (changement) changement();
}

void Historique::debut(QObject *o) {
    termineGeste(); // a pending end, or changes made outside any gesture
    enCours_ = true;
    ++serie_;
    widget_ = qobject_cast<QWidget *>(o);
}

void Historique::fin(QObject *o) {
    // Named now: a menu still knows its active item, a view its current handle.
    designation_ = designe(widget_ ? widget_.data() : qobject_cast<QWidget *>(o));
    enCours_ = false;
    finEnAttente_ = true;
    // After the release has been handled, whatever it did.
    QTimer::singleShot(0, this, &Historique::termineGeste);
}

bool Historique::eventFilter(QObject *o, QEvent *e) {
    // Only widgets: a window receives each input event before its widget does.
    if (restauration_ || !o->isWidgetType()) return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!enCours_) {
            debut(o);
            clavier_ = false;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (enCours_ && !clavier_) fin(o);
        break;
    case QEvent::KeyPress: {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (!enCours_ && !k->isAutoRepeat() && !toucheModificatrice(k->key())) {
            debut(o);
            clavier_ = true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (enCours_ && clavier_ && !k->isAutoRepeat() && !toucheModificatrice(k->key())) fin(o);
        break;
    }
    case QEvent::Wheel:
        if (!enCours_) {
            debut(o);
            fin(o);
        }
        break;
    default: break;
    }
    return false;
}
