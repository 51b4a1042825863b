#pragma once
// Remote settings fetched as one JSON object from an address (file://, http:// or https://).
// A failed fetch or a malformed document is logged and changes nothing: earlier values stay.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/WebRequest.h"
#include "engine/services/RemoteSettings.h"

namespace engine {

class HttpRemoteSettings : public RemoteSettings {
  public:
    explicit HttpRemoteSettings(std::string address);  // nothing is fetched until Fetch()

    /* CONFIGURATION */
    void SetAddress(const std::string& address);  // used by the next Fetch
    const std::string& address() const { return address_; }

    /* FETCHING */
    void Fetch() override;  // ignored while a fetch is on its way
    bool fetching() const override { return request_.valid(); }
    void OnUpdated(std::function<void()> listener) override;
    int updates() const { return updates_; }  // good fetches so far

    /* HEADLESS RUNS (frames faster than real time) */
    bool WaitForLocalFetch(
        double timeoutSeconds) const;  // blocks while a local fetch runs; false: still running
    static bool IsLocalAddress(const std::string& address);  // file://, or http(s) to this machine

    /* TYPED READS (numbers given as strings count when the whole string parses) */
    bool Has(const std::string& key) const override;
    int GetInt(const std::string& key, int fallback) const override;
    float GetFloat(const std::string& key, float fallback) const override;
    std::string GetString(const std::string& key, const std::string& fallback) const override;
    bool GetBool(const std::string& key, bool fallback) const override;

  private:
    void Apply(const WebRequest& done);  // main thread: parse, replace, notify

    std::string address_;
    nlohmann::json values_ = nlohmann::json::object();
    WebRequest request_;
    int updates_ = 0;
    std::vector<std::function<void()>> listeners_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // posted callbacks check it still exists
};

}  // namespace engine
