#include "game/services/TapstreamInit.h"

#include "engine/core/GameObject.h"
#include "game/services/TrackingKeys.h"

void TapstreamInit::Awake() {
    if (instance && instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    TrackingKeys keys = TrackingKeys::Load();
    accountName = keys.accountName;
    sdkSecret = keys.sdkSecret;
}

void TapstreamInit::OnDestroy() {
    if (instance == this) instance = nullptr;
}
