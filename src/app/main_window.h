#pragma once
class QApplication;
class QTranslator;
// Starts the program: settings, design files, the main window. Returns the exit code.
int runZelmaro(QApplication &app);
// Installs Qt's own French texts (standard dialogs, message-box buttons) in the
// application, whatever the system's language. Returns the installed translator,
// owned by the application, or nullptr when the translation is not installed.
QTranslator *installeTraductionQt(QApplication &app);
