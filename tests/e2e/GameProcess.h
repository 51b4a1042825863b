#pragma once
// Runs the game binary headless with a script on standard input and collects its answers.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct GameRun {
    int exitCode = -1;
    std::vector<nlohmann::json> answers;  // one per line of standard output
    std::string rawOutput;
};

// The arguments of a headless driven run, seed 7, whose autoplay bot stops steering after
// `missAfter` landings; in the data folder `data` when one is named.
std::vector<std::string> AutoplayArgs(int missAfter, const std::string& data = "");
// Runs `velmora <args>` with `script` on standard input; the data folder is a fresh temporary one
// unless `args` names one.
GameRun RunGame(const std::vector<std::string>& args, const std::string& script);
// Runs `velmora <args>`, feeds it `commands` and kills it with SIGKILL the moment it has answered
// `answers` of them, as a player's kill would; the answers it gave.
GameRun RunGameThenKill(const std::vector<std::string>& args, const std::string& commands, size_t answers);
// A new empty folder under /tmp, removed with everything in it when the test program ends.
std::string FreshDataFolder();
// The answer to the command at `index` of the script, or an empty object when the run answered
// fewer (it stopped early).
const nlohmann::json& At(const GameRun& run, size_t index);
// One field of the answer at `index`; null when the answer lacks it (a refused command, a run that
// stopped early).
nlohmann::json Field(const GameRun& run, size_t index, const char* key);
// A number field of the answer at `index`; -1 when the answer has no number there.
double Number(const GameRun& run, size_t index, const char* key);
