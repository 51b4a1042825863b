#pragma once
// A placeholder for an ad-tracking service: it exists in the start-up scene and does nothing
// when it starts.
#include <string>

#include "engine/core/Component.h"

class SoomlaAdsTrackingManager : public engine::Component {
  public:
    static inline SoomlaAdsTrackingManager* instance = nullptr;
    std::string appKey;  // a hyphenated GUID application key, from TrackingKeys; not used

    void Awake() override;  // keeps the first copy across scenes and reads the keys
    void OnDestroy() override;
};
