#pragma once
// The texts of the interface in the language installed at start-up. The French
// texts in the code are the sources of Qt's translation (context "Zelmaro" for
// the texts the Qt-free code composes and marks with QT_TRANSLATE_NOOP).
#include <QString>

#include <string>

// "fr" or "en": the language the interface shows (set when its translators are installed).
std::string langueAffichee();
void setLangueAffichee(const std::string &code);

// A text the Qt-free code composed (a caption, a message, a read-out with
// numbers) as the interface shows it: its translation; else the translation of
// its model with the numbers as %1, %2... (the models are listed in
// src/app/textes_calcules.cpp), the numbers put back as written; else the text
// itself. In French, always the text itself.
QString traduitTexte(const std::string &francais);
