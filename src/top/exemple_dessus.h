#pragma once
// A small, realistic instrument built in code: a five-point pear-shaped body
// 540 mm long, a 62 mm keybox, a 150 mm wheel on a slightly tilted axle, a
// three-point traditional pegbox, a wheel cover and four side strings. Used by
// the top view's tests, its benchmark and its snapshot when no design file is at hand.

// Resets the design state and fills it with the example. `traditionnelle` chooses
// the pegbox form.
void chargeExempleDessus(bool traditionnelle = true);
