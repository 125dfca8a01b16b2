/*
 * Shows tooltips over the side strings of the rear view. An event filter turns the pointer
 * position into the view's millimetres. bulleCordeArriere then finds the drawn string there and
 * looks up its row in a freshly computed tension table. It formats the string's name, length and
 * tension from that row.
 */
#include "app/bulle_cordes.h"
#include "geometry/string_tensions.h"
#include "platform/traduction_qt.h"
#include "rear/strings.h"
#include "state/string_settings.h"
#include "views/view_widget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QObject>
#include <QToolTip>

#include <cmath>

namespace {
QString nombre(double v, int decimales) { return QString::number(v, 'f', decimales); }

// Catches the widget's tooltip requests; any other event goes on as before.
class FiltreBulles : public QObject {
  public:
    using QObject::QObject;
    // Only ToolTip events on a ViewWidget are handled, and for them it returns true so the
    // widget's own tooltip never shows. The tolerance is the millimetre width of six pixels, so it
    // follows the current zoom.
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() != QEvent::ToolTip) return false;
        auto *vue = qobject_cast<ViewWidget *>(o);
        if (!vue) return false;
        auto *aide = static_cast<QHelpEvent *>(e);
        const QPointF p = vue->versUtilisateur(aide->pos());
        // Six pixels either side of a string's line, in millimetres.
        const QPointF q = vue->versUtilisateur(aide->pos() + QPointF(6, 0));
        const QString texte = bulleCordeArriere(p.x(), p.y(), std::fabs(q.x() - p.x()));
        if (texte.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            QToolTip::showText(aide->globalPos(), texte, vue);
        }
        return true;
    }
};
} // namespace

QString bulleCordeArriere(double y, double z, double tolerance) {
    // An f of 0 means no string is drawn there. A nonzero f is mapped to the side-string index
    // that the table rows carry, and an empty text is returned if no row carries it.
    const int f = cordeDessineeSous(y, z, tolerance);
    if (f == 0) return {};
    const int k = indexCordeLaterale(f);
    const TableTensions t = calculeTensions();
    for (int i = 0; i < t.nombre; ++i) {
        const LigneTension &l = t.lignes[static_cast<std::size_t>(i)];
        if (l.corde != k) continue;
        const QString nom = traduitTexte(l.nom);
        // A row with no positive length has no tension figures, so only its reason is shown, or
        // nothing after the name when no reason is set.
        if (l.longueur <= 0)
            return QCoreApplication::translate("BullesCordes", "%1 : %2")
                .arg(nom, l.raison ? traduitTexte(l.raison) : QString());
        return QCoreApplication::translate("BullesCordes", "%1 : %2 mm, %3 kg (%4 N)")
            .arg(nom, nombre(l.longueur, 1), nombre(l.tensionKg, 2), nombre(l.tensionN, 1));
    }
    return {};
}

void installeBullesCordes(QWidget *vueArriere) {
    if (!vueArriere) return;
    vueArriere->installEventFilter(new FiltreBulles(vueArriere));
}
