#pragma once
// The window's keyboard: the platform's standard keys, access keys, Tab in
// reading order, and the focus where the user goes on working: in a panel the
// "Eléments" menu opens, in the view when that panel closes or a design opens.
#include <QKeySequence>
#include <QList>

class QWidget;
class Zelmaro;

// The platform's keys for a standard command, and the usual one (Ctrl+Shift+S,
// Ctrl+Q...) where the platform has none: some desktops give no key to "Save
// As" or "Quit", and a newcomer expects them everywhere.
QList<QKeySequence> touchesStandard(QKeySequence::StandardKey k);

// Ctrl++ and Ctrl+- (the platform's zoom keys) press the visible view's "Zoom +"
// and "Zoom -"; the views accept the focus; every floating panel and tool strip
// is tabbed through in reading order, the floating panels right after the tab
// captions; the panels' buttons get access keys.
void installeRaccourcis(Zelmaro &w);

// The view of the shown tab takes the keyboard focus.
void focusSurVue(Zelmaro &w);
// The first control of `panneau`, in reading order, takes the keyboard focus;
// false when it has none.
bool focusSurPanneau(QWidget *panneau);
