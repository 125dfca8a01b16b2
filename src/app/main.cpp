#include "app/export_commands.h"
#include "app/langue.h"
#include "app/main_window.h"

#include <QApplication>

#include <iostream>
#include <string>
#include <vector>

namespace {

// The arguments QApplication takes for itself (one dash or two, the value after
// it or joined with "="), so that they are not read as the program's options.
std::vector<std::string> sansOptionsQt(int argc, char **argv) {
    static const char *const avecValeur[] = {
        "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
        "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
        "display",     "geometry",           "title",         "name",   "visual"};
    static const char *const seules[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string nom = a.rfind("--", 0) == 0  ? a.substr(2)
                          : a.rfind('-', 0) == 0 ? a.substr(1)
                                                 : std::string();
        bool qt = false;
        if (!nom.empty()) {
            const auto egal = nom.find('=');
            const std::string base = nom.substr(0, egal);
            for (const char *o : avecValeur)
                if (base == o) {
                    qt = true;
                    if (egal == std::string::npos && i + 1 < argc) ++i; // its value
                }
            for (const char *o : seules)
                qt = qt || nom == o;
            qt = qt || base == "qmljsdebugger";
        }
        if (!qt) args.push_back(std::move(a));
    }
    return args;
}

} // namespace

int main(int argc, char **argv) {
    // Only `--langue` goes with the window. Whatever else the command line asks
    // (help, a mistake in it, an export, the tensions) opens no window: Qt is
    // started offscreen for it, so that no display is needed, and the messages
    // can speak the chosen language.
    const std::vector<std::string> nos = sansOptionsQt(argc, argv);
    const bool fenetre = ouvreLaFenetre(nos);
    if (!fenetre) prepareSansFenetre();
    prepareLocaleSysteme(nos);
    QApplication app(argc, argv); // takes Qt's own options out of argv
    std::vector<std::string> args(argv + 1, argv + argc);
    // The language asked for the window is kept, as the menu's choice is.
    if (const auto code = demarreLangue(app, args, std::cerr, fenetre)) return *code;
    if (const auto code = lanceSansFenetre(args, std::cout, std::cerr)) return *code;
    return runZelmaro(app);
}
