#include "app/main_window.h"
#include "app/zelmaro_window.h"
#include "platform/dialogs.h"
#include "platform/settings_store.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

QTranslator *installeTraductionQt(QApplication &app, const QLocale &langue) {
    auto *t = new QTranslator(&app);
    if (!t->load(langue, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
        delete t;
        return nullptr;
    }
    return t;
}

int runZelmaro(QApplication &app) {
    // The language's translators (Qt's own French texts among them) are installed by then.
    auto reglages = reglagesUtilisateur();
    auto dialogues = dialoguesQt(nullptr);
    Zelmaro w(*reglages, *dialogues);
    w.activeRecuperation(dossierRecuperationUtilisateur());
    if (!w.demarre()) return 0; // the folder request ends the program
    // Without a window manager "maximised" means nothing: start at the size of the
    // screen's free area, which a window manager then keeps as the maximised size.
    if (QScreen *ecran = QGuiApplication::primaryScreen()) w.setGeometry(ecran->availableGeometry());
    w.showMaximized();
    return app.exec();
}
