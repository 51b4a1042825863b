#pragma once
// Opens a web or mail address in the user's own program (the system browser on the desktop, via
// xdg-open). Only http, https and mailto addresses are opened; the address is passed as one
// argument, never through a shell.
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
  public:
    /* OPENING */
    static bool IsAllowed(const std::string& url);  // http://, https:// or mailto:, no spaces or controls
    static bool Open(const std::string& url);       // false when refused or the launcher failed

    /* HEADLESS RUNS AND TESTS */
    static void SetLaunching(bool on);             // off: record only, start no program (default on)
    static std::vector<std::string> TakeOpened();  // addresses accepted since the last call

    /* SHARED WITH Share */
    static std::string FindProgram(const std::string& name);  // full path from PATH, "" when absent
    static bool Spawn(
        const std::vector<std::string>& argv,
        const std::string& input = "");  // argv[0] from PATH;
                                         // input goes to its standard input; reaped in the background
    static bool launching();
};

}  // namespace engine
