#pragma once
// The interface language: French (the program's own texts) or English (Qt's
// translation file built into the program). The choice is kept in the settings
// and takes effect at the next start. `--langue en|fr` alone opens the window in
// that language and keeps it as the menu does; with a command that runs without
// a window it applies to that run only. The locale (dates, numbers, Qt's own
// dialogs) follows the language. Files and settings never hold a translated
// text: only what is shown changes.
#include "platform/traduction_qt.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class QApplication;
class Reglages;
class Zelmaro;

// The settings section and key of the stored choice ("fr" or "en").
extern const char *const SectionLangue;
extern const char *const CleLangue;

// "fr" or "en": the stored choice, French when none or an unknown one is stored
// (the system's locale is never consulted).
std::string langueEnregistree(Reglages &reglages);
void enregistreLangue(Reglages &reglages, const std::string &code);

// Takes `--langue CODE` out of `args`. The code given, nothing when the option is
// absent; an exit code (2, with the message on `erreurs`) when it is malformed.
struct OptionLangue {
    std::optional<std::string> code;
    std::optional<int> erreur;
};
OptionLangue retireOptionLangue(std::vector<std::string> &args, std::ostream &erreurs);

// True when the program's own arguments ask for the window: none, or only
// well-formed `--langue fr|en`. Anything else (a command, a mistake) runs
// without a window.
bool ouvreLaFenetre(const std::vector<std::string> &args);

// The locale of language `code`: the system's own when it speaks that language
// (a Canadian or Swiss user keeps the way dates and numbers are written there),
// else France's or, the English texts being British, the United Kingdom's.
QLocale localeLangue(const std::string &code);

// Before the application object: Qt's file dialogs write sizes, dates and
// numbers as the system's locale does, which Qt reads from the environment when
// the application starts. When the system speaks another language than the
// interface (`--langue` in `args`, else the stored choice), the variables of
// numbers, dates, money and messages are set to the interface language's
// locale; the paper and measurement ones stay the system's. Nothing changes
// when LC_ALL is set: the user has said what every program must use.
void prepareLocaleSysteme(const std::vector<std::string> &args);
// The variables `prepareLocaleSysteme` sets, for language `code` and the
// environment read by `lit` (an empty text when a variable is not set).
std::vector<std::pair<std::string, std::string>>
variablesLocale(const std::string &code, const std::function<std::string(const char *)> &lit);

// Installs the translators of `code` in the application (the program's English
// translation, and Qt's own texts in that language) after removing those of an
// earlier call, and makes its locale the default one. Returns false when the
// English translation cannot be loaded.
bool installeLangue(QApplication &app, const std::string &code);
// At start-up: installs the stored language, or the one `--langue` names (taken
// out of `args`), which `retenir` stores as the menu's choice. An exit code when
// the option is malformed.
std::optional<int> demarreLangue(QApplication &app, std::vector<std::string> &args, std::ostream &erreurs,
                                 bool retenir = false);

// `francais` in the language `code`, whatever language is installed (the message
// announcing a new language speaks that language).
QString traduitDans(const std::string &code, const char *contexte, const char *francais);

// "Préférences › Langue": "Français" and "English", the stored one checked.
// Choosing the other stores it and says, in that language, that it applies at
// the next start.
void installeMenuLangue(Zelmaro &w);
