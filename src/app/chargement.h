#pragma once
// Opening an instrument with the keyboard and bridge files it names: one path
// for the window's open commands and for the export without a window.
#include <functional>
#include <string>

// All or nothing (a failure leaves the design as it was and returns the error
// number); on success `avantCalculs` runs, then the hooks the subsystems filled:
// after an instrument load, the keyboard's first key, the wheel and axle.
int chargeConception(const std::string &chemin, const std::function<void()> &avantCalculs = {});

// The views and computations that need no window: the drawing procedures of the
// tabs, the handle editing rules, the keyboard and the wheel and axle hooks.
void installeVuesEtCalculs();
