#pragma once
// The "Clavier" tab's content: the keyboard surface (IM_CLA) with its key
// windows and raised-head markers, the width slider DefC_Larg under the current
// window, the real-size button Cde_ToutVoir and the pan slider DefC_IM.
#include <QWidget>

#include <memory>

class QPushButton;
class QScrollBar;
class RasterSurface;

class KeyboardWidget : public QWidget {
  public:
    explicit KeyboardWidget(QWidget *parent = nullptr);
    ~KeyboardWidget() override;

    RasterSurface &surface();
    QPushButton *boutonToutVoir() const { return toutVoir_; }
    QScrollBar *barreLargeur() const { return larg_; }
    QScrollBar *barrePan() const { return pan_; }
    QWidget *toile() const;
    // Real size / fit, as the button does.
    void basculeGrandeurReelle();
    // Sizes the surface for the current mode and places it (pan).
    void redimensionne();

  protected:
    void resizeEvent(QResizeEvent *e) override;

  private:
    class Toile;
    void placeLargeur();
    std::unique_ptr<RasterSurface> surf_;
    QWidget *cadre_ = nullptr;
    Toile *toile_ = nullptr;
    QScrollBar *larg_ = nullptr;
    QScrollBar *pan_ = nullptr;
    QPushButton *toutVoir_ = nullptr;
    int ecouteur_ = 0;
};
