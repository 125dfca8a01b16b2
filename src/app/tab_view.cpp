#include "app/tab_view.h"
#include "app/twips.h"
#include "platform/raster_surface.h"
#include "state/design_state.h"
#include "views/redraw.h"
#include "keyboard/keyboard_widget.h"
#include "views/view_widget.h"

#include <QImage>
#include <QPainter>
#include <QWindow>
#include <cmath>

namespace {
FabriqueVue &fabrique() {
    static FabriqueVue f;
    return f;
}
constexpr Couleur FondBeige = 0xE2FEFD;
} // namespace

int pixelsPhysiques(const QWidget *w, int logiques) {
    const double r = w ? w->devicePixelRatioF() : 1.0;
    return static_cast<int>(std::lround(logiques * r));
}

void setFabriqueVue(FabriqueVue f) { fabrique() = std::move(f); }

QWidget *creeVueOnglet(int onglet, QWidget *parent) {
    if (fabrique()) return fabrique()(onglet, parent);
    // The keyboard tab has its own surface with key windows, width adjuster and pan.
    if (onglet == OngletClavier) return new KeyboardWidget(parent);
    return new ViewWidget(onglet, parent);
}

VueSimple::VueSimple(int onglet, QWidget *parent)
    : QWidget(parent), onglet_(onglet), surface_(std::make_unique<RasterSurface>(1, 1)) {
    setObjectName(QStringLiteral("Vue%1").arg(onglet));
    surface_->setBackColor(FondBeige);
    setSurfaceVue(onglet_, surface_.get());
    cadre();
}

VueSimple::~VueSimple() {
    if (surfaceVue(onglet_) == surface_.get()) setSurfaceVue(onglet_, nullptr);
}

void VueSimple::cadre() {
    // Fixed frame: 280 mm / zoom across, 180 mm / zoom down, centred vertically.
    double zoom = 0.4;
    switch (onglet_) {
    case OngletDessus: zoom = D.ZoomD; break;
    case OngletProfil: zoom = D.ZoomP; break;
    case OngletArriere: zoom = D.ZoomA; break;
    case Onglet3D: zoom = D.Zoom3D; break;
    default: break;
    }
    if (!(zoom > 0) || !std::isfinite(zoom)) zoom = 0.4;
    const double w = 280 / zoom, h = 180 / zoom;
    surface_->setScale(onglet_ == OngletArriere ? -w / 2 : -w / 10, -h / 2, w, h);
}

void VueSimple::resizeEvent(QResizeEvent *) {
    if (width() <= 0 || height() <= 0) return;
    surface_->resize(pixelsPhysiques(this, width()), pixelsPhysiques(this, height()));
    cadre();
}

void VueSimple::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawImage(rect(), surface_->image());
}
