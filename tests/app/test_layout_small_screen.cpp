// On a 1280x720 or 1280x800 screen every control of every tab and of every panel
// can be reached: it lies inside the window, or inside a scroll area that can
// bring it into view, and no floating panel hides it. On a 1920x1080 screen a
// panel leaves the keyboard view's own controls free.
#include "app/langue.h"
#include "app_fixture.h"
#include "platform/traduction_qt.h"

#include "ui/floating_panel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAction>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

namespace {

bool estControle(QWidget *x) {
    return qobject_cast<QAbstractSlider *>(x) || qobject_cast<QAbstractButton *>(x) ||
           qobject_cast<QLineEdit *>(x) || qobject_cast<QAbstractItemView *>(x);
}

// A control that belongs to another one (a list's scroll bar, a grid's header).
bool partieDeControle(QWidget *x) {
    for (QWidget *p = x->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView *>(p) || qobject_cast<QAbstractSlider *>(p)) return true;
    return x->objectName().startsWith(QStringLiteral("qt_"));
}

QRect dans(QWidget *x, QWidget *fenetre) {
    return QRect(x->mapTo(fenetre, QPoint()), x->size());
}

// Where a control comes into view: itself, or the viewport of the scroll area
// that holds it when that scroll area can scroll as far as the control.
QWidget *porte(QWidget *x, std::string &pourquoi) {
    for (QWidget *p = x->parentWidget(); p; p = p->parentWidget()) {
        auto *a = qobject_cast<QScrollArea *>(p);
        if (!a || !a->widget() || !a->widget()->isAncestorOf(x)) continue;
        const QRect r(x->mapTo(a->widget(), QPoint()), x->size());
        const QSize contenu = a->widget()->size(), vue = a->viewport()->size();
        const bool h =
            contenu.width() <= vue.width() || a->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        const bool v =
            contenu.height() <= vue.height() || a->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        if (!h || !v || !a->widget()->rect().contains(r))
            pourquoi = "its scroll area cannot bring it into view";
        return a;
    }
    return x;
}

} // namespace

class PetitEcran : public AppTest {
  protected:
    void TearDown() override {
        AppTest::TearDown();
        installeLangue(*qobject_cast<QApplication *>(QCoreApplication::instance()), "fr");
    }

    // Every control shown under the window's central area that cannot be reached,
    // with the tab and panel it was seen with.
    std::vector<std::string> horsDePortee(const std::string &cas) {
        std::vector<std::string> fautes;
        QWidget *fond = w->centralWidget();
        const QRect visible = fond->rect();
        std::vector<QWidget *> panneaux;
        for (PanneauFlottant *p : w->findChildren<PanneauFlottant *>())
            if (p->isVisible()) panneaux.push_back(p);
        for (const char *nom : {"Cadre_Cla", "Cadre_DessinChevalets"})
            if (auto *c = fond->findChild<QWidget *>(QString::fromLatin1(nom)); c && c->isVisible())
                panneaux.push_back(c);
        for (QWidget *x : fond->findChildren<QWidget *>()) {
            if (!x->isVisible() || !estControle(x) || partieDeControle(x)) continue;
            std::string pourquoi;
            QWidget *p = porte(x, pourquoi);
            const QRect r = dans(p, fond);
            // Clipped by any of its parents, or out of the window.
            QRect vu = r & visible;
            for (QWidget *a = p->parentWidget(); a && a != fond; a = a->parentWidget())
                vu &= dans(a, fond);
            if (pourquoi.empty() && vu != r)
                pourquoi = "cut: shown " + std::to_string(vu.width()) + "x" + std::to_string(vu.height()) +
                           " of " + std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " +
                           std::to_string(r.x()) + "," + std::to_string(r.y());
            // Hidden under a floating panel it does not belong to.
            for (QWidget *pan : panneaux)
                if (pourquoi.empty() && !pan->isAncestorOf(x) && dans(pan, fond).intersects(dans(x, fond)))
                    pourquoi = "under " + pan->objectName().toStdString();
            if (!pourquoi.empty())
                fautes.push_back(cas + ": " + x->objectName().toStdString() + " (" +
                                 x->metaObject()->className() + ") " + pourquoi);
        }
        if (qEnvironmentVariableIsSet("ZEL_CAPTURES"))
            w->grab().save(QString::fromLocal8Bit(qgetenv("ZEL_CAPTURES")) + QLatin1Char('/') +
                           QString::fromStdString(cas).replace(QLatin1Char(' '), QLatin1Char('_')) +
                           QStringLiteral(".png"));
        return fautes;
    }

    // In English too: its captions are longer or shorter, the layout must follow.
    void toutParcourir(QSize taille, const char *langue = "fr") {
        ASSERT_TRUE(installeLangue(*qobject_cast<QApplication *>(QCoreApplication::instance()), langue));
        ASSERT_TRUE(demarre());
        w->resize(taille);
        QApplication::processEvents();
        const std::string ecran = std::to_string(taille.width()) + "x" + std::to_string(taille.height());
        std::vector<std::string> fautes;
        for (int onglet : {OngletDessus, OngletProfil, OngletArriere, Onglet3D, OngletClavier}) {
            w->SSTab1()->setCurrentIndex(onglet);
            QApplication::processEvents();
            const std::string t = ecran + " " + w->SSTab1()->tabText(onglet).toStdString();
            for (const std::string &f : horsDePortee(t))
                fautes.push_back(f);
            if (onglet == OngletClavier) {
                // No parameter panels there; at real size the keyboard gets its own scroll bar.
                QAbstractButton *reel = nullptr;
                for (QAbstractButton *b : w->vue(OngletClavier)->findChildren<QAbstractButton *>())
                    if (b->text() == traduitTexte("Grandeur R\xC3\xA9" "elle")) reel = b;
                EXPECT_NE(reel, nullptr);
                if (!reel) continue;
                reel->click();
                QApplication::processEvents();
                for (const std::string &f : horsDePortee(t + " Grandeur Reelle"))
                    fautes.push_back(f);
                reel->click();
                continue;
            }
            for (const char *menu :
                 {"Mnu_Flasques", "Mnu_AxeRoue", "Mnu_Chevalets", "Mnu_Crosse", "Mnu_Coque", "Mnu_Dessin",
                  "Mnu_Tensions"}) {
                w->action(menu)->trigger();
                QApplication::processEvents();
                for (const std::string &f : horsDePortee(t + " " + menu))
                    fautes.push_back(f);
                w->action(menu)->trigger();
            }
        }
        for (const std::string &f : fautes)
            ADD_FAILURE() << f;
    }
};

TEST_F(PetitEcran, ToutEstAtteignableEn1280x720) {
    toutParcourir({1280, 720});
}
TEST_F(PetitEcran, ToutEstAtteignableEn1280x800) {
    toutParcourir({1280, 800});
}
TEST_F(PetitEcran, ToutEstAtteignableEn1280x800EnAnglais) {
    toutParcourir({1280, 800}, "en");
}
TEST_F(PetitEcran, RienNeCacheLesControlesDesVuesEn1920x1080) {
    toutParcourir({1920, 1080});
}
