#pragma once
// The contents of the two view tool strips, for the main window to place:
// - ZoomStripWidget, the strip Cadre_Zoom: zoom in and out, centring, and the
//   display toggles (grid, keys, strings, section lines);
// - ZoomPosStripWidget, the strip CadreZoomPos: the zoom read-out EtqZoom, the
//   handle read-out EtqPosition and the pointer read-out Etq_Souris.
#include <QWidget>

class QAbstractButton;
class QLabel;
class QHBoxLayout;

class ZoomStripWidget : public QWidget {
    Q_OBJECT
  public:
    explicit ZoomStripWidget(QWidget *parent = nullptr);
    QAbstractButton *boutonZoomPlus() const { return zoomp_; }
    QAbstractButton *boutonZoomMoins() const { return zoomm_; }
    QAbstractButton *boutonCentre() const { return centre_; }
    QAbstractButton *boutonGrille() const { return grille_; }
    QAbstractButton *boutonTouches() const { return touches_; }
    QAbstractButton *boutonCordes() const { return cordes_; }
    QAbstractButton *boutonPointilles() const { return pointil_; }
    // Another subsystem's button on the same strip (e.g. the bridges button).
    void ajouteBouton(QAbstractButton *b);
    // Brings the toggles' checked state back in line with the design state.
    void synchronise();

  private:
    QAbstractButton *zoomp_, *zoomm_, *centre_, *grille_, *touches_, *cordes_, *pointil_;
    QHBoxLayout *disposition_;
};

class ZoomPosStripWidget : public QWidget {
    Q_OBJECT
  public:
    explicit ZoomPosStripWidget(QWidget *parent = nullptr);
    ~ZoomPosStripWidget() override;
    QLabel *etqZoom() const { return zoom_; }
    QLabel *etqPosition() const { return position_; }
    QLabel *etqSouris() const { return souris_; }

  private:
    void relit();
    QLabel *zoom_, *position_, *souris_;
    int ecouteur_ = 0;
};
