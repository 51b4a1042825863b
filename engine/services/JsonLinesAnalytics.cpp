/*
 * Turns each event into JSON and hands it to up to three places: a bounded list in memory, a log
 * file and an HTTP endpoint. CustomEvent does all of it in one call, and the file and the request
 * carry the same text with a UTC time, while the list in memory leaves the time out. The places
 * are independent, so a file that cannot be opened does not stop the posting.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

namespace engine {
namespace {

// 0.1f becomes 0.1 in the JSON, not 0.10000000149011612.
double ShortestDouble(float value) {
    // to_chars writes the fewest digits that read back as the same float; parsing them as a double
    // gives the nearest double to that short text.
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return value;
    *end = '\0';
    return std::strtod(text, nullptr);
}

std::string UtcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part of a second that strftime cannot print: 1700000000123 ms gives
    // 123, printed as ".123Z".
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", text, static_cast<int>(millis));
    return out;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::string filePath, std::string endpoint)
    : filePath_(std::move(filePath)) {
    SetEndpoint(endpoint);
}

void JsonLinesAnalytics::SetEndpoint(const std::string& url) {
    // rfind with position 0 is a prefix test. An address with another scheme also drops the
    // endpoint set before.
    if (!url.empty() && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        Log::Warning("Analytics: endpoint " + url + " is not http(s); events go to the file only");
        endpoint_.clear();
        return;
    }
    endpoint_ = url;
}

nlohmann::json JsonLinesAnalytics::ToJson(const AnalyticsParams& params) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : params) {
        if (const auto* s = std::get_if<std::string>(&value))
            out[key] = *s;
        else if (const auto* i = std::get_if<int>(&value))
            out[key] = *i;
        else
            out[key] = ShortestDouble(std::get<float>(value));
    }
    return out;
}

void JsonLinesAnalytics::CustomEvent(const std::string& name, const AnalyticsParams& params) {
    nlohmann::json event = {{"name", name}, {"params", ToJson(params)}};
    sent_.push_back(event);
    // Drops the oldest events first: at 10001 entries exactly one is erased.
    if (sent_.size() > kMaxKept) sent_.erase(sent_.begin(), sent_.begin() + (sent_.size() - kMaxKept));

    nlohmann::json line = {{"time", UtcNow()}, {"name", name}, {"params", event["params"]}};
    // The replace handler swaps invalid UTF-8 for a replacement character, where the default
    // handler would throw out of CustomEvent.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The file is opened by the first event, not the constructor, and then stays open.
    if (!file_.is_open() && !fileFailed_) {
        std::error_code ec;
        auto folder = std::filesystem::path(filePath_).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        file_.open(filePath_, std::ios::app | std::ios::binary);
        if (!file_) {
            fileFailed_ = true;  // said once, not on every event
            Log::Error("Analytics: cannot open " + filePath_);
        }
    }
    if (file_.is_open()) {
        file_ << text << '\n';
        file_.flush();
    }

    if (!endpoint_.empty()) {
        WebRequest post = WebRequest::Post(endpoint_, text);
        post.SetProtocols("http,https");
        // Captures the name by value and not this, so the callback does not depend on the
        // analytics object still existing.
        post.OnComplete([name](const WebRequest& done) {
            if (!done.error().empty())
                Log::Warning("Analytics: event " + name + " not delivered: " + done.error());
        });
        post.Send();
    }
}

// The swap hands over the list and leaves an empty one, so an event is returned by one call only.
std::vector<nlohmann::json> JsonLinesAnalytics::TakeSent() {
    std::vector<nlohmann::json> out;
    out.swap(sent_);
    return out;
}

}  // namespace engine
