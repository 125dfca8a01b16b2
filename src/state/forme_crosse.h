#pragma once
// The pegbox form a file holds, told to those who follow it.
#include <functional>

// Sets D.CrosseTrad (true: traditional), then tells every listener: the
// pegbox's option handling, which also moves the current handles to ones the
// form shows.
void formeCrosseLue(bool traditionnelle);
int ajouteEcouteurFormeCrosse(std::function<void(bool traditionnelle)> f);
void retireEcouteurFormeCrosse(int id);
