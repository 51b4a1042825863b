#pragma once
// The start-up scene "Startup": the long-lived components of player data and configuration and a
// plain loading screen. Later subsystems add their own long-lived components to it.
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
