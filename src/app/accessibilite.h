#pragma once
// Keyboard and assistive-tool access to the window's controls.
#include <QSet>

#include <vector>

class QAbstractSlider;
class QChar;
class QString;
class QWidget;

// Every slider under `racine` can be reached with Tab, follows the arrow keys
// (Right raises a horizontal one) and carries an accessible name (its tooltip, else the caption of the label
// before it); a button without a caption carries its tooltip as its name (one
// with a caption is announced by its caption, whatever it reads at the time).
void rendAccessible(QWidget *racine);

// What a slider is called, as the user sees it: its accessible name, else its
// tooltip, else the caption of the label before it or of the group box around
// it without the value it shows ("Hauteur Couvercle : 10 mm" -> "Hauteur
// Couvercle", "2 Rangées" -> "Rangées"). Empty when nothing names it.
QString legendeCurseur(QAbstractSlider *s);
// A caption without the value it shows, as above.
QString sansValeur(const QString &texte);

// Tab moves through the controls under `racine` in reading order: bands from
// the top, columns from the left, each read the same way (a panel of two
// columns column by column, a row of buttons left to right); with `apres`, they
// come right after that control. The inner parts of a composite control (a
// grid's scroll bars, a spin box's field) keep their own order. Returns the
// last control put in order (`apres` when there is none).
QWidget *ordonneTabulation(QWidget *racine, QWidget *apres = nullptr);
// The controls under `racine` that Tab reaches, in that reading order.
std::vector<QWidget *> ordreDeLecture(QWidget *racine);

// Gives every captioned button under `racine` that has none an access key (the
// first letter of its caption not in `prises`, which receives it), so that
// Alt+letter presses it; buttons already carrying one keep it and reserve it.
void donneTouchesAcces(QWidget *racine, QSet<QChar> &prises);
// The access key of a caption ("&Fichier" -> 'f'), or a null character.
QChar toucheAcces(const QString &texte);
