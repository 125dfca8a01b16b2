#pragma once
// The items of the "Préférences" menu, with their shortcuts F1, F2, F8, F11, F12.
class QMenu;
class QAction;

// Adds the five items to `menu` (the main window gives it its title). The items
// keep their own captions up to date ("Fond blanc" / "Fond beige clair").
void remplitMenuPreferences(QMenu *menu);
