#pragma once
// Where the main window calls into subsystems that are wired in from outside:
// each is empty until the subsystem that owns it fills it, and an empty hook
// does nothing.
#include <functional>

struct CrochetsApp {
    // Brings the window up to date after every load (see apresChargement) and
    // every undo step: the markers that follow the file (the shell-template
    // handles), the bridge grid's cells and the bridge type, the tension table.
    std::function<void()> apresChargementVielle;
    // The wheel and axle computation, run after every instrument load chain.
    std::function<void()> calculRoueAxe;
    // Selects key window k of the keyboard view (0 after every load).
    std::function<void(int k)> selectionneTouche;
    // Re-selects the current key window (tab change to "Clavier").
    std::function<void()> reselectionneTouche;
    // Centres the visible view (first and later resizes, a recent file opened).
    std::function<void()> centreVue;
    // One tick of the 2-s focus-marker blink on an editable view (0, 1 or 2).
    std::function<void(int onglet)> clignoteFocus;
    // Start-up preparations of the panels and views (handles, preview pieces,
    // key tables, grids), run once before any design file is loaded.
    std::function<void()> prepareControles;
    // After a load that was undone: the panels re-read the design state.
    std::function<void()> rafraichitPanneaux;
};

CrochetsApp &crochetsApp();

// Once per turn of the event loop: brings the derived design up to date after
// the changes of that turn, and redraws the visible tab when they changed it
// and nothing has drawn it since (a change that stopped before its redraw, a
// slider of a tab that is not shown).
void suitConception();
