#pragma once
// The window's keyboard: the platform's standard keys for zooming the view, the
// keyboard focus kept where the user works across menu commands, and the view
// of the shown tab taking the focus when a design is opened.
#include <QKeySequence>
#include <QList>

class QWidget;
class Zelmaro;

// The platform's keys for a standard command, and the usual one (Ctrl+Shift+S,
// Ctrl+Q...) where the platform has none: some desktops give no key to "Save
// As" or "Quit", and a newcomer expects them everywhere.
QList<QKeySequence> touchesStandard(QKeySequence::StandardKey k);

// Ctrl++ and Ctrl+- (the platform's zoom keys) press the visible view's "Zoom +"
// and "Zoom -"; after a menu command, by mouse or by key, the focus goes back to
// the control that had it when the command left it nowhere; the views accept the
// focus; every floating panel and tool strip is tabbed through in reading order.
void installeRaccourcis(Zelmaro &w);

// The view of the shown tab takes the keyboard focus.
void focusSurVue(Zelmaro &w);
