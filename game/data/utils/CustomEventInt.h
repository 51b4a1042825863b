#pragma once
// An analytics event record: a name and int parameters.
#include <map>
#include <optional>
#include <string>

namespace Velmora::Utils {

class CustomEventInt {
  public:
    std::string eventName;
    std::map<std::string, int> eventParams;

    explicit CustomEventInt(std::string name) : eventName(std::move(name)) {}
    CustomEventInt(std::string name, std::string key, int value) : eventName(std::move(name)) {
        eventParams.emplace(std::move(key), std::move(value));
    }
    CustomEventInt(std::string name, std::optional<std::map<std::string, int>> params)  // none: an empty map
        : eventName(std::move(name)),
          eventParams(params ? std::move(*params) : std::map<std::string, int>{}) {}
};

}  // namespace Velmora::Utils
