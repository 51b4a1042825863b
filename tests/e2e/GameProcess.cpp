/*
 * Starts the game binary as a child process and parses its standard output, one JSON value per
 * line. RunGame gives a shell a script file and reads until the output ends; RunGameThenKill
 * forks, talks over two pipes and kills the child once enough lines have come. Both put stderr,
 * and the data unless the arguments name a folder, in a fresh temporary folder. At, Field and
 * Number read the collected answers, with fallbacks for missing ones.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
        // With an error code a folder that cannot be removed is skipped; an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        for (const std::string& folder : folders_) std::filesystem::remove_all(folder, ignored);
    }
    void Add(const std::string& folder) { folders_.push_back(folder); }

private:
    std::vector<std::string> folders_;
};

MadeFolders& Made() {
    // Built at the first folder made and destroyed at normal program exit, which is when the
    // removal happens.
    static MadeFolders made;
    return made;
}

}  // namespace

std::string FreshDataFolder() {
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/velmora-e2e-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return "/tmp/velmora-e2e";
    Made().Add(made);
    return made;
}

std::vector<std::string> AutoplayArgs(int missAfter, const std::string& data) {
    std::vector<std::string> args = {
        "--headless", "--drive", "--seed", "7", "--autoplay", "--autoplay-miss", std::to_string(missAfter)};
    if (!data.empty()) args.insert(args.end(), {"--data-dir", data});
    return args;
}

GameRun RunGame(const std::vector<std::string>& args, const std::string& script) {
    std::string folder = FreshDataFolder();
    std::string scriptFile = folder + "/script.txt";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the shell opens it.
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
    // Parsing without exceptions turns a bad line into a discarded value that still takes its
    // place, so later answers keep their index.
    for (std::string line; std::getline(lines, line);)
        run.answers.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

GameRun RunGameThenKill(const std::vector<std::string>& args, const std::string& commands, size_t answers) {
    std::string folder = FreshDataFolder();
    std::vector<std::string> argv = {VELMORA_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    if (std::find(args.begin(), args.end(), "--data-dir") == args.end())
        argv.insert(argv.end(), {"--data-dir", folder + "/data"});
    std::vector<char*> cargv;
    // These point into the strings of argv, which must not change from here until execv.
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    int toGame[2], fromGame[2];
    GameRun run;
    if (pipe(toGame) != 0 || pipe(fromGame) != 0) return run;
    const std::string stderrFile = folder + "/stderr.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(toGame[0], 0);
        dup2(fromGame[1], 1);
        const int err = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1], err}) close(fd);
        execv(VELMORA_EXE, cargv.data());
        // Leaves without running static destructors; a plain exit would make the child delete the
        // folders the tests still use.
        _exit(127);
    }
    close(toGame[0]);
    // While the parent held this write end, a game that died would never show as end of output,
    // and the loop would run to its deadline.
    close(fromGame[1]);
    // Standard input stays open, so the driver waits for more and runs no frame after the last answer.
    if (write(toGame[1], commands.data(), commands.size()) != static_cast<ssize_t>(commands.size()))
        run.rawOutput = "could not send the commands\n";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    size_t lines = 0;
    char buffer[4096];
    while (lines < answers && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fromGame[0], POLLIN, 0};
        // Waits a second at most, so the deadline is checked even when the game is silent.
        if (poll(&ready, 1, 1000) <= 0) continue;
        const ssize_t n = read(fromGame[0], buffer, sizeof buffer);
        if (n <= 0) break;
        run.rawOutput.append(buffer, static_cast<size_t>(n));
        // Counts newlines, not reads, since a read can hold part of an answer or several: "{}\n{"
        // then "}\n" gives 1, then 2. More answers than asked for may thus be collected.
        lines += static_cast<size_t>(std::count(buffer, buffer + n, '\n'));
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(toGame[1]);
    close(fromGame[0]);
    // A run ended by the SIGKILL gives -1; a game that had already exited gives its own code, 127
    // if execv failed.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream out(run.rawOutput);
    for (std::string line; std::getline(out, line);)
        run.answers.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

const nlohmann::json& At(const GameRun& run, size_t index) {
    // Static, so the reference returned for a missing answer stays valid; otherwise it points into
    // `run`, which must outlive it.
    static const nlohmann::json none = nlohmann::json::object();
    return index < run.answers.size() ? run.answers[index] : none;
}

nlohmann::json Field(const GameRun& run, size_t index, const char* key) {
    const nlohmann::json& answer = At(run, index);
    return answer.contains(key) ? answer[key] : nlohmann::json();
}

double Number(const GameRun& run, size_t index, const char* key) {
    const nlohmann::json field = Field(run, index, key);
    return field.is_number() ? field.get<double>() : -1.0;
}
