#pragma once
class QApplication;
// Starts the program: settings, design files, the main window. Returns the exit code.
int runZelmaro(QApplication &app);
