// Undo steps are named with what the user sees: the caption beside a slider, the
// element a list line names, the grid cell an edit box stands over; never a
// control's internal name.
#include "app/edit_history.h"
#include "app_fixture.h"

#include <QAbstractSlider>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QUndoStack>

namespace {

// "DefCoque1", "List1", "E_Rouge": names the program gives its controls.
bool nomInterne(const QString &n) {
    static const QRegularExpression forme(QStringLiteral("[_0-9]|[a-z][A-Z]"));
    return n.size() >= 3 && n.contains(forme);
}

} // namespace

TEST_F(AppTest, LesEtapesPortentLesLegendesVisibles) {
    ASSERT_TRUE(demarre());
    QStringList internes;
    for (QObject *o : w->findChildren<QObject *>())
        if (nomInterne(o->objectName())) internes << o->objectName();
    ASSERT_GT(internes.size(), 50);
    auto verifie = [&](QWidget *x, const QString &nom) {
        SCOPED_TRACE(x->objectName().toStdString() + " -> " + nom.toStdString());
        EXPECT_FALSE(nom.isEmpty());
        for (const QString &i : internes) {
            const QRegularExpression mot(QStringLiteral("\\b") + QRegularExpression::escape(i) +
                                         QStringLiteral("\\b"));
            EXPECT_FALSE(nom.contains(mot)) << i.toStdString();
        }
    };
    int curseurs = 0, lignes = 0;
    for (QAbstractSlider *s : w->findChildren<QAbstractSlider *>()) {
        if (s->parentWidget() && s->parentWidget()->objectName().startsWith(QStringLiteral("qt_scrollarea")))
            continue; // a list's or a grid's own scroll bar
        verifie(s, designe(s).nom);
        ++curseurs;
    }
    for (QListWidget *l : w->findChildren<QListWidget *>())
        for (int r = 0; r < l->count(); ++r) {
            l->setCurrentRow(r);
            verifie(l, designe(l).nom);
            ++lignes;
        }
    for (QLineEdit *e : w->findChildren<QLineEdit *>())
        verifie(e, designe(e).nom);
    EXPECT_GT(curseurs, 50);
    EXPECT_GT(lignes, 30);
}
