#include "engine/services/HttpRemoteSettings.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool ParseWholeLong(const std::string& text, long long& out) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool ParseWholeDouble(const std::string& text, double& out) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

}  // namespace

HttpRemoteSettings::HttpRemoteSettings(std::string address) : address_(std::move(address)) {}

void HttpRemoteSettings::SetAddress(const std::string& address) { address_ = address; }

void HttpRemoteSettings::Fetch() {
    if (request_.valid()) return;
    request_ = WebRequest::Get(address_);
    request_.SetMaxBytes(4 * 1024 * 1024);
    std::weak_ptr<int> alive = alive_;
    request_.OnComplete([this, alive](const WebRequest& done) {
        if (alive.lock()) Apply(done);
    });
    request_.Send();
}

void HttpRemoteSettings::Apply(const WebRequest& done) {
    request_ = WebRequest();
    if (!done.error().empty()) {
        Log::Warning("RemoteSettings: cannot fetch " + done.url() + ": " + done.error() +
                     "; keeping earlier values");
        return;
    }
    nlohmann::json doc = nlohmann::json::parse(done.text(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("RemoteSettings: " + done.url() + " is not a JSON object; keeping earlier values");
        return;
    }
    values_ = std::move(doc);
    ++updates_;
    auto listeners = listeners_;  // a listener may subscribe another one
    for (auto& listener : listeners) listener();
}

void HttpRemoteSettings::OnUpdated(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

bool HttpRemoteSettings::Has(const std::string& key) const { return values_.contains(key); }

int HttpRemoteSettings::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    long long v = 0;
    if (it->is_number_integer()) {
        v = it->is_number_unsigned() && it->get<unsigned long long>() > LLONG_MAX ? LLONG_MAX
                                                                                  : it->get<long long>();
    } else if (it->is_number_float()) {
        double d = it->get<double>();
        if (d != std::floor(d) || std::fabs(d) > INT_MAX) return fallback;  // 2.5 is not an int
        v = static_cast<long long>(d);
    } else if (!it->is_string() || !ParseWholeLong(it->get<std::string>(), v)) {
        return fallback;
    }
    return v < INT_MIN || v > INT_MAX ? fallback : static_cast<int>(v);
}

float HttpRemoteSettings::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (it->is_number()) return it->get<float>();
    double d = 0;
    if (it->is_string() && ParseWholeDouble(it->get<std::string>(), d)) return static_cast<float>(d);
    return fallback;
}

std::string HttpRemoteSettings::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool HttpRemoteSettings::GetBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        if (s == "true") return true;
        if (s == "false") return false;
    }
    return fallback;
}

}  // namespace engine
