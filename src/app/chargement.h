#pragma once
// Opening an instrument with the keyboard and bridge files it names: one path
// for the window's open commands and for the export without a window.
#include <functional>
#include <string>

// All or nothing (a failure leaves the design as it was and returns the error
// number); on success `avantCalculs` runs, then apresChargement and the
// computation of the derived design.
// The instrument's string settings are read from its .cordes file on the way.
int chargeConception(const std::string &chemin, const std::function<void()> &avantCalculs = {});

// What follows every load once the files are applied, however they were read
// (a window load or start-up, a load without a window, a recovery copy): the
// window's hook (the markers and panels that follow the files), the keyboard's
// first key, the wheel and axle. Without a window the hooks are empty.
void apresChargement();

// Reads the string settings of the instrument D.CheminVielle from its .cordes
// file: the defaults when it has none, or when it cannot be read, and then the
// French message saying so (empty otherwise). The design opens in every case.
std::string chargeCordes();
// What the last chargeConception said of the .cordes file and of the keyboard's
// .temperament file (empty when all went well).
const std::string &avertissementCordes();
// What the last keyboard load found wrong with the keyboard's .temperament file,
// in the user's language (empty when it was read or absent).
std::string messageTemperament();

// The views and computations that need no window: the drawing procedures of the
// tabs, the handle editing rules, the keyboard and the wheel and axle hooks.
void installeVuesEtCalculs();
