/*
 * Draws a 1:1 plan with QPainter into SVG, PDF or printer pages, and writes plan files and other
 * text files through an in-memory buffer and the atomic write. ecritPlanFichier and
 * ecritTexteFichier both go through ecritFichierSur: the content is produced whole in a QBuffer,
 * possibly through the test envelope, with SortieControlee catching short writes, and is only then
 * handed to ecritAtomique, which follows links. Failures become French messages through message
 * and raison. peintPlan draws the traces in drawing millimetres, and peintFeuille builds one
 * printed or PDF sheet around it: the clipped drawing, crop and registration marks, label, ruler,
 * legend and footer.
 */
#include "platform/plan_painter_qt.h"
#include "platform/atomic_write.h"
#include "platform/qt_colour.h"
#include "platform/traduction_qt.h"

#include <QBuffer>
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

#include <cerrno>
#include <fcntl.h>
#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double MargeSvg = 5; // blank border around the drawing in an SVG, mm

// Strings cross the std::string boundary as UTF-8, so this decodes UTF-8 rather than the local
// 8-bit encoding.
QString q(const std::string &s) {
    return QString::fromUtf8(s.c_str());
}

QPen plume(Couleur c, int largeur, StyleTrait s) {
    QPen pen(toQColor(c));
    // The stroke width is at least one pixel, converted to millimetres, so a width of 0 draws
    // exactly like a width of 1.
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
    // The font is always 10 pixels, and the scale by hauteur/10 turns that into hauteur
    // millimetres: for example, hauteur 2.5 scales by 0.25.
    p.scale(hauteur / 10, hauteur / 10);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(10);
    f.setBold(gras);
    p.setFont(f);
    // The 40000-unit-wide box keeps any text on one line, unclipped; callers keep it inside its
    // space with elideMm.
    p.drawText(QRectF(0, 0, 40000, 14), Qt::AlignLeft | Qt::AlignTop, t);
    p.restore();
}

// Forwards every write to the device under it and remembers the first one that
// fails or falls short: QPdfWriter and QSvgGenerator do not look at what their
// writes return.
class SortieControlee : public QIODevice {
  public:
    // The device opens itself write-only so QIODevice::write reaches writeData; the device under
    // it must already be open for writing.
    explicit SortieControlee(QIODevice &sous) : sous_(sous) { open(QIODevice::WriteOnly); }
    bool echouee() const { return echouee_; }
    qint64 ecrits() const { return ecrits_; }

  protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 n) override {
        // After the first failure, every later write also fails, so a failed write cannot be
        // followed by writes that seem to succeed.
        if (echouee_) return -1;
        const qint64 r = sous_.write(data, n);
        // A short write counts as a failure, and its bytes are not added to ecrits_: with 100
        // bytes written, a 50-byte write that returns 20 leaves ecrits_ at 100 and sets echouee_.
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

// With zero bytes counted, the reason says nothing could be written; otherwise it names the byte
// count where the writing stopped.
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

// The hook is a function-local static, empty until setEnveloppeSortiePlan fills it, and it stays
// in force for every later write.
EnveloppeSortiePlan &enveloppe() {
    static EnveloppeSortiePlan e;
    return e;
}

// Why a file cannot be created in the folder of `chemin`, from errno.
std::string raisonCreation(const std::string &chemin, int err) {
    const QFileInfo fi(QString::fromStdString(chemin));
    const QFileInfo dossier(fi.absolutePath());
    // A missing folder is reported first, whatever errno says, because the folder's own path is
    // the more useful thing to name.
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
    // Any errno not mapped above falls back to checking whether the folder is writable, and then
    // to a generic reason.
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
    // The painter's unit becomes one millimetre. With the 1200 dpi set in peintPdf, that is
    // 1200/25.4 ≈ 47.24 device units per millimetre.
    p.scale(d.logicalDpiX() / 25.4, d.logicalDpiY() / 25.4);
}

void peintPlan(QPainter &p, const PlanSurface &plan) {
    // The painter state is saved and restored, so the caller's transform, clip and pen are
    // unchanged afterwards.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // In the order drawn: a fill stays under the lines drawn after it, as on screen.
    const std::vector<TracePlan> &v = plan.traces();
    // The index moves on by a whole run after a polyline, or by one after any other trace.
    for (std::size_t i = 0; i < v.size();) {
        const TracePlan &t = v[i];
        if (t.genre == TracePlan::Ligne) {
            // Lines drawn end to end with one pen go as one polyline, so dots run on.
            QPolygonF poly;
            poly << QPointF(t.x1, t.y1) << QPointF(t.x2, t.y2);
            std::size_t j = i + 1;
            for (; j < v.size(); ++j) {
                const TracePlan &u = v[j];
                // A run continues only while the colour, width and style match and the next start
                // equals the last end exactly. For example, (0,0)-(5,0) followed by (5,0)-(5,5)
                // with the same pen becomes one three-point polyline.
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
            // The fill goes down before the outline, so the outline stays on top. A hatched fill
            // uses a diagonal cross pattern in the fill colour.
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
            // For an arc, (x1, y1) is the centre and x2, y2 are the radii, so this is the
            // ellipse's bounding box.
            const QRectF r(t.x1 - t.x2, t.y1 - t.y2, 2 * t.x2, 2 * t.y2);
            // A sweep within 1e-12 of a full turn is drawn as a whole ellipse, which may be
            // filled; partial arcs are never filled.
            if (t.etendue >= 2 * kPi - 1e-12) {
                p.setBrush(t.rempli ? QBrush(toQColor(t.remplissage)) : QBrush(Qt::NoBrush));
                p.drawEllipse(r);
                p.setBrush(Qt::NoBrush);
            } else {
                QPainterPath chemin;
                // Angles are stored in radians and QPainterPath takes degrees: debut π/2 becomes
                // 90°.
                chemin.arcMoveTo(r, t.debut * 180 / kPi);
                chemin.arcTo(r, t.debut * 180 / kPi, t.etendue * 180 / kPi);
                p.drawPath(chemin);
            }
            break;
        }
        case TracePlan::Point: {
            // A point is a filled square whose side equals the stroke width in millimetres,
            // centred on (x1, y1).
            const double d = std::max(1, t.largeur) * MmParPixelTrait;
            p.fillRect(QRectF(t.x1 - d / 2, t.y1 - d / 2, d, d), toQColor(t.couleur));
            break;
        }
        case TracePlan::Texte:
            p.setPen(toQColor(t.couleur));
            texteMm(p, t.x1, t.y1, t.hauteurTexte, q(t.texte));
            break;
        // Any other kind of trace is left out of the drawing.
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
    // The margin is added on each side. An extent of 200 × 100 mm gives L = 210 and H = 110, a
    // declared size of 21000 × 11000 units at 2540 dpi, which is 210 × 110 mm.
    const double L = e.largeur() + 2 * MargeSvg, H = e.hauteur() + 2 * MargeSvg;
    QSvgGenerator g;
    g.setOutputDevice(&sortie);
    // 100 device units to the millimetre, so the declared size is exact to 0.01 mm.
    g.setResolution(2540);
    g.setSize(QSize(static_cast<int>(std::lround(L * 100)), static_cast<int>(std::lround(H * 100))));
    // The viewBox starts at the extent's corner minus the margin, so drawing coordinates pass into
    // the SVG unchanged.
    g.setViewBox(QRectF(e.xmin - MargeSvg, e.ymin - MargeSvg, L, H));
    g.setTitle(QStringLiteral("Zelmaro"));
    QPainter p;
    if (!p.begin(&g)) return false;
    peintPlan(p, plan);
    // The result of end() is returned because the generator can fail while finishing the document.
    return p.end();
}

bool peintPdf(const PlanSurface &plan, QIODevice &sortie, const Papier &papier, const InfosPlan &infos) {
    const MiseEnPage m = miseEnPage(plan.emprise(), papier);
    QPdfWriter w(&sortie);
    w.setResolution(1200);
    w.setTitle(traduitTexte(infos.vue));
    w.setCreator(QStringLiteral("Zelmaro"));
    // The page takes the paper's size in millimetres, the orientation miseEnPage chose and zero
    // margins, so sheet coordinates start at the paper's corner.
    w.setPageLayout(QPageLayout(QPageSize(QSizeF(papier.largeur, papier.hauteur), QPageSize::Millimeter),
                                m.paysage ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    QPainter p;
    if (!p.begin(&w)) return false;
    echelleMillimetres(p, w);
    for (int i = 0; i < static_cast<int>(m.feuilles.size()); ++i) {
        // Each sheet after the first needs a new page first; the first page already exists once
        // the painter has begun.
        if (i > 0) w.newPage();
        peintFeuille(p, plan, m, i, infos);
    }
    return p.end();
}
} // namespace

bool ecritPlan(FormatPlan format, const PlanSurface &plan, QIODevice &sortie, const std::string &nom,
               const OptionsPlan &options, std::string &erreur) {
    // Every format writes through the same controller, so a short write is caught even in
    // QPdfWriter and QSvgGenerator output.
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
    // A failed write is checked first, so a full disk is reported with its byte count rather than
    // as a drawing failure.
    if (controle.echouee()) {
        erreur = messageEcritureImpossible(nom, raisonEcriture(controle.ecrits()));
        return false;
    }
    // A painter that reports failure, or an output of zero bytes (an empty DXF text, say), counts
    // as a drawing that could not be produced.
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
// Why a file could not be written, as the user reads it.
std::string raison(const std::string &chemin, const ResultatFichier &r) {
    const QFileInfo f(q(chemin));
    // The link is checked before isDir, so a link leading to a folder is reported as a link.
    if (r.cause == CauseFichier::PasUnFichier && f.isSymLink())
        return QCoreApplication::translate("Zelmaro", "le lien symbolique ne m\xC3\xA8ne pas \xC3\xA0 un fichier")
            .toStdString();
    if (r.cause == CauseFichier::PasUnFichier && f.isDir())
        return QCoreApplication::translate("Zelmaro", "c'est un dossier").toStdString();
    // Causes tied to creating the file take their reason from errno and the folder; any other
    // cause keeps its own text.
    if (r.cause == CauseFichier::Introuvable || r.cause == CauseFichier::AccesRefuse ||
        r.cause == CauseFichier::DisquePlein || r.cause == CauseFichier::NomInvalide)
        return raisonCreation(chemin, r.erreurSysteme);
    return texteCause(r);
}

std::string message(const std::string &chemin, const ResultatFichier &r) {
    // A read-only target gets the separate protected message, which is not wrapped in the general
    // write-failure sentence.
    return r.cause == CauseFichier::LectureSeule ? messageProtege(chemin)
                                                 : messageEcritureImpossible(chemin, raison(chemin, r));
}

// Every file a plan command makes: drawn whole in memory, then through the
// program's one atomic write, following a link to the file it leads to.
bool ecritFichierSur(const std::string &chemin,
                     const std::function<bool(QIODevice &, std::string &)> &ecrit, std::string &erreur) {
    // The whole content is built in memory first, so a drawing failure returns before anything
    // touches the disk, with erreur set by ecrit.
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
        // The wrapping device lives only in this scope, so it is destroyed before the buffer's
        // bytes are read.
        std::unique_ptr<QIODevice> env = enveloppe() ? enveloppe()(tampon) : nullptr;
        if (!ecrit(env ? *env : tampon, erreur)) return false;
    }
    const QByteArray &octets = tampon.data();
    // The path is turned into local file-system bytes for the atomic write, and Lien::Suit makes
    // it follow a symbolic link to its target.
    const ResultatFichier r = ecritAtomique(std::string(QFile::encodeName(q(chemin)).constData()),
                                            octets.constData(), static_cast<std::size_t>(octets.size()), Lien::Suit);
    if (r.ok()) return true;
    erreur = message(chemin, r);
    return false;
}
} // namespace

// The lot's lifetime bounds the batch: while it exists, atomic writes wait for termine().
LotEcriture::LotEcriture() : lot_(std::make_unique<LotAtomique>()) {}

LotEcriture::~LotEcriture() = default;

bool LotEcriture::termine(std::string &erreur) {
    std::string chemin;
    // On failure, the lot fills chemin with the file concerned, in local encoding; it is decoded
    // back before going into the message.
    const ResultatFichier r = lot_->termine(chemin);
    if (r.ok()) return true;
    erreur = message(QFile::decodeName(chemin.c_str()).toStdString(), r);
    return false;
}

bool ecritPlanFichier(FormatPlan format, const PlanSurface &plan, const std::string &chemin,
                      const OptionsPlan &options, std::string &erreur) {
    // The target path also names the file in drawing and write messages.
    return ecritFichierSur(
        chemin,
        [&](QIODevice &d, std::string &e) { return ecritPlan(format, plan, d, chemin, options, e); }, erreur);
}

bool ecritTexteFichier(const std::string &chemin, const std::string &texte, std::string &erreur) {
    return ecritFichierSur(
        chemin,
        [&](QIODevice &d, std::string &e) {
            // Text also goes through the controller, so a short write into the buffer or envelope
            // is reported with its byte count.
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
    // An SVG needs no options, so the defaults are passed.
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
// This is the same font texteMm sets, so widths measured with it match what is drawn.
QFont policePlan(bool gras = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(10);
    f.setBold(gras);
    return f;
}

// Width in mm of a text `hauteur` mm high, as texteMm draws it, with a little to spare.
double largeurTexteMm(const QString &t, double hauteur, bool gras = false) {
    // The advance at 10 pixels is scaled to the text's height, plus 4%: an advance of 200 at 2.5
    // mm gives 200 × 0.25 × 1.04 = 52 mm.
    return QFontMetricsF(policePlan(gras)).horizontalAdvance(t) * hauteur / 10 * 1.04;
}

QString elideMm(const QString &t, double hauteur, double largeur, Qt::TextElideMode mode = Qt::ElideMiddle) {
    // This is the inverse of largeurTexteMm. A limit of 52 mm at 2.5 mm high becomes 52 × 10 / 2.5
    // / 1.04 = 200 font units, so the elided text measures within the limit.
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
        // Each step lowers the height by 0.2 mm, over six attempts (pas 0 to 5). The height chosen
        // goes back through `hauteur`.
        hauteur = HauteurPied - 0.2 * pas;
        const bool dernier = pas == 5; // 1.8 mm: smaller would not read
        QStringList lignes;
        for (QString part : parts) {
            // Only at the last step is a part too wide elided in its middle; before that, a part
            // too wide just makes the attempt fail.
            if (dernier && largeurTexteMm(part, hauteur) > largeur) part = elideMm(part, hauteur, largeur);
            // Parts are packed greedily, each joined to the previous line with three spaces if the
            // joined line still fits, otherwise starting a new line.
            if (!lignes.isEmpty() && largeurTexteMm(lignes.back() + sep + part, hauteur) <= largeur)
                lignes.back() += sep + part;
            else
                lignes << part;
        }
        bool tient = lignes.size() <= LignesPied;
        for (const QString &l : lignes)
            tient = tient && largeurTexteMm(l, hauteur) <= largeur;
        // At the last step the lines are returned even if they do not all fit, cut to the first
        // LignesPied lines.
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
    // The bits of `pieces` choose what is drawn, so a caller can paint only some elements of a
    // sheet.
    const Feuille &f = m.feuilles[static_cast<std::size_t>(i)];
    const QRectF cadre(m.cadreX, m.cadreY, m.cadreL, m.cadreH);
    if (pieces & PieceDessin) {
        p.save();
        p.setClipRect(cadre);
        // The translation puts this sheet's window corner at the cell's corner, and the clip keeps
        // neighbouring parts of the drawing off the sheet.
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
                // The signs point away from the cell, so each mark runs outward from DebutCoupe to
                // the printable border, both along the edge and across it.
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
        // The sheet's place is written 4 mm right of the bold label and 1.5 mm lower, and is
        // elided at its end so it stops at the cell's right side.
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
        // The loop includes both ends, so there are LongueurRegle + 1 ticks, drawn upward: k = 20
        // is 3 mm long, k = 15 is 2 mm, and k = 7 is 1 mm.
        for (int k = 0; k <= LongueurRegle; ++k) {
            const double h = k % 10 == 0 ? 3 : (k % 5 == 0 ? 2 : 1);
            p.drawLine(QPointF(x0 + k, y0), QPointF(x0 + k, y0 - h));
        }
    }
    if (pieces & PieceLegende) {
        p.setPen(Qt::black);
        // The legend starts 3 mm after the ruler's end and is elided at the cell's right side.
        const double x = x0 + LongueurRegle + 3;
        texteMm(
            p, x, y0 - 3, 2.5,
            elideMm(QCoreApplication::translate("Zelmaro", "100 mm : vérifier à la règle avant de couper"),
                    2.5, droite - x, Qt::ElideRight));
    }
    if (pieces & PiedFeuille) {
        p.setPen(Qt::black);
        double h = HauteurPied;
        // lignesPied sets h to the height it chose; the lines are then drawn at that height,
        // InterlignePied apart.
        const std::vector<std::string> lignes = lignesPied(infos, m.piedL, h);
        for (std::size_t k = 0; k < lignes.size(); ++k)
            texteMm(p, m.piedX, m.piedY + static_cast<double>(k) * InterlignePied, h, q(lignes[k]));
    }
    p.restore();
}

void imprimePlan(QPrinter &imprimante, const PlanSurface &plan, const InfosPlan &infos) {
    // Full-page mode makes coordinates start at the paper's corner, as in the PDF, so the same
    // sheet layout applies.
    imprimante.setFullPage(true);
    const QSizeF page = imprimante.pageLayout().fullRect(QPageLayout::Millimeter).size();
    // The layout is built from the printer's own paper size, with miseEnPageOrientee choosing the
    // orientation.
    const MiseEnPage m = miseEnPageOrientee(plan.emprise(), page.width(), page.height());
    QPainter p;
    // If the painter cannot start on the printer, nothing is printed and no error is returned.
    if (!p.begin(&imprimante)) return;
    echelleMillimetres(p, imprimante);
    for (int i = 0; i < static_cast<int>(m.feuilles.size()); ++i) {
        if (i > 0) imprimante.newPage();
        peintFeuille(p, plan, m, i, infos);
    }
    p.end();
}
