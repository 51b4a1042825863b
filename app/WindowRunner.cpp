#include "app/WindowRunner.h"

#include <iostream>

int RunWindowed(const AppOptions&) {
    std::cerr << "velmora: the window is not available in this build; use --headless\n";
    return 1;
}
