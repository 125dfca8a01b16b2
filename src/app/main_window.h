#pragma once
#include <QLocale>

class QApplication;
class QTranslator;
// Starts the program: settings, design files, the main window. Returns the exit code.
int runZelmaro(QApplication &app);
// Installs Qt's own texts (standard dialogs, message-box buttons) in the language
// of `langue`, French unless told, whatever the system's language. Returns the
// installed translator, owned by the application, or nullptr when the
// translation is not installed.
QTranslator *installeTraductionQt(QApplication &app,
                                  const QLocale &langue = QLocale(QLocale::French, QLocale::France));
