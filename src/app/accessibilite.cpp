#include "app/accessibilite.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <vector>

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
        if (texte.isEmpty())
            b->setAccessibleName(b->toolTip());
        else if (b->accessibleDescription().isEmpty() && b->toolTip() != texte)
            b->setAccessibleDescription(b->toolTip());
    }
}

namespace {

struct Place {
    QWidget *w;
    QRect r;
};

// Reading order by cuts: the controls are split into bands along an empty
// horizontal line (top to bottom), else into columns along an empty vertical
// line (left to right), and each part is ordered the same way. A panel of two
// columns is read column by column, rows of controls row by row.
void ordonneParCoupes(std::vector<Place> places, std::vector<QWidget *> &ordre) {
    if (places.size() <= 1) {
        for (const Place &p : places)
            ordre.push_back(p.w);
        return;
    }
    for (const bool horizontal : {true, false}) {
        auto debut = [horizontal](const Place &p) { return horizontal ? p.r.top() : p.r.left(); };
        auto fin = [horizontal](const Place &p) {
            return horizontal ? p.r.top() + p.r.height() : p.r.left() + p.r.width();
        };
        std::stable_sort(places.begin(), places.end(),
                         [&](const Place &a, const Place &b) { return debut(a) < debut(b); });
        std::vector<std::vector<Place>> parts(1);
        int bord = fin(places.front());
        parts.back().push_back(places.front());
        for (std::size_t i = 1; i < places.size(); ++i) {
            if (debut(places[i]) >= bord) parts.emplace_back();
            parts.back().push_back(places[i]);
            bord = std::max(bord, fin(places[i]));
        }
        if (parts.size() > 1) {
            for (auto &part : parts)
                ordonneParCoupes(std::move(part), ordre);
            return;
        }
    }
    // Overlapping controls (an editor over a grid): top to bottom, then left to right.
    std::stable_sort(places.begin(), places.end(), [](const Place &a, const Place &b) {
        return a.r.top() != b.r.top() ? a.r.top() < b.r.top() : a.r.left() < b.r.left();
    });
    for (const Place &p : places)
        ordre.push_back(p.w);
}

} // namespace

std::vector<QWidget *> ordreDeLecture(QWidget *racine) {
    std::vector<QWidget *> ordre;
    if (!racine) return ordre;
    std::vector<Place> places;
    for (QWidget *w : racine->findChildren<QWidget *>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || !w->isVisibleTo(racine)) continue;
        bool interieur = false; // a part of a composite control, which orders its own parts
        for (QWidget *p = w->parentWidget(); p && p != racine && !interieur; p = p->parentWidget())
            interieur = qobject_cast<QAbstractScrollArea *>(p) || qobject_cast<QAbstractSpinBox *>(p) ||
                        qobject_cast<QComboBox *>(p);
        if (!interieur) places.push_back({w, QRect(w->mapTo(racine, QPoint(0, 0)), w->size())});
    }
    ordonneParCoupes(std::move(places), ordre);
    return ordre;
}

QWidget *ordonneTabulation(QWidget *racine, QWidget *apres) {
    QWidget *precedent = apres;
    for (QWidget *w : ordreDeLecture(racine)) {
        if (precedent) QWidget::setTabOrder(precedent, w);
        precedent = w;
    }
    return precedent;
}

QChar toucheAcces(const QString &texte) {
    for (qsizetype i = 0; i + 1 < texte.size(); ++i) {
        if (texte[i] != QLatin1Char('&')) continue;
        if (texte[i + 1] != QLatin1Char('&')) return texte[i + 1].toLower();
        ++i; // "&&" is an ampersand
    }
    return {};
}

void donneTouchesAcces(QWidget *racine, QSet<QChar> &prises) {
    if (!racine) return;
    const QList<QAbstractButton *> boutons = racine->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : boutons)
        if (const QChar c = toucheAcces(b->text()); !c.isNull()) prises.insert(c);
    for (QAbstractButton *b : boutons) {
        const QString t = b->text();
        if (t.isEmpty() || !toucheAcces(t).isNull() || b->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t[i].toLower();
            if (c.unicode() > 127 || !c.isLetterOrNumber() || prises.contains(c))
                continue; // keys on every keyboard
            QString avec = t;
            avec.replace(QStringLiteral("&"), QStringLiteral("&&")); // an ampersand of the caption stays one
            avec.insert(i + t.left(i).count(QLatin1Char('&')), QLatin1Char('&'));
            b->setText(avec);
            prises.insert(c);
            break;
        }
    }
}
