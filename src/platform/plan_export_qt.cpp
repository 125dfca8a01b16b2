#include "platform/plan_painter_qt.h"
#include "platform/qt_colour.h"
#include "platform/traduction_qt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QTemporaryFile>

#include <cerrno>
#include <fcntl.h>
#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <vector>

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
    p.drawText(QRectF(0, 0, 40000, 14), Qt::AlignLeft | Qt::AlignTop, t);
    p.restore();
}

// Forwards every write to the device under it and remembers the first one that
// fails or falls short: QPdfWriter and QSvgGenerator do not look at what their
// writes return.
class SortieControlee : public QIODevice {
  public:
    explicit SortieControlee(QIODevice &sous) : sous_(sous) { open(QIODevice::WriteOnly); }
    bool echouee() const { return echouee_; }
    qint64 ecrits() const { return ecrits_; }

  protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 n) override {
        if (echouee_) return -1;
        const qint64 r = sous_.write(data, n);
        if (r != n) {
            echouee_ = true;
            return -1;
        }
        ecrits_ += n;
        return n;
    }

  private:
    QIODevice &sous_;
    bool echouee_ = false;
    qint64 ecrits_ = 0;
};

std::string raisonEcriture(qint64 ecrits) {
    if (ecrits <= 0)
        return QCoreApplication::translate("Zelmaro", "rien n'a pu \xC3\xAA"
                                                      "tre \xC3\xA9"
                                                      "crit (disque plein ?)")
            .toStdString();
    return QCoreApplication::translate("Zelmaro", "l'\xC3\xA9"
                                                  "criture s'est arr\xC3\xAA"
                                                  "t\xC3\xA9"
                                                  "e apr\xC3\xA8s %1 octets (disque plein ?)")
        .arg(ecrits)
        .toStdString();
}

EnveloppeSortiePlan &enveloppe() {
    static EnveloppeSortiePlan e;
    return e;
}

// Why a file cannot be created in the folder of `chemin`, from errno.
std::string raisonCreation(const std::string &chemin, int err) {
    const QFileInfo fi(QString::fromStdString(chemin));
    const QFileInfo dossier(fi.absolutePath());
    if (!dossier.exists())
        return QCoreApplication::translate("Zelmaro", "le dossier \xC2\xAB %1 \xC2\xBB n'existe pas")
            .arg(QDir::toNativeSeparators(dossier.absoluteFilePath()))
            .toStdString();
    switch (err) {
    case EACCES:
    case EPERM:
        return QCoreApplication::translate(
                   "Zelmaro", "acc\xC3\xA8s refus\xC3\xA9 (dossier prot\xC3\xA9g\xC3\xA9 en \xC3\xA9"
                              "criture)")
            .toStdString();
    case EROFS:
        return QCoreApplication::translate("Zelmaro", "le disque est en lecture seule").toStdString();
    case ENOSPC:
        return QCoreApplication::translate("Zelmaro", "le disque est plein").toStdString();
    case ENAMETOOLONG:
        return QCoreApplication::translate("Zelmaro", "le nom est trop long").toStdString();
    default:
        break;
    }
    if (!dossier.isWritable())
        return QCoreApplication::translate(
                   "Zelmaro", "acc\xC3\xA8s refus\xC3\xA9 (dossier prot\xC3\xA9g\xC3\xA9 en \xC3\xA9"
                              "criture)")
            .toStdString();
    return QCoreApplication::translate("Zelmaro", "le fichier ne peut pas \xC3\xAA"
                                                  "tre cr\xC3\xA9\xC3\xA9")
        .toStdString();
}
} // namespace

std::string messageEcritureImpossible(const std::string &chemin, const std::string &raison) {
    return QCoreApplication::translate("Zelmaro", "Impossible d'\xC3\xA9"
                                                  "crire le fichier \xC2\xAB %1 \xC2\xBB : %2.")
        .arg(QString::fromStdString(chemin), QString::fromStdString(raison))
        .toStdString();
}

void setEnveloppeSortiePlan(EnveloppeSortiePlan e) {
    enveloppe() = std::move(e);
}

void echelleMillimetres(QPainter &p, const QPaintDevice &d) {
    p.scale(d.logicalDpiX() / 25.4, d.logicalDpiY() / 25.4);
}

void peintPlan(QPainter &p, const PlanSurface &plan) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // In the order drawn: a fill stays under the lines drawn after it, as on screen.
    const std::vector<TracePlan> &v = plan.traces();
    for (std::size_t i = 0; i < v.size();) {
        const TracePlan &t = v[i];
        if (t.genre == TracePlan::Ligne) {
            // Lines drawn end to end with one pen go as one polyline, so dots run on.
            QPolygonF poly;
            poly << QPointF(t.x1, t.y1) << QPointF(t.x2, t.y2);
            std::size_t j = i + 1;
            for (; j < v.size(); ++j) {
                const TracePlan &u = v[j];
                if (u.genre != TracePlan::Ligne || u.couleur != t.couleur || u.largeur != t.largeur ||
                    u.style != t.style || u.x1 != poly.last().x() || u.y1 != poly.last().y())
                    break;
                poly << QPointF(u.x2, u.y2);
            }
            p.setPen(plume(t.couleur, t.largeur, t.style));
            p.drawPolyline(poly);
            i = j;
            continue;
        }
        switch (t.genre) {
        case TracePlan::Rectangle: {
            const QRectF r = QRectF(QPointF(t.x1, t.y1), QPointF(t.x2, t.y2)).normalized();
            if (t.rempli) {
                p.fillRect(r, t.hachure ? QBrush(toQColor(t.remplissage), Qt::DiagCrossPattern)
                                        : QBrush(toQColor(t.remplissage)));
            }
            p.setPen(plume(t.couleur, t.largeur, t.style));
            p.drawPolygon(QPolygonF(QVector<QPointF>{QPointF(t.x1, t.y1), QPointF(t.x2, t.y1),
                                                     QPointF(t.x2, t.y2), QPointF(t.x1, t.y2)}));
            break;
        }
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
            break;
        }
        ++i;
    }
    p.restore();
}

namespace {
bool peintSvg(const PlanSurface &plan, QIODevice &sortie) {
    const Emprise e = plan.emprise();
    const double L = e.largeur() + 2 * MargeSvg, H = e.hauteur() + 2 * MargeSvg;
    QSvgGenerator g;
    g.setOutputDevice(&sortie);
    // 100 device units to the millimetre, so the declared size is exact to 0.01 mm.
    g.setResolution(2540);
    g.setSize(QSize(static_cast<int>(std::lround(L * 100)), static_cast<int>(std::lround(H * 100))));
    g.setViewBox(QRectF(e.xmin - MargeSvg, e.ymin - MargeSvg, L, H));
    g.setTitle(QStringLiteral("Zelmaro"));
    QPainter p;
    if (!p.begin(&g)) return false;
    peintPlan(p, plan);
    return p.end();
}

bool peintPdf(const PlanSurface &plan, QIODevice &sortie, const Papier &papier, const InfosPlan &infos) {
    const MiseEnPage m = miseEnPage(plan.emprise(), papier);
    QPdfWriter w(&sortie);
    w.setResolution(1200);
    w.setTitle(traduitTexte(infos.vue));
    w.setCreator(QStringLiteral("Zelmaro"));
    w.setPageLayout(QPageLayout(QPageSize(QSizeF(papier.largeur, papier.hauteur), QPageSize::Millimeter),
                                m.paysage ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    QPainter p;
    if (!p.begin(&w)) return false;
    echelleMillimetres(p, w);
    for (int i = 0; i < static_cast<int>(m.feuilles.size()); ++i) {
        if (i > 0) w.newPage();
        peintFeuille(p, plan, m, i, infos);
    }
    return p.end();
}
} // namespace

bool ecritPlan(FormatPlan format, const PlanSurface &plan, QIODevice &sortie, const std::string &nom,
               const OptionsPlan &options, std::string &erreur) {
    SortieControlee controle(sortie);
    bool ok = false;
    switch (format) {
    case FormatPlan::Svg:
        ok = peintSvg(plan, controle);
        break;
    case FormatPlan::Pdf:
        ok = peintPdf(plan, controle, options.papier, options.infos);
        break;
    case FormatPlan::Dxf: {
        const std::string t = texteDxf(plan, options.calque);
        ok = controle.write(t.data(), static_cast<qint64>(t.size())) == static_cast<qint64>(t.size());
        break;
    }
    }
    if (controle.echouee()) {
        erreur = messageEcritureImpossible(nom, raisonEcriture(controle.ecrits()));
        return false;
    }
    if (!ok || controle.ecrits() == 0) {
        erreur = messageEcritureImpossible(nom, QCoreApplication::translate("Zelmaro",
                                                                            "le dessin n'a pas pu \xC3\xAA"
                                                                            "tre produit")
                                                    .toStdString());
        return false;
    }
    return true;
}

std::string messageProtege(const std::string &chemin) {
    return QCoreApplication::translate("Zelmaro", "Le fichier \xC2\xAB %1 \xC2\xBB est prot\xC3\xA9g\xC3\xA9 en \xC3\xA9"
                                                  "criture.")
        .arg(QString::fromStdString(chemin))
        .toStdString();
}

namespace {
// A file written whole to its temporary file, waiting to take its name.
struct EnAttente {
    std::unique_ptr<QTemporaryFile> temp;
    std::string chemin, cible; // as asked, and the file the rename replaces
};
std::vector<EnAttente> *g_lot = nullptr;

bool remplace(EnAttente &e, std::string &erreur) {
    const QByteArray de = QFile::encodeName(e.temp->fileName()), vers = QFile::encodeName(q(e.cible));
    e.temp->close();
    if (std::rename(de.constData(), vers.constData()) != 0) {
        const int err = errno;
        erreur = messageEcritureImpossible(
            e.chemin, err == EACCES || err == EPERM
                          ? raisonCreation(e.chemin, err)
                          : QCoreApplication::translate("Zelmaro", "le fichier existant ne peut pas \xC3\xAA"
                                                                   "tre remplac\xC3\xA9")
                                .toStdString());
        return false;
    }
    e.temp->setAutoRemove(false);
    return true;
}

// A file the user may write: the system lets them, and its owner has not
// marked it read-only (which the system would not stop an administrator from).
bool inscriptible(const QFileInfo &f) {
    const auto ecriture = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return f.isWritable() && (f.permissions() & ecriture);
}

// The safe write of every file a plan command makes: see plan_export.h.
bool ecritFichierSur(const std::string &chemin,
                     const std::function<bool(QIODevice &, std::string &)> &ecrit, std::string &erreur) {
    QFileInfo cible(q(chemin));
    if (cible.isSymLink()) {
        // A link is followed only to a regular file the user may write: the plan
        // then replaces that file and the link stays a link. Anything else (a
        // dangling link, a link to a folder or a device) is refused rather than
        // replacing the link by a file.
        const QFileInfo fin(cible.canonicalFilePath());
        if (cible.canonicalFilePath().isEmpty() || !fin.isFile()) {
            erreur = messageEcritureImpossible(
                chemin, QCoreApplication::translate("Zelmaro", "le lien symbolique ne m\xC3\xA8ne pas \xC3\xA0 un fichier")
                            .toStdString());
            return false;
        }
        if (!inscriptible(fin)) {
            erreur = messageProtege(chemin);
            return false;
        }
        cible = fin;
    }
    if (cible.isDir()) {
        erreur = messageEcritureImpossible(
            chemin, QCoreApplication::translate("Zelmaro", "c'est un dossier").toStdString());
        return false;
    }
    // A file its owner protected stays as it is, though the folder would let a
    // rename replace it.
    if (cible.exists() && !inscriptible(cible)) {
        erreur = messageProtege(chemin);
        return false;
    }
    // A short name of our own beside the target: the target's name with a suffix
    // could pass the file system's 255-byte limit.
    auto temp = std::make_unique<QTemporaryFile>(cible.absolutePath() + QStringLiteral("/.zelmaro-XXXXXX.part"));
    errno = 0;
    if (!temp->open()) {
        erreur = messageEcritureImpossible(chemin, raisonCreation(chemin, errno));
        return false;
    }
    {
        std::unique_ptr<QIODevice> env = enveloppe() ? enveloppe()(*temp) : nullptr;
        if (!ecrit(env ? *env : *temp, erreur)) return false;
    }
    if (!temp->flush()) {
        erreur = messageEcritureImpossible(chemin, raisonEcriture(temp->size()));
        return false;
    }
    // The old plan's permissions, or those of a new file.
    temp->setPermissions(cible.exists()
                             ? cible.permissions()
                             : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    EnAttente e{std::move(temp), chemin, cible.absoluteFilePath().toStdString()};
    if (g_lot) {
        // Put on disk with the rest of the lot.
        // Closed while it waits: a lot of hundreds of parts must not hold as many
        // open files. Its name is taken first, so that it stays on disk.
        (void)e.temp->fileName();
        e.temp->close();
        g_lot->push_back(std::move(e));
        return true;
    }
    // Everything on disk before the name changes hands.
    if (::fsync(e.temp->handle()) != 0) {
        erreur = messageEcritureImpossible(chemin, raisonEcriture(e.temp->size()));
        return false;
    }
    return remplace(e, erreur);
}
} // namespace

LotEcriture::LotEcriture() {
    if (!g_lot) g_lot = new std::vector<EnAttente>(), proprietaire_ = true;
}

LotEcriture::~LotEcriture() {
    if (!proprietaire_) return;
    delete g_lot; // the temporary files not renamed go with it
    g_lot = nullptr;
}

bool LotEcriture::termine(std::string &erreur) {
    if (!proprietaire_ || !g_lot) return true;
    std::vector<EnAttente> v = std::move(*g_lot);
    g_lot->clear();
    // One flush of the file system for the lot, rather than one per file;
    // where it cannot, each file on its own.
    auto synchronise = [](const QString &chemin, int drapeaux, bool toutLeDisque) {
        const int fd = ::open(QFile::encodeName(chemin).constData(), drapeaux | O_CLOEXEC);
        if (fd < 0) return false;
        const bool ok = (toutLeDisque ? ::syncfs(fd) : ::fsync(fd)) == 0;
        ::close(fd);
        return ok;
    };
    const bool surDisque =
        !v.empty() && synchronise(QFileInfo(q(v.front().cible)).absolutePath(), O_RDONLY | O_DIRECTORY, true);
    for (EnAttente &e : v)
        if (!surDisque && !synchronise(e.temp->fileName(), O_RDONLY, false)) {
            erreur = messageEcritureImpossible(e.chemin, raisonEcriture(e.temp->size()));
            return false;
        }
    for (EnAttente &e : v)
        if (!remplace(e, erreur)) return false;
    return true;
}

bool ecritPlanFichier(FormatPlan format, const PlanSurface &plan, const std::string &chemin,
                      const OptionsPlan &options, std::string &erreur) {
    return ecritFichierSur(
        chemin,
        [&](QIODevice &d, std::string &e) { return ecritPlan(format, plan, d, chemin, options, e); }, erreur);
}

bool ecritTexteFichier(const std::string &chemin, const std::string &texte, std::string &erreur) {
    return ecritFichierSur(
        chemin,
        [&](QIODevice &d, std::string &e) {
            SortieControlee controle(d);
            if (controle.write(texte.data(), static_cast<qint64>(texte.size())) ==
                static_cast<qint64>(texte.size()))
                return true;
            e = messageEcritureImpossible(chemin, raisonEcriture(controle.ecrits()));
            return false;
        },
        erreur);
}

bool ecritPlanSvg(const PlanSurface &plan, const std::string &chemin, std::string &erreur) {
    return ecritPlanFichier(FormatPlan::Svg, plan, chemin, {}, erreur);
}

bool ecritPlanPdf(const PlanSurface &plan, const std::string &chemin, const Papier &papier,
                  const InfosPlan &infos, std::string &erreur) {
    OptionsPlan o;
    o.papier = papier;
    o.infos = infos;
    return ecritPlanFichier(FormatPlan::Pdf, plan, chemin, o, erreur);
}

bool ecritPlanDxf(const PlanSurface &plan, const std::string &chemin, const CalquePlan &calque,
                  std::string &erreur) {
    OptionsPlan o;
    o.calque = calque;
    return ecritPlanFichier(FormatPlan::Dxf, plan, chemin, o, erreur);
}

namespace {
QFont policePlan(bool gras = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(10);
    f.setBold(gras);
    return f;
}

// Width in mm of a text `hauteur` mm high, as texteMm draws it, with a little to spare.
double largeurTexteMm(const QString &t, double hauteur, bool gras = false) {
    return QFontMetricsF(policePlan(gras)).horizontalAdvance(t) * hauteur / 10 * 1.04;
}

QString elideMm(const QString &t, double hauteur, double largeur, Qt::TextElideMode mode = Qt::ElideMiddle) {
    return QFontMetricsF(policePlan()).elidedText(t, mode, largeur * 10 / hauteur / 1.04);
}
} // namespace

std::vector<std::string> lignesPied(const InfosPlan &infos, double largeur, double &hauteur) {
    // The names, one part per file ("VIELLE: ...", "CLAVIER: ..."), then the date.
    QStringList parts =
        q(infos.fichiers).split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts);
    if (!infos.date.empty()) parts << q(infos.date);
    const QString sep = QStringLiteral("   ");
    for (int pas = 0;; ++pas) {
        hauteur = HauteurPied - 0.2 * pas;
        const bool dernier = pas == 5; // 1.8 mm: smaller would not read
        QStringList lignes;
        for (QString part : parts) {
            if (dernier && largeurTexteMm(part, hauteur) > largeur) part = elideMm(part, hauteur, largeur);
            if (!lignes.isEmpty() && largeurTexteMm(lignes.back() + sep + part, hauteur) <= largeur)
                lignes.back() += sep + part;
            else
                lignes << part;
        }
        bool tient = lignes.size() <= LignesPied;
        for (const QString &l : lignes)
            tient = tient && largeurTexteMm(l, hauteur) <= largeur;
        if (tient || dernier) {
            std::vector<std::string> r;
            for (int k = 0; k < std::min<int>(LignesPied, static_cast<int>(lignes.size())); ++k)
                r.push_back(lignes[k].toStdString());
            return r;
        }
    }
}

void peintFeuille(QPainter &p, const PlanSurface &plan, const MiseEnPage &m, int i, const InfosPlan &infos,
                  int pieces) {
    const Feuille &f = m.feuilles[static_cast<std::size_t>(i)];
    const QRectF cadre(m.cadreX, m.cadreY, m.cadreL, m.cadreH);
    if (pieces & PieceDessin) {
        p.save();
        p.setClipRect(cadre);
        p.translate(m.cadreX - f.fenetreX, m.cadreY - f.fenetreY);
        peintPlan(p, plan);
        p.restore();
    }

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen noir(Qt::black);
    noir.setWidthF(0.15);
    p.setPen(noir);
    p.setBrush(Qt::NoBrush);
    // Crop marks at the cell's corners, outside it, up to the printable border.
    const double fin = MargeFeuille - BordImprimable;
    if (pieces & PieceCoupe)
        for (double x : {cadre.left(), cadre.right()})
            for (double y : {cadre.top(), cadre.bottom()}) {
                const double sx = x == cadre.left() ? -1 : 1, sy = y == cadre.top() ? -1 : 1;
                p.drawLine(QPointF(x + sx * DebutCoupe, y), QPointF(x + sx * fin, y));
                p.drawLine(QPointF(x, y + sy * DebutCoupe), QPointF(x, y + sy * fin));
            }
    // Registration marks, on the strips shared with the neighbours.
    if (pieces & PieceReperes)
        for (const Repere &r : m.reperes(i)) {
            p.drawEllipse(QPointF(r.x, r.y), 3, 3);
            p.drawLine(QPointF(r.x - 4.5, r.y), QPointF(r.x + 4.5, r.y));
            p.drawLine(QPointF(r.x, r.y - 4.5), QPointF(r.x, r.y + 4.5));
        }
    const double droite = m.cadreX + m.cadreL; // no text runs past the cell's right side
    // Sheet label, and the place of the sheet in the whole.
    if (pieces & PieceEtiquette) {
        p.setPen(Qt::black);
        const QString etiquette = q(f.etiquette);
        texteMm(p, m.etiquetteX, m.etiquetteY, HauteurEtiquette, etiquette, true);
        const double x = m.etiquetteX + largeurTexteMm(etiquette, HauteurEtiquette, true) + 4;
        texteMm(p, x, m.etiquetteY + 1.5, 3,
                elideMm(QCoreApplication::translate("Zelmaro", "%1 : feuille %2 sur %3 (%4 × %5)")
                            .arg(traduitTexte(infos.vue))
                            .arg(i + 1)
                            .arg(m.feuilles.size())
                            .arg(m.colonnes)
                            .arg(m.rangees),
                        3, droite - x, Qt::ElideRight));
    }
    // Calibration ruler: 100 mm, a tick every millimetre, longer every 5 and 10.
    const double x0 = m.regleX, y0 = m.regleY;
    if (pieces & PieceRegle) {
        p.setPen(noir);
        p.drawLine(QPointF(x0, y0), QPointF(x0 + LongueurRegle, y0));
        for (int k = 0; k <= LongueurRegle; ++k) {
            const double h = k % 10 == 0 ? 3 : (k % 5 == 0 ? 2 : 1);
            p.drawLine(QPointF(x0 + k, y0), QPointF(x0 + k, y0 - h));
        }
    }
    if (pieces & PieceLegende) {
        p.setPen(Qt::black);
        const double x = x0 + LongueurRegle + 3;
        texteMm(
            p, x, y0 - 3, 2.5,
            elideMm(QCoreApplication::translate("Zelmaro", "100 mm : vérifier à la règle avant de couper"),
                    2.5, droite - x, Qt::ElideRight));
    }
    if (pieces & PiedFeuille) {
        p.setPen(Qt::black);
        double h = HauteurPied;
        const std::vector<std::string> lignes = lignesPied(infos, m.piedL, h);
        for (std::size_t k = 0; k < lignes.size(); ++k)
            texteMm(p, m.piedX, m.piedY + static_cast<double>(k) * InterlignePied, h, q(lignes[k]));
    }
    p.restore();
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
