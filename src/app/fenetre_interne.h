#pragma once
// What the files of the main window share: the window itself, its start-up,
// its file commands and its about box. Nothing outside the window uses these.
#include <QString>
#include <string>

class QMainWindow;
class QWidget;
struct EchecFichier;

inline QString q(const std::string &s) { return QString::fromStdString(s); }

// Registers the resource of the built-in default files (once).
void initDefauts();

// The about picture: a painted card with the credits and the version.
QWidget *creeAPropos(QWidget *parent);

// A failed load: the error number in the caption, the file and the reason in
// the status bar, which keeps them until the next message.
void montreEchecOuverture(QMainWindow &w, int numero, const EchecFichier &e);
