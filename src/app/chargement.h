#pragma once
// Opening an instrument with the keyboard and bridge files it names: one path
// for the window's open commands and for the export without a window.
#include <functional>
#include <string>

// All or nothing (a failure leaves the design as it was and returns the error
// number); on success `avantCalculs` runs, then the keyboard takes its first key
// and the wheel and axle are computed, through the hooks the subsystems filled.
int chargeConception(const std::string &chemin, const std::function<void()> &avantCalculs = {});

// The views and computations that need no window: the drawing procedures of the
// tabs, the handle editing rules, the keyboard and the wheel and axle hooks.
void installeVuesEtCalculs();
