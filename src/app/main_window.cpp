#include "app/main_window.h"

#include <QApplication>
#include <QMainWindow>

int runZelmaro(QApplication &app) {
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Zelmaro"));
    w.showMaximized();
    return app.exec();
}
