#pragma once
// Keyboard and assistive-tool access to the window's controls.
class QAbstractSlider;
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
