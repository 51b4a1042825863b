#pragma once
// The remote settings service: a key -> value document that operations can change without an app
// update. Reads never fail: a missing key, or a value of another type, gives the fallback passed in.
#include <functional>
#include <string>

namespace engine {

class RemoteSettings {
  public:
    virtual ~RemoteSettings() = default;

    /* FETCHING */
    virtual void Fetch() = 0;                                    // fetch the document again in the background
    virtual bool fetching() const = 0;                           // a fetch is on its way
    virtual void OnUpdated(std::function<void()> listener) = 0;  // on the main thread after each good fetch

    /* TYPED READS */
    virtual bool Has(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int fallback) const = 0;
    virtual float GetFloat(const std::string& key, float fallback) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback) const = 0;
    virtual bool GetBool(const std::string& key, bool fallback) const = 0;
};

}  // namespace engine
