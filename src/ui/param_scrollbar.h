#pragma once
// A scroll bar that shows one design parameter: its range, steps and value come
// from the design state, and moving it sets the parameter. While the thumb is
// dragged only `glisse` is told (the label follows); the value is set on release
// unless `suitLePouce` is on.
#include "state/params.h"

#include <QScrollBar>
#include <functional>

class ParamScrollBar : public QScrollBar {
    Q_OBJECT
  public:
    ParamScrollBar(Param p, Qt::Orientation o, QWidget *parent = nullptr, bool suitLePouce = false);
    ~ParamScrollBar() override;
    Param param() const { return p_; }
    // Told of the thumb's position while it is dragged.
    std::function<void(int)> glisse;

  private:
    void relit();
    Param p_;
    int ecouteur_ = 0;
    bool miseAJour_ = false;
};
