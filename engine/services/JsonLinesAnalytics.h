#pragma once
// Analytics written as JSON Lines ({"time":...,"name":...,"params":{...}} per line) to a file, and
// POSTed one event per request to an HTTP endpoint when one is set. The events sent since the last
// TakeSent() are kept for the driver's `events` command.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/Analytics.h"

namespace engine {

class JsonLinesAnalytics : public Analytics {
  public:
    explicit JsonLinesAnalytics(std::string filePath, std::string endpoint = "");

    /* EVENTS */
    void CustomEvent(const std::string& name, const AnalyticsParams& params = {}) override;

    /* CONFIGURATION */
    void SetEndpoint(const std::string& url);  // "" = file only; http or https only
    const std::string& filePath() const { return filePath_; }

    /* READING BACK */
    std::vector<nlohmann::json> TakeSent();  // {"name":..,"params":{..}} since the last call
    static nlohmann::json ToJson(const AnalyticsParams& params);  // floats in their shortest form

  private:
    static constexpr size_t kMaxKept = 10000;  // a run nobody reads back keeps only the latest

    std::string filePath_;
    std::string endpoint_;
    std::ofstream file_;
    bool fileFailed_ = false;
    std::vector<nlohmann::json> sent_;
};

}  // namespace engine
