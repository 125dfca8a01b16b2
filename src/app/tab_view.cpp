#include "app/tab_view.h"
#include "app/bulle_cordes.h"
#include "ui/twips.h"
#include "state/design_state.h"
#include "keyboard/keyboard_widget.h"
#include "views/view_widget.h"

#include <cmath>

namespace {
FabriqueVue &fabrique() {
    static FabriqueVue f;
    return f;
}
} // namespace

void setFabriqueVue(FabriqueVue f) { fabrique() = std::move(f); }

QWidget *creeVueOnglet(int onglet, QWidget *parent) {
    if (fabrique()) return fabrique()(onglet, parent);
    // The keyboard tab has its own surface with key windows, width adjuster and pan.
    if (onglet == OngletClavier) return new KeyboardWidget(parent);
    auto *vue = new ViewWidget(onglet, parent);
    if (onglet == OngletArriere) installeBullesCordes(vue);
    return vue;
}
