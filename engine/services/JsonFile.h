#pragma once
// A small JSON document kept in a file of its own (a consent answer, unfinished purchases).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The document in `path`: nullopt when the file cannot be opened (none kept yet), a discarded value
// when it holds no JSON.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path);

// Writes `doc` and a line break to a temporary file renamed over `path`, so a crash never leaves half
// a document; makes the folder when it is missing. False when the file could not be written.
bool WriteJsonFile(const std::string& path, const nlohmann::json& doc);

}  // namespace engine
