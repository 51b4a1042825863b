#pragma once
// A fresh folder under the temporary folder for one test, holding "server", "data" and "builtin":
// the app's data folder, its assets folder and its content server (file://) point into it.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Application.h"

inline std::filesystem::path AppFolders(const std::string& prefix) {
    namespace fs = std::filesystem;
    static int n = 0;
    const fs::path folder =
        fs::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    fs::remove_all(folder);
    for (const char* sub : {"server", "data", "builtin"}) fs::create_directories(folder / sub);
    engine::Application::SetDataFolder((folder / "data").string());
    engine::Application::SetAssetsFolder((folder / "builtin").string());
    engine::Application::SetContentUrl("file://" + (folder / "server").string() + "/");
    return folder;
}
