#pragma once
// The start-up scene "Startup": the long-lived components (player data, configuration, music, sound,
// adverts, the scene fader) and the start-up screen with its LoadingScript, which decides where the
// app goes first. Later subsystems add their own long-lived components to it.
#include <functional>
#include <vector>

class StartupScene {
  public:
    static constexpr const char* kName = "Startup";
    static void Register();                                 // registers the scene with the scene manager
    static void Build();                                    // creates its objects (the scene's builder)
    static void AddBuilder(std::function<void()> builder);  // more objects, built after these
    static void ConnectRemoteSettings();  // the service reads remote-config.json of the content

  private:
    static inline std::vector<std::function<void()>> extraBuilders_;
    static inline bool connected_ = false;
};
