#pragma once
// The curve box IM_BEZ: the head-width curve drawn on its own surface, with the
// two handle markers BEZIM1 and BEZIM2 that the user drags and drops.
#include <QWidget>

#include <memory>

class RasterSurface;

class CurveBoxWidget : public QWidget {
  public:
    explicit CurveBoxWidget(QWidget *parent = nullptr);
    ~CurveBoxWidget() override;
    RasterSurface &surface();
    // Box units of a widget pixel.
    double uniteX(double px) const;
    double uniteY(double py) const;

  protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

  private:
    std::unique_ptr<RasterSurface> surf_;
    int glisse_ = 0;            // marker being dragged (1 or 2), 0 when none
    double priseX_ = 0, priseY_ = 0; // grab offset inside the marker, box units
    double ouX_ = 0, ouY_ = 0;  // pointer during the drag, box units
};
