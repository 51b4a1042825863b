#pragma once
// The game's command line, parsed once by main().
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;          // --headless: no window, no sound device, fixed-step clock
    bool drive = false;             // --drive: read driver commands on standard input
    int frames = -1;                // --frames N: stop after N frames (-1: run until quit)
    std::optional<uint64_t> seed;   // --seed S
    std::string dataDir;            // --data-dir DIR
    std::string screenshot;         // --screenshot FILE: PNG of the frame after --frames N (default 1)
    std::string demo;               // --demo NAME: open a demo scene ("ui")
    std::string content;            // --content URL: the content server
    int width = 540, height = 960;  // --size WxH: window size in points

    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};
