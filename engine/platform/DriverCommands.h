#pragma once
// The registry of the headless driver's commands. Each subsystem registers the commands it answers;
// the driver (app/) reads a line, splits it on spaces and calls the handler of its first word.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Thrown by a handler to answer {"ok":false,"error":what()}.
class DriverError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class DriverCommands {
  public:
    using Args = std::vector<std::string>;                       // the words after the command name
    using Handler = std::function<nlohmann::json(const Args&)>;  // returns extra fields of the answer

    static void Register(const std::string& name, Handler handler);  // replaces an earlier one
    static nlohmann::ordered_json Run(const std::string& line);  // {"ok":true,...} or {"ok":false,"error":..}
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();  // registered command names, sorted

    /* ARGUMENT HELPERS (throw DriverError with a clear reason) */
    static const std::string& Arg(const Args& args, size_t index, const char* what);
    static double NumberArg(const Args& args, size_t index, const char* what);
    static std::string RestOf(const Args& args, size_t from);  // words from `from` joined by spaces
};

}  // namespace engine
