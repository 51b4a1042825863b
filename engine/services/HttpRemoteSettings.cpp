/*
 * Holds the latest settings document in memory and answers typed reads from it, so a read never
 * touches the network. Fetch starts one background request, and its completion runs Apply, which
 * swaps in the new document, counts it and calls the listeners. Until the first good fetch the
 * document is an empty object and every typed read gives its fallback. A failed fetch or a bad
 * document leaves both the values and the count as they were.
 */
#include "engine/services/HttpRemoteSettings.h"

#include <algorithm>
#include <cctype>

#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"

namespace engine {

HttpRemoteSettings::HttpRemoteSettings(std::string address) : address_(std::move(address)) {}

void HttpRemoteSettings::SetAddress(const std::string& address) { address_ = address; }

void HttpRemoteSettings::Fetch() {
    // A valid request_ marks a fetch under way; Apply resets it, which is what lets the next call
    // through.
    if (request_.valid()) return;
    request_ = WebRequest::Get(address_);
    request_.SetMaxBytes(4 * 1024 * 1024);
    // The callback holds a raw this, so it first checks through the weak pointer that the object
    // still exists.
    std::weak_ptr<int> alive = alive_;
    request_.OnComplete([this, alive](const WebRequest& done) {
        if (alive.lock()) Apply(done);
    });
    request_.Send();
}

bool HttpRemoteSettings::WaitForLocalFetch(double timeoutSeconds) const {
    if (!request_.valid() || !IsLocalAddress(request_.url())) return true;
    return request_.Wait(timeoutSeconds);  // the result reaches the listeners at the next frame's start
}

bool HttpRemoteSettings::IsLocalAddress(const std::string& address) {
    std::string lower = address;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower.rfind("file://", 0) == 0) return true;
    size_t start = lower.rfind("http://", 0) == 0 ? 7 : lower.rfind("https://", 0) == 0 ? 8 : 0;
    if (start == 0) return false;
    std::string authority = lower.substr(start, lower.find_first_of("/?#", start) - start);
    if (authority.find('@') != std::string::npos) return false;  // user info could hide the real host
    // The IPv6 literal contains colons itself, so it is matched before the cut at the first colon.
    if (authority.rfind("[::1]", 0) == 0) return authority.size() == 5 || authority[5] == ':';
    std::string host = authority.substr(0, authority.find(':'));
    // The digits-and-dots check turns down a name such as 127.example.
    return host == "localhost" ||
           (host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string::npos);
}

void HttpRemoteSettings::Apply(const WebRequest& done) {
    // Cleared before the listeners run, so one of them may call Fetch again.
    request_ = WebRequest();
    if (!done.error().empty()) {
        Log::Warning("RemoteSettings: cannot fetch " + done.url() + ": " + done.error() +
                     "; keeping earlier values");
        return;
    }
    // With exceptions off, bad text gives a discarded value, tested next.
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
    return it == values_.end() ? fallback : CheckedNumber::Int(*it).value_or(fallback);
}

float HttpRemoteSettings::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : CheckedNumber::Float(*it).value_or(fallback);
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
