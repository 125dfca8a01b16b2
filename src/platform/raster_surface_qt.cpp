#include "platform/raster_surface.h"
#include "platform/qt_colour.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// A run of painted pixels of the flood fill and the row still to explore next to it.
struct Etendue {
    int y, l, r, dy;
};
// What a stroke sets on the painter.
struct Stylo {
    bool antialias;
    Couleur couleur;
    int largeur;
    StyleTrait style;
    bool operator==(const Stylo &) const = default;
};
} // namespace

struct RasterSurface::Impl {
    QImage img;
    // One painter stays open across the primitives drawn through Qt, since
    // opening one costs more than most single primitives. It is closed before
    // any pixel is read or written directly (crisp lines, fills, the flood
    // fill, a resize) and before the image is handed out.
    std::unique_ptr<QPainter> peintre;
    QPainter &p() {
        if (!peintre) {
            peintre = std::make_unique<QPainter>(&img);
            stylo.reset();
        }
        return *peintre;
    }
    void fermePeintre() { peintre.reset(); }
    // The pen, the empty brush and the antialiasing last set for a stroke, while
    // the painter still has them: consecutive strokes alike skip setting them again.
    std::optional<Stylo> stylo;
    // The flood fill's spans still to explore, kept between fills.
    std::vector<Etendue> pile;
};

namespace {
constexpr double kPi = 3.14159265358979323846;
// Coordinates far outside the image are clipped before they reach the painter,
// whose fixed-point rasteriser misbehaves on huge values.
double clampPx(double v) { return std::fmax(-1e6, std::fmin(1e6, v)); }
} // namespace

RasterSurface::RasterSurface(int w, int h) : d(std::make_unique<Impl>()) { resize(w, h); }
RasterSurface::~RasterSurface() = default;

void RasterSurface::resize(int w, int h) {
    d->fermePeintre();
    d->img = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    d->img.fill(toQColor(backColor_));
}

int RasterSurface::pixelWidth() const { return d->img.width(); }
int RasterSurface::pixelHeight() const { return d->img.height(); }
const QImage &RasterSurface::image() const {
    d->fermePeintre();
    return d->img;
}

void RasterSurface::clear() {
    d->fermePeintre();
    d->img.fill(toQColor(backColor_));
}

static QFont fontFor(double points) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points > 0 ? points : 8);
    return f;
}

double RasterSurface::textWidth(const std::string &utf8) const {
    QFontMetricsF fm(fontFor(fontSize_));
    return fm.horizontalAdvance(QString::fromUtf8(utf8.c_str())) * std::fabs(unitsPerPixelX());
}

double RasterSurface::textHeight(const std::string &) const {
    QFontMetricsF fm(fontFor(fontSize_));
    return fm.height() * std::fabs(unitsPerPixelY());
}

static void setupPainter(QPainter &p, std::optional<Stylo> &dernier, const Surface &s, Couleur c) {
    const Stylo voulu{s.antialias(), c, s.drawWidth(), s.drawStyle()};
    if (dernier == voulu) return;
    dernier = voulu;
    p.setRenderHint(QPainter::Antialiasing, s.antialias());
    QPen pen(toQColor(c));
    pen.setWidth(s.drawWidth());
    switch (s.drawStyle()) {
    case StyleTrait::Plein: pen.setStyle(Qt::SolidLine); break;
    case StyleTrait::Pointille: pen.setStyle(Qt::DotLine); break;
    case StyleTrait::TiretPoint: pen.setStyle(Qt::DashDotLine); break;
    }
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
}

namespace {
// Clips the segment to the rectangle [x0, x1] x [y0, y1] (Liang-Barsky); false when nothing is left.
bool clipSegment(double &ax, double &ay, double &bx, double &by, double x0, double y0, double x1, double y1) {
    double t0 = 0, t1 = 1;
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) t0 = std::fmax(t0, r);
        else t1 = std::fmin(t1, r);
        if (t0 > t1) return false;
    }
    const double nax = ax + t0 * dx, nay = ay + t0 * dy;
    bx = ax + t1 * dx;
    by = ay + t1 * dy;
    ax = nax;
    ay = nay;
    return true;
}
} // namespace

// The crisp walk of one segment given in pixels: solid, dotted or dash-dot, a
// square pen of 1 to 3 pixels. Writes the image directly (no painter open).
static void traitNet(QImage &img, double ax, double ay, double bx, double by, QRgb col, StyleTrait style, int largeur) {
    // Crisp solid lines are set pixel by pixel (Bresenham, both ends included,
    // 8-connected), so that a closed outline holds a flood fill exactly: the
    // joins of a polyline share their end pixels and leave no gap.
    // On/off pixels of one period: a dot then two blanks; a dash of four, two
    // blanks, a dot, two blanks.
    static constexpr bool kPlein[1] = {true};
    static constexpr bool kPointille[3] = {true, false, false};
    static constexpr bool kTiretPoint[9] = {true, true, true, true, false, false, true, false, false};
    const bool *const motif = style == StyleTrait::Pointille    ? kPointille
                              : style == StyleTrait::TiretPoint ? kTiretPoint
                                                                     : kPlein;
    const int periode = style == StyleTrait::Pointille ? 3 : style == StyleTrait::TiretPoint ? 9 : 1;
    int rang = 0;
    const int w = img.width(), h = img.height();
    if (!clipSegment(ax, ay, bx, by, -4, -4, w + 4, h + 4)) return;
    int px = static_cast<int>(std::floor(ax)), py = static_cast<int>(std::floor(ay));
    const int qx = static_cast<int>(std::floor(bx)), qy = static_cast<int>(std::floor(by));
    uchar *const bits = img.bits();
    const qsizetype bpl = img.bytesPerLine();
    const int sx = px < qx ? 1 : -1, sy = py < qy ? 1 : -1;
    if (largeur <= 1 && (px == qx || py == qy)) {
        // One pixel wide along a row or a column (the grid, most boxes): the
        // same pixels as the general walk below, without its steps.
        const qsizetype pas = px == qx ? sy * bpl : sx * qsizetype{4};
        const int n = px == qx ? std::abs(qy - py) : std::abs(qx - px);
        const qsizetype o0 = py * bpl + px * qsizetype{4};
        // Along a column the x never changes, and along a row the y.
        const bool colonne = px == qx;
        if (colonne ? (px < 0 || px >= w) : (py < 0 || py >= h)) return;
        // Steps i = 0..n land on k0 + i * dk; those inside the image:
        const int k0 = colonne ? py : px, borne = colonne ? h : w, dk = colonne ? sy : sx;
        const int iLo = std::max(0, dk > 0 ? -k0 : k0 - borne + 1);
        const int iHi = std::min(n, dk > 0 ? borne - 1 - k0 : k0);
        // Each lit place of the pattern, one period apart.
        for (int r = 0; r < periode; ++r) {
            if (!motif[r]) continue;
            const int premier = iLo + ((r - iLo) % periode + periode) % periode;
            for (int i = premier; i <= iHi; i += periode)
                *reinterpret_cast<QRgb *>(bits + (o0 + i * pas)) = col;
        }
        return;
    }
    const int dx = std::abs(qx - px);
    const int dy = -std::abs(qy - py);
    // The walk, for a pen of E x E pixels (E = 1..3) known when compiled.
    auto marche = [&]<int E>() {
        constexpr int bas = -(E - 1) / 2, haut = E / 2;
        auto plot = [&](int x, int y) {
            if (x + bas >= 0 && x + haut < w && y + bas >= 0 && y + haut < h) {
                for (int j = y + bas; j <= y + haut; ++j) {
                    auto *row = reinterpret_cast<QRgb *>(bits + j * bpl);
                    for (int i = x + bas; i <= x + haut; ++i) row[i] = col;
                }
                return;
            }
            for (int j = y + bas; j <= y + haut; ++j) {
                if (j < 0 || j >= h) continue;
                auto *row = reinterpret_cast<QRgb *>(bits + j * bpl);
                for (int i = x + bas; i <= x + haut; ++i)
                    if (i >= 0 && i < w) row[i] = col;
            }
        };
        int err = dx + dy;
        for (;;) {
            if (motif[rang]) plot(px, py);
            if (++rang == periode) rang = 0;
            if (px == qx && py == qy) break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                px += sx;
            }
            if (e2 <= dx) {
                err += dx;
                py += sy;
            }
        }
    };
    switch (largeur) {
    case 2: marche.operator()<2>(); break;
    case 3: marche.operator()<3>(); break;
    default: marche.operator()<1>(); break;
    }
}

void RasterSurface::doLine(double x1, double y1, double x2, double y2, Couleur c) {
    // Thin dotted and dash-dot lines (the grid, the construction lines) are set
    // pixel by pixel too, with the painter's own dash patterns: stroking dashes
    // through the painter costs far more than the line itself.
    const bool motifFin = drawStyle_ != StyleTrait::Plein && drawWidth_ == 1;
    if ((!antialias_ && drawStyle_ == StyleTrait::Plein && drawWidth_ <= 3) || motifFin) {
        d->fermePeintre();
        traitNet(d->img, toPixelX(x1), toPixelY(y1), toPixelX(x2), toPixelY(y2), toQColor(c).rgb(), drawStyle_,
                 drawWidth_);
        return;
    }
    QPainter &p = d->p();
    setupPainter(p, d->stylo, *this, c);
    p.drawLine(QPointF(clampPx(toPixelX(x1)), clampPx(toPixelY(y1))),
               QPointF(clampPx(toPixelX(x2)), clampPx(toPixelY(y2))));
}

void RasterSurface::doBox(double x1, double y1, double x2, double y2, Couleur c, bool filled) {
    if (!filled && !antialias_ && drawStyle_ == StyleTrait::Plein && drawWidth_ <= 3) {
        // The same pixels as four crisp lines, so boxes and lines meet exactly.
        doLine(x1, y1, x2, y1, c);
        doLine(x2, y1, x2, y2, c);
        doLine(x2, y2, x1, y2, c);
        doLine(x1, y2, x1, y1, c);
        return;
    }
    if (filled && !antialias_) {
        // Crisp fill on the same pixels as the crisp outline (floor of both corners).
        d->fermePeintre();
        const int w = d->img.width(), h = d->img.height();
        const double ax = clampPx(toPixelX(x1)), bx = clampPx(toPixelX(x2));
        const double ay = clampPx(toPixelY(y1)), by = clampPx(toPixelY(y2));
        const int i0 = std::max(0, static_cast<int>(std::floor(std::fmin(ax, bx))));
        const int i1 = std::min(w - 1, static_cast<int>(std::floor(std::fmax(ax, bx))));
        const int j0 = std::max(0, static_cast<int>(std::floor(std::fmin(ay, by))));
        const int j1 = std::min(h - 1, static_cast<int>(std::floor(std::fmax(ay, by))));
        if (i0 > i1 || j0 > j1) return;
        const QRgb col = toQColor(c).rgb();
        for (int j = j0; j <= j1; ++j) {
            auto *row = reinterpret_cast<QRgb *>(d->img.scanLine(j));
            std::fill(row + i0, row + i1 + 1, col);
        }
        return;
    }
    QPainter &p = d->p();
    setupPainter(p, d->stylo, *this, c);
    QRectF r(QPointF(clampPx(toPixelX(x1)), clampPx(toPixelY(y1))),
             QPointF(clampPx(toPixelX(x2)), clampPx(toPixelY(y2))));
    r = r.normalized();
    if (filled) {
        d->stylo.reset();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(r.adjusted(0, 0, 1, 1), toQColor(c));
    } else {
        p.drawRect(r);
    }
}

void RasterSurface::doHatchedBox(double x1, double y1, double x2, double y2, Couleur c) {
    QPainter &p = d->p();
    d->stylo.reset();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF r = QRectF(QPointF(clampPx(toPixelX(x1)), clampPx(toPixelY(y1))),
                            QPointF(clampPx(toPixelX(x2)), clampPx(toPixelY(y2))))
                         .normalized();
    p.fillRect(r, QBrush(toQColor(c), Qt::DiagCrossPattern));
}

void RasterSurface::doCircle(double x, double y, double r, Couleur c, double start, double end, double aspect) {
    const double cx = clampPx(toPixelX(x)), cy = clampPx(toPixelY(y));
    const double rx = clampPx(r / std::fabs(unitsPerPixelX()));
    const double ry = clampPx(rx * std::fabs(aspect) * std::fabs(unitsPerPixelX() / unitsPerPixelY()));
    QRectF rect(cx - rx, cy - ry, 2 * rx, 2 * ry);
    const bool whole = start == 0 && end == 0;
    if (whole) {
        QPainter &p = d->p();
        setupPainter(p, d->stylo, *this, c);
        d->stylo.reset();
        if (fillStyle_ == StyleRemplissage::Plein) p.setBrush(toQColor(fillColor_));
        else if (fillStyle_ == StyleRemplissage::CroixDiagonale) p.setBrush(QBrush(toQColor(fillColor_), Qt::DiagCrossPattern));
        p.drawEllipse(rect);
        return;
    }
    double a0 = std::fabs(start), a1 = std::fabs(end);
    double span = a1 - a0;
    if (span < 0) span += 2 * kPi;
    if (!antialias_ && drawStyle_ == StyleTrait::Plein && drawWidth_ <= 3) {
        // A crisp arc is walked as short crisp chords, at most a quarter pixel
        // from the curve: the same pixels as a crisp line where an arc meets one
        // (a head's outline holds its fill), and far cheaper than stroking the
        // arc through the painter, which the keys' jacks do by the hundred.
        d->fermePeintre();
        const double rmax = std::max(rx, ry);
        const double pasMax = rmax > 0.25 ? 2 * std::acos(1 - 0.25 / rmax) : kPi / 2;
        const int n = std::clamp(static_cast<int>(std::ceil(span / pasMax)), 1, 4096);
        const QRgb col = toQColor(c).rgb();
        double px = cx + rx * std::cos(a0), py = cy - ry * std::sin(a0);
        for (int i = 1; i <= n; ++i) {
            const double a = a0 + span * i / n;
            const double qx = cx + rx * std::cos(a), qy = cy - ry * std::sin(a);
            traitNet(d->img, px, py, qx, qy, col, StyleTrait::Plein, drawWidth_);
            px = qx;
            py = qy;
        }
        return;
    }
    QPainter &p = d->p();
    setupPainter(p, d->stylo, *this, c);
    p.drawArc(rect, static_cast<int>(std::lround(a0 * 180 / kPi * 16)), static_cast<int>(std::lround(span * 180 / kPi * 16)));
}

void RasterSurface::doPoint(double x, double y, Couleur c) {
    const long px = std::lround(toPixelX(x)), py = std::lround(toPixelY(y));
    if (drawWidth_ <= 1) {
        d->fermePeintre();
        if (px >= 0 && py >= 0 && px < d->img.width() && py < d->img.height())
            d->img.setPixel(static_cast<int>(px), static_cast<int>(py), toQColor(c).rgb());
        return;
    }
    QPainter &p = d->p();
    d->stylo.reset();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRectF(px - drawWidth_ / 2.0, py - drawWidth_ / 2.0, drawWidth_, drawWidth_), toQColor(c));
}

void RasterSurface::doText(double x, double y, const std::string &utf8, Couleur c) {
    QPainter &p = d->p();
    d->stylo.reset();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(fontFor(fontSize_));
    p.setPen(toQColor(c));
    QFontMetricsF fm(p.font());
    p.drawText(QPointF(clampPx(toPixelX(x)), clampPx(toPixelY(y)) + fm.ascent()), QString::fromUtf8(utf8.c_str()));
}

Couleur RasterSurface::pixelAt(int px, int py) const {
    d->fermePeintre();
    if (px < 0 || py < 0 || px >= d->img.width() || py >= d->img.height()) return 0;
    return fromQRgb(d->img.pixel(px, py));
}

Couleur RasterSurface::pixel(double x, double y) const {
    return pixelAt(static_cast<int>(std::floor(toPixelX(x))), static_cast<int>(std::floor(toPixelY(y))));
}

void RasterSurface::floodFill(double x, double y, Couleur border, Couleur fill) {
    remplit(x, y, border, fill, 0, 0, d->img.width() - 1, d->img.height() - 1);
}

void RasterSurface::floodFillDans(double x, double y, Couleur border, Couleur fill, double x1, double y1,
                                  double x2, double y2) {
    const double a = toPixelX(x1), b = toPixelX(x2), c = toPixelY(y1), e = toPixelY(y2);
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(e)) return;
    auto borne = [](double v) { return static_cast<int>(std::clamp(std::floor(v), -1.0, 1e8)); };
    remplit(x, y, border, fill, borne(std::min(a, b)), borne(std::min(c, e)), borne(std::max(a, b)),
            borne(std::max(c, e)));
}

namespace {
// Sets the alpha byte of n pixels to opaque (four at a time where the machine can).
void rendOpaques(QRgb *p, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(p + i), _mm_or_si128(v, alpha));
    }
#endif
    for (; i < n; ++i) p[i] |= 0xFF000000u;
}

// Scan-line fill by spans within the columns px0..px1 and rows py0..py1 from the
// seed (sx, sy): an entry {y, l, r, dy} says that columns l..r of row y are
// painted and row y + dy is to be explored over them; each run found there is
// extended both ways, and the parts that stick out past l..r are explored back
// towards row y as well. A pixel is painted when `remplissable` holds for it and
// stops holding once it is painted. Returns the box of the painted pixels.
template <class Remplissable>
QRect remplitEtendues(uchar *bits, qsizetype bpl, int sx, int sy, int px0, int py0, int px1, int py1,
                      QRgb peint, Remplissable remplissable, std::vector<Etendue> &pile) {
    auto ligne = [&](int py) { return reinterpret_cast<QRgb *>(bits + py * bpl); };
    pile.clear();
    auto empile = [&](int y, int l, int r, int dy) {
        if (y + dy >= py0 && y + dy <= py1) pile.push_back({y, l, r, dy});
    };
    empile(sy, sx, sx, 1);
    empile(sy + 1, sx, sx, -1); // the seed's own row, explored first
    int xMin = sx, xMax = sx, yMin = sy, yMax = sy;
    while (!pile.empty()) {
        const Etendue e = pile.back();
        pile.pop_back();
        const int py = e.y + e.dy, dy = e.dy, x1 = e.l, x2 = e.r;
        QRgb *const row = ligne(py);
        int px = x1;
        while (px >= px0 && remplissable(row[px])) row[px--] = peint;
        bool saute = px >= x1;
        int l = px + 1;
        if (!saute) {
            if (l < x1) empile(py, l, x1 - 1, -dy);
            px = x1 + 1;
        }
        do {
            if (!saute) {
                while (px <= px1 && remplissable(row[px])) row[px++] = peint;
                empile(py, l, px - 1, dy);
                if (px > x2 + 1) empile(py, x2 + 1, px - 1, -dy);
                xMin = std::min(xMin, l);
                xMax = std::max(xMax, px - 1);
                yMin = std::min(yMin, py);
                yMax = std::max(yMax, py);
            }
            saute = false;
            for (++px; px <= x2 && !remplissable(row[px]); ++px) {
            }
            l = px;
        } while (px <= x2);
    }
    return QRect(QPoint(xMin, yMin), QPoint(xMax, yMax));
}
} // namespace

void RasterSurface::remplit(double x, double y, Couleur border, Couleur fill, int px0, int py0, int px1, int py1) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    d->fermePeintre();
    const double fx = std::floor(toPixelX(x)), fy = std::floor(toPixelY(y));
    const int w = d->img.width(), h = d->img.height();
    px0 = std::max(px0, 0), py0 = std::max(py0, 0), px1 = std::min(px1, w - 1), py1 = std::min(py1, h - 1);
    if (px0 > px1 || py0 > py1 || fx < px0 || fy < py0 || fx > px1 || fy > py1) return;
    const QRgb b = toQColor(border).rgb() | 0xFF000000u;
    const QRgb f = toQColor(fill).rgb() | 0xFF000000u;
    QImage &img = d->img;
    // One detach, then plain pointers: scanLine() on a non-const image checks for sharing at every call.
    uchar *const bits = img.bits();
    const qsizetype bpl = img.bytesPerLine();
    auto ligne = [&](int py) { return reinterpret_cast<QRgb *>(bits + py * bpl); };
    const int sx = static_cast<int>(fx), sy = static_cast<int>(fy);
    if ((ligne(sy)[sx] | 0xFF000000u) == b) return;
    // Everything that is not of the border colour is filled. Filled in the border
    // colour, a painted pixel is a border at once.
    if (f == b) {
        remplitEtendues(bits, bpl, sx, sy, px0, py0, px1, py1, f,
                        [b](QRgb p) { return (p | 0xFF000000u) != b; }, d->pile);
        return;
    }
    // Otherwise the fill must tell the pixels it has painted from those that
    // already had its colour. The alpha byte of an RGB32 image is not part of the
    // picture: within the box it is first made opaque, a painted pixel is written
    // with alpha 0 (its mark), and the painted pixels are made opaque again at the
    // end. A pixel is fillable while it is opaque and not of the border colour.
    for (int j = py0; j <= py1; ++j) rendOpaques(ligne(j) + px0, px1 - px0 + 1);
    const QRect peints = remplitEtendues(bits, bpl, sx, sy, px0, py0, px1, py1, f & 0x00FFFFFFu,
                                         [b](QRgb p) { return p > 0x00FFFFFFu && p != b; }, d->pile);
    for (int j = peints.top(); j <= peints.bottom(); ++j) rendOpaques(ligne(j) + peints.left(), peints.width());
}
