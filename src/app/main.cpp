#include "app/export_commands.h"
#include "app/main_window.h"

#include <QApplication>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char **argv) {
    // A command-line export opens no window and needs no display.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--export" || a == "--tensions" || a == "--help" || a == "-h") prepareSansFenetre();
    }
    QApplication app(argc, argv); // takes Qt's own options out of argv
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto code = lanceSansFenetre(args, std::cout, std::cerr)) return *code;
    return runZelmaro(app);
}
