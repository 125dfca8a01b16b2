/*
 * Keeps the interface language, French or English, and makes the running program follow it. The
 * choice is read from and written to the settings, and it can be overridden by `--langue`, which
 * is taken out of the arguments. `prepareLocaleSysteme` must run before the QApplication exists,
 * because it changes the locale variables of the environment. `demarreLangue` runs afterwards and
 * calls `installeLangue`. `installeLangue` shares the translators in `installes()` with its own
 * earlier calls, so each call can remove the ones the previous call put in. The menu only stores a
 * new choice, which the next start installs.
 */
#include "app/langue.h"
#include "app/main_window.h"
#include "app/zelmaro_window.h"
#include "platform/dialogs.h"
#include "platform/settings_store.h"
#include "platform/traduction_qt.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QTranslator>

#include <clocale>
#include <tuple>

const char *const SectionLangue = "Preferences";
const char *const CleLangue = "Langue";

namespace {

const QString FichierAnglais = QStringLiteral(":/i18n/zelmaro_en.qm");

// The language actually installed, and the translators that `installeLangue` put in, kept so that
// the next call can remove them.
struct Installes {
    std::string code = "fr";
    QTranslator *programme = nullptr;
    QTranslator *qt = nullptr;
};

// A function-local static: one instance for the whole process, built on first use.
Installes &installes() {
    static Installes i;
    return i;
}

// Only these exact lowercase codes are accepted: "EN" and "fr_FR" are both refused.
bool codeConnu(const std::string &c) {
    return c == "fr" || c == "en";
}

} // namespace

std::string langueEnregistree(Reglages &reglages) {
    const std::string c = reglages.lit(SectionLangue, CleLangue);
    // An empty setting, meaning nothing is stored, or any other text reads as "fr".
    return c == "en" ? c : "fr";
}

void enregistreLangue(Reglages &reglages, const std::string &code) {
    // An unknown code is written as "fr". `synchronise` writes it out at once rather than at exit.
    reglages.ecrit(SectionLangue, CleLangue, codeConnu(code) ? code : "fr");
    reglages.synchronise();
}

// Each well-formed occurrence is removed, and the last one sets `code`. For example,
// {"--langue","en","export"} gives "en" and leaves {"export"}. At the first malformed occurrence
// it stops with exit code 2, and the arguments from that one onwards stay in place.
OptionLangue retireOptionLangue(std::vector<std::string> &args, std::ostream &erreurs) {
    OptionLangue o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--langue") continue;
        if (i + 1 >= args.size() || !codeConnu(args[i + 1])) {
            erreurs
                << QCoreApplication::translate("LigneDeCommande", "zelmaro : ").toStdString()
                << QCoreApplication::translate("Langue", "l'option --langue attend fr ou en.").toStdString()
                << "\n";
            o.erreur = 2;
            return o;
        }
        o.code = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        // The next argument has moved into slot i, so i must be looked at again. At i = 0, the
        // unsigned wrap followed by `++i` brings i back to 0.
        --i;
    }
    return o;
}

// Reads the arguments two at a time. Empty arguments give true. {"--langue","en","--langue","fr"}
// gives true, while {"--langue","de"} or a lone file name gives false.
bool ouvreLaFenetre(const std::vector<std::string> &args) {
    for (std::size_t i = 0; i < args.size(); i += 2)
        if (args[i] != "--langue" || i + 1 >= args.size() || !codeConnu(args[i + 1])) return false;
    return true;
}

// Any code other than "en" means French. With the system at fr_CA and code "fr", the system locale
// is kept; with de_DE and "en", the result is en_GB.
QLocale localeLangue(const std::string &code) {
    const bool anglais = code == "en";
    const QLocale systeme = QLocale::system();
    if (systeme.language() == (anglais ? QLocale::English : QLocale::French)) return systeme;
    return anglais ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                   : QLocale(QLocale::French, QLocale::France);
}

std::vector<std::pair<std::string, std::string>>
variablesLocale(const std::string &code, const std::function<std::string(const char *)> &lit) {
    if (!lit("LC_ALL").empty()) return {};
    const bool anglais = code == "en";
    const std::string langue = anglais ? "en" : "fr";
    std::vector<std::pair<std::string, std::string>> v;
    // Only these four are changed; the paper and measurement categories are left alone.
    for (const char *variable : {"LC_NUMERIC", "LC_TIME", "LC_MONETARY", "LC_MESSAGES"}) {
        std::string actuelle = lit(variable);
        // An unset category falls back to LANG, as the C library does. When LANG is unset too, the
        // text is empty and the variable is set.
        if (actuelle.empty()) actuelle = lit("LANG");
        // "fr_CA.UTF-8" already speaks French: its way of writing stays.
        if (actuelle.rfind(langue, 0) == 0 &&
            (actuelle.size() == 2 || actuelle[2] == '_' || actuelle[2] == '.'))
            continue;
        // Example: code "en", LANG=de_DE.UTF-8 and no LC_ variable give all four variables set to
        // en_GB.UTF-8.
        v.emplace_back(variable, anglais ? "en_GB.UTF-8" : "fr_FR.UTF-8");
    }
    return v;
}

// The last well-formed `--langue` wins. Malformed ones are ignored here, because
// `retireOptionLangue` reports them later.
void prepareLocaleSysteme(const std::vector<std::string> &args) {
    std::string code;
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--langue" && codeConnu(args[i + 1])) code = args[i + 1];
    if (code.empty()) code = langueEnregistree(*reglagesUtilisateur());
    const auto lit = [](const char *nom) { return qEnvironmentVariable(nom).toStdString(); };
    for (const auto &[variable, valeur] : variablesLocale(code, lit))
        qputenv(variable.c_str(), QByteArray::fromStdString(valeur));
}

// Both earlier translators are removed and the state is reset to French before anything else. A
// failed English load therefore still leaves a complete French setup, with Qt's French texts and
// locale, and returns false. Every code other than "en" installs French.
bool installeLangue(QApplication &app, const std::string &code) {
    Installes &i = installes();
    for (QTranslator **t : {&i.programme, &i.qt}) {
        if (*t) {
            QCoreApplication::removeTranslator(*t);
            delete *t;
            *t = nullptr;
        }
    }
    i.code = "fr";
    setLangueAffichee("fr");
    if (code == "en") {
        auto *t = new QTranslator(&app);
        if (!t->load(FichierAnglais) || !QCoreApplication::installTranslator(t)) {
            delete t;
            QLocale::setDefault(localeLangue("fr"));
            // `installeTraductionQt` returns nullptr when Qt's translation is not found; the
            // removal loop of the next call skips a null translator.
            i.qt = installeTraductionQt(app, localeLangue("fr"));
            return false;
        }
        i.programme = t;
        i.code = "en";
        setLangueAffichee("en");
    }
    // The program's French texts are its sources; Qt's own dialogs need Qt's
    // translation (in English too: its plural forms), and their dates, sizes
    // and numbers the language's locale, not the system's.
    QLocale::setDefault(localeLangue(i.code));
    i.qt = installeTraductionQt(app, localeLangue(i.code));
    return true;
}

// The stored language is installed before the option is read, so that the error for a malformed
// `--langue` is printed in that language.
std::optional<int> demarreLangue(QApplication &app, std::vector<std::string> &args, std::ostream &erreurs,
                                 bool retenir) {
    // Qt gave the C library the environment's locale: its conversions of numbers
    // stay the plain ones the program's own texts and files use.
    std::setlocale(LC_NUMERIC, "C");
    auto reglages = reglagesUtilisateur();
    if (!installeLangue(app, langueEnregistree(*reglages))) installeLangue(app, "fr");
    const OptionLangue o = retireOptionLangue(args, erreurs);
    // Returns before anything is stored.
    if (o.erreur) return o.erreur;
    // Nothing is installed again when the option names the language already installed.
    if (o.code && *o.code != installes().code && !installeLangue(app, *o.code)) installeLangue(app, "fr");
    if (o.code && retenir) enregistreLangue(*reglages, *o.code);
    return std::nullopt;
}

// Loads a fresh translator on each call, independent of the installed ones. The French source text
// is returned for "fr", when the file does not load, or when it has no entry for the text.
QString traduitDans(const std::string &code, const char *contexte, const char *francais) {
    if (code == "en") {
        QTranslator t;
        if (t.load(FichierAnglais)) {
            const QString r = t.translate(contexte, francais);
            if (!r.isEmpty()) return r;
        }
    }
    return QString::fromUtf8(francais);
}

// Without a preferences menu, nothing is added. The checked item follows the stored choice,
// because a change only applies at the next start.
void installeMenuLangue(Zelmaro &w) {
    QMenu *menu = w.menuPreferences();
    if (!menu) return;
    menu->addSeparator();
    QMenu *langues = menu->addMenu(QCoreApplication::translate("Langue", "&Langue"));
    langues->setObjectName(QStringLiteral("Mnu_Langue"));
    auto *groupe = new QActionGroup(langues);
    groupe->setExclusive(true);
    // Each language is named in itself, so that a user lost in the other one finds it.
    const std::string enregistree = langueEnregistree(w.reglages());
    // The literal is split so that the hex escape ends before the following letters, which are
    // themselves hex digits.
    for (const auto &[nom, code, texte] : {std::tuple{"Mnu_Francais", "fr",
                                                      "&Fran\xC3\xA7"
                                                      "ais"},
                                           std::tuple{"Mnu_English", "en", "&English"}}) {
        QAction *a = langues->addAction(QString::fromUtf8(texte));
        a->setObjectName(QString::fromLatin1(nom));
        a->setCheckable(true);
        a->setChecked(enregistree == code);
        groupe->addAction(a);
        // The code is copied into a `std::string` for the lambda. `w` is captured by reference,
        // and the connection's context `w` ends the connection when the window goes.
        const std::string c = code;
        QObject::connect(a, &QAction::triggered, &w, [&w, c] {
            // Choosing the language already stored does nothing and shows no message.
            if (langueEnregistree(w.reglages()) == c) return;
            enregistreLangue(w.reglages(), c);
            // `QT_TRANSLATE_NOOP` marks the text for the translation file and passes the literal
            // through unchanged. `traduitDans` then shows it in the chosen language, not in the
            // installed one.
            w.dialogues().information(
                traduitDans(
                    c, "Langue",
                    QT_TRANSLATE_NOOP(
                        "Langue", "La nouvelle langue s'appliquera au prochain d\xC3\xA9marrage de Zelmaro."))
                    .toStdString());
        });
    }
}
