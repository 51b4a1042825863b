#pragma once
// A placeholder for a second install-tracking service: it exists in the start-up scene and
// does nothing when it starts.
#include <string>

#include "engine/core/Component.h"

class TapstreamInit : public engine::Component {
  public:
    static inline TapstreamInit* instance = nullptr;
    std::string accountName;  // from TrackingKeys; not used
    std::string sdkSecret;    // from TrackingKeys; not used

    void Awake() override;  // keeps the first copy across scenes and reads the keys
    void OnDestroy() override;
};
