#include "game/services/SoomlaAdsTrackingManager.h"

#include "engine/core/GameObject.h"
#include "game/services/TrackingKeys.h"

void SoomlaAdsTrackingManager::Awake() {
    if (instance && instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    TrackingKeys keys = TrackingKeys::Load();
    appKey = keys.appKey;
}

void SoomlaAdsTrackingManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}
