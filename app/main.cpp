// Velmora: the command line, then a window or the headless runner.
#include <iostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/HeadlessRunner.h"
#include "app/TempoCommand.h"
#include "app/WindowRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Looked for before parsing, so the usage text appears even when another argument is wrong.
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::cout << AppOptions::Usage();
            return 0;
        }
    std::string error;
    auto options = AppOptions::Parse(args, error);
    if (!options) {
        std::cerr << "velmora: " << error << "\n" << AppOptions::Usage();
        return 2;
    }
    // Tempo files win over both run modes: with any given, neither the window nor the headless
    // runner starts, and the command's result becomes the exit code.
    if (!options->tempoFiles.empty()) return RunTempoCommand(options->tempoFiles, std::cout);
    return options->headless ? RunHeadless(*options) : RunWindowed(*options);
}
