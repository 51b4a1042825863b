#include "GameProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Every folder a test made is removed when the test program ends, so repeated runs of the suite do
// not fill /tmp; set VELMORA_KEEP_TEST_DATA to keep them for a look after a failure.
class MadeFolders {
public:
    ~MadeFolders() {
        if (std::getenv("VELMORA_KEEP_TEST_DATA")) return;
        std::error_code ignored;
        for (const std::string& folder : folders_) std::filesystem::remove_all(folder, ignored);
    }
    void Add(const std::string& folder) { folders_.push_back(folder); }

private:
    std::vector<std::string> folders_;
};

MadeFolders& Made() {
    static MadeFolders made;
    return made;
}

}  // namespace

std::string FreshDataFolder() {
    char pattern[] = "/tmp/velmora-e2e-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return "/tmp/velmora-e2e";
    Made().Add(made);
    return made;
}

GameRun RunGame(const std::vector<std::string>& args, const std::string& script) {
    std::string folder = FreshDataFolder();
    std::string scriptFile = folder + "/script.txt";
    std::ofstream(scriptFile) << script;
    std::string command = std::string("'") + VELMORA_EXE + "'";
    bool hasDataDir = false;
    for (const std::string& a : args) {
        command += " '" + a + "'";
        hasDataDir = hasDataDir || a == "--data-dir";
    }
    if (!hasDataDir) command += " --data-dir '" + folder + "/data'";
    command += " < '" + scriptFile + "' 2>'" + folder + "/stderr.txt'";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.rawOutput.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(run.rawOutput);
    for (std::string line; std::getline(lines, line);)
        run.answers.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

const nlohmann::json& At(const GameRun& run, size_t index) {
    static const nlohmann::json none = nlohmann::json::object();
    return index < run.answers.size() ? run.answers[index] : none;
}
