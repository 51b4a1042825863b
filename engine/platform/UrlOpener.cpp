/*
 * Checks an address, records it under a mutex and, unless launching is switched off, hands it to
 * xdg-open as a child process. Spawn does the general work: it finds the program on PATH, gives it
 * a pipe as standard input and passes the write end to a detached thread. That thread feeds the
 * pipe, closes it and reaps the child, so the caller doesn't wait.
 */
#include "engine/platform/UrlOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/AsciiCase.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerGuard.h"

extern char** environ;

namespace engine {
namespace {

std::atomic<bool> launchingOn{true};
std::mutex openedMutex;
std::vector<std::string> opened;

// Writes `input` to the program's standard input, closes it, and waits for the program to exit.
void FeedAndReap(pid_t pid, int fd, const std::string& input) {
    // A program that exits without reading must not kill us with SIGPIPE.
    sigset_t pipeSignal;
    // The mask applies to this worker thread alone: a write to a closed pipe then fails with EPIPE
    // and ends the loop below.
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    size_t done = 0;
    while (done < input.size()) {
        ssize_t w = ::write(fd, input.data() + done, input.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        done += static_cast<size_t>(w);
    }
    ::close(fd);
    // The pipe has to be closed before this wait: a program that reads to the end of its input
    // would otherwise never exit. The status is dropped; waiting just clears the zombie.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else if (StartsWithNoCase(url, "mailto:"))
        rest = 7;
    else
        return false;
    if (url.size() <= rest) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and would
        // be refused as controls.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("UrlOpener: refused to open " + url.substr(0, 200));
        return false;
    }
    {
        std::lock_guard lock(openedMutex);
        opened.push_back(url);
    }
    Log::Info("UrlOpener: opening " + url);
    if (!launching()) return true;
    return Spawn({"xdg-open", url});
}

void UrlOpener::SetLaunching(bool on) { launchingOn = on; }

bool UrlOpener::launching() { return launchingOn; }

std::vector<std::string> UrlOpener::TakeOpened() {
    std::lock_guard lock(openedMutex);
    std::vector<std::string> out;
    out.swap(opened);
    return out;
}

std::string UrlOpener::FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path || name.empty() || name.find('/') != std::string::npos) return "";
    std::stringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (dir.empty()) continue;
        std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

bool UrlOpener::Spawn(const std::vector<std::string>& argv, const std::string& input) {
    if (argv.empty()) return false;
    std::string program = FindProgram(argv[0]);
    if (program.empty()) {
        Log::Warning("UrlOpener: " + argv[0] + " is not installed");
        return false;
    }
    int pipeFds[2] = {-1, -1};
    // Close-on-exec keeps the write end out of the child, which would otherwise hold its own input
    // open and never see its end.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    // program contains a slash, so PATH isn't searched again. The error comes back as the return
    // value, not in errno.
    int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[0]);
    if (rc != 0) {
        ::close(pipeFds[1]);
        Log::Warning("UrlOpener: cannot start " + program + ": " + std::strerror(rc));
        return false;
    }
    // Feed the input and reap the child off the main thread: a slow program never stalls a frame.
    const int fd = pipeFds[1];
    // std::thread copies its arguments, so the input outlives this call. Once the thread has
    // started, it owns fd and Spawn must not close it.
    std::string failure = WorkerGuard::Run([&] { std::thread(FeedAndReap, pid, fd, input).detach(); });
    if (!failure.empty()) {
        ::close(fd);  // the program reads the end of its input; it is reaped when the game exits
        Log::Warning("UrlOpener: cannot start a thread for " + program + ": " + failure);
        return false;
    }
    return true;
}

}  // namespace engine
