#pragma once
// The application as the platform sees it: its folders, identity, device, quitting, and the pause
// and focus events raised when it goes to the background and comes back. Ending the app is going
// to the background for good: RaiseQuit raises the pause first (when the app is in front), then the
// quit, so whatever is kept on a pause is kept on a quit too.
#include <functional>
#include <string>

namespace engine {

class Application {
  public:
    /* FOLDERS */
    static void SetDataFolder(const std::string& path);  // created when missing (--data-dir)
    static const std::string& persistentDataPath();      // $XDG_DATA_HOME/velmora by default
    static void SetAssetsFolder(const std::string& path);
    static const std::string& streamingAssetsPath();    // the bundled assets folder
    static void SetContentUrl(const std::string& url);  // --content: replaces the bundled content folder
    static const std::string& contentUrl();             // "" = use the bundled content folder

    /* IDENTITY AND DEVICE */
    static std::string version();         // "0.1.0"
    static std::string identifier();      // "com.velmora.game"
    static std::string systemLanguage();  // from the locale: "English", "French", ...
    static std::string deviceModel();     // e.g. "Linux x86_64"

    /* LIFECYCLE */
    static void Quit();  // the frame loop ends after this frame
    static bool quitRequested();
    static void RaiseQuit();  // the app ends now: the pause (when in front), then the quit listeners
    static void OnQuit(std::function<void()> listener);  // called once, by RaiseQuit
    static void RaisePause(bool paused);                 // background (true) / foreground (false)
    static bool isPaused();
    static void OnPause(std::function<void(bool)> listener);  // called on every RaisePause
    static void RaiseFocus(bool focused);                     // the window gained (true) or lost focus
    static bool isFocused();
    static void OnFocus(std::function<void(bool)> listener);  // called on every change of focus
    static void ResetForTests();                              // forgets listeners and the quit request
};

}  // namespace engine
