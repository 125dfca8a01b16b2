#pragma once
// What each visible tab shows. The main window asks one factory for the widget of
// each view tab; the view subsystem replaces the factory with its own widgets.
#include <QWidget>
#include <functional>
#include <memory>

class RasterSurface;

using FabriqueVue = std::function<QWidget *(int onglet, QWidget *parent)>;
// Replaces the factory (before the main window is built). An empty one restores the default.
void setFabriqueVue(FabriqueVue f);
QWidget *creeVueOnglet(int onglet, QWidget *parent);

// The default is the view subsystem's ViewWidget. VueSimple is a bare stand-in
// (tools, tests of the shell alone): it shows the picture of a raster surface registered for its tab
// (setSurfaceVue) and repaints when the dispatcher says the tab was drawn.
class VueSimple : public QWidget {
    Q_OBJECT
  public:
    VueSimple(int onglet, QWidget *parent);
    ~VueSimple() override;
    RasterSurface &surface() { return *surface_; }

  protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

  private:
    void cadre();
    int onglet_;
    std::unique_ptr<RasterSurface> surface_;
};
