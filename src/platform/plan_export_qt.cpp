#include "platform/plan_painter_qt.h"
#include "platform/qt_colour.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double MargeSvg = 5; // blank border around the drawing in an SVG, mm

QString q(const std::string &s) {
    return QString::fromUtf8(s.c_str());
}

QPen plume(Couleur c, int largeur, StyleTrait s) {
    QPen pen(toQColor(c));
    pen.setWidthF(std::max(1, largeur) * MmParPixelTrait);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    switch (s) {
    case StyleTrait::Plein:
        pen.setStyle(Qt::SolidLine);
        break;
    case StyleTrait::Pointille:
        pen.setStyle(Qt::DotLine);
        break;
    case StyleTrait::TiretPoint:
        pen.setStyle(Qt::DashDotLine);
        break;
    }
    return pen;
}

// A text `hauteur` mm high with its top-left corner at (x, y).
void texteMm(QPainter &p, double x, double y, double hauteur, const QString &t, bool gras = false) {
    p.save();
    p.translate(x, y);
    p.scale(hauteur / 10, hauteur / 10);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(10);
    f.setBold(gras);
    p.setFont(f);
    p.drawText(QRectF(0, 0, 4000, 14), Qt::AlignLeft | Qt::AlignTop, t);
    p.restore();
}

bool echec(std::string &erreur, const std::string &chemin) {
    erreur = messageEcritureImpossible(chemin);
    return false;
}
} // namespace

std::string messageEcritureImpossible(const std::string &chemin) {
    return "Impossible d'\xC3\xA9"
           "crire le fichier \xC2\xAB " +
           chemin + " \xC2\xBB.";
}

void echelleMillimetres(QPainter &p, const QPaintDevice &d) {
    p.scale(d.logicalDpiX() / 25.4, d.logicalDpiY() / 25.4);
}

void peintPlan(QPainter &p, const PlanSurface &plan) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    for (const Polyligne &l : plan.polylignes()) {
        p.setPen(plume(l.couleur, l.largeur, l.style));
        QPolygonF poly;
        for (std::size_t k = 0; k < l.x.size(); ++k)
            poly << QPointF(l.x[k], l.y[k]);
        if (l.fermee)
            p.drawPolygon(poly);
        else
            p.drawPolyline(poly);
    }
    for (const TracePlan &t : plan.traces()) {
        switch (t.genre) {
        case TracePlan::RectanglePlein:
            p.fillRect(QRectF(QPointF(t.x1, t.y1), QPointF(t.x2, t.y2)).normalized(), toQColor(t.couleur));
            break;
        case TracePlan::Arc: {
            p.setPen(plume(t.couleur, t.largeur, t.style));
            const QRectF r(t.x1 - t.x2, t.y1 - t.y2, 2 * t.x2, 2 * t.y2);
            if (t.etendue >= 2 * kPi - 1e-12) {
                p.setBrush(t.rempli ? QBrush(toQColor(t.remplissage)) : QBrush(Qt::NoBrush));
                p.drawEllipse(r);
                p.setBrush(Qt::NoBrush);
            } else {
                QPainterPath chemin;
                chemin.arcMoveTo(r, t.debut * 180 / kPi);
                chemin.arcTo(r, t.debut * 180 / kPi, t.etendue * 180 / kPi);
                p.drawPath(chemin);
            }
            break;
        }
        case TracePlan::Point: {
            const double d = std::max(1, t.largeur) * MmParPixelTrait;
            p.fillRect(QRectF(t.x1 - d / 2, t.y1 - d / 2, d, d), toQColor(t.couleur));
            break;
        }
        case TracePlan::Texte:
            p.setPen(toQColor(t.couleur));
            texteMm(p, t.x1, t.y1, t.hauteurTexte, q(t.texte));
            break;
        default:
            break; // lines and outlines went with the polylines
        }
    }
    p.restore();
}

bool ecritPlanSvg(const PlanSurface &plan, const std::string &chemin, std::string &erreur) {
    const Emprise e = plan.emprise();
    QSaveFile f(q(chemin));
    if (!f.open(QIODevice::WriteOnly)) return echec(erreur, chemin);
    const double L = e.largeur() + 2 * MargeSvg, H = e.hauteur() + 2 * MargeSvg;
    {
        QSvgGenerator g;
        g.setOutputDevice(&f);
        // 100 device units to the millimetre, so the declared size is exact to 0.01 mm.
        g.setResolution(2540);
        g.setSize(QSize(static_cast<int>(std::lround(L * 100)), static_cast<int>(std::lround(H * 100))));
        g.setViewBox(QRectF(e.xmin - MargeSvg, e.ymin - MargeSvg, L, H));
        g.setTitle(QStringLiteral("Zelmaro"));
        QPainter p;
        if (!p.begin(&g)) return echec(erreur, chemin);
        peintPlan(p, plan);
        p.end();
    }
    if (!f.commit()) return echec(erreur, chemin);
    return true;
}

void peintFeuille(QPainter &p, const PlanSurface &plan, const MiseEnPage &m, int i, const InfosPlan &infos) {
    const Feuille &f = m.feuilles[static_cast<std::size_t>(i)];
    const QRectF cadre(m.cadreX, m.cadreY, m.cadreL, m.cadreH);
    p.save();
    p.setClipRect(cadre);
    p.translate(m.cadreX - f.fenetreX, m.cadreY - f.fenetreY);
    peintPlan(p, plan);
    p.restore();

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen noir(Qt::black);
    noir.setWidthF(0.15);
    p.setPen(noir);
    p.setBrush(Qt::NoBrush);
    // Crop marks at the cell's corners, outside it.
    for (double x : {cadre.left(), cadre.right()})
        for (double y : {cadre.top(), cadre.bottom()}) {
            const double sx = x == cadre.left() ? -1 : 1, sy = y == cadre.top() ? -1 : 1;
            p.drawLine(QPointF(x + sx * 2, y), QPointF(x + sx * 7, y));
            p.drawLine(QPointF(x, y + sy * 2), QPointF(x, y + sy * 7));
        }
    // Registration marks, on the strips shared with the neighbours.
    for (const Repere &r : m.reperes(i)) {
        p.drawEllipse(QPointF(r.x, r.y), 3, 3);
        p.drawLine(QPointF(r.x - 4.5, r.y), QPointF(r.x + 4.5, r.y));
        p.drawLine(QPointF(r.x, r.y - 4.5), QPointF(r.x, r.y + 4.5));
    }
    // Sheet label, and the place of the sheet in the whole.
    p.setPen(Qt::black);
    texteMm(p, m.cadreX, 2.5, 5, q(f.etiquette), true);
    texteMm(p, m.cadreX + 14, 4, 3,
            QString::fromUtf8("%1 : feuille %2 sur %3 (%4 × %5)")
                .arg(q(infos.vue))
                .arg(i + 1)
                .arg(m.feuilles.size())
                .arg(m.colonnes)
                .arg(m.rangees));
    // Calibration ruler: 100 mm, a tick every millimetre, longer every 5 and 10.
    p.setPen(noir);
    const double x0 = m.regleX, y0 = m.regleY;
    p.drawLine(QPointF(x0, y0), QPointF(x0 + LongueurRegle, y0));
    for (int k = 0; k <= LongueurRegle; ++k) {
        const double h = k % 10 == 0 ? 3 : (k % 5 == 0 ? 2 : 1);
        p.drawLine(QPointF(x0 + k, y0), QPointF(x0 + k, y0 - h));
    }
    p.setPen(Qt::black);
    texteMm(p, x0 + LongueurRegle + 3, y0 - 3, 3,
            QString::fromUtf8("100 mm : vérifier à la règle avant de couper"));
    texteMm(p, x0, y0 + 2, 2.8, q(infos.fichiers) + QStringLiteral("    ") + q(infos.date));
    p.restore();
}

bool ecritPlanPdf(const PlanSurface &plan, const std::string &chemin, const Papier &papier,
                  const InfosPlan &infos, std::string &erreur) {
    const MiseEnPage m = miseEnPage(plan.emprise(), papier);
    QSaveFile f(q(chemin));
    if (!f.open(QIODevice::WriteOnly)) return echec(erreur, chemin);
    {
        QPdfWriter w(&f);
        w.setResolution(1200);
        w.setTitle(q(infos.vue));
        w.setCreator(QStringLiteral("Zelmaro"));
        w.setPageLayout(QPageLayout(QPageSize(QSizeF(papier.largeur, papier.hauteur), QPageSize::Millimeter),
                                    m.paysage ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
        QPainter p;
        if (!p.begin(&w)) return echec(erreur, chemin);
        echelleMillimetres(p, w);
        for (int i = 0; i < static_cast<int>(m.feuilles.size()); ++i) {
            if (i > 0) w.newPage();
            peintFeuille(p, plan, m, i, infos);
        }
        p.end();
    }
    if (!f.commit()) return echec(erreur, chemin);
    return true;
}

void imprimePlan(QPrinter &imprimante, const PlanSurface &plan, const InfosPlan &infos) {
    imprimante.setFullPage(true);
    const QSizeF page = imprimante.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const MiseEnPage m = miseEnPageOrientee(plan.emprise(), page.width(), page.height());
    QPainter p;
    if (!p.begin(&imprimante)) return;
    echelleMillimetres(p, imprimante);
    for (int i = 0; i < static_cast<int>(m.feuilles.size()); ++i) {
        if (i > 0) imprimante.newPage();
        peintFeuille(p, plan, m, i, infos);
    }
    p.end();
}
