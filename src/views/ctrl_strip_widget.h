#pragma once
// The point-command buttons of the "Cadre_Ctrl" tool strip.
#include <QWidget>

class QToolButton;

class BandeCtrl : public QWidget {
    Q_OBJECT
  public:
    explicit BandeCtrl(QWidget *parent = nullptr);
    QToolButton *bouton(const QString &nom) const; // by object name, e.g. "Cde_Pointplus"
};

// Factory for the main window.
QWidget *creeBandeCtrl(QWidget *parent);
