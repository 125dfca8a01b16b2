#pragma once
// Undo and redo of design changes.
//
// No editing handler knows about it: an application-wide event filter watches
// every user gesture (a mouse press to its release, a key press to its release,
// a turn of the wheel). When a gesture ends, the design is compared with the
// state left by the previous step and, when it differs, one step holding both
// states is pushed, named after the widget or the handle the gesture was on.
// A drag of a hundred mouse moves is one step; consecutive steps of the same
// slider within a second, or of typing into the same grid cell, make one.
//
// A step puts back the design only. What the views show (zooms, tab, current
// handle, grid cursors) lives apart from it (state/view_state.h) and is never
// in a step; file paths and the loading phase stay as they are (copieEtatVue).
#include "state/design_state.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QUndoStack;
class QWidget;

// Copies into `vers` what `de` holds that is bookkeeping rather than design:
// file paths, loading phase, the drawing-configuration record and the sliders
// that only follow a selection (fine adjusters, key width, colour components,
// keyboard pan).
void copieEtatVue(const Design &de, Design &vers);
// True when two states hold the same design, view state aside. The records are
// compared as the bytes a save would write, so a stored NaN counts as itself.
bool memeConception(const Design &a, const Design &b);

// What a gesture is called in "Annuler : …", and whether its steps merge.
struct Designation {
    QString nom;
    QString cle;         // steps with the same non-empty key may merge
    int fenetreMs = -1;  // merge window: -1 never, 0 while nothing else happens, else milliseconds
};
// The name of a gesture begun on `w` (a view widget names the handle).
Designation designe(QWidget *w);

class Historique : public QObject {
    Q_OBJECT
  public:
    static constexpr int Limite = 200;

    // `restaure` puts a whole state into D and makes the controls re-read it,
    // without redrawing (the window's own restore after a failed load).
    explicit Historique(std::function<void(const Design &)> restaure, QObject *parent = nullptr);
    ~Historique() override;

    QUndoStack &pile() { return *pile_; }
    QAction *actionAnnuler() const { return annuler_; }
    QAction *actionRetablir() const { return retablir_; }

    // After a load or at start-up: the stack empties and the current design is
    // the state the next step starts from.
    void efface();
    // After a save, which only brings the design's file records up to date: the
    // current design is the state the next step starts from, and no step is made
    // (the caller ends the gesture under way before saving).
    void recale();
    // Records what changed since the last step, if anything, closing a gesture
    // whose release has been seen. Called before undo, saves and questions.
    void termineGeste();
    void annule();
    void retablit();

    // Told after every step recorded, undone or redone.
    std::function<void()> changement;

  protected:
    bool eventFilter(QObject *o, QEvent *e) override;

  private:
    class Etape;
    void debut(QObject *o);
    void fin(QObject *o);
    void enregistre(const Designation &d);
    void applique(const Design &etat);
    void majTextes();

    std::function<void(const Design &)> restaure_;
    QUndoStack *pile_ = nullptr;
    QAction *annuler_ = nullptr, *retablir_ = nullptr;
    std::shared_ptr<const Design> reference_; // the design after the last step
    bool enCours_ = false, finEnAttente_ = false, restauration_ = false;
    bool clavier_ = false; // the gesture under way began with a key
    QPointer<QWidget> widget_;
    Designation designation_;
    quint64 serie_ = 0; // gestures begun
};
