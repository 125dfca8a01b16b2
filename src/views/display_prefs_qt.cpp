/*
 * Builds the five preference actions with application-wide function-key shortcuts and wires each
 * to its display-preference function. The background item's caption is rebuilt after every toggle,
 * so it keeps naming the colour the next toggle gives.
 */
#include "views/display_prefs_qt.h"
#include "platform/traduction_qt.h"
#include "views/display_prefs.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace {
// Runs a menu command and swallows any exception it throws, so a failing command never escapes
// into the Qt event loop.
template <class F> void sur(F f) {
    try {
        f();
    } catch (...) {
    }
}

QAction *item(QMenu *menu, const char *nom, const QString &texte, Qt::Key touche) {
    QAction *a = menu->addAction(texte);
    a->setObjectName(QString::fromUtf8(nom));
    a->setShortcut(QKeySequence(touche));
    // Application scope makes the keys act whichever window has focus.
    a->setShortcutContext(Qt::ApplicationShortcut);
    return a;
}
} // namespace

void remplitMenuPreferences(QMenu *menu) {
    if (!menu) return;
    QAction *coupes = item(menu, "Mnu_CoupesPts",
                           QCoreApplication::translate("Zelmaro", "&Coupes points de contrôle"), Qt::Key_F1);
    QAction *trait = item(menu, "Mnu_EpTrait",
                          QCoreApplication::translate("Zelmaro", "&Epaisseur trait (écran)"), Qt::Key_F2);
    // The caption comes from the display preferences, with the access key of its place here.
    auto texteFond = [] { return QLatin1Char('&') + traduitTexte(legendeFond()); };
    QAction *fond = item(menu, "Mnu_Fond", texteFond(), Qt::Key_F8);
    QAction *gros =
        item(menu, "Mnu_PointsGros", QCoreApplication::translate("Zelmaro", "Points plus &Gros"), Qt::Key_F11);
    QAction *petits = item(menu, "Mnu_PointsPetits",
                           QCoreApplication::translate("Zelmaro", "Points plus &Petits"), Qt::Key_F12);
    QObject::connect(coupes, &QAction::triggered, menu, [] { sur(coupesPointsControle); });
    QObject::connect(trait, &QAction::triggered, menu, [] { sur(epaisseurTraitSuivante); });
    QObject::connect(fond, &QAction::triggered, menu, [fond, texteFond] {
        sur(basculeFond);
        // Read after the toggle, so the caption reflects the new colour; it runs even when the
        // toggle threw.
        fond->setText(texteFond());
    });
    QObject::connect(gros, &QAction::triggered, menu, [] { sur(pointsPlusGros); });
    QObject::connect(petits, &QAction::triggered, menu, [] { sur(pointsPlusPetits); });
}
