#pragma once
// What each visible tab shows. The main window asks one factory for the widget of
// each view tab; the view subsystem replaces the factory with its own widgets.
#include <QWidget>
#include <functional>

using FabriqueVue = std::function<QWidget *(int onglet, QWidget *parent)>;
// Replaces the factory (before the main window is built). An empty one restores the default.
void setFabriqueVue(FabriqueVue f);
QWidget *creeVueOnglet(int onglet, QWidget *parent);
