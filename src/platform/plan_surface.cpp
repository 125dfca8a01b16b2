/*
 * Records drawing calls as TracePlan entries rather than painting them. Each do* method builds a
 * trace from base, which copies the current width, style and element, and passes x through mx.
 * Strokes in the background colour are dropped. fondEnAttente_ links a filled box to an
 * immediately following outline of the same rectangle so the two become one trace, and every other
 * call clears it. emprise then bounds the recorded traces, sizing text with the same estimate
 * textWidth uses.
 */
#include "platform/plan_surface.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "é" is two bytes but counts
// one.
std::size_t caracteres(const std::string &utf8) {
    std::size_t n = 0;
    for (unsigned char ch : utf8)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}
} // namespace

void Emprise::ajoute(double x, double y) {
    // Non-finite points are ignored. The first accepted point sets both bounds.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (vide) {
        xmin = xmax = x;
        ymin = ymax = y;
        vide = false;
        return;
    }
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
}

TracePlan PlanSurface::base(TracePlan::Genre g, Couleur c) const {
    TracePlan t;
    t.genre = g;
    t.couleur = c;
    t.largeur = drawWidth_;
    t.style = drawStyle_;
    t.element = element_;
    return t;
}

void PlanSurface::clear() {
    traces_.clear();
    fondEnAttente_ = false;
}

// An average glyph is about 0.55 em wide; texts on a plan are labels, their exact
// width only centres them.
double PlanSurface::textWidth(const std::string &utf8) const {
    // At 10 points, four characters estimate to 22 × MmParPoint mm.
    return 0.55 * fontSize_ * MmParPoint * static_cast<double>(caracteres(utf8));
}
double PlanSurface::textHeight(const std::string &) const {
    return 1.2 * fontSize_ * MmParPoint;
}

void PlanSurface::doLine(double x1, double y1, double x2, double y2, Couleur c) {
    // Any line, even one dropped as an eraser, ends the pending fill and outline pairing.
    fondEnAttente_ = false;
    if (c == backColor_) return; // an eraser on screen
    TracePlan t = base(TracePlan::Ligne, c);
    t.x1 = mx(x1), t.y1 = y1, t.x2 = mx(x2), t.y2 = y2;
    traces_.push_back(t);
}

void PlanSurface::doBox(double x1, double y1, double x2, double y2, Couleur c, bool filled) {
    TracePlan t = base(TracePlan::Rectangle, c);
    t.x1 = mx(x1), t.y1 = y1, t.x2 = mx(x2), t.y2 = y2;
    if (!filled && fondEnAttente_) {
        // The outline of the box just filled: one box, its fill under its outline.
        fondEnAttente_ = false;
        // Safe to read back: fondEnAttente_ is only set right after a filled trace is pushed.
        TracePlan &f = traces_.back();
        if (f.x1 == t.x1 && f.y1 == t.y1 && f.x2 == t.x2 && f.y2 == t.y2) {
            // An outline in the background colour keeps the fill's colour and width, but still
            // passes on its element.
            if (c != backColor_) f.couleur = c, f.largeur = t.largeur, f.style = t.style;
            f.element = t.element;
            return;
        }
    }
    fondEnAttente_ = false;
    // A filled box in the background colour is dropped and leaves nothing pending, so a following
    // outline becomes a trace of its own.
    if (c == backColor_) return; // erases on screen
    if (filled) {
        t.rempli = true;
        t.remplissage = c;
        fondEnAttente_ = true;
    }
    traces_.push_back(t);
}

void PlanSurface::doHatchedBox(double x1, double y1, double x2, double y2, Couleur c) {
    doBox(x1, y1, x2, y2, c, true);
    // Only marks the trace when doBox actually recorded a filled box.
    if (fondEnAttente_) traces_.back().hachure = true;
}

void PlanSurface::doCircle(double x, double y, double r, Couleur c, double start, double end, double aspect) {
    fondEnAttente_ = false;
    TracePlan t = base(TracePlan::Arc, c);
    // x2 and y2 hold the horizontal and vertical radii; aspect scales only the vertical one.
    t.x1 = mx(x), t.y1 = y, t.x2 = r, t.y2 = r * std::fabs(aspect);
    // Start and end both zero mean a full ellipse. Only that case takes the fill style.
    if (start == 0 && end == 0) {
        t.debut = 0;
        t.etendue = 2 * kPi;
        t.rempli = fillStyle_ == StyleRemplissage::Plein && fillColor_ != backColor_;
        t.remplissage = fillColor_;
    } else {
        // Negative angles only ask for radius lines on some systems: the arc is the same.
        const double a0 = std::fabs(start);
        double span = std::fabs(end) - a0;
        // Wraps past zero: start 5, end 1 gives 1 - 5 + 2π ≈ 2.28.
        if (span < 0) span += 2 * kPi;
        // Turned over, an arc runs the other way round from the mirrored end.
        t.debut = miroir_ ? kPi - (a0 + span) : a0;
        t.etendue = span;
    }
    // A background-coloured arc is kept only when it is a filled full ellipse.
    if (c == backColor_ && !t.rempli) return;
    traces_.push_back(t);
}

void PlanSurface::doPoint(double x, double y, Couleur c) {
    fondEnAttente_ = false;
    if (c == backColor_) return;
    TracePlan t = base(TracePlan::Point, c);
    t.x1 = mx(x), t.y1 = y;
    traces_.push_back(t);
}

void PlanSurface::doText(double x, double y, const std::string &utf8, Couleur c) {
    fondEnAttente_ = false;
    if (utf8.empty()) return;
    TracePlan t = base(TracePlan::Texte, c);
    t.texte = utf8;
    t.hauteurTexte = fontSize_ * MmParPoint;
    // Mirrored, the text's right end is placed at -x, using the estimated width.
    t.x1 = miroir_ ? -x - textWidth(utf8) : x;
    t.y1 = y;
    traces_.push_back(t);
}

Emprise PlanSurface::emprise() const {
    Emprise e;
    for (const TracePlan &t : traces_) {
        switch (t.genre) {
        case TracePlan::Arc:
            // An arc contributes the whole box of its ellipse, whatever its span.
            e.ajoute(t.x1 - t.x2, t.y1 - t.y2);
            e.ajoute(t.x1 + t.x2, t.y1 + t.y2);
            break;
        case TracePlan::Point:
            e.ajoute(t.x1, t.y1);
            break;
        case TracePlan::Texte:
            e.ajoute(t.x1, t.y1);
            // Uses the same 0.55 and 1.2 factors as textWidth and textHeight.
            e.ajoute(t.x1 + 0.55 * t.hauteurTexte * static_cast<double>(caracteres(t.texte)),
                     t.y1 + 1.2 * t.hauteurTexte);
            break;
        default:
            // Lines and rectangles contribute their two stored corners.
            e.ajoute(t.x1, t.y1);
            e.ajoute(t.x2, t.y2);
            break;
        }
    }
    return e;
}
