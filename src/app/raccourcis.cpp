/*
 * Sets up the window's keyboard. This covers zoom shortcuts that press the zoom buttons, focusable
 * views, access keys given out so that widgets shown together never share one, and a Tab order in
 * reading order. The Tab order is kept by `OrdreTabulation`, a single event filter on every
 * floating panel and tool strip. On a Show event it schedules one reordering for after the pending
 * events, once the widget is laid out. Each reordering chains the visible panels after the tab bar
 * from left to right, then places the strips. `touchesStandard` adds the usual key where the
 * platform gives none.
 */
#include "app/raccourcis.h"
#include "app/accessibilite.h"
#include "app/zelmaro_window.h"
#include "ui/floating_panel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Tab order in reading order, set again each time a panel or strip is shown
// (once it is laid out). The floating panels, over the top of the view, come right
// after the tab captions, left to right; the view and the strips below follow.
class OrdreTabulation : public QObject {
  public:
    // Its parent is the window, so the filter is deleted with it.
    explicit OrdreTabulation(Zelmaro &w) : QObject(&w), w_(w) {}
    // Returns false so that the Show event still reaches the panel. `prevu_` folds several Show
    // events of the same pass into one reordering.
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Show && !prevu_) {
            prevu_ = true;
            QTimer::singleShot(0, this, [this] { reordonne(); });
        }
        return false;
    }

  private:
    // The sort is stable, so panels at the same x keep the order `findChildren` gave. Example:
    // visible panels at x = 300 and x = 20 give the order tab bar, panel at 20, panel at 300. Each
    // `ordonneTabulation` call returns the widget the next panel goes after.
    void reordonne() {
        // Cleared first, so that a Show event during this reordering can schedule another.
        prevu_ = false;
        std::vector<QWidget *> panneaux;
        for (PanneauFlottant *p : w_.findChildren<PanneauFlottant *>())
            if (p->isVisible()) panneaux.push_back(p);
        std::stable_sort(panneaux.begin(), panneaux.end(),
                         [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
        QWidget *apres = w_.SSTab1()->tabBar();
        for (QWidget *p : panneaux)
            apres = ordonneTabulation(p, apres);
        for (QWidget *p : {static_cast<QWidget *>(w_.Cadre_Cla()), static_cast<QWidget *>(w_.CadreZoomPos()),
                           static_cast<QWidget *>(w_.Cadre_Zoom()), static_cast<QWidget *>(w_.Cadre_Ctrl()),
                           static_cast<QWidget *>(w_.Cadre_Rotations())})
            if (p->isVisible()) ordonneTabulation(p);
    }

    Zelmaro &w_;
    bool prevu_ = false;
};

// The button is found by object name. A missing, hidden or disabled button is not clicked, so the
// key does nothing there.
void clique(Zelmaro &w, const char *nom) {
    auto *b = w.findChild<QAbstractButton *>(QString::fromLatin1(nom));
    if (b && b->isVisible() && b->isEnabled()) b->click();
}

} // namespace

// The platform's keys come first, and each usual key is appended only when absent. Redo gets both
// Ctrl+Shift+Z and Ctrl+Y. A platform giving no key for Quit yields [Ctrl+Q]. Standard keys not in
// the table are returned as the platform gives them.
QList<QKeySequence> touchesStandard(QKeySequence::StandardKey k) {
    QList<QKeySequence> touches = QKeySequence::keyBindings(k);
    const std::pair<QKeySequence::StandardKey, QKeySequence> usuelles[] = {
        {QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {QKeySequence::Print, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {QKeySequence::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Plus)},
        {QKeySequence::ZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus)},
    };
    for (const auto &[cle, touche] : usuelles)
        if (cle == k && !touches.contains(touche)) touches << touche;
    return touches;
}

// False, and the focus unchanged, when the panel has nothing to focus in reading order.
bool focusSurPanneau(QWidget *panneau) {
    const std::vector<QWidget *> ordre = ordreDeLecture(panneau);
    if (ordre.empty()) return false;
    ordre.front()->setFocus(Qt::OtherFocusReason);
    return true;
}

void focusSurVue(Zelmaro &w) {
    // No view for the shown tab leaves the focus where it is.
    if (QWidget *v = w.vue(w.SSTab1()->currentIndex())) v->setFocus(Qt::OtherFocusReason);
}

// The actions are added to the window, so their shortcuts work anywhere in it under QAction's
// default window context.
void installeRaccourcis(Zelmaro &w) {
    for (const auto &[nom, touche, bouton] :
         {std::tuple{"Raccourci_ZoomPlus", QKeySequence::ZoomIn, "Cde_Zoomp"},
          std::tuple{"Raccourci_ZoomMoins", QKeySequence::ZoomOut, "Cde_Zoomm"}}) {
        auto *a = new QAction(&w);
        a->setObjectName(QString::fromLatin1(nom));
        a->setShortcuts(touchesStandard(touche));
        // A pointer to a string literal, which lives for the whole program, so the lambda may keep
        // it.
        const char *b = bouton;
        QObject::connect(a, &QAction::triggered, &w, [&w, b] { clique(w, b); });
        w.addAction(a);
    }
    // A view takes the focus when clicked or tabbed to, so that the keys reach
    // the drawing the user looks at.
    for (int i = 0; i < 8; ++i)
        if (QWidget *v = w.vue(i)) v->setFocusPolicy(Qt::StrongFocus);
    // Access keys: the menu bar's first, then the tool strips' (shown together),
    // then each panel's among what is left; the two bridge panels show together.
    QSet<QChar> barre;
    // Letters already used by the menu bar are set aside first, so that no panel takes them.
    for (QAction *a : w.menuBar()->actions())
        if (const QChar c = toucheAcces(a->text()); !c.isNull()) barre.insert(c);
    // The strips are shown together, so they all draw from the one set.
    for (QWidget *bande :
         {static_cast<QWidget *>(w.CadreZoomPos()), static_cast<QWidget *>(w.Cadre_Zoom()),
          static_cast<QWidget *>(w.Cadre_Ctrl()), static_cast<QWidget *>(w.Cadre_Rotations())})
        donneTouchesAcces(bande, barre);
    for (QWidget *p :
         std::initializer_list<QWidget *>{w.Cadre_Flasques(), w.Cadre_AxeRoue(), w.Cadre_Crosse(),
                                          w.Cadre_Coque(), w.Cadre_Dessin(), w.Cadre_Cla()}) {
        // Each panel starts from its own copy of the bar's set. What one panel takes is not
        // withheld from the others, because they are not shown together.
        QSet<QChar> prises = barre;
        donneTouchesAcces(p, prises);
    }
    // The two bridge panels and their drawing panel share one set because they show together.
    QSet<QChar> chevalets = barre;
    donneTouchesAcces(w.Cadre_Chevalets(), chevalets);
    donneTouchesAcces(w.Cadre_Chanterelles(), chevalets);
    // The drawing panel is looked up by name and may be absent.
    if (auto *dessin = w.findChild<QWidget *>(QStringLiteral("Cadre_DessinChevalets")))
        donneTouchesAcces(dessin, chevalets);
    // The same filter goes on exactly the widgets that `reordonne` orders.
    auto *ordre = new OrdreTabulation(w);
    for (QWidget *p : w.findChildren<PanneauFlottant *>())
        p->installEventFilter(ordre);
    for (QWidget *p : {static_cast<QWidget *>(w.Cadre_Cla()), static_cast<QWidget *>(w.CadreZoomPos()),
                       static_cast<QWidget *>(w.Cadre_Zoom()), static_cast<QWidget *>(w.Cadre_Ctrl()),
                       static_cast<QWidget *>(w.Cadre_Rotations())})
        p->installEventFilter(ordre);
}
