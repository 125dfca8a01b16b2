/*
 * Connects each tab's Qt widget to the Qt-free view layer. The constructor creates a raster
 * surface sized in device pixels, registers it as the tab's surface and installs callbacks, so the
 * frame and editing code can place preview lines and ask for repaints; the destructor removes them
 * again. Mouse positions are turned into user millimetres and the shared button and modifier
 * codes. A press on a handle marker starts a drag served by the edit hooks; every other press goes
 * to the zoom, pan and re-origin protocol. Painting copies the persistent raster image, then draws
 * the tab's overlays and markers over it.
 */
#include "views/view_widget.h"
#include "platform/qt_colour.h"
#include "state/design_state.h"
#include "views/display_prefs.h"
#include "views/edit_hooks.h"
#include "views/markers.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <map>

namespace {
// Live widgets by tab. It is a function-local static, so it exists before the first constructor
// runs. A second widget for the same tab replaces the entry.
std::map<int, ViewWidget *> &registre() {
    static std::map<int, ViewWidget *> r;
    return r;
}

// Maps the one button that changed in a press or release to the protocol codes; any other button
// gives 0.
int boutonDe(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return BoutonGauche;
    case Qt::RightButton: return BoutonDroit;
    case Qt::MiddleButton: return BoutonMilieu;
    default: return 0;
    }
}

// Unlike boutonDe, this collects every button held during a move into a mask; left plus right
// gives BoutonGauche | BoutonDroit.
int boutonsDe(Qt::MouseButtons b) {
    int r = 0;
    if (b & Qt::LeftButton) r |= BoutonGauche;
    if (b & Qt::RightButton) r |= BoutonDroit;
    if (b & Qt::MiddleButton) r |= BoutonMilieu;
    return r;
}

// Only Shift, Ctrl and Alt become bits; other modifiers add nothing.
int modifsDe(Qt::KeyboardModifiers m) {
    int r = 0;
    if (m & Qt::ShiftModifier) r |= ModShift;
    if (m & Qt::ControlModifier) r |= ModCtrl;
    if (m & Qt::AltModifier) r |= ModAlt;
    return r;
}
} // namespace

ViewWidget::ViewWidget(int onglet, QWidget *parent) : QWidget(parent), onglet_(onglet) {
    setObjectName(QString::fromUtf8(onglet == OngletDessus    ? "IM_De"
                                    : onglet == OngletProfil  ? "IM_Pr"
                                    : onglet == OngletArriere ? "Im_Ar"
                                    : onglet == Onglet3D      ? "IM_3D"
                                                              : "IM_CLA"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The raster is in device pixels and at least 1 by 1, because the widget can still have zero
    // size here; 400 x 300 logical pixels at ratio 1.5 give 600 x 450.
    const double r = devicePixelRatioF();
    surface_ = std::make_unique<RasterSurface>(std::max(1, static_cast<int>(std::lround(width() * r))),
                                               std::max(1, static_cast<int>(std::lround(height() * r))));
    surface_->setBackColor(couleurFond());
    surface_->setDrawWidth(V.EpTrait);
    surface_->clear();
    // The surface is registered before cadreParDefaut below, so that call finds it.
    setSurfaceVue(onglet_, surface_.get());
    registre()[onglet_] = this;
    // The redraw callback is shared by all tabs and looks each widget up in the registry, so it
    // reaches whichever widget is live for the tab.
    setRafraichit([](int o) {
        if (ViewWidget *w = ViewWidget::deOnglet(o)) w->update();
    });
    cadreParDefaut(onglet_);
    if (estVueDessin(onglet_)) setRafraichitSurcouche(onglet_, [this] { update(); });
    if (estEditable(onglet_)) {
        VueEditable &v = vueEditable(onglet_);
        const int o = onglet_;
        // Only preview pieces 1..42 are set from here; element 0 is the axis line that placeAxes
        // moves, and indices outside that range are ignored.
        v.poseLigne = [o](int k, double x1, double y1, double x2, double y2) {
            if (k < 1 || k > 42) return;
            surcouche(o).ligneV[static_cast<std::size_t>(k)] = {x1, y1, x2, y2, true};
        };
        v.cacheLigne = [o](int k) {
            if (k < 1 || k > 42) return;
            surcouche(o).ligneV[static_cast<std::size_t>(k)].visible = false;
        };
        v.rafraichitSurcouche = [this] { update(); };
    }
}

ViewWidget::~ViewWidget() {
    // Only the widget still registered for its tab unhooks. A widget that was replaced leaves the
    // newer one's surface and callbacks in place.
    if (deOnglet(onglet_) != this) return;
    registre().erase(onglet_);
    if (surfaceVue(onglet_) == surface_.get()) setSurfaceVue(onglet_, nullptr);
    if (estVueDessin(onglet_)) setRafraichitSurcouche(onglet_, {});
    if (estEditable(onglet_)) {
        VueEditable &v = vueEditable(onglet_);
        v.poseLigne = nullptr;
        v.cacheLigne = nullptr;
        v.rafraichitSurcouche = nullptr;
    }
}

ViewWidget *ViewWidget::deOnglet(int onglet) {
    auto it = registre().find(onglet);
    return it == registre().end() ? nullptr : it->second;
}

void ViewWidget::clignote() { clignoteFocus(); }

double ViewWidget::dpr() const {
    const double r = devicePixelRatioF();
    // A non-positive ratio falls back to 1, so the conversions never divide by zero.
    return r > 0 ? r : 1;
}

QPointF ViewWidget::versUtilisateur(QPointF px) const {
    // Logical pixels times the ratio give device pixels, which the surface maps to user mm;
    // versPixels goes the other way.
    return {surface_->fromPixelX(px.x() * dpr()), surface_->fromPixelY(px.y() * dpr())};
}

QPointF ViewWidget::versPixels(double x, double y) const {
    return {surface_->toPixelX(x) / dpr(), surface_->toPixelY(y) / dpr()};
}

void ViewWidget::ajusteSurface() {
    // A surface of zero width or height keeps its old size and frame.
    if (width() <= 0 || height() <= 0) return;
    const int w = static_cast<int>(std::lround(width() * dpr()));
    const int h = static_cast<int>(std::lround(height() * dpr()));
    if (w <= 0 || h <= 0 || (w == surface_->pixelWidth() && h == surface_->pixelHeight())) return;
    const double L = surface_->ScaleLeft(), T = surface_->ScaleTop();
    const double SW = surface_->ScaleWidth(), SH = surface_->ScaleHeight();
    // The old frame is read before the resize, so it can be rebuilt from it.
    surface_->resize(w, h);
    if (!estVueDessin(onglet_)) return;
    // The window lays its views out after it has centred the visible one (a hidden
    // tab gets its size only when first shown): keep the frame the view already has,
    // its zoom and its left edge, and only give it the height of the new proportions,
    // about the same middle (the rear view keeps its top, which its frames set).
    // A mirrored frame (negative width, the profile) keeps its mirror.
    const double H = std::fabs(SW) * h / w;
    const double haut = onglet_ == OngletArriere ? T : T + SH / 2 - H / 2;
    // A non-finite or empty old frame, or a zero width, falls back to the default frame.
    if (std::isfinite(L) && std::isfinite(haut) && std::isfinite(H) && SW != 0 && H > 0 && SH > 0) {
        surface_->setScale(L, haut, SW, H);
        placeAxes(onglet_);
    } else {
        cadreParDefaut(onglet_);
    }
}

void ViewWidget::resizeEvent(QResizeEvent *) {
    try {
        // Sizes are compared before and after, so only a real change of pixel size triggers a
        // redraw.
        const int w0 = surface_->pixelWidth(), h0 = surface_->pixelHeight();
        ajusteSurface();
        const bool change = w0 != surface_->pixelWidth() || h0 != surface_->pixelHeight();
        // The visible view shows a fresh picture at its new size.
        if (change && V.OngletCourant == onglet_ && D.Chargement == 0) {
            if (estVueDessin(onglet_)) dessine();
            else dessineOnglet(onglet_);
        }
    } catch (...) {
    }
}

void ViewWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // The device-pixel image is drawn into the logical rectangle. Focus, markers and red lines
    // appear only on editable tabs; the zoom rectangle appears on any drawing tab.
    p.drawImage(QRectF(rect()), surface_->image());
    if (!estVueDessin(onglet_)) return;
    const Surcouche &o = surcouche(onglet_);
    auto fini = [](QPointF q) { return std::isfinite(q.x()) && std::isfinite(q.y()); };
    auto trait = [&](const Trait &t) {
        if (!t.visible) return;
        const QPointF a = versPixels(t.x1, t.y1), b = versPixels(t.x2, t.y2);
        if (fini(a) && fini(b)) p.drawLine(a, b);
    };

    if (estEditable(onglet_)) {
        const VueEditable &v = vueEditable(onglet_);
        // Focus marker behind the handles.
        if (v.focusVisible) {
            // The focus square is offset by W / 4.2 from its point. It is drawn before the
            // markers, so handles stay on top.
            const double W = tailleAfficheeD(TailleFocus);
            const QPointF c = versPixels(v.focusX, v.focusY);
            if (fini(c)) {
                QPen pen(toQColor(v.focusBord));
                pen.setWidth(3);
                pen.setJoinStyle(Qt::MiterJoin);
                p.setPen(pen);
                p.setBrush(toQColor(0x0080FF));
                p.drawRect(QRectF(c.x() - W / 4.2, c.y() - W / 4.2, W, W));
            }
        }
        p.setPen(QPen(Qt::black, 1));
        for (const Marqueur &m : v.marqueurs.tous()) {
            if (!m.visible) continue;
            const QPointF c = versPixels(m.x, m.y);
            if (!fini(c)) continue;
            const double t = tailleAfficheeD(m.taille);
            p.setBrush(toQColor(m.couleur));
            // A marker's rectangle has its top-left corner at the marker's point.
            p.drawRect(QRectF(c.x(), c.y(), t, t));
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 0, 0), 1));
        trait(o.ligneH);
        for (const Trait &t : o.ligneV) trait(t);
    }
    if (o.rectVisible) {
        const QPointF a = versPixels(o.rectX, o.rectY), b = versPixels(o.rectX + o.rectL, o.rectY + o.rectH);
        if (fini(a) && fini(b)) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::black, 1, Qt::DashLine));
            // Normalizing keeps the rectangle drawn when its pixel width or height is negative, as
            // in a mirrored frame.
            p.drawRect(QRectF(a, b).normalized());
        }
    }
}

void ViewWidget::metAJourPointeur(QPointF pos) {
    if (!estVueDessin(onglet_)) return;
    const Surcouche &o = surcouche(onglet_);
    Qt::CursorShape forme = Qt::CrossCursor;
    // An explicit pointer mode wins. In the default mode the order is: zoom rectangle shown, then
    // a drag in progress, then hovering over a marker.
    switch (o.pointeur) {
    case Pointeur::Panoramique: forme = Qt::SizeAllCursor; break;
    case Pointeur::Origine: forme = Qt::SizeHorCursor; break;
    case Pointeur::Reinitialise: forme = Qt::PointingHandCursor; break;
    case Pointeur::Defaut:
        if (o.rectVisible) {
            forme = Qt::CrossCursor;
        } else if (prise_) {
            forme = Qt::ClosedHandCursor;
        } else if (estEditable(onglet_)) {
            const QPointF u = versUtilisateur(pos);
            // The hit tolerance is passed as user units per logical pixel, so it stays the same on
            // screen at any zoom.
            const double upx = surface_->unitsPerPixelX() * dpr(), upy = surface_->unitsPerPixelY() * dpr();
            forme = vueEditable(onglet_).marqueurs.sous(u.x(), u.y(), upx, upy) ? Qt::OpenHandCursor
                                                                                  : Qt::ArrowCursor;
        } else {
            forme = Qt::ArrowCursor;
        }
        break;
    }
    if (cursor().shape() != forme) setCursor(forme);
}

void ViewWidget::mousePressEvent(QMouseEvent *e) {
    try {
        const QPointF u = versUtilisateur(e->position());
        const int b = boutonDe(e->button()), m = modifsDe(e->modifiers());
        if (estEditable(onglet_)) {
            VueEditable &v = vueEditable(onglet_);
            const double upx = surface_->unitsPerPixelX() * dpr(), upy = surface_->unitsPerPixelY() * dpr();
            // A press on a marker starts a handle drag and bypasses the zoom protocol. Type and
            // index are kept, and trouver fetches the marker as a mutable reference for the hook.
            if (const Marqueur *sous = v.marqueurs.sous(u.x(), u.y(), upx, upy)) {
                prise_ = true;
                priseType_ = sous->type;
                priseIndex_ = sous->index;
                if (Marqueur *mq = v.marqueurs.trouver(priseType_, priseIndex_))
                    if (crochetsEdition().presse) crochetsEdition().presse(onglet_, *mq, u.x(), u.y(), b, m);
                metAJourPointeur(e->position());
                return;
            }
        }
        if (estVueDessin(onglet_)) sourisPresse(onglet_, b, m, u.x(), u.y());
        metAJourPointeur(e->position());
    } catch (...) {
    }
}

void ViewWidget::mouseMoveEvent(QMouseEvent *e) {
    try {
        const QPointF u = versUtilisateur(e->position());
        const int bs = boutonsDe(e->buttons()), m = modifsDe(e->modifiers());
        // While a handle is held, every move goes to the edit hook, even outside a drawing tab's
        // protocol.
        if (prise_) {
            if (crochetsEdition().deplace) crochetsEdition().deplace(onglet_, u.x(), u.y(), bs, m);
        } else if (estVueDessin(onglet_)) {
            sourisDeplace(onglet_, bs, m, u.x(), u.y());
        }
        metAJourPointeur(e->position());
    } catch (...) {
    }
}

ViewWidget::Lieu ViewWidget::lieuDe(QPointF pos) const {
    // Outside the widget's rectangle counts as background. Inside it, childAt finds the topmost
    // widget of the window at that point; anything other than this widget or one of its children
    // is a control lying over it.
    if (!rect().contains(pos.toPoint())) return Lieu::Fond;
    // A floating panel or any other control lying over the view takes what is
    // released on it.
    const QWidget *f = window();
    const QWidget *dessous = f == this ? nullptr : f->childAt(mapTo(f, pos.toPoint()));
    if (dessous && dessous != this && !isAncestorOf(dessous)) return Lieu::Controle;
    return Lieu::Surface;
}

void ViewWidget::mouseReleaseEvent(QMouseEvent *e) {
    try {
        const QPointF u = versUtilisateur(e->position());
        const int b = boutonDe(e->button()), m = modifsDe(e->modifiers());
        if (prise_) {
            // The drag flag is cleared first, so the drag ends even if a hook throws. relacheHors
            // is told whether the release fell on the background or on another control.
            prise_ = false;
            const Lieu lieu = lieuDe(e->position());
            if (lieu == Lieu::Surface) {
                if (crochetsEdition().relache) crochetsEdition().relache(onglet_, u.x(), u.y(), b, m);
            } else if (crochetsEdition().relacheHors) {
                crochetsEdition().relacheHors(onglet_, u.x(), u.y(), b, m, lieu == Lieu::Fond);
            }
        } else if (estVueDessin(onglet_)) {
            sourisRelache(onglet_, b, m, u.x(), u.y());
        }
        metAJourPointeur(e->position());
    } catch (...) {
    }
}
