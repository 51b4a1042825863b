#include "GameProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

std::string FreshDataFolder() {
    char pattern[] = "/tmp/velmora-e2e-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? made : "/tmp/velmora-e2e";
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
