/*
 * A fixed 160-pixel square widget that owns its own raster surface and registers it, with a
 * repaint callback, as the target of the curve-box drawing. A left press over one of the two
 * handle markers (placed by PlaceBEZIM) starts a drag. Moving the pointer repaints the marker's
 * outline under the pointer. Releasing inside the widget hands the marker's new top-left corner to
 * DeposeBEZIM. The destructor unregisters both the surface and the callback, so the drawing code
 * stops reaching this widget once it is gone.
 */
#include "keyboard/curve_box_widget.h"
#include "keyboard/keyboard_view.h"
#include "platform/qt_colour.h"
#include "platform/raster_surface.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int Cote = 160;
}

CurveBoxWidget::CurveBoxWidget(QWidget *parent) : QWidget(parent), surf_(std::make_unique<RasterSurface>(Cote, Cote)) {
    setFixedSize(Cote, Cote);
    surf_->setScale(1, 99, 98, -98);
    setSurfaceBEZ(surf_.get());
    setRafraichitBEZ([this] { update(); });
    // Any exception from the first drawing is swallowed, so construction succeeds and the box
    // simply starts blank.
    try {
        BEZ_Dessine(*surf_);
    } catch (...) {
    }
}

CurveBoxWidget::~CurveBoxWidget() {
    setSurfaceBEZ(nullptr);
    setRafraichitBEZ(nullptr);
}

RasterSurface &CurveBoxWidget::surface() { return *surf_; }
double CurveBoxWidget::uniteX(double px) const { return surf_->fromPixelX(px); }
double CurveBoxWidget::uniteY(double py) const { return surf_->fromPixelY(py); }

void CurveBoxWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawImage(0, 0, surf_->image());
    if (glisse_) {
        // The marker follows the pointer until it is dropped.
        const double l = ouX_ - priseX_, t = ouY_ - priseY_;
        const QPointF a(surf_->toPixelX(l), surf_->toPixelY(t));
        const QPointF b(surf_->toPixelX(l + TailleBEZIM), surf_->toPixelY(t - TailleBEZIM));
        p.setPen(toQColor(CouleurPoignee));
        p.drawRect(QRectF(a, b).normalized());
    }
}

void CurveBoxWidget::mousePressEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton) return;
    const double u = uniteX(e->position().x()), v = uniteY(e->position().y());
    glisse_ = 0;
    // Marker 2 is tested first, so where the two markers overlap, marker 2 is the one picked.
    for (int i = 2; i >= 1; --i) {
        double l = 0, t = 0;
        PlaceBEZIM(i, l, t);
        // One pixel of slack around the small marker.
        const double mx = std::abs(surf_->unitsPerPixelX()), my = std::abs(surf_->unitsPerPixelY());
        if (u >= l - mx && u <= l + TailleBEZIM + mx && v <= t + my && v >= t - TailleBEZIM - my) {
            glisse_ = i;
            priseX_ = u - l;
            priseY_ = v - t;
            ouX_ = u;
            ouY_ = v;
            break;
        }
    }
}

void CurveBoxWidget::mouseMoveEvent(QMouseEvent *e) {
    if (!glisse_) return;
    ouX_ = uniteX(e->position().x());
    ouY_ = uniteY(e->position().y());
    update();
}

void CurveBoxWidget::mouseReleaseEvent(QMouseEvent *e) {
    if (!glisse_) return;
    const int i = glisse_;
    // The drag state is cleared before DeposeBEZIM, so the drag ends even if that call throws.
    glisse_ = 0;
    try {
        // A release outside the widget drops nothing, and the marker stays where it was.
        if (rect().contains(e->position().toPoint()))
            DeposeBEZIM(i, uniteX(e->position().x()) - priseX_, uniteY(e->position().y()) - priseY_);
    } catch (...) {
    }
    update();
}
