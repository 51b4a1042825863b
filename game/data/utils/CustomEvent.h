#pragma once
// An analytics event record: a name and string parameters.
#include <map>
#include <optional>
#include <string>

namespace Velmora::Utils {

class CustomEvent {
  public:
    std::string eventName;
    std::map<std::string, std::string> eventParams;

    explicit CustomEvent(std::string name) : eventName(std::move(name)) {}
    CustomEvent(std::string name, std::string key, std::string value) : eventName(std::move(name)) {
        eventParams.emplace(std::move(key), std::move(value));
    }
    CustomEvent(std::string name,
                std::optional<std::map<std::string, std::string>> params)  // none: an empty map
        : eventName(std::move(name)),
          eventParams(params ? std::move(*params) : std::map<std::string, std::string>{}) {}
};

}  // namespace Velmora::Utils
