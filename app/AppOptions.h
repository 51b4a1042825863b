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
    std::string song;               // --song ID: start a run of this song directly
    int theme = -1;                 // --theme N: its game scene (-1: the song's own theme)
    bool autoplay = false;          // --autoplay: a bot plays the run through the pointer
    int autoplayMiss = -1;          // --autoplay-miss N: the bot stops steering after N landings
    int endless = 2;                // --endless N: a headless autoplay run ends after N endless repetitions
    float renderScale = 0;          // --render-scale S: 0.5..1, stored (0: the stored choice)
    int antiAliasing = -1;          // --anti-aliasing on|off: stored (-1: the stored choice)
    std::vector<std::string> tempoFiles;  // --tempo FILE...: print each file's tempo and first beat

    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};
