#include "app/accessibilite.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QWidget>

namespace {

// The label laid out just before `w` in `l` or one of its sub-layouts.
QLabel *etiquetteAvant(QLayout *l, QWidget *w) {
    if (!l) return nullptr;
    QLabel *precedente = nullptr;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem *it = l->itemAt(i);
        if (it->widget() == w) return precedente;
        if (QLayout *sous = it->layout()) {
            if (QLabel *e = etiquetteAvant(sous, w)) return e;
        }
        precedente = qobject_cast<QLabel *>(it->widget());
    }
    return nullptr;
}

// The group box a control sits in, if any.
QString titreGroupe(QWidget *w) {
    for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto *g = qobject_cast<QGroupBox *>(p)) return g->title();
    return {};
}

// "Décalage X = 120" names the control "Décalage X".
QString legende(const QString &texte) {
    QString t = texte;
    t.remove(QLatin1Char('&'));
    const qsizetype egal = t.indexOf(QLatin1Char('='));
    if (egal > 0) t = t.left(egal);
    return t.simplified();
}

} // namespace

QString sansValeur(const QString &texte) {
    static const QRegularExpression nombreEnTete(QStringLiteral("^\\s*-?[0-9]+([.,][0-9]+)?\\s+"));
    static const QRegularExpression valeur(QStringLiteral("-?[0-9]|[:=]"));
    QString t = texte;
    t.remove(QLatin1Char('&'));
    t.remove(nombreEnTete);
    const qsizetype fin = t.indexOf(valeur);
    if (fin >= 0) t.truncate(fin);
    return t.simplified();
}

QString legendeCurseur(QAbstractSlider *s) {
    if (!s->accessibleName().isEmpty()) return s->accessibleName();
    if (!s->toolTip().isEmpty()) return s->toolTip();
    QString nom;
    if (s->parentWidget())
        if (QLabel *e = etiquetteAvant(s->parentWidget()->layout(), s)) nom = sansValeur(e->text());
    if (nom.isEmpty()) nom = sansValeur(titreGroupe(s));
    return nom;
}

void rendAccessible(QWidget *racine) {
    if (!racine) return;
    for (QAbstractSlider *s : racine->findChildren<QAbstractSlider *>()) {
        // The scroll bars of lists and grids belong to them.
        if (s->parentWidget() && s->parentWidget()->objectName().startsWith(QStringLiteral("qt_scrollarea")))
            continue;
        if (!(s->focusPolicy() & Qt::TabFocus)) s->setFocusPolicy(Qt::StrongFocus);
        // A scroll bar's keys run the other way by default (Right lowers the value);
        // a horizontal setting follows the arrow keys and the thumb.
        if (s->orientation() == Qt::Horizontal) s->setInvertedControls(false);
        if (!s->accessibleName().isEmpty()) continue;
        const QString nom = legendeCurseur(s);
        s->setAccessibleName(nom.isEmpty() ? s->objectName() : nom);
    }
    for (QAbstractButton *b : racine->findChildren<QAbstractButton *>()) {
        if (!b->accessibleName().isEmpty()) continue;
        // A button with a caption is announced by it, as it is at the time: a
        // name given here would stay behind when the caption changes. A picture
        // button is named after its tooltip.
        const QString texte = legende(b->text());
        if (texte.isEmpty()) b->setAccessibleName(b->toolTip());
        else if (b->accessibleDescription().isEmpty() && b->toolTip() != texte)
            b->setAccessibleDescription(b->toolTip());
    }
}
