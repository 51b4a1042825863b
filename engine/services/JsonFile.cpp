/*
 * Reads and writes whole JSON documents, reporting failure through the return value.
 */
#include "engine/services/JsonFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

std::optional<nlohmann::json> ReadJsonFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

bool WriteJsonFile(const std::string& path, const nlohmann::json& doc) {
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    // An error here is not checked: if the folder is still missing, opening the temporary file
    // fails and gives false.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    const std::string temp = path + ".tmp";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temp, std::ios::trunc);
        out << doc.dump() << '\n';
        out.flush();
        if (!out) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace engine
