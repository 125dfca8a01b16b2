/*
 * Shows the keyboard surface on a canvas widget and keeps two scroll bars, a real-size toggle and
 * the surface's size in step with the design parameters. The constructor builds the layout and
 * registers the surface, a refresh callback and a resize hook under OngletClavier; the destructor
 * removes them again. redimensionne sizes the surface from the keyboard geometry and moves the
 * canvas inside its frame to pan it. placeLargeur then puts the width bar over the surface at the
 * position held in CL. Mouse clicks select a key window, and Shift-hovering a marker nudges it.
 */
#include "keyboard/keyboard_widget.h"
#include "keyboard/keyboard_geometry.h"
#include "keyboard/keyboard_view.h"
#include "platform/raster_surface.h"
#include "platform/traduction_qt.h"
#include "platform/twips.h"
#include "state/design_state.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

class KeyboardWidget::Toile : public QWidget {
  public:
    // Mouse tracking makes mouseMoveEvent arrive with no button held, which the Shift-hover marker
    // nudge needs.
    Toile(KeyboardWidget *w, QWidget *parent) : QWidget(parent), w_(w) { setMouseTracking(true); }

  protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        // The canvas only copies the surface image at its origin; the refresh callback set in the
        // constructor calls update() to repaint it.
        p.drawImage(0, 0, w_->surface().image());
    }
    void mousePressEvent(QMouseEvent *e) override {
        try {
            // Only left clicks select, and any exception from the lookup or the selection is
            // swallowed inside the event handler.
            if (e->button() != Qt::LeftButton) return;
            RasterSurface &s = w_->surface();
            // The pixel position is turned into surface units; a negative index means no key
            // window lies under the point.
            const int k = FenetreSous(s.fromPixelX(e->position().x()), s.fromPixelY(e->position().y()));
            if (k >= 0) SelectionneTouche(k);
        } catch (...) {
        }
    }
    void mouseMoveEvent(QMouseEvent *e) override {
        try {
            RasterSurface &s = w_->surface();
            const double x = s.fromPixelX(e->position().x()), y = s.fromPixelY(e->position().y());
            const int m = MarqueurSous(x, y, s.unitsPerPixelX(), s.unitsPerPixelY());
            // Equality means Shift alone: Shift with Ctrl or Alt clears the cursor and nudges
            // nothing.
            const bool shift = e->modifiers() == Qt::ShiftModifier;
            if (m >= 0 && shift) {
                setCursor(Qt::SizeHorCursor);
                // The offset from the marker's x is converted to pixels; with the marker at 100
                // units, the pointer at 103 and 0.5 units per pixel, it is 6.
                const double dedans = (x - CL.Dek[static_cast<std::size_t>(m)].x) / std::fabs(s.unitsPerPixelX());
                NudgeMarqueur(m, dedans, 1);
            } else {
                unsetCursor();
            }
        } catch (...) {
        }
    }

  private:
    KeyboardWidget *w_;
};

KeyboardWidget::KeyboardWidget(QWidget *parent) : QWidget(parent) {
    initVueClavier();
    // The 800-pixel width lasts only until redimensionne sizes the surface from the geometry.
    surf_ = std::make_unique<RasterSurface>(800, HauteurClavierPixels());
    auto *lay = new QVBoxLayout(this);
    auto *haut = new QHBoxLayout;
    toutVoir_ = new QPushButton(traduitTexte(TexteToutVoir()), this);
    haut->addWidget(toutVoir_);
    haut->addStretch(1);
    lay->addLayout(haut);
    cadre_ = new QWidget(this);
    cadre_->setMinimumHeight(HauteurClavierPixels() + 24);
    lay->addWidget(cadre_);
    // The canvas is a child of the frame, so moving it inside the frame in redimensionne is what
    // pans the keyboard.
    toile_ = new Toile(this, cadre_);
    pan_ = new QScrollBar(Qt::Horizontal, this);
    pan_->setObjectName(QString::fromLatin1(paramInfo(Param::DefC_IM).name));
    pan_->setRange(paramMin(Param::DefC_IM), paramMax(Param::DefC_IM));
    pan_->setPageStep(paramInfo(Param::DefC_IM).largeStep);
    pan_->setValue(val(Param::DefC_IM));
    // The pan bar is visible only in real-size mode; basculeGrandeurReelle updates this on each
    // toggle.
    pan_->setVisible(GrandeurReelle());
    lay->addWidget(pan_);
    lay->addStretch(1);

    // The width bar is a child of the canvas rather than of the layout, so it moves with the
    // keyboard; placeLargeur positions it.
    larg_ = new QScrollBar(Qt::Horizontal, toile_);
    larg_->setObjectName(QString::fromLatin1(paramInfo(Param::DefC_Larg).name));
    larg_->setRange(paramMin(Param::DefC_Larg), paramMax(Param::DefC_Larg));
    larg_->setSingleStep(1);
    larg_->setPageStep(10);
    larg_->setValue(val(Param::DefC_Larg));
    larg_->setFixedSize(90, 13);

    connect(toutVoir_, &QPushButton::clicked, this, [this] { basculeGrandeurReelle(); });
    connect(pan_, &QScrollBar::valueChanged, this, [this](int v) {
        // A refused value snaps the bar back to the stored one; the canvas is laid out again
        // either way.
        if (!setParam(Param::DefC_IM, v)) pan_->setValue(val(Param::DefC_IM));
        redimensionne();
    });
    connect(larg_, &QScrollBar::valueChanged, this, [this](int v) {
        try {
            if (!setParam(Param::DefC_Larg, v)) larg_->setValue(val(Param::DefC_Larg));
        } catch (...) {
        }
    });
    ecouteur_ = addParamListener([this](Param p, int16_t v) {
        // Keeps both bars in step with parameter changes made elsewhere; any other parameter is
        // ignored.
        QScrollBar *b = p == Param::DefC_Larg ? larg_ : p == Param::DefC_IM ? pan_ : nullptr;
        if (!b) return;
        // Blocking signals stops setValue from emitting valueChanged, which would call setParam
        // again with the value just set.
        const QSignalBlocker bloque(b);
        b->setRange(paramMin(p), paramMax(p));
        b->setValue(v);
    });

    setSurfaceVue(OngletClavier, surf_.get());
    setRafraichitClavier([this] {
        toile_->update();
        placeLargeur();
    });
    setHookRedimension([this] { redimensionne(); });
}

KeyboardWidget::~KeyboardWidget() {
    removeParamListener(ecouteur_);
    // The slot is cleared only if it still holds this widget's surface, so a surface registered
    // since then stays.
    if (surfaceVue(OngletClavier) == surf_.get()) setSurfaceVue(OngletClavier, nullptr);
    setRafraichitClavier(nullptr);
    setHookRedimension(nullptr);
}

RasterSurface &KeyboardWidget::surface() { return *surf_; }
QWidget *KeyboardWidget::toile() const { return toile_; }

void KeyboardWidget::basculeGrandeurReelle() {
    try {
        Cde_ToutVoir();
        toutVoir_->setText(traduitTexte(TexteToutVoir()));
        pan_->setVisible(GrandeurReelle());
        redimensionne();
        CL_DessineTrous();
    } catch (...) {
    }
}

void KeyboardWidget::redimensionne() {
    setPointsParPouceEcran(logicalDpiX());
    // Both modes are measured against the reference width of the window, not
    // against the room the tab happens to have.
    const GeometrieClavier g = tailleClavier();
    const int h = HauteurClavierPixels();
    // Width example: if the geometry converts to 1234.6 pixels, this gives 1235; any result is
    // kept within 1 to 30000.
    const int w = std::clamp(static_cast<int>(std::lround(pixelsDeTwips(g.largeurTwips))), 1, 30000);
    // Resizing and a full redraw happen only when the size really changes; otherwise the canvas is
    // just placed and repainted.
    if (surf_->pixelWidth() != w || surf_->pixelHeight() != h) {
        surf_->resize(w, h);
        dessineOnglet(OngletClavier);
    }
    toile_->setFixedSize(w, h);
    toile_->move(static_cast<int>(std::lround(pixelsDeTwips(g.gaucheTwips))), 0);
    placeLargeur();
    toile_->update();
}

void KeyboardWidget::placeLargeur() {
    const RasterSurface &s = *surf_;
    const double cx = s.toPixelX(CL.LargCentreX), top = s.toPixelY(CL.LargTop);
    // A non-finite position leaves the bar where it was.
    if (!std::isfinite(cx) || !std::isfinite(top)) return;
    // Centred on cx: at cx 400, the 90-pixel bar gets a left edge of 355; raise keeps it above the
    // canvas's other children.
    larg_->move(static_cast<int>(std::lround(cx - larg_->width() / 2.0)), static_cast<int>(std::lround(top)));
    larg_->raise();
}

void KeyboardWidget::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    redimensionne();
}
