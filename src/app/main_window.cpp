#include "app/main_window.h"
#include "app/zelmaro_window.h"
#include "platform/dialogs.h"
#include "platform/settings_store.h"

#include <QApplication>

int runZelmaro(QApplication &app) {
    auto reglages = reglagesUtilisateur();
    auto dialogues = dialoguesQt(nullptr);
    Zelmaro w(*reglages, *dialogues);
    if (!w.demarre()) return 0; // the folder request ends the program
    w.showMaximized();
    return app.exec();
}
