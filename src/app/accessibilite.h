#pragma once
// Keyboard and assistive-tool access to the window's controls.
class QWidget;

// Every slider under `racine` can be reached with Tab, follows the arrow keys
// (Right raises a horizontal one) and carries an accessible name (its tooltip, else the caption of the label
// before it); a button without a caption carries its tooltip as its name (one
// with a caption is announced by its caption, whatever it reads at the time).
void rendAccessible(QWidget *racine);
