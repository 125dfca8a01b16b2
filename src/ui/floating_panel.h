#pragma once
// A parameter panel floating over the views: a frame with its caption and a
// content area. A click on its own background (the frame, the caption or the
// empty part of the content area) asks for it to be hidden.
#include <QFrame>

class QLabel;

class PanneauFlottant : public QFrame {
    Q_OBJECT
  public:
    PanneauFlottant(const QString &nom, const QString &legende, QWidget *parent = nullptr);
    // Where the panel's controls go (it has a QVBoxLayout).
    QWidget *contenu() const { return contenu_; }
    QString legende() const;
    // Size to the content; called before each showing.
    void ajuste();

  signals:
    void clicFond();

  protected:
    void mousePressEvent(QMouseEvent *e) override;

  private:
    QLabel *legende_ = nullptr;
    QWidget *contenu_ = nullptr;
};
