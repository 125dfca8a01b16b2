/*
 * Each drawing call is recorded as one Primitive appended to `prims` in call order, with nothing
 * rasterised. `base` copies the surface's pen width, line style, fill style, antialiasing and
 * element tag at the moment of the call, so later state changes leave earlier entries as they
 * were. `clear` empties the list down to a single Clear entry in the back colour.
 */
#include "platform/recording_surface.h"

#include <cmath>

Primitive RecordingSurface::base(Primitive::Kind k, Couleur c) const {
    Primitive p;
    p.kind = k;
    p.couleur = c;
    p.largeur = drawWidth_;
    p.style = drawStyle_;
    p.remplissage = fillStyle_;
    p.lisse = antialias_;
    p.element = element_;
    return p;
}

void RecordingSurface::clear() {
    prims.clear();
    prims.push_back(base(Primitive::Clear, backColor_));
}

// A character is taken as 6 x 13 pixels, enough for layout arithmetic in tests.
double RecordingSurface::textWidth(const std::string &utf8) const {
    // Counts code points rather than bytes by skipping UTF-8 continuation bytes (10xxxxxx). For
    // example, "é" is two bytes but counts as one character, so it is 6 pixels wide.
    std::size_t n = 0;
    for (unsigned char ch : utf8)
        if ((ch & 0xC0) != 0x80) ++n;
    return std::fabs(unitsPerPixelX()) * 6.0 * static_cast<double>(n);
}
double RecordingSurface::textHeight(const std::string &) const { return std::fabs(unitsPerPixelY()) * 13.0; }

// The fill colour goes in `couleur`, and the border colour is stored in `x2` as a double.
void RecordingSurface::floodFill(double x, double y, Couleur border, Couleur fill) {
    Primitive p = base(Primitive::Flood, fill);
    p.x1 = x;
    p.y1 = y;
    p.x2 = border;
    prims.push_back(p);
}

// The box is recorded in user units as given, with no conversion to pixels and no clamping.
void RecordingSurface::floodFillDans(double x, double y, Couleur border, Couleur fill, double x1, double y1,
                                     double x2, double y2) {
    floodFill(x, y, border, fill);
    Primitive &p = prims.back();
    p.borne = true;
    p.bx1 = x1, p.by1 = y1, p.bx2 = x2, p.by2 = y2;
}

void RecordingSurface::doLine(double x1, double y1, double x2, double y2, Couleur c) {
    Primitive p = base(Primitive::Line, c);
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    prims.push_back(p);
}

void RecordingSurface::doBox(double x1, double y1, double x2, double y2, Couleur c, bool filled) {
    Primitive p = base(filled ? Primitive::FilledBox : Primitive::Box, c);
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    prims.push_back(p);
}

void RecordingSurface::doCircle(double x, double y, double r, Couleur c, double start, double end, double aspect) {
    Primitive p = base(Primitive::Circle, c);
    p.x1 = x, p.y1 = y, p.x2 = r;
    p.debut = start, p.fin = end, p.aspect = aspect;
    prims.push_back(p);
}

void RecordingSurface::doPoint(double x, double y, Couleur c) {
    Primitive p = base(Primitive::Point, c);
    p.x1 = x, p.y1 = y;
    prims.push_back(p);
}

void RecordingSurface::doText(double x, double y, const std::string &utf8, Couleur c) {
    Primitive p = base(Primitive::Text, c);
    p.x1 = x, p.y1 = y;
    p.texte = utf8;
    prims.push_back(p);
}

// Returns copies of the matching entries, keeping their drawing order.
std::vector<Primitive> RecordingSurface::of(Primitive::Kind k) const {
    std::vector<Primitive> r;
    for (const auto &p : prims)
        if (p.kind == k) r.push_back(p);
    return r;
}
