/*
 * Fills the keys from a table that ties each member to its JSON key and its environment variable.
 * Every key is decided by itself, so one may come from the environment and the next from the file.
 */
#include "game/services/TrackingKeys.h"

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

TrackingKeys TrackingKeys::Load() {
    return LoadFrom(engine::Application::persistentDataPath() + "/tracking.json");
}

TrackingKeys TrackingKeys::LoadFrom(const std::string& configFile) {
    TrackingKeys keys;
    struct Field {
        std::string TrackingKeys::*member;
        const char* json;
        const char* env;
    };
    const Field fields[] = {
        {&TrackingKeys::iosAppId, "iosAppId", "VELMORA_IOS_APP_ID"},
        {&TrackingKeys::appsFlyerKey, "appsFlyerKey", "VELMORA_APPSFLYER_KEY"},
        {&TrackingKeys::accountName, "accountName", "VELMORA_TAPSTREAM_ACCOUNT"},
        {&TrackingKeys::sdkSecret, "sdkSecret", "VELMORA_TAPSTREAM_SECRET"},
        {&TrackingKeys::appKey, "appKey", "VELMORA_SOOMLA_APP_KEY"},
    };
    nlohmann::json file = nlohmann::json::object();
    if (std::ifstream in(configFile); in) {
        // With exceptions off, broken text gives a discarded value, which is no object either, so
        // both cases end as an empty object that can still be searched.
        file = nlohmann::json::parse(in, nullptr, false);
        if (!file.is_object()) {
            // Only the fact is logged, never the content.
            engine::Log::Warning("Pondrel TrackingKeys.Load ex: tracking.json is not a JSON object; ignored");
            file = nlohmann::json::object();
        }
    }
    for (const Field& f : fields) {
        // A variable set to empty text counts as unset and lets the file's value through. A JSON
        // value that is not a string is passed over, as reading it as one would throw.
        if (const char* value = std::getenv(f.env); value && *value) {
            keys.*f.member = value;
        } else if (auto it = file.find(f.json); it != file.end() && it->is_string()) {
            keys.*f.member = it->get<std::string>();
        }
    }
    return keys;
}
