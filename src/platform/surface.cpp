/*
 * Holds the part of Surface shared by every implementation: the user frame with its pixel
 * conversions, and the drawing calls. Each drawing call checks its coordinates, passes them to the
 * implementation's do* hook and then moves the current point. A primitive with any non-finite
 * argument is skipped and leaves the current point unchanged.
 */
#include "platform/surface.h"

#include <cmath>

namespace {
bool fini(double a) { return std::isfinite(a); }
bool fini(double a, double b) { return std::isfinite(a) && std::isfinite(b); }
} // namespace

void Surface::setScale(double left, double top, double width, double height) {
    // A non-finite or empty frame would turn every later coordinate into NaN.
    if (!fini(left, top) || !fini(width, height) || width == 0 || height == 0) return;
    // A negative width or height is kept. It flips that axis, and unitsPerPixel carries the same
    // sign.
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

// With no pixels yet, the whole frame counts as one pixel, which avoids a division by zero. A
// width of 200 over 800 pixels gives 0.25.
double Surface::unitsPerPixelX() const { return pixelWidth() > 0 ? width_ / pixelWidth() : width_; }
double Surface::unitsPerPixelY() const { return pixelHeight() > 0 ? height_ / pixelHeight() : height_; }
// setScale keeps width_ and height_ non-zero. With left 10, width 200 and 800 pixels, x = 60 maps
// to (50 / 200) * 800 = 200.
double Surface::toPixelX(double x) const { return (x - left_) / width_ * pixelWidth(); }
double Surface::toPixelY(double y) const { return (y - top_) / height_ * pixelHeight(); }
double Surface::fromPixelX(double px) const {
    return pixelWidth() > 0 ? left_ + px * width_ / pixelWidth() : left_;
}
double Surface::fromPixelY(double py) const {
    return pixelHeight() > 0 ? top_ + py * height_ / pixelHeight() : top_;
}

void Surface::line(double x1, double y1, double x2, double y2, Couleur c) {
    if (!fini(x1, y1) || !fini(x2, y2)) return;
    doLine(x1, y1, x2, y2, c);
    curX_ = x2;
    curY_ = y2;
}

// lineTo goes through line, so a non-finite current point drops the segment too.
void Surface::lineTo(double x2, double y2, Couleur c) { line(curX_, curY_, x2, y2, c); }

void Surface::box(double x1, double y1, double x2, double y2, Couleur c) {
    if (!fini(x1, y1) || !fini(x2, y2)) return;
    // The fill is painted before the outline so that the outline stays on top; the Transparent
    // style paints no fill.
    if (fillStyle_ == StyleRemplissage::Plein) doBox(x1, y1, x2, y2, fillColor_, true);
    else if (fillStyle_ == StyleRemplissage::CroixDiagonale) doHatchedBox(x1, y1, x2, y2, fillColor_);
    doBox(x1, y1, x2, y2, c, false);
    curX_ = x2;
    curY_ = y2;
}

void Surface::filledBox(double x1, double y1, double x2, double y2, Couleur c) {
    if (!fini(x1, y1) || !fini(x2, y2)) return;
    doBox(x1, y1, x2, y2, c, true);
    curX_ = x2;
    curY_ = y2;
}

void Surface::circle(double x, double y, double r, Couleur c, double start, double end, double aspect) {
    if (!fini(x, y) || !fini(r) || !fini(start, end) || !fini(aspect)) return;
    // A negative radius is drawn with its magnitude.
    doCircle(x, y, std::fabs(r), c, start, end, aspect);
    curX_ = x;
    curY_ = y;
}

void Surface::point(double x, double y, Couleur c) {
    if (!fini(x, y)) return;
    doPoint(x, y, c);
    curX_ = x;
    curY_ = y;
}

void Surface::print(const std::string &utf8, Couleur c) {
    if (!fini(curX_, curY_)) return;
    doText(curX_, curY_, utf8, c);
    // The current point moves down by the text's height, so successive prints stack as lines.
    curY_ += textHeight(utf8);
}
