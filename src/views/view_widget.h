#pragma once
// A view surface on screen: owns the raster surface the view draws on (sized to
// the widget in device pixels), shows its persistent picture, and draws over it
// the overlays of its tab (focus marker, handle markers, red axis and preview
// lines, zoom rectangle). Mouse events go to the handle editing when they start
// on a marker and to the zoom / pan / re-origin protocol otherwise.
//
// Tabs: 0 "Dessus" (IM_De), 1 "Profil" (IM_Pr), 2 "Arrière" (Im_Ar),
// 3 "...3d..." (IM_3D), 5 "Clavier" (IM_CLA).
#include "platform/raster_surface.h"

#include <QWidget>

#include <memory>

class ViewWidget : public QWidget {
    Q_OBJECT
  public:
    explicit ViewWidget(int onglet, QWidget *parent = nullptr);
    ~ViewWidget() override;

    int onglet() const { return onglet_; }
    RasterSurface &surface() { return *surface_; }
    // User millimetres of a point given in the widget's (logical) pixels.
    QPointF versUtilisateur(QPointF px) const;
    QPointF versPixels(double x, double y) const;
    // The widget of a tab, if one exists.
    static ViewWidget *deOnglet(int onglet);
    // The 2-s timer's tick: blinks the focus marker of the visible view.
    static void clignote();

  protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

  private:
    // Where a release lands: on this surface, on the window's background outside
    // it, or on another control lying over it.
    enum class Lieu { Surface, Fond, Controle };
    Lieu lieuDe(QPointF pos) const;
    void ajusteSurface();
    void metAJourPointeur(QPointF pos);
    double dpr() const;

    int onglet_;
    std::unique_ptr<RasterSurface> surface_;
    // The marker pressed, while a handle drag runs.
    bool prise_ = false;
    std::string priseType_;
    int priseIndex_ = 0;
};
