/*
 * Holds the application's folders, flags and listeners in one AppState object. Quit only sets a
 * flag, to be polled through quitRequested, while RaiseQuit is what runs the quit listeners, after
 * raising a pause. Pause and focus events fire on a change of value only: the new value is stored
 * first, then the listeners run in the order they were added.
 */
#include "engine/platform/Application.h"

#include <sys/utsname.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct AppState {
    std::string dataFolder;
    std::string assetsFolder;
    std::string contentUrl;
    bool quit = false;
    // Starting as unpaused and focused means a first RaisePause(false) or RaiseFocus(true)
    // notifies nobody.
    bool paused = false;
    bool focused = true;
    std::vector<std::function<void(bool)>> pauseListeners;
    std::vector<std::function<void(bool)>> focusListeners;
    std::vector<std::function<void()>> quitListeners;
    bool quitRaised = false;
};

// Built on first use, so a call made during another file's static initialization still finds it
// constructed.
AppState& State() {
    static AppState state;
    return state;
}

std::string DefaultDataFolder() {
    // An empty variable counts as unset. XDG_DATA_HOME=/x gives /x/velmora; with neither variable
    // set, the folder is relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/velmora";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/velmora";
    return "./velmora-data";
}

void EnsureFolder(const std::string& path) {
    std::error_code ec;
    // A folder that already exists is not an error. A failure is logged only, and the path stays
    // set.
    std::filesystem::create_directories(path, ec);
    if (ec) Log::Error("Application: cannot create folder " + path + ": " + ec.message());
}

}  // namespace

void Application::SetDataFolder(const std::string& path) {
    State().dataFolder = path;
    EnsureFolder(path);
}

const std::string& Application::persistentDataPath() {
    AppState& s = State();
    // The default is worked out and created on the first call made while no folder is set; after
    // that the stored path is returned.
    if (s.dataFolder.empty()) SetDataFolder(DefaultDataFolder());
    return s.dataFolder;
}

void Application::SetAssetsFolder(const std::string& path) { State().assetsFolder = path; }

const std::string& Application::streamingAssetsPath() { return State().assetsFolder; }

void Application::SetContentUrl(const std::string& url) { State().contentUrl = url; }

const std::string& Application::contentUrl() { return State().contentUrl; }

std::string Application::version() { return "0.1.0"; }

std::string Application::identifier() { return "com.velmora.game"; }

std::string Application::systemLanguage() {
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string locale;
    // The first non-empty variable decides, even if its value matches no table entry: LC_ALL=C
    // with LANG=fr_FR gives English.
    for (const char* v : vars) {
        if (const char* value = std::getenv(v); value && *value) {
            locale = value;
            break;
        }
    }
    struct Entry {
        const char* prefix;
        const char* name;
    };
    static const Entry table[] = {{"en", "English"},    {"fr", "French"},     {"es", "Spanish"},
                                  {"de", "German"},     {"id", "Indonesian"}, {"it", "Italian"},
                                  {"pt", "Portuguese"}, {"ru", "Russian"},    {"ja", "Japanese"},
                                  {"ko", "Korean"},     {"zh", "Chinese"},    {"tr", "Turkish"},
                                  {"vi", "Vietnamese"}, {"th", "Thai"},       {"ar", "Arabic"}};
    // Compares the start of the locale only, so fr_CA.UTF-8 gives French.
    for (const Entry& e : table)
        if (locale.rfind(e.prefix, 0) == 0) return e.name;
    return "English";
}

std::string Application::deviceModel() {
    utsname info{};
    if (uname(&info) != 0) return "Linux";
    return std::string(info.sysname) + " " + info.machine;
}

void Application::Quit() { State().quit = true; }

bool Application::quitRequested() { return State().quit; }

void Application::RaiseQuit() {
    AppState& s = State();
    if (s.quitRaised) return;
    // Set before any listener runs, so a listener that calls RaiseQuit again returns at once.
    s.quitRaised = true;
    // Has no effect when already paused, so pause listeners do not hear the same pause twice.
    RaisePause(true);
    // Looping over a copy keeps the iteration valid if a listener calls OnQuit and the vector
    // reallocates.
    auto listeners = s.quitListeners;
    for (auto& listener : listeners) listener();
}

void Application::OnQuit(std::function<void()> listener) {
    State().quitListeners.push_back(std::move(listener));
}

void Application::RaisePause(bool paused) {
    AppState& s = State();
    if (s.paused == paused) return;
    s.paused = paused;
    auto listeners = s.pauseListeners;  // a listener may add another one
    for (auto& listener : listeners) listener(paused);
}

bool Application::isPaused() { return State().paused; }

void Application::OnPause(std::function<void(bool)> listener) {
    State().pauseListeners.push_back(std::move(listener));
}

void Application::RaiseFocus(bool focused) {
    AppState& s = State();
    if (s.focused == focused) return;
    s.focused = focused;
    auto listeners = s.focusListeners;
    for (auto& listener : listeners) listener(focused);
}

bool Application::isFocused() { return State().focused; }

void Application::OnFocus(std::function<void(bool)> listener) { State().focusListeners.push_back(std::move(listener)); }

// Flags and listeners go back to their starting values; the folders and the content URL are kept.
void Application::ResetForTests() {
    State().quit = false;
    State().quitRaised = false;
    State().paused = false;
    State().focused = true;
    State().pauseListeners.clear();
    State().focusListeners.clear();
    State().quitListeners.clear();
}

}  // namespace engine
