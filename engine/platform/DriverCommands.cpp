/*
 * Maps command names to handlers and turns one line of text into one JSON answer. Run splits the
 * line on whitespace, looks up the first word and hands the rest to its handler. A std::exception
 * thrown by the handler, including the DriverError of the argument helpers, becomes an answer with
 * ok false.
 */
#include "engine/platform/DriverCommands.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {
namespace {
std::map<std::string, DriverCommands::Handler>& Table() {
    static std::map<std::string, DriverCommands::Handler> table;
    return table;
}
}  // namespace

void DriverCommands::Register(const std::string& name, Handler handler) {
    Table()[name] = std::move(handler);
}

bool DriverCommands::Has(const std::string& name) { return Table().count(name) > 0; }

nlohmann::ordered_json DriverCommands::Run(const std::string& line) {
    using Answer = nlohmann::ordered_json;
    std::istringstream words(line);
    std::string name;
    words >> name;
    Args args;
    for (std::string w; words >> w;) args.push_back(w);
    if (name.empty()) return Answer{{"ok", false}, {"error", "empty command"}};
    auto it = Table().find(name);
    if (it == Table().end()) return Answer{{"ok", false}, {"error", "unknown command: " + name}};
    try {
        nlohmann::json answer = it->second(args);
        // A bare value is wrapped so it can be merged as a field: a handler returning 5 answers
        // with result 5.
        if (!answer.is_object()) answer = nlohmann::json{{"result", answer}};
        // ordered_json keeps insertion order, so ok comes first in the answer.
        Answer out = {{"ok", true}};
        for (auto& [key, value] : answer.items()) out[key] = value;
        return out;
    } catch (const std::exception& e) {
        return Answer{{"ok", false}, {"error", e.what()}};
    }
}

std::vector<std::string> DriverCommands::Names() {
    std::vector<std::string> names;
    for (auto& [name, _] : Table()) names.push_back(name);
    return names;
}

const std::string& DriverCommands::Arg(const Args& args, size_t index, const char* what) {
    if (index >= args.size()) throw DriverError(std::string("missing argument: ") + what);
    return args[index];
}

double DriverCommands::NumberArg(const Args& args, size_t index, const char* what) {
    const std::string& text = Arg(args, index, what);
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    // Rejects text without a number, trailing characters, out-of-range values, inf and nan: 1.5
    // passes, 1.5m and 1e999 throw.
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(value))
        throw DriverError(std::string("not a number for ") + what + ": " + text);
    return value;
}

std::string DriverCommands::RestOf(const Args& args, size_t from) {
    std::string out;
    // Spacing was lost in the split, so words come back one space apart; a start past the end
    // gives an empty string.
    for (size_t i = from; i < args.size(); ++i) out += (i > from ? " " : "") + args[i];
    return out;
}

}  // namespace engine
