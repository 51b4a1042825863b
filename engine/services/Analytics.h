#pragma once
// The analytics service: custom events, each a name and a map of parameters. Fire and forget: the
// caller never learns whether an event arrived anywhere.
#include <map>
#include <string>
#include <variant>

namespace engine {

using AnalyticsValue = std::variant<std::string, int, float>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

class Analytics {
  public:
    virtual ~Analytics() = default;

    /* EVENTS */
    virtual void CustomEvent(const std::string& name, const AnalyticsParams& params = {}) = 0;
};

}  // namespace engine
