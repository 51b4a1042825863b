#pragma once
// The keys of the install-tracking services. They are settings of the installation, never part of
// the code and never logged: read from the environment (VELMORA_IOS_APP_ID, VELMORA_APPSFLYER_KEY,
// VELMORA_TAPSTREAM_ACCOUNT, VELMORA_TAPSTREAM_SECRET, VELMORA_SOOMLA_APP_KEY), else from
// "tracking.json" in the data folder (keys iosAppId, appsFlyerKey, accountName, sdkSecret, appKey);
// empty when neither has them.
#include <string>

class TrackingKeys {
  public:
    std::string iosAppId;
    std::string appsFlyerKey;
    std::string accountName;
    std::string sdkSecret;
    std::string appKey;

    static TrackingKeys Load();                                   // environment over the data folder's file
    static TrackingKeys LoadFrom(const std::string& configFile);  // the same with another file
};
